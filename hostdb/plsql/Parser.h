#pragma once

#include "hostdb/plsql/Ast.h"
#include "hostdb/plsql/NameCatalog.h"

#include <QString>

namespace hostdb::plsql {

// Parses an anonymous block and resolves every name in it: variables, record fields, cursors,
// exceptions and host procedures. Names inside embedded SQL that are not PL/SQL names are left
// to the SQL engine (they are columns, tables or SQL functions). Throws OracleError(6550) for
// syntax errors and undeclared identifiers, so a block that fails here runs nothing.
Program parseBlock(const QString& text, const NameCatalog& catalog);

}  // namespace hostdb::plsql
