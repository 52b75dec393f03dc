// The Hollendor guide printed end to end (see CertificatePrintSupport.h) on orders the test
// builds: 18 and 19 rows with and without the order's certificate observation, a load list
// without seal, two orders to different clients, the guide's date from the billing-date
// function, typed or today, and the plant's inspection number from the installation's settings.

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

const QString kHollendor = QStringLiteral("ex_impressao_guia_transito_hollendor");
const QString kDataFaturamento = QStringLiteral("ORVEK_VEN.PKG_NOTA_SAIDA.DATA_FATURAMENTO");

constexpr int kDezenoveItens = 2601;            // 19 rows, no certificate observation
constexpr int kDezenoveItensObservacao = 2602;  // 19 rows and a certificate observation
constexpr int kDezoitoItens = 2603;             // 18 rows, no certificate observation
constexpr int kSemLacre = 2604;                 // 2 rows on a load list without seal
constexpr int kOutroCliente = 2605;             // 2 rows to another client and city

class HollendorPrint : public CertificatePrint {
  protected:
    void SetUp() override {
        CertificatePrint::SetUp();
        if (HasFatalFailure()) return;
        connection().database().setClock(
            [] { return QDateTime(QDate(2026, 12, 14), QTime(8, 0)); });
        connection().database().packages().clearOverride(kDataFaturamento);
        BuildShipments();
    }

    void TearDown() override {
        connection().database().packages().clearOverride(kDataFaturamento);
        qunsetenv("ORVEK_SIF_HOLLENDOR");
        CertificatePrint::TearDown();
    }

    void BuildShipments() {
        hostdb::Session& s = connection();
        if (!s.query(QStringLiteral("SELECT 1 FROM ORVEK_VEN.PEDIDO WHERE NUMERO_PEDIDO = 2601"))
                 .rows.isEmpty())
            return;
        const qlonglong cliente = B::client(s, QStringLiteral("FRIGORIFICO REGIONAL DO VALE LTDA"),
                                            QStringLiteral("BLUMENAU"), QStringLiteral("SC"));
        const qlonglong outro = B::client(s, QStringLiteral("CASA DE CARNES PORTO FELIZ LTDA"),
                                          QStringLiteral("JOINVILLE"), QStringLiteral("SC"));
        const qlonglong volvo = B::vehicle(s, QStringLiteral("CAMINHAO VOLVO FH BAU FRIGORIFICO"),
                                           QStringLiteral("HLD5E67"));
        const qlonglong romaneio =
            B::loadList(s, 1, 731, QStringLiteral("HLD5E67"), {}, QStringLiteral("SC-0050731"),
                        QDateTime(QDate(2026, 12, 14), QTime(5, 0)), volvo);
        const qlonglong semLacre = B::loadList(s, 1, 732, QStringLiteral("HLD5E67"), {}, QString(),
                                               QDateTime(QDate(2026, 12, 14), QTime(6, 0)), volvo);
        QVector<qlonglong> produtos;
        for (int i = 1; i <= 19; ++i) {
            const qlonglong produto = B::product(
                s, QStringLiteral("6%1").arg(300 + i),
                QStringLiteral("CARNE BOVINA CONGELADA - CORTE %1").arg(i, 2, 10, QLatin1Char('0')),
                QStringLiteral("CAIXAS"), true);
            execute(QStringLiteral("UPDATE ORVEK_VEN.PRODUTO SET EMBALAGEM = 'CX PAPELAO 20KG' "
                                   "WHERE SEQUENCIAL_PRODUTO = %1")
                        .arg(produto));
            produtos << produto;
        }
        const auto pedido = [&](int numero, qlonglong clienteDoPedido, qlonglong lista, int nota,
                                int quantos, const QString& observacao) {
            QVector<B::Item> itens;
            for (int i = 0; i < quantos; ++i) {
                itens.push_back({.produto = produtos.at(i),
                                 .quantidade = 30.0 + i,
                                 .peso = 600.25 + 20.5 * i,
                                 .lotes = {}});
            }
            B::order(s, {.numero = numero,
                         .cliente = clienteDoPedido,
                         .romaneio = lista,
                         .entrega = QDate(2026, 12, 14),
                         .observacaoCertificado = observacao,
                         .notaSaida = nota,
                         .emissao = QDate(2026, 12, 14),
                         .itens = itens});
        };
        pedido(kDezenoveItens, cliente, romaneio, 8601, 19, {});
        pedido(kDezenoveItensObservacao, cliente, romaneio, 8602, 19,
               QStringLiteral("PRODUTO DESTINADO AO MERCADO INTERNO."));
        pedido(kDezoitoItens, cliente, romaneio, 8603, 18, {});
        pedido(kSemLacre, cliente, semLacre, 8604, 2, {});
        pedido(kOutroCliente, outro, romaneio, 8605, 2, {});
    }
};

TEST_F(HollendorPrint, TheGuidePrintsNineteenRowsAPageAndItsObservation) {
    expectGoldenCases({
        // 19 rows, empty memo and no certificate observation: one page, no closing line; the
        // billing date of the database's clock (14 Dezembro 2026).
        {"hollendor_19_itens.txt", kHollendor, {kDezenoveItens}, {}},
        // 19 rows and the order's certificate observation: the closing step finds line 38, the
        // second page carries "OBS:" and the memo lines from line 19 and zero totals.
        {"hollendor_19_itens_observacao.txt",
         kHollendor,
         {kDezenoveItensObservacao},
         comMemo(QStringLiteral("MANTER CONGELADO A -18 GRAUS."))},
        // 18 rows, empty memo: the closing line of 78 "*" on line 37, no observation line.
        {"hollendor_18_itens.txt", kHollendor, {kDezoitoItens}, {}},
        // 18 rows and a memo of two lines: the closing line on line 37, the page breaks before
        // the first memo line.
        {"hollendor_18_itens_memo.txt",
         kHollendor,
         {kDezoitoItens},
         comMemo(QStringLiteral("CARGA LACRADA NA ORIGEM.\r\nCONFERIR O LACRE NO DESTINO."))},
        // Edits of blanks give the report's values; seal time zero and no seal number print
        // nothing on line 50; copies zero print "00"; the typed issue date.
        {"hollendor_sem_lacre.txt",
         kHollendor,
         {kSemLacre},
         [](Controls& c) {
             c.edit_remetente->SetText(QStringLiteral("   "));
             c.edit_consignatario->SetText(QStringLiteral(" "));
             c.edit_embarcador->SetText(QStringLiteral("TRANSPORTES DO VALE LTDA"));
             c.AdrockDateTimeEdit3->SetTimeValue(QTime(0, 0));
             c.edVias->SetValue(0);
             c.edit_data_emissao->SetDateValue(QDate(2026, 12, 3));
         }},
        // Two orders to different clients and cities: "DIVERSOS" for consignee and destination.
        {"hollendor_diversos.txt", kHollendor, {kSemLacre, kOutroCliente}, {}},
    });
}

TEST_F(HollendorPrint, TheGuideIsDatedWithTheBillingDateOrToday) {
    hostdb::PackageRegistry& packages = connection().database().packages();
    packages.setFixedResult(kDataFaturamento, QDateTime(QDate(2026, 11, 30), QTime()));
    ASSERT_EQ(print(kHollendor, {kSemLacre}), ORVEK_OK);
    expectGolden(QStringLiteral("hollendor_data_faturamento.txt"));
    bool asked = false;
    for (const SentStatement& s : sent) {
        asked = asked || s.sql == QStringLiteral(
                                      "SELECT Orvek_ven.pkg_nota_saida.data_"
                                      "faturamento(1) Data_Faturamento   FROM dual ");
    }
    EXPECT_TRUE(asked);
    // A null answer and a failing function: today, not 30 Dezembro 1899.
    packages.setFixedResult(kDataFaturamento, QVariant());
    ASSERT_EQ(print(kHollendor, {kSemLacre}), ORVEK_OK);
    expectGolden(QStringLiteral("hollendor_data_hoje.txt"));
    packages.setError(kDataFaturamento, 20001, QStringLiteral("faturamento fechado"));
    ASSERT_EQ(print(kHollendor, {kSemLacre}), ORVEK_OK);
    expectGolden(QStringLiteral("hollendor_data_hoje.txt"));
}

TEST_F(HollendorPrint, WhatAPrintLeaves) {
    const QString memo = QStringLiteral("  CONFERIR O LACRE.  ");
    ASSERT_EQ(print(kHollendor, {kSemLacre, kOutroCliente},
                    [&memo](Controls& c) {
                        c.Memo1->SetText(memo);
                        c.edNumeroDocumento->SetValue(55);
                    }),
              ORVEK_OK);
    // The memo trimmed, "DIVERSOS" decided and cleared, no batch marked.
    EXPECT_EQ(form->controls.Memo1->Text(), QStringLiteral("CONFERIR O LACRE."));
    EXPECT_FALSE(form->Diversos());
    EXPECT_FALSE(form->DiversosVerificado());
    EXPECT_EQ(markedBatches(), 0);
    // The sheet the guide set stays on the second printer...
    EXPECT_EQ(form->Printer2.TamanhoQteLinhas(), 68);
    EXPECT_EQ(form->Printer2.TamanhoQteLPP(), tp::TTamanhoLPP::Oito);
    EXPECT_EQ(form->Printer2.FonteTamanhoPadrao(), tp::TFonteTamanhoPadrao::S17cpp);
    // ...and the next print of the same form starts on the host's sheet for its layout.
    EXPECT_TRUE(form->SelectLayout(QStringLiteral("ex_impressao_guia_transito_tonderim")));
    ASSERT_EQ(form->Imprime(false), ORVEK_OK);
    EXPECT_EQ(form->Printer2.TamanhoQteLinhas(), 50);
    EXPECT_EQ(form->Printer2.TamanhoQteLPP(), tp::TTamanhoLPP::Seis);
    EXPECT_EQ(form->Printer2.FonteTamanhoPadrao(), tp::TFonteTamanhoPadrao::S10cpp);
}

TEST_F(HollendorPrint, AnInspectionNumberNotOfFourDigitsFailsThePrint) {
    const QString memo = QStringLiteral("CONFERIR O LACRE.");
    for (const char* valor : {"", "452", "45210", "45A1"}) {
        SCOPED_TRACE(valor);
        qputenv("ORVEK_SIF_HOLLENDOR", valor);
        EXPECT_EQ(print(kHollendor, {kSemLacre}, comMemo(memo)), ORVEK_FAILED);
        EXPECT_EQ(form->lastMessage(),
                  QStringLiteral("Número de inspeção da empresa não configurado corretamente!"));
        EXPECT_TRUE(pages.empty());
        EXPECT_EQ(form->controls.Memo1->Text(), memo);
        // Nothing set on the printer either.
        EXPECT_EQ(form->Printer2.TamanhoQteLinhas(), 44);
    }
    // The stand-in installation's own number.
    qunsetenv("ORVEK_SIF_HOLLENDOR");
    ASSERT_EQ(print(kHollendor, {kSemLacre}), ORVEK_OK);
    expectGolden(QStringLiteral("hollendor_data_faturamento_relogio.txt"));
}

}  // namespace
}  // namespace host::certificates::test
