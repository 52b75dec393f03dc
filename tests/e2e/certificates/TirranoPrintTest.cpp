// The Tirrano certificate and guide printed end to end (see CertificatePrintSupport.h) on
// shipments the test builds: twelve and thirty rows, observations cut at their line ends,
// two orders to different clients, an order not invoiced, and the plants named "QUARVENA" and
// "QUARVENA " that ship from that town.

#include "CertificatePrintSupport.h"
#include "hostdb/core/Session.h"
#include "hostdb/engine/Connection.h"
#include "hostdb/schema/Builders.h"
#include "hostdb/schema/CertificateBuilders.h"
#include "orvek/Exports.h"
#include "platform/data/StatementLog.h"
#include "platform/textprint/TextRenderer.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Edits.h"
#include "platform/ui/Lists.h"
#include "platform/ui/NumericEdits.h"

#include <QDate>
#include <QDateTime>

namespace host::certificates::test {
namespace {

using B = hostdb::CertificateBuilders;

const QString kCertificado = QStringLiteral("ex_impressao_certificado_sanitario_tirrano");
const QString kGuia = QStringLiteral("ex_impressao_guia_transito_tirrano");

// Orders of the cases (order numbers, as the grid shows them).
constexpr int kDozeItens = 2401;       // 12 products, one invoice
constexpr int kTrintaItens = 2402;     // 30 products, one invoice
constexpr int kTresItens = 2403;       // 3 products, to another client and city
constexpr int kSemNota = 2404;         // not invoiced: the report is empty
constexpr int kQuarvena = 2405;        // of the plant named "QUARVENA"
constexpr int kQuarvenaEspaco = 2406;  // of the plant named "QUARVENA "

constexpr int kEmpresaQuarvena = 7;
constexpr int kEmpresaQuarvenaEspaco = 8;

class TirranoPrint : public CertificatePrint {
  protected:
    void SetUp() override {
        CertificatePrint::SetUp();
        if (HasFatalFailure()) return;
        empresa = 1;
        BuildShipments();
    }

    void BuildShipments() {
        hostdb::Session& s = connection();
        if (!s.query(QStringLiteral("SELECT 1 FROM ORVEK_VEN.PEDIDO WHERE NUMERO_PEDIDO = 2401"))
                 .rows.isEmpty())
            return;
        const qlonglong curitiba = B::client(s, QStringLiteral("FRIGOBRAS COMERCIO DE CARNES LTDA"),
                                             QStringLiteral("CURITIBA"), QStringLiteral("PR"));
        const qlonglong joinville = B::client(s, QStringLiteral("ACOUGUE BOI GORDO JOINVILLE LTDA"),
                                              QStringLiteral("JOINVILLE"), QStringLiteral("SC"));
        const qlonglong scania = B::vehicle(
            s, QStringLiteral("CAMINHAO SCANIA R450 BAU FRIGORIFICO"), QStringLiteral("TRN4A21"));
        const qlonglong romaneio =
            B::loadList(s, 1, 711, QStringLiteral("TRN4A21"), {}, QStringLiteral("SC-0030711"),
                        QDateTime(QDate(2026, 12, 16), QTime(5, 10)), scania);
        QVector<qlonglong> produtos;
        for (int i = 1; i <= 30; ++i) {
            produtos << B::product(
                s, QStringLiteral("4%1").arg(100 + i),
                QStringLiteral("CARNE SUINA CONGELADA - CORTE %1").arg(i, 2, 10, QLatin1Char('0')),
                QStringLiteral("CAIXAS"), true);
        }
        const auto itens = [&produtos](int quantos) {
            QVector<B::Item> lista;
            for (int i = 0; i < quantos; ++i) {
                lista.push_back({.produto = produtos.at(i),
                                 .quantidade = 20.0 + i,
                                 .peso = 480.5 + 10.25 * i,
                                 .lotes = {}});
            }
            return lista;
        };
        const auto pedido = [&](int numero, int empresaDoPedido, qlonglong cliente,
                                qlonglong romaneioDoPedido, int nota, int quantos) {
            B::order(s, {.numero = numero,
                         .empresa = empresaDoPedido,
                         .cliente = cliente,
                         .romaneio = romaneioDoPedido,
                         .entrega = QDate(2026, 12, 16),
                         .observacaoCertificado = {},
                         .notaSaida = nota,
                         .emissao = QDate(2026, 12, 16),
                         .itens = itens(quantos)});
        };
        pedido(kDozeItens, 1, curitiba, romaneio, 8401, 12);
        pedido(kTrintaItens, 1, curitiba, romaneio, 8402, 30);
        pedido(kTresItens, 1, joinville, romaneio, 8403, 3);
        pedido(kSemNota, 1, curitiba, romaneio, 0, 2);

        // The two plants of the town, each with its own load list; company 3 is added by the
        // case that needs it.
        const QString usuario =
            s.query(QStringLiteral("SELECT USER FROM DUAL")).rows.value(0).value(0).toString();
        const struct {
            int empresa;
            const char* nome;
            int numeroPedido;
            int lista;
            int nota;
        } plantas[] = {{kEmpresaQuarvena, "QUARVENA", kQuarvena, 712, 8405},
                       {kEmpresaQuarvenaEspaco, "QUARVENA ", kQuarvenaEspaco, 713, 8406}};
        for (const auto& p : plantas) {
            hostdb::Builders::company(s, p.empresa, QString::fromLatin1(p.nome));
            B::inspectionData(s, p.empresa, QStringLiteral("QUARVENA"), QStringLiteral("SC"), 4321);
            hostdb::Builders::userCompany(s, usuario, p.empresa);
            const qlonglong lista =
                B::loadList(s, p.empresa, p.lista, QStringLiteral("TRN4A21"), {},
                            QStringLiteral("SC-003%1").arg(p.lista),
                            QDateTime(QDate(2026, 12, 17), QTime(4, 0)), scania);
            pedido(p.numeroPedido, p.empresa, curitiba, lista, p.nota, 2);
        }
    }

    // Prints each case with the company of its orders and compares its pages.
    void expectCases(const std::vector<GoldenCase>& cases) {
        for (const GoldenCase& c : cases) {
            SCOPED_TRACE(c.golden);
            empresa = c.orders.contains(kQuarvena)         ? kEmpresaQuarvena
                      : c.orders.contains(kQuarvenaEspaco) ? kEmpresaQuarvenaEspaco
                                                           : 1;
            ASSERT_EQ(print(c.exportName, c.orders, c.setUp), ORVEK_OK)
                << answerer.messages().join(QStringLiteral("; ")).toStdString();
            expectGolden(QString::fromLatin1(c.golden));
        }
    }

    void AddCompanyThree() {
        if (rows(QStringLiteral("SELECT 1 FROM ORVEK_FIS.EMPRESA WHERE CODIGO_EMPRESA = 3"))
                .empty())
            hostdb::Builders::company(connection(), 3,
                                      QStringLiteral("ORVEK ALIMENTOS QUARVENA S.A."));
    }
};

TEST_F(TirranoPrint, TheCertificatePrintsTwelveRowsAPageAndItsObservation) {
    expectCases({
        // Twelve rows and no memo: one page, no closing line, one footer, no "CONTINUA...".
        {"tirrano_certificado_12_itens.txt", kCertificado, {kDozeItens}, {}},
        // Twelve rows and a memo: the first page closes with its footer and "CONTINUA..." on
        // line 22; the second holds the observation from line 11 and zero totals.
        {"tirrano_certificado_12_itens_observacao.txt",
         kCertificado,
         {kDozeItens},
         comMemo(QStringLiteral("MANTER CONGELADO A -18 GRAUS."))},
        // 253 characters after trimming: the third line holds the 253rd.
        {"tirrano_certificado_observacao_253.txt",
         kCertificado,
         {kTresItens},
         comMemo(QStringLiteral("  ") + TextoNumerado(253) + QStringLiteral("  "))},
        // A memo that starts with a line break and has one inside: the lines are cut from the
        // trimmed text, the inner break printed as blanks.
        {"tirrano_certificado_quebra_de_linha.txt",
         kCertificado,
         {kTresItens},
         comMemo(QStringLiteral("\r\n") + TextoNumerado(120) + QStringLiteral("\r\n") +
                 TextoNumerado(100))},
        // The transfer split ticked: its sender and shipper, also the empty one.
        {"tirrano_certificado_desdobramento.txt",
         kCertificado,
         {kTresItens},
         [](Controls& c) {
             c.CheckBox2->SetChecked(true);
             c.edtRemetente->SetText(QStringLiteral("ORVEK ALIMENTOS - FILIAL SUL"));
             c.edtEmbarcador->SetText(QString());
             c.AdrockDateTimeEdit3->SetTimeValue(QTime(0, 0));
             c.edVias->SetValue(0);
         }},
        // An order not invoiced: the observation from line 11 and one footer with zero totals.
        {"tirrano_certificado_sem_itens.txt",
         kCertificado,
         {kSemNota},
         comMemo(QStringLiteral("SEM NOTA EMITIDA."))},
    });
}

TEST_F(TirranoPrint, TheQuarvenaPlantShipsForCompanyThree) {
    // "QUARVENA" with no company 3: no name to print as the sender.
    if (rows(QStringLiteral("SELECT 1 FROM ORVEK_FIS.EMPRESA WHERE CODIGO_EMPRESA = 3")).empty()) {
        expectCases(
            {{"tirrano_certificado_quarvena_sem_empresa_3.txt", kCertificado, {kQuarvena}, {}}});
    }
    AddCompanyThree();
    const auto digitados = [](Controls& c) {
        c.edit_remetente->SetText(QStringLiteral("REMETENTE DIGITADO"));
        c.edit_embarcador->SetText(QStringLiteral("EMBARCADOR DIGITADO"));
    };
    expectCases({
        {"tirrano_certificado_quarvena.txt", kCertificado, {kQuarvena}, {}},
        // A trailing blank is another name: no substitution.
        {"tirrano_certificado_quarvena_espaco.txt", kCertificado, {kQuarvenaEspaco}, {}},
        // The guide ignores the typed sender and shipper for QUARVENA...
        {"tirrano_guia_quarvena.txt", kGuia, {kQuarvena}, digitados},
        // ...and prints them for any other plant.
        {"tirrano_guia_quarvena_espaco.txt", kGuia, {kQuarvenaEspaco}, digitados},
    });
    // The company's name was read with the plant's statement.
    bool asked = false;
    for (const SentStatement& s : sent)
        asked = asked || s.sql.contains(QLatin1String("where codigo_empresa = 3"));
    EXPECT_FALSE(asked) << "the last case's sender is not QUARVENA";
    empresa = kEmpresaQuarvena;
    ASSERT_EQ(print(kCertificado, {kQuarvena}), ORVEK_OK);
    for (const SentStatement& s : sent)
        asked =
            asked || s.sql.trimmed() == QStringLiteral(
                                            "Select Razao_Social\n  from orvek_fis.empresa\n where "
                                            "codigo_empresa = 3");
    EXPECT_TRUE(asked);
}

TEST_F(TirranoPrint, TheGuideClosesEveryPageWithItsObservationBlock) {
    // 200 characters: the block ("*" x 126, "Obs:" and the text) takes three lines.
    const QString tresLinhas = TextoNumerado(200);
    expectCases({
        // Thirty rows: 12, 12 and 6 on three pages, the block on lines 24 to 26 of the first two,
        // right after the rows on the last and "X" lines to line 26.
        {"tirrano_guia_observacao_tres_linhas.txt", kGuia, {kTrintaItens}, comMemo(tresLinhas)},
        // A block one character longer than two lines (123 characters of memo): its last
        // character is printed on a third line.
        {"tirrano_guia_observacao_123.txt", kGuia, {kDozeItens}, comMemo(TextoNumerado(123))},
        // No memo: the line of 74 "*" after the last row, no "X" lines; edits of blanks give
        // the report's values; copies zero not printed; the typed issue date.
        {"tirrano_guia_sem_observacao.txt",
         kGuia,
         {kTresItens},
         [](Controls& c) {
             c.edit_consignatario->SetText(QStringLiteral("   "));
             c.edit_remetente->SetText(QStringLiteral("  "));
             c.edit_embarcador->SetText(QStringLiteral(" "));
             c.edVias->SetValue(0);
             c.edit_data_emissao->SetDateValue(QDate(2026, 12, 3));
         }},
        // No memo and a full page: no closing line.
        {"tirrano_guia_15_itens.txt", kGuia, {kTrintaItens}, {}},
        // Two orders to different clients and cities, 15 rows: "DIVERSOS" on line 31 column 84
        // and on line 34 column 86, no closing line; the transfer split with an empty
        // establishment of origin.
        {"tirrano_guia_diversos.txt",
         kGuia,
         {kDozeItens, kTresItens},
         [](Controls& c) {
             c.CheckBox2->SetChecked(true);
             c.edtPontoEmbarque->SetText(QStringLiteral("ITAJAI - SC"));
             c.edtRemetente->SetText(QStringLiteral("ORVEK ALIMENTOS - FILIAL SUL"));
             c.edtEmbarcador->SetText(QStringLiteral("TRANSPORTES ITAJAI LTDA"));
             c.edtEstabelecimentoOrigem->SetText(QString());
         }},
        // An empty report: the observation and "X" lines on lines 12 to 26, one footer.
        {"tirrano_guia_sem_itens.txt",
         kGuia,
         {kSemNota},
         comMemo(QStringLiteral("SEM NOTA EMITIDA."))},
    });
}

TEST_F(TirranoPrint, WhatAPrintLeaves) {
    const QString memo = QStringLiteral("\r\nCARGA CONFERIDA.\r\n");
    struct Case {
        const char* name;
        QString exportName;
        bool sqlDoGuia;
    };
    const Case cases[] = {{"certificate", kCertificado, false}, {"guide", kGuia, true}};
    const QString marca = QStringLiteral("NOTA_INI||' a '||NOTA_FIM");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::data::StatementLog::instance().clear();
        ASSERT_TRUE(session->database().transaction());
        ASSERT_EQ(print(c.exportName, {kDozeItens, kTresItens},
                        [&memo](Controls& controls) {
                            controls.Memo1->SetText(memo);
                            controls.edNumeroDocumento->SetValue(77);
                        }),
                  ORVEK_OK);
        // Both orders printed, with the observation.
        const QString printed = platform::textprint::RenderText(pages);
        EXPECT_TRUE(printed.contains(QLatin1String("CORTE 12")) &&
                    printed.contains(QLatin1String("CARGA CONFERIDA.")))
            << printed.toStdString();
        // The guide's query stays on the report query, open past its last row; the
        // certificate's report query is the host's.
        const QString sql = form->QRelatorio.SQL().join(QLatin1Char('\n'));
        EXPECT_EQ(sql.contains(marca), c.sqlDoGuia) << sql.toStdString();
        EXPECT_TRUE(form->QRelatorio.Active());
        EXPECT_TRUE(form->QRelatorio.Eof());
        bool ran = false;
        for (const QString& text : platform::data::StatementLog::instance().sqlTexts())
            ran = ran || text.contains(marca);
        EXPECT_EQ(ran, c.sqlDoGuia);
        // The memo as the user left it, no batch marked, key 0 as the host filled it, nothing
        // written in the host's transaction.
        EXPECT_EQ(form->controls.Memo1->Text(), memo);
        EXPECT_EQ(markedBatches(), 0);
        EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM ORVEK.CLAUSULA_IN WHERE CHAVE = 0"))
                      .at(0)
                      .at(0),
                  QStringLiteral("2"));
        ASSERT_TRUE(session->database().rollback());
        EXPECT_TRUE(positionErrors.isEmpty()) << positionErrors.join(u'\n').toStdString();
    }
}

}  // namespace
}  // namespace host::certificates::test
