// The Pasquel certificate and guide on the library's side, with the host's form held in the
// test: "DIVERSOS" over a typed consignee once VerificaDiversos decides it, and the guide's memo
// given back as the user left it, also when the print fails after the observation was composed.

#include "CertificateTestSupport.h"
#include "documents/certificates/CertificateLayouts.h"
#include "frame/exports/ExportBoundary.h"

#include <functional>
#include <string>

namespace documents::test {
namespace {

class PasquelLayoutTest : public CertificateTest {};

// The text at a line and column of a page (empty when none).
std::string At(const platform::textprint::PrintedPage& page, int linha, int coluna) {
    for (const auto& text : page.texts) {
        if (text.line == linha && text.column == coluna) return text.text.toStdString();
    }
    return {};
}

TEST_F(PasquelLayoutTest, DiversosIsPrintedOverATypedConsignee) {
    struct Case {
        const char* name;
        std::function<void(FakeCertificateForm&)> imprime;
    };
    const Case cases[] = {
        {"certificate", [](FakeCertificateForm& f) { Impressao_Certificado_Sanitario_Pasquel(f); }},
        {"guide", [](FakeCertificateForm& f) { Impressao_Guia_Transito_Pasquel(f); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeCertificateForm f;
        PrepareForm(f);
        FillReport(f, 2);
        // The second row goes to another client in another city; two orders were chosen.
        f.q_Relatorio.rows[1]["CONSIGNATARIO"] = Str("MERCADO DO PORTO LTDA");
        f.q_Relatorio.rows[1]["DESTINO"] = Str("PORTO ALEGRE - RS");
        for (Row& row : f.q_Relatorio.rows) row["OBSERVACAO_CERTIFICADO"] = Str("");
        f.q_Relatorio.Open();
        f.q_Pedidos.rows = {{{"OBSERVACAO_CERTIFICADO", Str("")}}};
        f.q_Pedidos.Open();
        f.quantidadePedidos = 2;
        f.consignatario.text = "CASA DE CARNES SAO LUIZ";
        ASSERT_EQ(frame::RunExport([&] { c.imprime(f); }), ORVEK_OK) << frame::LastErrorTextUtf8();
        EXPECT_TRUE(f.diversos);
        const platform::textprint::DisplayList pages = f.CloseJob();
        ASSERT_EQ(pages.size(), 1u);
        EXPECT_EQ(At(pages[0], 28, 90), "DIVERSOS");
        EXPECT_EQ(At(pages[0], 30, 90), "DIVERSOS");
    }
}

TEST_F(PasquelLayoutTest, TheGuidesMemoIsGivenBackAlsoWhenThePrintFails) {
    const std::string memo = "  CONFERIR O LACRE.  ";
    struct Case {
        const char* name;
        void (*imprime)(orvek::certificates::TF_CertificadoInspecao&);
        bool semSif;  // the report query lacks SIF, which only the footer reads
        OrvekStatus status;
        std::string devolvido;
        int linhaObservacao;  // after two rows and the closing line
        int colunaRotulo;
        int colunaLinha;
    };
    const Case cases[] = {
        {"Pasquel, printed", Impressao_Guia_Transito_Pasquel, false, ORVEK_OK, memo, 18, 6, 12},
        {"Pasquel, failing in the footer", Impressao_Guia_Transito_Pasquel, true, ORVEK_FAILED,
         memo, 18, 6, 12},
        // Pasquel_Oro gives the memo back trimmed.
        {"Pasquel_Oro, printed", Impressao_Guia_Transito_Pasquel_Oro, false, ORVEK_OK,
         "CONFERIR O LACRE.", 18, 4, 10},
        {"Pasquel_Oro, failing in the footer", Impressao_Guia_Transito_Pasquel_Oro, true,
         ORVEK_FAILED, "CONFERIR O LACRE.", 18, 4, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeCertificateForm f;
        PrepareForm(f);
        FillReport(f, 2);
        for (Row& row : f.q_Relatorio.rows) {
            row["OBSERVACAO_CERTIFICADO"] = Str("PRODUTO INSPECIONADO NA ORIGEM.");
            if (c.semSif) row.erase("SIF");
        }
        f.q_Relatorio.Open();
        f.memo1.text = memo;
        EXPECT_EQ(frame::RunExport([&] { c.imprime(f); }), c.status) << frame::LastErrorTextUtf8();
        EXPECT_EQ(f.memo1.text, c.devolvido);
        // The observation was composed and printed before the footer.
        const platform::textprint::DisplayList pages = f.CloseJob();
        ASSERT_FALSE(pages.empty());
        EXPECT_EQ(At(pages.front(), c.linhaObservacao, c.colunaRotulo), "OBS:");
        EXPECT_NE(At(pages.front(), c.linhaObservacao, c.colunaLinha).find("INSPECIONADO"),
                  std::string::npos);
    }
}

TEST_F(PasquelLayoutTest, MelcastroCutsAMemoLineToSeventyTwoCharacters) {
    qputenv("ORVEK_SIF_MELCASTRO", "3867");
    FakeCertificateForm f;
    PrepareForm(f);
    FillReport(f, 2);
    for (Row& row : f.q_Relatorio.rows) row["OBSERVACAO_CERTIFICADO"] = Str("");
    f.q_Relatorio.Open();
    const std::string linha(80, 'M');
    f.memo1.text = linha + "\r\nCURTA";
    EXPECT_EQ(frame::RunExport([&] { Impressao_Guia_Transito_Melcastro(f); }), ORVEK_OK)
        << frame::LastErrorTextUtf8();
    qunsetenv("ORVEK_SIF_MELCASTRO");
    const platform::textprint::DisplayList pages = f.CloseJob();
    ASSERT_FALSE(pages.empty());
    // Two rows on lines 14 and 15, the closing line on 16, the memo from 17.
    EXPECT_EQ(At(pages.front(), 17, 6), "OBS:");
    EXPECT_EQ(At(pages.front(), 17, 12), " " + linha.substr(0, 72));
    EXPECT_EQ(At(pages.front(), 18, 12), " CURTA");
    EXPECT_EQ(f.memo1.text, linha + "\r\nCURTA");
}

}  // namespace
}  // namespace documents::test
