/*
 * Fills a few small tables before each test, runs statements against them and turns the answers
 * into text that can be compared with the expected text. A result passes through caseRows, which
 * joins the caseText of each value with a bar, so the tests never compare raw variants. Cases in
 * one list share a connection and its data, and therefore see what earlier cases changed. Errors
 * arrive as OracleError exceptions, which expectCases turns into a comparison of codes and the
 * other helpers let through to the caller.
 */
#include "OracleCases.h"

#include <cmath>

namespace hostdb::test {

QString caseText(const QVariant& value) {
    // NULL is tested first because converting a null variant to text or a number would give an
    // empty string or 0, which would look like a real value.
    if (!value.isValid() || value.isNull()) return QStringLiteral("<null>");
    switch (value.typeId()) {
        case QMetaType::Double:
            // Fifteen significant digits hide the tail of a double, so 0.30000000000000004 prints
            // as 0.3. A case about exact equality must therefore compare inside its SQL.
            return QString::number(value.toDouble(), 'g', 15);
        case QMetaType::QDateTime: {
            const QDateTime d = value.toDateTime();
            return d.toString(d.time() == QTime(0, 0) ? QStringLiteral("dd/MM/yyyy")
                                                      : QStringLiteral("dd/MM/yyyy HH:mm:ss"));
        }
        default:
            // Text is not trimmed, so the padding of a CHAR(3) stays visible: 'AB' comes out with
            // one blank after it.
            return value.toString();
    }
}

QStringList caseRows(const ResultSet& result) {
    QStringList out;
    for (const QVariantList& row : result.rows) {
        QStringList values;
        for (const QVariant& v : row) values << caseText(v);
        out << values.join(u'|');
    }
    return out;
}

void OracleCasesTest::SetUp() {
    const QStringList setup = {
        "CREATE TABLE ORVEK_VEN.CASO_EMP (EMPNO NUMBER(4) PRIMARY KEY, ENAME VARCHAR2(10), "
        "NOME VARCHAR2(10 CHAR), CODIGO VARCHAR2(6), HIREDATE DATE, SAL NUMBER(7,2), "
        "SIGLA CHAR(3))",
        "INSERT INTO ORVEK_VEN.CASO_EMP (EMPNO, ENAME, CODIGO, HIREDATE, SAL, SIGLA) "
        "VALUES (30, 'CARLA', '05', TO_DATE('01/06/1982', 'DD/MM/YYYY'), 1250.1, 'AB')",
        "INSERT INTO ORVEK_VEN.CASO_EMP (EMPNO, ENAME, CODIGO, HIREDATE, SAL, SIGLA) "
        "VALUES (10, 'ANA', '7', TO_DATE('17/12/1980', 'DD/MM/YYYY'), 800.2, 'A')",
        "INSERT INTO ORVEK_VEN.CASO_EMP (EMPNO, ENAME, CODIGO, HIREDATE, SAL, SIGLA) "
        "VALUES (20, 'BETO', '10', TO_DATE('20/02/1981', 'DD/MM/YYYY'), 1600.3, 'XYZ')",
        "CREATE TABLE ORVEK_VEN.CASO_COD (CODIGO VARCHAR2(6))",
        "INSERT INTO ORVEK_VEN.CASO_COD VALUES ('1')",
        "INSERT INTO ORVEK_VEN.CASO_COD VALUES ('X1')",
        "CREATE TABLE ORVEK_VEN.CASO_VALOR (V NUMBER(10,2))",
        "CREATE TABLE ORVEK_VEN.CASO_LOG (ID NUMBER(5) PRIMARY KEY)",
        "CREATE SEQUENCE ORVEK_VEN.SQ_CASO START WITH 1 INCREMENT BY 1",
    };
    for (const QString& statement : setup) conn().execute(statement);
    // Ten binary doubles of 0.1 add up to 0.9999999999999999, so a SUM that equals 1 shows decimal
    // arithmetic.
    for (int i = 0; i < 10; ++i)
        conn().execute(QStringLiteral("INSERT INTO ORVEK_VEN.CASO_VALOR VALUES (0.1)"));
}

void OracleCasesTest::brazilianSettings() {
    conn().execute(QStringLiteral("BEGIN ORVEK.SET_NLS_PARAMETERS; END;"));
}

void OracleCasesTest::expectCases(const std::vector<OracleCase>& cases) {
    expectCases(conn(), cases);
}

// The binds go into the trace because several cases repeat one statement with different values. A
// failed case does not stop the list, but the cases after it may then fail as well, since they run
// on the data it left.
void OracleCasesTest::expectCases(Connection& connection, const std::vector<OracleCase>& cases) {
    for (const OracleCase& c : cases) {
        QStringList bound;
        for (auto it = c.binds.cbegin(); it != c.binds.cend(); ++it)
            bound << it.key() + u'=' + it.value().toString();
        SCOPED_TRACE((c.statement + u' ' + bound.join(u',')).toStdString());
        try {
            const ResultSet rs = connection.query(c.statement, c.binds);
            // Getting here means that the statement raised no error, which is itself a failure
            // when a code was expected. The rows are printed to show what came back instead.
            if (c.oraCode != 0) {
                ADD_FAILURE() << "expected ORA-" << c.oraCode << ", got rows "
                              << caseRows(rs).join(u';').toStdString();
                continue;
            }
            EXPECT_EQ(caseRows(rs), c.rows);
        } catch (const OracleError& e) {
            // When rows were expected oraCode is 0, so an unexpected error fails this comparison
            // and its text is shown.
            EXPECT_EQ(e.code(), c.oraCode) << e.text().toStdString();
        }
    }
}

// The binds are taken by value, so what the block writes to :R lands in this copy and the caller's
// map keeps its values. If :R has no value after the run, the answer is "<null>".
QString OracleCasesTest::blockResult(const QString& block, Binds binds) {
    conn().run(block, binds);
    return caseText(binds.value(QStringLiteral("R")));
}

QStringList OracleCasesTest::rows(const QString& sql, const Binds& binds) {
    return caseRows(conn().query(sql, binds));
}

// Only the first row is returned, with its values still joined by bars if there are several. No
// rows and a NULL give different texts, so a test can tell them apart.
QString OracleCasesTest::scalar(const QString& sql, const Binds& binds) {
    const QStringList r = rows(sql, binds);
    return r.isEmpty() ? QStringLiteral("<no rows>") : r.first();
}

}  // namespace hostdb::test
