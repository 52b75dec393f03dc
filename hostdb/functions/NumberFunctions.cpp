// Arithmetic with Oracle's rules; TRUNC and ROUND also take dates (values in the date range).
#include "hostdb/functions/FunctionGroups.h"

#include "hostdb/core/OracleDate.h"
#include "hostdb/functions/FormatMasks.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace hostdb::functions {

namespace {

// Shared guard of the arithmetic functions: any NULL argument makes the whole result NULL. It has
// to run first, because the code after it dereferences a.decimal(i), a.number(i) or a.integer(i)
// without testing for an empty optional.
bool anyNull(const Args& a) {
    for (int i = 0; i < a.size(); ++i) {
        if (a.isNull(i)) return true;
    }
    return false;
}

OracleError outOfRange(double value) {
    return OracleError(1428, QStringLiteral("argument '%1' is out of range").arg(value));
}

OracleError dateNotAllowed() {
    return OracleError(932, QStringLiteral("inconsistent datatypes: expected NUMBER got DATE"));
}

// Looks at SQLite's storage class, not at the value, so the text '5' or the double 5.0 does not
// qualify and takes the Decimal path. It reads arguments 0 and 1 without checking the count, so it
// suits two-argument functions only.
bool bothIntegers(const Args& a) {
    return sqlite3_value_type(a.raw(0)) == SQLITE_INTEGER &&
           sqlite3_value_type(a.raw(1)) == SQLITE_INTEGER;
}

// A date moved by a number of days, to the whole second as Oracle's DATE keeps it.
void resultShiftedDate(Args& a, double stored, const Decimal& days) {
    // Rounding in seconds absorbs the binary error of a day fraction: adding 0.00001 days is 0.864
    // seconds and moves a whole-second date by exactly one second.
    const double seconds = std::nearbyint((toHostDays(stored) + days.toDouble()) * 86400.0);
    const double moved = fromHostDays(seconds / 86400.0);
    // The stored form of a date is a plain double recognised by its range, so a result outside
    // that range must fail here instead of passing on as an ordinary number.
    if (!looksLikeDate(moved))
        throw OracleError(1841, QStringLiteral("(full) year must be between -4713 and +9999, "
                                               "and not be 0"));
    sqlite3_result_double(a.context(), moved);
}

// ORA_ADD(a, b): a + b as NUMBER, or a date moved by a number of days.
void add(Args& a) {
    if (anyNull(a)) return a.resultNull();
    // Two integers are settled before the date tests. A sum beyond 64 bits is not returned;
    // control falls through to the Decimal addition at the end.
    if (bothIntegers(a)) {
        qlonglong sum = 0;
        if (!__builtin_add_overflow(sqlite3_value_int64(a.raw(0)), sqlite3_value_int64(a.raw(1)),
                                    &sum))
            return a.resultInteger(sum);
    }
    const bool dateLeft = a.isDate(0);
    const bool dateRight = a.isDate(1);
    if (dateLeft && dateRight) throw OracleError(975, QStringLiteral("date + date not allowed"));
    if (dateLeft) return resultShiftedDate(a, sqlite3_value_double(a.raw(0)), *a.decimal(1));
    if (dateRight) return resultShiftedDate(a, sqlite3_value_double(a.raw(1)), *a.decimal(0));
    a.resultDecimal(*a.decimal(0) + *a.decimal(1));
}

// ORA_SUB(a, b): a - b as NUMBER, a date moved back, or the days between two dates.
void subtract(Args& a) {
    if (anyNull(a)) return a.resultNull();
    if (bothIntegers(a)) {
        qlonglong difference = 0;
        if (!__builtin_sub_overflow(sqlite3_value_int64(a.raw(0)), sqlite3_value_int64(a.raw(1)),
                                    &difference))
            return a.resultInteger(difference);
    }
    const bool dateLeft = a.isDate(0);
    const bool dateRight = a.isDate(1);
    if (dateLeft && dateRight) {
        // The difference is rounded to whole seconds before a decimal division, so dates six hours
        // apart give 21600 / 86400 = 0.25 without binary noise. The divisor is a nonzero constant,
        // which is why the quotient is dereferenced unchecked.
        const double seconds = std::nearbyint(
            (sqlite3_value_double(a.raw(0)) - sqlite3_value_double(a.raw(1))) * 86400.0);
        return a.resultDecimal(
            *Decimal::fromDouble(seconds)->dividedBy(Decimal::fromInteger(86400)));
    }
    // Two dates have already returned above, so this is a number minus a date, which has no
    // meaning; a date minus a number goes on as a shift by the negated days.
    if (dateRight) throw dateNotAllowed();
    if (dateLeft)
        return resultShiftedDate(a, sqlite3_value_double(a.raw(0)), a.decimal(1)->negated());
    a.resultDecimal(*a.decimal(0) - *a.decimal(1));
}

void multiply(Args& a) {
    if (anyNull(a)) return a.resultNull();
    if (bothIntegers(a)) {
        qlonglong product = 0;
        if (!__builtin_mul_overflow(sqlite3_value_int64(a.raw(0)), sqlite3_value_int64(a.raw(1)),
                                    &product))
            return a.resultInteger(product);
    }
    if (a.isDate(0) || a.isDate(1)) throw dateNotAllowed();
    a.resultDecimal(*a.decimal(0) * *a.decimal(1));
}

void divide(Args& a) {
    if (anyNull(a)) return a.resultNull();
    if (a.isDate(0) || a.isDate(1)) throw dateNotAllowed();
    if (bothIntegers(a)) {
        const qlonglong x = sqlite3_value_int64(a.raw(0));
        const qlonglong y = sqlite3_value_int64(a.raw(1));
        // Only an exact quotient stays an integer: 6 / 3 gives 2, while 7 / 2 goes on to Decimal
        // for 3.5. The zero test must come before the %, and -1 is excluded because the smallest
        // 64-bit integer divided by -1 overflows. A zero divisor reaches dividedBy, whose empty
        // result raises the error.
        if (y != 0 && y != -1 && x % y == 0) return a.resultInteger(x / y);
    }
    const auto quotient = a.decimal(0)->dividedBy(*a.decimal(1));
    if (!quotient)
        throw OracleError(ora::DivisorIsZero, QStringLiteral("divisor is equal to zero"));
    a.resultDecimal(*quotient);
}

// Whether TRUNC/ROUND work on a date: the value is one, or a format text names a date unit.
bool dateOperand(const Args& a) {
    // The order of the tests decides: a number that is not a date stays a number whatever the
    // second argument is. A text is a date when the second argument is a text, and otherwise when
    // it cannot be read as a number, so TRUNC('12.7') works on a number. The first argument must
    // not be NULL.
    if (a.isDate(0)) return true;
    if (a.isNumeric(0)) return false;
    if (a.size() > 1 && !a.isNull(1) && !a.isNumeric(1)) return true;
    return !textToDecimal(*a.text(0), a.formats()).has_value();
}

template <bool Round>
void truncOrRound(Args& a) {
    if (a.isNull(0)) return a.resultNull();
    if (dateOperand(a)) {
        if (a.size() > 1 && a.isNull(1)) return a.resultNull();
        const QString unit = a.size() > 1 ? *a.text(1) : QString();
        const QDateTime d = *a.date(0);
        return a.resultDate(Round ? roundDate(d, unit) : truncDate(d, unit));
    }
    if (a.size() > 1 && a.isNull(1)) return a.resultNull();
    const qlonglong places = a.size() > 1 ? *a.integer(1) : 0;
    // An integer has no decimals to drop, so it is copied unchanged; negative places still have
    // work to do, as ROUND(1234, -2) gives 1200.
    if (sqlite3_value_type(a.raw(0)) == SQLITE_INTEGER && places >= 0) return a.resultCopy(0);
    // Clamping comes before the cast to int, since a huge count such as 4294967296 would otherwise
    // wrap to 0 places.
    const int p = static_cast<int>(std::clamp<qlonglong>(places, -1000, 1000));
    const Decimal v = *a.decimal(0);
    a.resultDecimal(Round ? v.rounded(p) : v.truncated(p));
}

// MOD(x, y) = x - y * TRUNC(x / y); x when y is 0.
void mod(Args& a) {
    if (anyNull(a)) return a.resultNull();
    if (bothIntegers(a)) {
        const qlonglong x = sqlite3_value_int64(a.raw(0));
        const qlonglong y = sqlite3_value_int64(a.raw(1));
        // The result takes the sign of x: MOD(-7, 3) is -1. The case -1 is answered directly
        // because the smallest 64-bit integer % -1 overflows, and any integer leaves remainder 0
        // there.
        return a.resultInteger(y == 0 ? x : (y == -1 ? 0 : x % y));
    }
    const Decimal x = *a.decimal(0);
    const Decimal y = *a.decimal(1);
    const auto quotient = x.dividedBy(y);
    if (!quotient) return a.resultDecimal(x);
    // For MOD(-7.5, 2) the quotient -3.75 is cut to -3, and -7.5 - 2 * -3 gives -1.5.
    a.resultDecimal(x - y * quotient->truncated(0));
}

void power(Args& a) {
    if (anyNull(a)) return a.resultNull();
    const double x = *a.number(0);
    const double y = *a.number(1);
    // A negative base with a fractional exponent has no real result; std::pow would return NaN.
    if (x < 0 && y != std::trunc(y)) throw outOfRange(x);
    // The limit of 64 bounds the multiplication loop. Exponent 0 skips the loop and gives 1;
    // negative, fractional and larger exponents use std::pow on doubles, with the result rounded.
    if (y == std::trunc(y) && y >= 0 && y <= 64) {
        // Whole powers multiply exactly.
        Decimal result = Decimal::fromInteger(1);
        const Decimal base = *a.decimal(0);
        for (qlonglong i = 0; i < static_cast<qlonglong>(y); ++i) result = result * base;
        return a.resultDecimal(result);
    }
    a.resultNumber(roundDecimal(std::pow(x, y), 12));
}

void sign(Args& a) {
    if (a.isNull(0)) return a.resultNull();
    const double x = *a.number(0);
    a.resultInteger(x > 0 ? 1 : (x < 0 ? -1 : 0));
}

void absolute(Args& a) {
    if (a.isNull(0)) return a.resultNull();
    if (sqlite3_value_type(a.raw(0)) == SQLITE_INTEGER) {
        const qlonglong x = sqlite3_value_int64(a.raw(0));
        // The smallest 64-bit integer has no positive counterpart in that type, so it alone goes
        // on to Decimal.
        if (x != std::numeric_limits<qlonglong>::min()) return a.resultInteger(x < 0 ? -x : x);
    }
    const Decimal x = *a.decimal(0);
    a.resultDecimal(x.isNegative() ? x.negated() : x);
}

template <bool Up>
void floorOrCeil(Args& a) {
    if (a.isNull(0)) return a.resultNull();
    // An integer is its own floor and ceiling. For other values Up selects the direction: -1.5
    // gives -1 with CEIL and -2 with FLOOR.
    if (sqlite3_value_type(a.raw(0)) == SQLITE_INTEGER) return a.resultCopy(0);
    const Decimal x = *a.decimal(0);
    a.resultDecimal(Up ? x.ceil() : x.floor());
}

void squareRoot(Args& a) {
    if (a.isNull(0)) return a.resultNull();
    const double x = *a.number(0);
    if (x < 0) throw outOfRange(x);
    a.resultNumber(std::sqrt(x));
}

void exponential(Args& a) {
    if (a.isNull(0)) return a.resultNull();
    a.resultNumber(std::exp(*a.number(0)));
}

void naturalLog(Args& a) {
    if (a.isNull(0)) return a.resultNull();
    const double x = *a.number(0);
    // Zero is refused along with negatives, since its logarithm is minus infinity.
    if (x <= 0) throw outOfRange(x);
    a.resultNumber(std::log(x));
}

// LOG(base, x).
void logarithm(Args& a) {
    if (anyNull(a)) return a.resultNull();
    const double base = *a.number(0);
    const double x = *a.number(1);
    // Base 1 has logarithm 0 and would make the division below divide by zero.
    if (base <= 0 || base == 1) throw outOfRange(base);
    if (x <= 0) throw outOfRange(x);
    // The quotient of two double logarithms can miss a whole result slightly: LOG(10, 1000) may
    // come out as 2.9999999999999996, which the rounding turns into 3.
    a.resultNumber(roundDecimal(std::log(x) / std::log(base), 12));
}

// ORA_ROWNUM_LIMIT(op, value): how many rows "ROWNUM op value" lets through, rows being
// numbered as they are read and the first that fails numbered again for the next one.
void rownumLimit(Args& a) {
    constexpr qlonglong kEvery = std::numeric_limits<qlonglong>::max();
    if (a.isNull(1)) return a.resultInteger(0);  // a comparison with NULL holds for no row
    const QString op = a.text(0).value_or(QString());
    const Decimal value = *a.decimal(1);
    const Decimal one = Decimal::fromInteger(1);
    // Turns a bound into a row count: negative bounds let no row through, and a bound for which
    // toInteger gives nothing counts as no limit.
    const auto whole = [](const Decimal& d) {
        if (d.isNegative()) return qlonglong{0};
        return d.toInteger().value_or(std::numeric_limits<qlonglong>::max());
    };
    qlonglong count = kEvery;
    if (op == u"<=") {
        count = whole(value.floor());
    } else if (op == u"<") {
        // The last whole number below the bound: < 3.5 gives 4 - 1 = 3 rows, and < 3 gives 2.
        count = whole(value.ceil() - one);
    } else if (op == u"=") {
        count = value == one ? 1 : 0;
    } else if (op == u">=") {
        // The first row is numbered 1, and while it fails no row ever gets number 2. So >= and >
        // let through everything or nothing: >= 1 passes every row, >= 2 none. For the same reason
        // = passes one row for 1 and none for other values.
        count = value.compare(one) <= 0 ? kEvery : 0;
    } else if (op == u">") {
        count = value.compare(one) < 0 ? kEvery : 0;
    } else if (op == u"<>") {
        // Rows pass until the number equals the value, and from then on each row is given that
        // same failing number: <> 5 yields 4 rows. A fraction or a value below 1 equals no row
        // number, so nothing is cut off.
        count = value.isWhole() && value.compare(one) >= 0 ? whole(value - one) : kEvery;
    }
    a.resultInteger(count);
}

void bitAnd(Args& a) {
    if (anyNull(a)) return a.resultNull();
    a.resultInteger(*a.integer(0) & *a.integer(1));
}

}  // namespace

// The two numbers are the fewest and most arguments accepted. The bodies read arguments up to the
// lower bound without checking a.size(), so lowering a bound needs a matching check in the body.
void installNumberFunctions(sqlite3* db, Session& s) {
    define<add>(db, s, "ORA_ADD", 2, 2);
    define<subtract>(db, s, "ORA_SUB", 2, 2);
    define<multiply>(db, s, "ORA_MUL", 2, 2);
    define<divide>(db, s, "ORA_DIV", 2, 2);
    define<truncOrRound<false>>(db, s, "TRUNC", 1, 2);
    define<truncOrRound<true>>(db, s, "ROUND", 1, 2);
    define<mod>(db, s, "MOD", 2, 2);
    define<power>(db, s, "POWER", 2, 2);
    define<sign>(db, s, "SIGN", 1, 1);
    define<absolute>(db, s, "ABS", 1, 1);
    define<floorOrCeil<false>>(db, s, "FLOOR", 1, 1);
    define<floorOrCeil<true>>(db, s, "CEIL", 1, 1);
    define<squareRoot>(db, s, "SQRT", 1, 1);
    define<exponential>(db, s, "EXP", 1, 1);
    define<naturalLog>(db, s, "LN", 1, 1);
    define<logarithm>(db, s, "LOG", 2, 2);
    define<bitAnd>(db, s, "BITAND", 2, 2);
    define<rownumLimit>(db, s, "ORA_ROWNUM_LIMIT", 2, 2);
}

}  // namespace hostdb::functions
