#pragma once

#include <QString>
#include <QStringView>

#include <optional>

namespace hostdb {

__extension__ using DecimalCoefficient = unsigned __int128;

// A decimal number as Oracle's NUMBER holds it, for the arithmetic, rounding and text
// conversions of the engine: sign, a coefficient of up to 38 digits and a power of ten.
//
// NUMBER values live in SQLite as INTEGER (whole numbers of up to 18 digits, exact) or as a
// REAL that is the nearest double to a decimal of at most kStoredDigits significant digits:
// every decimal of 15 digits has a double of its own that reads back as the same 15 digits,
// so such a REAL stands for the decimal exactly, compares and sorts as it does, and serves an
// index. Every operation takes its operands as those decimals, computes exactly (division to
// 38 digits) and rounds the result to kStoredDigits significant digits before it becomes a
// REAL again: 0.1 + 0.2 is exactly 0.3 and ROUND(1.005, 2) is 1.01, as in Oracle. Oracle keeps
// up to 38 digits; here the 16th and later significant digits of a fraction are rounded away.
class Decimal {
  public:
    static constexpr int kStoredDigits = 15;
    static constexpr int kMaxDigits = 38;

    Decimal() = default;
    static Decimal fromInteger(qint64 value);
    // The decimal a double stands for: its shortest decimal form, rounded to kStoredDigits
    // significant digits (so binary noise such as 0.30000000000000004 reads as 0.3).
    // nullopt for infinities and NaN.
    static std::optional<Decimal> fromDouble(double value);
    // "-12.5", "+.5", "1e-3", "1234,5" (with decimalSeparator ','), blanks around allowed.
    // nullopt when the text is no number.
    static std::optional<Decimal> fromText(QStringView text, QChar decimalSeparator = u'.');

    bool isZero() const { return coefficient_ == 0; }
    bool isNegative() const { return negative_; }
    bool isWhole() const;
    // Digits before the decimal point (0 for |x| < 1): what NUMBER(p, s) allows p - s of.
    int integerDigits() const;

    // Half away from zero, as ROUND does; `places` may be negative (ROUND(1234, -2) = 1200).
    Decimal rounded(int places) const;
    Decimal truncated(int places) const;
    Decimal floor() const;
    Decimal ceil() const;
    // Rounded to `digits` significant digits.
    Decimal withSignificantDigits(int digits) const;
    Decimal negated() const;

    Decimal operator+(const Decimal& other) const;
    Decimal operator-(const Decimal& other) const;
    Decimal operator*(const Decimal& other) const;
    // nullopt when the divisor is zero. The quotient carries kMaxDigits significant digits.
    std::optional<Decimal> dividedBy(const Decimal& divisor) const;
    int compare(const Decimal& other) const;
    bool operator==(const Decimal& other) const { return compare(other) == 0; }

    // The value as SQLite stores a NUMBER: whole values that fit as an integer, others as the
    // double of the value rounded to kStoredDigits digits.
    std::optional<qint64> toInteger() const;  // nullopt unless whole and within 64 bits
    double toDouble() const;

    // Oracle's text of a number without format model (TO_CHAR(n), implicit conversion):
    // no exponent, no trailing zeros, no zero before the point ("0.5" -> ".5", "-0.5" ->
    // "-.5"); a text longer than 40 characters in scientific form ("1.5E-41").
    QString toText(QChar decimalSeparator = u'.') const;
    // Digits with the point at its place, always plain: "1234.5", "0.05", "-3". For format
    // models, which place and group the digits themselves.
    QString toPlainText() const;

  private:
    Decimal(bool negative, DecimalCoefficient coefficient, int exponent);
    void normalize();

    bool negative_ = false;
    DecimalCoefficient coefficient_ = 0;  // value = (-1)^negative * coefficient * 10^exponent
    int exponent_ = 0;
};

}  // namespace hostdb
