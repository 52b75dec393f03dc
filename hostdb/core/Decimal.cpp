/*
 * Does decimal arithmetic on a sign, a 128-bit integer coefficient and a power of ten. New
 * coefficients pass through the private constructor, whose normal form (no trailing zeros, at most
 * 38 digits, one unsigned zero) the comparisons, digit counts and table indexes rely on. Because
 * 128 bits hold little more than 3.4 * 10^38, operands are cut to size before they are added,
 * multiplied or divided. Values enter from integers, doubles or text, and reading a double falls
 * back on the text parser.
 */
#include "hostdb/core/Decimal.h"

#include <QVarLengthArray>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>

namespace hostdb {

namespace {

using Coefficient = DecimalCoefficient;

// Entry i is 10^i, from 10^0 to 10^38. The last multiplication makes 10^39, which wraps in 128
// bits; unsigned wrap is defined and that value is not stored.
constexpr std::array<Coefficient, Decimal::kMaxDigits + 1> makePowers() {
    std::array<Coefficient, Decimal::kMaxDigits + 1> powers{};
    Coefficient p = 1;
    for (auto& power : powers) {
        power = p;
        p *= 10;
    }
    return powers;
}
constexpr auto kPowers = makePowers();

constexpr std::array<double, 23> kDoublePowers = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                  1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                                  1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// Rounding to more places than this changes nothing a NUMBER can hold.
constexpr int kPlacesLimit = 400;

// Gives 1 for zero, so callers for which zero has no digits test it first. The bound check comes
// before the table read; a coefficient of 10^38 or more counts as 39 digits, which is what
// normalize looks for.
int digitCount(Coefficient c) {
    int digits = 1;
    while (digits <= Decimal::kMaxDigits && c >= kPowers[static_cast<size_t>(digits)]) ++digits;
    return digits;
}

enum class Rounding { HalfAwayFromZero, TowardZero, AwayFromZero };

// c / 10^k rounded as asked, k >= 0.
Coefficient shiftRight(Coefficient c, int k, Rounding rounding) {
    if (k <= 0) return c;
    if (k > Decimal::kMaxDigits) {
        // c < 10^38 < 10^k / 2: the quotient is 0, the remainder all of c.
        return rounding == Rounding::AwayFromZero && c != 0 ? 1 : 0;
    }
    const Coefficient divisor = kPowers[static_cast<size_t>(k)];
    Coefficient q = c / divisor;
    const Coefficient r = c % divisor;
    switch (rounding) {
        case Rounding::HalfAwayFromZero:
            // r is below 10^38, so doubling it still fits in 128 bits. For 1.005 to two places, c
            // = 1005 and k = 1 give q = 100 and r = 5; 10 >= 10 lifts q to 101.
            if (r * 2 >= divisor) ++q;
            break;
        case Rounding::AwayFromZero:
            if (r != 0) ++q;
            break;
        case Rounding::TowardZero:
            break;
    }
    return q;
}

QString digitsOf(Coefficient c) {
    if (c == 0) return QStringLiteral("0");
    char buffer[48];
    int n = 0;
    while (c > 0) {
        buffer[n++] = static_cast<char>('0' + static_cast<int>(c % 10));
        c /= 10;
    }
    QString text;
    text.reserve(n);
    while (n > 0) text.append(QLatin1Char(buffer[--n]));
    return text;
}

}  // namespace

Decimal::Decimal(bool negative, Coefficient coefficient, int exponent)
    : negative_(negative), coefficient_(coefficient), exponent_(exponent) {
    normalize();
}

void Decimal::normalize() {
    if (coefficient_ == 0) {
        negative_ = false;
        exponent_ = 0;
        return;
    }
    const int digits = digitCount(coefficient_);
    // A sum, or 38 nines rounded up in fromText, can reach 39 digits; one is then rounded off.
    // Stripping zeros comes second because rounding can create new ones. That loop ends since zero
    // has already returned.
    if (digits > kMaxDigits) {
        coefficient_ = shiftRight(coefficient_, digits - kMaxDigits, Rounding::HalfAwayFromZero);
        exponent_ += digits - kMaxDigits;
    }
    while (coefficient_ % 10 == 0) {
        coefficient_ /= 10;
        ++exponent_;
    }
}

Decimal Decimal::fromInteger(qint64 value) {
    const bool negative = value < 0;
    // Negating the smallest qint64 would overflow, so one is added before the negation and again
    // after it: -9223372036854775808 passes through 9223372036854775807.
    const Coefficient magnitude =
        negative ? static_cast<Coefficient>(-(value + 1)) + 1 : static_cast<Coefficient>(value);
    return Decimal(negative, magnitude, 0);
}

std::optional<Decimal> Decimal::fromDouble(double value) {
    if (!std::isfinite(value)) return std::nullopt;
    if (value == 0.0) return Decimal();
    const bool negative = value < 0;
    const double magnitude = std::fabs(value);
    // Most values have few decimals: find the smallest power of ten that makes the value a
    // whole number of at most 15 digits whose quotient gives back the very same double.
    for (int s = 0; s < static_cast<int>(kDoublePowers.size()); ++s) {
        const double scaled = magnitude * kDoublePowers[static_cast<size_t>(s)];
        if (scaled >= 1e15) break;
        const double whole = std::nearbyint(scaled);
        // The division proves that no digit was lost. For 12.5, s = 0 gives 12, and 12 / 1 differs
        // from 12.5; s = 1 gives 125, and 125 / 10 equals it, so the result is 125 with exponent
        // -1.
        if (whole >= 1.0 && whole / kDoublePowers[static_cast<size_t>(s)] == magnitude)
            return Decimal(negative, static_cast<Coefficient>(static_cast<qint64>(whole)), -s);
    }
    // Otherwise the shortest text that reads back as the double, rounded to 15 digits.
    char buffer[64];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
    const auto parsed = fromText(QString::fromLatin1(buffer, written.ptr - buffer));
    if (!parsed) return std::nullopt;
    return parsed->withSignificantDigits(kStoredDigits);
}

std::optional<Decimal> Decimal::fromText(QStringView text, QChar decimalSeparator) {
    const QStringView t = text.trimmed();
    qsizetype i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == u'-' || t[i] == u'+')) negative = t[i++] == u'-';
    // The digits without leading zeros, and how many of all digits came after the point.
    QVarLengthArray<char, 48> digits;
    int fractionDigits = 0;
    bool anyDigit = false;
    bool inFraction = false;
    for (; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c == decimalSeparator && !inFraction) {
            inFraction = true;
            continue;
        }
        if (c < u'0' || c > u'9') break;
        anyDigit = true;
        if (inFraction) ++fractionDigits;
        // Leading zeros are not stored, but those after the separator still count: .05 has two
        // fraction digits and the single stored digit 5, hence 5 with exponent -2.
        if (!digits.isEmpty() || c != u'0') digits.append(static_cast<char>(c.unicode() - u'0'));
    }
    if (!anyDigit) return std::nullopt;
    int exponent = -fractionDigits;
    if (i < t.size() && (t[i] == u'e' || t[i] == u'E')) {
        ++i;
        bool negativeExponent = false;
        if (i < t.size() && (t[i] == u'-' || t[i] == u'+')) negativeExponent = t[i++] == u'-';
        const qsizetype start = i;
        int e = 0;
        for (; i < t.size() && t[i] >= u'0' && t[i] <= u'9'; ++i) {
            // Stops growing at six digits so that e cannot overflow, while the loop still consumes
            // the remaining digits.
            if (e < 100000) e = e * 10 + (t[i].unicode() - u'0');
        }
        if (i == start) return std::nullopt;
        exponent += negativeExponent ? -e : e;
    }
    if (i != t.size()) return std::nullopt;
    // Digits past the 38th round the last one kept.
    const qsizetype kept = std::min<qsizetype>(digits.size(), kMaxDigits);
    Coefficient coefficient = 0;
    for (qsizetype k = 0; k < kept; ++k)
        coefficient = coefficient * 10 + static_cast<Coefficient>(digits[k]);
    if (digits.size() > kept) {
        exponent += static_cast<int>(digits.size() - kept);
        if (digits[kept] >= 5) ++coefficient;
    }
    return Decimal(negative, coefficient, exponent);
}

bool Decimal::isWhole() const {
    return coefficient_ == 0 || exponent_ >= 0;
}

int Decimal::integerDigits() const {
    if (coefficient_ == 0) return 0;
    // 1234.5 is 12345 with exponent -1, so 5 - 1 = 4. For 0.05 the sum is -1, and max turns it
    // into 0.
    return std::max(0, digitCount(coefficient_) + exponent_);
}

Decimal Decimal::rounded(int places) const {
    places = std::clamp(places, -kPlacesLimit, kPlacesLimit);
    // The value is already no finer than asked. 1234 to -2 places goes on: shiftRight(1234, 2)
    // gives 12, and exponent 2 makes it 1200.
    if (exponent_ >= -places) return *this;
    return Decimal(negative_,
                   shiftRight(coefficient_, -places - exponent_, Rounding::HalfAwayFromZero),
                   -places);
}

Decimal Decimal::truncated(int places) const {
    places = std::clamp(places, -kPlacesLimit, kPlacesLimit);
    if (exponent_ >= -places) return *this;
    return Decimal(negative_, shiftRight(coefficient_, -places - exponent_, Rounding::TowardZero),
                   -places);
}

// For a negative number, going down means a larger magnitude: -2.5 is 25 with exponent -1, rounded
// away from zero to 3, giving -3. ceil swaps the modes and gets -2.
Decimal Decimal::floor() const {
    if (exponent_ >= 0) return *this;
    return Decimal(negative_,
                   shiftRight(coefficient_, -exponent_,
                              negative_ ? Rounding::AwayFromZero : Rounding::TowardZero),
                   0);
}

Decimal Decimal::ceil() const {
    if (exponent_ >= 0) return *this;
    return Decimal(negative_,
                   shiftRight(coefficient_, -exponent_,
                              negative_ ? Rounding::TowardZero : Rounding::AwayFromZero),
                   0);
}

Decimal Decimal::withSignificantDigits(int digits) const {
    const int have = coefficient_ == 0 ? 0 : digitCount(coefficient_);
    if (have <= digits) return *this;
    const int drop = have - digits;
    return Decimal(negative_, shiftRight(coefficient_, drop, Rounding::HalfAwayFromZero),
                   exponent_ + drop);
}

Decimal Decimal::negated() const {
    Decimal d = *this;
    // This changes the copy without the constructor, so it must itself keep zero non-negative,
    // which compare depends on.
    if (d.coefficient_ != 0) d.negative_ = !d.negative_;
    return d;
}

Decimal Decimal::operator+(const Decimal& other) const {
    if (other.coefficient_ == 0) return *this;
    if (coefficient_ == 0) return other;
    Decimal a = *this;
    Decimal b = other;
    // Keep the span of the two within what the coefficient holds: digits below the 38th of
    // the larger operand are rounded away first.
    const int top = std::max(a.exponent_ + digitCount(a.coefficient_),
                             b.exponent_ + digitCount(b.coefficient_));
    // top is the power of ten just above the larger operand's first digit. For 10^40 + 1 it is 41,
    // so digits below 10^3 are rounded off; the 1 becomes zero and 10^40 returns unchanged.
    // Otherwise both operands now scale to at most 10^38, and their sum fits.
    const int floorExponent = top - kMaxDigits;
    if (a.exponent_ < floorExponent) a = a.rounded(-floorExponent);
    if (b.exponent_ < floorExponent) b = b.rounded(-floorExponent);
    if (a.coefficient_ == 0) return b;
    if (b.coefficient_ == 0) return a;
    const int exponent = std::min(a.exponent_, b.exponent_);
    const Coefficient x = a.coefficient_ * kPowers[static_cast<size_t>(a.exponent_ - exponent)];
    const Coefficient y = b.coefficient_ * kPowers[static_cast<size_t>(b.exponent_ - exponent)];
    if (a.negative_ == b.negative_) return Decimal(a.negative_, x + y, exponent);
    if (x >= y) return Decimal(a.negative_, x - y, exponent);
    return Decimal(b.negative_, y - x, exponent);
}

Decimal Decimal::operator-(const Decimal& other) const {
    return *this + other.negated();
}

Decimal Decimal::operator*(const Decimal& other) const {
    if (coefficient_ == 0 || other.coefficient_ == 0) return Decimal();
    // Two factors of 19 digits make at most 38.
    const Decimal a = withSignificantDigits(19);
    const Decimal b = other.withSignificantDigits(19);
    return Decimal(a.negative_ != b.negative_, a.coefficient_ * b.coefficient_,
                   a.exponent_ + b.exponent_);
}

std::optional<Decimal> Decimal::dividedBy(const Decimal& divisor) const {
    if (divisor.coefficient_ == 0) return std::nullopt;
    if (coefficient_ == 0) return Decimal();
    const Decimal b = divisor.withSignificantDigits(19);
    // The dividend widened to 38 digits gives a quotient of at least 19.
    const int widen = kMaxDigits - digitCount(coefficient_);
    // 1 / 3 widens 1 to 10^37; the quotient is 37 threes and the exponent -37.
    const Coefficient numerator = coefficient_ * kPowers[static_cast<size_t>(widen)];
    Coefficient q = numerator / b.coefficient_;
    const Coefficient r = numerator % b.coefficient_;
    if (r * 2 >= b.coefficient_) ++q;
    return Decimal(negative_ != b.negative_, q, exponent_ - widen - b.exponent_);
}

int Decimal::compare(const Decimal& other) const {
    if (negative_ != other.negative_) return negative_ ? -1 : 1;
    if (coefficient_ == 0 || other.coefficient_ == 0) {
        if (coefficient_ == other.coefficient_) return 0;
        const int sign = coefficient_ == 0 ? -1 : 1;  // 0 against a non-zero of the same sign
        return negative_ ? -sign : sign;
    }
    const int topA = exponent_ + digitCount(coefficient_);
    const int topB = other.exponent_ + digitCount(other.coefficient_);
    int magnitude = 0;
    if (topA != topB) {
        magnitude = topA < topB ? -1 : 1;
    } else {
        // Equal tops limit the exponent difference to 37, so the index and the scaled values stay
        // in range: 1200 (12 with exponent 2) and 1234 both have top 4 and compare as 1200 < 1234.
        const int exponent = std::min(exponent_, other.exponent_);
        const Coefficient x = coefficient_ * kPowers[static_cast<size_t>(exponent_ - exponent)];
        const Coefficient y =
            other.coefficient_ * kPowers[static_cast<size_t>(other.exponent_ - exponent)];
        magnitude = x < y ? -1 : (x > y ? 1 : 0);
    }
    return negative_ ? -magnitude : magnitude;
}

std::optional<qint64> Decimal::toInteger() const {
    if (!isWhole()) return std::nullopt;
    // Must precede the table read: it limits exponent_ to 18, and a qint64 has at most 19 digits.
    if (coefficient_ != 0 && digitCount(coefficient_) + exponent_ > 19) return std::nullopt;
    const Coefficient magnitude = coefficient_ * kPowers[static_cast<size_t>(exponent_)];
    const Coefficient limit = static_cast<Coefficient>(std::numeric_limits<qint64>::max());
    if (magnitude > limit + (negative_ ? 1 : 0)) return std::nullopt;
    // The magnitude 2^63 has no qint64 form, so one is taken off before the cast and again after
    // the negation.
    if (negative_) return static_cast<qint64>(-static_cast<qint64>(magnitude - 1) - 1);
    return static_cast<qint64>(magnitude);
}

double Decimal::toDouble() const {
    const Decimal d = withSignificantDigits(kStoredDigits);
    if (d.coefficient_ == 0) return 0.0;
    const double coefficient = static_cast<double>(d.coefficient_);  // exact: at most 15 digits
    double magnitude = 0.0;
    // An exact coefficient and an exact power need just one rounded operation, which gives the
    // nearest double. Beyond 10^22 the power would be inexact, so the text reader does the
    // conversion.
    if (d.exponent_ >= 0 && d.exponent_ < static_cast<int>(kDoublePowers.size())) {
        magnitude = coefficient * kDoublePowers[static_cast<size_t>(d.exponent_)];
    } else if (d.exponent_ < 0 && -d.exponent_ < static_cast<int>(kDoublePowers.size())) {
        magnitude = coefficient / kDoublePowers[static_cast<size_t>(-d.exponent_)];
    } else {
        const QByteArray text =
            (digitsOf(d.coefficient_) + QStringLiteral("e%1").arg(d.exponent_)).toLatin1();
        std::from_chars(text.constData(), text.constData() + text.size(), magnitude);
    }
    return d.negative_ ? -magnitude : magnitude;
}

QString Decimal::toPlainText() const {
    QString digits = digitsOf(coefficient_);
    if (exponent_ >= 0) {
        if (coefficient_ != 0) digits.append(QString(exponent_, u'0'));
    } else {
        // 12345 with exponent -1 puts the point at 4, giving 1234.5; 5 with exponent -2 puts it at
        // -1, so one zero goes between "0." and the 5.
        const qsizetype point = digits.size() + exponent_;
        if (point > 0)
            digits.insert(point, u'.');
        else
            digits = QStringLiteral("0.") + QString(-point, u'0') + digits;
    }
    return negative_ ? u'-' + digits : digits;
}

QString Decimal::toText(QChar decimalSeparator) const {
    constexpr int kLongestText = 40;
    QString text = toPlainText();
    if (text.startsWith(QLatin1String("0."))) text.remove(0, 1);
    if (text.startsWith(QLatin1String("-0."))) text.remove(1, 1);
    // The length includes sign and point. 15 with exponent -42 takes 43 characters; power is -42 +
    // 2 - 1 = -41, so the text becomes 1.5E-41.
    if (text.size() > kLongestText) {
        const QString digits = digitsOf(coefficient_);
        const int power = exponent_ + static_cast<int>(digits.size()) - 1;
        QString mantissa = digits.left(1);
        if (digits.size() > 1) mantissa += u'.' + digits.mid(1);
        text = (negative_ ? QStringLiteral("-") : QString()) + mantissa + u'E' +
               (power < 0 ? u'-' : u'+') +
               QStringLiteral("%1").arg(std::abs(power), 2, 10, QChar(u'0'));
    }
    // Comes last because the steps above look for a plain point.
    if (decimalSeparator != u'.') text.replace(u'.', decimalSeparator);
    return text;
}

}  // namespace hostdb
