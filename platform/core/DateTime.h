#pragma once

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <cstdint>

namespace platform::core {

// A date and time as the host keeps it: days since 30/12/1899 as a double, the time of day as
// the fraction. Before 30/12/1899 the whole part counts days backwards while the fraction
// still counts forward in the day (-1.25 is 29/12/1899 06:00).
using TDateTime = double;

TDateTime DateTimeFromQt(const QDateTime& value);
TDateTime DateTimeFromQt(const QDate& value);
TDateTime TimeFromQt(const QTime& value);
// Field by field: no time-zone conversion in either direction (local time).
QDateTime DateTimeToQt(TDateTime value);
QDate DateToQt(TDateTime value);
QTime TimeToQt(TDateTime value);

// Today at 00:00, the current date and time, the current time of day, from the Clock.
TDateTime Date();
TDateTime Now();
TDateTime Time();

// Raise EConvertError "Invalid argument to date encode" / "... time encode" for impossible
// values.
TDateTime EncodeDate(int year, int month, int day);
TDateTime EncodeTime(int hour, int minute, int second, int millisecond);
bool TryEncodeDate(int year, int month, int day, TDateTime& result);
bool TryEncodeTime(int hour, int minute, int second, int millisecond, TDateTime& result);

void DecodeDate(TDateTime value, int& year, int& month, int& day);
void DecodeTime(TDateTime value, int& hour, int& minute, int& second, int& millisecond);

// The same time of day, months later (earlier when negative); the day is kept when the target
// month has it, else the month's last day.
TDateTime IncMonth(TDateTime value, int months = 1);

// 1 = Sunday ... 7 = Saturday.
int DayOfWeek(TDateTime value);

// The date part (time 00:00) and the time-of-day part.
TDateTime DateOf(TDateTime value);
TDateTime TimeOf(TDateTime value);

}  // namespace platform::core
