/*
 * Turns values held as QVariant into plain C++ types and back into the variants that parameters
 * are bound with. The toX functions share one pattern: null is settled first or reads as zero,
 * then the variant's own type picks a direct route, and whatever is left is read as text, with
 * DataSetError raised when a number, date or boolean cannot be read from it. typeOf, typedNull and
 * toType link these conversions to field types, and sameValue compares two values whose types may
 * differ. Nothing is stored between calls except the constant word lists of toBoolean.
 */
#include "platform/data/ValueConvert.h"

#include "platform/data/DataErrors.h"
#include "platform/data/LocalFormat.h"

#include <cmath>

namespace platform::data::convert {

namespace {

// Bool is deliberately no number here: toFloat, toInteger and toBoolean treat it in a case of
// their own, and sameValue compares a bool with a number by text, so true ("True") and 1 ("1")
// differ.
bool isNumberVariant(const QVariant& value) {
    switch (value.metaType().id()) {
        case QMetaType::Double:
        case QMetaType::Float:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Long:
        case QMetaType::ULong:
            return true;
        default:
            return false;
    }
}

QString quoted(const QVariant& value) {
    return QLatin1Char('\'') + value.toString() + QLatin1Char('\'');
}

// Tries the strictest form first: date and time with milliseconds, then without, then a bare date,
// which becomes midnight. The result is invalid when none fits; the caller raises the error.
QDateTime parseIso(const QString& text) {
    QDateTime parsed = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!parsed.isValid()) parsed = QDateTime::fromString(text, Qt::ISODate);
    if (!parsed.isValid()) {
        const QDate date = QDate::fromString(text, Qt::ISODate);
        if (date.isValid()) parsed = QDateTime(date, QTime(0, 0));
    }
    // A zone or offset in the text is dropped, not converted: "2024-05-01T10:00:00Z" becomes 10:00
    // local time on the same day.
    if (parsed.isValid() && parsed.timeSpec() != Qt::LocalTime)
        parsed = QDateTime(parsed.date(), parsed.time());
    return parsed;
}

}  // namespace

bool isNull(const QVariant& value) {
    return !value.isValid() || value.isNull();
}

// The first switch runs ahead of the null test. A null from typedNull holds a default-constructed
// zero, so it still reads as 0 there. Dates become a count of days, which toDateTime turns back
// through daysToDateTime.
double toFloat(const QVariant& value) {
    // What a query holds, read without the generic conversion.
    switch (value.typeId()) {
        case QMetaType::Double:
            return *static_cast<const double*>(value.constData());
        case QMetaType::LongLong:
            return static_cast<double>(*static_cast<const qlonglong*>(value.constData()));
        default:
            break;
    }
    if (isNull(value)) return 0.0;
    if (isNumberVariant(value)) return value.toDouble();
    switch (value.metaType().id()) {
        case QMetaType::Bool:
            return value.toBool() ? 1.0 : 0.0;
        case QMetaType::QDateTime:
            return format::dateTimeToDays(value.toDateTime());
        case QMetaType::QDate:
            return format::dateTimeToDays(QDateTime(value.toDate(), QTime(0, 0)));
        default:
            break;
    }
    double result = 0;
    if (format::textToFloat(value.toString(), &result)) return result;
    throw DataSetError(quoted(value) + QStringLiteral(" is not a valid floating point value"));
}

// Floating values are rounded with halves going away from zero, so 2.5 gives 3 and -2.5 gives -3.
// Text is stricter: a text that reads as 12.5 raises an error instead of being rounded.
qint64 toInteger(const QVariant& value) {
    if (isNull(value)) return 0;
    switch (value.metaType().id()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Long:
        case QMetaType::ULong:
            return value.toLongLong();
        case QMetaType::Double:
        case QMetaType::Float:
            return std::llround(value.toDouble());
        case QMetaType::Bool:
            return value.toBool() ? 1 : 0;
        default:
            break;
    }
    bool ok = false;
    // Whole-number text is parsed as an integer before any detour through double, which holds
    // integers exactly only up to 2^53. "9007199254740993" therefore keeps its last digit.
    const qint64 result = value.toString().trimmed().toLongLong(&ok);
    if (ok) return result;
    double asFloat = 0;
    // Integral numbers the database hands over as text ("12" or "12.0").
    if (format::textToFloat(value.toString(), &asFloat) && asFloat == std::trunc(asFloat))
        return static_cast<qint64>(asFloat);
    throw DataSetError(quoted(value) + QStringLiteral(" is not a valid integer value"));
}

// Besides display, this is the common form that toBytes and sameValue fall back on, so a changed
// format here also changes which values of different types count as equal.
QString toText(const QVariant& value) {
    if (isNull(value)) return QString();
    switch (value.metaType().id()) {
        case QMetaType::Double:
        case QMetaType::Float:
            return format::floatToText(value.toDouble());
        case QMetaType::QDateTime:
            return format::dateTimeToText(value.toDateTime());
        case QMetaType::QDate:
            return format::formatDateTime(QStringLiteral("dd/mm/yyyy"),
                                          QDateTime(value.toDate(), QTime(0, 0)));
        // The formatter wants a full date and time, so a fixed day is supplied; the pattern prints
        // only the time. Minutes are "nn" because "mm" is the month, as in the date pattern above.
        case QMetaType::QTime:
            return format::formatDateTime(QStringLiteral("hh:nn:ss"),
                                          QDateTime(QDate(1899, 12, 30), value.toTime()));
        case QMetaType::Bool:
            return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
        // Bytes are taken as UTF-8, the encoding toBytes uses in the other direction.
        case QMetaType::QByteArray:
            return QString::fromUtf8(value.toByteArray());
        default:
            return value.toString();
    }
}

QDateTime toDateTime(const QVariant& value) {
    if (isNull(value)) return QDateTime();
    switch (value.metaType().id()) {
        case QMetaType::QDateTime: {
            // Dates stay as they come: local ones, and those the database driver gives with the
            // local zone's offset of their day (Qt keeps a zero offset as UTC). Building a local
            // QDateTime asks the C library for the zone, a few microseconds per value; a date
            // of another time zone is read as the wall-clock time it shows.
            const QDateTime dt = value.toDateTime();
            if (dt.timeSpec() != Qt::TimeZone) return dt;
            return QDateTime(dt.date(), dt.time());
        }
        case QMetaType::QDate:
            return QDateTime(value.toDate(), QTime(0, 0));
        default:
            break;
    }
    // Numbers count days, the reverse of what toFloat does with a date.
    if (isNumberVariant(value)) return format::daysToDateTime(value.toDouble());
    const QString text = value.toString();
    // The program's own date format has the first say and ISO is tried only when that fails, so a
    // text both could read gets the local meaning.
    QDateTime parsed = format::textToDateTime(text);
    if (!parsed.isValid()) parsed = parseIso(text.trimmed());
    if (parsed.isValid()) return parsed;
    throw DataSetError(quoted(value) + QStringLiteral(" is not a valid date and time"));
}

// Numbers are true unless zero. Text is trimmed and matched without regard to case against English
// and Portuguese words, then read as a number: "sim" gives true, "0" false and "2" true.
bool toBoolean(const QVariant& value) {
    if (isNull(value)) return false;
    if (value.metaType().id() == QMetaType::Bool) return value.toBool();
    if (isNumberVariant(value)) return value.toDouble() != 0.0;
    const QString text = value.toString().trimmed();
    static const QStringList trueTexts{QStringLiteral("TRUE"), QStringLiteral("T"),
                                       QStringLiteral("Y"),    QStringLiteral("YES"),
                                       QStringLiteral("S"),    QStringLiteral("SIM")};
    static const QStringList falseTexts{QStringLiteral("FALSE"), QStringLiteral("F"),
                                        QStringLiteral("N"),     QStringLiteral("NO"),
                                        QStringLiteral("NAO"),   QStringLiteral("NÃO")};
    if (trueTexts.contains(text.toUpper())) return true;
    if (falseTexts.contains(text.toUpper())) return false;
    double number = 0;
    if (format::textToFloat(text, &number)) return number != 0.0;
    throw DataSetError(quoted(value) + QStringLiteral(" is not a valid boolean value"));
}

// Values that are not bytes are stored as their text: the integer 12 becomes the two bytes "12",
// not its binary form.
QByteArray toBytes(const QVariant& value) {
    if (isNull(value)) return QByteArray();
    if (value.metaType().id() == QMetaType::QByteArray) return value.toByteArray();
    return toText(value).toUtf8();
}

// Unsigned types share the field type of their signed partners. Several field types never come out
// of here, such as ftCurrency, ftBCD, ftMemo and ftOraClob, because the value's C++ type alone
// cannot tell them from ftFloat or ftString.
TFieldType typeOf(QMetaType type) {
    switch (type.id()) {
        case QMetaType::Double:
        case QMetaType::Float:
            return ftFloat;
        case QMetaType::Short:
        case QMetaType::UShort:
            return ftSmallint;
        case QMetaType::Int:
        case QMetaType::UInt:
            return ftInteger;
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Long:
        case QMetaType::ULong:
            return ftLargeint;
        case QMetaType::Bool:
            return ftBoolean;
        case QMetaType::QDate:
            return ftDate;
        case QMetaType::QTime:
            return ftTime;
        case QMetaType::QDateTime:
            return ftDateTime;
        case QMetaType::QByteArray:
            return ftBlob;
        case QMetaType::QString:
            return ftString;
        default:
            return ftUnknown;
    }
}

// Each case must name the same C++ type that toType produces for that field type, so that a
// parameter keeps one type whether or not it is null. Dates and times all use QDateTime. Change
// both switches together.
QVariant typedNull(TFieldType type) {
    switch (type) {
        case ftFloat:
        case ftCurrency:
        case ftBCD:
            return QVariant(QMetaType::fromType<double>());
        case ftSmallint:
        case ftInteger:
            return QVariant(QMetaType::fromType<int>());
        case ftLargeint:
            return QVariant(QMetaType::fromType<qlonglong>());
        case ftBoolean:
            return QVariant(QMetaType::fromType<bool>());
        case ftDate:
        case ftTime:
        case ftDateTime:
            return QVariant(QMetaType::fromType<QDateTime>());
        case ftBlob:
        case ftOraBlob:
            return QVariant(QMetaType::fromType<QByteArray>());
        case ftString:
        case ftMemo:
        case ftOraClob:
            return QVariant(QMetaType::fromType<QString>());
        case ftUnknown:
            break;
    }
    return QVariant();
}

QVariant toType(const QVariant& value, TFieldType type) {
    // Nulls must leave here, since the conversions below would turn them into 0, false or empty
    // values and the null would be lost.
    if (isNull(value)) return typedNull(type);
    switch (type) {
        case ftFloat:
        case ftCurrency:
        case ftBCD:
            return QVariant(toFloat(value));
        case ftSmallint:
        case ftInteger:
            return QVariant(static_cast<int>(toInteger(value)));
        case ftLargeint:
            return QVariant(static_cast<qlonglong>(toInteger(value)));
        case ftBoolean:
            return QVariant(toBoolean(value));
        case ftDate:
        case ftTime:
        case ftDateTime:
            return QVariant(toDateTime(value));
        case ftBlob:
        case ftOraBlob:
            return QVariant(toBytes(value));
        case ftString:
        case ftMemo:
        case ftOraClob:
            return QVariant(toText(value));
        case ftUnknown:
            break;
    }
    // With an unknown field type there is nothing to convert to, so the value passes through
    // unchanged.
    return value;
}

// Two nulls are equal, and a null never equals a value, not even an empty text. Integer 5 equals
// double 5.0. Other mixed types compare by toText, so integer 12 equals the text "12" but not
// "12.0".
bool sameValue(const QVariant& a, const QVariant& b) {
    const bool nullA = isNull(a), nullB = isNull(b);
    if (nullA || nullB) return nullA == nullB;
    if (isNumberVariant(a) && isNumberVariant(b)) return a.toDouble() == b.toDouble();
    if (a.metaType() == b.metaType()) return a == b;
    return toText(a) == toText(b);
}

}  // namespace platform::data::convert
