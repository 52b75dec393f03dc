// The Tirrano-Norte certificate and guide printed end to end (see CertificatePrintSupport.h)
// on shipments of the Tirrano-Norte plant the test builds: three invoices of 5, 14 and 1 rows
// to two cities on two load lists, orders of 12, 11 and 13 rows, and no order selected.

#include "CertificatePrintSupport.h"
#include "hostdb/core/Session.h"
#include "hostdb/engine/Connection.h"
#include "hostdb/schema/Builders.h"
#include "hostdb/schema/CertificateBuilders.h"
#include "orvek/Exports.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Edits.h"
#include "platform/ui/Lists.h"
#include "platform/ui/NumericEdits.h"

#include <QDate>
#include <QDateTime>

#include <tuple>

namespace host::certificates::test {
namespace {

using B = hostdb::CertificateBuilders;

const QString kCertificado = QStringLiteral("ex_impressao_certificado_sanitario_tirranonorte");
const QString kGuia = QStringLiteral("ex_impressao_guia_transito_tirranonorte");

constexpr int kEmpresa = 9;

// Orders of the cases (order numbers, as the grid shows them).
constexpr int kCincoItens = 2501;     // invoice 8501, 5 rows, to Sinop on load list 721
constexpr int kQuatorzeItens = 2502;  // invoice 8502, 14 rows, to Cuiaba on load list 722
constexpr int kUmItem = 2503;         // invoice 8503, 1 row, to Sinop on load list 721
constexpr int kDozeItens = 2504;      // 12 rows
constexpr int kOnzeItens = 2505;      // 11 rows
constexpr int kTrezeItens = 2506;     // 13 rows
// One order, invoices 8511 (5 rows, to Sinop), 8512 (14 rows, to Cuiaba) and 8513 (1 row, to
// another client in Sinop).
constexpr int kTresNotas = 2507;

class TirranoNortePrint : public CertificatePrint {
  protected:
    void SetUp() override {
        CertificatePrint::SetUp();
        if (HasFatalFailure()) return;
        empresa = kEmpresa;
        BuildShipments();
    }

    void BuildShipments() {
        hostdb::Session& s = connection();
        if (!s.query(QStringLiteral("SELECT 1 FROM ORVEK_VEN.PEDIDO WHERE NUMERO_PEDIDO = 2501"))
                 .rows.isEmpty())
            return;
        hostdb::Builders::company(s, kEmpresa, QStringLiteral("FRIGORIFICO TIRRANO NORTE LTDA"));
        B::inspectionData(s, kEmpresa, QStringLiteral("SORRISO"), QStringLiteral("MT"), 2468,
                          QStringLiteral("ESTABELECIMENTO 2468 - SORRISO"));
        hostdb::Builders::userCompany(
            s, s.query(QStringLiteral("SELECT USER FROM DUAL")).rows.value(0).value(0).toString(),
            kEmpresa);
        const qlonglong sinop = B::client(s, QStringLiteral("SUPERMERCADO NORTAO DE SINOP LTDA"),
                                          QStringLiteral("SINOP"), QStringLiteral("MT"));
        const qlonglong cuiaba = B::client(s, QStringLiteral("DISTRIBUIDORA PANTANAL LTDA"),
                                           QStringLiteral("CUIABA"), QStringLiteral("MT"));
        const qlonglong mercedes =
            B::vehicle(s, QStringLiteral("CAMINHAO MERCEDES ATEGO BAU"), QStringLiteral("MTN1B23"));
        const qlonglong iveco =
            B::vehicle(s, QStringLiteral("CAMINHAO IVECO TECTOR BAU"), QStringLiteral("MTS2C34"));
        const qlonglong romaneio721 = B::loadList(
            s, kEmpresa, 721, QStringLiteral("MTN1B23"), {}, QStringLiteral("MT-0040721"),
            QDateTime(QDate(2026, 12, 16), QTime(4, 20)), mercedes);
        const qlonglong romaneio722 = B::loadList(
            s, kEmpresa, 722, QStringLiteral("MTS2C34"), {}, QStringLiteral("MT-0040722"),
            QDateTime(QDate(2026, 12, 16), QTime(6, 40)), iveco);
        QVector<qlonglong> produtos;
        for (int i = 1; i <= 14; ++i) {
            produtos << B::product(
                s, QStringLiteral("5%1").arg(200 + i),
                QStringLiteral("CARNE BOVINA RESFRIADA - PECA %1").arg(i, 2, 10, QLatin1Char('0')),
                QStringLiteral("CAIXAS"), true, 2468);
        }
        const auto pedido = [&](int numero, qlonglong cliente, qlonglong romaneio, int nota,
                                int quantos) {
            QVector<B::Item> itens;
            for (int i = 0; i < quantos; ++i) {
                itens.push_back({.produto = produtos.at(i),
                                 .quantidade = 5.0 + i,
                                 .peso = 120.75 + 3.5 * i,
                                 .lotes = {}});
            }
            B::order(s, {.numero = numero,
                         .empresa = kEmpresa,
                         .cliente = cliente,
                         .romaneio = romaneio,
                         .entrega = QDate(2026, 12, 16),
                         .observacaoCertificado = {},
                         .notaSaida = nota,
                         .emissao = QDate(2026, 12, 16),
                         .itens = itens});
        };
        pedido(kCincoItens, sinop, romaneio721, 8501, 5);
        pedido(kQuatorzeItens, cuiaba, romaneio722, 8502, 14);
        pedido(kUmItem, sinop, romaneio721, 8503, 1);
        pedido(kDozeItens, sinop, romaneio721, 8504, 12);
        pedido(kOnzeItens, sinop, romaneio721, 8505, 11);
        pedido(kTrezeItens, sinop, romaneio721, 8506, 13);
        const qlonglong sinop2 = B::client(s, QStringLiteral("ACOUGUE BOI DE OURO LTDA"),
                                           QStringLiteral("SINOP"), QStringLiteral("MT"));
        B::Order tresNotas{.numero = kTresNotas,
                           .empresa = kEmpresa,
                           .cliente = sinop,
                           .romaneio = romaneio722,
                           .entrega = QDate(2026, 12, 16),
                           .observacaoCertificado = {}};
        for (const auto& [numero, cliente, quantos] :
             {std::tuple{8511, sinop, 5}, std::tuple{8512, cuiaba, 14},
              std::tuple{8513, sinop2, 1}}) {
            QVector<B::Item> itens;
            for (int i = 0; i < quantos; ++i) {
                itens.push_back({.produto = produtos.at(i),
                                 .quantidade = 2.0 + i,
                                 .peso = 40.5 + i,
                                 .lotes = {}});
            }
            tresNotas.notas.push_back({.numero = numero,
                                       .cliente = cliente,
                                       .situacao = QStringLiteral("I"),
                                       .emissao = QDate(2026, 12, 16),
                                       .itens = itens});
        }
        B::order(s, tresNotas);
    }

    QStringList keyZero() {
        QStringList numeros;
        for (const QStringList& row :
             rows(QStringLiteral("SELECT P.NUMERO_PEDIDO FROM ORVEK.CLAUSULA_IN C, "
                                 "ORVEK_VEN.PEDIDO P WHERE C.CHAVE = 0 AND P.SEQUENCIAL_PEDIDO = "
                                 "C.NUMERO ORDER BY 1")))
            numeros << row.at(0);
        return numeros;
    }
};

TEST_F(TirranoNortePrint, TheCertificatePrintsOneCertificatePerInvoice) {
    expectGoldenCases({
        // One order's invoices of 5, 14 and 1 rows: page 1 the first invoice; pages 2 and 3 the
        // second (12 rows, "CONTINUA...", 2 rows); page 4 the third, its closing line and the
        // last footer. Each invoice's footers have its own consignee and destination.
        {"tirranonorte_certificado_tres_notas.txt", kCertificado, {kTresNotas}, {}},
        // Three orders on two load lists to two cities ("DIVERSOS"): each invoice's footers have
        // its own transport and seal.
        {"tirranonorte_certificado_tres_pedidos.txt",
         kCertificado,
         {kCincoItens, kQuatorzeItens, kUmItem},
         {}},
        // No order selected: key 0 empty, the observation from line 11 and one footer with zero
        // totals.
        {"tirranonorte_certificado_sem_pedidos.txt",
         kCertificado,
         {},
         comMemo(QStringLiteral("SEM PEDIDOS SELECIONADOS."))},
        // Twelve rows and a memo: the closing step's page break prints "CONTINUA..." on line 22
        // and the company's name also at line 28, column 30; the observation on page 2.
        {"tirranonorte_certificado_12_itens_observacao.txt",
         kCertificado,
         {kDozeItens},
         comMemo(QStringLiteral("PRODUTO RESFRIADO. MANTER ENTRE 0 E 4 GRAUS."))},
    });
    // Key 0 holds the orders selected in the grid.
    EXPECT_EQ(keyZero(), QStringList{QStringLiteral("2504")});
    EXPECT_TRUE(form->QRelatorio.SQL()
                    .join(QLatin1Char('\n'))
                    .contains(QLatin1String("NOTA.NOTA_SAIDA NOTAS")));
    EXPECT_TRUE(form->QRelatorio.Eof());
}

TEST_F(TirranoNortePrint, TheGuideJustifiesTheFilledMemoUnderObs) {
    expectGoldenCases({
        // An empty memo: the closing line, then "OBS:" and eight lines of " X" filling.
        {"tirranonorte_guia_memo_vazio.txt", kGuia, {kCincoItens}, {}},
        // Eleven rows: the closing line takes line 22, the page breaks before the first memo
        // line (the establishment of origin at column 30) and page 2 opens with "OBS:".
        {"tirranonorte_guia_11_itens.txt",
         kGuia,
         {kOnzeItens},
         comMemo(QStringLiteral("CARGA LACRADA NA ORIGEM.\r\nCONFERIR O LACRE NO DESTINO."))},
        // Thirteen rows: the footer of the page the rows fill has the establishment of origin
        // at column 24.
        {"tirranonorte_guia_13_itens.txt",
         kGuia,
         {kTrezeItens},
         comMemo(QStringLiteral("CARGA LACRADA NA ORIGEM."))},
    });
}

TEST_F(TirranoNortePrint, TheGuidePrintedTwiceInARowPrintsTheSameGuide) {
    const QString memo =
        QStringLiteral("  CARGA LACRADA NA ORIGEM.\r\nCONFERIR O LACRE NO DESTINO.");
    ASSERT_EQ(print(kGuia, {kUmItem}, comMemo(memo)), ORVEK_OK);
    expectGolden(QStringLiteral("tirranonorte_guia_duas_vezes.txt"));
    EXPECT_EQ(form->controls.Memo1->Text(), memo);
    // The same form, printed again as the user left it.
    pages.clear();
    ASSERT_EQ(form->Imprime(false), ORVEK_OK);
    expectGolden(QStringLiteral("tirranonorte_guia_duas_vezes.txt"));
    EXPECT_EQ(form->controls.Memo1->Text(), memo);
    EXPECT_EQ(markedBatches(), 0);
}

}  // namespace
}  // namespace host::certificates::test
