// The Ombrino certificate and guide and the two standalone Ombrino layouts printed end to end
// (see CertificatePrintFixture.h), on shipments the case adds to the sample database: several
// invoices per order and per print, load lists of their own, a certificate composition with
// quantity and percentage, a company named QUARVENA and a company 3.

#include "CertificatePrintSupport.h"

#include "hostdb/core/PackageRegistry.h"
#include "hostdb/core/Session.h"
#include "hostdb/engine/Connection.h"
#include "hostdb/engine/Database.h"
#include "hostdb/schema/Builders.h"
#include "hostdb/schema/CertificateBuilders.h"
#include "orvek/Exports.h"
#include "platform/data/StatementLog.h"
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

const QString kCertificado = QStringLiteral("ex_impressao_certificado_sanitario_ombrino");
const QString kGuia = QStringLiteral("ex_impressao_guia_transito_ombrinobeef");
const QString kCertificadoAvulso =
    QStringLiteral("ex_impressao_certificado_sanitario_avulso_ombrino");
const QString kGuiaAvulsa = QStringLiteral("ex_impressao_guia_transito_avulso_ombrino");

// Orders of the cases (order numbers, as the grid shows them).
constexpr int kDuasNotasA = 2101;     // one invoice, 3 rows (one product composed), load list 611
constexpr int kDuasNotasB = 2102;     // one invoice to another client and city, load list 612
constexpr int kQuinzeLinhas = 2103;   // 15 rows and an observation
constexpr int kTrezeLinhas = 2104;    // 13 rows
constexpr int kNotasVariadas = 2105;  // invoices generated, printed and cancelled
constexpr int kQuarvena = 2107;       // of the company named QUARVENA

constexpr int kEmpresaQuarvena = 7;

struct GoldenCase {
    const char* golden;
    QString exportName;
    QList<int> orders;
    std::function<void(Controls&)> setUp;
};

class OmbrinoPrint : public CertificatePrint {
  protected:
    void SetUp() override {
        CertificatePrint::SetUp();
        if (HasFatalFailure()) return;
        BuildShipments();
    }

    void BuildShipments() {
        hostdb::Session& s = connection();
        if (!s.query(QStringLiteral("SELECT 1 FROM ORVEK_VEN.PEDIDO WHERE NUMERO_PEDIDO = 2101"))
                 .rows.isEmpty())
            return;
        const qlonglong curitiba = B::client(s, QStringLiteral("FRIGOBRAS COMERCIO DE CARNES LTDA"),
                                             QStringLiteral("CURITIBA"), QStringLiteral("PR"));
        const qlonglong londrina = B::client(s, QStringLiteral("MERCADO CENTRAL DE LONDRINA LTDA"),
                                             QStringLiteral("LONDRINA"), QStringLiteral("PR"));
        const qlonglong scania = B::vehicle(
            s, QStringLiteral("CAMINHAO SCANIA R450 BAU FRIGORIFICO"), QStringLiteral("RST2E34"));
        const qlonglong volvo =
            B::vehicle(s, QStringLiteral("CAMINHAO VOLVO VM 330 BAU"), QStringLiteral("UVW3G45"));
        const qlonglong romaneio611 = B::loadList(
            s, 1, 611, QStringLiteral("RST2E34"), {QStringLiteral("XYZ9K87")},
            QStringLiteral("SC-0020011"), QDateTime(QDate(2026, 12, 15), QTime(5, 30)), scania);
        const qlonglong romaneio612 =
            B::loadList(s, 1, 612, QStringLiteral("UVW3G45"), {}, QStringLiteral("SC-0020012"),
                        QDateTime(QDate(2026, 12, 16), QTime(7, 15)), volvo);
        const char* const cortes[] = {
            "ALCATRA",    "CONTRA FILE", "PICANHA", "MAMINHA", "FRALDINHA",
            "COXAO MOLE", "COXAO DURO",  "PATINHO", "LAGARTO", "MUSCULO",
            "ACEM",       "PALETA",      "CUPIM",   "PEITO",   "FILE MIGNON",
        };
        QVector<qlonglong> produtos;  // products 1 to 15 of the cases
        for (int i = 0; i < 15; ++i) {
            produtos << B::product(
                s, QStringLiteral("3%1").arg(101 + i),
                QStringLiteral("CARNE BOVINA SEM OSSO - %1").arg(QString::fromLatin1(cortes[i])),
                QStringLiteral("CAIXAS"), true, i % 5 == 4 ? 2468 : 1234);
        }
        const qlonglong kit =
            B::product(s, QStringLiteral("3116"), QStringLiteral("KIT CHURRASCO BOVINO"),
                       QStringLiteral("CAIXAS"), true, 1234);
        B::composition(s, kit, QStringLiteral("KIT CHURRASCO - PICANHA"), 2, 60);
        B::composition(s, kit, QStringLiteral("KIT CHURRASCO - LINGUICA"), 0, 40);

        // Quantities and weights that differ from item to item.
        int numeroItem = 101;
        const auto itens = [&](std::initializer_list<qlonglong> doPedido) {
            QVector<B::Item> lista;
            for (qlonglong produto : doPedido) {
                lista.push_back({.produto = produto,
                                 .quantidade = 10.0 + numeroItem % 7,
                                 .peso = 150.25 + 12.5 * (numeroItem % 9),
                                 .lotes = {}});
                ++numeroItem;
            }
            return lista;
        };
        const auto produto = [&produtos](int n) { return produtos.at(n - 1); };
        // Two orders of the same client on two load lists, the second invoiced to another city.
        B::order(s, {.numero = kDuasNotasA,
                     .cliente = curitiba,
                     .romaneio = romaneio611,
                     .entrega = QDate(2026, 12, 15),
                     .observacaoCertificado = QStringLiteral("LOTE DE EXPORTACAO INTERNA"),
                     .notaSaida = 6101,
                     .emissao = QDate(2026, 12, 15),
                     .itens = itens({produto(1), kit})});
        B::order(s, {.numero = kDuasNotasB,
                     .cliente = curitiba,
                     .romaneio = romaneio612,
                     .entrega = QDate(2026, 12, 16),
                     .observacaoCertificado = {},
                     .notas = {{.numero = 6102,
                                .cliente = londrina,
                                .situacao = QStringLiteral("G"),
                                .emissao = QDate(2026, 12, 16),
                                .itens = itens({produto(2), produto(3)})}}});
        // Fifteen rows and an observation of the order.
        B::order(
            s, {.numero = kQuinzeLinhas,
                .cliente = curitiba,
                .romaneio = romaneio611,
                .entrega = QDate(2026, 12, 15),
                .observacaoCertificado = QStringLiteral(
                    "PRODUTO ORIUNDO DE ABATE SOB INSPECAO FEDERAL, TRANSPORTADO EM VEICULO "
                    "FRIGORIFICO A TEMPERATURA CONTROLADA"),
                .notaSaida = 6103,
                .emissao = QDate(2026, 12, 15),
                .itens = itens({produto(1), produto(2), produto(3), produto(4), produto(5),
                                produto(6), produto(7), produto(8), produto(9), produto(10),
                                produto(11), produto(12), produto(13), produto(14), produto(15)})});
        // Thirteen rows.
        B::order(s, {.numero = kTrezeLinhas,
                     .cliente = londrina,
                     .romaneio = romaneio612,
                     .entrega = QDate(2026, 12, 16),
                     .observacaoCertificado = {},
                     .notaSaida = 6104,
                     .emissao = QDate(2026, 12, 16),
                     .itens = itens({produto(1), produto(2), produto(3), produto(4), produto(5),
                                     produto(6), produto(7), produto(8), produto(9), produto(10),
                                     produto(11), produto(12), produto(13)})});
        // Invoices in every situation: only the generated and the printed ones print.
        B::Order variadas{.numero = kNotasVariadas,
                          .cliente = londrina,
                          .romaneio = romaneio612,
                          .entrega = QDate(2026, 12, 16),
                          .observacaoCertificado = {}};
        for (const auto& [numero, situacao] :
             {std::pair{6105, "G"}, std::pair{6106, "I"}, std::pair{6107, "C"}}) {
            variadas.notas.push_back({.numero = numero,
                                      .situacao = QString::fromLatin1(situacao),
                                      .emissao = QDate(2026, 12, 16),
                                      .itens = itens({produto(14)})});
        }
        B::order(s, variadas);
        // The QUARVENA plant ships for company 3.
        hostdb::Builders::company(s, 3, QStringLiteral("FRIGORIFICO TIRRANO NORTE LTDA"));
        hostdb::Builders::company(s, kEmpresaQuarvena, QStringLiteral("QUARVENA"));
        B::inspectionData(s, kEmpresaQuarvena, QStringLiteral("QUARVENA"), QStringLiteral("SC"),
                          3579);
        hostdb::Builders::userCompany(
            s, s.query(QStringLiteral("SELECT USER FROM DUAL")).rows.value(0).value(0).toString(),
            kEmpresaQuarvena);
        const qlonglong romaneio617 = B::loadList(
            s, kEmpresaQuarvena, 617, QStringLiteral("RST2E34"), {}, QStringLiteral("SC-0020017"),
            QDateTime(QDate(2026, 12, 17), QTime(4, 0)), scania);
        B::order(s, {.numero = kQuarvena,
                     .empresa = kEmpresaQuarvena,
                     .cliente = curitiba,
                     .romaneio = romaneio617,
                     .entrega = QDate(2026, 12, 17),
                     .observacaoCertificado = {},
                     .notaSaida = 6108,
                     .emissao = QDate(2026, 12, 17),
                     .itens = itens({produto(1), produto(2)})});
    }

    // The database server's clock, which dates the Ombrino certificate.
    void SetServerClock(const QDateTime& agora) {
        connection().database().setClock([agora] { return agora; });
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

TEST_F(OmbrinoPrint, TheCertificatePrintsOneCertificatePerInvoice) {
    SetServerClock(QDateTime(QDate(2026, 12, 19), QTime(9, 30)));
    const GoldenCase cases[] = {
        // Two invoices of two load lists to two cities: each its own page, footer, transport,
        // destination, seal and consignee; the first order's observation on the first.
        {"ombrino_certificado_duas_notas.txt", kCertificado, {kDuasNotasA, kDuasNotasB}, {}},
        // Fifteen rows and an observation of three lines: 9 rows and the observation on the
        // first page, "CONTINUA..." on line 23; 6 rows, the observation again and "X" lines.
        {"ombrino_certificado_quinze_linhas_observacao.txt",
         kCertificado,
         {kQuinzeLinhas},
         [](Controls& c) {
             c.Memo1->SetText(QStringLiteral("MANTER REFRIGERADO ENTRE 0 E 4 GRAUS."));
             c.edit_data_emissao->SetDateValue(QDate(2026, 12, 15));
         }},
        // An observation of 13 lines: it fills the page and goes on on the next one after the
        // footer and "CONTINUA..." on line 23.
        {"ombrino_certificado_observacao_treze_linhas.txt",
         kCertificado,
         {kDuasNotasB},
         [](Controls& c) {
             QString texto;
             for (int i = 1; texto.size() < 1460; ++i)
                 texto += QStringLiteral("OBSERVACAO %1 DO CERTIFICADO SANITARIO. ")
                              .arg(i, 3, 10, QLatin1Char('0'));
             c.Memo1->SetText(texto.left(1460));
         }},
        // The QUARVENA plant: company 3's name as the sender and the Tirrano firm as the
        // shipper, whatever the edits hold.
        {"ombrino_certificado_quarvena.txt",
         kCertificado,
         {kQuarvena},
         [](Controls& c) {
             c.edit_remetente->SetText(QStringLiteral("REMETENTE DIGITADO"));
             c.edit_embarcador->SetText(QStringLiteral("EMBARCADOR DIGITADO"));
         }},
    };
    for (const GoldenCase& c : cases) {
        SCOPED_TRACE(c.golden);
        empresa = c.orders.contains(kQuarvena) ? kEmpresaQuarvena : 1;
        ASSERT_EQ(print(c.exportName, c.orders, c.setUp), ORVEK_OK)
            << answerer.messages().join(QStringLiteral("; ")).toStdString();
        expectGolden(QString::fromLatin1(c.golden));
    }
}

TEST_F(OmbrinoPrint, TheGuideTakesItsOrdersFromTheGridAndPrintsOneGuidePerInvoice) {
    const QString memo = QStringLiteral("CARGA CONFERIDA NA EXPEDICAO.\r\nLACRE CONFERIDO.");
    const GoldenCase cases[] = {
        // Three orders, four invoices (the cancelled one left out): four guides.
        {"ombrino_guia_tres_pedidos.txt",
         kGuia,
         {kDuasNotasA, kDuasNotasB, kNotasVariadas},
         [memo](Controls& c) { c.Memo1->SetText(memo); }},
        // No order selected: key 0 emptied, only the observation lines and one footer with
        // empty data and zero totals.
        {"ombrino_guia_sem_pedidos.txt",
         kGuia,
         {},
         [memo](Controls& c) { c.Memo1->SetText(memo); }},
        // Thirteen rows and a memo: the closing line takes line 25 and the page breaks before
        // the first observation line instead of writing it into the footer.
        {"ombrino_guia_treze_linhas_memo.txt",
         kGuia,
         {kTrezeLinhas},
         [memo](Controls& c) { c.Memo1->SetText(memo); }},
    };
    for (const GoldenCase& c : cases) {
        SCOPED_TRACE(c.golden);
        ASSERT_EQ(print(c.exportName, c.orders, c.setUp), ORVEK_OK)
            << answerer.messages().join(QStringLiteral("; ")).toStdString();
        expectGolden(QString::fromLatin1(c.golden));
        // Key 0 holds the orders selected in the grid; the memo is as the user left it.
        QStringList selected;
        for (int numero : c.orders) selected << QString::number(numero);
        selected.sort();
        EXPECT_EQ(keyZero(), selected);
        EXPECT_EQ(form->controls.Memo1->Text(), memo);
    }
}

TEST_F(OmbrinoPrint, TheGuidePrintedTwiceInARowPrintsTheSameGuide) {
    const QString memo = QStringLiteral("PRODUTO CONGELADO.");
    const auto setUp = [memo](Controls& c) { c.Memo1->SetText(memo); };
    ASSERT_EQ(print(kGuia, {kDuasNotasA}, setUp), ORVEK_OK);
    expectGolden(QStringLiteral("ombrino_guia_duas_vezes.txt"));
    // The same form, printed again as the user left it.
    pages.clear();
    ASSERT_EQ(form->Imprime(false), ORVEK_OK);
    expectGolden(QStringLiteral("ombrino_guia_duas_vezes.txt"));
    EXPECT_EQ(form->controls.Memo1->Text(), memo);
}

TEST_F(OmbrinoPrint, WhatAPrintLeaves) {
    struct Case {
        const char* name;
        QString exportName;
        const char* sqlMark;  // a column only the layout's own query gives
    };
    const Case cases[] = {
        {"certificate", kCertificado, "COUNT(1) OVER(PARTITION BY NOTAS) QTDE_ITEM_NOTA"},
        {"guide", kGuia, "MIN(CLIENTE.RAZAO_SOCIAL) CONSIGNATARIO_INI"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        execute(QStringLiteral("UPDATE ORVEK_PCP.LOTE_ENTRADA SET TIPO_DOCUMENTO = NULL"));
        platform::data::StatementLog::instance().clear();
        ASSERT_TRUE(session->database().transaction());
        ASSERT_EQ(print(c.exportName, {kDuasNotasA, kDuasNotasB},
                        [](Controls& controls) {
                            controls.AdrockRadioGroup1->SetItemIndex(1);
                            controls.edNumeroDocumento->SetValue(88);
                        }),
                  ORVEK_OK);
        // The report query ran the layout's SQL and keeps it.
        const QString sql = form->QRelatorio.SQL().join(QLatin1Char('\n'));
        EXPECT_TRUE(sql.contains(QLatin1String(c.sqlMark))) << sql.toStdString();
        bool ran = false;
        for (const QString& text : platform::data::StatementLog::instance().sqlTexts())
            ran = ran || text.contains(QLatin1String(c.sqlMark));
        EXPECT_TRUE(ran) << "the layout's query is not in the statement log";
        // No batch is marked, nothing is committed: the host's transaction is still open
        // and holds nothing of the layout's.
        EXPECT_EQ(markedBatches(), 0);
        EXPECT_EQ(keyZero(), (QStringList{QStringLiteral("2101"), QStringLiteral("2102")}));
        ASSERT_TRUE(session->database().rollback());
        // The form's next print gets the host's own report query back.
        EXPECT_TRUE(form->SelectOrders({10001}).isEmpty());
        ASSERT_TRUE(
            form->SelectLayout(QStringLiteral("ex_impressao_certificado_sanitario_crestvale")));
        ASSERT_EQ(form->Imprime(false), ORVEK_OK);
        EXPECT_FALSE(
            form->QRelatorio.SQL().join(QLatin1Char('\n')).contains(QLatin1String(c.sqlMark)));
    }
}

// The standalone layouts print what the user typed: product lines, edits and the memo.
void TypeStandalone(TF_CertificadoInspecaoAvulsa& f, int produtos, const QString& memo) {
    const char* const textos[][2] = {
        {"2", "SUPERMERCADO AVULSO DO PORTO LTDA"},
        {"3", "CAMINHAO FORD CARGO BAU PLACA: MNO4P56"},
        {"4", "PORTO ALEGRE - RS"},
        {"5", "05:40"},
        {"6", "RS-0033001"},
        {"7", "02"},
        {"8", "7788"},
        {"9", "1"},
        {"10", "-18"},
        {"11", "GRAUS"},
        {"12", "CHAPECO - SC"},
        {"13", "ORVEK INDUSTRIA E COMERCIO LTDA"},
        {"14", "S.I.F 1234"},
        {"15", "ORVEK INDUSTRIA E COMERCIO LTDA"},
    };
    for (const auto& [numero, texto] : textos)
        f.Edits(QString::fromLatin1(numero).toInt())->SetText(QString::fromUtf8(texto));
    for (int i = 1; i <= produtos; ++i) {
        f.AdicionaProduto(QStringLiteral("CARNE BOVINA CONGELADA AVULSA - ITEM %1")
                              .arg(i, 2, 10, QLatin1Char('0')),
                          100.5 * i, 4 + i, QStringLiteral("CAIXAS"));
    }
    f.Memo1Control->SetText(memo);
}

TEST_F(OmbrinoPrint, TheStandaloneLayoutsPrintWhatWasTyped) {
    struct Case {
        const char* golden;
        QString exportName;
        int produtos;
        QString memo;
    };
    const QString curta = QStringLiteral("PRODUTO TRANSFERIDO ENTRE ESTABELECIMENTOS.");
    QString longa;
    while (longa.size() < 127) longa += QStringLiteral("OBSERVACAO AVULSA ");
    longa = longa.left(127);
    const QStringList keyZeroBefore = keyZero();
    const Case cases[] = {
        {"avulso_guia_sem_produtos.txt", kGuiaAvulsa, 0, curta},
        {"avulso_guia_13_produtos.txt", kGuiaAvulsa, 13, curta},
        {"avulso_guia_14_produtos.txt", kGuiaAvulsa, 14, curta},
        {"avulso_guia_15_produtos.txt", kGuiaAvulsa, 15, curta},
        {"avulso_guia_15_produtos_sem_memo.txt", kGuiaAvulsa, 15, {}},
        {"avulso_certificado_11_produtos.txt", kCertificadoAvulso, 11, curta},
        {"avulso_certificado_12_produtos.txt", kCertificadoAvulso, 12, {}},
        // 127 characters starting when 11 lines are used: the 127th goes on the next page.
        {"avulso_certificado_observacao_127.txt", kCertificadoAvulso, 10, longa},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.golden);
        ASSERT_EQ(printStandalone(c.exportName,
                                  [&c](TF_CertificadoInspecaoAvulsa& f) {
                                      TypeStandalone(f, c.produtos, c.memo);
                                  }),
                  ORVEK_OK)
            << standaloneForm->lastMessage().toStdString();
        expectGolden(QString::fromLatin1(c.golden));
        EXPECT_EQ(standaloneForm->Memo1Control->Text(), c.memo);
    }
    // Neither standalone layout marks a batch or touches key 0.
    EXPECT_EQ(keyZero(), keyZeroBefore);
    EXPECT_EQ(markedBatches(), 0);
}

}  // namespace
}  // namespace host::certificates::test
