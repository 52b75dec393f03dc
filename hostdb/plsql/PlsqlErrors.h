#pragma once

#include "hostdb/core/OracleError.h"

#include <QString>

namespace hostdb::plsql {

// Errors the block interpreter reports itself, worded as Oracle reports them.

// ORA-06550 PLS-00201: identifier 'X' must be declared
OracleError undeclaredIdentifier(const QString& name);
// ORA-06550 PLS-00302: component 'X' must be declared
OracleError undeclaredComponent(const QString& name);
// ORA-06550 line L, column C: PLS-00103: Encountered the symbol "X" when expecting ...
OracleError syntaxError(int line, int column, const QString& found, const QString& expected);
// ORA-06550 with a PLS message of our own (unsupported constructs, wrong targets).
OracleError compileError(const QString& message);
// ORA-06502 PL/SQL: numeric or value error: <detail>
OracleError valueError(const QString& detail);
// ORA-01403 no data found
OracleError noDataFound();
// ORA-01422 exact fetch returns more than requested number of rows
OracleError tooManyRows();

}  // namespace hostdb::plsql
