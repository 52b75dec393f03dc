// The Pasquel certificate and guide printed end to end (see CertificatePrintSupport.h) on
// orders the test builds: 10 and 11 rows with and without an observation, an observation of
// 300 characters, an order not invoiced, two orders to different clients, and the first row's
// certificate observation added to the guide's memo.

#include "CertificatePrintSupport.h"
#include "hostdb/core/PackageRegistry.h"
#include "hostdb/core/Session.h"
#include "hostdb/engine/Connection.h"
#include "hostdb/engine/Database.h"
#include "hostdb/schema/CertificateBuilders.h"
#include "orvek/Exports.h"
#include "platform/textprint/RDprint.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Edits.h"
#include "platform/ui/Lists.h"
#include "platform/ui/NumericEdits.h"

#include <QDate>
#include <QDateTime>

namespace host::certificates::test {
namespace {

using B = hostdb::CertificateBuilders;
namespace tp = platform::textprint;

const QString kCertificado = QStringLiteral("ex_impressao_certificado_sanitario_pasquel");
const QString kGuia = QStringLiteral("ex_impressao_guia_transito_pasquel");
const QString kCertificadoOro = QStringLiteral("ex_impressao_certificado_sanitario_pasquel_oro");
const QString kGuiaOro = QStringLiteral("ex_impressao_guia_transito_pasquel_oro");
const QString kMelcastro = QStringLiteral("ex_impressao_guia_transito_melcastro");
const QString kDataFaturamento = QStringLiteral("ORVEK_VEN.PKG_NOTA_SAIDA.DATA_FATURAMENTO");

constexpr int kDezItens = 2701;        // 10 rows
constexpr int kOnzeItens = 2702;       // 11 rows
constexpr int kTresObservacao = 2703;  // 3 rows and a certificate observation
constexpr int kSemNota = 2704;         // not invoiced: the report is empty
constexpr int kOutroCliente = 2705;    // 2 rows to another client and city
constexpr int kDozeItens = 2706;       // 12 rows
constexpr int kCatorzeItens = 2707;    // 14 rows
constexpr int kQuinzeItens = 2708;     // 15 rows

class PasquelPrint : public CertificatePrint {
  protected:
    void SetUp() override {
        CertificatePrint::SetUp();
        if (HasFatalFailure()) return;
        BuildShipments();
    }

    void TearDown() override {
        qunsetenv("ORVEK_SIF_MELCASTRO");
        CertificatePrint::TearDown();
    }

    void BuildShipments() {
        hostdb::Session& s = connection();
        if (!s.query(QStringLiteral("SELECT 1 FROM ORVEK_VEN.PEDIDO WHERE NUMERO_PEDIDO = 2701"))
                 .rows.isEmpty())
            return;
        const qlonglong cliente = B::client(s, QStringLiteral("COMERCIAL DE CARNES PASSO FUNDO"),
                                            QStringLiteral("PASSO FUNDO"), QStringLiteral("RS"));
        const qlonglong outro = B::client(s, QStringLiteral("MERCADO DO PORTO LTDA"),
                                          QStringLiteral("PORTO ALEGRE"), QStringLiteral("RS"));
        const qlonglong scania =
            B::vehicle(s, QStringLiteral("CAMINHAO SCANIA P310 BAU"), QStringLiteral("PSQ7G89"));
        const qlonglong romaneio =
            B::loadList(s, 1, 741, QStringLiteral("PSQ7G89"), {}, QStringLiteral("RS-0060741"),
                        QDateTime(QDate(2026, 12, 15), QTime(5, 30)), scania);
        QVector<qlonglong> produtos;
        for (int i = 1; i <= 15; ++i) {
            produtos << B::product(
                s, QStringLiteral("7%1").arg(400 + i),
                QStringLiteral("CARNE SUINA RESFRIADA - PECA %1").arg(i, 2, 10, QLatin1Char('0')),
                QStringLiteral("CAIXAS"), true);
        }
        const auto pedido = [&](int numero, qlonglong clienteDoPedido, int nota, int quantos,
                                const QString& observacao) {
            QVector<B::Item> itens;
            for (int i = 0; i < quantos; ++i) {
                itens.push_back({.produto = produtos.at(i),
                                 .quantidade = 8.0 + i,
                                 .peso = 210.5 + 4.25 * i,
                                 .lotes = {}});
            }
            B::order(s, {.numero = numero,
                         .cliente = clienteDoPedido,
                         .romaneio = romaneio,
                         .entrega = QDate(2026, 12, 15),
                         .observacaoCertificado = observacao,
                         .notaSaida = nota,
                         .emissao = QDate(2026, 12, 15),
                         .itens = itens});
        };
        pedido(kDezItens, cliente, 8701, 10, {});
        pedido(kOnzeItens, cliente, 8702, 11, {});
        pedido(kTresObservacao, cliente, 8703, 3,
               QStringLiteral("PRODUTO INSPECIONADO NA ORIGEM."));
        pedido(kSemNota, cliente, 0, 2, {});
        pedido(kOutroCliente, outro, 8705, 2, {});
        pedido(kDozeItens, cliente, 8706, 12, {});
        pedido(kCatorzeItens, cliente, 8707, 14, {});
        pedido(kQuinzeItens, cliente, 8708, 15, {});
    }
};

TEST_F(PasquelPrint, TheCertificatePrintsTenRowsAPageAndItsTotalsInTheLastFooter) {
    expectGoldenCases({
        // Ten rows, nothing to observe: no closing line, no second page, "Temp.: " on line 25
        // and the last footer with the totals on the same page; the report's issue date.
        {"pasquel_certificado_10_itens.txt", kCertificado, {kDezItens}, {}},
        // Ten rows and a memo: the first footer without totals and "CONTINUA..." on line 24;
        // page 2 with the observation from line 15, "Temp.: " and zero totals.
        {"pasquel_certificado_10_itens_observacao.txt",
         kCertificado,
         {kDezItens},
         comMemo(QStringLiteral("MANTER RESFRIADO ENTRE 0 E 4 GRAUS."))},
        // Eleven rows: the last footer with the eleventh row's totals only.
        {"pasquel_certificado_11_itens.txt", kCertificado, {kOnzeItens}, {}},
        // 300 characters with the order's observation: lines of 126, 126 and the rest.
        {"pasquel_certificado_observacao_300.txt",
         kCertificado,
         {kTresObservacao},
         comMemo(TextoNumerado(300 - 32))},
        // One character: no observation line; typed sender, consignee, shipper and date; seal
        // time and copies zero print nothing.
        {"pasquel_certificado_digitado.txt",
         kCertificado,
         {kOutroCliente},
         [](Controls& c) {
             c.Memo1->SetText(QStringLiteral("A"));
             c.edit_remetente->SetText(QStringLiteral("PASQUEL ALIMENTOS - FILIAL"));
             c.edit_consignatario->SetText(QStringLiteral("  CASA DE CARNES SAO LUIZ  "));
             c.edit_embarcador->SetText(QStringLiteral("  "));
             c.edit_data_emissao->SetDateValue(QDate(2026, 12, 3));
             c.AdrockDateTimeEdit3->SetTimeValue(QTime(0, 0));
             c.edVias->SetValue(0);
         }},
        // Two orders to different clients and cities: the host's report gives "DIVERSOS" as
        // the destination (the typed consignee printed); the transfer split, its embarkation
        // point cut to 21 characters, an empty shipper.
        {"pasquel_certificado_diversos.txt",
         kCertificado,
         {kTresObservacao, kOutroCliente},
         [](Controls& c) {
             c.edit_consignatario->SetText(QStringLiteral("CASA DE CARNES SAO LUIZ"));
             c.CheckBox2->SetChecked(true);
             c.edtPontoEmbarque->SetText(QStringLiteral("CARAZINHO - RIO GRANDE DO SUL"));
             c.edtMarca->SetText(QStringLiteral("MARCA DESDOBRADA"));
             c.edtEstabelecimentoOrigem->SetText(QStringLiteral("ESTABELECIMENTO 77"));
             c.edtRemetente->SetText(QStringLiteral("REMETENTE DESDOBRADO"));
             c.edtEmbarcador->SetText(QString());
         }},
        // No report rows: no closing line, the observation from line 15, zero totals.
        {"pasquel_certificado_sem_itens.txt",
         kCertificado,
         {kSemNota},
         comMemo(QStringLiteral("SEM NOTA EMITIDA."))},
    });
}

TEST_F(PasquelPrint, TheGuideJustifiesTheMemoWithTheCertificateObservation) {
    const QString memo = QStringLiteral("LINHA UM DO MEMO.\r\nLINHA DOIS DO MEMO.\r\nLINHA TRES.");
    expectGoldenCases({
        // Eleven rows: the first footer with the totals of ten.
        {"pasquel_guia_11_itens.txt", kGuia, {kOnzeItens}, {}},
        // A memo of three lines and the first row's certificate observation appended to its
        // last line.
        {"pasquel_guia_memo_observacao.txt", kGuia, {kTresObservacao}, comMemo(memo)},
        // Ten rows and the memo: the page breaks before the first memo line, page 2 opens with
        // "OBS:".
        {"pasquel_guia_10_itens_memo.txt", kGuia, {kDezItens}, comMemo(memo)},
    });
    // The memo as the user left it.
    EXPECT_EQ(form->controls.Memo1->Text(), memo);
}

TEST_F(PasquelPrint, WhatAPrintLeaves) {
    for (const QString& layout : {kCertificado, kGuia}) {
        SCOPED_TRACE(layout.toStdString());
        ASSERT_EQ(print(layout, {kDezItens}), ORVEK_OK);
        // The second printer's pitch stays at 17 characters per inch...
        EXPECT_EQ(form->Printer2.FonteTamanhoPadrao(), tp::TFonteTamanhoPadrao::S17cpp);
        EXPECT_EQ(markedBatches(), 0);
        // ...and the next print of the same form starts on the host's sheet for its layout.
        EXPECT_TRUE(form->SelectLayout(QStringLiteral("ex_impressao_guia_transito_tonderim")));
        ASSERT_EQ(form->Imprime(false), ORVEK_OK);
        EXPECT_EQ(form->Printer2.FonteTamanhoPadrao(), tp::TFonteTamanhoPadrao::S10cpp);
    }
}

TEST_F(PasquelPrint, ThePasquelOroCertificatePrintsFourteenRowsAPageAndThreeObservationLines) {
    expectGoldenCases({
        // Fourteen rows, nothing to observe: one page, no closing line, "Temp.: " on line 29,
        // the footer from line 30.
        {"pasquel_oro_certificado_14_itens.txt", kCertificadoOro, {kCatorzeItens}, {}},
        // Fifteen rows: the first footer with the totals of fourteen and "CONTINUA..." on line
        // 28 at column 122.
        {"pasquel_oro_certificado_15_itens.txt", kCertificadoOro, {kQuinzeItens}, {}},
        // 253 characters: three lines, the third of one character, then the temperature
        // without a label and the "Temp.: " line.
        {"pasquel_oro_certificado_observacao_253.txt",
         kCertificadoOro,
         {kDezItens},
         comMemo(TextoNumerado(253))},
        // 500 characters: three lines of 126, the rest not printed.
        {"pasquel_oro_certificado_observacao_500.txt",
         kCertificadoOro,
         {kDezItens},
         comMemo(TextoNumerado(500))},
        // One character: no observation line, but the closing line.
        {"pasquel_oro_certificado_observacao_1.txt",
         kCertificadoOro,
         {kDezItens},
         comMemo(QStringLiteral("A"))},
    });
}

TEST_F(PasquelPrint, ThePasquelOroGuideMovesItsInvoiceNumbersBetweenObservationLines) {
    const QString memo =
        QStringLiteral("  LINHA UM DO MEMO.\r\nLINHA DOIS DO MEMO.\r\nLINHA TRES DO MEMO.  ");
    expectGoldenCases({
        // Fifteen rows: the first footer with the totals of fourteen, no "CONTINUA...".
        {"pasquel_oro_guia_15_itens.txt", kGuiaOro, {kQuinzeItens}, {}},
        // Twelve rows, the closing line on line 27, the first memo line on 28, the page breaks
        // between observation lines: that footer has the invoice numbers at column 27 and the
        // series at 50; the last footer at 23 and 53.
        {"pasquel_oro_guia_quebra_na_observacao.txt", kGuiaOro, {kDozeItens}, comMemo(memo)},
    });
    // The memo given back trimmed.
    EXPECT_EQ(form->controls.Memo1->Text(),
              QStringLiteral("LINHA UM DO MEMO.\r\nLINHA DOIS DO MEMO.\r\nLINHA TRES DO MEMO."));
}

TEST_F(PasquelPrint, TheMelcastroGuidePrintsTheReportsPartiesAndThePlantsNumber) {
    hostdb::PackageRegistry& packages = connection().database().packages();
    packages.clearOverride(kDataFaturamento);
    QString longa;
    while (longa.size() < 80) longa += QStringLiteral("LINHA LONGA DO MEMO ");
    expectGoldenCases({
        // Ten rows, nothing to observe: items on lines 14 to 23, the footer from line 24; the
        // billing-date look-up answers, so the report's issue date (15 Dezembro).
        {"melcastro_10_itens.txt", kMelcastro, {kDezItens}, {}},
        // The transfer split ticked with an empty brand and a blank sender: the firm and the
        // plant's number as the brand, the blank as the sender, the report's fields where the
        // edits are empty; a typed consignee is not printed; the memo's lines not widened.
        {"melcastro_desdobramento.txt",
         kMelcastro,
         {kTresObservacao},
         [longa](Controls& c) {
             c.CheckBox2->SetChecked(true);
             c.edtMarca->SetText(QString());
             c.edtRemetente->SetText(QStringLiteral(" "));
             c.edtEmbarcador->SetText(QStringLiteral("TRANSPORTES SERRA GAUCHA"));
             c.edit_consignatario->SetText(QStringLiteral("CONSIGNATARIO DIGITADO"));
             c.Memo1->SetText(longa.left(80));
         }},
    });
    // The look-up failing: today's date.
    packages.setError(kDataFaturamento, 20001, QStringLiteral("faturamento fechado"));
    ASSERT_EQ(print(kMelcastro, {kOutroCliente}), ORVEK_OK);
    expectGolden(QStringLiteral("melcastro_data_hoje.txt"));
    packages.clearOverride(kDataFaturamento);
}

TEST_F(PasquelPrint, TheMelcastroGuideNeedsThePlantsNumberOnlyWhereItShowsIt) {
    qputenv("ORVEK_SIF_MELCASTRO", "38");
    const QString memo = QStringLiteral("CONFERIR O LACRE.");
    EXPECT_EQ(print(kMelcastro, {kOutroCliente}, comMemo(memo)), ORVEK_FAILED);
    EXPECT_EQ(form->lastMessage(),
              QStringLiteral("Número de inspeção da empresa não configurado corretamente!"));
    EXPECT_TRUE(pages.empty());
    EXPECT_EQ(form->controls.Memo1->Text(), memo);
    // A brand typed on the transfer split hides the number: the guide prints.
    EXPECT_EQ(print(kMelcastro, {kOutroCliente},
                    [](Controls& c) {
                        c.CheckBox2->SetChecked(true);
                        c.edtMarca->SetText(QStringLiteral("MARCA DESDOBRADA"));
                    }),
              ORVEK_OK);
    EXPECT_FALSE(pages.empty());
}

}  // namespace
}  // namespace host::certificates::test
