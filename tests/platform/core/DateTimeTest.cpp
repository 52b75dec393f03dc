/*
 * Checks the day-count representation of dates: whole days since 30/12/1899 with the time of day
 * as the fraction. The tests cover conversion to and from Qt types, encoding and decoding, month
 * arithmetic, weekdays and the split into date and time. The last ones replace the clock behind
 * Now, Date and Time, and their fixture restores it afterwards.
 */
#include "platform/core/Clock.h"
#include "platform/core/DateTime.h"
#include "platform/core/Exception.h"

#include <gtest/gtest.h>

using namespace platform::core;

namespace {

TEST(DateTime, DaysSinceThe30thOfDecember1899) {
    const struct {
        QDateTime moment;
        double days;
    } cases[] = {
        {QDateTime(QDate(1899, 12, 30), QTime(0, 0)), 0.0},
        {QDateTime(QDate(1900, 1, 1), QTime(0, 0)), 2.0},
        {QDateTime(QDate(2024, 3, 5), QTime(6, 0)), 45356.25},
        {QDateTime(QDate(2024, 3, 5), QTime(18, 0)), 45356.75},
        {QDateTime(QDate(1899, 12, 29), QTime(6, 0)), -1.25},
        {QDateTime(QDate(1899, 12, 28), QTime(18, 0)), -2.75},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.moment.toString(Qt::ISODate).toStdString());
        EXPECT_DOUBLE_EQ(DateTimeFromQt(c.moment), c.days);
        EXPECT_EQ(DateTimeToQt(c.days), c.moment);
    }
    EXPECT_DOUBLE_EQ(DateTimeFromQt(QDate(2024, 3, 5)), 45356.0);
    EXPECT_EQ(TimeToQt(0.5), QTime(12, 0));
}

TEST(DateTime, FractionsRoundToTheMillisecond) {
    // 23:59:59.9996 rounds up into the next day rather than to an impossible 24:00.
    const double almostMidnight = 45356.0 + (86399999.6 / 86400000.0);
    EXPECT_EQ(DateTimeToQt(almostMidnight), QDateTime(QDate(2024, 3, 6), QTime(0, 0)));
    int h = 0, n = 0, s = 0, ms = 0;
    // The whole days are ignored when the time is decoded.
    DecodeTime(45356.0 + EncodeTime(13, 14, 15, 16), h, n, s, ms);
    EXPECT_EQ((std::array{h, n, s, ms}), (std::array{13, 14, 15, 16}));
}

TEST(DateTime, EncodeAndDecode) {
    int y = 0, m = 0, d = 0;
    // A fraction of 0.99 must not push the date on to 1 March.
    DecodeDate(EncodeDate(2024, 2, 29) + 0.99, y, m, d);
    EXPECT_EQ((std::array{y, m, d}), (std::array{2024, 2, 29}));
    EXPECT_THROW(EncodeDate(2023, 2, 29), EConvertError);
    EXPECT_THROW(EncodeDate(0, 1, 1), EConvertError);
    EXPECT_THROW(EncodeTime(24, 0, 0, 0), EConvertError);
    try {
        EncodeDate(2023, 13, 1);
        // Reached only if nothing was thrown; without it the test would pass silently.
        FAIL();
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), u"Invalid argument to date encode");
    }
}

// When the target month is too short the day drops to its last one: 31 January plus one month is
// 29 February in 2024 and 28 February in 2023. The time of day survives, negative steps work, and
// 30 November plus three months crosses into the next year.
TEST(DateTime, IncMonthKeepsTheDayWhenTheMonthHasIt) {
    const struct {
        TDateTime from;
        int months;
        TDateTime expected;
    } cases[] = {
        {EncodeDate(2024, 1, 31), 1, EncodeDate(2024, 2, 29)},
        {EncodeDate(2023, 1, 31), 1, EncodeDate(2023, 2, 28)},
        {EncodeDate(2024, 3, 15) + 0.5, 1, EncodeDate(2024, 4, 15) + 0.5},
        {EncodeDate(2024, 3, 31), -1, EncodeDate(2024, 2, 29)},
        {EncodeDate(2024, 11, 30), 3, EncodeDate(2025, 2, 28)},
        {EncodeDate(2024, 5, 10), 0, EncodeDate(2024, 5, 10)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.months);
        EXPECT_DOUBLE_EQ(IncMonth(c.from, c.months), c.expected);
    }
}

TEST(DateTime, DayOfWeekStartsOnSunday) {
    EXPECT_EQ(DayOfWeek(EncodeDate(2024, 3, 3)), 1);  // Sunday
    EXPECT_EQ(DayOfWeek(EncodeDate(2024, 3, 5)), 3);  // Tuesday
    EXPECT_EQ(DayOfWeek(EncodeDate(2024, 3, 9)), 7);  // Saturday
    // Day zero anchors the weekday count.
    EXPECT_EQ(DayOfWeek(0), 7);                       // 30/12/1899 was a Saturday
}

TEST(DateTime, DateOfAndTimeOf) {
    const TDateTime value = EncodeDate(2024, 3, 5) + EncodeTime(6, 0, 0, 0);
    EXPECT_DOUBLE_EQ(DateOf(value), EncodeDate(2024, 3, 5));
    EXPECT_DOUBLE_EQ(TimeOf(value), 0.25);
}

// Resets the clock after each test, even a failed one, so a fixed time cannot leak into others.
class ClockTest : public ::testing::Test {
  protected:
    void TearDown() override { Clock::reset(); }
};

TEST_F(ClockTest, DateNowAndTimeFollowTheClock) {
    Clock::set([] { return QDateTime(QDate(2024, 3, 5), QTime(18, 0)); });
    EXPECT_DOUBLE_EQ(Now(), 45356.75);
    EXPECT_DOUBLE_EQ(Date(), 45356.0);
    EXPECT_DOUBLE_EQ(Time(), 0.75);
}

TEST_F(ClockTest, ResetReturnsToTheSystemClock) {
    Clock::set([] { return QDateTime(QDate(2000, 1, 1), QTime(0, 0)); });
    Clock::reset();
    // Read before Clock::now(), so the system clock's answer should not be earlier.
    const QDateTime before = QDateTime::currentDateTime();
    const QDateTime read = Clock::now();
    EXPECT_GE(read, before);
    EXPECT_GT(read.date().year(), 2000);
}

}  // namespace
