/*
 * Evaluates conversion expressions in a SQL session and compares the results with the values or
 * error codes expected of Oracle. Each test opens its own RawSession and passes tables of
 * expressions to expectValues and expectErrors, which go on after a failed row, so one run can
 * report several mismatches. The last test changes the session's settings before its table,
 * because conversions without a mask depend on them.
 */
#include "CaseTable.h"

namespace hostdb::testing {
namespace {

// 2024-03-05 is a Tuesday (day 3 with Sunday as 1).
TEST(ConversionFunctions, ToCharOfDates) {
    RawSession s;
    const QString d = D("05/03/2024 14:07:09");
    // The mask is pasted between single quotes unescaped, so a mask with a single quote would end
    // the SQL literal early.
    auto toChar = [&](const char* mask) {
        return QStringLiteral("TO_CHAR(%1, '%2')").arg(d, QString::fromUtf8(mask));
    };
    // DAY pads to the longest Portuguese weekday name: SEGUNDA-FEIRA has 13 characters, so
    // TERÇA-FEIRA with 11 gets two blanks, which FM removes. The mask's letter case sets the
    // name's. DDD is 31 + 29 + 5 = 65 in a leap year, shown with three digits.
    expectValues(s, {
                        {toChar("DD/MM/YYYY HH24:MI:SS"), text("05/03/2024 14:07:09")},
                        {toChar("MM/YYYY"), text("03/2024")},
                        {toChar("YYYYMMDD"), text("20240305")},
                        {toChar("D"), text("3")},
                        {toChar("DAY"), text("TERÇA-FEIRA  ")},
                        {toChar("FMDAY"), text("TERÇA-FEIRA")},
                        {toChar("fmDay"), text("Terça-feira")},
                        {toChar("DY"), text("TER")},
                        {toChar("MON"), text("MAR")},
                        {toChar("FMMONTH"), text("MARÇO")},
                        {toChar("HH:MI AM"), text("02:07 PM")},
                        {toChar("HH24:MI"), text("14:07")},
                        {toChar("FMDD/MM/YYYY"), text("5/3/2024")},
                        {toChar("DD \"de\" FMMONTH \"de\" YYYY"), text("05 de MARÇO de 2024")},
                        {toChar("Q"), text("1")},
                        {toChar("DDD"), text("065")},
                        {toChar("YY"), text("24")},
                        {toChar("DD/MM/YYYY\"\""), text("05/03/2024")},
                        {"TO_CHAR(SYSDATE())", text("15/03/2024 10:30:45")},
                        {"TO_CHAR(NULL, 'DD/MM/YYYY')", null},
                        {"TO_CHAR(SYSDATE(), NULL)", null},
                    });
    expectErrors(s, {{toChar("XX"), "ORA-01821"}, {toChar("\"open"), "ORA-01821"}});
}

TEST(ConversionFunctions, ToCharOfNumbersWithBrazilianSeparators) {
    RawSession s;
    // Without FM one place is kept for the sign, so '09' gives three characters, all # when the
    // number does not fit. L takes ten places: 1 + 10 + 10 for 999G999D00 makes 21, hence 11
    // blanks before R$1.234,50 and 10 before -R$1.234,50. G and D give Brazilian separators, while
    // a literal comma and point stay as written.
    expectValues(s, {
                        {"TO_CHAR(1, '09')", text(" 01")},
                        {"TO_CHAR(12, '09')", text(" 12")},
                        {"TO_CHAR(-5, '09')", text("-05")},
                        {"TO_CHAR(123, '09')", text("###")},
                        {"TO_CHAR(5, 'FM09')", text("05")},
                        {"TO_CHAR(1234567.891, 'fm999G999G999D00')", text("1.234.567,89")},
                        {"TO_CHAR(0.5, 'fm999G999G999D00')", text(",50")},
                        {"TO_CHAR(1234.5, 'FML999G999D00')", text("R$1.234,50")},
                        {"TO_CHAR(-1234.5, 'FML999G999D00')", text("-R$1.234,50")},
                        {"TO_CHAR(1234.5, 'L999G999D00')", text("           R$1.234,50")},
                        {"TO_CHAR(-1234.5, 'L999G999D00')", text("          -R$1.234,50")},
                        {"TO_CHAR(0, '999999990D00')", text("         0,00")},
                        {"TO_CHAR(1234.567, '999999990D00')", text("      1234,57")},
                        {"TO_CHAR(1234.5, '9,999.99')", text(" 1,234.50")},
                        {"TO_CHAR(0, '999')", text("   0")},
                        {"TO_CHAR(-0.4, '990D0')", text("  -0,4")},
                        {"TO_CHAR(-12, '999MI')", text(" 12-")},
                        {"TO_CHAR(1234.5, '99')", text("###")},
                        {"TO_CHAR(17.5)", text("17.5")},
                        {"TO_CHAR(17)", text("17")},
                        {"TO_CHAR('abc')", text("abc")},
                        {"TO_CHAR(NULL, '09')", null},
                    });
    expectErrors(s, {{"TO_CHAR(1, '9X9')", "ORA-01481"}, {"TO_CHAR('x', '99')", "ORA-01722"}});
}

TEST(ConversionFunctions, ToDateReadsMasks) {
    RawSession s;
    // RR reads 95 as 1995, while YY keeps the current century and gives 2095. Month names may be
    // Portuguese or English. A mask with no date part takes the session's year and month and day
    // 1, so '12:30 PM' lands on 2024-03-01. SSSSS counts seconds from midnight: 86399 = 23 * 3600
    // + 59 * 60 + 59.
    expectValues(
        s, {
               {"TO_DATE('25/12/2024', 'DD-MM-YYYY')", date(2024, 12, 25)},
               // An empty quoted text in the mask stands for nothing, at the end or inside.
               {"TO_DATE('25/12/2024', 'DD/MM/YYYY\"\"')", date(2024, 12, 25)},
               {"TO_DATE('25/12/2024', '\"\"DD/MM\"\"/YYYY')", date(2024, 12, 25)},
               {"TO_DATE('20240131', 'YYYYMMDD')", date(2024, 1, 31)},
               {"TO_DATE('31/01/2024 23:59:58', 'DD/MM/YYYY HH24:MI:SS')",
                date(2024, 1, 31, 23, 59, 58)},
               {"TO_DATE('05/03/24', 'DD/MM/RR')", date(2024, 3, 5)},
               {"TO_DATE('05/03/95', 'DD/MM/RR')", date(1995, 3, 5)},
               {"TO_DATE('05/03/95', 'DD/MM/YY')", date(2095, 3, 5)},
               {"TO_DATE('15 mar 2024', 'DD MON YYYY')", date(2024, 3, 15)},
               {"TO_DATE('15 FEB 2024', 'DD MON YYYY')", date(2024, 2, 15)},
               {"TO_DATE('15 de março de 2024', 'DD \"de\" MONTH \"de\" YYYY')", date(2024, 3, 15)},
               {"TO_DATE('03/2024', 'MM/YYYY')", date(2024, 3, 1)},
               {"TO_DATE('12:30 PM', 'HH:MI AM')", date(2024, 3, 1, 12, 30)},
               {"TO_DATE('2024-03-05')", date(2024, 3, 5)},
               {"TO_DATE('05/03/2024')", date(2024, 3, 5)},
               {"TO_DATE(NULL, 'DD/MM/YYYY')", null},
               {"TO_DATE(SYSDATE())", date(2024, 3, 15, 10, 30, 45)},
               {"TO_DATE('01/01/2024 86399', 'DD/MM/YYYY SSSSS')", date(2024, 1, 1, 23, 59, 59)},
           });
    // Day 31 exists but not in February, while day 32 exists in no month, so their codes differ.
    // 86400 is one past the last second of a day and is the first value SSSSS rejects.
    expectErrors(s, {
                        {"TO_DATE('31/02/2024', 'DD/MM/YYYY')", "ORA-01839"},
                        {"TO_DATE('32/01/2024', 'DD/MM/YYYY')", "ORA-01847"},
                        {"TO_DATE('10/13/2024', 'DD/MM/YYYY')", "ORA-01843"},
                        {"TO_DATE('ab/01/2024', 'DD/MM/YYYY')", "ORA-01858"},
                        {"TO_DATE('01/01/2024 25:00', 'DD/MM/YYYY HH24:MI')", "ORA-01850"},
                        {"TO_DATE('01/01/2024 x', 'DD/MM/YYYY')", "ORA-01830"},
                        {"TO_DATE('01/01/2024', 'DD/MM/YYYY XX')", "ORA-01821"},
                        {"TO_DATE('garbage')", "ORA-01861"},
                        {"TO_DATE('86400', 'SSSSS')", "ORA-01853"},
                        {"TO_DATE('99999', 'SSSSS')", "ORA-01853"},
                    });
}

// What a CHAR column stores: padded to its size, which is never more than Oracle's 2 000.
TEST(ConversionFunctions, StoredCharIsPaddedUpToItsSize) {
    RawSession s;
    // Comparing inside SQL, where true is 1, avoids spelling out the 2000-character text here.
    expectValues(s, {
                        {"ORA_STORE_CHAR('ab', 4, 0, 'C')", text("ab  ")},
                        {"ORA_STORE_CHAR('ab', 2000, 0, 'C') = RPAD('ab', 2000)", number(1)},
                        {"ORA_STORE_CHAR(NULL, 4, 0, 'C')", null},
                    });
    // Text that is too long fails instead of being cut. The largest signed 64-bit integer must
    // meet the same size limit as 2001, before any padding starts.
    expectErrors(s, {
                        {"ORA_STORE_CHAR('abcde', 4, 0, 'C')", "ORA-12899"},
                        {"ORA_STORE_CHAR('ab', 2001, 0, 'C')", "ORA-00910"},
                        {"ORA_STORE_CHAR('ab', 9223372036854775807, 1, 'C')", "ORA-00910"},
                    });
}

TEST(ConversionFunctions, ToNumberAndCast) {
    RawSession s;
    // Without a mask, comma and point both work as the decimal mark. Casts round halves up: 2.5
    // gives 3 and 12.345 gives 12.35, where rounding to even would give 2 and 12.34.
    expectValues(s, {
                        {"TO_NUMBER('123')", number(123)},
                        {"TO_NUMBER('12,5')", number(12.5)},
                        {"TO_NUMBER('12.5')", number(12.5)},
                        {"TO_NUMBER(' 7 ')", number(7)},
                        {"TO_NUMBER('')", null},
                        {"TO_NUMBER(42)", number(42)},
                        {"TO_NUMBER('1.234,56', '999G999D99')", number(1234.56)},
                        {"TO_NUMBER('R$1.234,56', 'L999G999D99')", number(1234.56)},
                        {"TO_NUMBER('1,234.56', '9,999.99')", number(1234.56)},
                        {"TO_NUMBER('-5', '999')", number(-5)},
                        {"ORA_CAST('17,5', 'DECIMAL(7,2)')", number(17.5)},
                        {"ORA_CAST('12.345', 'NUMBER(7,2)')", number(12.35)},
                        {"ORA_CAST(2.5, 'INTEGER')", number(3)},
                        {"ORA_CAST(12, 'VARCHAR2(10)')", text("12")},
                        {"ORA_CAST('ab', 'CHAR(4)')", text("ab  ")},
                        {"ORA_CAST('05/03/2024', 'DATE')", date(2024, 3, 5)},
                        {"ORA_CAST(NULL, 'NUMBER')", null},
                    });
    // 12345 has more digits than 999 admits. A cast to a short VARCHAR2 raises its own code, not
    // the ORA-12899 of ORA_STORE_CHAR.
    expectErrors(s, {
                        {"TO_NUMBER('abc')", "ORA-01722"},
                        {"TO_NUMBER('1.2.3')", "ORA-01722"},
                        {"TO_NUMBER('12345', '999')", "ORA-01722"},
                        {"ORA_CAST('abcdef', 'VARCHAR2(3)')", "ORA-25137"},
                        {"ORA_CAST('x', 'NUMBER')", "ORA-01722"},
                        {"ORA_CAST(1, 'BOGUS')", "ORA-00902"},
                    });
}

TEST(ConversionFunctions, SessionSettingsChangeImplicitConversions) {
    RawSession s;
    QVariantList none;
    // This must run before the table, since each expression reads the settings in force when it is
    // evaluated.
    s.packages().callProcedure(QStringLiteral("ORVEK.SET_NLS_PARAMETERS"), s, none);
    // A fresh session gives 17.5 and the date with its time. The cast checks that 17,5, written
    // with the new comma, still reads back as a number.
    expectValues(s, {
                        {"TO_CHAR(17.5)", text("17,5")},
                        {"ORA_CAST(TO_CHAR(17.5) , 'DECIMAL(7,2)')", number(17.5)},
                        {"TO_CHAR(SYSDATE())", text("15/03/2024")},
                        {"TO_DATE('05/03/2024')", date(2024, 3, 5)},
                    });
}

}  // namespace
}  // namespace hostdb::testing
