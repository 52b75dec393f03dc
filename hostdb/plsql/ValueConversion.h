#pragma once

#include "hostdb/plsql/Ast.h"

#include <QVariant>

#include <optional>

namespace hostdb::plsql {

// Conversions PL/SQL applies when a value is assigned to a typed variable. Values are NULL
// (invalid QVariant), qlonglong, double, QString, QDateTime, bool or QByteArray. Errors are
// OracleError(6502) as Oracle raises them (ORA-01861 for a text that is not a date).

// A number: qlonglong when whole, double otherwise; NULL stays NULL.
QVariant toNumber(const QVariant& value);
// The number rounded half away from zero to `scale` digits after the point.
QVariant roundNumber(const QVariant& number, int scale);
QVariant toText(const QVariant& value);
QVariant toDate(const QVariant& value);
std::optional<bool> toBoolean(const QVariant& value);

// The value as a variable of type `type` holds it.
QVariant coerce(const QVariant& value, const VarType& type);

}  // namespace hostdb::plsql
