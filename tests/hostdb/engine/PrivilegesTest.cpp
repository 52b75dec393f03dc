#include "TestDatabase.h"
#include "hostdb/core/OracleError.h"

namespace hostdb::test {
namespace {

// TESTE owns the catalog (the database was made with him); SUPERVISOR is an ordinary user who
// holds the role ORVEK_USER. Each test reads and changes ORVEK_VEN.ENTIDADE.
class PrivilegesTest : public HostDbTest {
  protected:
    void SetUp() override {
        conn().execute(
            QStringLiteral("INSERT INTO ORVEK_VEN.ENTIDADE (ID_ENTIDADE, NOME) VALUES (1, 'A')"));
        // A stored routine that reads the table with its owner's rights.
        db.database().packages().addFunction(
            QStringLiteral("ORVEK.PKG_TESTE.CONTA"), [](Session& session, const QVariantList&) {
                return session.query(QStringLiteral("SELECT COUNT(*) FROM ORVEK_VEN.ENTIDADE"))
                    .rows[0][0];
            });
    }
    // SUPERVISOR without the role: what a session gets before SET ROLE.
    std::unique_ptr<Connection> withoutRole() {
        return Connection::open(db.directory(), TestCredentials::otherUser(),
                                TestCredentials::otherPassword());
    }
    std::unique_ptr<Connection> supervisor() {
        return db.connect(TestCredentials::otherUser(), TestCredentials::otherPassword());
    }
    static int codeOf(Connection& c, const QString& sql) {
        return oracleErrorCode([&] { c.execute(sql); });
    }
};

struct Refused {
    const char* sql;
    int code;
};

// What an ordinary user with the role cannot reach: the catalog, the engine's own tables,
// SQLite's commands and functions, the rights of others.
TEST_F(PrivilegesTest, RefusedToAnOrdinaryUserWithTheRole) {
    auto user = supervisor();
    const Refused cases[] = {
        {"SELECT NAME FROM HOSTDB_USER", 942},
        {"SELECT * FROM HOSTDB_CATALOG.HOSTDB_USER", 942},
        {"UPDATE HOSTDB_USER SET HASH = NULL", 942},
        {"SELECT COUNT(*) FROM ORVEK_VEN.HOSTDB_SEQUENCE", 942},
        {"UPDATE ORVEK_VEN.HOSTDB_SEQUENCE SET LAST_NUMBER = 0", 942},
        {"SELECT COUNT(*) FROM pragma_database_list", 942},
        {"SELECT COUNT(*) FROM pragma_function_list", 942},
        {"SELECT COUNT(*) FROM sqlite_dbpage", 942},
        {"SELECT load_extension('/tmp/x') FROM DUAL", 1031},
        {"ATTACH DATABASE 'HOSTDB_CATALOG.sqlite' AS C", 900},
        {"PRAGMA writable_schema = 1", 900},
        {"ALTER USER TESTE IDENTIFIED BY outra", 1031},
        {"GRANT SELECT ON ORVEK_VEN.ENTIDADE TO SUPERVISOR", 1031},
        {"GRANT ORVEK_USER TO SUPERVISOR", 1031},
        {"REVOKE ORVEK_USER FROM TESTE", 1031},
        {"GRANT SELECT ANY TABLE ON SCHEMA ORVEK_RH TO SUPERVISOR", 1031},
    };
    for (const Refused& c : cases) {
        SCOPED_TRACE(c.sql);
        EXPECT_EQ(codeOf(*user, QString::fromUtf8(c.sql)), c.code);
    }
    // Nothing changed: the owner still logs on with his password, the table is whole.
    EXPECT_NO_THROW(db.connect());
    EXPECT_EQ(user->query(QStringLiteral("SELECT COUNT(*) FROM ORVEK_VEN.ENTIDADE")).rows[0][0], 1);
}

// Without the role a session reaches no schema table and no routine; SET ROLE opens them,
// SET ROLE NONE closes them again.
TEST_F(PrivilegesTest, WithoutTheRoleNothingOfTheSchemas) {
    auto user = withoutRole();
    const Refused cases[] = {
        {"SELECT COUNT(*) FROM ORVEK_VEN.ENTIDADE", 942},
        {"UPDATE ORVEK_VEN.ENTIDADE SET NOME = 'B'", 942},
        {"INSERT INTO ORVEK_VEN.ENTIDADE (ID_ENTIDADE, NOME) VALUES (2, 'B')", 942},
        {"DELETE FROM ORVEK_VEN.ENTIDADE", 942},
        {"SELECT E.NOME FROM DUAL D JOIN ORVEK_VEN.ENTIDADE E ON 1 = 1", 942},
        {"SELECT 1 FROM DUAL WHERE EXISTS (SELECT 1 FROM ORVEK_VEN.ENTIDADE)", 942},
        {"SELECT ORVEK.PKG_TESTE.CONTA() FROM DUAL", 6550},
        {"BEGIN ORVEK.SET_NLS_PARAMETERS; END;", 6550},
        {"CREATE TABLE ORVEK_VEN.NOVA (A NUMBER)", 1031},
        {"DROP TABLE ORVEK_VEN.ENTIDADE", 1031},
        {"CREATE SEQUENCE ORVEK_VEN.SQ_NOVA", 1031},
    };
    for (const Refused& c : cases) {
        SCOPED_TRACE(c.sql);
        EXPECT_EQ(codeOf(*user, QString::fromUtf8(c.sql)), c.code);
    }
    // DUAL and the functions of the language need nothing.
    EXPECT_EQ(user->query(QStringLiteral("SELECT NVL(NULL, 7) FROM DUAL")).rows[0][0], 7);

    user->execute(QStringLiteral("SET ROLE ORVEK_USER IDENTIFIED BY \"%1\"")
                      .arg(TestCredentials::rolePassword()));
    EXPECT_EQ(user->query(QStringLiteral("SELECT COUNT(*) FROM ORVEK_VEN.ENTIDADE")).rows[0][0], 1);
    EXPECT_EQ(user->query(QStringLiteral("SELECT ORVEK.PKG_TESTE.CONTA() FROM DUAL")).rows[0][0],
              1);
    user->execute(QStringLiteral("SET ROLE NONE"));
    EXPECT_EQ(codeOf(*user, QStringLiteral("SELECT COUNT(*) FROM ORVEK_VEN.ENTIDADE")), 942);
}

// A column added to a table whose columns carry constraints (the range check of its DATE
// columns) is checked against the rows by SQLite's quick check: the ALTER TABLE runs it, the
// session still cannot read it on its own.
TEST_F(PrivilegesTest, AColumnIsAddedToATableWithConstraints) {
    auto user = supervisor();
    for (Connection* session : {&conn(), user.get()}) {
        const QString coluna = session == user.get() ? QStringLiteral("B") : QStringLiteral("A");
        session->execute(
            QStringLiteral("ALTER TABLE ORVEK_VEN.PEDIDO ADD DIA_%1 DATE").arg(coluna));
        session->execute(
            QStringLiteral("ALTER TABLE ORVEK_VEN.PEDIDO ADD VALOR_%1 NUMBER(5,2) DEFAULT 0")
                .arg(coluna));
    }
    EXPECT_EQ(user->query(QStringLiteral("SELECT COUNT(*) FROM ORVEK_VEN.PEDIDO WHERE DIA_A IS "
                                         "NOT NULL OR DIA_B IS NOT NULL OR VALOR_B <> 0"))
                  .rows[0][0],
              0);
    EXPECT_EQ(codeOf(*user, QStringLiteral("SELECT COUNT(*) FROM pragma_quick_check")), 942);
    // Without the role the table cannot be altered at all.
    EXPECT_EQ(codeOf(*withoutRole(), QStringLiteral("ALTER TABLE ORVEK_VEN.PEDIDO ADD X DATE")),
              1031);
}

// Grants of the catalog's owner reach a user without the role, object by object and privilege
// by privilege (ORA-01031 for a privilege he lacks on a table he sees); REVOKE takes them back
// from the open session.
TEST_F(PrivilegesTest, GrantsAndRevokesOfTheOwner) {
    auto user = withoutRole();
    conn().execute(QStringLiteral("GRANT SELECT, UPDATE ON ORVEK_VEN.ENTIDADE TO SUPERVISOR"));
    EXPECT_EQ(user->query(QStringLiteral("SELECT NOME FROM ORVEK_VEN.ENTIDADE")).rows[0][0], "A");
    EXPECT_EQ(user->execute(QStringLiteral("UPDATE ORVEK_VEN.ENTIDADE SET NOME = 'B'")), 1);
    EXPECT_EQ(codeOf(*user, QStringLiteral("DELETE FROM ORVEK_VEN.ENTIDADE")), 1031);
    EXPECT_EQ(codeOf(*user, QStringLiteral("SELECT COUNT(*) FROM ORVEK_VEN.CATEGORIA_PEDIDO")),
              942);

    // A routine needs EXECUTE; it then reads the table with its owner's rights.
    EXPECT_EQ(codeOf(*user, QStringLiteral("SELECT ORVEK.PKG_TESTE.CONTA() FROM DUAL")), 6550);
    conn().execute(QStringLiteral("GRANT EXECUTE ON ORVEK.PKG_TESTE TO SUPERVISOR"));
    conn().execute(QStringLiteral("REVOKE SELECT ON ORVEK_VEN.ENTIDADE FROM SUPERVISOR"));
    EXPECT_EQ(user->query(QStringLiteral("SELECT ORVEK.PKG_TESTE.CONTA() FROM DUAL")).rows[0][0],
              1);
    EXPECT_EQ(codeOf(*user, QStringLiteral("SELECT NOME FROM ORVEK_VEN.ENTIDADE")), 1031);

    conn().execute(QStringLiteral("REVOKE UPDATE ON ORVEK_VEN.ENTIDADE FROM SUPERVISOR"));
    EXPECT_EQ(codeOf(*user, QStringLiteral("UPDATE ORVEK_VEN.ENTIDADE SET NOME = 'C'")), 942);

    // Schema privileges cover tables created after the grant.
    conn().execute(QStringLiteral("GRANT SELECT ANY TABLE ON SCHEMA ORVEK_FIN TO SUPERVISOR"));
    conn().execute(QStringLiteral("CREATE TABLE ORVEK_FIN.NOVA (A NUMBER)"));
    EXPECT_EQ(user->query(QStringLiteral("SELECT COUNT(*) FROM ORVEK_FIN.NOVA")).rows[0][0], 0);
    EXPECT_EQ(codeOf(*user, QStringLiteral("INSERT INTO ORVEK_FIN.NOVA VALUES (1)")), 1031);

    // The role itself: revoked, SET ROLE fails; granted again, it works.
    conn().execute(QStringLiteral("REVOKE ORVEK_USER FROM SUPERVISOR"));
    const QString setRole = QStringLiteral("SET ROLE ORVEK_USER IDENTIFIED BY \"%1\"")
                                .arg(TestCredentials::rolePassword());
    EXPECT_EQ(codeOf(*user, setRole), 1924);
    conn().execute(QStringLiteral("GRANT ORVEK_USER TO SUPERVISOR"));
    EXPECT_EQ(codeOf(*user, setRole), 0);

    const Refused malformed[] = {
        {"GRANT SELECT ON ORVEK_VEN.ENTIDADE TO NINGUEM", 1917},
        {"GRANT SELECT ON ORVEK_VEN.ENTIDADE", 905},
        {"GRANT SELECT ON NAO_EXISTE.T TO SUPERVISOR", 942},
        {"GRANT SELECT ANY SEQUENCE ON SCHEMA ORVEK TO SUPERVISOR", 990},
        {"GRANT SELECT ON ORVEK_VEN.ENTIDADE TO SUPERVISOR; DROP TABLE ORVEK_VEN.ENTIDADE", 933},
        {"ALTER USER SUPERVISOR IDENTIFIED BY x; GRANT ORVEK_USER TO SUPERVISOR", 933},
        {"ALTER USER NINGUEM IDENTIFIED BY x", 1918},
    };
    for (const Refused& c : malformed) {
        SCOPED_TRACE(c.sql);
        EXPECT_EQ(codeOf(conn(), QString::fromUtf8(c.sql)), c.code);
    }
}

// A user changes his own password; the owner anyone's.
TEST_F(PrivilegesTest, AlterUserChangesAPassword) {
    auto user = supervisor();
    user->execute(QStringLiteral("ALTER USER SUPERVISOR IDENTIFIED BY \"Nova-Senha 1\""));
    EXPECT_EQ(oracleErrorCode([&] {
                  Connection::open(db.directory(), TestCredentials::otherUser(),
                                   TestCredentials::otherPassword());
              }),
              1017);
    EXPECT_NO_THROW(Connection::open(db.directory(), TestCredentials::otherUser(),
                                     QStringLiteral("Nova-Senha 1")));

    conn().execute(QStringLiteral("ALTER USER supervisor IDENTIFIED BY Outra2"));
    EXPECT_EQ(oracleErrorCode([&] {
                  Connection::open(db.directory(), TestCredentials::otherUser(),
                                   QStringLiteral("Nova-Senha 1"));
              }),
              1017);
    EXPECT_NO_THROW(
        Connection::open(db.directory(), TestCredentials::otherUser(), QStringLiteral("Outra2")));
}

}  // namespace
}  // namespace hostdb::test
