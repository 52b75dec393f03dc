/*
 * Builds OracleError values and returns them, so the throw stays with the caller. Undeclared
 * names, syntax errors and other compile errors share one code, ora::IdentifierMustBeDeclared, so
 * only the message text tells them apart. Value errors and the two fetch errors each carry a code
 * of their own.
 */
#include "hostdb/plsql/PlsqlErrors.h"

namespace hostdb::plsql {

OracleError undeclaredIdentifier(const QString& name) {
    return OracleError(ora::IdentifierMustBeDeclared,
                       QStringLiteral("PLS-00201: identifier '%1' must be declared").arg(name));
}

OracleError undeclaredComponent(const QString& name) {
    return OracleError(ora::IdentifierMustBeDeclared,
                       QStringLiteral("PLS-00302: component '%1' must be declared").arg(name));
}

// found and expected go into one two-argument arg() call, which fills %3 and %4 in a single pass.
// With chained calls, a "%4" inside the found symbol would be replaced too.
OracleError syntaxError(int line, int column, const QString& found, const QString& expected) {
    return OracleError(ora::IdentifierMustBeDeclared,
                       QStringLiteral("line %1, column %2:\nPLS-00103: Encountered the symbol "
                                      "\"%3\" when expecting %4")
                           .arg(line)
                           .arg(column)
                           .arg(found, expected));
}

OracleError compileError(const QString& message) {
    return OracleError(ora::IdentifierMustBeDeclared, message);
}

OracleError valueError(const QString& detail) {
    return OracleError(ora::NumericOrValueError,
                       QStringLiteral("PL/SQL: numeric or value error: %1").arg(detail));
}

OracleError noDataFound() {
    return OracleError(ora::NoDataFound, QStringLiteral("no data found"));
}

OracleError tooManyRows() {
    return OracleError(ora::TooManyRows,
                       QStringLiteral("exact fetch returns more than requested number of rows"));
}

}  // namespace hostdb::plsql
