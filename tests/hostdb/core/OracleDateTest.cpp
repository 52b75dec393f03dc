/*
 * Checks dates that are stored as a double and the text of database errors. Encoding and decoding
 * must be exact to the second, adding to the encoded number must move the date by days, and
 * ordinary numbers must not be taken for dates.
 */
#include "hostdb/core/OracleDate.h"
#include "hostdb/core/OracleError.h"

#include <gtest/gtest.h>

using namespace hostdb;

TEST(OracleDate, RoundTripsToTheSecond) {
    // The cases span years 1 to 9999 and include both midnight and the last second of a day, where
    // a rounding error would change the date.
    const QDateTime cases[] = {
        QDateTime(QDate(1899, 12, 30), QTime(0, 0)),
        QDateTime(QDate(2026, 12, 17), QTime(23, 59, 59)),
        QDateTime(QDate(1, 1, 1), QTime(12, 0)),
        QDateTime(QDate(9999, 12, 31), QTime(0, 0, 1)),
    };
    for (const QDateTime& when : cases) {
        const auto back = decodeDate(encodeDate(when));
        ASSERT_TRUE(back.has_value()) << when.toString().toStdString();
        EXPECT_EQ(*back, when);
    }
}

TEST(OracleDate, ArithmeticIsInDays) {
    const double noon = encodeDate(QDateTime(QDate(2026, 3, 1), QTime(12, 0)));
    EXPECT_EQ(*decodeDate(noon - 1), QDateTime(QDate(2026, 2, 28), QTime(12, 0)));
    // An eighth of a day is three hours, so noon becomes 15:00.
    EXPECT_EQ(*decodeDate(noon + 0.125), QDateTime(QDate(2026, 3, 1), QTime(15, 0)));
    // The host counts days from 30 December 1899, which makes 1 January 1900 day 2.
    EXPECT_DOUBLE_EQ(toHostDays(encodeDate(QDate(1900, 1, 1))), 2.0);
}

TEST(OracleDate, OrdinaryNumbersAreNotDates) {
    EXPECT_FALSE(looksLikeDate(1234567.89));
    EXPECT_FALSE(looksLikeDate(-5.0));
    EXPECT_FALSE(looksLikeDate(QVariant(qlonglong(1000000000))));  // integers never are
    EXPECT_TRUE(looksLikeDate(encodeDate(QDate(2000, 1, 1))));
    EXPECT_FALSE(decodeDate(42.0).has_value());
}

TEST(OracleError, TextCarriesTheFiveDigitCode) {
    // The code is padded to five digits, so 942 becomes 00942 while 20001 stays as it is.
    EXPECT_EQ(OracleError(942, "table or view does not exist").text(),
              "ORA-00942: table or view does not exist");
    EXPECT_EQ(OracleError(20001, "Pedido bloqueado").text(), "ORA-20001: Pedido bloqueado");
    EXPECT_STREQ(OracleError(1476, "divisor is equal to zero").what(),
                 "ORA-01476: divisor is equal to zero");
}
