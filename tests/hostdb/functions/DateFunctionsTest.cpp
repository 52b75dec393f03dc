/*
 * Checks date expressions against Oracle's results: arithmetic, truncation and rounding, months,
 * field extraction and the errors for wrong input. Many expected values rest on the fixed session
 * clock, so moving it would change them; others build their dates with D. Expressions go through
 * expectValues and expectErrors, except for bound dates, which need a direct call to the session
 * because those helpers pass no binds.
 */
#include "CaseTable.h"

namespace hostdb::testing {
namespace {

// The session clock stands at Friday 2024-03-15 10:30:45.
TEST(DateFunctions, SysdateAndArithmetic) {
    RawSession s;
    // A day is 1, so 0.125 adds three hours. 10:30:45 is 10 + 30/60 + 45/3600 = 10.5125 hours. The
    // BETWEEN range runs from 5 to 15 March, both at midnight, and comparisons give 1 for true.
    expectValues(
        s, {
               {"SYSDATE()", date(2024, 3, 15, 10, 30, 45)},
               {"SYSDATE() - 1", date(2024, 3, 14, 10, 30, 45)},
               {"SYSDATE() + 0.125", date(2024, 3, 15, 13, 30, 45)},
               {"ROUND((SYSDATE() - TRUNC(SYSDATE())) * 24, 4)", number(10.5125)},
               {D("10/03/2024") + " - " + D("01/03/2024"), number(9)},
               {D("10/03/2024") + " > " + D("09/03/2024 23:59:59"), number(1)},
               {D("10/03/2024") + " BETWEEN TRUNC(SYSDATE() - 10) AND TRUNC(SYSDATE())", number(1)},
           });
}

TEST(DateFunctions, TruncAndRoundOfDates) {
    RawSession s;
    // For Friday 15 March, D goes back to Sunday the 10th and IW to Monday the 11th. Rounding goes
    // up from noon for days, from the 16th for months and from 1 July for years, so 15 March goes
    // to 1 March and 30 June to 1 January. At 10:30:45 the hour rounds up to 11.
    expectValues(s, {
                        {"TRUNC(SYSDATE())", date(2024, 3, 15)},
                        {"TRUNC(SYSDATE(), 'DD')", date(2024, 3, 15)},
                        {"TRUNC(SYSDATE(), 'MM')", date(2024, 3, 1)},
                        {"TRUNC(SYSDATE(), 'mon')", date(2024, 3, 1)},
                        {"TRUNC(SYSDATE(), 'YYYY')", date(2024, 1, 1)},
                        {"TRUNC(SYSDATE(), 'Q')", date(2024, 1, 1)},
                        {"TRUNC(SYSDATE(), 'D')", date(2024, 3, 10)},
                        {"TRUNC(SYSDATE(), 'IW')", date(2024, 3, 11)},
                        {"TRUNC(SYSDATE(), 'HH24')", date(2024, 3, 15, 10)},
                        {"TRUNC(SYSDATE(), 'MI')", date(2024, 3, 15, 10, 30)},
                        {"TRUNC(SYSDATE(), NULL)", null},
                        {"ROUND(SYSDATE())", date(2024, 3, 15)},
                        {"ROUND(" + D("15/03/2024 12:00:00") + ")", date(2024, 3, 16)},
                        {"ROUND(SYSDATE(), 'MM')", date(2024, 3, 1)},
                        {"ROUND(" + D("16/03/2024") + ", 'MM')", date(2024, 4, 1)},
                        {"ROUND(" + D("01/07/2024") + ", 'YYYY')", date(2025, 1, 1)},
                        {"ROUND(" + D("30/06/2024") + ", 'YYYY')", date(2024, 1, 1)},
                        {"ROUND(SYSDATE(), 'HH24')", date(2024, 3, 15, 11)},
                    });
    expectErrors(s, {{"TRUNC(SYSDATE(), 'XX')", "ORA-01821"}});
}

TEST(DateFunctions, BoundDatesWork) {
    RawSession s;
    // The bind passes a QDateTime instead of SQL text. 29 February is a month's last day, so one
    // month later is 31 March, and the time 18:00 stays.
    const Binds binds{{QStringLiteral("D"), QDateTime(QDate(2024, 2, 29), QTime(18, 0))}};
    EXPECT_EQ(differs(s.value(QStringLiteral("TRUNC(:D)"), binds), date(2024, 2, 29)), QString());
    EXPECT_EQ(differs(s.value(QStringLiteral("ADD_MONTHS(:D, 1)"), binds), date(2024, 3, 31, 18)),
              QString());
}

TEST(DateFunctions, MonthArithmetic) {
    RawSession s;
    // A last day of a month maps to a last day: 28/02/2023 plus one month is 31/03/2023. The month
    // count is cut, so 1.9 adds 1. MONTHS_BETWEEN is whole for equal day numbers or two last days;
    // otherwise leftover days count in 31sts, so 1 January to 2 February is 1 + 1/31. NEXT_DAY
    // looks strictly after the date: from Friday the 15th, the next sexta-feira is the 22nd.
    expectValues(
        s, {
               {"ADD_MONTHS(" + D("31/01/2024") + ", 1)", date(2024, 2, 29)},
               {"ADD_MONTHS(" + D("29/02/2024") + ", 12)", date(2025, 2, 28)},
               {"ADD_MONTHS(" + D("28/02/2023") + ", 1)", date(2023, 3, 31)},
               {"ADD_MONTHS(" + D("15/01/2024 08:00:00") + ", -2)", date(2023, 11, 15, 8)},
               {"ADD_MONTHS(" + D("15/01/2024") + ", 1.9)", date(2024, 2, 15)},
               {"ADD_MONTHS(NULL, 1)", null},
               {"ADD_MONTHS(SYSDATE(), NULL)", null},
               {"LAST_DAY(" + D("10/02/2024") + ")", date(2024, 2, 29)},
               {"LAST_DAY(" + D("10/12/2023 09:15:00") + ")", date(2023, 12, 31, 9, 15)},
               {"LAST_DAY(NULL)", null},
               {"MONTHS_BETWEEN(" + D("15/03/2024") + ", " + D("15/01/2024") + ")", number(2)},
               {"MONTHS_BETWEEN(" + D("31/03/2024") + ", " + D("29/02/2024") + ")", number(1)},
               {"MONTHS_BETWEEN(" + D("02/02/1995") + ", " + D("01/01/1995") + ")",
                number(1.0 + 1.0 / 31.0)},
               {"MONTHS_BETWEEN(" + D("01/01/1995") + ", " + D("02/02/1995") + ")",
                number(-1.0 - 1.0 / 31.0)},
               {"NEXT_DAY(" + D("15/03/2024") + ", 'SEGUNDA')", date(2024, 3, 18)},
               {"NEXT_DAY(" + D("15/03/2024") + ", 'sexta-feira')", date(2024, 3, 22)},
               {"NEXT_DAY(" + D("15/03/2024 07:00:00") + ", 'MONDAY')", date(2024, 3, 18, 7)},
           });
    // Text that is no date and a number in a date's place fail with different codes.
    expectErrors(s, {
                        {"NEXT_DAY(SYSDATE(), 'XYZ')", "ORA-01846"},
                        {"ADD_MONTHS('x', 1)", "ORA-01861"},
                        {"ADD_MONTHS(5, 1)", "ORA-00932"},
                    });
}

TEST(DateFunctions, Extract) {
    RawSession s;
    expectValues(s, {
                        {"ORA_EXTRACT('YEAR', SYSDATE())", number(2024)},
                        {"ORA_EXTRACT('MONTH', SYSDATE())", number(3)},
                        {"ORA_EXTRACT('DAY', SYSDATE())", number(15)},
                        {"ORA_EXTRACT('HOUR', SYSDATE())", number(10)},
                        {"ORA_EXTRACT('MINUTE', SYSDATE())", number(30)},
                        {"ORA_EXTRACT('SECOND', SYSDATE())", number(45)},
                        {"ORA_EXTRACT('YEAR', NULL)", null},
                    });
    expectErrors(s, {{"ORA_EXTRACT('WEEK', SYSDATE())", "ORA-00907"}});
}

// A blob where a date is required is ORA-00932 in every function that takes a date, the empty
// blob too (it is no NULL: only an empty text is).
TEST(DateFunctions, BlobWhereADateIsRequired) {
    RawSession s;
    std::vector<ErrorCase> cases;
    for (const char* blob : {"X''", "X'41'"}) {
        const QString b = QString::fromLatin1(blob);
        // The braced list deduces its type from its entries, so each must be a QString expression;
        // a bare literal among them would not compile.
        for (const QString& call : {
                 "TRUNC(" + b + ")",
                 "ROUND(" + b + ")",
                 "TRUNC(" + b + ", 'MM')",
                 "ROUND(" + b + ", 'YYYY')",
                 "ADD_MONTHS(" + b + ", 1)",
                 "LAST_DAY(" + b + ")",
                 "MONTHS_BETWEEN(" + b + ", SYSDATE())",
                 "MONTHS_BETWEEN(SYSDATE(), " + b + ")",
                 "NEXT_DAY(" + b + ", 'SEGUNDA')",
                 "ORA_EXTRACT('YEAR', " + b + ")",
                 "TO_DATE(" + b + ")",
                 "ORA_CAST(" + b + ", 'DATE')",
                 "ORA_IMPLICIT_DATE(" + b + ")",
                 "ORA_STORE_DATE(" + b + ")",
             }) {
            cases.push_back({call, QStringLiteral("ORA-00932")});
        }
    }
    expectErrors(s, cases);
}

}  // namespace
}  // namespace hostdb::testing
