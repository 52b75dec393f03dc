/*
 * Runs the frame routines straight on a RawSession, without the statement translation: functions
 * are evaluated in SQL under their double-underscore names, while procedures go through the
 * session's package registry. Procedures change the session's state, and later function calls read
 * it back, so each test sets first and queries afterwards. The rights tests add the tables that
 * the routines look up and choose the row through the session's user and program. The error
 * translator is checked with a table of raw messages and the texts expected for them.
 */
#include "RawSession.h"

#include "hostdb/core/OracleError.h"
#include "hostdb/packages/FramePackages.h"

#include <gtest/gtest.h>

namespace hostdb::testing {
namespace {

// The arguments are taken by value so that a test can pass a braced list or nothing at all.
// Whatever a procedure writes back into them is lost to the caller.
void call(RawSession& s, const char* procedure, QVariantList args = {}) {
    s.packages().callProcedure(QString::fromLatin1(procedure), s, args);
}

TEST(FramePackages, CompanyIsKeptPerSession) {
    RawSession a;
    RawSession b;
    EXPECT_EQ(a.value(QStringLiteral("ORVEK__PKG_ORVEK__GET_EMPRESA()")), QVariant(qlonglong{1}));
    call(a, "ORVEK.PKG_ORVEK.SET_EMPRESA", {3.0});
    EXPECT_EQ(a.value(QStringLiteral("ORVEK__PKG_ORVEK__GET_EMPRESA()")), QVariant(qlonglong{3}));
    EXPECT_EQ(b.value(QStringLiteral("ORVEK__PKG_ORVEK__GET_EMPRESA()")), QVariant(qlonglong{1}));
    // A null company is accepted and stored: the getter then answers null and does not fall back
    // to the initial 1.
    call(a, "ORVEK.PKG_ORVEK.SET_EMPRESA", {QVariant()});
    EXPECT_FALSE(a.value(QStringLiteral("ORVEK__PKG_ORVEK__GET_EMPRESA()")).isValid());
    // Text that is not a number and a call without the argument both raise an OracleError.
    EXPECT_THROW(call(a, "ORVEK.PKG_ORVEK.SET_EMPRESA", {QStringLiteral("x")}), OracleError);
    EXPECT_THROW(call(a, "ORVEK.PKG_ORVEK.SET_EMPRESA"), OracleError);
}

TEST(FramePackages, SessionSettingsAreBrazilian) {
    RawSession s;
    call(s, "ORVEK.SET_NLS_PARAMETERS");
    // The setting is checked twice, as the value kept in the session's package state and as the
    // decimal comma that TO_CHAR then writes.
    EXPECT_EQ(s.state().packageState.value(QStringLiteral("NLS_NUMERIC_CHARACTERS")),
              QVariant(QStringLiteral(",.")));
    EXPECT_EQ(s.value(QStringLiteral("TO_CHAR(1234.5)")), QVariant(QStringLiteral("1234,5")));
}

// Gives every test a fresh session with the rights and user-company tables that the routines read.
class Rights : public ::testing::Test {
  protected:
    void SetUp() override {
        // The schema is attached first because the tables below are created under its name.
        s.attachSchema(QStringLiteral("ORVEK"));
        s.execute(QStringLiteral(
            "CREATE TABLE ORVEK.PERMISSAO_USUARIO(USUARIO TEXT, PROGRAMA TEXT, NO_INSERT INTEGER, "
            "NO_UPDATE INTEGER, NO_DELETE INTEGER, PRIMARY KEY (USUARIO, PROGRAMA))"));
        // VENDEDOR has a '*' row and a row for one program, while OUTRO has just the '*' row, so
        // both the choice between rows and the fallback can be tested.
        s.execute(
            QStringLiteral("INSERT INTO ORVEK.PERMISSAO_USUARIO VALUES "
                           "('VENDEDOR', '*', 0, 1, 0), ('VENDEDOR', 'PRG0263', 1, 0, 0), "
                           "('OUTRO', '*', 1, 1, 1)"));
        s.execute(
            QStringLiteral("CREATE TABLE ORVEK.USUARIO_EMPRESA(USUARIO TEXT, "
                           "CODIGO_EMPRESA INTEGER, PRIMARY KEY (USUARIO, CODIGO_EMPRESA))"));
        s.execute(
            QStringLiteral("INSERT INTO ORVEK.USUARIO_EMPRESA VALUES ('VENDEDOR', 1), "
                           "('VENDEDOR', 3), ('OUTRO', 2)"));
    }
    // Reads the three flags for the user and program set in the session at that moment. NVL makes
    // a null answer count as 0, meaning not denied.
    QVariantList rights() {
        const ResultSet rs =
            s.query(QStringLiteral("SELECT NVL(ORVEK__PKG_ORVEK__GET_NO_INSERT(),0) NO_INSERT, "
                                   "NVL(ORVEK__PKG_ORVEK__GET_NO_UPDATE(),0) NO_UPDATE, "
                                   "NVL(ORVEK__PKG_ORVEK__GET_NO_DELETE(),0) NO_DELETE"));
        return rs.rows.value(0);
    }
    RawSession s;
};

TEST_F(Rights, DeniedRightsOfTheUserInTheProgram) {
    struct Case {
        QString user;
        QVariant program;
        QVariantList expected;
    };
    // With no program, or one without a row such as PRG9999, VENDEDOR gets the '*' row 0, 1, 0.
    // The lower-case prg0263 still finds the row of PRG0263, so the program name is matched
    // without regard to case. NINGUEM has no rows at all and is denied nothing.
    const std::vector<Case> cases = {
        {"VENDEDOR", QVariant(), {0, 1, 0}},
        {"VENDEDOR", QStringLiteral("prg0263"), {1, 0, 0}},
        {"VENDEDOR", QStringLiteral("PRG9999"), {0, 1, 0}},
        {"OUTRO", QStringLiteral("PRG0263"), {1, 1, 1}},
        {"NINGUEM", QStringLiteral("PRG0263"), {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.user + " " + c.program.toString()).toStdString());
        // The user is switched directly in the session state, so one session serves all cases. The
        // program is set again for each case, since it would otherwise carry over from the one
        // before.
        s.state().userName = c.user;
        call(s, "ORVEK.PKG_ORVEK.SET_PROGRAMA", {c.program});
        const QVariantList actual = rights();
        // This has to stop the test on failure because the loop below indexes three elements.
        ASSERT_EQ(actual.size(), 3);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(actual[i].toInt(), c.expected[i].toInt()) << i;
    }
}

TEST_F(Rights, CompaniesTheUserMayUse) {
    s.execute(QStringLiteral("CREATE TABLE EMPRESA(CODIGO_EMPRESA INTEGER)"));
    s.execute(QStringLiteral("INSERT INTO EMPRESA VALUES (1), (2), (3), (4)"));
    // The test does not set a user and so relies on the session starting as VENDEDOR, who is
    // linked to companies 1 and 3. Company 2 belongs to OUTRO and 4 to nobody, so both are
    // filtered out.
    const ResultSet rs =
        s.query(QStringLiteral("SELECT CODIGO_EMPRESA FROM EMPRESA WHERE "
                               "ORVEK__PERMISSAO_EMPRESA(EMPRESA.CODIGO_EMPRESA) = 1 "
                               "ORDER BY 1"));
    ASSERT_EQ(rs.rows.size(), 2);
    EXPECT_EQ(rs.rows[0][0], QVariant(qlonglong{1}));
    EXPECT_EQ(rs.rows[1][0], QVariant(qlonglong{3}));
    // A null company answers 0 and not null, so a comparison with 1 or 0 always has a definite
    // result. The real number 3.0 matches the integer company 3.
    EXPECT_EQ(s.value(QStringLiteral("ORVEK__PERMISSAO_EMPRESA(NULL)")), QVariant(qlonglong{0}));
    EXPECT_EQ(s.value(QStringLiteral("ORVEK__PERMISSAO_EMPRESA(3.0)")), QVariant(qlonglong{1}));
}

TEST(FramePackages, ErrorMessagesForTheUser) {
    struct Case {
        QVariant raw;
        QVariant expected;
    };
    // A 20001 error loses its code and the ORA-06512 line after it, leaving the raised text. A
    // code is also found in the middle of a message, as with ORA-02292 after 'Erro ao gravar: '.
    // For ORA-01400 the column name is taken from the last quoted part. An unlisted code, a text
    // without a code and a null come back unchanged.
    const std::vector<Case> cases = {
        {QStringLiteral("ORA-00001: unique constraint (ORVEK_VEN.PK_PEDIDO) violated"),
         QStringLiteral("Registro duplicado: já existe um registro com esta chave.")},
        {QStringLiteral("ORA-20001: Pedido bloqueado para alteração\nORA-06512: at line 3"),
         QStringLiteral("Pedido bloqueado para alteração")},
        {QStringLiteral(
             "ORA-01400: cannot insert NULL into (\"ORVEK_VEN\".\"PEDIDO\".\"CODIGO_CLIENTE\")"),
         QStringLiteral("Campo obrigatório não preenchido: CODIGO_CLIENTE.")},
        {QStringLiteral("Erro ao gravar: ORA-02292: integrity constraint (X.FK) violated - child "
                        "record found"),
         QStringLiteral("O registro não pode ser excluído: existem registros dependentes.")},
        {QStringLiteral("ORA-01476: divisor is equal to zero"),
         QStringLiteral("Divisão por zero.")},
        {QStringLiteral("ORA-99999: algo"), QStringLiteral("ORA-99999: algo")},
        {QStringLiteral("Access violation at address 0040"),
         QStringLiteral("Access violation at address 0040")},
        {QVariant(), QVariant()},
    };
    RawSession s;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.raw.toString().toStdString());
        const QVariant actual =
            s.value(QStringLiteral("ORVEK__PKG_ERRO__MENSAGEM_ERRO(:1) MENSAGEM"),
                    {{QStringLiteral("1"), c.raw}});
        EXPECT_EQ(actual, c.expected);
    }
}

}  // namespace
}  // namespace hostdb::testing
