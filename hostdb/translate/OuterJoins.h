#pragma once

#include "hostdb/translate/Ast.h"

#include <QSet>

namespace hostdb::translate {

// Rewrites Oracle's old-style outer joins: the WHERE conditions of a comma join that mark a
// table's columns with (+) become the ON clause of a LEFT JOIN of that table, placed after the
// tables the conditions refer to. Conditions comparing (+) columns with constants go into the ON
// clause too, as Oracle applies them before the join.
void rewriteOuterJoins(SelectCore& core);

// The names (aliases, or table names without alias) a FROM item answers to, upper case.
void collectAliases(const TableRef& ref, QSet<QString>& aliases);

// The WHERE condition split at its top-level ANDs (moved out of `condition`).
std::vector<ExprPtr> splitConjuncts(ExprPtr condition);
// The conditions joined with AND again; null when there are none.
ExprPtr joinConjuncts(std::vector<ExprPtr> conjuncts);

}  // namespace hostdb::translate
