/*
 * Implements a value that carries a type tag (type_) next to its storage (value_), and converts
 * and compares such values. Several tags share one storage kind: signed integers sit in a qint64,
 * unsigned ones in a quint64, floats, currency and dates in a double, and all text in a QString.
 * Tag and storage must agree, because the code picks std::get by the tag. Most numeric reads pass
 * through numberOrThrow, and failures end in castError. Comparison is built on the same As...
 * conversions, so comparing mixed types can raise as well.
 */
#include "platform/core/Variant.h"

#include "platform/core/Conversions.h"
#include "platform/core/DecimalDigits.h"
#include "platform/core/Exception.h"
#include "platform/core/FormatFloat.h"

#include <cmath>
#include <limits>

namespace platform::core {

QString VarTypeName(VarType type) {
    switch (type) {
        case VarType::Empty:
            return QStringLiteral("Empty");
        case VarType::Null:
            return QStringLiteral("Null");
        case VarType::ShortInt:
            return QStringLiteral("ShortInt");
        case VarType::Byte:
            return QStringLiteral("Byte");
        case VarType::Smallint:
            return QStringLiteral("Smallint");
        case VarType::Word:
            return QStringLiteral("Word");
        case VarType::Integer:
            return QStringLiteral("Integer");
        case VarType::LongWord:
            return QStringLiteral("LongWord");
        case VarType::Int64:
            return QStringLiteral("Int64");
        case VarType::UInt64:
            return QStringLiteral("UInt64");
        case VarType::Single:
            return QStringLiteral("Single");
        case VarType::Double:
            return QStringLiteral("Double");
        case VarType::Currency:
            return QStringLiteral("Currency");
        case VarType::Date:
            return QStringLiteral("Date");
        case VarType::Boolean:
            return QStringLiteral("Boolean");
        case VarType::OleStr:
            return QStringLiteral("OleStr");
        case VarType::String:
            return QStringLiteral("String");
        case VarType::UString:
            return QStringLiteral("UnicodeString");
    }
    // Reached just by a value outside the enumeration, as each tag above returns.
    return QStringLiteral("Unknown");
}

// An invalid date becomes Null and leaves the storage at its default.
Variant::Variant(const QDate& value) : type_(value.isValid() ? VarType::Date : VarType::Null) {
    if (value.isValid()) value_ = DateTimeFromQt(value);
}

Variant::Variant(const QDateTime& value) : type_(value.isValid() ? VarType::Date : VarType::Null) {
    if (value.isValid()) value_ = DateTimeFromQt(value);
}

Variant Variant::Null() {
    Variant v;
    v.type_ = VarType::Null;
    return v;
}

// Stores the number through the double constructor, then changes the tag; without that it would
// format and compare as a plain number.
Variant Variant::FromDateTime(TDateTime value) {
    Variant v(value);
    v.type_ = VarType::Date;
    return v;
}

// Rounded on the way in, so the stored amount has at most four decimals: 1.23456 is kept as
// 1.2346.
Variant Variant::FromCurrency(double value) {
    DecimalDigits number = DecimalDigits::fromDouble(value);
    number.roundToDecimals(4);
    Variant v(number.toDouble());
    v.type_ = VarType::Currency;
    return v;
}

// Just the tag differs from other text; the characters are still held as a QString.
Variant Variant::FromString8(const QString& value) {
    Variant v(value);
    v.type_ = VarType::String;
    return v;
}

// Maps by the exact Qt type so that integer width and sign are kept in the tag. Types without a
// case are taken as text if Qt can convert them, and otherwise raise.
Variant Variant::FromQVariant(const QVariant& value) {
    if (!value.isValid() || value.isNull()) return Null();
    switch (value.typeId()) {
        case QMetaType::Bool:
            return Variant(value.toBool());
        case QMetaType::SChar:
            return Variant(static_cast<qint8>(value.toInt()));
        case QMetaType::Char:
            return Variant(static_cast<qint8>(value.toInt()));
        case QMetaType::UChar:
            return Variant(static_cast<quint8>(value.toUInt()));
        case QMetaType::Short:
            return Variant(static_cast<qint16>(value.toInt()));
        case QMetaType::UShort:
            return Variant(static_cast<quint16>(value.toUInt()));
        case QMetaType::Int:
            return Variant(value.toInt());
        case QMetaType::UInt:
            return Variant(value.toUInt());
        case QMetaType::Long:
        case QMetaType::LongLong:
            return Variant(static_cast<qint64>(value.toLongLong()));
        case QMetaType::ULong:
        case QMetaType::ULongLong:
            return Variant(static_cast<quint64>(value.toULongLong()));
        case QMetaType::Float:
            return Variant(value.toFloat());
        case QMetaType::Double:
            return Variant(value.toDouble());
        case QMetaType::QDate:
            return Variant(value.toDate());
        case QMetaType::QDateTime:
            return Variant(value.toDateTime());
        case QMetaType::QTime:
            // A time alone is stored as a date-time value and gets the Date tag.
            return FromDateTime(TimeFromQt(value.toTime()));
        case QMetaType::QByteArray:
            // The bytes are read as UTF-8; invalid sequences become replacement characters.
            return FromString8(QString::fromUtf8(value.toByteArray()));
        case QMetaType::QString:
        case QMetaType::QChar:
            return Variant(value.toString());
        default:
            break;
    }
    if (value.canConvert<QString>()) return Variant(value.toString());
    throw EVariantTypeCastError(
        QStringLiteral("Could not convert a value of type (%1) into a variant")
            .arg(QString::fromLatin1(value.metaType().name())));
}

// The way back is coarser than the way in: small integers widen to int or uint, Single and
// Currency leave as double, and dates leave as QDateTime. A Currency sent through QVariant and
// back is therefore a Double.
QVariant Variant::ToQVariant() const {
    switch (type_) {
        case VarType::Empty:
        case VarType::Null:
            return {};
        case VarType::ShortInt:
        case VarType::Smallint:
        case VarType::Integer:
            return QVariant(static_cast<int>(std::get<qint64>(value_)));
        case VarType::Byte:
        case VarType::Word:
        case VarType::LongWord:
            return QVariant(static_cast<uint>(std::get<quint64>(value_)));
        case VarType::Int64:
            return QVariant(static_cast<qlonglong>(std::get<qint64>(value_)));
        case VarType::UInt64:
            return QVariant(static_cast<qulonglong>(std::get<quint64>(value_)));
        case VarType::Single:
        case VarType::Double:
        case VarType::Currency:
            return QVariant(std::get<double>(value_));
        case VarType::Date:
            return QVariant(DateTimeToQt(std::get<double>(value_)));
        case VarType::Boolean:
            return QVariant(std::get<bool>(value_));
        case VarType::OleStr:
        case VarType::String:
        case VarType::UString:
            return QVariant(std::get<QString>(value_));
    }
    return {};
}

// Boolean counts as ordinal here but not as numeric in IsNumeric. Dates are neither, though they
// are stored as a double.
bool Variant::IsOrdinal() const {
    return std::holds_alternative<qint64>(value_) || std::holds_alternative<quint64>(value_) ||
           type_ == VarType::Boolean;
}

bool Variant::IsFloat() const {
    return type_ == VarType::Single || type_ == VarType::Double || type_ == VarType::Currency;
}

bool Variant::IsNumeric() const {
    return std::holds_alternative<qint64>(value_) || std::holds_alternative<quint64>(value_) ||
           IsFloat();
}

bool Variant::IsString() const {
    return std::holds_alternative<QString>(value_);
}

// Does not return. Callers depend on that: numberOrThrow ends with this call and has no value to
// give.
void Variant::castError(VarType target) const {
    throw EVariantTypeCastError(
        QStringLiteral("Could not convert variant of type (%1) into type (%2)")
            .arg(VarTypeName(type_), VarTypeName(target)));
}

// The value as a double for the number kinds, dates and Booleans (True is -1); text is read
// in the Brazilian form; Null raises.
double Variant::numberOrThrow(VarType target) const {
    // The target names the wanted type in the error and, when it is Date, also lets text be read
    // as a date.
    if (type_ == VarType::Null) castError(target);
    if (type_ == VarType::Empty) return 0.0;
    if (const auto* i = std::get_if<qint64>(&value_)) return static_cast<double>(*i);
    if (const auto* u = std::get_if<quint64>(&value_)) return static_cast<double>(*u);
    if (const auto* d = std::get_if<double>(&value_)) return *d;
    if (const auto* b = std::get_if<bool>(&value_)) return *b ? -1.0 : 0.0;
    const QString& text = std::get<QString>(value_);
    double number = 0;
    if (TryStrToFloat(text, number)) return number;
    // Tried after the number, so text that reads as a number is taken as one even when a date is
    // wanted.
    if (target == VarType::Date && TryStrToDateTime(text, number)) return number;
    castError(target);
}

QString Variant::AsString() const {
    switch (type_) {
        case VarType::Null:
            // Raises, so control does not run on into the Empty case.
            castError(VarType::UString);
        case VarType::Empty:
            return {};
        case VarType::Boolean:
            return BoolToStr(std::get<bool>(value_), true);
        case VarType::Date:
            return DateTimeToStr(std::get<double>(value_));
        case VarType::Currency:
            return CurrToStr(std::get<double>(value_));
        case VarType::Single:
        case VarType::Double:
            return FloatToStr(std::get<double>(value_));
        default:
            break;
    }
    // Integer tags share this path; the storage alone decides between the signed and unsigned
    // form.
    if (const auto* i = std::get_if<qint64>(&value_)) return QString::number(*i);
    if (const auto* u = std::get_if<quint64>(&value_)) return QString::number(*u);
    return std::get<QString>(value_);
}

double Variant::AsFloat() const {
    return numberOrThrow(VarType::Double);
}

double Variant::AsCurrency() const {
    DecimalDigits number = DecimalDigits::fromDouble(numberOrThrow(VarType::Currency));
    number.roundToDecimals(4);
    return number.toDouble();
}

// Integers and whole-number text are read without passing through double, which is exact just up
// to 2^53: "9007199254740993" would lose its last digit. Other values are rounded, so 2.5 gives 2
// and 3.5 gives 4.
qint64 Variant::AsInt64() const {
    if (const auto* i = std::get_if<qint64>(&value_)) return *i;
    if (const auto* u = std::get_if<quint64>(&value_)) {
        // The upper half of the quint64 range would turn negative in the cast.
        if (*u > static_cast<quint64>(std::numeric_limits<qint64>::max()))
            castError(VarType::Int64);
        return static_cast<qint64>(*u);
    }
    if (IsString() && type_ != VarType::Null) {
        qint64 whole = 0;
        if (TryStrToInt64(std::get<QString>(value_), whole)) return whole;
    }
    const double number = std::nearbyint(numberOrThrow(VarType::Int64));  // half to even
    // Written as a negated range so that NaN fails too. The upper bound is strict because 2^63
    // itself does not fit in a qint64.
    if (!(number >= -9223372036854775808.0 && number < 9223372036854775808.0))
        castError(VarType::Int64);
    return static_cast<qint64>(number);
}

int Variant::AsInteger() const {
    qint64 wide = 0;
    try {
        wide = AsInt64();
    } catch (const EVariantTypeCastError&) {
        // Raised again so that the message names Integer, the type the caller asked for, and not
        // Int64.
        castError(VarType::Integer);
    }
    if (wide < std::numeric_limits<int>::min() || wide > std::numeric_limits<int>::max())
        castError(VarType::Integer);
    return static_cast<int>(wide);
}

// Text goes through StrToBool, whose conversion error is turned into a cast error; other kinds are
// true when not zero, and Empty is false.
bool Variant::AsBoolean() const {
    if (type_ == VarType::Null) castError(VarType::Boolean);
    if (const auto* b = std::get_if<bool>(&value_)) return *b;
    if (const auto* text = std::get_if<QString>(&value_)) {
        try {
            return StrToBool(*text);
        } catch (const EConvertError&) {
            castError(VarType::Boolean);
        }
    }
    return numberOrThrow(VarType::Boolean) != 0.0;
}

TDateTime Variant::AsDateTime() const {
    if (const auto* text = std::get_if<QString>(&value_)) {
        TDateTime value = 0;
        // Text is tried as a date first, the reverse of numberOrThrow, which then serves as the
        // fallback for text holding a plain number.
        if (TryStrToDateTime(*text, value)) return value;
    }
    return numberOrThrow(VarType::Date);
}

namespace {

bool bothIntegral(const Variant& a, const Variant& b) {
    // Boolean is excluded although IsOrdinal accepts it, because operator<=> has its own rule for
    // it.
    auto integral = [](const Variant& v) { return v.IsOrdinal() && v.Type() != VarType::Boolean; };
    return integral(a) && integral(b);
}

template <class T>
std::partial_ordering order(const T& a, const T& b) {
    return a < b ? std::partial_ordering::less
                 : (b < a ? std::partial_ordering::greater : std::partial_ordering::equivalent);
}

}  // namespace

// The tests run from special to general, and their order decides the outcome: Null, Empty, text
// with text, dates with text, Booleans, integers, and last everything as double.
std::partial_ordering operator<=>(const Variant& a, const Variant& b) {
    // Two Nulls are equal. Null with anything else is unordered, so <, > and == all give false.
    if (a.IsNull() || b.IsNull())
        return a.IsNull() && b.IsNull() ? std::partial_ordering::equivalent
                                        : std::partial_ordering::unordered;
    if (a.IsEmpty() && b.IsEmpty()) return std::partial_ordering::equivalent;
    // Empty next to text acts as "", so it equals an empty string and sorts before other text.
    const bool aText = a.IsString() || (a.IsEmpty() && b.IsString());
    const bool bText = b.IsString() || (b.IsEmpty() && a.IsString());
    if (aText && bText) {
        int c = a.AsString().compare(b.AsString(), Qt::CaseSensitive);
        return order(c, 0);
    }
    // The text side is read as a date, so the two compare by time and not by spelling.
    if ((a.Type() == VarType::Date && b.IsString()) || (b.Type() == VarType::Date && a.IsString()))
        return order(a.AsDateTime(), b.AsDateTime());
    // The other side is turned into a Boolean too, and True ranks as -1, below False. The number 5
    // therefore equals True.
    if (a.Type() == VarType::Boolean || b.Type() == VarType::Boolean)
        return order(a.AsBoolean() ? -1 : 0, b.AsBoolean() ? -1 : 0);
    if (bothIntegral(a, b)) {
        const bool aUnsigned = a.Type() == VarType::UInt64;
        const bool bUnsigned = b.Type() == VarType::UInt64;
        // A UInt64 may exceed the qint64 range, where AsInt64 would raise, so such pairs go on to
        // the double comparison.
        if (!aUnsigned && !bUnsigned) return order(a.AsInt64(), b.AsInt64());
    }
    // Text against a number lands here: "10" is greater than 9 by value, and text that is no
    // number raises.
    return order(a.AsFloat(), b.AsFloat());
}

bool operator==(const Variant& a, const Variant& b) {
    // An unordered result counts as not equal. Text must match in letter case.
    return (a <=> b) == std::partial_ordering::equivalent;
}

bool VarIsNull(const Variant& value) {
    return value.IsNull();
}
bool VarIsEmpty(const Variant& value) {
    return value.IsEmpty();
}
bool VarIsClear(const Variant& value) {
    return value.IsNull() || value.IsEmpty();
}
VarType VarTypeOf(const Variant& value) {
    return value.Type();
}

QString VarToStr(const Variant& value) {
    return VarToStrDef(value, QString());
}

// The fallback stands in for Null alone: Empty gives "" whatever the fallback is. Null must be
// caught here because AsString raises on it.
QString VarToStrDef(const Variant& value, const QString& fallback) {
    if (value.IsEmpty()) return {};
    return value.IsNull() ? fallback : value.AsString();
}

}  // namespace platform::core
