/*
 * Checks what depends on the session or its schema: user identity, sequences, and Oracle functions
 * used while SQLite changes or evaluates a schema. The sequence tests share a fixture that gives
 * each test a new session with two attached schemas. Calls within a test build on each other,
 * since every NEXTVAL moves the stored counter and the session's CURRVAL, so the order of rows in
 * those tables matters.
 */
#include "CaseTable.h"

namespace hostdb::testing {
namespace {

TEST(SessionFunctions, UserAndUid) {
    RawSession s;
    expectValues(s, {{"ORA_USER()", text("VENDEDOR")}, {"ORA_UID()", number(42)}});
}

// Holds SQ_PEDIDO in ORVEK_VEN only and SQ_DEZ in ORVEK only, so an unqualified name has to be
// searched for across schemas.
class Sequences : public ::testing::Test {
  protected:
    void SetUp() override {
        s.attachSchema(QStringLiteral("ORVEK"));
        s.attachSchema(QStringLiteral("ORVEK_VEN"));
        // The stored number is the last one used, so the first NEXTVAL gives 99 + 1 = 100.
        s.execute(
            QStringLiteral("INSERT INTO ORVEK_VEN.HOSTDB_SEQUENCE VALUES ('SQ_PEDIDO', 99, 1)"));
        s.execute(QStringLiteral("INSERT INTO ORVEK.HOSTDB_SEQUENCE VALUES ('SQ_DEZ', 0, 10)"));
    }
    RawSession s;
};

TEST_F(Sequences, NextvalAdvancesAndCurrvalRepeats) {
    // CURRVAL has no value until this session has called NEXTVAL, even though the sequence exists.
    expectErrors(s, {{"ORA_CURRVAL('SQ_PEDIDO')", "ORA-08002"}});
    // Qualified, unqualified and lower-case spellings must share one counter and one CURRVAL: the
    // lower-case call moves 101 to 102 and the last row sees it. SQ_DEZ steps by 10 without
    // disturbing SQ_PEDIDO.
    expectValues(s, {
                        {"ORA_NEXTVAL('SQ_PEDIDO')", number(100)},
                        {"ORA_NEXTVAL('SQ_PEDIDO')", number(101)},
                        {"ORA_CURRVAL('SQ_PEDIDO')", number(101)},
                        {"ORA_CURRVAL('ORVEK_VEN.SQ_PEDIDO')", number(101)},
                        {"ORA_NEXTVAL('orvek_ven.sq_pedido')", number(102)},
                        {"ORA_NEXTVAL('SQ_DEZ')", number(10)},
                        {"ORA_NEXTVAL('ORVEK.SQ_DEZ')", number(20)},
                        {"ORA_CURRVAL('SQ_PEDIDO')", number(102)},
                    });
}

TEST_F(Sequences, UnknownSequencesAreReported) {
    // A qualified name is looked up in its own schema only, so ORVEK.SQ_PEDIDO fails although
    // ORVEK_VEN has it. CURRVAL of an unknown sequence reports 02289, not the 08002 of an unused
    // one.
    expectErrors(s, {
                        {"ORA_NEXTVAL('NOPE')", "ORA-02289: sequence does not exist"},
                        {"ORA_NEXTVAL('ORVEK.SQ_PEDIDO')", "ORA-02289"},
                        {"ORA_NEXTVAL('NOSCHEMA.SQ_PEDIDO')", "ORA-02289"},
                        {"ORA_NEXTVAL('SQ_PEDIDO\"; DROP TABLE X; --')", "ORA-02289"},
                        {"ORA_NEXTVAL('A.B.C')", "ORA-02289"},
                        {"ORA_CURRVAL('NOPE')", "ORA-02289"},
                        {"ORA_NEXTVAL(NULL)", "ORA-02289"},
                    });
}

TEST_F(Sequences, CurrvalBelongsToTheSession) {
    s.value(QStringLiteral("ORA_NEXTVAL('SQ_PEDIDO')"));
    s.state().sequenceCurrval.clear();  // what a fresh connection knows
    expectErrors(s, {{"ORA_CURRVAL('SQ_PEDIDO')", "ORA-08002"}});
}

TEST_F(Sequences, NextvalPerRowWhileTheStatementWrites) {
    s.execute(QStringLiteral("CREATE TABLE ORVEK_VEN.PEDIDO(ID INTEGER, NOME TEXT)"));
    s.execute(QStringLiteral("CREATE TABLE ORVEK_VEN.ORIGEM(NOME TEXT)"));
    s.execute(QStringLiteral("INSERT INTO ORVEK_VEN.ORIGEM VALUES ('a'), ('b'), ('c')"));
    // The sequence row is updated on the same connection while this INSERT is still running, once
    // for each source row: a, b and c take 100, 101 and 102.
    s.execute(
        QStringLiteral("INSERT INTO ORVEK_VEN.PEDIDO SELECT ORA_NEXTVAL('SQ_PEDIDO'), NOME "
                       "FROM ORVEK_VEN.ORIGEM ORDER BY NOME"));
    const ResultSet rs =
        s.query(QStringLiteral("SELECT ID, NOME FROM ORVEK_VEN.PEDIDO ORDER BY ID"));
    ASSERT_EQ(rs.rows.size(), 3);
    EXPECT_EQ(rs.rows[0], (QVariantList{qlonglong{100}, QStringLiteral("a")}));
    EXPECT_EQ(rs.rows[2], (QVariantList{qlonglong{102}, QStringLiteral("c")}));
    expectValues(s, {{"ORA_CURRVAL('SQ_PEDIDO')", number(102)}});
}

// SQLite rewrites its schema with substr() and length() when a table changes; the Oracle
// versions installed over them must leave that working.
TEST(OverriddenBuiltins, SchemaChangesStillWork) {
    RawSession s;
    s.execute(QStringLiteral("CREATE TABLE T(A INTEGER, B TEXT)"));
    s.execute(QStringLiteral("INSERT INTO T VALUES (1, 'x')"));
    // The existing row must pick up the default, which the last check reads back as 'novo'.
    s.execute(QStringLiteral("ALTER TABLE T ADD COLUMN C TEXT DEFAULT 'novo'"));
    s.execute(QStringLiteral("ALTER TABLE T RENAME COLUMN B TO BB"));
    s.execute(QStringLiteral("ALTER TABLE T RENAME TO T2"));
    s.execute(QStringLiteral("ALTER TABLE T2 DROP COLUMN A"));
    const ResultSet rs = s.query(QStringLiteral("SELECT * FROM T2"));
    ASSERT_EQ(rs.columns.size(), 2);
    EXPECT_EQ(rs.columns[0].name, QStringLiteral("BB"));
    EXPECT_EQ(rs.rows.value(0), (QVariantList{QStringLiteral("x"), QStringLiteral("novo")}));
}

// Defaults and views of the host's DDL call Oracle's functions; they must stay usable there
// even when the connection does not trust its schema.
TEST(OverriddenBuiltins, FunctionsWorkInDefaultsAndViews) {
    RawSession s;
    // With this setting SQLite lets defaults and views call only functions marked as innocuous, so
    // an Oracle function registered without that mark would fail below.
    s.execute(QStringLiteral("PRAGMA trusted_schema = OFF"));
    s.execute(
        QStringLiteral("CREATE TABLE T(A INTEGER, D DEFAULT (SYSDATE()), U DEFAULT (ORA_USER()))"));
    s.execute(
        QStringLiteral("CREATE VIEW V AS SELECT NVL(A, 0) A, TO_CHAR(D, 'DD/MM/YYYY') D, "
                       "DECODE(U, ORA_USER(), 'eu', 'outro') U FROM T"));
    // Leaving D and U out makes their defaults run: D takes the session's fixed clock and U the
    // session's user. The view then turns them into '15/03/2024' and 'eu', and the NULL in A into
    // 0.
    s.execute(QStringLiteral("INSERT INTO T(A) VALUES (NULL)"));
    const ResultSet rs = s.query(QStringLiteral("SELECT A, D, U FROM V"));
    ASSERT_EQ(rs.rows.size(), 1);
    EXPECT_EQ(rs.rows[0],
              (QVariantList{qlonglong{0}, QStringLiteral("15/03/2024"), QStringLiteral("eu")}));
}

}  // namespace
}  // namespace hostdb::testing
