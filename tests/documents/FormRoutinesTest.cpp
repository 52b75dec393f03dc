// The certificate form's routines the layouts call: the "DIVERSOS" decision, the list of
// inspection numbers and the five form-level footer blocks.

#include "CertificateTestSupport.h"
#include "documents/certificates/FooterBlocks.h"
#include "documents/certificates/FormRoutines.h"
#include "frame/exports/ExportBoundary.h"
#include "platform/core/Clock.h"
#include "platform/textprint/TextRenderer.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <vector>

namespace documents::test {
namespace {

// Adds two setups to the certificate fixture: the billing method, kept in the database, and the
// inspection rows, kept on a form held in the test. The first lasts from one loop pass to the
// next, the second goes with its form.
class FormRoutinesTest : public CertificateTest {
  protected:
    // The UPDATE has no WHERE, so every configuration row changes. The value stays until the next
    // call, which is why a loop over cases has to set it for false as well as for true.
    void SetMetodoC(bool on) {
        hostExec(
            on ? QStringLiteral("UPDATE ORVEK.CONFIG_ORVEK SET CALCULO_FATURAMENTO = 'METODO_C'")
               : QStringLiteral("UPDATE ORVEK.CONFIG_ORVEK SET CALCULO_FATURAMENTO = 0"));
    }
    // Replaces the rows instead of adding to them, so the printed list holds exactly these numbers
    // in this order.
    void SetSifs(FakeCertificateForm& f, const std::vector<std::string>& sifs) {
        f.q_SIF.rows.clear();
        for (const std::string& sif : sifs) f.q_SIF.rows.push_back({{"SIF", Str(sif)}});
    }
};

// DIVERSOS needs more than one order and a row whose consignee and destination both differ from
// the first row's. The comparison is exact: the same names in lower case count as different. Once
// diversosVerificado is set the earlier answer stands, so the last case stays false on data that
// gives true in the first.
TEST_F(FormRoutinesTest, VerificaDiversos) {
    struct Case {
        const char* name;
        int pedidos;
        const char* consignatario2;
        const char* destino2;
        bool jaVerificado;
        bool diversosAntes;
        bool esperado;
    };
    const std::vector<Case> cases = {
        {"both differ, two orders", 2, "OUTRO", "CURITIBA - PR", false, false, true},
        {"same destination", 2, "OUTRO", "SAO PAULO - SP", false, false, false},
        {"same consignee", 2, "SUPERMERCADOS BOA VISTA LTDA", "CURITIBA - PR", false, false, false},
        {"one order", 1, "OUTRO", "CURITIBA - PR", false, false, false},
        {"case counts", 2, "supermercados boa vista ltda", "sao paulo - sp", false, false, true},
        {"decided before", 2, "OUTRO", "CURITIBA - PR", true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeCertificateForm f;
        FillReport(f, 2);
        f.q_Relatorio.rows[1]["CONSIGNATARIO"] = Str(c.consignatario2);
        f.q_Relatorio.rows[1]["DESTINO"] = Str(c.destino2);
        f.quantidadePedidos = c.pedidos;
        f.diversosVerificado = c.jaVerificado;
        f.diversos = c.diversosAntes;
        THostQuery relatorio(f.q_Relatorio);
        relatorio.Open();
        // Moves to the second row, the one the case has changed; on the first row nothing could
        // differ.
        relatorio.Next();
        VerificaDiversos(f, relatorio);
        EXPECT_EQ(f.diversos, c.esperado);
        EXPECT_TRUE(f.diversosVerificado);
        // The current consignee and destination follow the row even when the decision had already
        // been taken.
        EXPECT_EQ(f.consignatarioAtual, c.consignatario2);
        EXPECT_EQ(f.destinoAtual, c.destino2);
    }
}

// Under METODO_C the initial consignee is overwritten with the one kept from the first row: "DO
// HOST" becomes "PRIMEIRA". The destination is taken the same way.
TEST_F(FormRoutinesTest, VerificaDiversosUnderMetodoCTakesTheFirstRow) {
    SetMetodoC(true);
    FillReport(form, 1);
    form.consignatarioInicial = "DO HOST";
    form.consignatarioPrimeiraLinha = "PRIMEIRA";
    form.destinoPrimeiraLinha = "DESTINO PRIMEIRA";
    THostQuery relatorio(form.q_Relatorio);
    VerificaDiversos(form, relatorio);
    EXPECT_EQ(form.consignatarioInicial, "PRIMEIRA");
    EXPECT_EQ(form.destinoInicial, "DESTINO PRIMEIRA");
}

// Columns are the base plus colunaInicial plus five for each number: 52 + 2 = 54, then 59, 64, 69
// and 74. The separator goes before the first number too, giving ",1234". The routine opens the
// query once, and colunaInicial must come back as 2 because later prints on the form use it as
// their offset.
TEST_F(FormRoutinesTest, SifListMovesFiveColumnsAndRestoresColunaInicial) {
    SetSifs(form, {"1234", "2468", "3579", "4321", "9876"});
    form.colunaInicial = 2;
    ImprimeListaSIF(form, 26, 52, QStringLiteral(","));
    EXPECT_EQ(form.colunaInicial, 2);
    EXPECT_EQ(form.q_SIF.opens, 1);
    const auto pages = form.CloseJob();
    ASSERT_EQ(pages.size(), 1u);
    ASSERT_EQ(pages[0].texts.size(), 5u);
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(pages[0].texts[i].line, 26);
        EXPECT_EQ(pages[0].texts[i].column, 54 + 5 * static_cast<int>(i));
    }
    EXPECT_EQ(pages[0].texts[0].text.toStdString(), ",1234");
}

TEST_F(FormRoutinesTest, ObservationOfTheMetodoCFooters) {
    FillReport(form, 1);
    THostQuery relatorio(form.q_Relatorio);
    // 200 characters come back as two lines of 164 in total, so the last 36 are dropped.
    form.q_Relatorio.rows[0]["OBSERVACAO_CERTIFICADO"] = Str(std::string(200, 'A'));
    QStringList linhas = ObservacaoDuasLinhas(relatorio);
    ASSERT_EQ(linhas.size(), 2);
    EXPECT_EQ(linhas[0].size() + linhas[1].size(), 164);
    // Only blanks give an empty list, not two empty lines, so a caller must check before it
    // indexes.
    form.q_Relatorio.rows[0]["OBSERVACAO_CERTIFICADO"] = Str("      ");
    EXPECT_TRUE(ObservacaoDuasLinhas(relatorio).isEmpty());
    // The carriage return and the line feed each become one blank, hence the two blanks in the
    // joined text. A short text still gives two entries, the second one empty.
    form.q_Relatorio.rows[0]["OBSERVACAO_CERTIFICADO"] = Str("LINHA 1\r\nLINHA 2");
    linhas = ObservacaoDuasLinhas(relatorio);
    EXPECT_EQ(linhas[0].toStdString(), "LINHA 1  LINHA 2");
    EXPECT_TRUE(linhas[1].isEmpty());
}

using Footer = void (*)(orvek::certificates::TF_CertificadoInspecao&, const THostQuery&);

TEST_F(FormRoutinesTest, FooterBlocksGolden) {
    struct Case {
        const char* golden;
        Footer footer;
        bool metodoC;
        bool dados;
    };
    const std::vector<Case> cases = {
        {"rodape_guia_fennick", ImprimeRodapeGuiaFennick, false, false},
        {"rodape_guia_fennick_metodo_c", ImprimeRodapeGuiaFennick, true, false},
        {"rodape_guia_quessa", ImprimeRodapeGuiaQuessa, false, false},
        {"rodape_guia_lacre", ImprimeRodapeGuiaLacre, false, false},
        {"rodape_guia_dallivo", ImprimeRodapeGuiaDallivo, false, false},
        {"rodape_certificado_quessa", ImprimeRodapeCertificadoQuessa, false, false},
        {"rodape_certificado_quessa_metodo_c_dados", ImprimeRodapeCertificadoQuessa, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.golden);
        // Set on every pass, since the case before may have left the other method in the database.
        SetMetodoC(c.metodoC);
        FakeCertificateForm f;
        PrepareForm(f);
        f.rdprint1.SetTamanhoQteColunas(160);
        FillReport(f, 2);
        // The text sits on the last row only. Its 108 characters stay under the 164 that
        // ObservacaoDuasLinhas keeps, so that routine would cut nothing from it.
        f.q_Relatorio.rows[1]["OBSERVACAO_CERTIFICADO"] =
            Str("PRODUCAO: 01/12/2026 A 03/12/2026 - VALIDADE: 30/12/2026 A 03/12/2027 - MANTER "
                "CONGELADO A -18 GRAUS CELSIUS");
        f.q_Verifica_Imprime_Dados.rows[0]["IMPRIME_DADOS_CERTIFICADO"] = Num(c.dados ? 1 : 0);
        SetSifs(f, {"1234", "2468"});
        // The totals and the sums carry different values, so a footer that printed one pair in
        // place of the other would not match its golden page.
        f.totalPeso = 12345.678;
        f.totalQuantidade = 321;
        f.somaPeso = 2001;
        f.somaQuantidade = 81;
        f.obsGeral.text = "MANTER CONGELADO";
        f.colunaInicial = 1;
        THostQuery relatorio(f.q_Relatorio);
        relatorio.Next();
        relatorio.Next();  // past the last row, as after the item loop
        // RunExport turns an exception into a status and an error text. The assertion leaves the
        // whole test, so the footers after a failing one are not run.
        ASSERT_EQ(frame::RunExport([&] { c.footer(f, relatorio); }), ORVEK_OK)
            << frame::LastErrorTextUtf8();
        // A footer may shift the offset while it prints but has to put it back.
        EXPECT_EQ(f.colunaInicial, 1);
        const auto pages = f.CloseJob();
        EXPECT_TRUE(f.rdprint1.errors.isEmpty()) << f.rdprint1.errors.join(u'\n').toStdString();
        ExpectGolden(QString::fromLatin1(c.golden), pages);
    }
}

// The year must be the last text these two footers send, since the check reads the back of the
// page's texts. A text printed after it would break the test even with a correct year.
TEST_F(FormRoutinesTest, TwoDigitYearOfTheLacreAndDallivoFooters) {
    // Set before the forms are prepared, so everything that asks the clock from here on sees 2031,
    // whose last two digits are the expected "31".
    platform::core::Clock::set([] { return QDateTime(QDate(2031, 1, 2), QTime(8, 0)); });
    for (Footer footer : {ImprimeRodapeGuiaLacre, ImprimeRodapeGuiaDallivo}) {
        FakeCertificateForm f;
        PrepareForm(f);
        f.rdprint1.SetTamanhoQteColunas(160);
        FillReport(f, 1);
        THostQuery relatorio(f.q_Relatorio);
        footer(f, relatorio);
        const auto pages = f.CloseJob();
        ASSERT_EQ(pages.size(), 1u);
        EXPECT_EQ(pages[0].texts.back().text.toStdString(), "31");
    }
}

}  // namespace
}  // namespace documents::test
