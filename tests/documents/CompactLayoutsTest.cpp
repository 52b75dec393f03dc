// The compact layouts end to end on the library's side: the host's form (held in the test),
// the product check and batch marking on the sample database, the composed pages rendered as
// text and compared with golden files.

#include "CertificateTestSupport.h"
#include "documents/certificates/CertificateLayouts.h"
#include "frame/exports/ExportBoundary.h"
#include "platform/core/DateTime.h"
#include "platform/textprint/TextRenderer.h"
#include "platform/ui/Dialogs.h"

#include <functional>
#include <vector>

namespace documents::test {
namespace {

using Layout = void (*)(orvek::certificates::TF_CertificadoInspecao&);

// Adds nothing to the shared fixture; it gives these tests a suite name of their own.
class CompactLayoutsTest : public CertificateTest {};

// One print to compare: the golden file's name, the layout, the orders put under key 0, the number
// of report rows, and an optional change to the form. The change runs after the rows are filled,
// so it may overwrite them.
struct GoldenCase {
    const char* golden;
    Layout layout;
    std::vector<int> pedidos;
    int linhas;
    std::function<void(FakeCertificateForm&)> prepare;
};

std::string Repeat(const std::string& text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += text;
    return out;
}

// Each case gets a fresh form, so edits and totals of one print cannot reach the next. The whole
// rendering is compared, which makes a text moved by one column fail just as a wrong text does.
TEST_F(CompactLayoutsTest, GoldenRenderings) {
    const std::vector<GoldenCase> cases = {
        // Edible: 10 item lines from 15; 12 rows take two pages, the second filled with "*".
        {"crestvale_certificado_comestivel_12_itens",
         ImpressaoCertificadoSanitarioCrestvale,
         {kPedidoComestivel},
         12,
         nullptr},
        // Inedible: 12 item lines from 12, one page, the footer from line 25, day at 75.
        {"crestvale_certificado_nao_comestivel_12_itens",
         ImpressaoCertificadoSanitarioCrestvale,
         {kPedidoNaoComestivel},
         12,
         nullptr},
        // Observation of general text, body memo (two lines) and the order's memo.
        {"crestvale_certificado_observacao_longa",
         ImpressaoCertificadoSanitarioCrestvale,
         {kPedidoComestivel},
         3,
         [](FakeCertificateForm& f) {
             // 33 characters of words and 70 of a repeated ten-letter block, 103 in all. The
             // regular blocks let the place of a cut be read off the golden file.
             f.obsGeral.text = "PRODUTO MANTIDO SOB REFRIGERACAO " + Repeat("ABCDEFGHIJ", 7);
             // The two memo lines have 100 and 60 characters, with the line break as a further
             // part of the text.
             f.memo1.text = Repeat("0123456789", 10) + "\r\n" + Repeat("KLMNOPQRST", 6);
             f.dbMemo1.text = "PRODUCAO: 01/12/2026 A 03/12/2026 - VALIDADE: 30/12/2026";
         }},
        // A page filled exactly by the rows, and an observation: it starts a second page.
        {"crestvale_certificado_pagina_exata_com_observacao",
         ImpressaoCertificadoSanitarioCrestvale,
         {kPedidoComestivel},
         10,
         [](FakeCertificateForm& f) { f.memo1.text = "CARGA LACRADA NA ORIGEM"; }},
        // No report rows: the fill lines and one footer.
        {"crestvale_certificado_sem_itens",
         ImpressaoCertificadoSanitarioCrestvale,
         {kPedidoComestivel},
         0,
         nullptr},
        // Transfer split: the split edits replace the report's, an empty one prints nothing.
        {"crestvale_guia_desdobramento",
         ImpressaoGuiaTransitoCrestvale,
         {kPedidoComestivel},
         4,
         [](FakeCertificateForm& f) {
             // Choice 0 is the document whose batch mark starts with "G/", as the batch marking
             // test below shows.
             f.radioDocumentos.itemIndex = 0;
             f.desdobramento.checked = true;
             f.pontoEmbarque.text = "PASSO FUNDO - RS";
             f.marca.text = "ORVEK SUL";
             f.estabelecimentoOrigem.text = "ORVEK FILIAL SUL - SIF 4321";
             f.remetenteDesdobramento.text = "";
             f.embarcadorDesdobramento.text = "ORVEK FILIAL SUL LTDA";
             f.horaLacre.time = 0;
         }},
        // Several invoices and orders whose consignee and destination differ: "DIVERSOS";
        // the typed issue date.
        {"tonderim_diversos_varias_notas",
         ImpressaoCertificadoSanitarioTonderim,
         {kPedidoComestivel, kPedidoNaoComestivel},
         12,
         [](FakeCertificateForm& f) {
             // The form's count of orders is a field of its own, not derived from the orders
             // stored under key 0; it is set here to agree with the two of this case.
             f.quantidadePedidos = 2;
             for (std::size_t i = 0; i < f.q_Relatorio.rows.size(); ++i) {
                 f.q_Relatorio.rows[i]["NOTAS"] = Str("95001 a 95002");
                 // The first row keeps its consignee and destination. The rows after it differ
                 // from it, and that difference is what turns both into "DIVERSOS".
                 if (i >= 1) {
                     f.q_Relatorio.rows[i]["CONSIGNATARIO"] =
                         Str("DISTRIBUIDORA DE CARNES SERRA AZUL LTDA");
                     f.q_Relatorio.rows[i]["DESTINO"] = Str("CURITIBA - PR");
                 }
             }
             f.dataEmissao.date = platform::core::EncodeDate(2026, 12, 15);
             f.grau1.text = "-18";
         }},
        // A typed consignee of 50 characters: its first 34; no issue date typed: today.
        {"ravelo_consignatario_longo",
         ImpressaoCertificadoSanitarioRavelo,
         {kPedidoComestivel},
         2,
         [](FakeCertificateForm& f) {
             f.consignatario.text = "COMERCIAL DE ALIMENTOS NOVA ERA EIRELI ME FILIAL 02";
             f.remetente.text = "ORVEK ALIMENTOS S.A. - FILIAL CHAPECO";
             f.notas.text = "95001, 95003";
             f.vias.value = 0;
         }},
    };
    for (const GoldenCase& c : cases) {
        SCOPED_TRACE(c.golden);
        FakeCertificateForm f;
        PrepareForm(f);
        SetOrders(c.pedidos);
        FillReport(f, c.linhas);
        // Several cases carry no change; calling an empty std::function would throw, so it is
        // tested first.
        if (c.prepare) c.prepare(f);
        // Opened again because the change may have rewritten the report rows.
        f.q_Relatorio.Open();
        // A failed layout ends the whole test here, since comparing the pages of a broken print
        // would add nothing but noise.
        ASSERT_EQ(frame::RunExport([&] { c.layout(f); }), ORVEK_OK) << frame::LastErrorTextUtf8();
        const auto pages = f.CloseJob();
        EXPECT_TRUE(f.rdprint1.errors.isEmpty()) << f.rdprint1.errors.join(u'\n').toStdString();
        ExpectGolden(QString::fromLatin1(c.golden), pages);
        // Key 0 holds one row per order, so the Tonderim case with two orders expects two. The
        // host owns these rows: a layout that cleared them would take the orders away from
        // whatever the host runs next.
        EXPECT_EQ(KeyZeroRows(), static_cast<int>(c.pedidos.size()))
            << "the layouts leave key 0 as the host filled it";
    }
}

// Prints each layout with exactly the rows one page holds, then with one more. A full page must
// not open an empty second one, and the extra row must bring a second page with "CONTINUA..." in
// the first page's footer.
TEST_F(CompactLayoutsTest, PageBreaksAtTheItemLinesOfEachLayout) {
    struct Case {
        const char* name;
        Layout layout;
        int linhasPorPagina;
        int linhaRodape;
        int colunaContinua;
    };
    const std::vector<Case> cases = {
        {"Crestvale certificate", ImpressaoCertificadoSanitarioCrestvale, 10, 25, 124},
        {"Crestvale guide", ImpressaoGuiaTransitoCrestvale, 10, 26, 125},
        {"Tonderim certificate", ImpressaoCertificadoSanitarioTonderim, 10, 24, 125},
        {"Ravelo certificate", ImpressaoCertificadoSanitarioRavelo, 11, 24, 125},
    };
    for (const Case& c : cases) {
        // The same number serves three times: as rows added to a full page, as pages expected
        // beyond the first, and as how often "CONTINUA..." must appear.
        for (int extra : {0, 1}) {
            SCOPED_TRACE(std::string(c.name) + (extra ? ", one row more" : ", a full page"));
            FakeCertificateForm f;
            PrepareForm(f);
            SetOrders({kPedidoComestivel});
            FillReport(f, c.linhasPorPagina + extra);
            ASSERT_EQ(frame::RunExport([&] { c.layout(f); }), ORVEK_OK)
                << frame::LastErrorTextUtf8();
            const auto pages = f.CloseJob();
            ASSERT_EQ(pages.size(), static_cast<std::size_t>(1 + extra));
            int continua = 0;
            for (const auto& page : pages) {
                for (const auto& text : page.texts) {
                    // All pages are searched, not just the first, so a "CONTINUA..." wrongly
                    // printed on the last page fails the page number check as well as the count.
                    if (text.text != QStringLiteral("CONTINUA...")) continue;
                    ++continua;
                    EXPECT_EQ(page.number, 1);
                    EXPECT_EQ(text.line, c.linhaRodape);
                    EXPECT_EQ(text.column, c.colunaContinua);
                }
            }
            EXPECT_EQ(continua, extra);
            // The last page's footer carries that page's totals only.
            double pesoUltimaPagina = 0;
            // With one row more the sum starts at the first row of page two. For the Crestvale
            // layouts that is index 10 alone, 1000.5 + 12.25 * 10 = 1123; on a full page it covers
            // indexes 0 to 9 and gives 10556.25.
            for (int i = extra ? c.linhasPorPagina : 0; i < c.linhasPorPagina + extra; ++i) {
                pesoUltimaPagina += 1000.5 + 12.25 * i;
            }
            EXPECT_DOUBLE_EQ(f.somaPeso, pesoUltimaPagina);
        }
    }
}

// The last text written at a place of the first page, or "<none>".
std::string TextAt(const platform::textprint::DisplayList& pages, int linha, int coluna) {
    // The start value keeps a place where nothing was written apart from one where an empty text
    // was written; the cases below expect both.
    std::string found = "<none>";
    if (pages.empty()) return found;
    for (const auto& text : pages.front().texts) {
        // The search goes on after a match, so a text written over an earlier one is the one
        // returned.
        if (text.line == linha && text.column == coluna) found = text.text.toStdString();
    }
    return found;
}

// Changes one rule's input at a time on a print of two rows and looks at a single place, so a
// failure points at the rule and not at the whole page as a golden file would.
TEST_F(CompactLayoutsTest, OverrideRulesAtTheirPlaces) {
    struct Case {
        const char* name;
        Layout layout;
        std::function<void(FakeCertificateForm&)> prepare;
        int linha;
        int coluna;
        const char* esperado;
    };
    // Blank does not mean the same for every edit. A consignee of one blank counts as typed on the
    // Crestvale certificate and is printed, while a sender of blanks on the Tonderim certificate
    // counts as empty and the first row's sender is used.
    const std::vector<Case> cases = {
        {"a consignee edit holding a blank is printed", ImpressaoCertificadoSanitarioCrestvale,
         [](FakeCertificateForm& f) { f.consignatario.text = " "; }, 28, 89, " "},
        {"DIVERSOS when decided and no consignee typed", ImpressaoCertificadoSanitarioCrestvale,
         [](FakeCertificateForm& f) {
             // Both flags are set beforehand, as if the rows had already been compared, and
             // "DIVERSOS" is printed although this case sets no differing consignee.
             f.diversos = true;
             f.diversosVerificado = true;
         },
         28, 89, "DIVERSOS"},
        {"the destination typed", ImpressaoCertificadoSanitarioCrestvale,
         [](FakeCertificateForm& f) { f.destino.text = "RIO DE JANEIRO - RJ"; }, 30, 89,
         "RIO DE JANEIRO - RJ"},
        {"establishment of origin from the report", ImpressaoCertificadoSanitarioCrestvale,
         [](FakeCertificateForm& f) {
             for (Row& row : f.q_Relatorio.rows) row["ESTABELECIMENTO_ORIGEM"] = Str("PLANTA 2");
         },
         29, 33, "PLANTA 2"},
        {"transfer split with an empty sender prints nothing as sender",
         ImpressaoCertificadoSanitarioTonderim,
         [](FakeCertificateForm& f) {
             f.desdobramento.checked = true;
             f.remetente.text = "TYPED SENDER";
         },
         25, 93, ""},
        {"a blank sender edit keeps the first row's sender", ImpressaoCertificadoSanitarioTonderim,
         [](FakeCertificateForm& f) { f.remetente.text = "   "; }, 25, 93, "ORVEK ALIMENTOS S.A."},
        {"the shipper typed", ImpressaoCertificadoSanitarioRavelo,
         [](FakeCertificateForm& f) { f.embarcador.text = "TRANSPORTADORA X"; }, 27, 88,
         "TRANSPORTADORA X"},
        {"no copies when none are asked", ImpressaoCertificadoSanitarioTonderim,
         [](FakeCertificateForm& f) { f.vias.value = 0; }, 30, 61, "<none>"},
        {"seal time 00:00 prints nothing", ImpressaoCertificadoSanitarioCrestvale,
         [](FakeCertificateForm& f) { f.horaLacre.time = 0; }, 31, 33, "<none>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeCertificateForm f;
        PrepareForm(f);
        SetOrders({kPedidoComestivel});
        FillReport(f, 2);
        c.prepare(f);
        ASSERT_EQ(frame::RunExport([&] { c.layout(f); }), ORVEK_OK) << frame::LastErrorTextUtf8();
        EXPECT_EQ(TextAt(f.CloseJob(), c.linha, c.coluna), c.esperado);
    }
}

TEST_F(CompactLayoutsTest, BrimoorDatesLineUnderTheRowWhenAsked) {
    // 34 characters of dates and 126 of filler make 160, ten more than the width short texts are
    // filled to.
    const QString datas160 =
        QStringLiteral("FAB.: 01/12/2026 VAL.: 01/12/2027 ") + QString(126, QLatin1Char('L'));
    struct Case {
        const char* name;
        bool imprimeValidade;
        QString datas;
        int linhaSegundaLinha;  // line of the second row
        std::string linha16;    // text at line 16, column 7
    };
    const std::vector<Case> cases = {
        {"a text of 160 characters prints whole, with no fill", true, datas160, 17,
         datas160.toStdString()},
        {"a short text is filled with '*' to 150", true, QStringLiteral("FAB.: 01/12/2026"), 17,
         "FAB.: 01/12/2026" + std::string(134, '*')},
        {"a blank text takes no line", true, QStringLiteral("   "), 16,
         "CARNE BOVINA RESFRIADA SEM OSSO - CORTE 02"},
        {"no dates asked: none, whatever the report holds", false, datas160, 16,
         "CARNE BOVINA RESFRIADA SEM OSSO - CORTE 02"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeCertificateForm f;
        PrepareForm(f);
        SetOrders({kPedidoComestivel});
        FillReport(f, 2);
        for (Row& row : f.q_Relatorio.rows)
            row["producao_validade_produto"] = Str(c.datas.toStdString());
        // The check box and a text that is not blank are both needed for the line; either one
        // missing leaves it out.
        f.imprimeValidade.checked = c.imprimeValidade;
        // The tall form the host sets for these layouts.
        f.rdprint1.SetTamanhoQteLinhas(51);
        f.rdprint1.SetTamanhoQteColunas(156);
        ASSERT_EQ(frame::RunExport([&] { ImpressaoCertificadoSanitarioBrimoor(f); }), ORVEK_OK)
            << frame::LastErrorTextUtf8();
        const auto pages = f.CloseJob();
        EXPECT_TRUE(f.rdprint1.errors.isEmpty()) << f.rdprint1.errors.join(u'\n').toStdString();
        EXPECT_EQ(TextAt(pages, 16, 7), c.linha16);
        EXPECT_EQ(TextAt(pages, c.linhaSegundaLinha, 7),
                  "CARNE BOVINA RESFRIADA SEM OSSO - CORTE 02");
        // The first fill line follows the last text; the footer prints no quantity total.
        EXPECT_EQ(TextAt(pages, 38, 113), "<none>");
    }
}

// The mark's letter comes from the chosen document: choice 0 gives G, choices 1 and 2 give C. The
// batches carry "X/7" before the print, so that value afterwards means a batch was left alone.
TEST_F(CompactLayoutsTest, BatchMarkingStampsTheDocumentOnTheOrderCompanysBatches) {
    struct Case {
        int documento;  // AdrockRadioGroup1
        const char* marca;
    };
    const std::vector<Case> cases = {{0, "G/4711"}, {1, "C/4711"}, {2, "C/4711"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.documento);
        FakeCertificateForm f;
        PrepareForm(f);
        f.radioDocumentos.itemIndex = c.documento;
        SetOrders({kPedidoComestivel});
        FillReport(f, 2);
        ASSERT_EQ(frame::RunExport([&] { ImpressaoCertificadoSanitarioCrestvale(f); }), ORVEK_OK)
            << frame::LastErrorTextUtf8();
        EXPECT_EQ(BatchMark(kLoteProprio).toStdString(), c.marca);
        // Another inspection number than the order company's, another order: unchanged.
        EXPECT_EQ(BatchMark(kLoteOutroSif).toStdString(), "X/7");
        EXPECT_EQ(BatchMark(kLotePedidoNaoComestivel).toStdString(), "X/7");
        // Marking the batches must not use up the order stored under key 0.
        EXPECT_EQ(KeyZeroRows(), 1);
    }
}

// With no rows the layout still prints its one page, but the batches keep the mark they had,
// although an order is set under key 0.
TEST_F(CompactLayoutsTest, EmptyReportMarksNoBatch) {
    SetOrders({kPedidoComestivel});
    FillReport(form, 0);
    ASSERT_EQ(frame::RunExport([&] { ImpressaoCertificadoSanitarioTonderim(form); }), ORVEK_OK)
        << frame::LastErrorTextUtf8();
    EXPECT_EQ(BatchMark(kLoteProprio).toStdString(), "X/7");
    EXPECT_EQ(form.CloseJob().size(), 1u);
}

// The report has three rows here, so the refusal comes from the product check on the order and not
// from an empty report. Nothing may be left behind: no page and no changed batch mark.
TEST_F(CompactLayoutsTest, NoProductRefusesThePrint) {
    const std::vector<Layout> layouts = {
        ImpressaoCertificadoSanitarioCrestvale, ImpressaoGuiaTransitoCrestvale,
        ImpressaoCertificadoSanitarioTonderim, ImpressaoCertificadoSanitarioRavelo};
    for (Layout layout : layouts) {
        FakeCertificateForm f;
        PrepareForm(f);
        SetOrders({kPedidoSemNota});
        FillReport(f, 3);
        // The answer is queued before the layout runs, because the message box opens inside the
        // call. One answer is queued for each layout.
        dialogs->AnswerMessageDlg(platform::ui::MsgDlgType::mtError, platform::ui::mrOk,
                                  QStringLiteral("Não há produtos para imprimir!"));
        // The user was told; the call ends with the silent abort.
        EXPECT_EQ(frame::RunExport([&] { layout(f); }), ORVEK_ABORTED);
        EXPECT_TRUE(f.CloseJob().empty()) << "nothing is printed";
        EXPECT_EQ(BatchMark(kLoteProprio).toStdString(), "X/7");
    }
    // The dialogs are shared by the whole loop: four layouts, one message each. An ASSERT, since
    // the next line reads the first entry.
    ASSERT_EQ(dialogs->Shown().size(), 4u);
    EXPECT_EQ(dialogs->Shown()[0].text.toStdString(), "Não há produtos para imprimir!");
}

// Takes away a field that the footer reads, to make the print fail midway. The error names both
// the query and the field, and the changed mark shows how far the layout had come by then.
TEST_F(CompactLayoutsTest, FieldMissingFromTheReportFailsAfterTheBatchMarking) {
    SetOrders({kPedidoComestivel});
    FillReport(form, 2);
    form.q_Relatorio.Forget("PLACA_VEICULO");
    EXPECT_EQ(frame::RunExport([&] { ImpressaoCertificadoSanitarioCrestvale(form); }),
              ORVEK_FAILED);
    EXPECT_EQ(std::string(frame::LastErrorTextUtf8()),
              "Q_Relatorio: Field 'PLACA_VEICULO' not found");
    // The batch marking ran before the footer needed the field; the host's transaction
    // decides whether it stays.
    EXPECT_EQ(BatchMark(kLoteProprio).toStdString(), "C/4711");
}

// The database's own message must come through word for word, both lines of it, with nothing put
// before or after.
TEST_F(CompactLayoutsTest, DatabaseErrorFailsWithTheDatabasesMessage) {
    SetOrders({kPedidoComestivel});
    FillReport(form, 2);
    hostExec(QStringLiteral("DROP TABLE ORVEK_PCP.LOTE_ENTRADA"));
    EXPECT_EQ(frame::RunExport([&] { ImpressaoCertificadoSanitarioCrestvale(form); }),
              ORVEK_FAILED);
    // The batch marking's block names the table: the database refuses the block as it
    // compiles it.
    EXPECT_EQ(std::string(frame::LastErrorTextUtf8()),
              "ORA-06550: line 2, column 15:\nPL/SQL: ORA-00942: table or view does not exist");
}

// The host can read these fields once the layout has returned, so their final values are part of
// what a layout must keep. Twelve rows at ten a page leave two rows on the last page.
TEST_F(CompactLayoutsTest, PublicFieldsAfterThePrint) {
    SetOrders({kPedidoComestivel, kPedidoNaoComestivel});
    form.quantidadePedidos = 2;
    FillReport(form, 12);
    // A single differing row is enough to set diversos, while the first-row fields below still
    // hold the values of row 0.
    form.q_Relatorio.rows[1]["CONSIGNATARIO"] = Str("OUTRO CLIENTE");
    form.q_Relatorio.rows[1]["DESTINO"] = Str("CURITIBA - PR");
    form.q_Relatorio.Open();
    ASSERT_EQ(frame::RunExport([&] { ImpressaoGuiaTransitoCrestvale(form); }), ORVEK_OK)
        << frame::LastErrorTextUtf8();
    EXPECT_TRUE(form.diversos);
    EXPECT_TRUE(form.diversosVerificado);
    EXPECT_EQ(form.consignatarioPrimeiraLinha, "SUPERMERCADOS BOA VISTA LTDA");
    EXPECT_EQ(form.destinoPrimeiraLinha, "SAO PAULO - SP");
    // The page totals of the last page: rows 11 and 12.
    EXPECT_DOUBLE_EQ(form.somaQuantidade, 50 + 51);
    // Rows 11 and 12 have the indexes 10 and 11: 1123 + 1135.25 = 2258.25. Totals carried over
    // from page one would give far more.
    EXPECT_DOUBLE_EQ(form.somaPeso, 1000.5 + 12.25 * 10 + 1000.5 + 12.25 * 11);
    // The layout leaves the report query at its end; code that reads the rows after a print has to
    // go back to the first one.
    EXPECT_TRUE(form.q_Relatorio.Eof());
}

}  // namespace
}  // namespace documents::test
