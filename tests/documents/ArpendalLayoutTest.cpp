// The Arpendal certificate on the library's side, with the host's form held in the test and the
// workstation's clock fixed on 17 December 2026: where its issue date comes from, the pieces of
// its observation, the sheet it leaves on the printer and the footer texts it leaves out.

#include "CertificateTestSupport.h"
#include "documents/certificates/CertificateLayouts.h"
#include "frame/exports/ExportBoundary.h"
#include "hostdb/core/PackageRegistry.h"
#include "platform/core/DateTime.h"

#include <QDate>
#include <QDateTime>

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace documents::test {
namespace {

// Serves both as the key under which a case replaces the function's result and as the name looked
// for among the recorded calls, so the two cannot drift apart.
const QString kDataFaturamento = QStringLiteral("ORVEK_VEN.PKG_NOTA_SAIDA.DATA_FATURAMENTO");

using Texts = std::map<std::pair<int, int>, std::string>;

// The text at a line and column of a page (empty when none).
std::string At(const Texts& texts, int linha, int coluna) {
    const auto it = texts.find({linha, coluna});
    return it == texts.end() ? std::string() : it->second;
}

// Print runs one whole job: report rows, memo, layout, close of the job. It hands the texts back
// keyed by place, so a test can ask for a line and column without knowing the order of printing.
class ArpendalLayoutTest : public CertificateTest {
  protected:
    // Prints `n` report rows with the memo given; the pages' texts by (page, line, column).
    Texts Print(FakeCertificateForm& f, int n, const std::string& memo, int pagina = 0) {
        FillReport(f, n);
        // The order's own observation is left empty so that the memo is what the observation
        // pieces are made of.
        f.q_Pedidos.rows = {{{"OBSERVACAO_CERTIFICADO", Str("")}}};
        f.q_Pedidos.Open();
        f.memo1.text = memo;
        // An EXPECT and not an ASSERT, because the ASSERT macros return without a value and this
        // method returns the texts. After a failure the job is therefore still closed and its
        // pages read.
        EXPECT_EQ(frame::RunExport([&] { Impressao_Certificado_Sanitario_Arpendal(f); }), ORVEK_OK)
            << frame::LastErrorTextUtf8();
        EXPECT_TRUE(f.rdprint1.errors.isEmpty()) << f.rdprint1.errors.join(u'\n').toStdString();
        const platform::textprint::DisplayList pages = f.CloseJob();
        Texts texts;
        // A page past the last one gives an empty map, so a missing page shows up as failed text
        // comparisons and not as an index out of range.
        if (static_cast<int>(pages.size()) <= pagina) return texts;
        for (const auto& text : pages[pagina].texts) {
            // A second text at the same line and column replaces the first: the map holds what was
            // written there last.
            texts[{text.line, text.column}] = text.text.toStdString();
        }
        return texts;
    }

    static std::string DateLine(const Texts& texts) {
        return At(texts, 34, 66) + " " + At(texts, 34, 71) + " " + At(texts, 34, 89);
    }
};

// Checks the order of the sources: a typed date wins, then the billing date, then the clock's day.
// The number of calls matters too: with a date typed the function must not be called, otherwise it
// is called once, even when it gives null or fails.
TEST_F(ArpendalLayoutTest, TheIssueDateIsTypedOrTheBillingDateOrToday) {
    struct Case {
        const char* name;
        double digitada;  // 0: none typed
        std::function<void(hostdb::PackageRegistry&)> resposta;
        std::string data;
        int chamadas;  // of the billing-date function
    };
    const std::vector<Case> cases = {
        {"typed: the function is not asked", platform::core::EncodeDate(2026, 12, 5),
         [](hostdb::PackageRegistry& p) {
             p.setFixedResult(kDataFaturamento, QDateTime(QDate(2026, 11, 30), QTime()));
         },
         "05 Dezembro 26", 0},
        {"the billing date", 0,
         [](hostdb::PackageRegistry& p) {
             p.setFixedResult(kDataFaturamento, QDateTime(QDate(2026, 11, 30), QTime()));
         },
         "30 Novembro 26", 1},
        {"a null billing date: today, not 30 Dezembro 1899", 0,
         [](hostdb::PackageRegistry& p) { p.setFixedResult(kDataFaturamento, QVariant()); },
         "17 Dezembro 26", 1},
        {"the function failing: today", 0,
         [](hostdb::PackageRegistry& p) {
             p.setError(kDataFaturamento, 20001, QStringLiteral("faturamento fechado"));
         },
         "17 Dezembro 26", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hostdb::PackageRegistry& packages = db.database().packages();
        // The registry outlives a case of this loop, so the result or error set by the case before
        // is dropped first, and the recorded calls are cleared to make the count that of this
        // print.
        packages.clearOverride(kDataFaturamento);
        c.resposta(packages);
        packages.setRecording(true);
        packages.clearRecordedCalls();
        FakeCertificateForm f;
        PrepareForm(f);
        f.dataEmissao.date = c.digitada;
        auto texts = Print(f, 3, "");
        EXPECT_EQ(DateLine(texts), c.data);
        int chamadas = 0;
        for (const auto& call : packages.recordedCalls()) {
            // Other functions called during the print are recorded as well; they are passed over,
            // and the name is compared without regard to case.
            if (call.name.compare(kDataFaturamento, Qt::CaseInsensitive) != 0) continue;
            ++chamadas;
            // The report's company code.
            EXPECT_EQ(call.args.value(0).toString().toStdString(), "1");
        }
        EXPECT_EQ(chamadas, c.chamadas);
        packages.setRecording(false);
        packages.clearOverride(kDataFaturamento);
    }
}

// The memo is trimmed, its line breaks are turned into blanks, and the result is cut every 86
// characters, for three pieces at most. So 173 characters give 86 + 86 + 1, and of 300 the first
// 258 are printed. A single character gives no piece at all.
TEST_F(ArpendalLayoutTest, TheObservationPrintsInUpToThreePiecesOf86) {
    struct Case {
        const char* name;
        std::string memo;
        std::vector<std::string> pecas;  // on lines 15.. of the one page (after three rows)
    };
    const std::string a(86, 'A');
    const std::string b(86, 'B');
    const std::string c(86, 'C');
    const std::vector<Case> cases = {
        {"one character: the closing line only", "X", {}},
        {"two characters", "XY", {"XY"}},
        {"86 characters: one piece", a, {a}},
        {"87 characters: the second piece holds the last one", a + "B", {a, "B"}},
        {"172 characters: two pieces", a + b, {a, b}},
        // No character lost: the 173rd prints in a third piece.
        {"173 characters", a + b + "C", {a, b, "C"}},
        {"300 characters: the last 42 are not printed",
         a + b + c + std::string(42, 'D'),
         {a, b, c}},
        {"blanks around the memo are no part of it", "   " + a + "B   ", {a, "B"}},
        {"a line break becomes a blank", "AB\r\nCD", {"AB  CD"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        FakeCertificateForm f;
        PrepareForm(f);
        auto texts = Print(f, 3, k.memo);
        EXPECT_EQ(At(texts, 15, 3), std::string(90, '*'));
        std::vector<std::string> pecas;
        // Six lines are searched although three pieces are the most expected, so a fourth piece
        // would be noticed. Lines without a text at column 4 are skipped: the order of the pieces
        // is checked, not their exact lines.
        for (int linha = 16; linha < 22; ++linha) {
            const auto it = texts.find({linha, 4});
            if (it != texts.end()) pecas.push_back(it->second);
        }
        EXPECT_EQ(pecas, k.pecas);
    }
}

TEST_F(ArpendalLayoutTest, TheSheetStaysOnThePrinterAndEmptyFieldsPrintNothing) {
    FakeCertificateForm f;
    PrepareForm(f);
    f.vias.value = 0;
    f.horaLacre.time = 0;
    FillReport(f, 1);
    // 66 characters, of which the first 50 are expected on the item line, up to and including
    // "CAPA".
    f.q_Relatorio.rows[0]["DESCRICAO"] =
        Str("CARNE BOVINA RESFRIADA SEM OSSO - PICANHA COM CAPA DE GORDURA FINA");
    f.q_Relatorio.Open();
    f.q_Pedidos.rows = {{{"OBSERVACAO_CERTIFICADO", Str("")}}};
    f.q_Pedidos.Open();
    ASSERT_EQ(frame::RunExport([&] { Impressao_Certificado_Sanitario_Arpendal(f); }), ORVEK_OK)
        << frame::LastErrorTextUtf8();
    // Read after the layout has returned: the sheet size and font are still set on the printer,
    // not put back to other values.
    EXPECT_EQ(f.rdprint1.TamanhoQteLinhas(), 44);
    EXPECT_EQ(f.rdprint1.TamanhoQteColunas(), 94);
    EXPECT_EQ(f.rdprint1.FonteTamanhoPadrao(), orvek::TFonteTamanhoPadrao::S10cpp);
    const platform::textprint::DisplayList pages = f.CloseJob();
    // An ASSERT, since the next lines index page 0.
    ASSERT_EQ(pages.size(), 1u);
    Texts texts;
    for (const auto& text : pages[0].texts)
        texts[{text.line, text.column}] = text.text.toStdString();
    EXPECT_EQ(At(texts, 12, 4), "CARNE BOVINA RESFRIADA SEM OSSO - PICANHA COM CAPA");
    // Counted in the map and not read through At, which answers an empty string both for a place
    // with no text and for an empty text printed there. Here no text may have been written.
    EXPECT_EQ(texts.count(std::make_pair(30, 24)), 0u);
    EXPECT_EQ(texts.count(std::make_pair(32, 55)), 0u);
    EXPECT_EQ(At(texts, 27, 17), "ARPENDAL - SIF 1234");
}

}  // namespace
}  // namespace documents::test
