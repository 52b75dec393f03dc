// What a large-template print leaves in the database and on the host's printer: the batch
// marking of every row (certificates) or of the first row (guides), each block bound with its
// row's order and product, nothing committed; the refused print that marks nothing; the
// geometry Velmora and Solvante leave on RDprint1 and the host's own sheet for the next print.

#include "LargeTemplateFixture.h"

#include "orvek/Exports.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Edits.h"
#include "platform/ui/Lists.h"
#include "platform/ui/NumericEdits.h"

#include <QSqlDatabase>

#include <gtest/gtest.h>

namespace host::certificates::test {
namespace {

using namespace pedidos;
namespace tp = platform::textprint;

// The helpers look at a print from two sides. blocks() reads what was sent during it, while
// sequencial(), produtos() and marcas() query the tables, so a test can compare the bound values
// with the marks that really reached the batches.
class LargeTemplateDatabase : public LargeTemplatePrint {
  protected:
    // The batch-marking blocks among the statements of the last print.
    std::vector<SentStatement> blocks() const {
        // The order of sending is kept, so the block at index i can be matched with the report's
        // row i.
        std::vector<SentStatement> found;
        for (const SentStatement& s : sent)
            if (s.sql.startsWith(QStringLiteral("BEGIN"))) found.push_back(s);
        return found;
    }
    // Turns an order number into the key that the statements bind. The order has to exist: with no
    // row found, at(0) is out of range.
    QString sequencial(int numeroPedido) {
        return rows(QStringLiteral("SELECT SEQUENCIAL_PEDIDO FROM ORVEK_VEN.PEDIDO WHERE "
                                   "NUMERO_PEDIDO = %1")
                        .arg(numeroPedido))
            .at(0)
            .at(0);
    }
    // The order's products in the report's order.
    QStringList produtos(int numeroPedido) {
        // One entry per item of the order. The sort by product code fixes the positions, so entry
        // i can be compared with the i-th block. The fixture's codes are padded with zeros (E001,
        // E002 ...), so sorting them as text gives the order in which they were created.
        QStringList found;
        for (const QStringList& row :
             rows(QStringLiteral("SELECT PR.SEQUENCIAL_PRODUTO FROM ORVEK_VEN.ITEM_PEDIDO IP, "
                                 "ORVEK_VEN.PRODUTO PR, ORVEK_VEN.PEDIDO P WHERE "
                                 "P.NUMERO_PEDIDO = %1 AND IP.SEQUENCIAL_PEDIDO = "
                                 "P.SEQUENCIAL_PEDIDO AND PR.SEQUENCIAL_PRODUTO = "
                                 "IP.SEQUENCIAL_PRODUTO ORDER BY PR.CODIGO_PRODUTO")
                      .arg(numeroPedido)))
            found << row.at(0);
        return found;
    }
    // "SIF TIPO/NUMERO count" of the batches of an order.
    QStringList marcas(int numeroPedido) {
        // Batches that share inspection code, document type and document number fall into one line
        // with their count. An unmarked batch has nulls in both document columns and shows as "-"
        // and 0, so 17 of them under code 1234 read "1234 - 0 17". The sort on the three shown
        // columns gives the lines a fixed order, and the tests compare whole lists.
        QStringList found;
        for (const QStringList& row :
             rows(QStringLiteral("SELECT LE.CODIGO_SIF, NVL(LE.TIPO_DOCUMENTO, '-'), "
                                 "NVL(LE.NUMERO_DOCUMENTO, 0), COUNT(*) FROM "
                                 "ORVEK_PCP.LOTE_ENTRADA LE, ORVEK_VEN.ITEM_PEDIDO_LOTE IPL, "
                                 "ORVEK_VEN.ITEM_PEDIDO IP, ORVEK_VEN.PEDIDO P WHERE "
                                 "IPL.ID_ITEM_PEDIDO_LOTE = LE.ID_ITEM_PEDIDO_LOTE AND "
                                 "IP.SEQUENCIAL_ITEM_PEDIDO = IPL.SEQUENCIAL_ITEM_PEDIDO AND "
                                 "P.SEQUENCIAL_PEDIDO = IP.SEQUENCIAL_PEDIDO AND P.NUMERO_PEDIDO = "
                                 "%1 GROUP BY LE.CODIGO_SIF, LE.TIPO_DOCUMENTO, "
                                 "LE.NUMERO_DOCUMENTO ORDER BY 1, 2, 3")
                      .arg(numeroPedido)))
            found << row.join(QLatin1Char(' '));
        return found;
    }
};

// The order has 17 rows and each item has two batches, one under 1234 and one under 2468. That
// makes 34 batches but 17 blocks, since a block belongs to a row and not to a batch.
TEST_F(LargeTemplateDatabase, ACertificateMarksEveryRowAlsoAfterAPageBreakAndCommitsNothing) {
    QSqlDatabase& db = session->database();
    // The transaction is opened before the print so that the marks stay pending and can be rolled
    // back at the end. Without it each update would take effect at once and the rollback would
    // have nothing to undo.
    ASSERT_TRUE(db.transaction());
    ASSERT_EQ(print(QStringLiteral("ex_impressao_certificado_sanitario_zanvique"), {kComestivel17},
                    [](Controls& c) {
                        c.edNumeroDocumento->SetValue(55);
                        c.Memo1->SetText(texto(200));
                    }),
              ORVEK_OK);
    // Two pages show that the break took place, so the loop below covers rows on both sides of it.
    ASSERT_EQ(pages.size(), 2u);
    const std::vector<SentStatement> marcacoes = blocks();
    const QStringList produtosDoPedido = produtos(kComestivel17);
    // Checked before the loop because the block's index is also used to pick from the order's
    // products.
    ASSERT_EQ(marcacoes.size(), 17u);
    for (std::size_t i = 0; i < marcacoes.size(); ++i) {
        SCOPED_TRACE(i);
        const hostdb::Binds& b = marcacoes[i].binds;
        // Keys are compared as text because the helpers return query results as strings, whatever
        // type the bind holds.
        EXPECT_EQ(b.value(QStringLiteral("SEQUENCIAL_PEDIDO")).toString(),
                  sequencial(kComestivel17));
        EXPECT_EQ(b.value(QStringLiteral("SEQUENCIAL_PRODUTO")).toString(),
                  produtosDoPedido.at(static_cast<qsizetype>(i)));
        EXPECT_EQ(b.value(QStringLiteral("TIPO_DOCUMENTO")).toString(), QStringLiteral("C"));
        EXPECT_EQ(b.value(QStringLiteral("NUMERO_DOCUMENTO")).toInt(), 55);
    }
    for (const SentStatement& s : sent) EXPECT_FALSE(s.sql.contains(QStringLiteral("COMMIT")));
    // The company's batches marked, the other inspection number's not.
    EXPECT_EQ(marcas(kComestivel17),
              (QStringList{QStringLiteral("1234 C 55 17"), QStringLiteral("2468 - 0 17")}));
    // Nothing the layout did was committed: the host's rollback undoes it all.
    ASSERT_TRUE(db.rollback());
    // Both inspection codes are back to 17 unmarked batches. Had the print committed on its own,
    // the 1234 line would still read "C 55".
    EXPECT_EQ(marcas(kComestivel17),
              (QStringList{QStringLiteral("1234 - 0 17"), QStringLiteral("2468 - 0 17")}));
}

// Every layout prints the same two orders, with one row and two rows. A certificate is expected to
// send three blocks and a guide one, and the text of the statements is compared line by line with
// the table, where the layouts differ mainly in the PRG tags.
TEST_F(LargeTemplateDatabase, EachLayoutSendsItsStatementsAndMarksItsRows) {
    struct Case {
        const char* exportName;
        // Decides the radio button that is set, the expected document type and whether one block
        // or one per row is expected.
        bool guia;
        const char* consulta;  // the edibility query's first line
        const char* cursor;    // the block's second line
        const char* update;    // its sixteenth
    };
    // The wording that the layouts without a tag on these lines share; the Dallivo layouts spell
    // out their own where it differs.
    const char* const consulta = "SELECT DISTINCT NVL(PROD.COMESTIVEL,0) COMESTIVEL ";
    const char* const update = "   UPDATE ORVEK_PCP.LOTE_ENTRADA";
    const Case cases[] = {
        {"ex_impressao_certificado_sanitario_zanvique", false, consulta,
         "FOR REG IN (SELECT /*PRG# 6111*/ LE.ID_LOTE_ENTRADA", update},
        {"ex_impressao_certificado_sanitario_zanvique_taluvo", false, consulta,
         "FOR REG IN (SELECT /*PRG# 6111*/ LE.ID_LOTE_ENTRADA", update},
        {"ex_impressao_certificado_sanitario_zanvique_iskaro", false, consulta,
         "FOR REG IN (SELECT /*PRG# 6111*/ LE.ID_LOTE_ENTRADA", update},
        {"ex_ImpressaoCertificadoSanitarioZanviqueDallivo", false, consulta,
         "FOR REG IN (SELECT /*PRG# 8274*/ LE.ID_LOTE_ENTRADA",
         "   UPDATE /*PRG# 8274*/ ORVEK_PCP.LOTE_ENTRADA"},
        {"ex_impressao_certificado_sanitario_grisello", false, consulta,
         "FOR REG IN (SELECT /*PRG# 8159*/ LE.ID_LOTE_ENTRADA", update},
        {"ex_impressao_certificado_sanitario_velmora", false, consulta,
         "FOR REG IN (SELECT /*PRG# 8165*/ LE.ID_LOTE_ENTRADA", update},
        {"ex_impressao_guia_transito_zanvique", true, consulta,
         "FOR REG IN (SELECT LE.ID_LOTE_ENTRADA", update},
        {"ex_impressao_guia_transito_zanvique_taluvo", true, consulta,
         "FOR REG IN (SELECT LE.ID_LOTE_ENTRADA", update},
        {"ex_ImpressaoGuiaTransitoZanviqueDallivo", true,
         "SELECT /*PRG# 8273*/ DISTINCT NVL(PROD.COMESTIVEL,0) COMESTIVEL ",
         "FOR REG IN (SELECT /*PRG# 8273*/ LE.ID_LOTE_ENTRADA",
         "   UPDATE /*PRG# 8273*/ ORVEK_PCP.LOTE_ENTRADA"},
        {"ex_impressao_guia_transito_solvante", true, consulta,
         "FOR REG IN (SELECT LE.ID_LOTE_ENTRADA", update},
    };
    // Keys and product lists are read once, since the loop changes only the marks on batches and
    // not the orders.
    const QString pedidoA = sequencial(kDiversosA);
    const QString pedidoB = sequencial(kDiversosB);
    const QStringList produtosA = produtos(kDiversosA);
    const QStringList produtosB = produtos(kDiversosB);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.exportName);
        // Each case starts with no marks at all. Otherwise the "C" that a certificate puts on the
        // second order would still be there when a guide is checked, and the guide expects those
        // two batches unmarked.
        execute(
            QStringLiteral("UPDATE ORVEK_PCP.LOTE_ENTRADA SET TIPO_DOCUMENTO = NULL, "
                           "NUMERO_DOCUMENTO = NULL"));
        // The fixture gives the first order one product and the second order that same product
        // plus another. A block that matched on the product alone would therefore also mark a
        // batch of the second order, and the counts at the end of the loop would show it.
        ASSERT_EQ(print(QString::fromLatin1(c.exportName), {kDiversosA, kDiversosB},
                        [&](Controls& controls) {
                            controls.AdrockRadioGroup1->SetItemIndex(c.guia ? 0 : 2);
                            controls.edNumeroDocumento->SetValue(8);
                        }),
                  ORVEK_OK);
        // The edibility query of the first row's order.
        std::vector<SentStatement> consultas;
        // Searching for the expression rather than the start of the statement also finds the guide
        // whose tag stands between SELECT and DISTINCT.
        for (const SentStatement& s : sent)
            if (s.sql.contains(QStringLiteral("NVL(PROD.COMESTIVEL,0)"))) consultas.push_back(s);
        // One query is expected although two orders are printed; the bind checked below has to be
        // the first order's.
        ASSERT_EQ(consultas.size(), 1u);
        const QStringList linhas = consultas[0].sql.split(QLatin1Char('\n'));
        // The count of lines is asserted first, as it makes the indexes 0 and 6 valid and fixes
        // which line is the last.
        ASSERT_EQ(linhas.size(), 7);
        EXPECT_EQ(linhas[0], QString::fromLatin1(c.consulta));
        EXPECT_EQ(linhas[6],
                  QStringLiteral("   AND NOTA.SEQUENCIAL_PEDIDO     = :SEQUENCIAL_PEDIDO"));
        EXPECT_EQ(consultas[0].binds.value(QStringLiteral("SEQUENCIAL_PEDIDO")).toString(),
                  pedidoA);

        // Certificates: one block per row ("C" for the additional certificate); guides: one,
        // with the first row's order and product ("G").
        const std::vector<SentStatement> marcacoes = blocks();
        // Each block is reduced to "order/product/type/number", so that a single list comparison
        // checks the count, the sequence and the bound values together.
        QStringList vistos;
        for (const SentStatement& s : marcacoes) {
            const QStringList bloco = s.sql.split(QLatin1Char('\n'));
            // Indexes count from zero: with 21 lines, 1 is the second line, 15 the sixteenth and
            // 20 the closing one.
            ASSERT_EQ(bloco.size(), 21);
            EXPECT_EQ(bloco[1], QString::fromLatin1(c.cursor));
            EXPECT_EQ(bloco[15], QString::fromLatin1(c.update));
            EXPECT_EQ(bloco[20], QStringLiteral("END;"));
            vistos << s.binds.value(QStringLiteral("SEQUENCIAL_PEDIDO")).toString() +
                          QLatin1Char('/') +
                          s.binds.value(QStringLiteral("SEQUENCIAL_PRODUTO")).toString() +
                          QLatin1Char('/') +
                          s.binds.value(QStringLiteral("TIPO_DOCUMENTO")).toString() +
                          QLatin1Char('/') +
                          s.binds.value(QStringLiteral("NUMERO_DOCUMENTO")).toString();
        }
        // Built in report order: the first order's product, then the two of the second order, each
        // ending in "/C/8" or "/G/8".
        QStringList esperados;
        const QString tipo = c.guia ? QStringLiteral("G") : QStringLiteral("C");
        for (const auto& [pedido, lista] :
             {std::pair{pedidoA, produtosA}, std::pair{pedidoB, produtosB}})
            for (const QString& produto : lista)
                esperados << pedido + QLatin1Char('/') + produto + QLatin1Char('/') + tipo +
                                 QStringLiteral("/8");
        // A guide keeps only the first of the three expected entries.
        if (c.guia) esperados = esperados.mid(0, 1);
        EXPECT_EQ(vistos, esperados);
        // The batches: of the first order's one row, "G" or "C"; of the second order's two
        // rows, "C" on a certificate, unmarked after a guide.
        EXPECT_EQ(marcas(kDiversosA), QStringList{c.guia ? QStringLiteral("1234 G 8 1")
                                                         : QStringLiteral("1234 C 8 1")});
        EXPECT_EQ(marcas(kDiversosB), QStringList{c.guia ? QStringLiteral("1234 - 0 2")
                                                         : QStringLiteral("1234 C 8 2")});
    }
}

TEST_F(LargeTemplateDatabase, NoProductShowsTheErrorAndMarksNothingGeometryAsEachLayoutSays) {
    struct Case {
        const char* exportName;
        int linhas;
        tp::TTamanhoLPP lpp;
    };
    const Case cases[] = {
        // Solvante writes its geometry before asking; Velmora only once it found a product.
        {"ex_impressao_guia_transito_solvante", 48, tp::TTamanhoLPP::Oito},
        {"ex_impressao_certificado_sanitario_velmora", 53, tp::TTamanhoLPP::Seis},
        {"ex_impressao_certificado_sanitario_zanvique", 53, tp::TTamanhoLPP::Seis},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.exportName);
        // The answerer keeps the messages of earlier cases, so the count before the print marks
        // where this case's own messages begin.
        const qsizetype antes = answerer.messages().size();
        EXPECT_EQ(print(QString::fromLatin1(c.exportName), {kSemNota}), ORVEK_ABORTED);
        EXPECT_TRUE(pages.empty());
        // One dialog, the library's error with its OK button, and nothing after it.
        EXPECT_EQ(answerer.messages().mid(antes),
                  QStringList{QStringLiteral("Error: Não há produtos para imprimir!")});
        EXPECT_TRUE(blocks().empty());
        // Counts over the whole table, so a mark on the batch of any other order would fail the
        // check too.
        EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM ORVEK_PCP.LOTE_ENTRADA WHERE "
                                      "TIPO_DOCUMENTO IS NOT NULL"))
                      .at(0)
                      .at(0),
                  QStringLiteral("0"));
        // Velmora's own sheet of 57 lines must not show here. It still has 53 lines at Seis, the
        // same as the Zanvique case, while Solvante already has its own 48 at Oito.
        EXPECT_EQ(form->Printer1.TamanhoQteLinhas(), c.linhas);
        EXPECT_EQ(form->Printer1.TamanhoQteLPP(), c.lpp);
    }
}

TEST_F(LargeTemplateDatabase,
       VelmoraAndSolvanteLeaveTheirGeometryAndTheNextPrintGetsTheHostsSheet) {
    struct Case {
        const char* exportName;
        tp::PageSetup geometria;  // lines, columns, lpp, pitch
    };
    const Case cases[] = {
        {"ex_impressao_certificado_sanitario_velmora",
         {.lines = 57,
          .columns = 155,
          .lpp = tp::TTamanhoLPP::Oito,
          .pitch = tp::TFonteTamanhoPadrao::S20cpp}},
        {"ex_impressao_guia_transito_solvante",
         {.lines = 48,
          .columns = 136,
          .lpp = tp::TTamanhoLPP::Oito,
          .pitch = tp::TFonteTamanhoPadrao::S17cpp}},
    };
    // Each case prints three layouts on one form: the one that sets its own geometry, then two
    // that must each get the host's sheet.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.exportName);
        ASSERT_EQ(print(QString::fromLatin1(c.exportName), {kComestivel3}), ORVEK_OK);
        // Reads the printer after the print has ended, so these values are what the layout left
        // behind; the page's setup below shows that the same sheet was in force while printing.
        const tp::RDprint& printer = form->Printer1;
        EXPECT_EQ(printer.TamanhoQteLinhas(), c.geometria.lines);
        EXPECT_EQ(printer.TamanhoQteColunas(), c.geometria.columns);
        EXPECT_EQ(printer.TamanhoQteLPP(), c.geometria.lpp);
        EXPECT_EQ(printer.FonteTamanhoPadrao(), c.geometria.pitch);
        ASSERT_FALSE(pages.empty());
        EXPECT_EQ(pages.front().setup.lines, c.geometria.lines);
        EXPECT_TRUE(positionErrors.isEmpty());

        // The next print on the same form starts on the host's sheet for its layout.
        pages.clear();
        // The layout is switched on the existing form, so the printer still holds the previous
        // geometry when Imprime starts.
        ASSERT_TRUE(
            form->SelectLayout(QStringLiteral("ex_impressao_certificado_sanitario_zanvique")));
        ASSERT_EQ(form->Imprime(false), ORVEK_OK);
        ASSERT_FALSE(pages.empty());
        // After Velmora all four values have to change. After Solvante the pitch is S17cpp on both
        // sheets, so only lines, columns and lines per inch can reveal a leftover.
        EXPECT_EQ(pages.front().setup.lines, 53);
        EXPECT_EQ(pages.front().setup.columns, 160);
        EXPECT_EQ(pages.front().setup.lpp, tp::TTamanhoLPP::Seis);
        EXPECT_EQ(pages.front().setup.pitch, tp::TFonteTamanhoPadrao::S17cpp);
        // A second switch, from 53 by 160 to 44 by 136, shows that the host's sheet follows the
        // selected layout and is not simply the one used before.
        ASSERT_TRUE(
            form->SelectLayout(QStringLiteral("ex_impressao_certificado_sanitario_crestvale")));
        ASSERT_EQ(form->Imprime(false), ORVEK_OK);
        EXPECT_EQ(pages.front().setup.lines, 44);
        EXPECT_EQ(pages.front().setup.columns, 136);
        EXPECT_TRUE(positionErrors.isEmpty());
    }
}

}  // namespace
}  // namespace host::certificates::test
