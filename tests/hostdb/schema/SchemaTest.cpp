/*
 * Checks the sample schema from three sides: the SQL that the frame sends must run on it, the
 * seeded rows must give the expected rights and companies, and the Builders must add or change
 * just what a case asks for. The later tests work on a database in a temporary folder instead of
 * the fixture's: they create it from SampleSettings, run the creation again and change its
 * passwords through a separate call. The last ones need no database and check how settings are
 * validated and loaded. Failures are mostly compared as Oracle error numbers, where 0 stands for
 * no error.
 */
#include "TestDatabase.h"

#include "hostdb/core/OracleError.h"
#include "hostdb/schema/Builders.h"
#include "hostdb/schema/SampleDatabase.h"

#include <QDir>
#include <QSettings>
#include <QTemporaryDir>

namespace hostdb::test {
namespace {

using SchemaTest = HostDbTest;

// Statements the frame sends to the host's objects run on the schema as written.
TEST_F(SchemaTest, FrameStatementsRunOnTheSchema) {
    // One statement with the binds it needs. The SQL text doubles as the trace, so a failure names
    // the statement itself.
    struct Case {
        const char* sql;
        Binds binds;
    };
    // Saved through a bind and read back at the end of the test. The CRLF line ends matter,
    // because the final comparison is byte for byte and would catch any newline conversion.
    const QByteArray ini("[CheckBox1]\r\nChecked=True\r\n\r\n");
    // The order counts, since the cases share one connection and later ones see what earlier ones
    // left: the preference is saved before the SELECT that reads it. In that block UPDATE comes
    // first, and only when it finds no row does SQL%NOTFOUND lead to the INSERT; both statements
    // use the same two binds. Bind names differ in case between SQL and map, as with :Chave and
    // CHAVE.
    const Case cases[] = {
        {"select NAME, N_VALUE, C_VALUE from ORVEK.ORVEK_SESSION where name like '*BDE*%' "
         "order by N_VALUE",
         {}},
        {"delete from ORVEK.ORVEK_SESSION where name like '*BDE*%'", {}},
        {"DELETE ORVEK.CLAUSULA_IN WHERE CHAVE = :Chave", {{"CHAVE", 2}}},
        {"INSERT INTO ORVEK.CLAUSULA_IN ( CHAVE , \nNUMERO ) \nVALUES ( :CHAVE , :DADOS )",
         {{"CHAVE", 2}, {"DADOS", QStringLiteral("15")}}},
        {"INSERT INTO ORVEK.CLAUSULA_IN ( CHAVE , \nCARACTER ) \nVALUES ( :CHAVE , :DADOS )",
         {{"CHAVE", 2}, {"DADOS", QStringLiteral("ABC")}}},
        {"SELECT ORVEK.SQ_PREFERENCIA_USUARIO.NEXTVAL SEQUENCIAL FROM DUAL", {}},
        {"SELECT calculo_faturamento FROM ORVEK.CONFIG_ORVEK", {}},
        {"SELECT RAZAO_SOCIAL NOME FROM ORVEK_FIS.EMPRESA WHERE Codigo_Empresa = :empresa",
         {{"EMPRESA", 1.0}}},
        {"SELECT LOGOTIPO FROM ORVEK_FIS.EMPRESA WHERE CODIGO_EMPRESA = "
         "ORVEK.PKG_ORVEK.GET_EMPRESA",
         {}},
        {"SELECT Ativa FROM ORVEK_VEN.CATEGORIA_PEDIDO WHERE sequencial_categoria_pedido = "
         ":sequencial_categoria_pedido",
         {{"SEQUENCIAL_CATEGORIA_PEDIDO", 1.0}}},
        {"SELECT ativa FROM ORVEK_VEN.ENTIDADE WHERE id_entidade = :id_entidade",
         {{"ID_ENTIDADE", 3.0}}},
        {"BEGIN UPDATE ORVEK.PREFERENCIA_USUARIO SET PREFERENCIA = :PREFERENCIA WHERE USERNAME = "
         "USER AND FORM = :FORM; IF SQL%NOTFOUND THEN INSERT INTO ORVEK.PREFERENCIA_USUARIO "
         "(ID_PREFERENCIA_USUARIO, USERNAME, FORM, PREFERENCIA) VALUES "
         "(ORVEK.SQ_PREFERENCIA_USUARIO.NEXTVAL, USER, :FORM, :PREFERENCIA); END IF; END;",
         {{"FORM", QStringLiteral("F_DigitacaoPedido")}, {"PREFERENCIA", ini}}},
        {"SELECT PREFERENCIA FROM ORVEK.PREFERENCIA_USUARIO WHERE USERNAME = USER AND FORM = :FORM",
         {{"FORM", QStringLiteral("F_DigitacaoPedido")}}},
        {"SELECT I.*, SUBSTR(DESCRICAO_ERRO, 1, 250) DESCRICAO FROM "
         "ORVEK_FIS.INCONSISTENCIA_CONTABILIZACAO I ORDER BY DATA, ESPECIE",
         {}},
        {"BEGIN  DELETE ORVEK_FIS.INCONSISTENCIA_CONTABILIZACAO;END;", {}},
        {"SELECT PERMITE_CLIENTE_DEV_ROMANEIO FROM ORVEK_RH.FUNCIONARIO WHERE USERNAME = :USUARIO",
         {{"USUARIO", TestCredentials::user()}}},
        {"BEGIN ORVEK.SET_NLS_PARAMETERS; END;", {}},
        {"BEGIN ORVEK.PKG_ORVEK.SET_EMPRESA(:empresa); END;", {{"EMPRESA", 2.0}}},
        {"SELECT ORVEK.PERMISSAO_EMPRESA(2) P FROM DUAL", {}},
        {"SELECT ORVEK.PKG_ORVEK.GET_NO_INSERT X FROM DUAL", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        // An empty text means that the statement raised no Oracle error. Collecting it instead of
        // letting the exception escape keeps one bad statement from ending the loop.
        const QString text =
            oracleErrorText([&] { conn().execute(QString::fromUtf8(c.sql), c.binds); });
        EXPECT_TRUE(text.isEmpty()) << text.toStdString();
    }
    // The query filters by user but not by form, so a single row also shows that the save block
    // left no second preference for this user.
    const ResultSet saved = conn().query(
        QStringLiteral("SELECT PREFERENCIA FROM ORVEK.PREFERENCIA_USUARIO WHERE USERNAME = USER"));
    ASSERT_EQ(saved.rows.size(), 1);
    EXPECT_EQ(saved.rows[0][0].toByteArray(), ini);
}

TEST_F(SchemaTest, SeedGivesEveryUserAllRightsAndBothCompanies) {
    // Both accounts are checked, so a right granted to the main test user alone would not pass.
    for (const QString& user : {TestCredentials::user(), TestCredentials::otherUser()}) {
        SCOPED_TRACE(user.toStdString());
        const ResultSet rs =
            conn().query(QStringLiteral("SELECT * FROM ORVEK_RH.FUNCIONARIO WHERE USERNAME = :U"),
                         {{"U", user}});
        ASSERT_EQ(rs.rows.size(), 1);
        // The names come from the Builders' own list and are looked up in a SELECT *, so a right
        // added to that list is checked here without a change to this test.
        for (const QString& right : Builders::rightColumns()) {
            EXPECT_EQ(rs.rows[0][rs.columnIndex(right)].toInt(), 1) << right.toStdString();
        }
        // PERMISSAO_EMPRESA takes only the company, so the question is put from a session opened
        // as the user under test and not through conn(). Company 2 must give 1, and company 3, for
        // which the user has no permission, must give 0.
        auto session =
            db.connect(user, user == TestCredentials::user() ? TestCredentials::password()
                                                             : TestCredentials::otherPassword());
        EXPECT_EQ(session->query(QStringLiteral("SELECT ORVEK.PERMISSAO_EMPRESA(2) P FROM DUAL"))
                      .rows[0][0]
                      .toInt(),
                  1);
        EXPECT_EQ(session->query(QStringLiteral("SELECT ORVEK.PERMISSAO_EMPRESA(3) P FROM DUAL"))
                      .rows[0][0]
                      .toInt(),
                  0);
    }
    // The configuration is a single row; other tests read its first row without a WHERE clause.
    EXPECT_EQ(conn()
                  .query(QStringLiteral("SELECT CODIGO_PAIS_EMPRESA FROM ORVEK.CONFIG_ORVEK"))
                  .rows.size(),
              1);
    EXPECT_EQ(conn().query(QStringLiteral("SELECT * FROM ORVEK_FIS.EMPRESA")).rows.size(), 2);
}

TEST_F(SchemaTest, BuildersMakeJustTheRowsACaseNeeds) {
    Builders::company(conn(), 9, QStringLiteral("EMPRESA NOVE"), QByteArray("PNG"));
    // Name and right are passed in lower case but read back as VENDEDOR and CANCELAR_PEDIDO. The
    // right that was not listed, ALTERAR_PEDIDOS, must come out as 0 and not as NULL or 1; toInt()
    // alone would not tell NULL from 0.
    const qlonglong id =
        Builders::employee(conn(), QStringLiteral("vendedor"), {QStringLiteral("cancelar_pedido")});
    Builders::configuration(conn(), QStringLiteral("codigo_pais_empresa"), 5860);
    const ResultSet rs = conn().query(QStringLiteral(
        "SELECT ID_FUNCIONARIO, CANCELAR_PEDIDO, ALTERAR_PEDIDOS FROM ORVEK_RH.FUNCIONARIO "
        "WHERE USERNAME = 'VENDEDOR'"));
    ASSERT_EQ(rs.rows.size(), 1);
    EXPECT_EQ(rs.rows[0][0].toLongLong(), id);
    EXPECT_EQ(rs.rows[0][1].toInt(), 1);
    EXPECT_EQ(rs.rows[0][2].toInt(), 0);
    EXPECT_EQ(conn()
                  .query(QStringLiteral("SELECT CODIGO_PAIS_EMPRESA FROM ORVEK.CONFIG_ORVEK"))
                  .rows[0][0]
                  .toInt(),
              5860);
    EXPECT_EQ(conn()
                  .query(QStringLiteral(
                      "SELECT LOGOTIPO FROM ORVEK_FIS.EMPRESA WHERE CODIGO_EMPRESA = 9"))
                  .rows[0][0]
                  .toByteArray(),
              QByteArray("PNG"));
}

TEST_F(SchemaTest, BuildersRefuseNamesThatAreNotColumns) {
    // One name carries a second statement, one puts a comment mark after a real column, and one is
    // a null string. Each must end in 904, Oracle's invalid identifier, from both builders that
    // take a column name.
    const QString names[] = {QStringLiteral("X = 1; DROP TABLE ORVEK.CONFIG_ORVEK"),
                             QStringLiteral("CALCULO_FATURAMENTO = 0 --"), QString()};
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(oracleErrorCode([&] { Builders::configuration(conn(), name, 1); }), 904);
        EXPECT_EQ(oracleErrorCode(
                      [&] { Builders::setRight(conn(), TestCredentials::user(), name, true); }),
                  904);
    }
    // A real column that is not a right is refused as a right.
    EXPECT_EQ(oracleErrorCode([&] {
                  Builders::setRight(conn(), TestCredentials::user(), QStringLiteral("NOME"), true);
              }),
              904);
}

TEST(SampleDatabaseTest, RoleAndUsersComeFromTheSettings) {
    QTemporaryDir dir;
    SampleSettings settings;
    settings.users = {{QStringLiteral("operador"), QStringLiteral("s3nh4"), QString()}};
    settings.rolePassword = QStringLiteral("r0l3");
    // Returns true when it makes the database and false when it finds one already there, as the
    // second call below shows.
    ASSERT_TRUE(createSampleDatabase(dir.path(), settings));
    // The settings say operador while the logon uses OPERADOR: the user name is not bound to the
    // case it was written in, but the password is passed exactly.
    auto session =
        Connection::open(dir.path(), QStringLiteral("OPERADOR"), QStringLiteral("s3nh4"));
    EXPECT_EQ(oracleErrorCode([&] {
                  session->execute(QStringLiteral("SET ROLE ORVEK_USER IDENTIFIED BY r0l3"));
              }),
              0);
    // 1979 is Oracle's code for a missing or invalid role password. Together with the 0 above it
    // shows that the role really checks the password from the settings.
    EXPECT_EQ(oracleErrorCode(
                  [&] { session->execute(QStringLiteral("SET ROLE ORVEK_USER IDENTIFIED BY x")); }),
              1979);

    // A second run keeps the data and the passwords, whatever the settings say now; the
    // explicit call sets them.
    session->execute(
        QStringLiteral("INSERT INTO ORVEK_VEN.ENTIDADE (ID_ENTIDADE, NOME) VALUES (1, 'FICA')"));
    // Gives up the connection before the creation runs again on the same folder. The row inserted
    // above is the marker that the data survives; it is counted again after each later step.
    session.reset();
    EXPECT_FALSE(createSampleDatabase(dir.path(), settings));
    SampleSettings changed = settings;
    changed.users[0].password = QStringLiteral("nova");
    changed.rolePassword = QStringLiteral("outra");
    EXPECT_EQ(oracleErrorCode([&] { createSampleDatabase(dir.path(), changed); }), 1017)
        << "the settings' password does not log on: nothing is changed";
    auto kept = Connection::open(dir.path(), QStringLiteral("OPERADOR"), QStringLiteral("s3nh4"));
    // Proves that the refused call left no half change: the old user password has just logged on,
    // and the old role password still enables the role.
    EXPECT_EQ(oracleErrorCode(
                  [&] { kept->execute(QStringLiteral("SET ROLE ORVEK_USER IDENTIFIED BY r0l3")); }),
              0);
    EXPECT_EQ(kept->query(QStringLiteral("SELECT NOME FROM ORVEK_VEN.ENTIDADE")).rows.size(), 1);
    kept.reset();

    // Unlike the creation, this call needs no matching old password. Afterwards s3nh4 must fail
    // with 1017, nova must log on, the role must answer to outra, and the marker row must still be
    // there.
    setSamplePasswords(dir.path(), changed);
    EXPECT_EQ(oracleErrorCode([&] {
                  Connection::open(dir.path(), QStringLiteral("OPERADOR"), QStringLiteral("s3nh4"));
              }),
              1017);
    auto again = Connection::open(dir.path(), QStringLiteral("OPERADOR"), QStringLiteral("nova"));
    EXPECT_EQ(oracleErrorCode([&] {
                  again->execute(QStringLiteral("SET ROLE ORVEK_USER IDENTIFIED BY outra"));
              }),
              0);
    EXPECT_EQ(again->query(QStringLiteral("SELECT NOME FROM ORVEK_VEN.ENTIDADE")).rows.size(), 1);
}

TEST(SampleDatabaseTest, PasswordsAreSetOnlyInAnExistingDatabase) {
    QTemporaryDir dir;
    SampleSettings settings;
    settings.users = {{QStringLiteral("operador"), QStringLiteral("s3nh4"), QString()}};
    settings.rolePassword = QStringLiteral("r0l3");
    const QString missing = QDir(dir.path()).filePath(QStringLiteral("nenhum"));
    // 1034 is Oracle's code for a database that is not available. The folder must also stay
    // absent, so a mistyped path does not leave an empty directory behind.
    EXPECT_EQ(oracleErrorCode([&] { setSamplePasswords(missing, settings); }), 1034);
    EXPECT_FALSE(QDir(missing).exists());
}

TEST(SampleSettingsTest, IncompleteSettingsAreRefused) {
    struct Case {
        const char* name;
        SampleSettings settings;
    };
    // Each case breaks one thing and fills in the rest, so the exception can be traced to that
    // gap. A name made of a single space counts as no name.
    const Case cases[] = {
        {"no user", {{}, QStringLiteral("r")}},
        {"no role password", {{{QStringLiteral("u"), QStringLiteral("p"), QString()}}, QString()}},
        {"user without password",
         {{{QStringLiteral("u"), QString(), QString()}}, QStringLiteral("r")}},
        {"user without name",
         {{{QStringLiteral(" "), QStringLiteral("p"), QString()}}, QStringLiteral("r")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_THROW(c.settings.validate(), std::invalid_argument);
    }
}

TEST(SampleSettingsTest, ReadsTheFileAndTheEnvironmentOnTop) {
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("hostdb.ini"));
    {
        // The inner scope matters: QSettings writes its pending values to disk at the latest when
        // it is destroyed, so the file is complete before load() reads it.
        QSettings ini(path, QSettings::IniFormat);
        ini.setValue(QStringLiteral("role/password"), QStringLiteral("do-arquivo"));
        ini.beginWriteArray(QStringLiteral("users"));
        ini.setArrayIndex(0);
        ini.setValue(QStringLiteral("name"), QStringLiteral("ana"));
        ini.setValue(QStringLiteral("password"), QStringLiteral("a1"));
        ini.endArray();
    }
    // ANA matches the file's ana without regard to case, so the variables replace that user's
    // password instead of adding a second user. The list keeps one entry, with the spelling from
    // the file.
    qputenv("HOSTDB_USER", "ANA");
    qputenv("HOSTDB_PASSWORD", "do-ambiente");
    // Cleared so that a value inherited from the developer's or build machine's environment cannot
    // override the password in the file.
    qunsetenv("HOSTDB_ROLE_PASSWORD");
    const SampleSettings settings = SampleSettings::load(path);
    // Unset before the checks, because a failing ASSERT leaves the test at once and would let the
    // variables leak into later tests of the same process.
    qunsetenv("HOSTDB_USER");
    qunsetenv("HOSTDB_PASSWORD");
    ASSERT_EQ(settings.users.size(), 1);
    EXPECT_EQ(settings.users[0].name, QStringLiteral("ana"));
    EXPECT_EQ(settings.users[0].password, QStringLiteral("do-ambiente"));
    EXPECT_EQ(settings.rolePassword, QStringLiteral("do-arquivo"));
}

}  // namespace
}  // namespace hostdb::test
