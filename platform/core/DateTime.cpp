/*
 * Converts between a day count held in a double and Qt's dates and times or separate calendar
 * fields. Reading goes through split, which yields whole days and milliseconds of the day;
 * building goes through join, its counterpart, so the sign rule for days before 30/12/1899 sits in
 * these two. The raising encoders wrap the Try versions.
 */
#include "platform/core/DateTime.h"

#include "platform/core/Clock.h"
#include "platform/core/Exception.h"

#include <cmath>

namespace platform::core {

namespace {

constexpr qint64 kMsecsPerDay = 86400000;

QDate epoch() {
    return QDate(1899, 12, 30);
}

// Whole days and milliseconds of the day of a value, the way the host splits it.
struct Parts {
    qint64 days = 0;
    qint64 msecs = 0;
};

Parts split(TDateTime value) {
    // Truncating toward zero and taking the distance from the whole day keeps the time counting
    // forward: -1.25 gives day -1 and 21600000 ms, 06:00.
    double whole = std::trunc(value);
    qint64 msecs = std::llround(std::fabs(value - whole) * static_cast<double>(kMsecsPerDay));
    auto days = static_cast<qint64>(whole);
    if (msecs >= kMsecsPerDay) {  // a fraction that rounds up to a whole day
        // QTime has no 24:00, so msecs must stay below a full day; 1.9999999999 becomes day 2 at
        // 00:00.
        msecs -= kMsecsPerDay;
        days += value < 0 ? -1 : 1;
    }
    return {days, msecs};
}

TDateTime join(qint64 days, qint64 msecs) {
    double fraction = static_cast<double>(msecs) / static_cast<double>(kMsecsPerDay);
    // Below day zero the fraction is subtracted: day -1 with 21600000 ms gives -1.25. Adding would
    // give -0.75, which split reads as day 0 at 18:00.
    return days >= 0 ? static_cast<double>(days) + fraction : static_cast<double>(days) - fraction;
}

}  // namespace

TDateTime DateTimeFromQt(const QDateTime& value) {
    return join(epoch().daysTo(value.date()), value.time().msecsSinceStartOfDay());
}

TDateTime DateTimeFromQt(const QDate& value) {
    return join(epoch().daysTo(value), 0);
}

TDateTime TimeFromQt(const QTime& value) {
    return join(0, value.msecsSinceStartOfDay());
}

QDate DateToQt(TDateTime value) {
    return epoch().addDays(split(value).days);
}

QTime TimeToQt(TDateTime value) {
    return QTime::fromMSecsSinceStartOfDay(static_cast<int>(split(value).msecs));
}

QDateTime DateTimeToQt(TDateTime value) {
    return QDateTime(DateToQt(value), TimeToQt(value));
}

TDateTime Date() {
    return DateTimeFromQt(Clock::now().date());
}

TDateTime Now() {
    return DateTimeFromQt(Clock::now());
}

TDateTime Time() {
    return TimeFromQt(Clock::now().time());
}

bool TryEncodeDate(int year, int month, int day, TDateTime& result) {
    // QDate accepts years beyond this range, hence the separate bounds. On failure result is left
    // untouched.
    if (year < 1 || year > 9999 || !QDate::isValid(year, month, day)) return false;
    result = DateTimeFromQt(QDate(year, month, day));
    return true;
}

TDateTime EncodeDate(int year, int month, int day) {
    TDateTime result = 0;
    if (!TryEncodeDate(year, month, day, result))
        throw EConvertError(QStringLiteral("Invalid argument to date encode"));
    return result;
}

bool TryEncodeTime(int hour, int minute, int second, int millisecond, TDateTime& result) {
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 ||
        millisecond < 0 || millisecond > 999)
        return false;
    result = join(0, ((hour * 60LL + minute) * 60 + second) * 1000 + millisecond);
    return true;
}

TDateTime EncodeTime(int hour, int minute, int second, int millisecond) {
    TDateTime result = 0;
    if (!TryEncodeTime(hour, minute, second, millisecond, result))
        throw EConvertError(QStringLiteral("Invalid argument to time encode"));
    return result;
}

void DecodeDate(TDateTime value, int& year, int& month, int& day) {
    DateToQt(value).getDate(&year, &month, &day);
}

void DecodeTime(TDateTime value, int& hour, int& minute, int& second, int& millisecond) {
    qint64 msecs = split(value).msecs;
    // Peels units off from the smallest up: 23400500 ms leaves 500 ms, then 0 s, then 30 min, then
    // 6 h.
    millisecond = static_cast<int>(msecs % 1000);
    msecs /= 1000;
    second = static_cast<int>(msecs % 60);
    msecs /= 60;
    minute = static_cast<int>(msecs % 60);
    hour = static_cast<int>(msecs / 60);
}

TDateTime IncMonth(TDateTime value, int months) {
    Parts parts = split(value);
    // Only the day count moves; the milliseconds are carried over as they are, and join applies
    // the sign rule again if the date crosses day zero.
    QDate date = epoch().addDays(parts.days).addMonths(months);
    return join(epoch().daysTo(date), parts.msecs);
}

int DayOfWeek(TDateTime value) {
    // Qt counts Monday as 1 and Sunday as 7; the modulo turns Sunday into 0, so it becomes 1 and
    // Saturday 7.
    return DateToQt(value).dayOfWeek() % 7 + 1;
}

TDateTime DateOf(TDateTime value) {
    return join(split(value).days, 0);
}

TDateTime TimeOf(TDateTime value) {
    return join(0, split(value).msecs);
}

}  // namespace platform::core
