// The frame's routines called with the statements the libraries send, through a real connection
// (translation, blocks and all).
#include "TestDatabase.h"

#include "hostdb/schema/Builders.h"

namespace hostdb::test {
namespace {

class FrameRoutines : public HostDbTest {
  protected:
    // QList::value(0) gives an empty list when the query returns no row, so a missing row shows up
    // as a failed comparison and not as an out-of-range access.
    QVariantList firstRow(const QString& sql, const Binds& binds = {}) {
        return conn().query(sql, binds).rows.value(0);
    }
};

TEST_F(FrameRoutines, RightsQueryAsTheEditorsSendIt) {
    const QString rights = QStringLiteral(
        "SELECT NVL(orvek.pkg_orvek.get_NO_INSERT,0) NO_INSERT, "
        "NVL(orvek.pkg_orvek.get_NO_UPDATE,0) "
        "NO_UPDATE, NVL(orvek.pkg_orvek.get_NO_DELETE,0) NO_DELETE from DUAL");
    const QString user = TestCredentials::user().toUpper();
    // Rights rows left for the connected user would change the first expectation, so they go
    // before anything is read. The name is upper-cased here and in the inserts below, so both
    // address the same rows.
    conn().execute(QStringLiteral("DELETE FROM ORVEK.PERMISSAO_USUARIO WHERE USUARIO = :U"),
                   {{QStringLiteral("U"), user}});
    EXPECT_EQ(firstRow(rights), (QVariantList{0, 0, 0}));

    conn().execute(QStringLiteral("INSERT INTO ORVEK.PERMISSAO_USUARIO (USUARIO, PROGRAMA, "
                                  "NO_INSERT, NO_UPDATE, NO_DELETE) VALUES (:U, '*', 0, 1, 0)"),
                   {{QStringLiteral("U"), user}});
    // The row for PRG0263 exists from here on, but the session has not named a program yet, so the
    // '*' row still decides and the answer stays 0, 1, 0.
    conn().execute(
        QStringLiteral("INSERT INTO ORVEK.PERMISSAO_USUARIO (USUARIO, PROGRAMA, "
                       "NO_INSERT, NO_UPDATE, NO_DELETE) VALUES (:U, 'PRG0263', 1, 0, 1)"),
        {{QStringLiteral("U"), user}});
    EXPECT_EQ(firstRow(rights), (QVariantList{0, 1, 0}));
    conn().execute(QStringLiteral("BEGIN ORVEK.PKG_ORVEK.SET_PROGRAMA('PRG0263'); END;"));
    // The program's row replaces the '*' row and is not merged with it: NO_UPDATE drops from 1 to
    // 0 although '*' denies updates.
    EXPECT_EQ(firstRow(rights), (QVariantList{1, 0, 1}));
}

TEST_F(FrameRoutines, CompanyOfTheSession) {
    EXPECT_EQ(firstRow(QStringLiteral("select ORVEK.PKG_ORVEK.Get_Empresa EMPRESA from dual")),
              QVariantList{1});
    // The statement writes :empresa and the bind is named EMPRESA, so bind names have to match
    // without regard to case. The double 3.0 reads back as company 3.
    conn().execute(QStringLiteral("BEGIN ORVEK.PKG_ORVEK.SET_EMPRESA(:empresa); END;"),
                   {{QStringLiteral("EMPRESA"), 3.0}});
    EXPECT_EQ(firstRow(QStringLiteral("select ORVEK.PKG_ORVEK.Get_Empresa EMPRESA from dual")),
              QVariantList{3});
    // A connection opened after the change still starts with company 1, which shows that the
    // setting belongs to the session and not to the database.
    auto other = db.connect();
    EXPECT_EQ(
        other->query(QStringLiteral("select orvek.pkg_orvek.get_empresa from dual")).rows.value(0),
        QVariantList{1});
}

TEST_F(FrameRoutines, ErrorTranslatorAsTheErrorFormCallsIt) {
    const QVariantList row =
        firstRow(QStringLiteral("select orvek.pkg_erro.mensagem_erro(:1) mensagem from dual"),
                 {{QStringLiteral("1"),
                   QStringLiteral("ORA-00001: unique constraint (ORVEK_VEN.PK_PEDIDO) violated")}});
    EXPECT_EQ(
        row,
        QVariantList{QStringLiteral("Registro duplicado: já existe um registro com esta chave.")});
}

TEST_F(FrameRoutines, CompanyListOfTheUser) {
    Builders::company(conn(), 91, QStringLiteral("Filial Norte"));
    Builders::company(conn(), 92, QStringLiteral("Filial Sul"));
    // Company 91 is left without a link to the user, so the filter in the query below has a row to
    // reject.
    Builders::userCompany(conn(), TestCredentials::user(), 92);
    const ResultSet rs = conn().query(QStringLiteral(
        "select /*PRG#4746*/  * from(      select codigo_empresa,             "
        "'('||to_char(codigo_empresa,'09')||') '||razao_social razao_social      from "
        "orvek_fis.empresa      where ORVEK.PERMISSAO_EMPRESA(EMPRESA.CODIGO_EMPRESA)=1     )order "
        "by razao_social"));
    // The checks inside the loop would all pass on an empty result, so this flag proves that the
    // permitted company was really listed. Companies other than 91 and 92 may appear and are
    // ignored.
    bool sawSul = false;
    for (const QVariantList& row : rs.rows) {
        EXPECT_NE(row.value(0).toInt(), 91);
        if (row.value(0).toInt() == 92) {
            sawSul = true;
            // The '09' format keeps a leading blank for the sign, so 92 becomes ' 92' and the
            // label reads '( 92) Filial Sul'.
            EXPECT_EQ(row.value(1), QVariant(QStringLiteral("( 92) Filial Sul")));
        }
    }
    EXPECT_TRUE(sawSul);
}

}  // namespace
}  // namespace hostdb::test
