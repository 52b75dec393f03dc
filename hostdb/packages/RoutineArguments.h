#pragma once

#include "hostdb/core/OracleError.h"

#include <QString>
#include <QVariant>
#include <QVariantList>

namespace hostdb {

// PLS-00306 for a call whose arguments do not fit the routine.
OracleError wrongArguments(const QString& routine);

// Throws PLS-00306 unless the call passed exactly `count` arguments.
void expectArguments(const QVariantList& args, int count, const QString& routine);

// A numeric argument as a whole number; NULL stays NULL; anything else is ORA-06502.
QVariant wholeNumber(const QVariant& value, const QString& routine);

}  // namespace hostdb
