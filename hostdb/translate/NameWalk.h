#pragma once

#include "hostdb/translate/Ast.h"
#include "hostdb/translate/QueryScopes.h"

#include <functional>

namespace hostdb::translate {

// Visits every name a statement writes as a column reference (Expr::Kind::Column), with the
// scopes of the query blocks around it set up as SQL resolves it: a block's FROM for its select
// list, WHERE, GROUP BY, HAVING, join conditions and (single blocks) ORDER BY; enclosing blocks
// for correlated subqueries; the target table for UPDATE ... SET values and WHERE and for
// DELETE ... WHERE; no table for INSERT ... VALUES. Derived tables and WITH tables name the
// columns their queries yield.
class NameWalk {
  public:
    using Visitor = std::function<void(const Expr& column, QueryScopes& scopes)>;
    // `table` is called for every table a FROM, UPDATE, DELETE or INSERT names.
    using TableVisitor = std::function<void(const Name& table, QueryScopes& scopes)>;

    NameWalk(QueryScopes& scopes, Visitor visit, TableVisitor table = {})
        : scopes_(scopes), visit_(std::move(visit)), table_(std::move(table)) {}

    void query(const Query& q);
    void insert(const InsertStatement& s);
    void update(const UpdateStatement& s);
    void remove(const DeleteStatement& s);

  private:
    void core(const SelectCore& c);
    void tableRef(const TableRef& ref, bool conditions);
    void expr(const Expr& e);
    void order(const std::vector<OrderItem>& items);

    QueryScopes& scopes_;
    Visitor visit_;
    TableVisitor table_;
};

}  // namespace hostdb::translate
