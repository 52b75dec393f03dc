/*
 * Checks the pattern language of FormatDateTime: date and time fields, names, twelve-hour markers,
 * quoted text and the composite patterns. The main table runs against default settings with
 * Portuguese names, using one afternoon and one morning value; the last test passes other settings
 * to show that names, order and separators come from them.
 */
#include "platform/core/FormatDateTime.h"

#include <gtest/gtest.h>

using namespace platform::core;

namespace {

// Builds a value from its parts; with the time left out it is midnight.
TDateTime at(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0) {
    return EncodeDate(y, mo, d) + EncodeTime(h, mi, s, ms);
}

// The letters mm mean the month unless they follow an hour: hh:mm gives 14:07, while mm/hh gives
// 03/14. Field letters ignore case, but am/pm and AM/PM keep the case they are written in. Pattern
// c leaves out a midnight time, and an empty pattern acts like c. Text in single or double quotes
// is copied without being read as fields.
TEST(FormatDateTime, Patterns) {
    // Monday 5 March 2024, 14:07:09.045
    const TDateTime afternoon = at(2024, 3, 5, 14, 7, 9, 45);
    const TDateTime morning = at(2024, 3, 5, 9, 4, 0, 0);
    const struct {
        const char16_t* format;
        TDateTime value;
        const char16_t* expected;
    } cases[] = {
        {u"dd/mm/yyyy", afternoon, u"05/03/2024"},
        {u"d/m/yy", afternoon, u"5/3/24"},
        {u"DD", afternoon, u"05"},
        {u"YYYY", afternoon, u"2024"},
        {u"YY", afternoon, u"24"},
        {u"ddd", afternoon, u"ter"},
        {u"dddd", afternoon, u"terça-feira"},
        {u"mmm", afternoon, u"mar"},
        {u"mmmm", afternoon, u"março"},
        {u"ddddd", afternoon, u"05/03/2024"},
        {u"dddddd", afternoon, u"terça-feira, 5 de março de 2024"},
        {u"hh:nn:ss", afternoon, u"14:07:09"},
        {u"h:n:s", morning, u"9:4:0"},
        {u"hh:mm", afternoon, u"14:07"},
        {u"HH:MM:SS", afternoon, u"14:07:09"},
        {u"dd/mm/yyyy hh:mm", afternoon, u"05/03/2024 14:07"},
        {u"mm/hh", afternoon, u"03/14"},
        {u"hh:nn:ss.zzz", afternoon, u"14:07:09.045"},
        {u"z", afternoon, u"45"},
        {u"hh:nn am/pm", afternoon, u"02:07 pm"},
        {u"h AM/PM", morning, u"9 AM"},
        {u"h a/p", afternoon, u"2 p"},
        {u"h ampm", afternoon, u"2 PM"},
        {u"c", afternoon, u"05/03/2024 14:07:09"},
        {u"c", at(2024, 3, 5), u"05/03/2024"},
        {u"t", afternoon, u"14:07"},
        {u"tt", afternoon, u"14:07:09"},
        {u"\"Dia\" dd 'de' mmmm", afternoon, u"Dia 05 de março"},
        {u"yyyy-mm-dd", afternoon, u"2024-03-05"},
        {u"dd/mm/yyyy", 0, u"30/12/1899"},
        {u"", afternoon, u"05/03/2024 14:07:09"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.format).toStdString());
        EXPECT_EQ(FormatDateTime(QString::fromUtf16(c.format), c.value),
                  QString::fromUtf16(c.expected));
    }
}

// Hours 0 and 12 both print as 12, so only the marker tells them apart.
TEST(FormatDateTime, MidnightAndNoonOnTheTwelveHourClock) {
    EXPECT_EQ(FormatDateTime("h am/pm", at(2024, 1, 1, 0)), u"12 am");
    EXPECT_EQ(FormatDateTime("h am/pm", at(2024, 1, 1, 12)), u"12 pm");
}

TEST(FormatDateTime, SettingsGiveNamesAndSeparators) {
    const TDateTime value = at(2024, 3, 5, 14, 7, 9);
    EXPECT_EQ(FormatDateTime("dddd d mmmm", value, PointDecimalFormatSettings()),
              u"Tuesday 5 March");
    // The same pattern now puts the month first, drops leading zeros from the date and uses the
    // twelve-hour clock.
    EXPECT_EQ(FormatDateTime("c", value, PointDecimalFormatSettings()), u"3/5/2024 2:07:09 PM");
}

}  // namespace
