#pragma once

#include "hostdb/functions/Conversions.h"
#include "hostdb/plsql/Ast.h"

#include <QVariant>

#include <optional>

namespace hostdb::plsql {

using functions::SessionFormats;

// Conversions PL/SQL applies when a value is assigned to a typed variable, through the same
// routines SQL uses (functions/Conversions.h). Values are NULL (invalid QVariant), qlonglong,
// double, QString, QDateTime, bool or QByteArray; a number is a qlonglong when whole, else the
// double of its decimal value. Errors are OracleError(6502) as Oracle raises them (ORA-01861 and
// friends for a text that is not a date).

QVariant toNumber(const QVariant& value, const SessionFormats& formats);
// A number literal as written in the block ("12.5", "1e3"), whatever the session's separator.
QVariant numberLiteral(const QString& text);
// The number rounded half away from zero to `scale` digits after the point.
QVariant roundNumber(const QVariant& number, int scale);
QVariant toText(const QVariant& value, const SessionFormats& formats);
QVariant toDate(const QVariant& value, const SessionFormats& formats);
std::optional<bool> toBoolean(const QVariant& value);

// The value as a variable of type `type` holds it.
QVariant coerce(const QVariant& value, const VarType& type, const SessionFormats& formats);

}  // namespace hostdb::plsql
