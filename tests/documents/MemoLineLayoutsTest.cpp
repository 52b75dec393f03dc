// The memo-line layouts on the library's side, with the host's form held in the test: where
// their pages break, the pieces of the Quessa certificate's observation, and the Dallivo
// guide's memo given back also when the print fails.

#include "CertificateTestSupport.h"
#include "documents/certificates/CertificateLayouts.h"
#include "frame/exports/ExportBoundary.h"

#include <string>
#include <vector>

namespace documents::test {
namespace {

using Layout = void (*)(orvek::certificates::TF_CertificadoInspecao&);

// Nothing is added to the base fixture, and its ready-made form stays unused here: every case
// below builds a FakeCertificateForm of its own, so rows, memo text and recorded printer errors
// can't leak from one case into the next.
class MemoLineLayoutsTest : public CertificateTest {};

struct Printed {
    int line;
    int column;
    std::string text;
};

// Every text of the pages as (page, line, column, text), for the cases to look into.
std::vector<std::vector<Printed>> Texts(const platform::textprint::DisplayList& pages) {
    // A page without texts still gets its empty entry, so an index in the result is the same
    // page's index in the display list. The texts keep the order of the list, which the
    // comparisons of whole vectors below rely on.
    std::vector<std::vector<Printed>> result;
    for (const auto& page : pages) {
        result.emplace_back();
        for (const auto& text : page.texts) {
            result.back().push_back({text.line, text.column, text.text.toStdString()});
        }
    }
    return result;
}

// Compares whole texts, not parts of them: a separator of 76 asterisks doesn't count as one of 73.
int Count(const std::vector<Printed>& page, const std::string& text) {
    int n = 0;
    for (const Printed& p : page) n += p.text == text ? 1 : 0;
    return n;
}

TEST_F(MemoLineLayoutsTest, PagesBreakWhenTheItemLinesAreUsedUp) {
    struct Case {
        const char* name;
        Layout layout;
        // The number of item rows that still fit on one page; one more has to open a second page.
        int linhasPorPagina;
        int primeiraLinha;
        int continuaColuna;  // 0: no "CONTINUA..."
    };
    const std::vector<Case> cases = {
        {"Fennick guide", ImpressaoGuiaTransitoFennick, 12, 11, 0},
        {"Fennick-Ulvessa guide", ImpressaoGuiaTransitoFennickUlvessa, 12, 11, 0},
        {"Quessa guide", Impressao_Guia_Transito_Quessa, 9, 13, 0},
        {"Dallivo guide", Impressao_Guia_Transito_Dallivo, 12, 15, 0},
        {"Quessa certificate", Impressao_Certificado_Sanitario_Quessa, 10, 12, 140},
    };
    for (const Case& c : cases) {
        // Both sides of the limit are tried: for the Quessa guide 9 rows must stay on one page and
        // 10 must give two.
        for (int extra : {0, 1}) {
            SCOPED_TRACE(std::string(c.name) + (extra ? ", one row more" : ", a full page"));
            FakeCertificateForm f;
            PrepareForm(f);
            f.rdprint1.SetTamanhoQteColunas(156);
            SetOrders({kPedidoComestivel});
            FillReport(f, c.linhasPorPagina + extra);
            ASSERT_EQ(frame::RunExport([&] { c.layout(f); }), ORVEK_OK)
                << frame::LastErrorTextUtf8();
            const auto pages = Texts(f.CloseJob());
            EXPECT_TRUE(f.rdprint1.errors.isEmpty()) << f.rdprint1.errors.join(u'\n').toStdString();
            // Stops the test on a wrong page count, because the checks below index pages[1].
            ASSERT_EQ(pages.size(), static_cast<std::size_t>(1 + extra));
            if (extra) {
                // The last row opens the second page on its first item line.
                EXPECT_EQ(Count(pages[1], "CARNE BOVINA RESFRIADA SEM OSSO - CORTE " +
                                              std::to_string(c.linhasPorPagina + 1)),
                          1);
                bool naPrimeiraLinha = false;
                for (const Printed& p : pages[1]) {
                    // rfind with position 0 is a test for the beginning of the text. The flag is
                    // overwritten by each match, which is enough because just one report row is
                    // left for the second page.
                    if (p.text.rfind("CARNE BOVINA", 0) == 0)
                        naPrimeiraLinha = p.line == c.primeiraLinha;
                }
                EXPECT_TRUE(naPrimeiraLinha);
                const int continua = Count(pages[0], "CONTINUA...");
                EXPECT_EQ(continua, c.continuaColuna > 0 ? 1 : 0);
            }
            // With an empty memo the separator only where lines are left.
            EXPECT_EQ(Count(pages.back(), std::string(73, '*')) +
                          Count(pages.back(), std::string(76, '*')) +
                          Count(pages.back(), std::string(89, '*')),
                      extra);
        }
    }
}

// The text is trimmed, cut every 126 characters and printed up to the third piece, so at most 3 *
// 126 = 378 characters appear. A text of a single character prints nothing, although a last piece
// of one character does print.
TEST_F(MemoLineLayoutsTest, TheQuessaCertificatePrintsTheObservationInPiecesOf126) {
    struct Case {
        const char* name;
        std::string memo;
        std::vector<std::string> pecas;
    };
    // A different letter for each piece makes a shifted, repeated or swapped cut visible in the
    // comparison.
    const std::string a126(126, 'A');
    const std::string b126(126, 'B');
    const std::string c126(126, 'C');
    // In the line break case the carriage return and the line feed each become a blank, hence the
    // two blanks in "AB  CD"; the length of the text, and with it the place of later cuts, stays
    // the same.
    const std::vector<Case> cases = {
        {"one character: nothing", "X", {}},
        {"two characters: one piece", "XY", {"XY"}},
        {"252 characters: two pieces", a126 + b126, {a126, b126}},
        {"253 characters: the third piece holds the last one",
         a126 + b126 + "C",
         {a126, b126, "C"}},
        {"blanks around the text are no part of it",
         "   " + a126 + b126 + "C   ",
         {a126, b126, "C"}},
        {"three pieces at most", a126 + b126 + c126 + "DDDD", {a126, b126, c126}},
        {"a line break inside a piece becomes a blank", "AB\r\nCD", {"AB  CD"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeCertificateForm f;
        PrepareForm(f);
        f.rdprint1.SetTamanhoQteColunas(156);
        SetOrders({kPedidoComestivel});
        FillReport(f, 2);
        f.memo1.text = c.memo;
        ASSERT_EQ(frame::RunExport([&] { Impressao_Certificado_Sanitario_Quessa(f); }), ORVEK_OK)
            << frame::LastErrorTextUtf8();
        const auto pages = Texts(f.CloseJob());
        std::vector<std::string> pecas;
        for (const Printed& p : pages.front()) {
            if (p.column == 15 && p.line > 14 && p.line < 22) pecas.push_back(p.text);
        }
        // Number, order and content of the pieces are compared at once; for the one-character memo
        // this means that nothing at all stands in that area.
        EXPECT_EQ(pecas, c.pecas);
    }
}

TEST_F(MemoLineLayoutsTest, TheDallivoGuideGivesTheMemoBack) {
    // The blanks at both ends matter: a memo given back trimmed, or rebuilt from its printed
    // lines, would differ from this text.
    const std::string memo = "  CARGA LACRADA.\r\nCONFERIR TEMPERATURA.  ";
    struct Case {
        const char* name;
        int failAtLine;  // 0: the print succeeds
        int status;
    };
    const Case cases[] = {
        {"printed", 0, ORVEK_OK},
        // A memo line fails while the memo holds the order's observation added to it.
        {"the printer failing on a memo line", 19, ORVEK_FAILED},
        // The footer fails.
        {"the printer failing on the footer", 27, ORVEK_FAILED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeCertificateForm f;
        PrepareForm(f);
        f.rdprint1.SetTamanhoQteColunas(150);
        SetOrders({kPedidoComestivel});
        FillReport(f, 2);
        // Has to follow FillReport, which rebuilds the rows and would drop the value. Just the
        // first of the two rows carries an observation.
        f.q_Relatorio.rows[0]["OBSERVACAO_CERTIFICADO"] = Str(" PRODUCAO: 01/12/2026 ");
        f.memo1.text = memo;
        f.rdprint1.failAtLine = c.failAtLine;
        // A failure is the expected result in two of the cases, so the status is compared without
        // leaving the test, and the memo is checked afterwards in all three.
        EXPECT_EQ(frame::RunExport([&] { Impressao_Guia_Transito_Dallivo(f); }), c.status)
            << frame::LastErrorTextUtf8();
        EXPECT_EQ(f.memo1.text, memo);
        const auto pages = Texts(f.CloseJob());
        if (c.status == ORVEK_OK) {
            // What the memo showed for the print: its own lines, the observation joined to the
            // last one.
            std::vector<std::string> linhas;
            // Column 6 together with six leading blanks picks out the memo lines. The blanks
            // around the memo and the observation are gone in print, and one blank is left where
            // the two meet.
            for (const Printed& p : pages.front()) {
                if (p.column == 6 && p.text.rfind("      ", 0) == 0) linhas.push_back(p.text);
            }
            EXPECT_EQ(linhas, (std::vector<std::string>{
                                  "      CARGA LACRADA.",
                                  "      CONFERIR TEMPERATURA. PRODUCAO: 01/12/2026"}));
        }
    }
}

}  // namespace
}  // namespace documents::test
