/*
 * Pins the text that numbers take on screens and documents, where by default the comma marks
 * decimals and the dot groups thousands. Each case hands a double to one of the formatting
 * routines and compares the whole QString, so separators, sign, padding and rounding are checked
 * together. Masks are tried first, then the maskless conversions, and last the currency ones,
 * which work with four decimals. The tests share no state and can run in any order.
 */
#include "platform/core/FormatFloat.h"

#include <gtest/gtest.h>

using namespace platform::core;

namespace {

struct FormatCase {
    const char* format;
    double value;
    const char16_t* expected;
};

// A comma among the integer placeholders turns on grouping by three wherever it stands:
// "###,###0.000" still gives 1.234.567,100. Integer digits beyond the mask are kept, so "00" shows
// 123 whole, while decimals beyond it are rounded off. The section is picked after rounding: with
// "0.00;(0.00);\"zero\"", 0.001 rounds to 0,00 and so prints zero.
TEST(FormatFloat, PatternsOfTheScreensAndDocuments) {
    // Rounding works on the decimal digits, not on the exact binary value: 1.005 is stored
    // slightly below 1.005 yet must give 1,01. In scientific masks the integer placeholders set
    // the size of the mantissa, so "00.0E+0" writes 1234.5 as 12,3E+2, and a carry moves the
    // exponent: 9.99 becomes 1,0E+1.
    const FormatCase cases[] = {
        // thousands and fixed decimals
        {",0.00", 1500, u"1.500,00"},
        {",0.00", 1234567.891, u"1.234.567,89"},
        {",0.000", 0.5, u"0,500"},
        {",0.000", 999999.9995, u"1.000.000,000"},
        {"#,0.00", 12, u"12,00"},
        {"###,###,##0.00", 1234.5, u"1.234,50"},
        {"###,###,##0.00", 0, u"0,00"},
        {"###,###,##0.000", 12345678.9, u"12.345.678,900"},
        {"#,###,###,##0.00", 999.999, u"1.000,00"},
        {"###,###0.000", 1234567.1, u"1.234.567,100"},
        {"##,###,##0.0000", 10.5, u"10,5000"},
        {",0", 1234.5, u"1.235"},
        {",##0", 7, u"7"},
        {"###,##0", 0, u"0"},
        // optional digits
        {",0.00#", 1.5, u"1,50"},
        {",0.00#", 1.2345, u"1,235"},
        {",0.0000#", 2.123456, u"2,12346"},
        {"###,##0.#", 3, u"3"},
        {"###,##0.#", 3.25, u"3,3"},
        {"#.##", 0, u""},
        {"#####.00", 0.5, u",50"},
        {"###.00", 1234.567, u"1234,57"},
        {"#0.0", 7.25, u"7,3"},
        {"#0", 7.5, u"8"},
        {"#######", 0, u""},
        {"#######", 123, u"123"},
        // a 0 makes every placeholder to its right show a digit
        {"00#.###", 5.5, u"005,5"},
        {"00#.###", 12.3456, u"012,346"},
        {"00#.###", 1234, u"1234"},
        {"00", 7, u"07"},
        {"00", 123, u"123"},
        {"000000", 4521, u"004521"},
        {"0", 0, u"0"},
        {"0.0", 9.96, u"10,0"},
        {"##,###.000", 1234.5, u"1.234,500"},
        {"#,###,###0.000", 1234.5, u"1.234,500"},
        // literal text
        {"R$###,##0.00", 1234.5, u"R$1.234,50"},
        {"R$#,##0.00", -5, u"-R$5,00"},
        {"R$ ##,###,##0.0000", 9.4, u"R$ 9,4000"},
        {",0.00 %", 12.5, u"12,50 %"},
        {"Total:,0", 42, u"Total:42"},
        {"\"Total: \"0", 3, u"Total: 3"},
        {"'(' 0 ')'", 3, u"( 3 )"},
        {"000\"-\"000", 123456, u"123-456"},
        // negatives
        {",0.00", -1234.5, u"-1.234,50"},
        {"0", -7, u"-7"},
        {",0.000;(,0.000)", -1234.5, u"(1.234,500)"},
        {",0.000;(,0.000)", 1234.5, u"1.234,500"},
        {"#,0.00;-#,0.00", -0.5, u"-0,50"},
        {"0.00;;\"zero\"", -1.5, u"-1,50"},
        // rounding half away from zero
        {"0.00", 0.125, u"0,13"},
        {"0.00", -0.125, u"-0,13"},
        {"0", 2.5, u"3"},
        {"0", -2.5, u"-3"},
        {"0", 0.5, u"1"},
        {"0.00", 1.005, u"1,01"},
        {"0.00", 2.675, u"2,68"},
        {"0.0", 0.05, u"0,1"},
        {"0.000", 1.0005, u"1,001"},
        // zero section and values that round to zero
        {"0.00;(0.00);\"zero\"", 0, u"zero"},
        {"0.00;(0.00);\"zero\"", 0.001, u"zero"},
        {"0.00;(0.00);\"zero\"", -0.004, u"zero"},
        {"0.00;(0.00)", -0.004, u"0,00"},
        {"0.00", -0.004, u"0,00"},
        {",0.000;(,0.000)", 0, u"0,000"},
        // scientific
        {"0.00E+00", 1234.5, u"1,23E+03"},
        {"0.00E+00", 0.00012345, u"1,23E-04"},
        {"0.00E-00", 1234.5, u"1,23E03"},
        {"0.00E+00", -1234.5, u"-1,23E+03"},
        {"0.0E+0", 9.99, u"1,0E+1"},
        {"00.0E+0", 1234.5, u"12,3E+2"},
        {"0.00E+00", 0, u"0,00E+00"},
        {"0.00E+0", 1234567, u"1,23E+6"},
        {"0000.00E+00", 2222.22, u"2222,22E+00"},
        {"#,#.#", 1234567, u"1.234.567"},
        {"0,0.0", 1234567, u"1.234.567,0"},
        {"000.000", 22.22, u"022,220"},
        {"#.###", 12.3, u"12,3"},
        // empty pattern and huge values fall back to the general form
        {"", 1234.5, u"1234,5"},
        {"0.00", 1e20, u"1E20"},
    };
    for (const auto& c : cases) {
        // std::to_string prints six decimals, so 0.00012345 is traced as 0.000123; the mask beside
        // it tells the rows apart.
        SCOPED_TRACE(std::string(c.format) + " / " + std::to_string(c.value));
        EXPECT_EQ(FormatFloat(QString::fromUtf8(c.format), c.value),
                  QString::fromUtf16(c.expected));
    }
}

// The mask keeps its own notation, comma for groups and point for decimals, under both settings;
// only the output characters change.
TEST(FormatFloat, PointDecimalSettingsSwapTheSeparators) {
    EXPECT_EQ(FormatFloat(",0.00", 1500, PointDecimalFormatSettings()), u"1,500.00");
    EXPECT_EQ(FormatFloat(",0.00", 1500), u"1.500,00");
}

// The mask has no effect on these values, and infinity keeps its sign.
TEST(FormatFloat, InfiniteAndNotANumber) {
    EXPECT_EQ(FormatFloat("0.00", std::numeric_limits<double>::infinity()), u"INF");
    EXPECT_EQ(FormatFloat("0.00", -std::numeric_limits<double>::infinity()), u"-INF");
    EXPECT_EQ(FormatFloat("0.00", std::numeric_limits<double>::quiet_NaN()), u"NAN");
}

// Fifteen significant digits hide binary noise: 0.1 + 0.2 is stored as 0.30000000000000004 and
// prints 0,3. A number with 15 integer digits is still written out, one with 16 switches to the
// exponent form, and so does 0.0000015, while 0.00001 does not.
TEST(FloatToStr, ShortestTextAtFifteenDigits) {
    const struct {
        double value;
        const char16_t* expected;
    } cases[] = {
        {0, u"0"},
        {1234.5, u"1234,5"},
        {-0.1, u"-0,1"},
        {0.1 + 0.2, u"0,3"},
        {1.0 / 3.0, u"0,333333333333333"},
        {100, u"100"},
        {123456789012345.0, u"123456789012345"},
        {1234567890123456.0, u"1,23456789012346E15"},
        {1e20, u"1E20"},
        {0.00001, u"0,00001"},
        {0.0000015, u"1,5E-6"},
        {-2.5e-7, u"-2,5E-7"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(FloatToStr(c.value), QString::fromUtf16(c.expected));
    }
}

// Precision counts significant digits; digits counts decimals, or the exponent's least width for
// ffExponent. When the integer part needs more digits than the precision, ffFixed turns
// scientific: 123456 at precision 3 gives 1,23E+005. A negative value that rounds to zero loses
// its sign.
TEST(FloatToStrF, Kinds) {
    const struct {
        double value;
        TFloatFormat format;
        int precision;
        int digits;
        const char16_t* expected;
    } cases[] = {
        {1234.5, TFloatFormat::ffFixed, 15, 2, u"1234,50"},
        {1234.5, TFloatFormat::ffNumber, 15, 2, u"1.234,50"},
        {1234.5, TFloatFormat::ffCurrency, 12, 4, u"R$ 1.234,5000"},
        {-1234.5, TFloatFormat::ffCurrency, 12, 2, u"-R$ 1.234,50"},
        {-0.001, TFloatFormat::ffFixed, 15, 2, u"0,00"},
        {1234.5, TFloatFormat::ffExponent, 5, 3, u"1,2345E+003"},
        {0.5, TFloatFormat::ffGeneral, 15, 0, u"0,5"},
        {123456.0, TFloatFormat::ffFixed, 3, 2, u"1,23E+005"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.expected).toStdString());
        EXPECT_EQ(FloatToStrF(c.value, c.format, c.precision, c.digits),
                  QString::fromUtf16(c.expected));
    }
}

// The value is cut to four decimals before the mask applies: 0.123456 becomes 0.1235, so the
// optional fifth digit of "0.0000#" has nothing to show, whereas FormatFloat would fill it.
TEST(Currency, KeepsFourDecimals) {
    EXPECT_EQ(CurrToStr(1.23456), u"1,2346");
    EXPECT_EQ(CurrToStr(-10), u"-10");
    EXPECT_EQ(FormatCurr(",0.00", 1234.565), u"1.234,57");
    EXPECT_EQ(FormatCurr("0.0000#", 0.123456), u"0,1235");
}

}  // namespace
