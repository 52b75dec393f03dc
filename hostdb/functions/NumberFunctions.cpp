// Arithmetic with Oracle's rules; TRUNC and ROUND also take dates (values in the date range).
#include "hostdb/functions/FunctionGroups.h"

#include "hostdb/functions/FormatMasks.h"

#include <cmath>
#include <limits>

namespace hostdb::functions {

namespace {

bool anyNull(const Args& a) {
    for (int i = 0; i < a.size(); ++i) {
        if (a.isNull(i)) return true;
    }
    return false;
}

OracleError outOfRange(double value) {
    return OracleError(1428, QStringLiteral("argument '%1' is out of range").arg(value));
}

void divide(Args& a) {
    if (anyNull(a)) return a.resultNull();
    const double divisor = *a.number(1);
    if (divisor == 0.0) {
        throw OracleError(ora::DivisorIsZero, QStringLiteral("divisor is equal to zero"));
    }
    const double dividend = *a.number(0);
    if (sqlite3_value_type(a.raw(0)) == SQLITE_INTEGER &&
        sqlite3_value_type(a.raw(1)) == SQLITE_INTEGER) {
        const qlonglong x = sqlite3_value_int64(a.raw(0));
        const qlonglong y = sqlite3_value_int64(a.raw(1));
        if (y != -1 && x % y == 0) return a.resultInteger(x / y);
    }
    a.resultNumber(dividend / divisor);
}

// Whether TRUNC/ROUND work on a date: the value is one, or a format text names a date unit.
bool dateOperand(const Args& a) {
    if (a.isDate(0)) return true;
    if (a.isNumeric(0)) return false;
    if (a.size() > 1 && !a.isNull(1) && !a.isNumeric(1)) return true;
    return !textToNumber(*a.text(0)).has_value();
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
    const int places = a.size() > 1 ? static_cast<int>(*a.integer(1)) : 0;
    const double v = *a.number(0);
    if (sqlite3_value_type(a.raw(0)) == SQLITE_INTEGER && places >= 0) return a.resultCopy(0);
    a.resultNumber(Round ? roundDecimal(v, places) : truncDecimal(v, places));
}

void mod(Args& a) {
    if (anyNull(a)) return a.resultNull();
    if (sqlite3_value_type(a.raw(0)) == SQLITE_INTEGER &&
        sqlite3_value_type(a.raw(1)) == SQLITE_INTEGER) {
        const qlonglong x = sqlite3_value_int64(a.raw(0));
        const qlonglong y = sqlite3_value_int64(a.raw(1));
        return a.resultInteger(y == 0 ? x : (y == -1 ? 0 : x % y));
    }
    const double x = *a.number(0);
    const double y = *a.number(1);
    if (y == 0.0) return a.resultNumber(x);
    // Oracle: x - y * TRUNC(x / y), computed in decimal steps to avoid binary noise.
    a.resultNumber(roundDecimal(x - y * std::trunc(roundDecimal(x / y, 12)), 12));
}

void power(Args& a) {
    if (anyNull(a)) return a.resultNull();
    const double x = *a.number(0);
    const double y = *a.number(1);
    if (x < 0 && y != std::trunc(y)) throw outOfRange(x);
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
        if (x != std::numeric_limits<qlonglong>::min()) return a.resultInteger(x < 0 ? -x : x);
    }
    a.resultNumber(std::fabs(*a.number(0)));
}

template <bool Up>
void floorOrCeil(Args& a) {
    if (a.isNull(0)) return a.resultNull();
    if (sqlite3_value_type(a.raw(0)) == SQLITE_INTEGER) return a.resultCopy(0);
    const double x = QString::number(*a.number(0), 'g', 15).toDouble();
    a.resultNumber(Up ? std::ceil(x) : std::floor(x));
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
    if (x <= 0) throw outOfRange(x);
    a.resultNumber(std::log(x));
}

// LOG(base, x).
void logarithm(Args& a) {
    if (anyNull(a)) return a.resultNull();
    const double base = *a.number(0);
    const double x = *a.number(1);
    if (base <= 0 || base == 1) throw outOfRange(base);
    if (x <= 0) throw outOfRange(x);
    a.resultNumber(roundDecimal(std::log(x) / std::log(base), 12));
}

void bitAnd(Args& a) {
    if (anyNull(a)) return a.resultNull();
    a.resultInteger(*a.integer(0) & *a.integer(1));
}

}  // namespace

void installNumberFunctions(sqlite3* db, Session& s) {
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
}

}  // namespace hostdb::functions
