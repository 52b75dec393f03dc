/*
 * Exercises cursors that hand out the rows of a query one at a time. The fixture fills a small
 * table with known values before each test; the tests open cursors on it, step them with next()
 * and read the current row with value(). Several run other work on the same connection between two
 * steps: the remaining rows must still come out as the statement had them, and an error in a later
 * row must wait until that row is asked for. Others cover jumping to the final row, statements
 * that are no queries, and a connection that goes away first.
 */
#include "TestDatabase.h"

#include "hostdb/core/OracleError.h"
#include "hostdb/core/PackageRegistry.h"
#include "hostdb/engine/Cursor.h"

#include <QDateTime>

namespace hostdb::test {
namespace {

// Reads every row left in `cursor`, each as its values.
QVector<QVariantList> readAll(Cursor& cursor) {
    QVector<QVariantList> rows;
    while (cursor.next()) {
        QVariantList row;
        for (int c = 0; c < cursor.columns().size(); ++c) row.append(cursor.value(c));
        rows.append(row);
    }
    return rows;
}

// Lots 1 to 5 weigh 100, 200, 300, 412.5 and 500. Lot 2 has no name and lot 4 is the only one with
// a fraction; the expected values in the tests rest on this.
class CursorTest : public HostDbTest {
  protected:
    void SetUp() override {
        conn().execute(
            QStringLiteral("CREATE TABLE ORVEK_VEN.LOTE (ID NUMBER(5) PRIMARY KEY, "
                           "PESO NUMBER, NOME VARCHAR2(20), ABATE DATE)"));
        // Each lot's date is this one plus its ID in days, so lot 2 has 4 March at 6:30.
        const QDateTime abate(QDate(2026, 3, 2), QTime(6, 30));
        for (int id = 1; id <= 5; ++id) {
            conn().execute(
                QStringLiteral("INSERT INTO ORVEK_VEN.LOTE VALUES (:ID, :PESO, :NOME, :ABATE)"),
                {{QStringLiteral("ID"), id},
                 {QStringLiteral("PESO"), id == 4 ? QVariant(412.5) : QVariant(id * 100)},
                 {QStringLiteral("NOME"),
                  id == 2 ? QVariant() : QVariant(QStringLiteral("L%1").arg(id))},
                 {QStringLiteral("ABATE"), abate.addDays(id)}});
        }
    }

    // Uses EXPECT, not ASSERT, because a fatal assertion can only stand in a function that returns
    // void.
    std::unique_ptr<Cursor> open(const QString& sql, const Binds& binds = {}) {
        std::unique_ptr<Cursor> cursor = conn().openCursor(sql, binds);
        EXPECT_TRUE(cursor);
        return cursor;
    }

    // Takes the connection as a parameter so that a test can also ask what a second connection
    // sees.
    qint64 count(Connection& connection, const QString& table) {
        return connection.query(QStringLiteral("SELECT COUNT(*) FROM ") + table)
            .rows[0][0]
            .toLongLong();
    }
};

TEST_F(CursorTest, GivesTheRowsAndValuesAWholeFetchGives) {
    const QString sql = QStringLiteral(
        "SELECT ID, PESO, NOME, ABATE, PESO / 100 AS FATOR FROM ORVEK_VEN.LOTE "
        "WHERE ID >= :DE ORDER BY ID");
    // Leaves lots 2 to 5, which include the missing name and the fractional weight; FATOR adds a
    // computed column.
    const Binds binds{{QStringLiteral("DE"), 2}};
    const ResultSet whole = conn().query(sql, binds);
    auto cursor = open(sql, binds);
    EXPECT_EQ(readAll(*cursor), whole.rows);
    // Past the end the cursor stays there: next() keeps answering false and value() gives an
    // invalid QVariant.
    EXPECT_FALSE(cursor->next());
    EXPECT_FALSE(cursor->value(0).isValid());
    // NULL and '' read as NULL; a date as a QDateTime.
    auto again = open(sql, binds);
    // The first row is lot 2, whose NOME (column 2) was inserted as NULL.
    ASSERT_TRUE(again->next());
    EXPECT_TRUE(again->isNull(2));
    EXPECT_FALSE(again->isNull(0));
    EXPECT_EQ(again->value(3).toDateTime(), QDateTime(QDate(2026, 3, 4), QTime(6, 30)));
}

TEST_F(CursorTest, LearnsUndeclaredTypesFromTheRowsRead) {
    auto cursor = open(QStringLiteral(
        "SELECT ID, PESO, NVL(NOME, 'SEM') AS ROTULO FROM ORVEK_VEN.LOTE ORDER BY ID"));
    const QVector<Column>& columns = cursor->columns();
    EXPECT_EQ(columns[0].scale, NumberScale::Whole);
    EXPECT_EQ(columns[1].scale, NumberScale::Unknown);  // bare NUMBER: told by its values
    ASSERT_TRUE(cursor->next());
    // ROTULO is an expression, with no declared column type to go by, so its type is checked only
    // once a row has been read.
    EXPECT_EQ(columns[2].type, ColumnType::Text);
    // Lots 2 and 3 weigh 200 and 300, so no fraction has shown up until lot 4 is read.
    for (int row = 2; row <= 3; ++row) ASSERT_TRUE(cursor->next());
    EXPECT_FALSE(cursor->fractionSeen(1));
    ASSERT_TRUE(cursor->next());  // 412,5
    EXPECT_TRUE(cursor->fractionSeen(1));
}

TEST_F(CursorTest, AnErrorInALaterRowComesWhenThatRowIsReached) {
    auto cursor =
        open(QStringLiteral("SELECT ID, 10 / (3 - ID) AS Q FROM ORVEK_VEN.LOTE WHERE ID <= 4"));
    // Lots 1 and 2 give 10 / 2 and 10 / 1; lot 3 divides by zero.
    ASSERT_TRUE(cursor->next());
    ASSERT_TRUE(cursor->next());
    EXPECT_EQ(oracleErrorCode([&] { cursor->next(); }), ora::DivisorIsZero);
    // The error ends the cursor: lot 4 is not delivered although its own division would work.
    EXPECT_FALSE(cursor->next());
    // The statement is free again: the same text opens and fails the same way.
    auto again =
        open(QStringLiteral("SELECT ID, 10 / (3 - ID) AS Q FROM ORVEK_VEN.LOTE WHERE ID <= 4"));
    EXPECT_EQ(oracleErrorCode([&] { readAll(*again); }), ora::DivisorIsZero);
    // An error of the first row is thrown by the open itself.
    EXPECT_EQ(oracleErrorCode([&] { conn().openCursor(QStringLiteral("SELECT 1 / 0 FROM DUAL")); }),
              ora::DivisorIsZero);
    // A bind without a value is reported by the open too; next() is not called here.
    EXPECT_EQ(oracleErrorCode([&] {
                  conn().openCursor(QStringLiteral("SELECT ID FROM ORVEK_VEN.LOTE WHERE ID = :X"));
              }),
              ora::NotAllVariablesBound);
}

TEST_F(CursorTest, OtherWorkOnTheConnectionFindsItAsIfTheRowsHadBeenFetched) {
    auto cursor = open(QStringLiteral("SELECT ID FROM ORVEK_VEN.LOTE ORDER BY ID"));
    ASSERT_TRUE(cursor->next());
    // An autocommit write while the cursor is open is committed at once: another connection
    // sees it. (A pending SQLite read would hold the commit back.)
    conn().execute(QStringLiteral("INSERT INTO ORVEK_VEN.LOTE (ID) VALUES (6)"));
    // A separate connection sees only committed rows, so a count of 6 proves that the insert was
    // not left pending.
    auto other = db.connect();
    EXPECT_EQ(count(*other, QStringLiteral("ORVEK_VEN.LOTE")), 6);
    // DDL on a table the cursor reads (a pending read would lock it).
    conn().execute(QStringLiteral("DROP TABLE ORVEK_VEN.LOTE"));
    // The cursor goes on from its current row with the rows its statement had.
    EXPECT_EQ(cursor->value(0).toLongLong(), 1);
    // Lot 1 was already read. Lot 6 must be missing because it came after the query began, and
    // lots 2 to 5 must still arrive although their table is gone.
    QList<qlonglong> ids;
    while (cursor->next()) ids.append(cursor->value(0).toLongLong());
    EXPECT_EQ(ids, (QList<qlonglong>{2, 3, 4, 5}));
}

TEST_F(CursorTest, AnErrorMetWhileReadingAheadWaitsForItsRow) {
    auto cursor =
        open(QStringLiteral("SELECT ID, 10 / (3 - ID) AS Q FROM ORVEK_VEN.LOTE WHERE ID <= 4"));
    // Starting the transaction before the first next() makes the cursor run into the division by
    // zero of lot 3 early. The error must be kept back until lots 1 and 2 have been handed out.
    conn().beginTransaction();  // transaction control reads ahead too
    ASSERT_TRUE(cursor->next());
    ASSERT_TRUE(cursor->next());
    EXPECT_EQ(cursor->value(0).toLongLong(), 2);
    EXPECT_EQ(oracleErrorCode([&] { cursor->next(); }), ora::DivisorIsZero);
    EXPECT_FALSE(cursor->next());
    conn().rollback();
}

TEST_F(CursorTest, StatementsRunWhileItStepsAreNestedNotReadAhead) {
    // A routine called per row queries the same connection; the cursor keeps stepping.
    int calls = 0;
    // The function counts its calls and looks up the weight of the lot it is given, so each row
    // stepped runs a nested query on the table the cursor is reading.
    db.database().packages().addFunction(
        QStringLiteral("ORVEK_VEN.PKG_TESTE.PESO_DOBRO"),
        [&calls](Session& s, const QVariantList& args) {
            ++calls;
            return s
                .query(QStringLiteral("SELECT PESO * 2 FROM ORVEK_VEN.LOTE WHERE ID = :ID"),
                       {{QStringLiteral("ID"), args.value(0)}})
                .rows[0][0];
        });
    auto cursor = open(QStringLiteral(
        "SELECT ID, ORVEK_VEN.PKG_TESTE.PESO_DOBRO(ID) AS DOBRO FROM ORVEK_VEN.LOTE ORDER BY ID"));
    ASSERT_TRUE(cursor->next());
    // Had the nested query caused the cursor to read ahead, the function would already have run
    // for the later lots as well.
    EXPECT_EQ(calls, 1);  // one row stepped so far
    EXPECT_EQ(cursor->value(1).toDouble(), 200.0);
    const QVector<QVariantList> rest = readAll(*cursor);
    // Lots 2 to 5 remain, so rest[2] is lot 4: 412.5 * 2 = 825.
    ASSERT_EQ(rest.size(), 4);
    EXPECT_EQ(rest[2][1].toDouble(), 825.0);
    EXPECT_EQ(calls, 5);
}

// Two open cursors of the same text must not share position or binds: the first goes through lots
// 1 and 2 while the second, bound to 3, stands on lot 4.
TEST_F(CursorTest, OneTextOpenTwiceAndReadInTurns) {
    const QString sql = QStringLiteral("SELECT ID FROM ORVEK_VEN.LOTE WHERE ID > :DE ORDER BY ID");
    auto first = open(sql, {{QStringLiteral("DE"), 0}});
    ASSERT_TRUE(first->next());
    auto second = open(sql, {{QStringLiteral("DE"), 3}});
    ASSERT_TRUE(second->next());
    ASSERT_TRUE(first->next());
    EXPECT_EQ(first->value(0).toLongLong(), 2);
    EXPECT_EQ(second->value(0).toLongLong(), 4);
    first.reset();
    second.reset();
    // With both cursors released the same text runs once more with a new bind; only lot 5 is above
    // 4.
    EXPECT_EQ(conn().query(sql, {{QStringLiteral("DE"), 4}}).rows.size(), 1);
}

TEST_F(CursorTest, ToLastStandsOnTheFinalRow) {
    auto cursor = open(QStringLiteral("SELECT ID FROM ORVEK_VEN.LOTE ORDER BY ID"));
    ASSERT_TRUE(cursor->next());
    // toLast() returns how many rows it moved: 4 from lot 1 to lot 5, then 0 when already on the
    // final row. It returns -1 when there is no row to stand on, either past the end or in an
    // empty result.
    EXPECT_EQ(cursor->toLast(), 4);
    EXPECT_EQ(cursor->value(0).toLongLong(), 5);
    EXPECT_EQ(cursor->toLast(), 0);
    EXPECT_FALSE(cursor->next());
    EXPECT_EQ(cursor->toLast(), -1);
    auto empty = open(QStringLiteral("SELECT ID FROM ORVEK_VEN.LOTE WHERE ID > 99"));
    EXPECT_EQ(empty->toLast(), -1);
    EXPECT_FALSE(empty->next());
}

TEST_F(CursorTest, OnlyQueriesOpenAndNothingElseRuns) {
    // For a statement that is no query openCursor() returns null rather than throwing.
    EXPECT_FALSE(conn().openCursor(QStringLiteral("DELETE ORVEK_VEN.LOTE")));
    EXPECT_FALSE(conn().openCursor(QStringLiteral("BEGIN NULL; END;")));
    EXPECT_FALSE(
        conn().openCursor(QStringLiteral("CREATE SEQUENCE ORVEK_VEN.SQ_LOTE START WITH 1")));
    // Still 5 lots, so the DELETE was not run; the missing sequence below shows the same for the
    // CREATE.
    EXPECT_EQ(count(conn(), QStringLiteral("ORVEK_VEN.LOTE")), 5);
    EXPECT_EQ(oracleErrorCode([&] {
                  conn().query(QStringLiteral("SELECT ORVEK_VEN.SQ_LOTE.NEXTVAL FROM DUAL"));
              }),
              ora::SequenceDoesNotExist);
}

TEST_F(CursorTest, ACursorOutlivingItsConnectionReportsIt) {
    // A connection of its own, since the test destroys it while the cursor is still open.
    std::unique_ptr<Connection> own = db.connect();
    std::unique_ptr<Cursor> cursor =
        own->openCursor(QStringLiteral("SELECT ID FROM ORVEK_VEN.LOTE ORDER BY ID"));
    ASSERT_TRUE(cursor);
    ASSERT_TRUE(cursor->next());
    own.reset();
    // ORA-03114, Oracle's code for not being connected. The row that was current is gone as well,
    // so value() turns invalid.
    EXPECT_EQ(oracleErrorCode([&] { cursor->next(); }), 3114);
    EXPECT_FALSE(cursor->value(0).isValid());
    // Destroying the cursor after its connection is part of the test.
    cursor.reset();
}

}  // namespace
}  // namespace hostdb::test
