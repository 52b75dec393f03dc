// NUMBER as Oracle's decimal: exact sums and equalities of decimal fractions, rounding half away
// from zero, Oracle's text of a number, and the declared sizes of columns as limits.
#include "OracleCases.h"

namespace hostdb::test {
namespace {

using NumberCasesTest = OracleCasesTest;

TEST_F(NumberCasesTest, DecimalArithmeticAndRounding) {
    // Binary doubles would fail here: 0.1 + 0.2 is 0.30000000000000004 in them, and 1.005 lies
    // just under its decimal value, so it would round to 1. Equality is tested inside the SQL
    // because the text of a result, cut to 15 digits, would hide such a tail. In the window cases
    // 800.2 + 1250.1 gives 2050.3, and the two-row frame then drops 800.2, so its last sum is
    // 1250.1 + 1600.3 = 2850.4 and its average 1425.2. A SUM over no rows is NULL, not 0.
    expectCases({
        {"SELECT CASE WHEN 0.1 + 0.2 = 0.3 THEN 'igual' ELSE 'diferente' END FROM DUAL",
         {},
         {"igual"}},
        {"SELECT 0.1 + 0.2 - 0.3 FROM DUAL", {}, {"0"}},
        {"SELECT 1.1 * 1.1, 10 / 4, 7 - 7.5, -(0.1 + 0.7) FROM DUAL", {}, {"1.21|2.5|-0.5|-0.8"}},
        {"SELECT ROUND(1.005, 2), ROUND(2.675, 2), TRUNC(2.675, 2), ROUND(-2.5) FROM DUAL",
         {},
         {"1.01|2.68|2.67|-3"}},
        {"SELECT ROUND(1234.5678, -2), MOD(10.5, 3), FLOOR(-1.5), CEIL(1.01) FROM DUAL",
         {},
         {"1200|1.5|-2|2"}},
        {"SELECT 8 * (1 / 8), 0.7 * 3 - 2.1 FROM DUAL", {}, {"1|0"}},
        // Sums and averages of money are exact.
        {"SELECT SUM(V), AVG(V), COUNT(*) FROM ORVEK_VEN.CASO_VALOR", {}, {"1|0.1|10"}},
        {"SELECT CASE WHEN SUM(V) = 1 THEN 'igual' END, SUM(V) - 1 FROM ORVEK_VEN.CASO_VALOR",
         {},
         {"igual|0"}},
        {"SELECT SUM(SAL) OVER (ORDER BY SAL) FROM ORVEK_VEN.CASO_EMP ORDER BY SAL",
         {},
         {"800.2", "2050.3", "3650.6"}},
        {"SELECT SUM(SAL) OVER (ORDER BY SAL ROWS BETWEEN 1 PRECEDING AND CURRENT ROW), "
         "AVG(SAL) OVER (ORDER BY SAL ROWS BETWEEN 1 PRECEDING AND CURRENT ROW) "
         "FROM ORVEK_VEN.CASO_EMP ORDER BY SAL",
         {},
         {"800.2|800.2", "2050.3|1025.15", "2850.4|1425.2"}},
        {"SELECT SUM(SAL) FROM ORVEK_VEN.CASO_EMP", {}, {"3650.6"}},
        {"SELECT SUM(X) FROM (SELECT 1 X FROM DUAL UNION ALL SELECT 2 FROM DUAL)", {}, {"3"}},
        {"SELECT SUM(V) FROM ORVEK_VEN.CASO_VALOR WHERE V > 1", {}, {"<null>"}},
        {"SELECT 1 / 0 FROM DUAL", {}, {}, 1476},
        {"SELECT 'x' + 1 FROM DUAL", {}, {}, 1722},
        {"SELECT '1.5' + 1, 'x' || 1.5 FROM DUAL", {}, {"2.5|x1.5"}},
    });
}

// TO_CHAR and the implicit conversions must give the same text, without a zero before the
// separator. This differs from a numeric result, which caseText writes with the zero: -0.5 there,
// -.5 here.
TEST_F(NumberCasesTest, NumbersBecomeOraclesTextThroughOneRoutine) {
    expectCases({
        {"SELECT TO_CHAR(0.5), TO_CHAR(-0.5), TO_CHAR(1/4), TO_CHAR(100), TO_CHAR(0) FROM DUAL",
         {},
         {".5|-.5|.25|100|0"}},
        // Oracle prints 40 digits here; NUMBER keeps 15 significant digits in this database.
        {"SELECT TO_CHAR(1/3), TO_CHAR(2/3) FROM DUAL", {}, {".333333333333333|.666666666666667"}},
        {"SELECT 'n=' || 0.25 FROM DUAL", {}, {"n=.25"}},
        {"SELECT TO_CHAR(1234.5, 'FM9G990D00') FROM DUAL", {}, {"1.234,50"}},
        {"SELECT TO_CHAR(2.675, 'FM0D00') FROM DUAL", {}, {"2,68"}},
    });
    EXPECT_EQ(blockResult("BEGIN :R := TO_CHAR(0.5); END;"), ".5");
    // Assigning a number to a VARCHAR2 variable converts it without a TO_CHAR, so this line covers
    // the implicit path and the one above it the explicit one.
    EXPECT_EQ(blockResult("DECLARE V VARCHAR2(10); BEGIN V := 0.5; :R := V; END;"), ".5");
    EXPECT_EQ(blockResult("DECLARE V VARCHAR2(20); BEGIN V := 1/3; :R := V; END;"),
              ".333333333333333");
    // The session's decimal separator applies to both.
    brazilianSettings();
    // The settings belong to the session, so the checks that expect a point have to come before
    // this one.
    EXPECT_EQ(scalar("SELECT TO_CHAR(0.5) FROM DUAL"), ",5");
    EXPECT_EQ(blockResult("DECLARE V VARCHAR2(10); BEGIN V := -1.25; :R := V; END;"), "-1,25");
}

// A value assigned to a NUMBER(p,s) variable is rounded to its scale, with the same results as
// ROUND in SQL.
TEST_F(NumberCasesTest, PlsqlRoundsAsSqlDoes) {
    EXPECT_EQ(blockResult("BEGIN :R := ROUND(1.005, 2); END;"), "1.01");
    EXPECT_EQ(blockResult("DECLARE V NUMBER(6,2); BEGIN V := 1.005; :R := V; END;"), "1.01");
    EXPECT_EQ(blockResult("DECLARE V NUMBER(6,2); BEGIN V := 2.675; :R := V; END;"), "2.68");
    // The initial value in the declaration is rounded like an assignment, and a half goes away
    // from zero on the negative side too: -0.125 becomes -0.13.
    EXPECT_EQ(blockResult("DECLARE V NUMBER(6,2) := -0.125; BEGIN :R := V; END;"), "-0.13");
    EXPECT_EQ(blockResult("DECLARE V NUMBER(4); BEGIN V := 12.5; :R := V; END;"), "13");
    EXPECT_EQ(blockResult("DECLARE V NUMBER; BEGIN V := 0.1 + 0.2; "
                          "IF V = 0.3 THEN :R := 'igual'; END IF; END;"),
              "igual");
    // NUMBER(6,2) leaves 6 - 2 = 4 digits before the point and 12345.6 needs 5. A variable reports
    // this as 6502, whereas a column reports 1438. The block assigns no :R, as only its error
    // matters.
    EXPECT_EQ(
        oracleErrorCode([&] { blockResult("DECLARE V NUMBER(6,2); BEGIN V := 12345.6; END;"); }),
        6502);
}

TEST_F(NumberCasesTest, DeclaredSizesAreLimitsOnInsertAndUpdate) {
    const QString emp = QStringLiteral("ORVEK_VEN.CASO_EMP");
    // The limit is checked after rounding: 99999.996 becomes 100000.00, which has 6 digits before
    // the point and is refused, while 44.4 becomes 44 and fits. 'AÇÃOAÇÃOAB' has 10 characters but
    // 14 bytes in UTF-8, so it is too long for ENAME and just fits NOME. A trailing blank in a
    // bind counts, which makes 'ABCDEFGHIJ ' 11 bytes. The last case shows that none of the
    // refused inserts left a row, so 41 and 45 to 47 must not be used for rows that succeed.
    expectCases({
        // NUMBER(7,2): rounded to 2 places, at most 5 digits before the point.
        {"INSERT INTO " + emp + " (EMPNO, SAL) VALUES (40, 12345.678)", {}, {}},
        {"SELECT SAL FROM " + emp + " WHERE EMPNO = 40", {}, {"12345.68"}},
        {"INSERT INTO " + emp + " (EMPNO, SAL) VALUES (41, 123456.1)", {}, {}, 1438},
        {"INSERT INTO " + emp + " (EMPNO, SAL) VALUES (41, 99999.996)", {}, {}, 1438},
        {"UPDATE " + emp + " SET SAL = 100000 WHERE EMPNO = 10", {}, {}, 1438},
        {"UPDATE " + emp + " SET SAL = SAL * 1000 WHERE EMPNO = 10", {}, {}, 1438},
        {"INSERT INTO " + emp + " (EMPNO, SAL) VALUES (43, :S)", {{"S", 1.005}}, {}},
        {"SELECT SAL FROM " + emp + " WHERE EMPNO = 43", {}, {"1.01"}},
        {"INSERT INTO " + emp + " (EMPNO) VALUES (12345)", {}, {}, 1438},
        {"INSERT INTO " + emp + " (EMPNO) VALUES (44.4)", {}, {}},
        {"SELECT COUNT(*) FROM " + emp + " WHERE EMPNO = 44", {}, {"1"}},
        // VARCHAR2(10) counts bytes, VARCHAR2(10 CHAR) characters.
        {"INSERT INTO " + emp + " (EMPNO, ENAME) VALUES (45, 'ABCDEFGHIJK')", {}, {}, 12899},
        {"UPDATE " + emp + " SET ENAME = 'AÇÃOAÇÃOAB' WHERE EMPNO = 10", {}, {}, 12899},
        {"UPDATE " + emp + " SET NOME = 'AÇÃOAÇÃOAB' WHERE EMPNO = 10", {}, {}},
        {"UPDATE " + emp + " SET NOME = 'AÇÃOAÇÃOABC' WHERE EMPNO = 10", {}, {}, 12899},
        {"UPDATE " + emp + " SET ENAME = :N WHERE EMPNO = 10", {{"N", "ABCDEFGHIJ"}}, {}},
        {"UPDATE " + emp + " SET ENAME = :N WHERE EMPNO = 10", {{"N", "ABCDEFGHIJ "}}, {}, 12899},
        {"INSERT INTO " + emp + " (EMPNO, ENAME) SELECT 46, RPAD('X', 11, 'X') FROM DUAL",
         {},
         {},
         12899},
        {"INSERT INTO " + emp + " (EMPNO, SIGLA) VALUES (47, 'ABCD')", {}, {}, 12899},
        {"SELECT COUNT(*) FROM " + emp + " WHERE EMPNO IN (41, 45, 46, 47)", {}, {"0"}},
    });
    // The whole text is compared here, since expectCases looks at the code alone. The message
    // carries the schema, table and column as well as both sizes, even though the statement fails
    // on a literal.
    EXPECT_EQ(oracleErrorText([&] {
                  conn().execute(
                      QStringLiteral("INSERT INTO ORVEK_VEN.CASO_EMP (EMPNO, ENAME) "
                                     "VALUES (45, 'ABCDEFGHIJK')"));
              }),
              QStringLiteral("ORA-12899: value too large for column \"ORVEK_VEN\".\"CASO_EMP\"."
                             "\"ENAME\" (actual: 11, maximum: 10)"));
    // Unlike 12899, this message names neither the column nor the value.
    EXPECT_EQ(
        oracleErrorText([&] {
            conn().execute(
                QStringLiteral("UPDATE ORVEK_VEN.CASO_EMP SET SAL = 100000 WHERE EMPNO = 10"));
        }),
        QStringLiteral("ORA-01438: value larger than specified precision allowed for this column"));
}

}  // namespace
}  // namespace hostdb::test
