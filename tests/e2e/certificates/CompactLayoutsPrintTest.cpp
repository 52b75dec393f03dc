// The Brimoor certificate and guide and the Tonderim and Ravelo guides printed end to end (see
// CertificatePrintSupport.h): the sample orders and an order the case builds whose rows put a
// dates line on the certificate's last item line.

#include "CertificatePrintSupport.h"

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

const QString kBrimoor = QStringLiteral("ex_impressao_certificado_sanitario_brimoor");
const QString kBrimoorGuia = QStringLiteral("ex_impressao_guia_transito_brimoor");
const QString kTonderimGuia = QStringLiteral("ex_impressao_guia_transito_tonderim");
const QString kRaveloGuia = QStringLiteral("ex_impressao_guia_transito_ravelo");

// 21 products without batches and a 22nd with one: with the dates asked, its row falls on
// line 36 and its dates on line 37, the last of the certificate's item area.
constexpr int kDatasNaLinha37 = 2201;
// Twelve products, each delivered from a batch with its dates.
constexpr int kDozeComDatas = 2202;
// Thirteen products without batches and no certificate observation.
constexpr int kTrezeItens = 2203;

class CompactPrint : public CertificatePrint {
  protected:
    void SetUp() override {
        CertificatePrint::SetUp();
        if (HasFatalFailure()) return;
        hostdb::Session& s = connection();
        if (!s.query(QStringLiteral("SELECT 1 FROM ORVEK_VEN.PEDIDO WHERE NUMERO_PEDIDO = 2201"))
                 .rows.isEmpty())
            return;
        B::Order pedido{.numero = kDatasNaLinha37,
                        .cliente = 1,
                        .romaneio = 1,
                        .entrega = QDate(2026, 12, 10),
                        .observacaoCertificado = {},
                        .notaSaida = 7201,
                        .emissao = QDate(2026, 12, 10)};
        QVector<qlonglong> produtos;
        for (int i = 1; i <= 22; ++i) {
            const qlonglong produto =
                B::product(s, QStringLiteral("4%1").arg(100 + i),
                           QStringLiteral("CARNE BOVINA CONGELADA SEM OSSO - CORTE %1")
                               .arg(i, 2, 10, QLatin1Char('0')),
                           QStringLiteral("CAIXAS"), true);
            produtos << produto;
            B::Item item{
                .produto = produto, .quantidade = 10.0 + i, .peso = 200.5 + i, .lotes = {}};
            if (i == 22) {
                item.lotes = {QStringLiteral("1234")};
                item.producao = QDate(2026, 12, 1);
                item.validade = QDate(2027, 6, 1);
            }
            pedido.itens.push_back(item);
        }
        B::order(s, pedido);

        B::Order doze{.numero = kDozeComDatas,
                      .cliente = 2,
                      .romaneio = 1,
                      .entrega = QDate(2026, 12, 10),
                      .observacaoCertificado = {},
                      .notaSaida = 7202,
                      .emissao = QDate(2026, 12, 10)};
        for (int i = 1; i <= 12; ++i) {
            doze.itens.push_back({.produto = produtos.at(i - 1),
                                  .quantidade = 20.0 + i,
                                  .peso = 480.25 + 10 * i,
                                  .lotes = {QStringLiteral("1234")},
                                  .producao = QDate(2026, 12, i),
                                  .validade = QDate(2027, 12, i)});
        }
        B::order(s, doze);

        B::Order treze{.numero = kTrezeItens,
                       .cliente = 2,
                       .romaneio = 1,
                       .entrega = QDate(2026, 12, 10),
                       .observacaoCertificado = {},
                       .notaSaida = 7203,
                       .emissao = QDate(2026, 12, 10)};
        for (int i = 1; i <= 13; ++i) {
            treze.itens.push_back({.produto = produtos.at(i - 1),
                                   .quantidade = 5.0 * i,
                                   .peso = 100.125 * i,
                                   .lotes = {}});
        }
        B::order(s, treze);
    }
};

// An observation whose text with "OBS: " takes exactly 150 characters.
QString Observacao150() {
    QString texto = QStringLiteral("PRODUTO RESFRIADO TRANSPORTADO SOB TEMPERATURA CONTROLADA. ");
    while (texto.size() < 145) texto += QStringLiteral("CONFERIDO. ");
    return texto.left(145);
}

TEST_F(CompactPrint, TheBrimoorLayoutsPrintTheDatesUnderTheRows) {
    const auto comDatas = [](Controls& c) {
        c.CheckBox1->SetChecked(true);
        c.Memo1->SetText(Observacao150());
        c.edit_data_emissao->SetDateValue(QDate(2026, 12, 10));
    };
    const std::vector<GoldenCase> cases = {
        // Twelve rows, each with its dates: eleven fill lines 15 to 36 and the twelfth opens
        // the second page, "CONTINUA..." on line 36; the observation of 150 characters on one
        // line with no "*".
        {"brimoor_certificado_validade_12_itens.txt", kBrimoor, {kDozeComDatas}, comDatas},
        // The guide: the item area ends on line 35, "CONTINUA..." on the current line (37).
        {"brimoor_guia_validade_12_itens.txt", kBrimoorGuia, {kDozeComDatas}, comDatas},
        // No dates asked: one line per row, though every row has its dates.
        {"brimoor_certificado_sem_validade.txt",
         kBrimoor,
         {kDozeComDatas},
         [](Controls& c) { c.edit_data_emissao->SetDateValue(QDate(2026, 12, 10)); }},
        // A dates line on line 37 and an observation: the page breaks before the observation
        // instead of writing it into the footer.
        {"brimoor_certificado_datas_linha_37_observacao.txt",
         kBrimoor,
         {kDatasNaLinha37},
         [](Controls& c) {
             c.CheckBox1->SetChecked(true);
             c.Memo1->SetText(QStringLiteral("CARGA CONFERIDA."));
             c.edit_data_emissao->SetDateValue(QDate(2026, 12, 10));
         }},
    };
    expectGoldenCases(cases);
}

TEST_F(CompactPrint, TheTonderimAndRaveloGuidesPrintTheirPagePlans) {
    const auto emissao = [](Controls& c) {
        c.edit_data_emissao->SetDateValue(QDate(2026, 12, 10));
    };
    const std::vector<GoldenCase> cases = {
        // Twelve item lines from 16: 12 rows, the footer and "CONTINUA..." from line 29, the
        // thirteenth row on the second page with 11 fill lines of 128 "*".
        {"tonderim_guia_doze_itens_13_linhas.txt",
         kTonderimGuia,
         {kTrezeItens},
         [emissao](Controls& c) {
             c.chkGuiaDozeItens->SetChecked(true);
             emissao(c);
         }},
        // Nine item lines from 15: 9 rows and 4 with 5 fill lines; "RODOVIARIO" and the
        // shipper on the transport line.
        {"tonderim_guia_nove_itens_13_linhas.txt", kTonderimGuia, {kTrezeItens}, emissao},
        // The report's brand at column 34 of the footer's third line.
        {"ravelo_guia_marca_do_relatorio.txt", kRaveloGuia, {10001}, emissao},
        // A transfer split: the typed brand four columns left of it.
        {"ravelo_guia_marca_digitada.txt",
         kRaveloGuia,
         {10001},
         [emissao](Controls& c) {
             c.chkGuiaDozeItens->SetChecked(true);
             c.CheckBox2->SetChecked(true);
             c.edtMarca->SetText(QStringLiteral("ORVEK SUL"));
             c.edtPontoEmbarque->SetText(QStringLiteral("PASSO FUNDO - RS"));
             emissao(c);
         }},
    };
    expectGoldenCases(cases);
}

TEST_F(CompactPrint, TheCompactGuidesMarkTheBatchesWithoutCommitting) {
    for (const QString& layout : {kBrimoor, kBrimoorGuia, kTonderimGuia, kRaveloGuia}) {
        SCOPED_TRACE(layout.toStdString());
        execute(QStringLiteral("UPDATE ORVEK_PCP.LOTE_ENTRADA SET TIPO_DOCUMENTO = NULL"));
        ASSERT_TRUE(session->database().transaction());
        ASSERT_EQ(print(layout, {10003},
                        [](Controls& c) {
                            c.AdrockRadioGroup1->SetItemIndex(0);
                            c.edNumeroDocumento->SetValue(321);
                        }),
                  ORVEK_OK);
        EXPECT_EQ(rows(QStringLiteral("SELECT DISTINCT TIPO_DOCUMENTO, NUMERO_DOCUMENTO FROM "
                                      "ORVEK_PCP.LOTE_ENTRADA WHERE TIPO_DOCUMENTO IS NOT NULL")),
                  (std::vector<QStringList>{{QStringLiteral("G"), QStringLiteral("321")}}));
        EXPECT_EQ(markedBatches(), 12);
        // The marks are the host's transaction's: rolled back, nothing stays.
        ASSERT_TRUE(session->database().rollback());
        EXPECT_EQ(markedBatches(), 0);
    }
}

}  // namespace
}  // namespace host::certificates::test
