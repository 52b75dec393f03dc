// ROWNUM numbered as rows are read, before the ORDER BY of its own query; sequences handing out
// one value per row, outside transactions; temporary tables emptied at commit or kept for the
// session as declared; a failing statement undoing only its own work.
#include "OracleCases.h"

#include <QElapsedTimer>

namespace hostdb::test {
namespace {

using RownumSequenceCasesTest = OracleCasesTest;

const QString kSequence = QStringLiteral("ORVEK_VEN.SQ_CASO");

// The expected rows depend on the insertion order 30, 10, 20 of the fixture. Changing that order
// in SetUp would change the answers here.
TEST_F(RownumSequenceCasesTest, RownumCountsRowsBeforeTheirOrderBy) {
    const QString emp = QStringLiteral(" FROM ORVEK_VEN.CASO_EMP");
    // A row gets its number only if it passes the condition. With ROWNUM <> 2, CARLA passes as 1,
    // ANA is tried as 2 and fails, and BETO is then tried as 2 again and fails as well, so one row
    // remains. The same rule leaves ROWNUM = 2 empty. A bind of 2.5 admits rows 1 and 2, and the
    // text '3' is compared as a number. In the top-N case the salaries 1600.3 and 1250.1 come
    // first, hence 20 and 30.
    expectCases({
        // The first two rows read (CARLA, ANA: the order they were inserted in), then sorted.
        {"SELECT ENAME" + emp + " WHERE ROWNUM <= 2 ORDER BY ENAME", {}, {"ANA", "CARLA"}},
        {"SELECT ENAME" + emp + " WHERE ROWNUM <= 2 ORDER BY EMPNO DESC", {}, {"CARLA", "ANA"}},
        {"SELECT ROWNUM, ENAME" + emp + " WHERE ROWNUM < 3 ORDER BY ENAME",
         {},
         {"2|ANA", "1|CARLA"}},
        {"SELECT E.*" + emp + " E WHERE ROWNUM = 1 ORDER BY SAL",
         {},
         {"30|CARLA|<null>|05|01/06/1982|1250.1|AB "}},
        // Top-N: the ordered inline view, then ROWNUM.
        {"SELECT * FROM (SELECT EMPNO" + emp + " ORDER BY SAL DESC) WHERE ROWNUM <= 2",
         {},
         {"20", "30"}},
        // Several ROWNUM conditions all hold. (ENAME, not the key: a query of the key alone may
        // read the key's index, in key order.)
        {"SELECT ENAME" + emp + " WHERE ROWNUM <= 3 AND ROWNUM < 2", {}, {"CARLA"}},
        {"SELECT ENAME" + emp + " WHERE ROWNUM < 3 AND ROWNUM <= 5", {}, {"CARLA", "ANA"}},
        {"SELECT ENAME" + emp + " WHERE ROWNUM BETWEEN 1 AND 2 AND SAL > 0", {}, {"CARLA", "ANA"}},
        // The first row read is row 1; when it fails, so does every later one.
        {"SELECT EMPNO" + emp + " WHERE ROWNUM > 1", {}, {}},
        {"SELECT EMPNO" + emp + " WHERE ROWNUM = 2", {}, {}},
        {"SELECT EMPNO" + emp + " WHERE ROWNUM >= 2", {}, {}},
        {"SELECT EMPNO" + emp + " WHERE ROWNUM BETWEEN 2 AND 3", {}, {}},
        {"SELECT ENAME" + emp + " WHERE ROWNUM >= 1", {}, {"CARLA", "ANA", "BETO"}},
        {"SELECT ENAME" + emp + " WHERE ROWNUM > 0.5", {}, {"CARLA", "ANA", "BETO"}},
        {"SELECT ENAME" + emp + " WHERE ROWNUM <> 2", {}, {"CARLA"}},
        {"SELECT ENAME" + emp + " WHERE ROWNUM <= :N", {{"N", 1}}, {"CARLA"}},
        {"SELECT EMPNO" + emp + " WHERE ROWNUM <= :N", {{"N", -1}}, {}},
        {"SELECT ENAME" + emp + " WHERE ROWNUM <= :N", {{"N", 2.5}}, {"CARLA", "ANA"}},
        {"SELECT ENAME" + emp + " WHERE ROWNUM < :N AND ROWNUM <= 5",
         {{"N", "3"}},
         {"CARLA", "ANA"}},
        {"SELECT EMPNO" + emp + " WHERE ROWNUM = :N", {{"N", 2}}, {}},
    });
}

TEST_F(RownumSequenceCasesTest, NextvalGivesOneValuePerRow) {
    // Each case continues from the number the previous one left. Two NEXTVALs in one row share a
    // value, three employees take 3, 4 and 5, and CURRVAL beside NEXTVAL shows the new value, so
    // it reads 6|6 although it is written first. The INSERT uses 7 for both columns, which gives
    // SAL 7 + 0.5. CASO_LOG is empty, so the UPDATE touches no row and takes no number, and the
    // next value is 8.
    expectCases({
        {"SELECT " + kSequence + ".NEXTVAL, " + kSequence + ".NEXTVAL FROM DUAL", {}, {"1|1"}},
        {"SELECT " + kSequence + ".NEXTVAL, " + kSequence + ".NEXTVAL FROM DUAL", {}, {"2|2"}},
        {"SELECT " + kSequence + ".NEXTVAL FROM ORVEK_VEN.CASO_EMP", {}, {"3", "4", "5"}},
        {"SELECT " + kSequence + ".CURRVAL FROM DUAL", {}, {"5"}},
        {"SELECT " + kSequence + ".CURRVAL, " + kSequence + ".NEXTVAL FROM DUAL", {}, {"6|6"}},
        {"INSERT INTO ORVEK_VEN.CASO_EMP (EMPNO, SAL) VALUES (" + kSequence + ".NEXTVAL, " +
             kSequence + ".NEXTVAL + 0.5)",
         {},
         {}},
        {"SELECT EMPNO, SAL, " + kSequence + ".CURRVAL FROM ORVEK_VEN.CASO_EMP WHERE EMPNO = 7",
         {},
         {"7|7.5|7"}},
        {"UPDATE ORVEK_VEN.CASO_LOG SET ID = " + kSequence + ".NEXTVAL", {}, {}},
        {"SELECT " + kSequence + ".NEXTVAL FROM DUAL", {}, {"8"}},
    });
}

TEST_F(RownumSequenceCasesTest, SequenceNumbersAreNeverHandedOutTwice) {
    const QString next = "SELECT " + kSequence + ".NEXTVAL FROM DUAL";
    EXPECT_EQ(scalar(next), "1");
    // A rolled-back transaction keeps its numbers used.
    conn().beginTransaction();
    // This number is 2 and the INSERT below takes 3. The rollback removes the row but returns
    // neither number, so the next read gives 4.
    EXPECT_EQ(scalar(next), "2");
    conn().execute("INSERT INTO ORVEK_VEN.CASO_LOG VALUES (" + kSequence + ".NEXTVAL)");
    conn().rollback();
    EXPECT_EQ(scalar(next), "4");
    // So does a statement that fails after taking some: 5 goes in, 6 is a duplicate key.
    conn().execute(QStringLiteral("INSERT INTO ORVEK_VEN.CASO_LOG VALUES (6)"));
    EXPECT_EQ(oracleErrorCode([&] {
                  conn().execute("INSERT INTO ORVEK_VEN.CASO_LOG SELECT " + kSequence +
                                 ".NEXTVAL FROM ORVEK_VEN.CASO_EMP");
              }),
              1);
    // The row with 5 was undone along with the failed statement, and the row with 3 by the earlier
    // rollback.
    EXPECT_EQ(rows(QStringLiteral("SELECT ID FROM ORVEK_VEN.CASO_LOG")), QStringList{"6"});
    // The failed INSERT stopped at the duplicate 6 and never reached the third employee, so 7 is
    // still free.
    EXPECT_EQ(scalar(next), "7");
}

// The first session holds an open transaction with a row written and the number 1 taken. The
// second must still get its number at once, which would not work if the counter were locked by
// that transaction.
TEST_F(RownumSequenceCasesTest, ASecondSessionNeverWaitsForTheFirstsTransaction) {
    auto other = db.connect();
    conn().beginTransaction();
    conn().execute("INSERT INTO ORVEK_VEN.CASO_LOG VALUES (" + kSequence + ".NEXTVAL)");
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(caseRows(other->query("SELECT " + kSequence + ".NEXTVAL FROM DUAL")),
              QStringList{"2"});
    // The clock covers only the other session's NEXTVAL. The limit is generous for a slow machine
    // but catches a wait for a lock held until the commit below.
    EXPECT_LT(clock.elapsed(), 2000);
    EXPECT_EQ(scalar("SELECT " + kSequence + ".NEXTVAL FROM DUAL"), "3");
    // CURRVAL belongs to the session: it stays 2 here although the first session has since taken
    // 3.
    EXPECT_EQ(caseRows(other->query("SELECT " + kSequence + ".CURRVAL FROM DUAL")),
              QStringList{"2"});
    conn().commit();
    EXPECT_EQ(caseRows(other->query("SELECT ID FROM ORVEK_VEN.CASO_LOG")), QStringList{"1"});
}

TEST_F(RownumSequenceCasesTest, DropSequenceDropsIt) {
    // After the drop both NEXTVAL and a second DROP give 2289. The recreated sequence starts at
    // its own START WITH, 10, and does not continue from the old one's 1. Creating it again while
    // it exists gives 955.
    expectCases({
        {"SELECT " + kSequence + ".NEXTVAL FROM DUAL", {}, {"1"}},
        {"DROP SEQUENCE " + kSequence, {}, {}},
        {"SELECT " + kSequence + ".NEXTVAL FROM DUAL", {}, {}, 2289},
        {"DROP SEQUENCE " + kSequence, {}, {}, 2289},
        {"CREATE SEQUENCE " + kSequence + " START WITH 10", {}, {}},
        {"SELECT " + kSequence + ".NEXTVAL FROM DUAL", {}, {"10"}},
        {"CREATE SEQUENCE " + kSequence, {}, {}, 955},
    });
}

TEST_F(RownumSequenceCasesTest, TemporaryTablesKeepRowsAsDeclared) {
    conn().execute(
        QStringLiteral("CREATE GLOBAL TEMPORARY TABLE ORVEK_VEN.CASO_TMP_TRANSACAO "
                       "(ID NUMBER) ON COMMIT DELETE ROWS"));
    conn().execute(
        QStringLiteral("CREATE GLOBAL TEMPORARY TABLE ORVEK_VEN.CASO_TMP_SESSAO "
                       "(ID NUMBER) ON COMMIT PRESERVE ROWS"));
    // Without an ON COMMIT clause the table must behave like DELETE ROWS, so its count follows the
    // first table's in every check below.
    conn().execute(
        QStringLiteral("CREATE GLOBAL TEMPORARY TABLE ORVEK_VEN.CASO_TMP_PADRAO (ID NUMBER)"));
    const QStringList tables = {"CASO_TMP_TRANSACAO", "CASO_TMP_SESSAO", "CASO_TMP_PADRAO"};
    // Returns the three counts in the order of the list, separated by blanks. It takes the
    // connection as a parameter because the rows of a temporary table differ from one session to
    // another.
    auto counts = [&](Connection& c) {
        QStringList out;
        for (const QString& t : tables)
            out << caseRows(c.query("SELECT COUNT(*) FROM ORVEK_VEN." + t)).join(QString());
        return out.join(u' ');
    };
    // An explicit transaction is needed to see the rows at all in the tables emptied at commit; in
    // autocommit they would be gone before the count.
    conn().beginTransaction();
    for (const QString& t : tables) conn().execute("INSERT INTO ORVEK_VEN." + t + " VALUES (1)");
    EXPECT_EQ(counts(conn()), "1 1 1");
    conn().commit();
    EXPECT_EQ(counts(conn()), "0 1 0");
    // A statement in autocommit ends its transaction at once.
    for (const QString& t : tables) conn().execute("INSERT INTO ORVEK_VEN." + t + " VALUES (2)");
    // The session table holds the 1 from the transaction and the 2 just inserted, hence a count of
    // 2.
    EXPECT_EQ(counts(conn()), "0 2 0");
    // A COMMIT inside a block ends the transaction too.
    conn().execute(
        "BEGIN INSERT INTO ORVEK_VEN.CASO_TMP_TRANSACAO VALUES (3); "
        ":R := 0; SELECT COUNT(*) INTO :R FROM ORVEK_VEN.CASO_TMP_TRANSACAO; "
        "COMMIT; END;",
        {{"R", QVariant()}});
    EXPECT_EQ(counts(conn()), "0 2 0");
    auto other = db.connect();
    // The other session finds the tables, so their definitions are shared, but sees none of the
    // rows, not even those preserved across commits.
    EXPECT_EQ(counts(*other), "0 0 0");
}

TEST_F(RownumSequenceCasesTest, AFailingStatementUndoesOnlyItsOwnWork) {
    conn().beginTransaction();
    conn().execute(QStringLiteral("INSERT INTO ORVEK_VEN.CASO_LOG VALUES (1)"));
    // The SELECT yields 2 and then 1, and 1 is already in the table. A 2 that went in first must
    // be taken out again.
    EXPECT_EQ(oracleErrorCode([&] {
                  conn().execute(
                      QStringLiteral("INSERT INTO ORVEK_VEN.CASO_LOG SELECT 2 FROM DUAL "
                                     "UNION ALL SELECT 1 FROM DUAL"));
              }),
              1);
    // For employee 10 the product 80020 would fit NUMBER(7,2), but 125010 and 160030 do not, so
    // the UPDATE as a whole must leave every salary unchanged.
    EXPECT_EQ(oracleErrorCode([&] {
                  conn().execute(QStringLiteral("UPDATE ORVEK_VEN.CASO_EMP SET SAL = SAL * 100"));
              }),
              1438);
    // Neither error may end the transaction: the row inserted before them is still pending and is
    // to be committed below.
    EXPECT_TRUE(conn().inTransaction());
    EXPECT_EQ(rows(QStringLiteral("SELECT ID FROM ORVEK_VEN.CASO_LOG")), QStringList{"1"});
    EXPECT_EQ(rows(QStringLiteral("SELECT SAL FROM ORVEK_VEN.CASO_EMP ORDER BY EMPNO")),
              (QStringList{"800.2", "1600.3", "1250.1"}));
    conn().commit();
    // A new connection sees only committed data, so the row 1 must have survived both failed
    // statements.
    EXPECT_EQ(caseRows(db.connect()->query(QStringLiteral("SELECT ID FROM ORVEK_VEN.CASO_LOG"))),
              QStringList{"1"});
}

}  // namespace
}  // namespace hostdb::test
