/*
 * Checks the text forms of numbers and dates in both directions, and the conversion of loosely
 * typed values to a wanted type. Tables of masks and expected texts cover the output. Reading
 * accepts Brazilian notation and answers malformed text with false or an invalid date, while the
 * converters raise an error instead.
 */
#include "platform/data/DataErrors.h"
#include "platform/data/LocalFormat.h"
#include "platform/data/ValueConvert.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

namespace platform::data {
namespace {

// In a mask the comma asks for grouping and the dot marks the decimals, whatever signs the output
// uses: ,0.00 turns 1234.5 into 1.234,50.
struct FloatCase {
    QString mask;
    double value;
    QString expected;
};

TEST(LocalFormat, FormatsNumbersThroughDisplayMasks) {
    // Semicolons split a mask into positive, negative and zero parts, so -3 under 0.00;(0.00)
    // gives (3,00). Rounding follows the decimal value: 2.675 becomes 2,68 although the binary
    // double lies just below it. A value that rounds to zero loses its minus sign, and an empty
    // mask gives the plain number.
    const std::vector<FloatCase> cases = {
        {"#,###,###,##0.00", 1234567.891, "1.234.567,89"},
        {"#,###,###,##0.00", 0.5, "0,50"},
        {"#,###,###,##0.00", -1234.5, "-1.234,50"},
        {",0.00", 1234.5, "1.234,50"},
        {",0.00", 12, "12,00"},
        {",0.000000", 1.5, "1,500000"},
        {"###,##0.0000", 12.34567, "12,3457"},
        {"###,###0.000", 1234.5, "1.234,500"},
        {"###,##0.#", 12, "12"},
        {"###,##0.#", 12.25, "12,3"},
        {"##0.00", 5, "5,00"},
        {"0.00", 2.675, "2,68"},
        {"0.00", -0.001, "0,00"},
        {"R$###,##0.00", 1234.5, "R$1.234,50"},
        {"#,0.00;-#,0.00", -2.5, "-2,50"},
        {"#,0.000;-#,0.000", 1000, "1.000,000"},
        {"0.00;(0.00);'zero'", 0, "zero"},
        {"0.00;(0.00)", -3, "(3,00)"},
        {"#", 0, ""},
        {"000000", 42, "000042"},
        {"", 1234.5, "1234,5"},
    };
    for (const FloatCase& c : cases) {
        SCOPED_TRACE(c.mask.toStdString() + " " + std::to_string(c.value));
        EXPECT_EQ(format::formatFloat(c.mask, c.value), c.expected);
    }
}

TEST(LocalFormat, FormatsDatesThroughMasks) {
    const QDateTime when(QDate(2024, 3, 5), QTime(14, 7, 9));
    struct Case {
        QString mask, expected;
    };
    // mm means the month, except after hh, where it means minutes; nn also gives minutes. Quoted
    // text is copied as it stands.
    const std::vector<Case> cases = {
        {"dd/mm/yyyy", "05/03/2024"},
        {"dd/mm/yyyy hh:nn", "05/03/2024 14:07"},
        {"dd/mm/yyyy hh:mm:ss", "05/03/2024 14:07:09"},
        {"d/m/yy", "5/3/24"},
        {"mmmm 'de' yyyy", "março de 2024"},
        {"ddd", "ter"},
        {"c", "05/03/2024 14:07:09"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mask.toStdString());
        EXPECT_EQ(format::formatDateTime(c.mask, when), c.expected);
    }
    EXPECT_EQ(format::dateTimeToText(QDateTime(QDate(2024, 3, 5), QTime(0, 0))), "05/03/2024");
}

TEST(LocalFormat, ReadsBrazilianNumbersAndDates) {
    double value = 0;
    EXPECT_TRUE(format::textToFloat("1234,5", &value));
    EXPECT_DOUBLE_EQ(value, 1234.5);
    EXPECT_TRUE(format::textToFloat("-0,25", &value));
    EXPECT_DOUBLE_EQ(value, -0.25);
    EXPECT_TRUE(format::textToFloat("12.5", &value));  // as a database hands text over
    EXPECT_DOUBLE_EQ(value, 12.5);
    EXPECT_FALSE(format::textToFloat("abc", &value));
    EXPECT_FALSE(format::textToFloat("1,2,3", &value));
    EXPECT_EQ(format::textToDateTime("05/03/2024 14:07"),
              QDateTime(QDate(2024, 3, 5), QTime(14, 7)));
    // 31 February does not exist, so the result is invalid rather than moved into March.
    EXPECT_FALSE(format::textToDateTime("31/02/2024").isValid());
}

TEST(LocalFormat, HostDateNumbersCountDaysFrom1899) {
    EXPECT_DOUBLE_EQ(format::dateTimeToDays(QDateTime(QDate(1899, 12, 30), QTime(0, 0))), 0.0);
    EXPECT_DOUBLE_EQ(format::dateTimeToDays(QDateTime(QDate(2024, 1, 1), QTime(18, 0))), 45292.75);
    EXPECT_EQ(format::daysToDateTime(45292.75), QDateTime(QDate(2024, 1, 1), QTime(18, 0)));
    // The fraction counts forward from the day even when the number is negative: -1 is 29 December
    // and .25 is 06:00, not 18:00 of the day before.
    EXPECT_EQ(format::daysToDateTime(-1.25), QDateTime(QDate(1899, 12, 29), QTime(6, 0)));
}

TEST(ValueConvert, ConvertsOrRaisesWithTheLibraryWording) {
    EXPECT_DOUBLE_EQ(convert::toFloat(QVariant("12,5")), 12.5);
    EXPECT_EQ(convert::toInteger(QVariant(2.5)), 3);
    EXPECT_EQ(convert::toText(QVariant(1.5)), "1,5");
    EXPECT_EQ(convert::toText(QVariant()), "");
    EXPECT_TRUE(convert::toBoolean(QVariant(1)));
    EXPECT_EQ(convert::toDateTime(QVariant("2024-03-05T10:00:00.000")),
              QDateTime(QDate(2024, 3, 5), QTime(10, 0)));
    try {
        convert::toFloat(QVariant("abc"));
        FAIL() << "no error";
    } catch (const DataSetError& e) {
        EXPECT_EQ(e.Message(), "'abc' is not a valid floating point value");
    }
    // The whole text has to be a number; a leading digit is not enough.
    EXPECT_THROW(convert::toInteger(QVariant("1x")), DataSetError);
    EXPECT_TRUE(convert::typedNull(ftFloat).isNull());
    // The null carries the C++ type of its field, so the type is known even without a value.
    EXPECT_EQ(convert::typedNull(ftFloat).metaType(), QMetaType::fromType<double>());
}

}  // namespace
}  // namespace platform::data
