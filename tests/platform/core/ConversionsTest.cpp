/*
 * Pins down how text becomes numbers, booleans, dates and times and back, with the Brazilian
 * format as the default. Most tests run a table of inputs through one conversion, and the refused
 * inputs are checked twice: the throwing form must give the exact message, and the Def form must
 * give its default. Dates are parsed under a fixed clock, because an incomplete year is filled in
 * from the current one.
 */
#include "platform/core/Clock.h"
#include "platform/core/Conversions.h"
#include "platform/core/Exception.h"

#include <gtest/gtest.h>

using namespace platform::core;

namespace {

// Runs f and returns the message of the EConvertError it throws. Without a throw it returns a
// marker text, so a missing error shows up as a plain mismatch; other exception types pass through
// to the test framework.
template <class F>
QString errorOf(F&& f) {
    try {
        f();
    } catch (const EConvertError& e) {
        return e.Message();
    }
    return QStringLiteral("(no error)");
}

// The comma is the decimal sign and the point only groups thousands, so 123.456 reads as 123456.
// Surrounding spaces are accepted, and either side of the comma may be empty.
TEST(StrToFloat, BrazilianNumbers) {
    const struct {
        const char16_t* text;
        double expected;
    } cases[] = {
        {u"1234,5", 1234.5},
        {u"1.234,5", 1234.5},
        {u"1.234.567,89", 1234567.89},
        {u"-1.234", -1234},
        {u"  12,50  ", 12.5},
        {u"+3", 3},
        {u",5", 0.5},
        {u"5,", 5},
        {u"1,5E3", 1500},
        {u"2e-2", 0.02},
        {u"0", 0},
        {u"123.456", 123456},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.text).toStdString());
        EXPECT_DOUBLE_EQ(StrToFloat(QString::fromUtf16(c.text)), c.expected);
    }
}

// A point must have exactly three digits after it, which rules out 1.5, 1.23 and 1.2345. In
// 1234.567,1 the group before the first point is too long, and .123 has none at all.
TEST(StrToFloat, RefusesWhatIsNoNumber) {
    const char16_t* cases[] = {u"",     u"abc",    u"1.5",       u"12,3,4", u"1..234",
                               u"1.23", u".123",   u"1,5E",      u"1 234",  u"12a",
                               u"-",    u"1.2345", u"1234.567,1"};
    for (const char16_t* text : cases) {
        const QString t = QString::fromUtf16(text);
        SCOPED_TRACE(t.toStdString());
        EXPECT_EQ(errorOf([&] { StrToFloat(t); }),
                  QStringLiteral("'%1' is not a valid floating point value").arg(t));
        // The default of -9 is not the value of a listed text, so it can only come from the
        // fallback.
        EXPECT_DOUBLE_EQ(StrToFloatDef(t, -9), -9);
    }
}

TEST(StrToFloat, PointDecimalSettings) {
    EXPECT_DOUBLE_EQ(StrToFloat("1,234.5", PointDecimalFormatSettings()), 1234.5);
    // Here the comma groups thousands, so 1,5 is a malformed group and the default 0 comes back.
    EXPECT_EQ(StrToFloatDef("1,5", 0, PointDecimalFormatSettings()), 0);
}

TEST(StrToCurr, RoundsToFourDecimals) {
    // The fifth decimal rounds the fourth up: 1.23456 becomes 1.2346.
    EXPECT_DOUBLE_EQ(StrToCurr("1,23456"), 1.2346);
}

// Both $ and 0x introduce hexadecimal. Leading spaces are accepted but a trailing one is not, and
// a value one past the int range is an error rather than a wrapped number.
TEST(StrToInt, ValuesAndErrors) {
    EXPECT_EQ(StrToInt("42"), 42);
    EXPECT_EQ(StrToInt("  -17"), -17);
    EXPECT_EQ(StrToInt("$1F"), 31);
    EXPECT_EQ(StrToInt("0x10"), 16);
    EXPECT_EQ(StrToInt("2147483647"), 2147483647);
    // Written as a subtraction because 2147483648 does not fit an int, so the direct literal would
    // have a wider type.
    EXPECT_EQ(StrToInt("-2147483648"), -2147483647 - 1);
    EXPECT_EQ(StrToInt64("9223372036854775807"), 9223372036854775807LL);
    const char* bad[] = {"", "abc", "12 ", "1,5", "2147483648", "--1", "+", "9223372036854775808"};
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        EXPECT_EQ(errorOf([&] { StrToInt(QString::fromUtf8(text)); }),
                  QStringLiteral("'%1' is not a valid integer value").arg(QString::fromUtf8(text)));
        EXPECT_EQ(StrToIntDef(QString::fromUtf8(text), 1), 1);
    }
    EXPECT_EQ(IntToStr(-1234567), u"-1234567");
}

TEST(Booleans, TextsBothWays) {
    EXPECT_EQ(BoolToStr(true), u"-1");
    // The second argument switches from the numeric text to the word.
    EXPECT_EQ(BoolToStr(false, true), u"False");
    EXPECT_TRUE(StrToBool("TRUE"));
    EXPECT_FALSE(StrToBool("0"));
    EXPECT_TRUE(StrToBool("-1"));
    EXPECT_EQ(errorOf([] { StrToBool("sim"); }), u"'sim' is not a valid boolean value");
}

TEST(DateTexts, ShortDateLongTimeAndBoth) {
    const TDateTime day = EncodeDate(2023, 12, 31);
    const TDateTime moment = day + EncodeTime(15, 30, 0, 0);
    EXPECT_EQ(DateToStr(moment), u"31/12/2023");
    EXPECT_EQ(TimeToStr(moment), u"15:30:00");
    EXPECT_EQ(DateTimeToStr(moment), u"31/12/2023 15:30:00");
    // A value with no time part prints the date alone.
    EXPECT_EQ(DateTimeToStr(day), u"31/12/2023");
}

// Holds the clock at 15 June 2026 so that the expected years do not depend on the day of the run.
// TearDown puts the system clock back, or later tests would still see the fixed date.
class StrToDateTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Clock::set([] { return QDateTime(QDate(2026, 6, 15), QTime(10, 0)); });
    }
    void TearDown() override { Clock::reset(); }
};

// Two-digit years fall in the hundred years that start 50 before the clock's year: with 2026 that
// is 1976 to 2075, so 76 gives 1976 and 75 gives 2075. A missing year is the clock's own.
TEST_F(StrToDateTest, ReadsDayMonthYear) {
    const struct {
        const char16_t* text;
        int y, m, d;
    } cases[] = {
        {u"31/12/2023", 2023, 12, 31}, {u"1/2/2024", 2024, 2, 1},  {u" 05/03/2024 ", 2024, 3, 5},
        {u"29/02/2024", 2024, 2, 29},  {u"10/05/24", 2024, 5, 10}, {u"10/05/80", 1980, 5, 10},
        {u"10/05/75", 2075, 5, 10},    {u"10/05/76", 1976, 5, 10}, {u"10/05", 2026, 5, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.text).toStdString());
        EXPECT_DOUBLE_EQ(StrToDate(QString::fromUtf16(c.text)), EncodeDate(c.y, c.m, c.d));
    }
}

// Only slashes separate the parts, day and month take at most two digits, and the day must exist
// in its month, so 31/02/2024 fails.
TEST_F(StrToDateTest, RefusesOtherSpellings) {
    const char16_t* cases[] = {u"",           u"31/02/2024", u"2024-03-05",  u"5.3.2024",
                               u"aa/bb/cccc", u"1/1/1/1",    u"001/01/2024", u"32/01/2024",
                               u"15/13/2024", u"05/03/20245"};
    for (const char16_t* text : cases) {
        const QString t = QString::fromUtf16(text);
        SCOPED_TRACE(t.toStdString());
        EXPECT_EQ(errorOf([&] { StrToDate(t); }),
                  QStringLiteral("'%1' is not a valid date").arg(t));
        EXPECT_DOUBLE_EQ(StrToDateDef(t, -1), -1);
    }
}

TEST_F(StrToDateTest, TimesAndDateTimes) {
    EXPECT_DOUBLE_EQ(StrToTime("15:30"), EncodeTime(15, 30, 0, 0));
    EXPECT_DOUBLE_EQ(StrToTime("15:30:12.5"), EncodeTime(15, 30, 12, 500));
    EXPECT_DOUBLE_EQ(StrToTime("3:30 PM"), EncodeTime(15, 30, 0, 0));
    // Twelve AM is midnight, the zero fraction of a day.
    EXPECT_DOUBLE_EQ(StrToTime("12:00 AM"), 0);
    EXPECT_EQ(errorOf([] { StrToTime("25:00"); }), u"'25:00' is not a valid time");
    EXPECT_DOUBLE_EQ(StrToDateTime("31/12/2023 15:30:00"),
                     EncodeDate(2023, 12, 31) + EncodeTime(15, 30, 0, 0));
    EXPECT_DOUBLE_EQ(StrToDateTime("31/12/2023"), EncodeDate(2023, 12, 31));
    EXPECT_EQ(errorOf([] { StrToDateTime("31/12/2023 x"); }),
              u"'31/12/2023 x' is not a valid date and time");
}

}  // namespace
