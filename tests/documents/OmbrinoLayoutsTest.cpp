// The Ombrino layouts on the library's side, with the host's form held in the test: the memo
// they compose their observation in is given back also when the print fails, and the text a
// memo's first lines hold.

#include "CertificateTestSupport.h"
#include "documents/certificates/CertificateLayouts.h"
#include "documents/certificates/MemoText.h"
#include "frame/exports/ExportBoundary.h"

#include <vector>

namespace documents::test {
namespace {

class OmbrinoLayoutsTest : public CertificateTest {
  protected:
    // Orders 881 and 882 in the grid, both selected; `n` item rows of invoice 95001.
    void PrepareGuide(FakeCertificateForm& f, int n) {
        f.q_Pedidos.rows = {{{"SEQUENCIAL_PEDIDO", Num(kPedidoComestivel)}},
                            {{"SEQUENCIAL_PEDIDO", Num(kPedidoNaoComestivel)}}};
        f.q_Pedidos.Open();
        f.dbGrid2.dataset = &f.q_Pedidos;
        f.dbGrid2.selected = {0, 1};
        FillReport(f, n);
    }
};

TEST_F(OmbrinoLayoutsTest, TheGuideGivesTheMemoBackAfterAFailedPrint) {
    const std::string memo = "CARGA LACRADA.\r\nCONFERIR TEMPERATURA.";
    struct Case {
        const char* name;
        int failAtLine;  // 0: the print succeeds
        int status;
    };
    const Case cases[] = {
        {"printed", 0, ORVEK_OK},
        // The last footer's date line fails after the observation was composed in the memo.
        {"the printer failing on the last footer", 39, ORVEK_FAILED},
        // An observation line fails while the memo holds the filled-up text.
        {"the printer failing on an observation line", 16, ORVEK_FAILED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeCertificateForm f;
        PrepareForm(f);
        PrepareGuide(f, 3);
        f.memo1.text = memo;
        f.rdprint2.rd.SetTamanhoQteColunas(136);
        f.rdprint2.failAtLine = c.failAtLine;
        EXPECT_EQ(frame::RunExport([&] { Impressao_Guia_Transito_Ombrino(f); }), c.status)
            << frame::LastErrorTextUtf8();
        EXPECT_EQ(f.memo1.text, memo);
        // Key 0 was rewritten from the grid before anything failed.
        EXPECT_EQ(KeyZeroRows(), 2);
        f.CloseJob();
    }
}

TEST_F(OmbrinoLayoutsTest, TheFirstLinesOfAMemoAndTheTextTheyHold) {
    struct Case {
        const char* name;
        std::string texto;
        int maximo;
        std::vector<std::string> linhas;
        std::string textoMostrado;
    };
    const Case cases[] = {
        {"fewer lines than the limit", "A\r\nB", 10, {"A", "B"}, "A\r\nB"},
        {"cut after the second line, its break kept",
         "A\r\nB\r\nC\r\nD",
         2,
         {"A", "B"},
         "A\r\nB\r\n"},
        {"an empty line between", "A\r\n\r\nB\r\nC", 3, {"A", "", "B"}, "A\r\n\r\nB\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeMemo memo;
        memo.text = "user text";
        LinhasDoMemo mostrado;
        {
            MemoPreservado preservado(memo);
            mostrado = MostraNoMemo(memo, QString::fromStdString(c.texto), c.maximo);
            EXPECT_EQ(memo.text, c.texto) << "the memo shows the text while it is composed";
        }
        EXPECT_EQ(memo.text, "user text");
        std::vector<std::string> linhas;
        for (const QString& linha : mostrado.linhas) linhas.push_back(linha.toStdString());
        EXPECT_EQ(linhas, c.linhas);
        EXPECT_EQ(mostrado.texto.toStdString(), c.textoMostrado);
    }
}

}  // namespace
}  // namespace documents::test
