/*
 * The tests run statements that cause further work while they execute: sequences that step for
 * each row, and host functions that query or write through the session that called them. They
 * check that inner work does not disturb the outer statement, that it is undone when the outer
 * statement fails, and that sequence steps last beyond a single query. Host functions are
 * registered in the package registry and then called from SQL by their full name.
 */
#include "TestDatabase.h"

#include "hostdb/core/OracleError.h"
#include "hostdb/core/PackageRegistry.h"

namespace hostdb::test {
namespace {

// NOME is NOT NULL, so tests that add contacts must supply a name even when they do not use it.
class NestedStatementsTest : public HostDbTest {
  protected:
    void SetUp() override {
        conn().execute(
            QStringLiteral("CREATE TABLE ORVEK_VEN.CONTATO (ID_ENTIDADE NUMBER(5) "
                           "PRIMARY KEY, NOME VARCHAR2(40) NOT NULL)"));
    }
};

TEST_F(NestedStatementsTest, SequenceInsideInsertSelect) {
    // The first NEXTVAL gives the start value itself, so three rows take 100, 105 and 110.
    conn().execute(
        QStringLiteral("CREATE SEQUENCE ORVEK_VEN.SQ_ITEM START WITH 100 INCREMENT BY 5"));
    conn().execute(
        QStringLiteral("CREATE TABLE ORVEK_VEN.ITEM (ID NUMBER(10), ID_ENTIDADE NUMBER(10))"));
    for (int id = 1; id <= 3; ++id) {
        conn().execute(
            QStringLiteral("INSERT INTO ORVEK_VEN.CONTATO (ID_ENTIDADE, NOME) VALUES (:ID, 'E')"),
            {{QStringLiteral("ID"), id}});
    }
    // execute() returns the number of rows inserted.
    EXPECT_EQ(conn().execute(QStringLiteral(
                  "INSERT INTO ORVEK_VEN.ITEM (ID, ID_ENTIDADE) "
                  "SELECT ORVEK_VEN.SQ_ITEM.NEXTVAL, ID_ENTIDADE FROM ORVEK_VEN.CONTATO")),
              3);
    // Sorted by the generated ID, so the check does not depend on the order in which the contacts
    // were read.
    const ResultSet rs = conn().query(QStringLiteral("SELECT ID FROM ORVEK_VEN.ITEM ORDER BY ID"));
    ASSERT_EQ(rs.rows.size(), 3);
    EXPECT_EQ(rs.rows[0][0].toLongLong(), 100);
    EXPECT_EQ(rs.rows[1][0].toLongLong(), 105);
    EXPECT_EQ(rs.rows[2][0].toLongLong(), 110);
    // CURRVAL repeats the last value this session drew without stepping the sequence, and the name
    // is found without its schema.
    EXPECT_EQ(conn()
                  .query(QStringLiteral("SELECT SQ_ITEM.CURRVAL AS C FROM DUAL"))
                  .rows[0][0]
                  .toLongLong(),
              110);
}

TEST_F(NestedStatementsTest, RoutineQueriesWhileTheOuterQueryRuns) {
    // A host function that reads the database itself, called once per row of the outer query.
    db.database().packages().addFunction(
        QStringLiteral("ORVEK_VEN.PKG_TESTE.NOME_ENTIDADE"),
        [](Session& s, const QVariantList& args) {
            // The query runs on the session of the outer statement, which is still in the middle
            // of its own rows.
            const ResultSet rs = s.query(
                QStringLiteral("SELECT NOME FROM ORVEK_VEN.CONTATO WHERE ID_ENTIDADE = :ID"),
                {{QStringLiteral("ID"), args.value(0)}});
            // An unknown ID gives NULL rather than an error.
            return rs.rows.isEmpty() ? QVariant() : rs.rows[0][0];
        });
    for (int id = 1; id <= 3; ++id) {
        conn().execute(
            QStringLiteral("INSERT INTO ORVEK_VEN.CONTATO (ID_ENTIDADE, NOME) VALUES (:ID, :NOME)"),
            {{QStringLiteral("ID"), id}, {QStringLiteral("NOME"), QStringLiteral("E%1").arg(id)}});
    }
    // The same statement text runs nested inside itself.
    const ResultSet rs = conn().query(
        QStringLiteral("SELECT ID_ENTIDADE, ORVEK_VEN.PKG_TESTE.NOME_ENTIDADE(ID_ENTIDADE) AS NOME "
                       "FROM ORVEK_VEN.CONTATO ORDER BY ID_ENTIDADE"));
    ASSERT_EQ(rs.rows.size(), 3);
    // The last row is the telling one: it is right only if the two earlier inner queries left the
    // outer one in place.
    EXPECT_EQ(rs.rows[2][1].toString(), QStringLiteral("E3"));
}

TEST_F(NestedStatementsTest, RoutineWritingDuringAFailingStatementLeavesNothing) {
    db.database().packages().addFunction(
        QStringLiteral("ORVEK_VEN.PKG_TESTE.REGISTRA"), [](Session& s, const QVariantList& args) {
            // Written through the calling session, so the row belongs to the same work as the
            // outer INSERT.
            s.execute(
                QStringLiteral("INSERT INTO ORVEK_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, "
                               "DESCRICAO, ATIVA) VALUES (:ID, 'LOG', 1)"),
                {{QStringLiteral("ID"), args.value(0)}});
            // Handing the argument back makes it the key that the outer INSERT stores.
            return args.value(0);
        });
    conn().execute(QStringLiteral("CREATE TABLE ORVEK_VEN.ALVO (ID NUMBER(5) PRIMARY KEY)"));
    conn().execute(QStringLiteral("INSERT INTO ORVEK_VEN.ALVO VALUES (51)"));
    // Rows 50 and 51 are logged, then 51 collides with the existing key.
    EXPECT_EQ(oracleErrorCode([&] {
                  conn().execute(QStringLiteral(
                      "INSERT INTO ORVEK_VEN.ALVO SELECT ORVEK_VEN.PKG_TESTE.REGISTRA(ID) FROM "
                      "(SELECT 50 AS ID FROM DUAL UNION ALL SELECT 51 FROM DUAL)"));
              }),
              1);
    // Both inner inserts succeeded on their own, so a count of 0 shows that they were undone
    // together with the failed statement.
    EXPECT_EQ(conn()
                  .query(QStringLiteral(
                      "SELECT COUNT(*) FROM ORVEK_VEN.CATEGORIA_PEDIDO WHERE DESCRICAO = 'LOG'"))
                  .rows[0][0]
                  .toLongLong(),
              0);
}

TEST_F(NestedStatementsTest, NextvalInAutocommitQuery) {
    const ResultSet first =
        conn().query(QStringLiteral("SELECT ORVEK.SQ_PREFERENCIA_USUARIO.NEXTVAL AS N FROM DUAL"));
    // A new connection must get 2: the sequence is shared by all sessions, and the first step was
    // kept although no commit was called.
    const ResultSet second = db.connect()->query(
        QStringLiteral("SELECT ORVEK.SQ_PREFERENCIA_USUARIO.NEXTVAL AS N FROM DUAL"));
    EXPECT_EQ(first.rows[0][0].toLongLong(), 1);
    EXPECT_EQ(second.rows[0][0].toLongLong(), 2);
}

}  // namespace
}  // namespace hostdb::test
