/*
 * Tests the window that shows an order's payment history in a grid. The cases write history rows
 * for one order, open the window modally for a given order number and turn the grid into plain
 * text: a line of column titles, then a line per row. That text is compared with a golden file, or
 * with the bare title line when the order has no history.
 */
#include "OrdersTestSupport.h"

#include "hostdb/schema/SatelliteBuilders.h"
#include "orders/history/TF_HistoricoTransacaoPagamento.h"
#include "platform/ui/testing/Driver.h"
#include "platform/ui/testing/Screenshot.h"

#include <QCoreApplication>
#include <QDir>

#include <memory>

namespace orders {
namespace {

using hostdb::SatelliteBuilders;
using namespace platform::ui;
namespace drive = platform::ui::testing;

const QString kTela = QStringLiteral("F_HistoricoTransacaoPagamento");

class HistoricoTransacaoTest : public test::OrdersTest {
  protected:
    // Each row belongs to order 8001 and is valid until 15 days after its recording date. Value,
    // status and reason are variants, so that a case can leave them NULL.
    void historico(qlonglong id, const QString& operacao, const QDateTime& data,
                   const QDateTime& evento, const QVariant& valor, const QVariant& status,
                   const QVariant& motivo = QVariant()) {
        SatelliteBuilders::CardHistory h;
        h.id = id;
        h.pedido = 8001;
        h.operacao = operacao;
        h.data = data;
        h.dataEvento = evento;
        h.vigencia = data.addDays(15);
        h.valor = valor;
        h.status = status;
        h.motivo = motivo;
        SatelliteBuilders::cardHistory(sess(), h);
    }
    // What the grid shows, row by row, as the user reads it.
    QString mostra(double pedido, const QString& screenshot = QString()) {
        QString texto;
        // The handler runs inside ShowModal() below, so capturing the local text by reference is
        // sound. It has to be registered before that call and must close the window itself.
        dialogs->DuringModal(kTela, [&](Form& form) {
            auto& tela = static_cast<TF_HistoricoTransacaoPagamento&>(form);
            platform::grid::GridTableView& view = *tela.cxGridTransacaoDBTV;
            QStringList titulos;
            for (auto* column : view.VisibleColumns()) titulos << column->Caption();
            texto = titulos.join(QStringLiteral(" | ")) + QLatin1Char('\n');
            for (int row = 0; row < view.ViewRowCount(); ++row) {
                QStringList celulas;
                for (auto* column : view.VisibleColumns()) {
                    // Checked for each visible cell, as the history may be looked at but not
                    // edited.
                    EXPECT_TRUE(column->ReadOnly());
                    celulas << view.DisplayText(row, *column);
                }
                texto += celulas.join(QStringLiteral(" | ")) + QLatin1Char('\n');
            }
            if (!screenshot.isEmpty())
                drive::SaveScreenshot(
                    form, QDir(QCoreApplication::applicationDirPath()).filePath(screenshot));
            drive::Click(*tela.B_Sair);
        });
        std::unique_ptr<TF_HistoricoTransacaoPagamento, FreeDeleter> tela(
            CreateForm<TF_HistoricoTransacaoPagamento>(nullptr));
        EXPECT_EQ(tela->Caption(), QStringLiteral("Histórico Transação Pagamento"));
        // The order has to be set before the window is shown, because showing it is what the
        // handler reads from.
        tela->SetSequencialPedido(pedido);
        tela->ShowModal();
        return texto;
    }
};

TEST_F(HistoricoTransacaoTest, TheOrdersHistoryWithItsTextsInDateOrder) {
    sess().execute(
        QStringLiteral("INSERT INTO ORVEK_VEN.MOTIVO_AUTORIZACAO_PAGAMENTO "
                       "(CODIGO_RESPOSTA, SIGNIFICADO) VALUES ('05', 'Não autorizada "
                       "pelo emissor do cartão')"));
    const QDateTime dia(QDate(2026, 12, 3), QTime(9, 30));
    historico(1, QStringLiteral("A"), dia, dia, 1045.0, 1);
    historico(2, QStringLiteral("P"), dia.addDays(1), dia.addSecs(7200), 1234567.5, 2);
    // Same recording time: the event time orders them.
    historico(3, QStringLiteral("C"), dia.addDays(2), dia.addDays(2).addSecs(60), 0.0, 3,
              QStringLiteral("05"));
    // Recorded at the same time as row 3, but its event is 60 seconds earlier, so it belongs
    // before row 3 although it is inserted later. It also covers a NULL value and status 0.
    historico(4, QStringLiteral("F"), dia.addDays(2), dia.addDays(2), QVariant(), 0);
    historico(5, QStringLiteral("V"), dia.addDays(3), dia.addDays(3), 10.0, QVariant(),
              QStringLiteral("99"));
    historico(6, QStringLiteral("X"), dia.addDays(4), dia.addDays(4), 1.0, 5);
    historico(7, QStringLiteral("C"), dia.addDays(5), dia.addDays(5), 1.0, 8);
    // Covers the statuses not used above, as ids 14 to 17. They are recorded 10 to 13 days after
    // the first row, so they come last even though their event time is that of the first row.
    for (int status = 4; status <= 7; ++status)
        historico(10 + status, QStringLiteral("P"), dia.addDays(6 + status), dia, 2.0, status);
    test::ExpectGolden(QStringLiteral("historico_transacao"),
                       mostra(8001, QStringLiteral("historico_transacao.png")));
}

TEST_F(HistoricoTransacaoTest, AnOrderWithoutHistoryShowsAnEmptyGrid) {
    // The rows of order 8001 are not needed here: nothing is written, and just the title line may
    // remain.
    const QString texto = mostra(8002);
    EXPECT_EQ(texto, QStringLiteral(
                         "Operação | Data | Data Evento | Vigência | Valor | Status | Motivo\n"));
}

}  // namespace
}  // namespace orders
