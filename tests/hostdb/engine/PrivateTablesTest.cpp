/*
 * Checks that rows in Oracle-style temporary tables belong to the connection that wrote them,
 * while the table definition is shared. Both tests open a second connection beside the fixture's
 * conn(), write a different number of rows through each and compare the counts seen from either
 * side, so a leak in one direction or the other changes a number. The first test uses tables it
 * does not create itself, the second declares its own and then connects again later.
 */
#include "TestDatabase.h"

#include "hostdb/core/OracleError.h"
#include "hostdb/schema/Builders.h"

namespace hostdb::test {
namespace {

using PrivateTablesTest = HostDbTest;

// The name is pasted into the SQL because a table cannot be bound as a parameter. COUNT(*) yields
// a row even for an empty table, so rows[0][0] exists.
qlonglong countRows(Connection& c, const QString& table) {
    return c.query(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).rows[0][0].toLongLong();
}

TEST_F(PrivateTablesTest, HostSessionTablesArePrivateToEachConnection) {
    auto other = db.connect();
    Builders::sessionRow(conn(), QStringLiteral("*BDE*LANGUAGE"), 1, QStringLiteral("3"));
    // One row here against two on the other connection, whose inserts leave out the schema and
    // vary the case; the count of 2 below shows that these spellings reach the same table.
    conn().execute(QStringLiteral("INSERT INTO ORVEK.CLAUSULA_IN (CHAVE, NUMERO) VALUES (2, 10)"));
    other->execute(QStringLiteral("INSERT INTO CLAUSULA_IN (CHAVE, NUMERO) VALUES (2, 20)"));
    other->execute(QStringLiteral("INSERT INTO clausula_in (CHAVE, NUMERO) VALUES (2, 30)"));

    const QString tables[] = {QStringLiteral("ORVEK.ORVEK_SESSION"),
                              QStringLiteral("ORVEK_SESSION")};
    for (const QString& table : tables) {
        SCOPED_TRACE(table.toStdString());
        EXPECT_EQ(countRows(conn(), table), 1);
        EXPECT_EQ(countRows(*other, table), 0);
    }
    EXPECT_EQ(countRows(conn(), QStringLiteral("ORVEK.CLAUSULA_IN")), 1);
    EXPECT_EQ(countRows(*other, QStringLiteral("ORVEK.CLAUSULA_IN")), 2);
    // Rows survive commits of the session (ON COMMIT PRESERVE ROWS).
    conn().beginTransaction();
    conn().commit();
    EXPECT_EQ(countRows(conn(), QStringLiteral("ORVEK.CLAUSULA_IN")), 1);
    // A new connection starts empty.
    EXPECT_EQ(countRows(*db.connect(), QStringLiteral("ORVEK.ORVEK_SESSION")), 0);
}

TEST_F(PrivateTablesTest, DeclaredTableReachesEveryConnectionAndStays) {
    auto other = db.connect();
    conn().execute(QStringLiteral(
        "CREATE GLOBAL TEMPORARY TABLE ORVEK_VEN.TMP_SELECAO (ID NUMBER(10), QUANDO DATE) "
        "ON COMMIT PRESERVE ROWS"));
    conn().execute(QStringLiteral("INSERT INTO ORVEK_VEN.TMP_SELECAO VALUES (1, SYSDATE)"));
    // The other connection was opened before the CREATE, yet it knows the table and sees none of
    // the row just inserted.
    EXPECT_EQ(countRows(*other, QStringLiteral("ORVEK_VEN.TMP_SELECAO")), 0);
    other->execute(QStringLiteral("INSERT INTO ORVEK_VEN.TMP_SELECAO VALUES (2, SYSDATE)"));
    other->execute(QStringLiteral("INSERT INTO ORVEK_VEN.TMP_SELECAO VALUES (3, SYSDATE)"));
    EXPECT_EQ(countRows(conn(), QStringLiteral("ORVEK_VEN.TMP_SELECAO")), 1);
    EXPECT_EQ(countRows(*other, QStringLiteral("ORVEK_VEN.TMP_SELECAO")), 2);
    const ResultSet rs = conn().query(QStringLiteral("SELECT QUANDO FROM ORVEK_VEN.TMP_SELECAO"));
    EXPECT_EQ(rs.rows[0][0].typeId(), QMetaType::QDateTime);

    // The declaration is part of the database: a later connection has the table too.
    other.reset();
    // conn() is still open with its one row, so the zero shows that nothing is inherited from it
    // either.
    auto later = db.connect();
    EXPECT_EQ(countRows(*later, QStringLiteral("ORVEK_VEN.TMP_SELECAO")), 0);
}

}  // namespace
}  // namespace hostdb::test
