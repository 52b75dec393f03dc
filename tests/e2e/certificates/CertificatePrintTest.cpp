// Certificates and guides printed end to end, as a user prints them: the stand-in host's
// inspection-certificate form on the sample database, the layout's export in the built
// liborderdesk.so, the job's pages rendered as text and compared with golden files; and what
// the print leaves in the database (key 0, the batches' document marks).

#include "CertificatePrintSupport.h"
#include "PdfText.h"

#include "orvek/Exports.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Edits.h"
#include "platform/ui/Lists.h"
#include "platform/ui/NumericEdits.h"

#include <QDate>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace host::certificates::test {
namespace {

const QString kCrestvale = QStringLiteral("ex_impressao_certificado_sanitario_crestvale");
const QString kCrestvaleGuia = QStringLiteral("ex_ImpressaoGuiaTransitoCrestvale");
const QString kTonderim = QStringLiteral("ex_impressao_certificado_sanitario_tonderim");
const QString kRavelo = QStringLiteral("ex_impressao_certificado_sanitario_ravelo");

struct GoldenCase {
    const char* golden;
    QString exportName;
    QList<int> orders;
    std::function<void(Controls&)> setUp;
};

TEST_F(CertificatePrint, LayoutsPrintTheirGoldenPages) {
    const GoldenCase cases[] = {
        // Twelve edible rows: pages of 10 and 2 rows; the order's long observation fills three
        // lines of the second page, the rest of it filled with "*".
        {"crestvale_certificado_comestivel.txt",
         kCrestvale,
         {10003},
         [](Controls& c) { c.edit_notas->SetText(QStringLiteral("5004")); }},
        // Twelve inedible rows and no observation: one page, no fill line.
        {"crestvale_certificado_nao_comestivel.txt", kCrestvale, {10004}, {}},
        // Two orders of one load list with other consignees and destinations ("DIVERSOS"),
        // three invoices, a composed product, a typed observation.
        {"crestvale_guia_diversos.txt",
         kCrestvaleGuia,
         {10001, 10002},
         [](Controls& c) {
             c.AdrockRadioGroup1->SetItemIndex(0);
             c.edObsGeral->SetText(QStringLiteral("carga lacrada na expedicao"));
             c.Memo1->SetText(QStringLiteral("TEMPERATURA CONFERIDA NA SAIDA."));
         }},
        // A transfer split without a sender: nothing prints as sender; the typed issue date.
        {"tonderim_certificado_transferencia.txt",
         kTonderim,
         {10005},
         [](Controls& c) {
             c.CheckBox2->SetChecked(true);
             c.edtPontoEmbarque->SetText(QStringLiteral("PASSO FUNDO - RS"));
             c.edtMarca->SetText(QStringLiteral("ORVEK SUL"));
             c.edtEstabelecimentoOrigem->SetText(QStringLiteral("ORVEK FILIAL SUL - SIF 4321"));
             c.edtEmbarcador->SetText(QStringLiteral("ORVEK FILIAL SUL LTDA"));
             c.edit_data_emissao->SetDateValue(QDate(2026, 12, 14));
             c.edVias->SetValue(2);
         }},
        // Twelve rows over pages of 11; the first row's long consignee cut to 34 characters.
        {"ravelo_certificado_paginas.txt",
         kRavelo,
         {10003},
         [](Controls& c) { c.edit_data_emissao->SetDateValue(QDate(2026, 12, 9)); }},
        // A typed consignee of 50 characters prints its first 34; no issue date: today's.
        {"ravelo_certificado_consignatario_digitado.txt",
         kRavelo,
         {10001, 10006},
         [](Controls& c) {
             c.edit_consignatario->SetText(
                 QStringLiteral("CONSIGNATARIO DIGITADO PELO USUARIO COM CINQUENTA."));
         }},
    };
    for (const GoldenCase& c : cases) {
        SCOPED_TRACE(c.golden);
        if (!plugin->hasExport(c.exportName)) {
            ADD_FAILURE() << "liborderdesk.so does not export " << c.exportName.toStdString();
            continue;
        }
        ASSERT_EQ(print(c.exportName, c.orders, c.setUp), ORVEK_OK)
            << answerer.messages().join(QStringLiteral("; ")).toStdString();
        expectGolden(QString::fromLatin1(c.golden));
    }
}

TEST_F(CertificatePrint, TheTonderimYearInNormalPitchIsWholeInThePdf) {
    // The issue date's year prints in normal pitch at column 134 of a 136-column page at
    // 17 cpi: its second digit lies past the grid, and the sheet holds it.
    ASSERT_EQ(print(kTonderim, {10005},
                    [](Controls& c) { c.edit_data_emissao->SetDateValue(QDate(2026, 12, 14)); }),
              ORVEK_OK);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Every glyph wholly on its sheet, and the same characters as the text rendering.
    EXPECT_EQ(textprint_test::ComparePdfWithText(pages, dir.path(), QStringLiteral("tonderim"))
                  .toStdString(),
              std::string());
    QString error;
    const auto lines = textprint_test::InkPerLineFromPdf(
        pages, dir.filePath(QStringLiteral("tonderim.pdf")), &error);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    ASSERT_FALSE(lines.empty());
    EXPECT_TRUE(lines[0].contains(QStringLiteral("14Dezembro26")))
        << lines[0].join(QLatin1Char('\n')).toStdString();
}

TEST_F(CertificatePrint, ThePrintLeavesKeyZeroAndMarksTheBatchesOfTheCompanysInspectionNumber) {
    struct Case {
        const char* name;
        int document;
        const char* tipo;
    };
    const Case cases[] = {
        {"guide", 0, "G"},
        {"certificate", 1, "C"},
        {"additional certificate", 2, "C"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A batch of the contracted plant keeps the document it had.
        execute(
            QStringLiteral("UPDATE ORVEK_PCP.LOTE_ENTRADA SET TIPO_DOCUMENTO = 'X', "
                           "NUMERO_DOCUMENTO = 5 WHERE CODIGO_SIF = '2468'"));
        ASSERT_EQ(print(kCrestvale, {10001, 10002},
                        [&](Controls& controls) {
                            controls.AdrockRadioGroup1->SetItemIndex(c.document);
                            controls.edNumeroDocumento->SetValue(77);
                        }),
                  ORVEK_OK);
        EXPECT_EQ(rows(QStringLiteral("SELECT NUMERO FROM ORVEK.CLAUSULA_IN WHERE CHAVE = 0 "
                                      "ORDER BY NUMERO")),
                  (std::vector<QStringList>{{QStringLiteral("1")}, {QStringLiteral("2")}}));
        const QString tipo = QString::fromLatin1(c.tipo);
        EXPECT_EQ(rows(QStringLiteral(
                      "SELECT LE.CODIGO_SIF, LE.TIPO_DOCUMENTO, LE.NUMERO_DOCUMENTO, COUNT(*) "
                      "FROM ORVEK_PCP.LOTE_ENTRADA LE, ORVEK_VEN.ITEM_PEDIDO_LOTE IPL, "
                      "ORVEK_VEN.ITEM_PEDIDO IP WHERE IPL.ID_ITEM_PEDIDO_LOTE = "
                      "LE.ID_ITEM_PEDIDO_LOTE AND IP.SEQUENCIAL_ITEM_PEDIDO = "
                      "IPL.SEQUENCIAL_ITEM_PEDIDO AND IP.SEQUENCIAL_PEDIDO IN (1, 2) GROUP BY "
                      "LE.CODIGO_SIF, LE.TIPO_DOCUMENTO, LE.NUMERO_DOCUMENTO ORDER BY 1")),
                  (std::vector<QStringList>{
                      {QStringLiteral("1234"), tipo, QStringLiteral("77"), QStringLiteral("5")},
                      {QStringLiteral("2468"), QStringLiteral("X"), QStringLiteral("5"),
                       QStringLiteral("1")}}));
        // Batches of orders outside the print stay as they were.
        EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM ORVEK_PCP.LOTE_ENTRADA WHERE "
                                      "TIPO_DOCUMENTO IS NOT NULL"))
                      .at(0)
                      .at(0),
                  QStringLiteral("6"));
    }
}

TEST_F(CertificatePrint, AnExportThatRefusesPrintsNothingAndMarksNothing) {
    // Order 10007 has no invoice yet: the product check finds no product.
    EXPECT_EQ(print(kCrestvale, {10007}), ORVEK_ABORTED);
    EXPECT_TRUE(pages.empty());
    EXPECT_TRUE(answerer.messages()
                    .join(QLatin1Char('\n'))
                    .contains(QStringLiteral("Não há produtos para imprimir!")))
        << answerer.messages().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(
        rows(QStringLiteral(
                 "SELECT COUNT(*) FROM ORVEK_PCP.LOTE_ENTRADA WHERE TIPO_DOCUMENTO IS NOT NULL"))
            .at(0)
            .at(0),
        QStringLiteral("0"));
}

}  // namespace
}  // namespace host::certificates::test
