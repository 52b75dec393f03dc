/*
 * Checks decimal arithmetic through text: a value is parsed, worked on and written back, and the
 * written form is compared. Since most checks go through parsing and writing, a fault there shows
 * up in nearly every test, so the text test is the first to look at. The other tests cover exact
 * arithmetic, rounding, the passage to and from double and 64-bit integers, and comparison. Input
 * that has no result, such as bad text, a zero divisor or infinity, is expected to give an empty
 * optional.
 */
#include "hostdb/core/Decimal.h"

#include <gtest/gtest.h>

#include <limits>

namespace hostdb {
namespace {

// Unreadable text records a failure that names it and then stands as a default Decimal, so the
// remaining checks of the test still run.
Decimal dec(const char* text) {
    const auto d = Decimal::fromText(QString::fromLatin1(text));
    EXPECT_TRUE(d.has_value()) << text;
    return d.value_or(Decimal());
}

std::string text(const Decimal& d) {
    return d.toText().toStdString();
}

TEST(Decimal, ReadsAndWritesOraclesText) {
    struct Case {
        const char* in;
        const char* out;
    };
    // The written form drops the zero before the point, trailing decimal zeros, a plus sign and
    // the sign of zero. Whole numbers of 30 digits are written out, while 1e45 and -2.5e-41 take
    // an exponent.
    const Case cases[] = {
        {"0.5", ".5"},
        {"-0.5", "-.5"},
        {"+12.50", "12.5"},
        {"100", "100"},
        {"0", "0"},
        {"-0", "0"},
        {"  7  ", "7"},
        {"1e3", "1000"},
        {"1.5E-3", ".0015"},
        {".25", ".25"},
        {"0012.0", "12"},
        {"12.", "12"},
        {"1e45", "1E+45"},
        {"-2.5e-41", "-2.5E-41"},
        {"123456789012345678901234567890", "123456789012345678901234567890"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(text(dec(c.in)), c.out);
    }
    // Blanks are accepted around a number but not inside it, and an exponent needs digits on both
    // sides. The comma fails here because the point is the default separator; the next check
    // passes the comma explicitly.
    for (const char* bad : {"", "abc", "1.2.3", "1e", "--1", "1,5", "1 2", ".", "e5"})
        EXPECT_FALSE(Decimal::fromText(QString::fromLatin1(bad)).has_value()) << bad;
    EXPECT_EQ(Decimal::fromText(QStringLiteral("1234,5"), u',')->toText(u','),
              QStringLiteral("1234,5"));
}

TEST(Decimal, ArithmeticIsExactForDecimalFractions) {
    EXPECT_EQ(text(dec("0.1") + dec("0.2")), ".3");
    EXPECT_EQ(text(dec("0.1") + dec("0.2") - dec("0.3")), "0");
    EXPECT_TRUE(dec("0.1") + dec("0.2") == dec("0.3"));
    EXPECT_EQ(text(dec("1.1") * dec("1.1")), "1.21");
    EXPECT_EQ(text(dec("-3") * dec("0.25")), "-.75");
    EXPECT_EQ(text(*dec("1").dividedBy(dec("4"))), ".25");
    // A third has no finite decimal form, so the quotient is cut to 15 digits before comparing.
    // Two thirds ends in 7, which shows that the cut rounds.
    EXPECT_EQ(text(dec("1").dividedBy(dec("3"))->withSignificantDigits(15)), ".333333333333333");
    EXPECT_EQ(text(dec("2").dividedBy(dec("3"))->withSignificantDigits(15)), ".666666666666667");
    EXPECT_FALSE(dec("1").dividedBy(dec("0")).has_value());
    // Operands far apart keep the larger one's 38 digits.
    EXPECT_EQ(text(dec("1e30") + dec("1e-30")), "1000000000000000000000000000000");
    // The carry runs through all fifteen nines and lengthens the number to sixteen digits.
    EXPECT_EQ(text(dec("999999999999999") + dec("1")), "1000000000000000");
}

TEST(Decimal, RoundsHalfAwayFromZeroAtAnyPlace) {
    struct Case {
        const char* value;
        int places;
        const char* rounded;
        const char* truncated;
    };
    // Places count to the right of the point, and negative ones to the left: 1250 at -2 becomes
    // 1300 rounded and 1200 truncated. 1.005 at 2 must give 1.01, which binary doubles miss
    // because they hold it slightly below the half. More places than the value has leave it
    // unchanged.
    const Case cases[] = {
        {"1.005", 2, "1.01", "1"}, {"2.675", 2, "2.68", "2.67"},      {"-2.5", 0, "-3", "-2"},
        {"2.5", 0, "3", "2"},      {"1234.5678", -2, "1200", "1200"}, {"1250", -2, "1300", "1200"},
        {"0.0004", 3, "0", "0"},   {"0.0005", 3, ".001", "0"},        {"9.999", 2, "10", "9.99"},
        {"12", 5, "12", "12"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.value) + " at " + std::to_string(c.places));
        EXPECT_EQ(text(dec(c.value).rounded(c.places)), c.rounded);
        EXPECT_EQ(text(dec(c.value).truncated(c.places)), c.truncated);
    }
    // Floor goes towards minus infinity and ceil towards plus infinity, so for -1.5 they give -2
    // and -1, where truncation would give -1 for both.
    EXPECT_EQ(text(dec("-1.5").floor()), "-2");
    EXPECT_EQ(text(dec("-1.5").ceil()), "-1");
    EXPECT_EQ(text(dec("1.5").floor()), "1");
    EXPECT_EQ(text(dec("1.5").ceil()), "2");
}

TEST(Decimal, DoublesStandForTheirFifteenDigitDecimal) {
    // The double sum is 0.30000000000000004; at fifteen significant digits the tail disappears and
    // .3 is left.
    EXPECT_EQ(text(*Decimal::fromDouble(0.1 + 0.2)), ".3");
    EXPECT_EQ(text(*Decimal::fromDouble(1.005)), "1.005");
    EXPECT_EQ(text(*Decimal::fromDouble(-1234.5)), "-1234.5");
    EXPECT_EQ(text(*Decimal::fromDouble(1e20)), "100000000000000000000");
    EXPECT_EQ(text(*Decimal::fromDouble(1.0 / 3.0)), ".333333333333333");
    // Nine digits before the point leave six after it, so .123456789 rounds to .123457.
    EXPECT_EQ(text(*Decimal::fromDouble(123456789.123456789)), "123456789.123457");
    EXPECT_FALSE(Decimal::fromDouble(std::numeric_limits<double>::infinity()).has_value());
    // Back to the double SQLite stores: the same double a literal of those digits gives.
    EXPECT_EQ(dec("0.3").toDouble(), 0.3);
    EXPECT_EQ((dec("0.1") + dec("0.2")).toDouble(), 0.3);
    EXPECT_EQ(dec("1.01").toDouble(), 1.01);
    EXPECT_EQ(dec("1e-30").toDouble(), 1e-30);
    EXPECT_EQ(dec("-7.25e40").toDouble(), -7.25e40);
}

TEST(Decimal, WholeNumbersFitIntegersExactly) {
    EXPECT_EQ(dec("9223372036854775807").toInteger(), std::numeric_limits<qint64>::max());
    EXPECT_EQ(dec("-9223372036854775808").toInteger(), std::numeric_limits<qint64>::min());
    // One above the largest 64-bit value gives no integer instead of wrapping round, and a
    // fraction gives none instead of being cut.
    EXPECT_FALSE(dec("9223372036854775808").toInteger().has_value());
    EXPECT_FALSE(dec("1.5").toInteger().has_value());
    EXPECT_EQ(dec("1200").toInteger(), 1200);
    // The smallest value has no positive counterpart in 64 bits, so a conversion that simply
    // negated it would overflow.
    EXPECT_EQ(Decimal::fromInteger(std::numeric_limits<qint64>::min()).toInteger(),
              std::numeric_limits<qint64>::min());
    // Digits before the point are counted without a leading zero, hence 0 for 0.05.
    EXPECT_EQ(dec("12345.678").integerDigits(), 5);
    EXPECT_EQ(dec("0.05").integerDigits(), 0);
}

TEST(Decimal, ComparesAsNumbers) {
    EXPECT_LT(dec("-2").compare(dec("-1")), 0);
    // Compared as text, 10 would come before 9.99.
    EXPECT_GT(dec("10").compare(dec("9.99")), 0);
    EXPECT_EQ(dec("1.50").compare(dec("1.5")), 0);
    EXPECT_LT(dec("0").compare(dec("0.001")), 0);
    EXPECT_GT(dec("0").compare(dec("-0.001")), 0);
    EXPECT_LT(dec("0.00001").compare(dec("0.0001")), 0);
}

}  // namespace
}  // namespace hostdb
