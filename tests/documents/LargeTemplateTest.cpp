// The large template on the library's side, with the host's form held in the test: which
// footer's places print (item-loop break, closing-loop break, final), the lines an
// observation reserves, the batch-marking block's parameters, and the fields each layout reads
// (a field the report lacks fails the print, after the batches of the rows already walked were
// marked).

#include "CertificateTestSupport.h"
#include "documents/certificates/CertificateLayouts.h"
#include "frame/exports/ExportBoundary.h"
#include "platform/core/DateTime.h"
#include "platform/data/StatementLog.h"

#include <functional>
#include <string>
#include <vector>

namespace documents::test {
namespace {

using Layout = void (*)(orvek::certificates::TF_CertificadoInspecao&);

// The tests fill Q_RelatorioFrig with FillFrig, run a layout, and read the closed job's pages, the
// statement log or the batch marks. Print is for layouts that must succeed; tests of a failing
// layout call RunExport themselves.
class LargeTemplateTest : public CertificateTest {
  protected:
    // `n` rows of the edible order (881) or the inedible one (882) in Q_RelatorioFrig.
    static void FillFrig(FakeCertificateForm& f, int n, bool comestivel = true) {
        // Earlier rows are dropped, so a second call on the same form does not add up.
        f.q_RelatorioFrig.rows.clear();
        for (int i = 0; i < n; ++i) {
            Row row = ReportRow(i);
            // Order and product change together: 881 goes with 871 and 882 with 872. All rows of
            // one fill share the pair, so each row's batch marking addresses the same batches.
            row["SEQUENCIAL_PEDIDO"] = Num(comestivel ? kPedidoComestivel : kPedidoNaoComestivel);
            row["SEQUENCIAL_PRODUTO"] = Num(comestivel ? 871 : 872);
            row["CODIGO_EMPRESA"] = Num(1);
            f.q_RelatorioFrig.rows.push_back(row);
        }
        // Opened once the rows are in place, so the layout is handed a query that is already open.
        f.q_RelatorioFrig.Open();
    }

    // Prints on the sheet the host gives these layouts and gives the pages; the print must
    // succeed without a position error.
    platform::textprint::DisplayList Print(FakeCertificateForm& f, Layout layout) {
        f.rdprint1.SetTamanhoQteLinhas(53);
        f.rdprint1.SetTamanhoQteColunas(160);
        const OrvekStatus status = frame::RunExport([&] { layout(f); });
        // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value. After a failure the pages printed so far are still returned.
        EXPECT_EQ(status, ORVEK_OK) << frame::LastErrorTextUtf8();
        EXPECT_TRUE(f.rdprint1.errors.isEmpty()) << f.rdprint1.errors.join(u'\n').toStdString();
        return f.CloseJob();
    }
};

// The texts of a page at a line, "column:text" each.
std::vector<std::string> TextsAt(const platform::textprint::DisplayList& pages, int page,
                                 int linha) {
    std::vector<std::string> found;
    // Pages count from 1. A page that was not printed gives no texts, so the caller sees a
    // mismatch and not an exception.
    if (page > static_cast<int>(pages.size())) return found;
    for (const auto& text : pages.at(static_cast<std::size_t>(page - 1)).texts) {
        // The texts keep the order they have on the page and are not sorted by column, so an
        // expected string has to list them in that order.
        if (text.line == linha)
            found.push_back(std::to_string(text.column) + ":" + text.text.toStdString());
    }
    return found;
}

// Each case reads one line on all three pages, so a value that one footer places or dates
// differently shows up on that page alone.
TEST_F(LargeTemplateTest, EachFooterPrintsAtItsOwnPlaces) {
    // K - b rows on page 1 and K on page 2 bring a page break in the closing loop: three pages
    // whose footers are the item-loop break's, the closing-loop break's and the final one.
    struct Case {
        const char* name;
        Layout layout;
        int linhas;
        bool comestivel;
        // May be null, when the case needs nothing beyond the common setup.
        std::function<void(FakeCertificateForm&)> prepare;
        int linha;
        std::vector<std::string> porPagina;  // the texts at `linha`, pages 1 to 3
    };
    // Both flags are needed. With diversos alone, VerificaDiversos would decide again from the
    // rows; diversosVerificado makes it keep the answer given here.
    const auto diversos = [](FakeCertificateForm& f) {
        f.diversos = true;
        f.diversosVerificado = true;
    };
    // The number before each colon is the column. In the first case the seal number is at 115 on
    // page 1 and at 112 on pages 2 and 3, so only the item-loop footer sets it three columns
    // further right. For the edible order it is the final footer that does so. These differences
    // are expected output: giving the footers one common column would fail the cases.
    const std::vector<Case> cases = {
        {"Iskaro inedible: the seal number", Impressao_Certificado_Sanitario_Zanvique_Iskaro, 30,
         false, diversos, 48, {"49:14:30:00|115:SC-0012345", "49:14:30:00|112:SC-0012345",
                               "49:14:30:00|112:SC-0012345"}},
        {"Iskaro inedible: DIVERSOS as consignee", Impressao_Certificado_Sanitario_Zanvique_Iskaro,
         30, false, diversos, 42,
         {"37:ORVEK|112:DIVERSOS", "37:ORVEK|112:DIVERSOS", "37:ORVEK|115:DIVERSOS"}},
        {"Iskaro inedible: a typed consignee stays at 112",
         Impressao_Certificado_Sanitario_Zanvique_Iskaro, 30, false,
         [](FakeCertificateForm& f) { f.consignatario.text = "CLIENTE DIGITADO"; }, 42,
         {"37:ORVEK|112:CLIENTE DIGITADO", "37:ORVEK|112:CLIENTE DIGITADO",
          "37:ORVEK|112:CLIENTE DIGITADO"}},
        {"Iskaro edible: DIVERSOS as destination", Impressao_Certificado_Sanitario_Zanvique_Iskaro,
         30, true, diversos, 46,
         {"34:ROD: ABC1D23/XYZ9K87|112:DIVERSOS", "34:ROD: ABC1D23/XYZ9K87|112:DIVERSOS",
          "34:ROD: ABC1D23/XYZ9K87|115:DIVERSOS"}},
        {"Iskaro edible: the report's destination", Impressao_Certificado_Sanitario_Zanvique_Iskaro,
         30, true, nullptr, 46,
         {"34:ROD: ABC1D23/XYZ9K87|112:SAO PAULO - SP", "34:ROD: ABC1D23/XYZ9K87|112:SAO PAULO - SP",
          "34:ROD: ABC1D23/XYZ9K87|115:SAO PAULO - SP"}},
        {"Iskaro edible: a typed destination stays at 112",
         Impressao_Certificado_Sanitario_Zanvique_Iskaro, 30, true,
         [](FakeCertificateForm& f) { f.destino.text = "RECIFE - PE"; }, 46,
         {"34:ROD: ABC1D23/XYZ9K87|112:RECIFE - PE", "34:ROD: ABC1D23/XYZ9K87|112:RECIFE - PE",
          "34:ROD: ABC1D23/XYZ9K87|112:RECIFE - PE"}},
        {"Iskaro edible: the seal number", Impressao_Certificado_Sanitario_Zanvique_Iskaro, 30,
         true, nullptr, 48,
         {"49:14:30:00|112:SC-0012345", "49:14:30:00|112:SC-0012345",
          "49:14:30:00|115:SC-0012345"}},
        // The guide's year moves on the last page only, and only when the company prints the
        // certificate's data.
        {"guide edible, data printed", Impressao_Guia_Transito_Zanvique, 34, true,
         [](FakeCertificateForm& f) {
             // With the flag at 1 the year on page 3 goes from column 150 to 148; the next case
             // leaves the flag alone and keeps 150 on all three pages.
             f.q_Verifica_Imprime_Dados.rows[0]["IMPRIME_DADOS_CERTIFICADO"] = Num(1);
         },
         51,
         {"64:                  CHAPECO - SC|101:17|115:Dezembro|150:2026",
          "64:                  CHAPECO - SC|101:17|115:Dezembro|150:2026",
          "64:                  CHAPECO - SC|101:17|115:Dezembro|148:2026"}},
        {"guide edible, data not printed", Impressao_Guia_Transito_Zanvique, 34, true, nullptr, 51,
         {"64:                  CHAPECO - SC|101:17|115:Dezembro|150:2026",
          "64:                  CHAPECO - SC|101:17|115:Dezembro|150:2026",
          "64:                  CHAPECO - SC|101:17|115:Dezembro|150:2026"}},
        // Velmora's edible page-break footers date today when the data is not printed, the
        // final one the issue date.
        {"Velmora edible, data not printed", Impressao_Certificado_Sanitario_Velmora, 30, true,
         [](FakeCertificateForm& f) {
             // The 10th is chosen against the test clock's 17th, so the printed day tells which
             // date was used: 17 on the two page-break footers, 10 on the final one.
             f.dataEmissao.date = platform::core::EncodeDate(2026, 12, 10);
         },
         53,
         {"64:                  CHAPECO - SC|101:17|115:Dezembro|150:2026",
          "64:                  CHAPECO - SC|101:17|115:Dezembro|150:2026",
          "64:                  CHAPECO - SC|101:10|115:Dezembro|150:2026"}},
        {"Velmora inedible, data not printed", Impressao_Certificado_Sanitario_Velmora, 20, false,
         [](FakeCertificateForm& f) {
             // For the inedible order the same layout prints the 10th on all three pages, so here
             // the page-break footers use the issue date as well.
             f.dataEmissao.date = platform::core::EncodeDate(2026, 12, 10);
         },
         53,
         {"52:                  CHAPECO - SC|86:10|105:Dezembro|140:2026",
          "52:                  CHAPECO - SC|86:10|105:Dezembro|140:2026",
          "52:                  CHAPECO - SC|86:10|105:Dezembro|140:2026"}},
        // Grisello dates every footer today unless the data is printed.
        {"Grisello inedible, data not printed", Impressao_Certificado_Sanitario_Grisello, 26,
         false,
         [](FakeCertificateForm& f) {
             // The issue date is set but must not appear: all three footers print the 17th.
             f.dataEmissao.date = platform::core::EncodeDate(2026, 12, 10);
         },
         49,
         {"66:                  CHAPECO - SC|105:17|119:Dezembro|154:2026",
          "66:                  CHAPECO - SC|105:17|119:Dezembro|154:2026",
          "66:                  CHAPECO - SC|105:17|119:Dezembro|154:2026"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeCertificateForm f;
        PrepareForm(f);
        // The city is expected with blanks in front, so the text is padded on the left and a
        // change of that width breaks the expected strings.
        f.q_Empresa.rows[0]["CIDADE"] = Str("CHAPECO - SC");
        // The observation takes lines below the rows. Its length and each case's row count
        // together bring the three pages, so changing one may mean changing the other.
        f.memo1.text = std::string(200, 'O');
        FillFrig(f, c.linhas, c.comestivel);
        // Runs after PrepareForm and FillFrig, so a case overrides their values and can rely on
        // the rows they created.
        if (c.prepare) c.prepare(f);
        const auto pages = Print(f, c.layout);
        // Fatal, because a different page count means the footers compared below are no longer the
        // three kinds the case describes.
        ASSERT_EQ(pages.size(), 3u);
        for (int page = 1; page <= 3; ++page) {
            SCOPED_TRACE(page);
            std::string joined;
            // Gives "column:text" parts joined by "|", or an empty string when nothing was printed
            // on that line.
            for (const std::string& text : TextsAt(pages, page, c.linha))
                joined += (joined.empty() ? "" : "|") + text;
            EXPECT_EQ(joined, c.porPagina.at(static_cast<std::size_t>(page - 1)));
        }
    }
}

TEST_F(LargeTemplateTest, AnObservationReservesOneLineForEachWidthOfText) {
    struct Case {
        const char* name;
        Layout layout;
        int caracteres;
        int primeiraLinha;  // of the observation; 0: none
        int linhas;         // observation lines with text on page 1
    };
    const std::vector<Case> cases = {
        {"Zanvique, none", Impressao_Certificado_Sanitario_Zanvique, 0, 0, 0},
        {"Zanvique, 960 characters: 8 lines", Impressao_Certificado_Sanitario_Zanvique, 960, 26, 8},
        {"Zanvique, 961: none reserved, right after the rows",
         Impressao_Certificado_Sanitario_Zanvique, 961, 19, 9},
        {"Solvante, 1048 characters: 8 lines", Impressao_Guia_Transito_Solvante, 1048, 23, 8},
        {"Solvante, 1049: none reserved", Impressao_Guia_Transito_Solvante, 1049, 20, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeCertificateForm f;
        PrepareForm(f);
        FillFrig(f, 3);
        f.memo1.text = std::string(static_cast<std::size_t>(c.caracteres), 'O');
        const auto pages = Print(f, c.layout);
        ASSERT_EQ(pages.size(), 1u);
        int primeira = 0;
        int linhas = 0;
        for (const auto& text : pages.front().texts) {
            // A text belongs to the observation when it consists of the letter O alone. Empty
            // texts are skipped first, since their count of 0 equals their size of 0 and they
            // would pass as observation lines.
            if (text.text.isEmpty() || text.text.count(QLatin1Char('O')) != text.text.size())
                continue;
            // Zero means not found yet, and it is also what the case without an observation
            // expects.
            if (primeira == 0) primeira = text.line;
            ++linhas;
        }
        EXPECT_EQ(primeira, c.primeiraLinha);
        EXPECT_EQ(linhas, c.linhas);
    }
}

// Three rows must give three blocks, each with its parameters in the same order. The log is
// checked as well as the batches, because three identical updates leave the same mark as one.
TEST_F(LargeTemplateTest, EveryRowsBlockBindsItsFourParametersInOrderAndNothingCommits) {
    FillFrig(form, 3);
    form.radioDocumentos.itemIndex = 2;  // "Certificado Adicional"
    // The log is one shared instance and may hold statements from the setup. It is cleared right
    // before the print, so that only the layout's own statements are counted.
    platform::data::StatementLog::instance().clear();
    Print(form, Impressao_Certificado_Sanitario_Zanvique);
    int blocos = 0;
    for (const platform::data::LoggedStatement& entry :
         platform::data::StatementLog::instance().entries()) {
        // Holds for every entry, not just the blocks: a logged commit would be of another kind and
        // fail here. The transaction belongs to the host.
        EXPECT_EQ(entry.kind, platform::data::LoggedStatement::Statement) << entry.sql.toStdString();
        // Other statements the layout runs are checked for their kind only.
        if (!entry.sql.startsWith(QStringLiteral("BEGIN"))) continue;
        ++blocos;
        // Fatal, since the lines below index four parameters.
        ASSERT_EQ(entry.params.size(), 4);
        const QStringList nomes = {entry.params[0].first, entry.params[1].first,
                                   entry.params[2].first, entry.params[3].first};
        EXPECT_EQ(nomes, (QStringList{QStringLiteral("SEQUENCIAL_PEDIDO"),
                                      QStringLiteral("SEQUENCIAL_PRODUTO"),
                                      QStringLiteral("TIPO_DOCUMENTO"),
                                      QStringLiteral("NUMERO_DOCUMENTO")}));
        // The values are the same in all three blocks because FillFrig gives each row the same
        // order and product.
        EXPECT_EQ(entry.params[0].second.toLongLong(), kPedidoComestivel);
        EXPECT_EQ(entry.params[1].second.toLongLong(), 871);
        // The "C" comes from the radio choice made above, index 2.
        EXPECT_EQ(entry.params[2].second.toString(), QStringLiteral("C"));
        EXPECT_EQ(entry.params[3].second.toLongLong(), 4711);
    }
    EXPECT_EQ(blocos, 3);
    // The mark reads as document type and number. Only the order's own batch carries this print's
    // "C/4711"; the batch of another inspection number and the one of the inedible order show
    // "X/7", so the block must not reach beyond its own rows.
    EXPECT_EQ(BatchMark(kLoteProprio).toStdString(), "C/4711");
    EXPECT_EQ(BatchMark(kLoteOutroSif).toStdString(), "X/7");
    EXPECT_EQ(BatchMark(kLotePedidoNaoComestivel).toStdString(), "X/7");
}

// Each case takes one field away from the report. A failure proves that the layout reads the
// field, a success that it does without it. Most fields are tried on layouts of both sorts, so a
// layout that starts or stops reading one is noticed.
TEST_F(LargeTemplateTest, EachLayoutReadsOnlyTheFieldsItsRulesName) {
    struct Case {
        const char* name;
        Layout layout;
        const char* campo;  // missing from the report
        bool comestivel;
        bool falha;
    };
    const std::vector<Case> cases = {
        {"the template falls back on the report's issue date",
         Impressao_Certificado_Sanitario_Zanvique, "DATA_EMISSAO", true, true},
        {"the guides take today's", Impressao_Guia_Transito_Zanvique, "DATA_EMISSAO", true, false},
        {"Zanvique-Iskaro takes today's", Impressao_Certificado_Sanitario_Zanvique_Iskaro,
         "DATA_EMISSAO", true, false},
        {"Solvante takes the report's", Impressao_Guia_Transito_Solvante, "DATA_EMISSAO", true,
         true},
        {"Zanvique-Taluvo prints the truck's plate", Impressao_Certificado_Sanitario_Zanvique_Taluvo,
         "PLACAS", true, false},
        {"the template prints every plate", Impressao_Certificado_Sanitario_Zanvique, "PLACAS",
         true, true},
        {"Velmora's sender is the plant", Impressao_Certificado_Sanitario_Velmora, "REMETENTE",
         true, false},
        {"the template's sender is the report's", Impressao_Certificado_Sanitario_Zanvique,
         "REMETENTE", true, true},
        {"Grisello edible does not ask for the company", Impressao_Certificado_Sanitario_Grisello,
         "CODIGO_EMPRESA", true, false},
        {"Grisello inedible does", Impressao_Certificado_Sanitario_Grisello, "CODIGO_EMPRESA",
         false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeCertificateForm f;
        PrepareForm(f);
        FillFrig(f, 2, c.comestivel);
        // Comes after FillFrig, whose rows still carry the field.
        f.q_RelatorioFrig.Forget(c.campo);
        // Calls the layout directly, because Print expects success and would report the intended
        // failures as errors.
        const OrvekStatus status = frame::RunExport([&] { c.layout(f); });
        if (c.falha) {
            EXPECT_EQ(status, ORVEK_FAILED);
            // The whole message is compared, for example "Q_RelatorioFrig: Field 'PLACAS' not
            // found", so a print that fails for another reason does not pass.
            EXPECT_EQ(std::string(frame::LastErrorTextUtf8()),
                      std::string("Q_RelatorioFrig: Field '") + c.campo + "' not found");
        } else {
            EXPECT_EQ(status, ORVEK_OK) << frame::LastErrorTextUtf8();
        }
    }
}

// NUMERO_LACRE is first needed in the footer, so the item rows are printed and their batches
// marked before the error. A failed status therefore does not mean that nothing was changed.
TEST_F(LargeTemplateTest, AFieldMissingAtTheFooterFailsAfterEveryRowWasMarked) {
    FillFrig(form, 3);
    form.q_RelatorioFrig.Forget("NUMERO_LACRE");
    EXPECT_EQ(frame::RunExport([&] { Impressao_Certificado_Sanitario_Zanvique(form); }),
              ORVEK_FAILED);
    EXPECT_EQ(std::string(frame::LastErrorTextUtf8()),
              "Q_RelatorioFrig: Field 'NUMERO_LACRE' not found");
    // The rows' batch marking is not undone; the host decides whether it stays.
    EXPECT_EQ(BatchMark(kLoteProprio).toStdString(), "C/4711");
    // The item lines already sent stay in the host's job.
    const auto pages = form.CloseJob();
    // The job can still be closed after the failure and gives one page, whose first text is the
    // first item line.
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages.front().texts.front().text.toStdString(),
              "CARNE BOVINA RESFRIADA SEM OSSO - CORTE 01");
}

}  // namespace
}  // namespace documents::test
