/*
 * The tests drive the engine past its limits for nesting depth, recursion and date range, and
 * expect an Oracle error code each time. codeOf() reduces a statement to its code, with 0 for
 * success, so cases can be listed as data. After the nesting and recursion errors, expectAlive()
 * queries the same connection to show that it is still usable. The date test reads its table back
 * instead, to show that refused statements changed nothing.
 */
#include "TestDatabase.h"
#include "hostdb/core/OracleError.h"

#include <QDate>

namespace hostdb::test {
namespace {

// Returning a QString also lets string literals be joined to the result with + on either side.
QString repeated(const char* piece, int times) {
    return QString::fromUtf8(piece).repeated(times);
}

class InputLimitsTest : public HostDbTest {
  protected:
    // SELECTs go through execute() too; only the error matters here, and rows are not looked at.
    int codeOf(const QString& sql, const Binds& binds = {}) {
        return oracleErrorCode([&] { conn().execute(sql, binds); });
    }
    // The process is alive and the connection still answers.
    void expectAlive() {
        EXPECT_EQ(conn().query(QStringLiteral("SELECT 1 FROM DUAL")).rows[0][0], 1);
    }
};

// Text nested 100 000 deep, in expressions and in blocks, is an ORA error, never a crash.
TEST_F(InputLimitsTest, DeepNestingIsAnError) {
    const int deep = 100000;
    struct Case {
        QString sql;
        int code;
    };
    // Chains inside nested parentheses: each level alone passes, together they are too deep.
    QString chains = QStringLiteral("1");
    // Each pass wraps the text so far in parentheses and appends 999 additions. After 200 passes
    // that is 200 levels and 199 800 additions in about 400 000 characters.
    for (int i = 0; i < 200; ++i)
        chains = QLatin1Char('(') + chains + repeated("+1", 999) + QLatin1Char(')');
    // Openers and closers balance, so depth is the only reason to refuse these texts. Expressions
    // end in 900 and blocks in 6550; the last case gives 900 because its depth lies in the
    // assigned expression, not in the block around it.
    const Case cases[] = {
        {"SELECT " + repeated("(", deep) + "1" + repeated(")", deep) + " FROM DUAL", 900},
        {"SELECT " + repeated("- ", deep) + "1 FROM DUAL", 900},
        {"SELECT 1 FROM DUAL WHERE " + repeated("NOT ", deep) + "1 = 1", 900},
        {"SELECT 1 FROM DUAL WHERE 1" + repeated(" = 1", deep), 900},
        {"SELECT 1 FROM DUAL WHERE NULL" + repeated(" IS NULL", deep), 900},
        {"SELECT " + repeated("NVL(", deep) + "1" + repeated(", 1)", deep) + " FROM DUAL", 900},
        {"SELECT " + repeated("(SELECT ", deep) + "1" + repeated(" FROM DUAL)", deep) +
             " FROM DUAL",
         900},
        {"SELECT " + chains + " FROM DUAL", 900},
        {"BEGIN " + repeated("BEGIN ", deep) + "NULL;" + repeated(" END;", deep) + " END;", 6550},
        {"BEGIN " + repeated("IF 1 = 1 THEN ", deep) + "NULL;" + repeated(" END IF;", deep) +
             " END;",
         6550},
        {"BEGIN " + repeated("LOOP ", deep) + "EXIT;" + repeated(" END LOOP;", deep) + " END;",
         6550},
        {"DECLARE X NUMBER; BEGIN X := " + repeated("(", deep) + "1" + repeated(")", deep) +
             "; END;",
         900},
    };
    for (const Case& c : cases) {
        // The statements run to hundreds of thousands of characters, so the trace shows only how
        // each begins.
        SCOPED_TRACE(c.sql.left(60).toStdString());
        const int code = codeOf(c.sql);
        // Separates a statement that was accepted from one refused with another code.
        EXPECT_NE(code, 0);
        EXPECT_EQ(code, c.code);
    }
    expectAlive();

    // What real statements nest stays well inside the limits.
    EXPECT_EQ(codeOf("BEGIN " + repeated("BEGIN ", 50) + "NULL;" + repeated(" END;", 50) + " END;"),
              0);
    // Checks the value as well, since parentheses must not change the result.
    EXPECT_EQ(conn()
                  .query("SELECT " + repeated("(", 50) + "1" + repeated(")", 50) + " FROM DUAL")
                  .rows[0][0],
              1);
}

// A routine whose statement calls the routine again stops at Oracle's recursion limit.
TEST_F(InputLimitsTest, EndlessRecursiveStatementsStop) {
    // The function runs the very query that called it, on the same session, so each level enters
    // the engine again. Without a limit this would go on until the native stack ran out.
    db.database().packages().addFunction(
        QStringLiteral("ORVEK.PKG_TESTE.DE_NOVO"), [](Session& session, const QVariantList&) {
            return session.query(QStringLiteral("SELECT ORVEK.PKG_TESTE.DE_NOVO() FROM DUAL"))
                .rows[0][0];
        });
    EXPECT_EQ(codeOf(QStringLiteral("SELECT ORVEK.PKG_TESTE.DE_NOVO() FROM DUAL")), 36);
    expectAlive();
}

// Dates stay in the DATE range: arithmetic, ADD_MONTHS, TO_DATE and binds beyond it are
// refused with ORA-01841 and store nothing.
TEST_F(InputLimitsTest, DatesBeyondTheRangeAreRefused) {
    conn().execute(QStringLiteral("CREATE TABLE ORVEK_VEN.DATAS (ID NUMBER, D DATE)"));
    struct Case {
        QString sql;
        Binds binds;
    };
    // Some cases miss by one step: a month after 01/12/9999 and a day after 31/12/9999 both fall
    // in year 10000. Others are far out: 1e7 days is about 27 000 years and 100 000 months about 8
    // 300. QDate can hold year 10000 and year -5000, so binds need the check too.
    const Case cases[] = {
        {QStringLiteral("INSERT INTO ORVEK_VEN.DATAS VALUES (1, SYSDATE + 1e12)"), {}},
        {QStringLiteral("INSERT INTO ORVEK_VEN.DATAS VALUES (1, SYSDATE - 1e7)"), {}},
        {QStringLiteral("INSERT INTO ORVEK_VEN.DATAS VALUES (1, ADD_MONTHS(SYSDATE, 1000000))"),
         {}},
        {QStringLiteral("INSERT INTO ORVEK_VEN.DATAS VALUES (1, "
                        "ADD_MONTHS(TO_DATE('01/12/9999', 'DD/MM/YYYY'), 1))"),
         {}},
        {QStringLiteral("INSERT INTO ORVEK_VEN.DATAS VALUES (1, "
                        "TO_DATE('31/12/9999', 'DD/MM/YYYY') + 1)"),
         {}},
        {QStringLiteral("INSERT INTO ORVEK_VEN.DATAS VALUES (1, :D)"),
         {{QStringLiteral("D"), QDate(10000, 1, 1)}}},
        {QStringLiteral("INSERT INTO ORVEK_VEN.DATAS VALUES (1, :D)"),
         {{QStringLiteral("D"), QDateTime(QDate(-5000, 1, 1), QTime(0, 0))}}},
        {QStringLiteral("SELECT ADD_MONTHS(SYSDATE, -100000) FROM DUAL"), {}},
        {QStringLiteral("UPDATE ORVEK_VEN.DATAS SET D = D + 1e12"), {}},
    };
    // This row must exist before the loop: the UPDATE case computes D + 1e12 for each row and
    // would have nothing to refuse in an empty table.
    conn().execute(QStringLiteral("INSERT INTO ORVEK_VEN.DATAS VALUES (0, SYSDATE)"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql.toStdString());
        EXPECT_EQ(codeOf(c.sql, c.binds), 1841);
    }
    // Year 0 is refused although years on both sides of it are accepted.
    EXPECT_EQ(codeOf(QStringLiteral("SELECT TO_DATE('01/01/0000', 'DD/MM/YYYY') FROM DUAL")), 1841);
    // The table holds its one good row and reads back.
    const ResultSet rows = conn().query(QStringLiteral("SELECT ID, D FROM ORVEK_VEN.DATAS"));
    // One row means that none of the refused INSERTs left anything. The assertion is fatal because
    // rows[0] is read next.
    ASSERT_EQ(rows.rows.size(), 1);
    EXPECT_TRUE(rows.rows[0][1].toDateTime().isValid());

    // The ends of the range themselves are dates.
    EXPECT_EQ(codeOf(QStringLiteral("INSERT INTO ORVEK_VEN.DATAS VALUES (2, :D)"),
                     {{QStringLiteral("D"), QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59))}}),
              0);
    EXPECT_EQ(codeOf(QStringLiteral("INSERT INTO ORVEK_VEN.DATAS VALUES (3, :D)"),
                     {{QStringLiteral("D"), QDate(1, 1, 1)}}),
              0);
}

}  // namespace
}  // namespace hostdb::test
