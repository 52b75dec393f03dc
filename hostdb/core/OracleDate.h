#pragma once

#include <QDateTime>
#include <QVariant>

#include <optional>

namespace hostdb {

// Oracle DATE values live in SQLite as REAL numbers: kDateOffset plus the days since
// 1899-12-30 (the host's day count), the time of day as the fraction. Arithmetic then works
// as in Oracle without any rewriting: SYSDATE - 1 and d + 0.125 stay dates, the difference of
// two dates is a plain number of days, comparisons and ORDER BY follow time.
//
// The offset keeps dates apart from ordinary numbers: a REAL inside [kDateMin, kDateMax]
// that does not come from a column declared NUMBER is read as a date. Numbers between about
// 999 million and 1003 million in computed columns are therefore read as dates; no amount of
// this system comes near that range. A double at 1e9 still resolves about 10 ms.
inline constexpr double kDateOffset = 1.0e9;
inline constexpr double kDateMin = kDateOffset - 693593.0;  // 0001-01-01 00:00:00
inline constexpr double kDateMax =
    kDateOffset + 2958465.0 + 86399.0 / 86400.0;  // 9999-12-31 23:59:59

bool looksLikeDate(double stored);
// ORA-01841 unless `stored` is a date in the range a DATE holds here (0001-01-01 00:00:00 to
// 9999-12-31 23:59:59): a date computed or bound outside it is refused, never stored.
void requireDateRange(double stored);
// The CHECK every DATE column carries to keep its values in that range (ORA-01841 when it
// fails): the constraint's name, and its text for the column `quotedColumn`.
inline constexpr const char* kDateRangeConstraint = "HOSTDB_DATE_RANGE";
QString dateRangeCheck(const QString& quotedColumn);
bool looksLikeDate(const QVariant& stored);

// Stored value of a date/time (local time, seconds precision as Oracle's DATE).
double encodeDate(const QDateTime& value);
double encodeDate(const QDate& value);
// The stored value back as a date/time; nullopt when the value is not in the date range.
std::optional<QDateTime> decodeDate(double stored);

// Days since 1899-12-30 (the host's "TDateTime") <-> stored value.
inline double fromHostDays(double days) {
    return days + kDateOffset;
}
inline double toHostDays(double stored) {
    return stored - kDateOffset;
}

}  // namespace hostdb
