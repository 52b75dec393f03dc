#pragma once

#include "hostdb/translate/Ast.h"

#include <functional>

namespace hostdb::translate {

// Rewrites the ROWNUM limits of a WHERE clause (ROWNUM = 1, ROWNUM <= n, ROWNUM < n, alone or
// AND-combined with other conditions) into a LIMIT of the select core. Oracle counts rows before
// grouping, DISTINCT and analytic functions, so such a core reads its rows through an inner,
// limited select first. ROWNUM anywhere else in WHERE is refused with ORA-00900.
// `isPlainColumn` tells a table column from a routine or pseudo-column written as a name.
// `orderBy` is the ORDER BY of the query when the core is its only member, else null.
void rewriteRownum(SelectCore& core, std::vector<OrderItem>* orderBy,
                   const std::function<bool(const Name&)>& isPlainColumn);

}  // namespace hostdb::translate
