// Implicit conversions against columns, by the column's declared type, and the comparison of
// texts: a DATE column reads a text by the session's date format, a NUMBER column reads a text
// by the session's number format, a VARCHAR2 column compared with a number is read as a number
// (ORA-01722 on a row that is none); text literals compare blank-padded, VARCHAR2 values not.
#include "OracleCases.h"

namespace hostdb::test {
namespace {

using ConversionCasesTest = OracleCasesTest;

const QString kEmp = QStringLiteral("SELECT EMPNO FROM ORVEK_VEN.CASO_EMP WHERE ");

Binds bind(const char* name, const QVariant& value) {
    return {{QString::fromLatin1(name), value}};
}

TEST_F(ConversionCasesTest, DateColumnsReadTextsByTheSessionsDateFormat) {
    brazilianSettings();
    expectCases({
        {kEmp + "HIREDATE > '01/01/1981' ORDER BY EMPNO", {}, {"20", "30"}},
        {kEmp + "'20/02/1981' = HIREDATE", {}, {"20"}},
        {kEmp + "HIREDATE = :D", bind("D", "17/12/1980"), {"10"}},
        {kEmp + "HIREDATE > :D ORDER BY EMPNO", bind("D", "01/01/1981"), {"20", "30"}},
        {kEmp + "HIREDATE BETWEEN '01/01/1981' AND '31/12/1981'", {}, {"20"}},
        {kEmp + "HIREDATE NOT BETWEEN :A AND :B ORDER BY EMPNO",
         {{"A", "01/01/1981"}, {"B", "31/12/1981"}},
         {"10", "30"}},
        {kEmp + "HIREDATE IN ('17/12/1980', '01/06/1982') ORDER BY EMPNO", {}, {"10", "30"}},
        {kEmp + "HIREDATE = 'ontem'", {}, {}, 1858},
        {kEmp + "HIREDATE = '31/02/1981'", {}, {}, 1839},
    });
}

TEST_F(ConversionCasesTest, NumberColumnsReadTextsByTheSessionsNumberFormat) {
    brazilianSettings();
    expectCases({
        {kEmp + "SAL = '800,2'", {}, {"10"}},
        {kEmp + "SAL > :S", bind("S", "1250,1"), {"20"}},
        {kEmp + "SAL = :S", bind("S", "1600,30"), {"20"}},
        {kEmp + "SAL IN ('800,2', '1600,3') ORDER BY EMPNO", {}, {"10", "20"}},
        {kEmp + "SAL BETWEEN :A AND :B", {{"A", "800"}, {"B", "1000"}}, {"10"}},
        {kEmp + "EMPNO = '10'", {}, {"10"}},
        {kEmp + "EMPNO = :E", bind("E", "20"), {"20"}},
        {kEmp + "EMPNO = :E", bind("E", 30), {"30"}},
        {kEmp + "SAL = :S", bind("S", "oitocentos"), {}, 1722},
    });
}

TEST_F(ConversionCasesTest, TextColumnsComparedWithNumbersAreReadAsNumbers) {
    expectCases({
        {kEmp + "CODIGO = 5", {}, {"30"}},
        {kEmp + "5 = CODIGO", {}, {"30"}},
        {kEmp + "CODIGO > 6 ORDER BY EMPNO", {}, {"10", "20"}},
        {kEmp + "CODIGO IN (7, 10) ORDER BY EMPNO", {}, {"10", "20"}},
        {kEmp + "CODIGO BETWEEN 4 AND 8 ORDER BY EMPNO", {}, {"10", "30"}},
        {kEmp + "CODIGO = EMPNO - 3", {}, {"10"}},
        {kEmp + "TO_CHAR(HIREDATE, 'YYYY') = 1981", {}, {"20"}},
        // Compared as texts, '05' is not '5' and '7' is greater than '10'.
        {kEmp + "CODIGO = '5'", {}, {}},
        {kEmp + "CODIGO > '6' ORDER BY EMPNO", {}, {"10"}},
        // A row that holds no number fails the statement.
        {"SELECT COUNT(*) FROM ORVEK_VEN.CASO_COD WHERE CODIGO = 1", {}, {}, 1722},
        {"SELECT COUNT(*) FROM ORVEK_VEN.CASO_COD WHERE CODIGO = '1'", {}, {"1"}},
    });
}

TEST_F(ConversionCasesTest, TextLiteralsCompareBlankPaddedAndVarchar2ValuesDoNot) {
    expectCases({
        {"SELECT 1 FROM DUAL WHERE 'a' = 'a '", {}, {"1"}},
        {"SELECT 1 FROM DUAL WHERE 'a ' > 'a'", {}, {}},
        {"SELECT 1 FROM DUAL WHERE 'a' < 'a b'", {}, {"1"}},
        {kEmp + "ENAME = 'ANA'", {}, {"10"}},
        {kEmp + "ENAME = 'ANA '", {}, {}},
        {kEmp + "ENAME = :N", bind("N", "ANA "), {}},
        // CHAR columns hold their values padded to the declared size and compare padded.
        {kEmp + "SIGLA = 'A'", {}, {"10"}},
        {kEmp + "SIGLA = 'AB '", {}, {"30"}},
        {"SELECT SIGLA || '|' FROM ORVEK_VEN.CASO_EMP WHERE EMPNO = 10", {}, {"A  |"}},
        {"SELECT LENGTH(SIGLA) FROM ORVEK_VEN.CASO_EMP WHERE EMPNO = 30", {}, {"3"}},
    });
}

}  // namespace
}  // namespace hostdb::test
