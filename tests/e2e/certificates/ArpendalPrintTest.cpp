// The Arpendal certificate printed end to end (see CertificatePrintSupport.h) on orders the test
// builds: ten rows with and without an observation, observations of 173 and 300 characters,
// and the issue date from the billing-date function, typed, or today when the function answers
// no date.

#include "CertificatePrintSupport.h"
#include "hostdb/core/PackageRegistry.h"
#include "hostdb/core/Session.h"
#include "hostdb/engine/Connection.h"
#include "hostdb/schema/CertificateBuilders.h"
#include "orvek/Exports.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Edits.h"
#include "platform/ui/Lists.h"
#include "platform/ui/NumericEdits.h"

#include <QDate>
#include <QDateTime>

namespace host::certificates::test {
namespace {

using B = hostdb::CertificateBuilders;

const QString kArpendal = QStringLiteral("ex_impressao_certificado_sanitario_arpendal");
const QString kDataFaturamento = QStringLiteral("ORVEK_VEN.PKG_NOTA_SAIDA.DATA_FATURAMENTO");

// Ten products, one row each, and no certificate observation.
constexpr int kDezItens = 2301;
// Three rows and a certificate observation on the order.
constexpr int kTresItensObservacao = 2302;

class ArpendalPrint : public CertificatePrint {
  protected:
    void SetUp() override {
        CertificatePrint::SetUp();
        if (HasFatalFailure()) return;
        // The billing date on the database's clock.
        connection().database().setClock(
            [] { return QDateTime(QDate(2026, 12, 14), QTime(8, 0)); });
        connection().database().packages().clearOverride(kDataFaturamento);
        hostdb::Session& s = connection();
        if (!s.query(QStringLiteral("SELECT 1 FROM ORVEK_VEN.PEDIDO WHERE NUMERO_PEDIDO = 2301"))
                 .rows.isEmpty())
            return;
        B::Order dez{.numero = kDezItens,
                     .cliente = 1,
                     .romaneio = 1,
                     .entrega = QDate(2026, 12, 10),
                     .observacaoCertificado = {},
                     .notaSaida = 7301,
                     .emissao = QDate(2026, 12, 10)};
        QVector<qlonglong> produtos;
        for (int i = 1; i <= 10; ++i) {
            const qlonglong produto = B::product(
                s, QStringLiteral("5%1").arg(100 + i),
                QStringLiteral("CARNE BOVINA CONGELADA SEM OSSO - CORTE TRASEIRO ESPECIAL %1")
                    .arg(i, 2, 10, QLatin1Char('0')),
                QStringLiteral("CAIXAS"), true);
            produtos << produto;
            dez.itens.push_back(
                {.produto = produto, .quantidade = 100.0 + i, .peso = 1850.5 + i, .lotes = {}});
        }
        B::order(s, dez);

        B::Order tres{.numero = kTresItensObservacao,
                      .cliente = 2,
                      .romaneio = 1,
                      .entrega = QDate(2026, 12, 10),
                      .observacaoCertificado = QStringLiteral("CARGA INSPECIONADA NA ORIGEM."),
                      .notaSaida = 7302,
                      .emissao = QDate(2026, 12, 10)};
        for (int i = 1; i <= 3; ++i) {
            tres.itens.push_back({.produto = produtos.at(i - 1),
                                  .quantidade = 12.0 * i,
                                  .peso = 240.125 * i,
                                  .lotes = {}});
        }
        B::order(s, tres);
    }

    void TearDown() override {
        connection().database().packages().clearOverride(kDataFaturamento);
        CertificatePrint::TearDown();
    }
};

TEST_F(ArpendalPrint, TheCertificatePrintsItsPagesAndObservation) {
    const std::vector<GoldenCase> cases = {
        // Ten rows fill the page: no closing line, one footer, the billing date of the
        // database's clock (14 Dezembro 26).
        {"arpendal_10_itens_sem_observacao.txt", kArpendal, {kDezItens}, {}},
        // Ten rows and an observation: the first page's footer and "CONTINUA..." on line 22;
        // the second page holds the observation from line 12 and the last footer.
        {"arpendal_10_itens_observacao.txt",
         kArpendal,
         {kDezItens},
         comMemo(QStringLiteral("MANTER CONGELADO A -18 GRAUS."))},
        // 300 characters: three pieces of 86, the last 42 not printed.
        {"arpendal_observacao_300.txt",
         kArpendal,
         {kTresItensObservacao},
         comMemo(TextoNumerado(300 - 30))},
        // 173 characters with the order's observation: the 173rd prints in a third piece.
        {"arpendal_observacao_173.txt",
         kArpendal,
         {kTresItensObservacao},
         comMemo(TextoNumerado(173 - 30))},
        // Typed sender, consignee and issue date, seal time and copies cleared.
        {"arpendal_digitado.txt",
         kArpendal,
         {kTresItensObservacao},
         [](Controls& c) {
             c.edit_remetente->SetText(QStringLiteral("ORVEK ALIMENTOS - FILIAL ARPENDAL"));
             c.edit_consignatario->SetText(QStringLiteral("CASA DE CARNES SAO JORGE"));
             c.edit_data_emissao->SetDateValue(QDate(2026, 12, 3));
             c.AdrockDateTimeEdit3->SetTimeValue(QTime(0, 0));
             c.edVias->SetValue(0);
         }},
    };
    expectGoldenCases(cases);
}

TEST_F(ArpendalPrint, TheIssueDateComesFromTheBillingDateFunction) {
    hostdb::PackageRegistry& packages = connection().database().packages();
    ASSERT_EQ(print(kArpendal, {kTresItensObservacao}), ORVEK_OK);
    // The statement as the layout composes it, with the report's company code.
    bool asked = false;
    for (const SentStatement& s : sent) {
        asked = asked || s.sql == QStringLiteral(
                                      "SELECT Orvek_ven.pkg_nota_saida.data_"
                                      "faturamento(1) Data_Faturamento   FROM dual ");
    }
    EXPECT_TRUE(asked);
    // A null answer and a failing function: the workstation's date.
    packages.setFixedResult(kDataFaturamento, QVariant());
    ASSERT_EQ(print(kArpendal, {kTresItensObservacao}), ORVEK_OK);
    expectGolden(QStringLiteral("arpendal_data_faturamento_nula.txt"));
    packages.setError(kDataFaturamento, 20001, QStringLiteral("faturamento fechado"));
    ASSERT_EQ(print(kArpendal, {kTresItensObservacao}), ORVEK_OK);
    expectGolden(QStringLiteral("arpendal_data_faturamento_nula.txt"));
}

TEST_F(ArpendalPrint, WhatAPrintLeaves) {
    execute(QStringLiteral("UPDATE ORVEK_PCP.LOTE_ENTRADA SET TIPO_DOCUMENTO = NULL"));
    // An order whose batches a guide would mark.
    ASSERT_EQ(print(kArpendal, {10003},
                    [](Controls& c) {
                        c.AdrockRadioGroup1->SetItemIndex(0);
                        c.edNumeroDocumento->SetValue(321);
                    }),
              ORVEK_OK);
    EXPECT_EQ(markedBatches(), 0);
    // The sheet the layout set stays on the printer after the print...
    EXPECT_EQ(form->Printer1.TamanhoQteLinhas(), 44);
    EXPECT_EQ(form->Printer1.TamanhoQteColunas(), 94);
    EXPECT_EQ(form->Printer1.FonteTamanhoPadrao(),
              platform::textprint::TFonteTamanhoPadrao::S10cpp);
    // ...and the next print of the same form starts on the host's sheet for its layout.
    EXPECT_TRUE(form->SelectLayout(QStringLiteral("ex_impressao_guia_transito_tonderim")));
    ASSERT_EQ(form->Imprime(false), ORVEK_OK);
    EXPECT_EQ(form->Printer1.TamanhoQteLinhas(), 48);
    EXPECT_EQ(form->Printer1.TamanhoQteColunas(), 136);
    EXPECT_EQ(form->Printer1.FonteTamanhoPadrao(),
              platform::textprint::TFonteTamanhoPadrao::S17cpp);
}

}  // namespace
}  // namespace host::certificates::test
