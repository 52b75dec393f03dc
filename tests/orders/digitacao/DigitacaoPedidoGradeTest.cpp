// The order list's grid on the embedded database: colours per situation and for the selected
// row, footers, the items of an expanded order, the selection helpers under a column filter,
// the button states that follow the focused order, the spreadsheet exports read back, and the
// print tick that leaves the database alone.
#include "DigitacaoTestSupport.h"
#include "XlsReader.h"
#include "XlsxCells.h"

#include "hostdb/schema/Builders.h"
#include "hostdb/schema/SampleOrderList.h"
#include "platform/data/StatementLog.h"
#include "platform/ui/testing/Driver.h"
#include "platform/ui/testing/Screenshot.h"

#include <QAbstractItemModel>
#include <QDir>
#include <QTreeView>
#include <QFile>
#include <QTemporaryDir>

namespace orders::test {
namespace {

using platform::grid::GridColumn;
using namespace platform::ui;
namespace drive = platform::ui::testing;

// Seeds orders by fixed ids and turns those ids into record indexes and visible column indexes, so
// the tests never depend on where a row or column happens to stand. The usual path is to insert
// orders and items, show the form through mostra(), click B_Localiza to load the list, and then
// read colours, footers, detail rows and buttons through view_Pedido and grd_Pedido. Rows inserted
// after the click are not listed until another search, so the seeding comes first.
class GradeTest : public DigitacaoTest {
  protected:
    // One order in each situation (ids 7001..7008, numbers in that order) and the search.
    void pedidosEmCadaSituacao() {
        // Inserted ahead of order 7003, which names load list 81 in SEQUENCIAL_ROMANEIO.
        B::loadList(sess(), 81, 1, true);      // an expedited load list
        // Left without items on purpose: the expansion test needs one listed order that has
        // nothing to expand.
        pedido(7001, QStringLiteral("E"), 0);  // Incompleto
        pedido(7002, QStringLiteral("E"));     // Pendente
        // Two items of different value, 10 x 10 = 100 and 2 x 5 = 10, so the expansion test can
        // tell by the total which one comes first.
        item(700201, 7002, 10, 10);
        item(700202, 7002, 2, 5);
        pedido(7003, QStringLiteral("A"), 1, QDate(),
               {{QStringLiteral("SEQUENCIAL_ROMANEIO"), 81}});  // Expedido
        // The sixth argument marks the item as expedited. It is the only item of 7003, so the
        // whole order counts as expedited.
        item(700301, 7003, 4, 10, false, true, {{QStringLiteral("QUANTIDADE_PESO"), 4.2}});
        pedido(7004, QStringLiteral("A"));  // Em Expedição
        item(700401, 7004, 4, 10, false, true, {{QStringLiteral("QUANTIDADE_PESO"), 4.2}});
        // Not expedited, unlike the item before it. This mix of one expedited and one open item is
        // what makes 7004 "Em Expedição" rather than "Expedido".
        item(700402, 7004, 4, 10);
        pedido(7005, QStringLiteral("A"), 1, QDate(), {{QStringLiteral("ID_CONTRATO"), 55}});
        item(700501, 7005, 1, 10);  // Aprovado, under contract
        pedido(7006, QStringLiteral("C"));
        item(700601, 7006, 1, 10);
        pedido(7007, QStringLiteral("F"));
        item(700701, 7007, 1, 10);
        pedido(7008, QStringLiteral("R"));
        item(700801, 7008, 1, 10);
        mostra();
        // The first show lists no rows, so without this click registro() would return -1 for every
        // id.
        drive::Click(*lista().B_Localiza);
    }
    // Scans the loaded records for the order id and gives its record index, or -1 when the order
    // is not listed. A record index is not a view row: calls that take a view row need
    // ViewRowOfRecord() on the result.
    int registro(qlonglong id) {
        auto* view = lista().view_Pedido;
        for (int r = 0; r < view->RecordCount(); ++r)
            if (view->RecordValue(r, QStringLiteral("SEQUENCIAL_PEDIDO")).toLongLong() == id)
                return r;
        return -1;
    }
    // Position of a field among the visible columns only, which is the index FooterCellText()
    // expects. Hiding or moving a column changes the result, and a hidden or unknown field gives
    // -1.
    int colunaVisivel(const QString& campo) {
        const auto columns = lista().view_Pedido->VisibleColumns();
        for (size_t i = 0; i < columns.size(); ++i)
            if (columns[i]->FieldName() == campo) return static_cast<int>(i);
        return -1;
    }
    void foca(qlonglong id) { lista().view_Pedido->SetFocusedRecordIndex(registro(id)); }
};

// Compares the number column's style in one row per situation. Order 7008 is focused, so its case
// expects the selection colours in place of the situation's own; the other seven expect their text
// colour from the table.
TEST_F(GradeTest, RowsAreColouredByTheirSituationAndTheSelectedRowStandsOut) {
    pedidosEmCadaSituacao();
    auto& form = lista();
    auto* view = form.view_Pedido;
    GridColumn* numero = view->GetColumnByFieldName(QStringLiteral("NUMERO_PEDIDO"));
    const struct {
        qlonglong id;
        const char* situacao;
        QColor cor;
    } casos[] = {
        {7001, "Incompleto", QColor(255, 0, 0)},   {7002, "Pendente", QColor(30, 144, 255)},
        {7003, "Expedido", QColor(0, 128, 0)},     {7004, "Em Expedição", QColor(0, 255, 128)},
        {7005, "Aprovado", QColor(0, 0, 255)},     {7006, "Cancelado", QColor(140, 0, 140)},
        {7007, "Faturado", QColor(128, 128, 128)}, {7008, "Reprovado", QColor(255, 111, 40)},
    };
    // Must come before the loop, because the branch for 7008 relies on that row being the focused
    // one while all the styles are read.
    foca(7008);
    for (const auto& c : casos) {
        SCOPED_TRACE(c.id);
        const int r = registro(c.id);
        // Stops here if the order is not listed, since -1 would otherwise be passed on as a record
        // index.
        ASSERT_GE(r, 0);
        EXPECT_EQ(view->RecordValue(r, QStringLiteral("SITUACAO_PED")).toString(),
                  QString::fromUtf8(c.situacao));
        const auto style = view->CellStyle(r, numero);
        if (c.id == 7008) {
            EXPECT_EQ(style.TextColor, QColor(Qt::white));
            EXPECT_EQ(style.Color, QColor(10, 36, 106));
        } else {
            EXPECT_EQ(style.TextColor, c.cor);
            // Odd rows (the second, fourth...) have their own background.
            const int row = view->ViewRowOfRecord(r);
            // The stripe depends on the row's place on screen, hence the conversion from record
            // index. View rows count from 0, so row 1 is grey, while row 0 must return an invalid
            // QColor, meaning that no background was set.
            EXPECT_EQ(style.Color, row % 2 == 1 ? QColor(244, 244, 244) : QColor());
        }
    }
    // The situation boxes share the colours.
    EXPECT_EQ(TF_DigitacaoPedido::CorSituacao(QStringLiteral("Pendente")), QColor(30, 144, 255));
    // A text that is no known situation gives an invalid colour instead of some default one.
    EXPECT_FALSE(TF_DigitacaoPedido::CorSituacao(QStringLiteral("Outra")).isValid());
}

// Follows the footers through three states: no search yet, one order found, and a search that
// finds nothing.
TEST_F(GradeTest, FootersCountTheOrdersAndAddUpTheirValues) {
    pedido(7101, QStringLiteral("E"));
    item(710101, 7101, 10, 12.5);
    mostra();
    auto& form = lista();
    // The list is open but has no rows at this point, and the count footer stays blank instead of
    // showing a zero.
    EXPECT_EQ(form.grd_Pedido->FooterCellText(colunaVisivel(QStringLiteral("NUMERO_PEDIDO"))),
              QString());
    drive::Click(*form.B_Localiza);
    EXPECT_EQ(form.grd_Pedido->FooterCellText(colunaVisivel(QStringLiteral("NUMERO_PEDIDO"))),
              QStringLiteral("1 Pedidos"));
    // One item of 10 x 12.5 = 125, shown with two decimals and a decimal comma.
    EXPECT_EQ(form.grd_Pedido->FooterCellText(colunaVisivel(QStringLiteral("VALOR_TOTAL_GRID"))),
              QStringLiteral("125,00"));
    // The weight equals the quantity of 10 here, because the item has no average or weighed
    // quantity; this footer shows three decimals.
    EXPECT_EQ(form.grd_Pedido->FooterCellText(colunaVisivel(QStringLiteral("PESO"))),
              QStringLiteral("10,000"));
    // An empty search: an empty count, not "0 Pedidos".
    drive::SelectItem(*form.ComboPeriodo, 1);
    // The order lies outside the period just chosen, so the same click now empties the list.
    drive::Click(*form.B_Localiza);
    EXPECT_TRUE(form.MainTable.IsEmpty());
    EXPECT_EQ(form.grd_Pedido->FooterCellText(colunaVisivel(QStringLiteral("NUMERO_PEDIDO"))),
              QString());
    // With no row there is no focused order, so there is nothing the cancel button could act on.
    EXPECT_FALSE(form.B_Cancela->Enabled());
}

// Expands one order, then all, then collapses, checking both the grid's detail rows and the item
// dataset behind them.
TEST_F(GradeTest, AnExpandedOrderShowsItsItemsAndAnOrderWithoutItemsCannotExpand) {
    pedidosEmCadaSituacao();
    auto& form = lista();
    // After the open, key 2 holds every listed order.
    EXPECT_EQ(hostScalar(QStringLiteral("SELECT COUNT(*) FROM ORVEK.CLAUSULA_IN WHERE CHAVE = 2"))
                  .toInt(),
              8);
    EXPECT_TRUE(ultimaListagem().contains(QStringLiteral("NUMERO_PEDIDO DESC")));
    // The grid has to know before any expansion that 7001 has no items, so that it offers nothing
    // to open there.
    EXPECT_FALSE(form.view_Pedido->MayHaveDetailRows(registro(7001)));
    EXPECT_TRUE(form.view_Pedido->MayHaveDetailRows(registro(7002)));
    form.grd_Pedido->ExpandRecord(registro(7002));
    // DetailRows() gives null for a record that is not expanded, so the pointer itself shows the
    // state; the later checks after expanding and collapsing everything rely on this.
    const auto* itens = form.view_Pedido->DetailRows(registro(7002));
    ASSERT_NE(itens, nullptr);
    ASSERT_EQ(itens->records.size(), 2u);
    // Nine items are seeded over the listed orders. The dataset holding just two shows that it was
    // narrowed to the expanded order.
    EXPECT_EQ(form.Q_ItemPedido.RecordCount(), 2);
    form.Q_ItemPedido.First();
    EXPECT_EQ(form.Q_ItemPedido.FieldByName(QStringLiteral("NOME")).AsString(),
              QStringLiteral("CONTRA FILE RESFRIADO"));
    EXPECT_DOUBLE_EQ(form.Q_ItemPedido.FieldByName(QStringLiteral("VALOR_TOTAL")).AsFloat(), 100);
    EXPECT_EQ(form.Q_ItemPedido.FieldByName(QStringLiteral("TIPO_UNIDADE")).AsString(),
              QStringLiteral("Peso"));
    // Expanding all skips the order without items; collapsing closes them all.
    drive::Click(*form.b_Expandir);
    EXPECT_EQ(form.view_Pedido->DetailRows(registro(7001)), nullptr);
    EXPECT_NE(form.view_Pedido->DetailRows(registro(7008)), nullptr);
    drive::Click(*form.b_Retrair);
    EXPECT_EQ(form.view_Pedido->DetailRows(registro(7002)), nullptr);
}

// Marks rows while a filter hides most of them, then removes the filter to see which records were
// really touched.
TEST_F(GradeTest, SelectionHelpersActOnTheRowsTheGridShows) {
    pedidosEmCadaSituacao();
    auto& form = lista();
    GridColumn* situacao = form.view_Pedido->GetColumnByFieldName(QStringLiteral("SITUACAO_PED"));
    // Leaves 7005 (Aprovado) and 7006 (Cancelado) in view, out of eight loaded records.
    form.view_Pedido->SetColumnFilter(*situacao,
                                      {QStringLiteral("Aprovado"), QStringLiteral("Cancelado")});
    ASSERT_EQ(form.view_Pedido->ViewRowCount(), 2);
    drive::Click(*form.b_SelecionarTodos);
    EXPECT_EQ(form.contaSelecionados(), 2);
    form.view_Pedido->ClearFilter();
    // The marks belong to the records and not to the view, so removing the filter neither adds nor
    // loses any.
    EXPECT_EQ(form.contaSelecionados(), 2);
    EXPECT_EQ(form.MainTable
                  .Lookup(QStringLiteral("SEQUENCIAL_PEDIDO"), 7005, QStringLiteral("SELECIONA"))
                  .toInt(),
              1);
    EXPECT_EQ(form.MainTable
                  .Lookup(QStringLiteral("SEQUENCIAL_PEDIDO"), 7002, QStringLiteral("SELECIONA"))
                  .toInt(),
              0);
    // The filter is gone by now, so the inversion covers all eight rows: the 2 marked ones are
    // cleared and the other 6 become marked.
    drive::Click(*form.b_InverterSelecao);
    EXPECT_EQ(form.contaSelecionados(), 6);
    EXPECT_EQ(form.MainTable
                  .Lookup(QStringLiteral("SEQUENCIAL_PEDIDO"), 7005, QStringLiteral("SELECIONA"))
                  .toInt(),
              0);
    drive::Click(*form.b_DesmarcarTodos);
    EXPECT_EQ(form.contaSelecionados(), 0);
    // Marks only: nothing is left for the database, and the flag is down again.
    EXPECT_FALSE(form.MainTable.UpdatesPending());
    EXPECT_FALSE(form.Selecao());
}

// Moves the focus from order to order and compares three buttons each time. The right to cancel is
// granted before the form opens and withdrawn at the end, to show that an open order alone is not
// enough.
TEST_F(GradeTest, ButtonsFollowTheFocusedOrder) {
    hostdb::Builders::setRight(sess(), hostdb::test::TestCredentials::user(),
                               QStringLiteral("CANCELAR_PEDIDO"), true);
    hostExec(QStringLiteral("UPDATE ORVEK.CONFIG_ORVEK SET GERAR_ROMANEIO_PEDIDO = 1"));
    pedidosEmCadaSituacao();
    auto& form = lista();
    int alteracoes = 0;
    // Replaces the real handler with a counter, so no editor opens and each way of starting a
    // change can be counted.
    form.B_Altera->OnClick = [&alteracoes](Component*) { ++alteracoes; };
    const struct {
        qlonglong id;
        bool carregamento, cancela, altera;
    } casos[] = {
        {7002, true, true, true},    // open order
        {7003, false, true, true},   // in an expedited load list
        {7006, false, false, true},  // cancelled
        {7005, true, true, false},   // under contract
        {7004, true, true, true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.id);
        foca(c.id);
        EXPECT_EQ(form.B_Carregamento->Enabled(), c.carregamento);
        EXPECT_EQ(form.B_Cancela->Enabled(), c.cancela);
        EXPECT_EQ(form.B_Altera->Enabled(), c.altera);
        // A double click and the pop-up item open only what the button opens.
        const int antes = alteracoes;
        // DblClickCell() takes a view row, so the record index is converted first.
        form.grd_Pedido->DblClickCell(form.view_Pedido->ViewRowOfRecord(registro(c.id)), 1);
        drive::ChooseMenuItem(*form.Altera1);
        // The counter runs on across the cases, so only the difference counts: one from the double
        // click and one from the menu item, or none for 7005, whose button is disabled.
        EXPECT_EQ(alteracoes - antes, c.altera ? 2 : 0);
    }
    // Without the right to cancel, no order may be cancelled.
    hostdb::Builders::setRight(sess(), hostdb::test::TestCredentials::user(),
                               QStringLiteral("CANCELAR_PEDIDO"), false);
    // The loop ended on 7004, so this is a real change of focus. The button was enabled for 7002
    // inside the loop and is now off, which shows that the right is read again and not kept from
    // the first show.
    foca(7002);
    EXPECT_FALSE(form.B_Cancela->Enabled());
}

// Exports the same two rows through the same button twice. Only the extension of the chosen file
// name differs, and it decides which format is written.
TEST_F(GradeTest, TheSpreadsheetExportsHoldTheGridsRows) {
    pedido(7201, QStringLiteral("E"));
    item(720101, 7201, 10, 12.5);
    pedido(7202, QStringLiteral("E"), 0);
    mostra();
    drive::Click(*lista().B_Localiza);
    QTemporaryDir dir;
    // Queues the answers for the save dialog and the closing message before the click, because the
    // click runs both dialogs before it returns. Remaining() being 0 proves that both were really
    // shown.
    const auto exporta = [&](const QString& nome) {
        const QString path = dir.filePath(nome);
        dialogs->AnswerFile(DialogKind::SaveFile, path);
        dialogs->AnswerMessageDlg(MsgDlgType::mtInformation, mrOk,
                                  QStringLiteral("Exportação do grid concluída."));
        drive::Click(*lista().btnExportaExcel);
        EXPECT_EQ(dialogs->Remaining(), 0);
        return path;
    };
    const auto cells = gridtest::ReadXlsxCells(exporta(QStringLiteral("pedidos.xlsx")));
    // Header, then the orders highest number first; Emp., Nº Pedido, Situação, Categoria...
    EXPECT_EQ(cells.value(QStringLiteral("A1")), QStringLiteral("Emp."));
    EXPECT_EQ(cells.value(QStringLiteral("B1")), QStringLiteral("Nº Pedido"));
    EXPECT_EQ(cells.value(QStringLiteral("C1")), QStringLiteral("Situação"));
    EXPECT_EQ(cells.value(QStringLiteral("B2")), QStringLiteral("7202"));
    EXPECT_EQ(cells.value(QStringLiteral("C2")), QStringLiteral("Incompleto"));
    EXPECT_EQ(cells.value(QStringLiteral("B3")), QStringLiteral("7201"));
    EXPECT_EQ(cells.value(QStringLiteral("C3")), QStringLiteral("Pendente"));
    // One header row and two orders fill rows 1 to 3, so any cell in row 4 would be an extra
    // record.
    EXPECT_FALSE(cells.contains(QStringLiteral("A4")));

    QFile xls(exporta(QStringLiteral("pedidos.xls")));
    ASSERT_TRUE(xls.open(QIODevice::ReadOnly));
    const gridtest::XlsWorkbook book = gridtest::ReadXls(xls.readAll());
    // Keys are row and column counted from 0, so {0, 1} is the cell B1 of the other export and {3,
    // 0} is A4.
    EXPECT_EQ(book.cells.value({0, 1}).text, QStringLiteral("Nº Pedido"));
    // The order number must arrive as a numeric cell, so that a spreadsheet can sort and calculate
    // with it.
    EXPECT_EQ(book.cells.value({1, 1}).kind, gridtest::XlsCell::Kind::Number);
    EXPECT_DOUBLE_EQ(book.cells.value({1, 1}).number, 7202);
    EXPECT_EQ(book.cells.value({2, 2}).text, QStringLiteral("Pendente"));
    EXPECT_FALSE(book.cells.contains({3, 0}));
}

// Ticks one order and edits another, then checks that applying the cached updates writes just the
// edited one.
TEST_F(GradeTest, ATickedOrderIsNotWrittenWhenAnotherOrdersChangeIsApplied) {
    pedido(7301, QStringLiteral("E"));
    pedido(7302, QStringLiteral("E"));
    mostra();
    auto& form = lista();
    drive::Click(*form.B_Localiza);
    // Someone else changes order 7301 after it was listed.
    hostExec(
        QStringLiteral("UPDATE ORVEK_VEN.PEDIDO SET PEDIDO_CLIENTE = 'OUTRO' "
                       "WHERE SEQUENCIAL_PEDIDO = 7301"));
    GridColumn* imprime = form.view_Pedido->GetColumnByFieldName(QStringLiteral("SELECIONA"));
    // SELECIONA is a mark on the loaded record. Setting it must not put the record among the
    // pending updates, or the next ApplyUpdates() would send it too.
    form.view_Pedido->SetChecked(registro(7301), *imprime, true);
    EXPECT_TRUE(form.view_Pedido->IsChecked(registro(7301), *imprime));
    EXPECT_FALSE(form.MainTable.UpdatesPending());
    // The record editor's save of order 7302: post, apply, commit the cache.
    ASSERT_TRUE(form.MainTable.Locate(QStringLiteral("SEQUENCIAL_PEDIDO"), 7302));
    form.MainTable.Edit();
    form.MainTable.FieldByName(QStringLiteral("PEDIDO_CLIENTE"))
        .SetAsString(QStringLiteral("PC-9"));
    form.MainTable.Post();
    // Cleared right before the apply, so the statements counted below come from the apply and not
    // from the listing or the seeding.
    platform::data::StatementLog::instance().clear();
    form.MainTable.ApplyUpdates();
    form.MainTable.CommitUpdates();
    const QStringList escritas = platform::data::StatementLog::instance().sqlTexts().filter(
        QStringLiteral("UPDATE /*PRG# 0263*/ ORVEK_VEN.PEDIDO"));
    // A second UPDATE here could only come from the ticked order, as 7302 is the one record that
    // was edited.
    EXPECT_EQ(escritas.size(), 1);
    EXPECT_EQ(hostScalar(QStringLiteral("SELECT PEDIDO_CLIENTE FROM ORVEK_VEN.PEDIDO WHERE "
                                        "SEQUENCIAL_PEDIDO = 7302"))
                  .toString(),
              QStringLiteral("PC-9"));
    // The listed copy of 7301 is older than the database row. Its value surviving shows that the
    // stale copy was not written back.
    EXPECT_EQ(hostScalar(QStringLiteral("SELECT PEDIDO_CLIENTE FROM ORVEK_VEN.PEDIDO WHERE "
                                        "SEQUENCIAL_PEDIDO = 7301"))
                  .toString(),
              QStringLiteral("OUTRO"));
}

// Uses the shared sample data instead of the fixture's own orders, and reads the item rows through
// the Qt model to check the text a user would see.
TEST_F(GradeTest, TheListWithColoursFootersAndAnExpandedOrder) {
    hostdb::seedSampleOrderList(sess(), hostdb::test::TestCredentials::user(), hoje());
    auto& form = mostra();
    // A fixed size keeps the picture saved at the end comparable between runs.
    form.SetClientWidth(1280);
    form.SetClientHeight(560);
    drive::SelectItem(*form.ComboPeriodo, 4);  // Este Mês
    drive::Click(*form.B_Localiza);
    ASSERT_EQ(form.MainTable.RecordCount(), 8);
    EXPECT_EQ(form.grd_Pedido->FooterCellText(colunaVisivel(QStringLiteral("NUMERO_PEDIDO"))),
              QStringLiteral("8 Pedidos"));
    form.grd_Pedido->ExpandRecord(registro(20001));
    const auto* itens = form.view_Pedido->DetailRows(registro(20001));
    ASSERT_NE(itens, nullptr);
    EXPECT_EQ(itens->records.size(), 2u);
    // The item rows under the order show their columns' formats.
    const QAbstractItemModel* model = form.grd_Pedido->TreeView()->model();
    // Orders are top-level rows of the model and items are their children, so the order's index
    // serves as the parent for the item cells.
    const QModelIndex pedido = model->index(form.view_Pedido->ViewRowOfRecord(registro(20001)), 0);
    ASSERT_EQ(model->rowCount(pedido), 2);
    QStringList primeiro;
    for (int c = 0; c < 8; ++c)
        primeiro << model->data(model->index(0, c, pedido), Qt::DisplayRole).toString();
    // The total follows from the row itself: 120 x 38.90 = 4668, shown with a point for thousands
    // and a comma for decimals.
    EXPECT_EQ(primeiro, (QStringList{"90901", "CONTRA FILE RESFRIADO", "120,000", "120,000",
                                     "Peso", "38,90", "4.668,00", "120,000"}));
    foca(20005);
    // The picture is saved only when the variable names a directory; otherwise the test ends with
    // the checks above.
    if (const QString dir = qEnvironmentVariable("ORVEK_SCREENSHOT_DIR"); !dir.isEmpty()) {
        EXPECT_TRUE(
            drive::SaveScreenshot(form, QDir(dir).filePath(QStringLiteral("i15-lista.png"))));
    }
}

}  // namespace
}  // namespace orders::test
