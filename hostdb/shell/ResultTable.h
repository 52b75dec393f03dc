#pragma once

#include "hostdb/core/Values.h"

#include <QString>

namespace hostdb {

// A result as a plain text table: a header line, a rule, one line per row (dates as
// dd/MM/yyyy hh:mm:ss, NULL as an empty cell), and a count line.
QString formatResultTable(const ResultSet& result);

}  // namespace hostdb
