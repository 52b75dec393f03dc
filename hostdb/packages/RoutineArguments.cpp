/*
 * Checks and converts routine arguments, reporting misuse as the OracleError a PL/SQL caller would
 * expect.
 */
#include "hostdb/packages/RoutineArguments.h"

#include <cmath>

namespace hostdb {

// Carries the same error code as an undeclared identifier; only the PLS number in the text tells
// the two apart.
OracleError wrongArguments(const QString& routine) {
    return OracleError(ora::IdentifierMustBeDeclared,
                       QStringLiteral("PLS-00306: wrong number or types of arguments in call to "
                                      "'%1'")
                           .arg(routine));
}

void expectArguments(const QVariantList& args, int count, const QString& routine) {
    if (args.size() != count) throw wrongArguments(routine);
}

QVariant wholeNumber(const QVariant& value, const QString& routine) {
    if (!value.isValid() || value.isNull()) return {};
    bool ok = false;
    const double d = value.toDouble(&ok);
    if (!ok || !std::isfinite(d)) {
        throw OracleError(ora::NumericOrValueError,
                          QStringLiteral("numeric or value error in %1").arg(routine));
    }
    // Cuts toward zero instead of rounding: 7.9 gives 7 and -7.9 gives -7.
    return QVariant(static_cast<qlonglong>(std::trunc(d)));
}

}  // namespace hostdb
