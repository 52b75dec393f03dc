#pragma once

#include "platform/core/DateTime.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

#include <compare>
#include <concepts>
#include <cstdint>
#include <variant>

namespace platform::core {

// The kinds of value a Variant holds, with the host platform's names.
enum class VarType {
    Empty,  // Unassigned: never given a value
    Null,
    ShortInt,  // signed 8-bit
    Byte,      // unsigned 8-bit
    Smallint,  // signed 16-bit
    Word,      // unsigned 16-bit
    Integer,   // signed 32-bit
    LongWord,  // unsigned 32-bit
    Int64,
    UInt64,
    Single,
    Double,
    Currency,  // an amount with four decimals, kept as a double
    Date,      // a TDateTime
    Boolean,
    OleStr,   // wide text of the automation kind
    String,   // 8-bit text
    UString,  // wide text
};

// "Empty", "Null", "Integer", "Double", "UnicodeString", ...
QString VarTypeName(VarType type);

// A tagged value that may also be Null or Empty, as datasets, look-ups and configuration reads
// hand values to the system's code.
//
// Reading converts as the host platform does: numbers and dates convert among themselves, text
// is read as a number or date in the Brazilian form ("1.234,5"), Empty reads as 0, "" or false,
// and Null cannot be read as anything: AsString(), AsFloat() ... of a Null raise
// EVariantTypeCastError "Could not convert variant of type (Null) into type (Double)"
// (VarToStr gives "" for Null). Integers read from fractional numbers round half to even.
//
// Comparison: a Null equals only another Null and is neither less nor greater than anything, so
// a Null equals no text and no number. Text compared with a number or date is read as a number
// (a date when compared with a date; an error when it is none); two texts compare exactly
// (letter case counts).
class Variant {
  public:
    Variant() = default;
    Variant(bool value) : type_(VarType::Boolean), value_(value) {}
    template <std::integral T>
    requires(!std::same_as<T, bool>) Variant(T value) : type_(integralType<T>()) {
        if constexpr (std::is_signed_v<T>)
            value_ = static_cast<qint64>(value);
        else
            value_ = static_cast<quint64>(value);
    }
    Variant(float value) : type_(VarType::Single), value_(static_cast<double>(value)) {}
    Variant(double value) : type_(VarType::Double), value_(value) {}
    Variant(const QString& value) : type_(VarType::UString), value_(value) {}
    Variant(const char* value) : type_(VarType::UString), value_(QString::fromUtf8(value)) {}
    Variant(const char16_t* value) : type_(VarType::UString), value_(QString::fromUtf16(value)) {}
    Variant(const QDate& value);
    Variant(const QDateTime& value);
    template <class T>
    Variant(T*) = delete;  // no pointer turns silently into a Boolean

    static Variant Null();
    static Variant Unassigned() { return Variant(); }
    static Variant FromDateTime(TDateTime value);
    static Variant FromCurrency(double value);
    // A value of that kind from text (for the text kinds) or a number.
    static Variant FromString8(const QString& value);

    // A QVariant of Qt's SQL and item models: invalid or null gives Null; dates, times and
    // date-times give Date; QByteArray gives 8-bit text; numbers and Booleans their kind.
    static Variant FromQVariant(const QVariant& value);
    // Null and Empty give an invalid QVariant (bound as NULL); Date gives a QDateTime;
    // Currency and Single a double.
    QVariant ToQVariant() const;

    VarType Type() const { return type_; }
    bool IsNull() const { return type_ == VarType::Null; }
    bool IsEmpty() const { return type_ == VarType::Empty; }
    bool IsNumeric() const;  // integer, float or currency kinds
    bool IsOrdinal() const;  // integer kinds and Boolean
    bool IsFloat() const;    // Single, Double, Currency
    bool IsString() const;   // OleStr, String, UString

    QString AsString() const;
    double AsFloat() const;
    double AsCurrency() const;
    int AsInteger() const;
    qint64 AsInt64() const;
    bool AsBoolean() const;
    TDateTime AsDateTime() const;

    friend bool operator==(const Variant& a, const Variant& b);
    friend std::partial_ordering operator<=>(const Variant& a, const Variant& b);

  private:
    template <class T>
    static constexpr VarType integralType() {
        if constexpr (sizeof(T) == 1)
            return std::is_signed_v<T> ? VarType::ShortInt : VarType::Byte;
        else if constexpr (sizeof(T) == 2)
            return std::is_signed_v<T> ? VarType::Smallint : VarType::Word;
        else if constexpr (sizeof(T) == 4)
            return std::is_signed_v<T> ? VarType::Integer : VarType::LongWord;
        else
            return std::is_signed_v<T> ? VarType::Int64 : VarType::UInt64;
    }

    [[noreturn]] void castError(VarType target) const;
    double numberOrThrow(VarType target) const;

    VarType type_ = VarType::Empty;
    std::variant<std::monostate, qint64, quint64, double, bool, QString> value_;
};

bool VarIsNull(const Variant& value);
bool VarIsEmpty(const Variant& value);
// Null or Empty.
bool VarIsClear(const Variant& value);
VarType VarTypeOf(const Variant& value);
// The text of the value; "" for Null and Empty (VarToStrDef: the fallback for Null).
QString VarToStr(const Variant& value);
QString VarToStrDef(const Variant& value, const QString& fallback);

}  // namespace platform::core
