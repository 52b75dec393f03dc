/*
 * Tests when work becomes visible outside the connection that did it. conn() does most of the
 * writing and a second connection, other, acts as the observer: seenByMe counts rows including
 * pending ones, seenByOther only what is committed. Comparing the two with inTransaction() tells a
 * commit from a rollback, since both end the transaction. Work outside beginTransaction() commits
 * by itself.
 */
#include "TestDatabase.h"

#include "hostdb/core/OracleError.h"

namespace hostdb::test {
namespace {

class TransactionsTest : public HostDbTest {
  protected:
    void SetUp() override {
        conn().execute(QStringLiteral("CREATE TABLE ORVEK_VEN.NOTA (ID NUMBER(5) PRIMARY KEY)"));
        other = db.connect();
    }
    // Rows as the other connection sees them (only committed work).
    qlonglong seenByOther() {
        return other->query(QStringLiteral("SELECT COUNT(*) FROM ORVEK_VEN.NOTA"))
            .rows[0][0]
            .toLongLong();
    }
    qlonglong seenByMe() {
        return conn()
            .query(QStringLiteral("SELECT COUNT(*) FROM ORVEK_VEN.NOTA"))
            .rows[0][0]
            .toLongLong();
    }
    // Opened in SetUp after NOTA exists; as a member of the derived class it is closed before the
    // base fixture's own members are destroyed.
    std::unique_ptr<Connection> other;
};

TEST_F(TransactionsTest, AutocommitByDefault) {
    EXPECT_FALSE(conn().inTransaction());
    EXPECT_EQ(conn().execute(QStringLiteral("INSERT INTO ORVEK_VEN.NOTA VALUES (1)")), 1);
    EXPECT_FALSE(conn().inTransaction());
    EXPECT_EQ(seenByOther(), 1);
}

TEST_F(TransactionsTest, ExplicitTransactionCommitsOrRollsBack) {
    struct Case {
        const char* name;
        std::function<void(Connection&)> finish;
        qlonglong expected;
    };
    // The methods and the SQL statements have to end a transaction in the same way, also when
    // COMMIT runs inside a block.
    const Case cases[] = {
        {"commit()", [](Connection& c) { c.commit(); }, 1},
        {"rollback()", [](Connection& c) { c.rollback(); }, 0},
        {"COMMIT statement", [](Connection& c) { c.execute(QStringLiteral("COMMIT")); }, 1},
        {"ROLLBACK statement", [](Connection& c) { c.execute(QStringLiteral("ROLLBACK")); }, 0},
        {"COMMIT inside a block",
         [](Connection& c) { c.execute(QStringLiteral("BEGIN COMMIT; END;")); }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Runs outside a transaction and so commits at once; without it the row left by a
        // committing case would clash with the primary key 1 inserted next.
        conn().execute(QStringLiteral("DELETE FROM ORVEK_VEN.NOTA"));
        conn().beginTransaction();
        conn().execute(QStringLiteral("INSERT INTO ORVEK_VEN.NOTA VALUES (1)"));
        EXPECT_TRUE(conn().inTransaction());
        EXPECT_EQ(seenByMe(), 1);
        EXPECT_EQ(seenByOther(), 0);
        c.finish(conn());
        EXPECT_FALSE(conn().inTransaction());
        EXPECT_EQ(seenByOther(), c.expected);
        EXPECT_EQ(seenByMe(), c.expected);
    }
}

// No transaction is opened beforehand; the block's own COMMIT has to publish both rows and leave
// none open.
TEST_F(TransactionsTest, BlockCommitsItsOwnWork) {
    conn().execute(
        QStringLiteral("BEGIN INSERT INTO ORVEK_VEN.NOTA VALUES (1); "
                       "INSERT INTO ORVEK_VEN.NOTA VALUES (2); COMMIT; END;"));
    EXPECT_FALSE(conn().inTransaction());
    EXPECT_EQ(seenByOther(), 2);
}

TEST_F(TransactionsTest, SavepointsUndoPartOfTheWork) {
    conn().beginTransaction();
    conn().execute(QStringLiteral("INSERT INTO ORVEK_VEN.NOTA VALUES (1)"));
    conn().execute(QStringLiteral("SAVEPOINT antes_do_dois"));
    conn().execute(QStringLiteral("INSERT INTO ORVEK_VEN.NOTA VALUES (2)"));
    // Undoes row 2 only: row 1 stays pending and the transaction stays open, so the commit below
    // still has work to publish.
    conn().execute(QStringLiteral("ROLLBACK TO SAVEPOINT antes_do_dois"));
    EXPECT_EQ(seenByMe(), 1);
    EXPECT_TRUE(conn().inTransaction());
    conn().commit();
    EXPECT_EQ(seenByOther(), 1);
    // The commit discarded the savepoint, so going back to its name is an error.
    EXPECT_EQ(oracleErrorCode([&] { conn().execute(QStringLiteral("ROLLBACK TO antes_do_dois")); }),
              1086);
}

TEST_F(TransactionsTest, DdlCommitsPendingWork) {
    conn().beginTransaction();
    conn().execute(QStringLiteral("INSERT INTO ORVEK_VEN.NOTA VALUES (1)"));
    conn().execute(QStringLiteral("CREATE TABLE ORVEK_VEN.OUTRA (ID NUMBER)"));
    EXPECT_FALSE(conn().inTransaction());
    // A rollback would also have ended the transaction; the visible row shows that the CREATE
    // TABLE committed it.
    EXPECT_EQ(seenByOther(), 1);
}

TEST_F(TransactionsTest, TwoConnectionsSeeEachOthersCommittedWork) {
    other->execute(QStringLiteral("INSERT INTO ORVEK_VEN.NOTA VALUES (7)"));
    EXPECT_EQ(seenByMe(), 1);
    // Without a WHERE it hits the single row the other connection inserted, so the key goes from 7
    // to 8 and the change is read back from the other side.
    conn().execute(QStringLiteral("UPDATE ORVEK_VEN.NOTA SET ID = 8"));
    EXPECT_EQ(other->query(QStringLiteral("SELECT ID FROM ORVEK_VEN.NOTA")).rows[0][0].toLongLong(),
              8);
}

}  // namespace
}  // namespace hostdb::test
