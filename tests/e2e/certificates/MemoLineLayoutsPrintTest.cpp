// The Fennick, Fennick-Ulvessa, Quessa and Dallivo guides and the Quessa certificate printed end
// to end (see CertificatePrintSupport.h): the sample orders and orders of 9, 10 and 13 products
// the suite builds.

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

namespace host::certificates::test {
namespace {

using B = hostdb::CertificateBuilders;

const QString kFennick = QStringLiteral("ex_ImpressaoGuiaTransitoFennick");
const QString kFennickUlvessa = QStringLiteral("ex_impressao_guia_transito_fennick_ulvessa");
const QString kQuessaGuia = QStringLiteral("ex_impressao_guia_transito_quessa");
const QString kDallivo = QStringLiteral("ex_impressao_guia_transito_dallivo");
const QString kQuessa = QStringLiteral("ex_impressao_certificado_sanitario_quessa");

// Orders of 9, 10, 12 and 13 products without batches; the first row of each carries the order's
// certificate observation.
constexpr int kNoveItens = 2309;
constexpr int kDezItens = 2310;
constexpr int kDozeItens = 2312;
constexpr int kTrezeItens = 2313;
// The sample order whose twelve products come from batches of the company.
constexpr int kComLotes = 10003;

// A memo text of `n` characters: words of the observation, cut.
QString Texto(int n) {
    QString texto;
    while (texto.size() < n) texto += QStringLiteral("CARGA CONFERIDA E LACRADA NA ORIGEM; ");
    return texto.left(n);
}

class MemoLinePrint : public CertificatePrint {
  protected:
    void SetUp() override {
        CertificatePrint::SetUp();
        if (HasFatalFailure()) return;
        hostdb::Session& s = connection();
        if (!s.query(QStringLiteral("SELECT 1 FROM ORVEK_VEN.PEDIDO WHERE NUMERO_PEDIDO = 2309"))
                 .rows.isEmpty())
            return;
        QVector<qlonglong> produtos;
        for (int i = 1; i <= 13; ++i) {
            produtos << B::product(s, QStringLiteral("5%1").arg(100 + i),
                                   QStringLiteral("CARNE BOVINA RESFRIADA SEM OSSO - PECA %1")
                                       .arg(i, 2, 10, QLatin1Char('0')),
                                   QStringLiteral("CAIXAS"), true);
        }
        for (const auto& [numero, itens] :
             {std::pair{kNoveItens, 9}, std::pair{kDezItens, 10}, std::pair{kDozeItens, 12},
              std::pair{kTrezeItens, 13}}) {
            B::Order pedido{.numero = numero,
                            .cliente = 2,
                            .romaneio = 1,
                            .entrega = QDate(2026, 12, 10),
                            .observacaoCertificado =
                                QStringLiteral("PRODUCAO: 01/12/2026 - VALIDADE: 01/06/2027"),
                            .notaSaida = numero + 5000,
                            .emissao = QDate(2026, 12, 10)};
            for (int i = 1; i <= itens; ++i) {
                pedido.itens.push_back({.produto = produtos.at(i - 1),
                                        .quantidade = 10.0 * i,
                                        .peso = 200.25 * i,
                                        .lotes = {}});
            }
            B::order(s, pedido);
        }
    }

    void TearDown() override {
        setParameters(1, 0);
        metodoC(false);
        CertificatePrint::TearDown();
    }

    // Company 1's print parameters, which choose the Fennick and Quessa guides' footer.
    void setParameters(int imprimeDados, int somaFrete) {
        execute(QStringLiteral("UPDATE ORVEK_VEN.PARAMETROS SET IMPRIME_DADOS_CERTIFICADO = %1, "
                               "SOMA_FRETE_NOTA = %2 WHERE CODIGO_EMPRESA = 1")
                    .arg(imprimeDados)
                    .arg(somaFrete));
    }
    // "calculo_faturamento": METODO_C or the sample's 0.
    void metodoC(bool on) {
        execute(
            on ? QStringLiteral("UPDATE ORVEK.CONFIG_ORVEK SET CALCULO_FATURAMENTO = 'METODO_C'")
               : QStringLiteral("UPDATE ORVEK.CONFIG_ORVEK SET CALCULO_FATURAMENTO = 0"));
    }
};

const auto kDuasLinhas = [](Controls& c) {
    c.Memo1->SetText(QStringLiteral("MANTER SOB REFRIGERACAO\r\nENTREGA AGENDADA"));
    c.edit_data_emissao->SetDateValue(QDate(2026, 12, 10));
};

TEST_F(MemoLinePrint, TheFennickGuidesPrintTheMemoLinesAfterTheSeparator) {
    expectGoldenCases({
        // Twelve rows and an empty memo: one page, no separator; the company prints its
        // certificate data without the freight: the seal footer.
        {"fennick_12_itens_sem_memo.txt", kFennick, {kDozeItens}, {}},
    });
    setParameters(0, 0);
    expectGoldenCases({
        // Twelve rows and a memo of two lines: the full page gets its footer (the guide's own
        // block), the second page starts at line 11 with "OBS : " and the first memo line.
        {"fennick_12_itens_memo_duas_linhas.txt", kFennick, {kDozeItens}, kDuasLinhas},
        // Nine rows and the memo: the separator on line 20 and the memo lines below.
        {"fennick_ulvessa_9_itens_memo.txt", kFennickUlvessa, {kNoveItens}, kDuasLinhas},
        // Thirteen rows: the first page's footer with its totals, the second with the last
        // row's; the sender typed, a consignee edit of blanks printed as it stands.
        {"fennick_ulvessa_13_itens.txt",
         kFennickUlvessa,
         {kTrezeItens},
         [](Controls& c) {
             c.edit_remetente->SetText(QStringLiteral("ORVEK ALIMENTOS S.A."));
             c.edit_consignatario->SetText(QStringLiteral("  "));
             c.edit_data_emissao->SetDateValue(QDate(2026, 12, 10));
         }},
        // The Quessa guide's nine item lines from 13 and its own block.
        {"quessa_guia_13_itens_memo.txt", kQuessaGuia, {kTrezeItens}, kDuasLinhas},
    });
    metodoC(true);
    expectGoldenCases({
        // METODO_C: the inspection numbers after "S.I.F." and the order's observation.
        {"fennick_ulvessa_metodo_c.txt",
         kFennickUlvessa,
         {10001},
         [](Controls& c) { c.edit_data_emissao->SetDateValue(QDate(2026, 12, 10)); }},
    });
}

TEST_F(MemoLinePrint, TheQuessaCertificateInAndOutsideMetodoC) {
    const auto memo = [](Controls& c) { c.Memo1->SetText(Texto(253)); };
    expectGoldenCases({
        // Nine rows: the separator on line 21 and no "FINALIZADO"; an observation of 253
        // characters in three pieces, the third holding the last character.
        {"quessa_certificado_9_itens_obs_253.txt", kQuessa, {kNoveItens}, memo},
        // Ten rows: "FINALIZADO   " on line 21; the memo starts a second page after the
        // footer and "CONTINUA..." on the line of the last row.
        {"quessa_certificado_10_itens.txt", kQuessa, {kDezItens}, memo},
        // A memo of one character: the separator, no observation.
        {"quessa_certificado_memo_um_caractere.txt",
         kQuessa,
         {kNoveItens},
         [](Controls& c) { c.Memo1->SetText(QStringLiteral("X")); }},
    });
    metodoC(true);
    expectGoldenCases({
        {"quessa_certificado_metodo_c_9_itens.txt", kQuessa, {kNoveItens}, memo},
        {"quessa_certificado_metodo_c_10_itens.txt", kQuessa, {kDezItens}, memo},
    });
}

TEST_F(MemoLinePrint, TheDallivoGuideBreaksBeforeTheFooterAndGivesTheMemoBack) {
    const QString memo = QStringLiteral("  MANTER SOB REFRIGERACAO\r\nENTREGA AGENDADA  ");
    const auto comMemo = [memo](Controls& c) { c.Memo1->SetText(memo); };
    expectGoldenCases({
        // Six rows (one composed product) on one page: the order's observation joins the memo.
        {"dallivo_cabe_na_pagina.txt", kDallivo, {10001}, comMemo},
        // Thirteen rows: the thirteenth would reach the footer's first line (27): the footer,
        // a new page from line 15 with the last row, the separator and the memo lines, "OBS : "
        // again.
        {"dallivo_13_itens.txt", kDallivo, {kTrezeItens}, comMemo},
        // Ten rows: the separator on line 25, "OBS : " and the first memo line on 26; the
        // second memo line opens a page and prints "OBS : " again.
        {"dallivo_10_itens_memo_abre_pagina.txt", kDallivo, {kDezItens}, comMemo},
    });
    // The memo holds exactly what the user typed, after each print.
    EXPECT_EQ(form->controls.Memo1->Text(), memo);
}

TEST_F(MemoLinePrint, TheMemoLineLayoutsMarkTheBatchesWithoutCommitting) {
    for (const QString& layout : {kFennick, kFennickUlvessa, kQuessaGuia, kDallivo, kQuessa}) {
        SCOPED_TRACE(layout.toStdString());
        execute(QStringLiteral("UPDATE ORVEK_PCP.LOTE_ENTRADA SET TIPO_DOCUMENTO = NULL"));
        ASSERT_TRUE(session->database().transaction());
        ASSERT_EQ(print(layout, {kComLotes},
                        [](Controls& c) {
                            c.AdrockRadioGroup1->SetItemIndex(1);
                            c.edNumeroDocumento->SetValue(654);
                        }),
                  ORVEK_OK);
        EXPECT_EQ(rows(QStringLiteral("SELECT DISTINCT TIPO_DOCUMENTO, NUMERO_DOCUMENTO FROM "
                                      "ORVEK_PCP.LOTE_ENTRADA WHERE TIPO_DOCUMENTO IS NOT NULL")),
                  (std::vector<QStringList>{{QStringLiteral("C"), QStringLiteral("654")}}));
        EXPECT_EQ(markedBatches(), 12);
        // Key 0 holds the order chosen, as the host filled it.
        EXPECT_EQ(rows(QStringLiteral("SELECT P.NUMERO_PEDIDO FROM ORVEK.CLAUSULA_IN C, "
                                      "ORVEK_VEN.PEDIDO P WHERE C.CHAVE = 0 AND "
                                      "P.SEQUENCIAL_PEDIDO = C.NUMERO")),
                  (std::vector<QStringList>{{QStringLiteral("10003")}}));
        // The marks are the host's transaction's: rolled back, nothing stays.
        ASSERT_TRUE(session->database().rollback());
        EXPECT_EQ(markedBatches(), 0);
    }
}

}  // namespace
}  // namespace host::certificates::test
