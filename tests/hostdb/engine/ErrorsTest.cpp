/*
 * Checks that failing SQL reports Oracle's error codes and texts and leaves the data as it was.
 * The fixture builds a parent and a child table with one row each; the tests run statements
 * against them and compare the code or the text of the error thrown. Statements that fail are
 * tried both in autocommit mode and inside an open transaction, with a count taken before and
 * after, and a failing block must take back the insert it had already made.
 */
#include "TestDatabase.h"

#include "hostdb/core/OracleError.h"

namespace hostdb::test {
namespace {

// Child 10 refers to parent 1, so deleting that parent violates the foreign key, and so does a
// child of a parent that does not exist.
class ErrorsTest : public HostDbTest {
  protected:
    void SetUp() override {
        conn().execute(
            QStringLiteral("CREATE TABLE ORVEK_VEN.PAI (ID NUMBER(5) PRIMARY KEY, "
                           "NOME VARCHAR2(20) NOT NULL)"));
        conn().execute(
            QStringLiteral("CREATE TABLE ORVEK_VEN.FILHO (ID NUMBER(5) PRIMARY KEY, "
                           "ID_PAI NUMBER(5) REFERENCES PAI(ID))"));
        conn().execute(QStringLiteral("INSERT INTO ORVEK_VEN.PAI VALUES (1, 'UM')"));
        conn().execute(QStringLiteral("INSERT INTO ORVEK_VEN.FILHO VALUES (10, 1)"));
    }
    qlonglong count(const QString& table) {
        return conn()
            .query(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table))
            .rows[0][0]
            .toLongLong();
    }
};

TEST_F(ErrorsTest, CarryOracleCodeAndText) {
    struct Case {
        const char* sql;
        const char* expectedText;
    };
    // The statements share one connection and one set of rows: later cases need parent 1 and child
    // 10 still in place after the earlier failures. Setting NOME to '' counts as NULL, as in
    // Oracle, and so breaks NOT NULL.
    const Case cases[] = {
        {"INSERT INTO ORVEK_VEN.PAI VALUES (1, 'DE NOVO')",
         "ORA-00001: unique constraint (PAI.ID) violated"},
        {"SELECT NAO_EXISTE FROM ORVEK_VEN.PAI", "ORA-00904: \"NAO_EXISTE\": invalid identifier"},
        {"SELECT * FROM ORVEK_VEN.NAO_EXISTE", "ORA-00942: table or view does not exist"},
        {"SELECT * FROM NAO_EXISTE", "ORA-00942: table or view does not exist"},
        {"INSERT INTO ORVEK_VEN.PAI (ID) VALUES (2)",
         "ORA-01400: cannot insert NULL into (\"PAI\".\"NOME\")"},
        {"UPDATE ORVEK_VEN.PAI SET NOME = '' WHERE ID = 1",
         "ORA-01400: cannot insert NULL into (\"PAI\".\"NOME\")"},
        {"SELECT 1 / 0 FROM DUAL", "ORA-01476: divisor is equal to zero"},
        {"INSERT INTO ORVEK_VEN.FILHO VALUES (11, 99)",
         "ORA-02291: integrity constraint violated - parent key not found"},
        {"DELETE FROM ORVEK_VEN.PAI WHERE ID = 1",
         "ORA-02292: integrity constraint violated - child record found"},
        {"BEGIN RAISE_APPLICATION_ERROR(-20001, 'Pedido bloqueado'); END;",
         "ORA-20001: Pedido bloqueado"},
    };
    for (const Case& c : cases) {
        // Names the statement in a failure message, since the cases share the same check.
        SCOPED_TRACE(c.sql);
        EXPECT_EQ(oracleErrorText([&] { conn().execute(QString::fromUtf8(c.sql)); }),
                  QString::fromUtf8(c.expectedText));
    }
}

TEST_F(ErrorsTest, MalformedSqlIsAnErrorNeverACrash) {
    const char* statements[] = {
        "SELEC * FROM DUAL",
        "SELECT * FROM",
        "SELECT (1 FROM DUAL",
        "SELECT 'sem fim FROM DUAL",
        "",
        "   ",
        "/* so um comentario */",
        ";",
        "SELECT 1 FROM DUAL; SELECT 2 FROM DUAL",
        "INSERT INTO ORVEK_VEN.PAI VALUES (",
        "BEGIN NULL; ",
        "DECLARE x NUMBER; BEGIN x := ; END;",
        "SET ROLE",
        "CREATE GLOBAL TEMPORARY TABLE ORVEK.T (",
        "UPDATE SET X = 1",
        "\x01\x02\x03",
    };
    // Only the ORA- prefix is checked, not which code comes. Input that holds no statement at all,
    // such as blanks or a lone comment, must fail too rather than pass as nothing to do.
    for (const char* sql : statements) {
        SCOPED_TRACE(sql);
        const QString text = oracleErrorText([&] { conn().execute(QString::fromUtf8(sql)); });
        EXPECT_TRUE(text.startsWith(QLatin1String("ORA-"))) << text.toStdString();
    }
    // The connection still serves.
    EXPECT_EQ(conn().query(QStringLiteral("SELECT DUMMY FROM DUAL")).rows.size(), 1);
}

// The text names :ID but no binds are passed, which Oracle reports as ORA-01008.
TEST_F(ErrorsTest, MissingBindIsReported) {
    EXPECT_EQ(oracleErrorCode([&] {
                  conn().query(QStringLiteral("SELECT * FROM ORVEK_VEN.PAI WHERE ID = :ID"));
              }),
              1008);
}

TEST_F(ErrorsTest, FailingStatementChangesNothing) {
    // Gives the table parents 1 and 2. Child 10 still refers to parent 1, which is what makes the
    // DELETE below fail.
    conn().execute(QStringLiteral("INSERT INTO ORVEK_VEN.PAI VALUES (2, 'DOIS')"));
    struct Case {
        const char* sql;
        const char* table;
        const char* check;  // a count that must stay as it was
    };
    const Case cases[] = {
        // The second row of the INSERT ... SELECT collides after the first went in.
        {"INSERT INTO ORVEK_VEN.PAI SELECT ID + 1, NOME FROM ORVEK_VEN.PAI", "ORVEK_VEN.PAI",
         "SELECT COUNT(*) FROM ORVEK_VEN.PAI"},
        // Division by zero on the second row after the first was updated.
        {"UPDATE ORVEK_VEN.PAI SET NOME = 'X' || (10 / (ID - 2))", "ORVEK_VEN.PAI",
         "SELECT COUNT(*) FROM ORVEK_VEN.PAI WHERE NOME = 'X'"},
        {"DELETE FROM ORVEK_VEN.PAI", "ORVEK_VEN.PAI", "SELECT COUNT(*) FROM ORVEK_VEN.PAI"},
    };
    // In autocommit mode a failure must leave no transaction open; inside a transaction it must
    // undo only the statement and leave the transaction running.
    for (bool inTransaction : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.sql) + (inTransaction ? " (transaction)" : " (autocommit)"));
            if (inTransaction) conn().beginTransaction();
            const qlonglong before =
                conn().query(QString::fromUtf8(c.check)).rows[0][0].toLongLong();
            // A code of 0 would mean that the statement raised no error; which error it is does
            // not matter here.
            EXPECT_NE(oracleErrorCode([&] { conn().execute(QString::fromUtf8(c.sql)); }), 0);
            // Counted before the rollback, so inside a transaction it is the failing statement's
            // own undo that is tested.
            EXPECT_EQ(conn().query(QString::fromUtf8(c.check)).rows[0][0].toLongLong(), before);
            EXPECT_EQ(conn().inTransaction(), inTransaction);
            // Ends the transaction so that the next case can begin one of its own.
            if (inTransaction) conn().rollback();
        }
    }
    EXPECT_EQ(count(QStringLiteral("ORVEK_VEN.PAI")), 2);
}

TEST_F(ErrorsTest, FailingBlockUndoesItsWork) {
    const QString block = QStringLiteral(
        "BEGIN INSERT INTO ORVEK_VEN.PAI VALUES (5, 'CINCO'); "
        "RAISE_APPLICATION_ERROR(-20001, 'falhou'); END;");
    // The code comes back positive although the block raises it as -20001.
    EXPECT_EQ(oracleErrorCode([&] { conn().execute(block); }), 20001);
    // Parent 5 was inserted before the block raised its error, so a count of 1, the fixture's row
    // alone, shows that the insert was taken back.
    EXPECT_EQ(count(QStringLiteral("ORVEK_VEN.PAI")), 1);
    EXPECT_FALSE(conn().inTransaction());
}

}  // namespace
}  // namespace hostdb::test
