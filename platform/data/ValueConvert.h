#pragma once

#include "platform/data/DataTypes.h"

#include <QDateTime>
#include <QVariant>

// Conversions between stored values (QVariant, null = invalid or null QVariant) and the typed
// accessors of fields and parameters. Failures raise DataSetError with the system library's
// wording ("'abc' is not a valid floating point value").
namespace platform::data::convert {

bool isNull(const QVariant& value);
double toFloat(const QVariant& value);        // null gives 0
qint64 toInteger(const QVariant& value);      // null gives 0; numbers are rounded
QString toText(const QVariant& value);        // null gives ""
QDateTime toDateTime(const QVariant& value);  // null gives an invalid QDateTime
bool toBoolean(const QVariant& value);        // null gives false
QByteArray toBytes(const QVariant& value);

// The field or parameter type a driver's value type maps to.
TFieldType typeOf(QMetaType type);
// A value made to carry the type, for binding: typed null when null.
QVariant toType(const QVariant& value, TFieldType type);
// A null of the type, as drivers bind it.
QVariant typedNull(TFieldType type);

// Equality as records compare values (numbers as numbers, texts exactly, nulls equal).
bool sameValue(const QVariant& a, const QVariant& b);

}  // namespace platform::data::convert
