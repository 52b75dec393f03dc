#pragma once

#include "hostdb/translate/Ast.h"

#include <functional>

namespace hostdb::translate {

// Rewrites the ROWNUM conditions of a WHERE clause (ROWNUM compared with a number or a bind
// variable by = <> < <= > >= or BETWEEN, AND-combined with each other and with other
// conditions) into a LIMIT of the select core: rows are numbered as they are read and the
// first that fails is numbered again for the next, so ROWNUM > 1 or ROWNUM = 2 passes no row,
// and several conditions pass the fewest rows any of them does. Oracle numbers rows before
// grouping, DISTINCT, analytic functions and the ORDER BY of their own block, so such a core
// reads its rows through an inner, limited select first. ROWNUM anywhere else in WHERE is
// refused with ORA-00900.
// `isPlainColumn` tells a table column from a routine or pseudo-column written as a name.
// `orderBy` is the ORDER BY of the query when the core is its only member, else null.
void rewriteRownum(SelectCore& core, std::vector<OrderItem>* orderBy,
                   const std::function<bool(const Name&)>& isPlainColumn);

}  // namespace hostdb::translate
