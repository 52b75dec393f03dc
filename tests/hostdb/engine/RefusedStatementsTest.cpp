/*
 * Verifies that one call carries one statement and that SQLite's own commands are refused. SetUp
 * makes the table ALVO with a single row, which many of the refused texts try to delete, drop or
 * add to. After each refusal the test looks for side effects: the row count, a table NOVA and a
 * file on disk. The cases share one database, so damage done by one shows in those after it too.
 */
#include "TestDatabase.h"

#include "hostdb/core/OracleError.h"

#include <QDir>
#include <QFileInfo>

namespace hostdb::test {
namespace {

class RefusedStatementsTest : public HostDbTest {
  protected:
    void SetUp() override {
        conn().execute(QStringLiteral("CREATE TABLE ORVEK_VEN.ALVO (ID NUMBER(5) PRIMARY KEY)"));
        conn().execute(QStringLiteral("INSERT INTO ORVEK_VEN.ALVO VALUES (1)"));
    }
    // Any error counts as absence, so the answer is only meaningful for a table the session may
    // read.
    bool tableExists(const QString& schemaAndTable) {
        return oracleErrorCode([&] {
                   conn().query(QStringLiteral("SELECT COUNT(*) FROM ") + schemaAndTable);
               }) == 0;
    }
    // If ALVO were dropped, this query would raise an error instead of giving a count, which also
    // fails the test.
    qlonglong rows() {
        return conn()
            .query(QStringLiteral("SELECT COUNT(*) FROM ORVEK_VEN.ALVO"))
            .rows[0][0]
            .toLongLong();
    }
    // Only builds the path; the file would appear if an ATTACH or VACUUM INTO of the cases ran.
    QString strayFile() const { return QDir(db.directory()).filePath(QStringLiteral("x.sqlite")); }
};

// Text after the first statement is refused, whatever the first one is; nothing of either runs.
TEST_F(RefusedStatementsTest, OneStatementPerCall) {
    const QString attach = QStringLiteral("ATTACH DATABASE '%1' AS X").arg(strayFile());
    struct Case {
        QString sql;
        int code;
    };
    // The code depends on what comes first: 911 for text after an ordinary statement, 6550 for
    // text after a block's END, 900 for a command the database does not know. In the UPDATE case
    // the first semicolon lies in a comment, so the statement ends at the second one.
    const Case cases[] = {
        {QStringLiteral("SELECT 1 FROM DUAL; SELECT 2 FROM DUAL"), 911},
        {QStringLiteral("CREATE TABLE ORVEK_VEN.NOVA (A NUMBER); ") + attach, 911},
        {QStringLiteral("CREATE TABLE ORVEK_VEN.NOVA (A NUMBER);\nDROP TABLE ORVEK_VEN.ALVO"), 911},
        {QStringLiteral("DROP TABLE ORVEK_VEN.ALVO; PRAGMA writable_schema = 1"), 911},
        {QStringLiteral("DELETE FROM ORVEK_VEN.ALVO; DROP TABLE ORVEK_VEN.ALVO"), 911},
        {QStringLiteral("INSERT INTO ORVEK_VEN.ALVO VALUES (2); ") + attach, 911},
        {QStringLiteral("UPDATE ORVEK_VEN.ALVO SET ID = 3 /* ; */; DELETE FROM ORVEK_VEN.ALVO"),
         911},
        {QStringLiteral("COMMIT; DELETE FROM ORVEK_VEN.ALVO"), 911},
        {QStringLiteral("SAVEPOINT A; DELETE FROM ORVEK_VEN.ALVO"), 911},
        {QStringLiteral("CALL ORVEK.SET_NLS_PARAMETERS(); DELETE FROM ORVEK_VEN.ALVO"), 911},
        {QStringLiteral("SET ROLE NONE; DELETE FROM ORVEK_VEN.ALVO"), 911},
        {QStringLiteral("BEGIN NULL; END; DELETE FROM ORVEK_VEN.ALVO"), 6550},
        // SQLite's own commands are no statements of the database.
        {attach, 900},
        {QStringLiteral("DETACH DATABASE ORVEK_VEN"), 900},
        {QStringLiteral("PRAGMA writable_schema = 1"), 900},
        {QStringLiteral("VACUUM INTO '%1'").arg(strayFile()), 900},
        {QStringLiteral("VACUUM"), 900},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql.toStdString());
        EXPECT_EQ(oracleErrorCode([&] { conn().execute(c.sql); }), c.code);
        EXPECT_EQ(rows(), 1);
        EXPECT_FALSE(tableExists(QStringLiteral("ORVEK_VEN.NOVA")));
        EXPECT_FALSE(QFileInfo::exists(strayFile()));
    }
    // Quotes, comments and terminators are no second statement.
    EXPECT_EQ(conn()
                  .query(QStringLiteral("SELECT 'a;b' AS T FROM DUAL -- ; DROP\n;;"))
                  .rows[0][0]
                  .toString(),
              QStringLiteral("a;b"));
    // No row has ID 99, so ALVO stays as it was; the point is that a semicolon followed by a slash
    // line passes as the end of one statement.
    conn().execute(QStringLiteral("DELETE FROM ORVEK_VEN.ALVO WHERE ID = 99;\n/"));
}

}  // namespace
}  // namespace hostdb::test
