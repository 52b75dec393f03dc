/*
 * Converts QVariant values between the forms a PL/SQL variable can hold. coerce is the entry for
 * typed assignment: it picks a conversion by base type, then applies scale, precision or length
 * limits. Numbers pass through Decimal and come back through numberVariant, which keeps the rule
 * that a whole number is a qlonglong and other numbers are doubles. NULL passes through as an
 * invalid QVariant, and failures are thrown as errors.
 */
#include "hostdb/plsql/ValueConversion.h"

#include "hostdb/core/Decimal.h"
#include "hostdb/core/OracleDate.h"
#include "hostdb/plsql/PlsqlErrors.h"

#include <QDateTime>

#include <cmath>

namespace hostdb::plsql {

namespace {

// An empty string counts as NULL, as in Oracle, so the conversions that use this test never parse
// or format empty text.
bool isNull(const QVariant& v) {
    return !v.isValid() || v.isNull() ||
           (v.typeId() == QMetaType::QString && v.toString().isEmpty());
}

OracleError conversionError() {
    return valueError(QStringLiteral("character to number conversion error"));
}

// Tries the integer form first, so 3.0 is stored as qlonglong 3 while 3.5 stays a double.
// roundNumber relies on this when it skips work for qlonglong values. A magnitude beyond the range
// of double becomes infinite and is reported as too large.
QVariant numberVariant(const Decimal& d) {
    if (const auto whole = d.toInteger()) return QVariant(*whole);
    const double value = d.toDouble();
    if (!std::isfinite(value)) throw valueError(QStringLiteral("number precision too large"));
    return QVariant(value);
}

// The decimal value of a number held by a variable (qlonglong or double).
Decimal decimalOf(const QVariant& number) {
    // Anything that is not a double is read as an integer, so callers must pass a value already
    // normalized by toNumber or numberVariant; text would lose its fraction here.
    if (number.typeId() == QMetaType::Double) {
        const auto d = Decimal::fromDouble(number.toDouble());
        if (!d) throw valueError(QStringLiteral("number precision too large"));
        return *d;
    }
    return Decimal::fromInteger(number.toLongLong());
}

}  // namespace

QVariant toNumber(const QVariant& value, const SessionFormats& formats) {
    if (isNull(value)) return {};
    switch (value.typeId()) {
        case QMetaType::LongLong:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Long:
        case QMetaType::Short:
        case QMetaType::UShort:
            return QVariant(value.toLongLong());
        case QMetaType::ULongLong:
        case QMetaType::ULong:
        case QMetaType::Double:
        case QMetaType::Float: {
            // Going through Decimal lets a whole double such as 4.0 come out as qlonglong 4.
            const auto d = Decimal::fromDouble(value.toDouble());
            if (!d) throw valueError(QStringLiteral("number precision too large"));
            return numberVariant(*d);
        }
        case QMetaType::QString: {
            // Text is read under the session's formats, unlike numberLiteral, which takes none.
            const auto d = functions::textToDecimal(value.toString(), formats);
            if (!d) throw conversionError();
            return numberVariant(*d);
        }
        default:
            break;
    }
    throw conversionError();
}

QVariant numberLiteral(const QString& text) {
    const auto d = Decimal::fromText(text);
    if (!d) throw conversionError();
    return numberVariant(*d);
}

QVariant roundNumber(const QVariant& number, int scale) {
    if (isNull(number)) return number;
    // A whole number can only change when the scale is negative: 1250 at scale -2 becomes 1300,
    // while at scale 2 it is returned as is.
    if (number.typeId() == QMetaType::LongLong && scale >= 0) return number;
    return numberVariant(decimalOf(number).rounded(scale));
}

QVariant toText(const QVariant& value, const SessionFormats& formats) {
    if (isNull(value)) return {};
    switch (value.typeId()) {
        case QMetaType::QString:
            return value;
        case QMetaType::LongLong:
        case QMetaType::Int:
            return QVariant(QString::number(value.toLongLong()));
        case QMetaType::Double:
            return QVariant(functions::numberToText(value.toDouble(), formats));
        case QMetaType::QDateTime:
            return QVariant(functions::dateToText(value.toDateTime(), formats));
        case QMetaType::QDate:
            return QVariant(functions::dateToText(value.toDate().startOfDay(), formats));
        case QMetaType::QByteArray:
            return QVariant(QString::fromUtf8(value.toByteArray()));
        default:
            break;
    }
    throw valueError(QStringLiteral("character string conversion error"));
}

QVariant toDate(const QVariant& value, const SessionFormats& formats) {
    if (isNull(value)) return {};
    switch (value.typeId()) {
        case QMetaType::QDateTime:
            return value;
        case QMetaType::QDate:
            return QVariant(value.toDate().startOfDay());
        case QMetaType::Double:
            // A double may hold an encoded date. If decodeDate gives nothing, control leaves the
            // switch and reaches the error at the end.
            if (auto decoded = decodeDate(value.toDouble())) return QVariant(*decoded);
            break;
        case QMetaType::QString:
            return QVariant(functions::textToDate(value.toString(), formats));
        default:
            break;
    }
    throw valueError(QStringLiteral("value is not a date"));
}

std::optional<bool> toBoolean(const QVariant& value) {
    if (!value.isValid() || value.isNull()) return std::nullopt;
    if (value.typeId() == QMetaType::Bool) return value.toBool();
    // A nonzero integer is true and zero is false; a double or a non-null text is refused.
    if (value.typeId() == QMetaType::LongLong || value.typeId() == QMetaType::Int)
        return value.toLongLong() != 0;
    throw valueError(QStringLiteral("value is not a BOOLEAN"));
}

QVariant coerce(const QVariant& value, const VarType& type, const SessionFormats& formats) {
    switch (type.base) {
        case VarType::Base::Any:
            // Even an untyped target turns an empty string into an invalid QVariant, so later code
            // sees one form of NULL.
            return isNull(value) ? QVariant() : value;
        case VarType::Base::Number: {
            QVariant n = toNumber(value, formats);
            if (isNull(n)) return n;
            // Rounding must come before the precision check because it can add a digit. With
            // precision 5 and scale 2, 999.999 becomes 1000, whose four integer digits exceed the
            // 5 - 2 = 3 allowed, so it is refused.
            if (type.scale >= 0) n = roundNumber(n, type.scale);
            if (type.precision > 0 &&
                decimalOf(n).integerDigits() > type.precision - std::max(type.scale, 0))
                throw valueError(QStringLiteral("number precision too large"));
            return n;
        }
        case VarType::Base::Integer:
            // Fractions are rounded, not cut off: 2.5 becomes 3 and -2.5 becomes -3. NULL passes
            // through both calls.
            return roundNumber(toNumber(value, formats), 0);
        case VarType::Base::Text: {
            QString text = toText(value, formats).toString();
            // Tested before padding, so an empty value for a blank-padded type stays NULL instead
            // of becoming a run of spaces.
            if (text.isEmpty()) return {};
            if (type.blankPadded && type.length > 0 && text.size() < type.length)
                text = text.leftJustified(type.length);
            // The unit depends on the type: "é" counts as 1 in characters but as 2 in UTF-8 bytes.
            // A length of 0 or less means no limit is applied.
            const qsizetype size = type.lengthInChars ? text.size() : text.toUtf8().size();
            if (type.length > 0 && size > type.length)
                throw valueError(QStringLiteral("character string buffer too small"));
            return QVariant(text);
        }
        case VarType::Base::Date:
            return toDate(value, formats);
        case VarType::Base::Boolean: {
            const auto b = toBoolean(value);
            return b ? QVariant(*b) : QVariant();
        }
        case VarType::Base::Record:
            break;
    }
    throw valueError(QStringLiteral("a record cannot take a single value"));
}

}  // namespace hostdb::plsql
