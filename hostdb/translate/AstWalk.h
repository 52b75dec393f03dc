#pragma once

#include "hostdb/translate/Ast.h"

#include <functional>

namespace hostdb::translate {

// Calls `visit` for every select core of the statement, innermost first, with the query that
// holds it. Covers subqueries in expressions, FROM, WITH and set operations.
using CoreVisitor = std::function<void(SelectCore& core, Query& owner)>;

void walkQuery(Query& query, const CoreVisitor& visit);
void walkExpr(Expr& expr, const CoreVisitor& visit);
void walkInsert(InsertStatement& s, const CoreVisitor& visit);
void walkUpdate(UpdateStatement& s, const CoreVisitor& visit);
void walkDelete(DeleteStatement& s, const CoreVisitor& visit);

// Calls `visit` for every expression node of `expr` outside nested queries, parents first.
void forEachNode(Expr& expr, const std::function<void(Expr&)>& visit);

}  // namespace hostdb::translate
