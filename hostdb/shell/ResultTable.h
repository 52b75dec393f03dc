#pragma once

#include "hostdb/core/Values.h"

#include <QString>

namespace hostdb {

// A result as a plain text table: a header line, a rule, one line per row (dates as
// dd/MM/yyyy hh:mm:ss, NULL as an empty cell), and a count line. Each column is as wide as its
// header and its widest value (numbers to the right, the rest to the left); no line ends in
// blanks.
QString formatResultTable(const ResultSet& result);

}  // namespace hostdb
