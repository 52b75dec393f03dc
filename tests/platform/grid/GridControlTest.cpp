/*
 * Drives the grid controls the way a user would, with clicks on cells and titles and by expanding
 * rows, then checks both ends: what the Qt views show, and where the dataset's cursor and values
 * end up. Most tests build BandedOrders, which puts a view with three bands over the sample orders
 * inside a form. The DBGrid test and the test without a dataset set up their own controls. SetUp
 * prepares the Qt application before any of these widgets exist.
 */
#include "GridFixture.h"
#include "platform/data/Field.h"
#include "platform/grid/DBGrid.h"
#include "platform/grid/Grid.h"
#include "platform/grid/GridItemModel.h"
#include "platform/ui/Form.h"
#include "platform/ui/testing/QtTestApp.h"
#include "platform/ui/testing/Screenshot.h"

#include <QDir>
#include <QHeaderView>
#include <QImage>
#include <QTableView>
#include <QTreeView>

#include <gtest/gtest.h>

using namespace platform::grid;
using platform::ui::Align;

namespace {

// A form whose client area is filled by one Grid, which tests reach through the public pointer.
class GridForm : public platform::ui::Form {
  public:
    GridForm() : Form(nullptr) {
        SetCaption(QStringLiteral("Pedidos"));
        SetBounds(0, 0, 760, 300);
        grd_Pedido = new Grid(this);
        grd_Pedido->SetName(QStringLiteral("grd_Pedido"));
        grd_Pedido->SetParent(this);
        grd_Pedido->SetAlign(Align::alClient);
    }
    Grid* grd_Pedido;
};

class GridControlTest : public ::testing::Test {
  protected:
    // Qt cannot create a widget without a QApplication, so this has to come before the test body
    // builds its form.
    void SetUp() override { platform::ui::testing::EnsureQtApp(); }
};

// The order of the members matters: orders is declared before form, so it is built first and
// destroyed last, and the data source outlives the view that reads from it.
struct BandedOrders {
    std::unique_ptr<gridtest::Orders> orders = gridtest::MakeOrders();
    GridForm form;
    GridBandedTableView* view;
    GridColumn* valor;
    GridColumn* seleciona;
    BandedOrders() {
        view = form.grd_Pedido->CreateBandedTableView(QStringLiteral("view_Pedido"));
        // Band 0 stays fixed at the left with the order number, band 1 holds client, value and
        // delivery date under the heading Pedido, and band 2 stays fixed at the right with the
        // tick column.
        view->CreateBand();
        view->Bands(0)->SetFixedKind(BandFixedKind::fkLeft);
        view->CreateBand(QStringLiteral("Pedido"));
        view->CreateBand();
        view->Bands(2)->SetFixedKind(BandFixedKind::fkRight);
        // Adds a column to a band and returns it for further settings. Captions are read as UTF-8
        // because some hold characters outside ASCII, as in "Nº Pedido".
        auto add = [&](const char* field, const char* caption, int band, int width) {
            GridColumn* c =
                view->CreateColumn(QString::fromLatin1(field), QString::fromUtf8(caption));
            c->SetBandIndex(band);
            c->SetWidth(width);
            return c;
        };
        // The tests address columns by the order in which they are added here: 0 order number, 1
        // client, 2 value, 3 delivery date, 4 tick. A column inserted between them would shift
        // those numbers.
        GridColumn* seq = add("SEQUENCIAL_PEDIDO", "Nº Pedido", 0, 80);
        seq->SetFooterKind(SummaryKind::skCount);
        // The summary value goes through this format, so a count of 5 reads "5 Pedidos".
        seq->SetFooterFormat(QStringLiteral(",0 Pedidos"));
        add("CLIENTE", "Cliente", 1, 160);
        valor = add("VALOR_TOTAL", "Valor Total", 1, 110);
        // The part after the semicolon is for negative amounts and puts them in parentheses. A
        // value of 1200 shows as 1.200,00.
        valor->SetDisplayFormat(QStringLiteral(",0.00;(,0.00)"));
        valor->SetAlignment(platform::ui::Alignment::taRightJustify);
        valor->SetFooterKind(SummaryKind::skSum);
        valor->SetFooterFormat(QStringLiteral(",0.00"));
        add("DATA_ENTREGA", "Data Entrega", 1, 100)->SetDisplayFormat(QStringLiteral("dd/mm/yyyy"));
        seleciona = add("SELECIONA", "Imprime", 2, 60);
        seleciona->SetCheckBox(true);
        view->SetOddRowColor(QColor(244, 244, 244));
        view->SetKeyFieldNames(QStringLiteral("SEQUENCIAL_PEDIDO"));
        view->SetDataSource(&orders->source);
    }
    GridItemModel& model() {
        return *static_cast<GridItemModel*>(form.grd_Pedido->TreeView()->model());
    }
};

}  // namespace

TEST_F(GridControlTest, ShowsColumnsFooterAndFollowsTheDataset) {
    BandedOrders f;
    QTreeView* tree = f.form.grd_Pedido->TreeView();
    ASSERT_EQ(tree->model()->rowCount(), 5);
    ASSERT_EQ(tree->model()->columnCount(), 5);
    EXPECT_EQ(tree->model()->headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(),
              QStringLiteral("Valor Total"));
    EXPECT_EQ(tree->model()->index(1, 2).data().toString(), QStringLiteral("1.200,00"));
    EXPECT_EQ(tree->model()->index(0, 4).data(Qt::CheckStateRole).toInt(), Qt::Unchecked);
    EXPECT_EQ(f.form.grd_Pedido->FooterCellText(0), QStringLiteral("5 Pedidos"));
    EXPECT_EQ(f.form.grd_Pedido->FooterCellText(2), QStringLiteral("3.450,65"));
    // CLIENTE has no footer kind, so its footer cell stays empty.
    EXPECT_EQ(f.form.grd_Pedido->FooterCellText(1), QString());

    // Records count from 1 and grid rows from 0. Moving the dataset to record 4 selects row 3, and
    // in the other direction a click on row 1 moves the dataset to record 2.
    f.orders->data.SetRecNo(4);
    EXPECT_EQ(tree->currentIndex().row(), 3);
    f.form.grd_Pedido->ClickCell(1, 1);
    EXPECT_EQ(f.orders->data.RecNo(), 2);
}

TEST_F(GridControlTest, TitleClickSortsAndTickClickPostsAtOnce) {
    BandedOrders f;
    Grid& grid = *f.form.grd_Pedido;
    grid.ClickTitle(2);
    // A second click on the same title turns the order round, so the column ends up descending and
    // order 50 stands on top.
    grid.ClickTitle(2);
    QTreeView* tree = grid.TreeView();
    EXPECT_EQ(tree->model()->index(0, 0).data().toString(), QStringLiteral("50"));
    EXPECT_EQ(tree->header()->sortIndicatorSection(), 2);
    EXPECT_EQ(tree->header()->sortIndicatorOrder(), Qt::DescendingOrder);

    int posts = 0;
    f.orders->data.AfterPost = [&](platform::data::DataSet&) { ++posts; };
    // The click has to reach the record shown in the sorted row. It also stores the tick straight
    // away: AfterPost fires although the test never calls Post.
    grid.ClickCell(0, 4);  // order 50
    EXPECT_EQ(posts, 1);
    EXPECT_EQ(f.orders->data.FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO")).AsInteger(), 50);
    EXPECT_EQ(f.orders->data.FieldByName(QStringLiteral("SELECIONA")).AsInteger(), 1);
    EXPECT_EQ(tree->model()->index(0, 4).data(Qt::CheckStateRole).toInt(), Qt::Checked);
    // A further click on the same cell takes the value from 1 back to 0.
    grid.ClickCell(0, 4);
    EXPECT_EQ(f.orders->data.FieldByName(QStringLiteral("SELECIONA")).AsInteger(), 0);
}

TEST_F(GridControlTest, UserSelectionReachesTheView) {
    BandedOrders f;
    f.view->SetMultiSelect(true);
    f.view->Refresh();
    Grid& grid = *f.form.grd_Pedido;
    // A plain click selects its row alone. With Ctrl, row 3 joins it, and a second Ctrl click on
    // row 0 removes that row, so the selection goes {0}, {0, 3}, {3}.
    grid.ClickCell(0, 1);
    grid.ClickCell(3, 1, Qt::ControlModifier);
    EXPECT_EQ(f.view->SelectedRecords(), (std::vector<int>{0, 3}));
    grid.ClickCell(0, 1, Qt::ControlModifier);
    EXPECT_EQ(f.view->SelectedRecords(), (std::vector<int>{3}));
    // Here the change starts in the view, and the tree's own selection model has to follow.
    f.view->SelectAll();
    EXPECT_EQ(grid.TreeView()->selectionModel()->selectedRows().size(), 5);
}

TEST_F(GridControlTest, ExpandingARowReopensTheDetailLevel) {
    BandedOrders f;
    platform::data::MemoryDataset items;
    items.FieldDefs().Add(QStringLiteral("PRODUTO"), platform::data::ftString, 20);
    platform::data::DataSource itemsSource(&items);
    GridTableView* detail = f.form.grd_Pedido->CreateTableView(QStringLiteral("view_ItemPedido"));
    detail->CreateColumn(QStringLiteral("PRODUTO"), QStringLiteral("Produto"));
    detail->SetDataSource(&itemsSource);
    f.view->SetDetailView(detail);
    // Fills the detail level on demand: the handler rebuilds the item dataset with one row whose
    // text carries the order number of the expanded record.
    f.view->OnExpandDetail = [&](GridTableView& master, int record) {
        // Closed first, so that a later expansion does not build on the dataset the previous one
        // left open.
        items.Close();
        items.CreateDataSet();
        items.Append();
        items.FieldByName(QStringLiteral("PRODUTO"))
            .SetValue(
                QStringLiteral("Item de %1")
                    .arg(master.RecordValue(record, QStringLiteral("SEQUENCIAL_PEDIDO")).toInt()));
        items.Post();
    };
    f.view->Refresh();
    // Record 2 counts from 0, so this is the third order, number 30, and its detail row reads
    // "Item de 30".
    f.form.grd_Pedido->ExpandRecord(2);
    QAbstractItemModel* model = f.form.grd_Pedido->TreeView()->model();
    const QModelIndex master = model->index(2, 0);
    // Detail rows are children of the master row's index in the model, so they are counted and
    // read through that parent.
    ASSERT_EQ(model->rowCount(master), 1);
    EXPECT_EQ(model->index(0, 0, master).data().toString(), QStringLiteral("Item de 30"));
    EXPECT_TRUE(f.form.grd_Pedido->TreeView()->isExpanded(master));
}

TEST_F(GridControlTest, ScreenshotOfABandedGridLooksTidy) {
    BandedOrders f;
    // The colour depends on the record alone, so the column argument has no name. Rows with F in
    // SITUACAO_PED get green text.
    f.view->OnGetContentStyle = [](GridTableView& view, int record, GridColumn*,
                                   ContentStyle& style) {
        if (view.RecordValue(record, QStringLiteral("SITUACAO_PED")).toString() ==
            QLatin1String("F"))
            style.TextColor = QColor(0, 128, 0);
    };
    f.form.Show();
    // Kept in the test's working folder so a person can look at it after the run.
    const QString path = QDir::current().filePath(QStringLiteral("grid-banded.png"));
    ASSERT_TRUE(platform::ui::testing::SaveScreenshot(f.form, path));
    // Reading the file back shows that it holds a real picture, since QImage stays null when it
    // cannot load one.
    const QImage image(path);
    ASSERT_FALSE(image.isNull());
    // isVisible is true only when the parents are shown as well, so this depends on the Show call
    // above.
    EXPECT_TRUE(f.form.grd_Pedido->BandHeaderWidget()->isVisible());
    EXPECT_TRUE(f.form.grd_Pedido->FooterWidget()->isVisible());
}

TEST_F(GridControlTest, DBGridEventsColumnsAndSelection) {
    auto orders = gridtest::MakeOrders();
    GridForm form;
    auto* grid = new DBGrid(&form);
    grid->SetParent(&form);
    grid->SetAlign(Align::alClient);
    grid->SetDataSource(&orders->source);
    ASSERT_EQ(grid->ColumnCount(), 6) << "every visible field when no columns are set up";
    EXPECT_EQ(grid->TableView()->model()->index(2, 1).data().toString(), QStringLiteral("Gama"));

    // Columns added by hand replace the automatic ones: after three calls the count is 3, not 6 +
    // 3.
    grid->AddColumn(QStringLiteral("SEQUENCIAL_PEDIDO"), QStringLiteral("Pedido"), 60);
    grid->AddColumn(QStringLiteral("CLIENTE"), QStringLiteral("Cliente"), 120);
    // A hidden column still counts in ColumnCount and keeps its index 2; it is the table view that
    // hides it.
    grid->AddColumn(QStringLiteral("SITUACAO_PED"))->SetVisible(false);
    grid->reloadRows();
    ASSERT_EQ(grid->ColumnCount(), 3);
    EXPECT_TRUE(grid->TableView()->isColumnHidden(2));
    EXPECT_EQ(grid->TableView()->model()->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(),
              QStringLiteral("Cliente"));

    QStringList titles;
    grid->OnTitleClick = [&](DBGridColumn& column) { titles << column.FieldName(); };
    int doubleClicks = 0;
    grid->OnDblClick = [&](platform::ui::Component* sender) {
        EXPECT_EQ(sender, grid);
        ++doubleClicks;
    };
    grid->ClickTitle(1);
    grid->ClickTitle(7);  // no such column: nothing
    EXPECT_EQ(titles, QStringList{QStringLiteral("CLIENTE")});

    // Grid row 3 is record 4. The click also sets the selected column to 1, and SelectedField
    // follows from that.
    grid->ClickCell(3, 1);
    EXPECT_EQ(orders->data.RecNo(), 4);
    EXPECT_EQ(grid->SelectedIndex(), 1);
    ASSERT_NE(grid->SelectedField(), nullptr);
    EXPECT_EQ(grid->SelectedField()->FieldName(), QStringLiteral("CLIENTE"));
    // Emitting Qt's signal by hand takes the place of a real double click, with no mouse events
    // needed.
    emit grid->TableView()->doubleClicked(grid->TableView()->model()->index(3, 1));
    EXPECT_EQ(doubleClicks, 1);

    orders->data.First();
    EXPECT_EQ(grid->TableView()->currentIndex().row(), 0);
    // Changes the column only, so SelectedField turns into the order number.
    grid->SetSelectedIndex(0);
    EXPECT_EQ(grid->SelectedField()->FieldName(), QStringLiteral("SEQUENCIAL_PEDIDO"));

    grid->SetMultiSelect(true);
    grid->ClickCell(1, 0, Qt::ControlModifier);
    grid->ClickCell(4, 0, Qt::ControlModifier);
    // SelectedRows gives record numbers from 1, unlike SelectedRecords of the banded view, which
    // counts from 0. Grid rows 1 and 4 therefore come back as 2 and 5.
    EXPECT_EQ(grid->SelectedRows(), (std::vector<int>{2, 5}));
    // The current row is the one clicked last, and that row is part of the selection.
    EXPECT_TRUE(grid->CurrentRowSelected());
    grid->ClearSelection();
    EXPECT_TRUE(grid->SelectedRows().empty());
}

namespace {

// A view whose dataset the screen gives it later is painted empty, with or without columns.
TEST_F(GridControlTest, AViewWithoutADatasetShowsNoRows) {
    GridForm form;
    GridTableView* view = form.grd_Pedido->CreateTableView(QStringLiteral("view_Vazia"));
    form.Show();
    // grab renders the form into a pixmap and so runs the paint code, here with no columns and
    // further down with one.
    QImage vazia = form.Widget()->grab().toImage();
    EXPECT_FALSE(vazia.isNull());
    view->CreateFieldColumn(QStringLiteral("NUMERO"), QStringLiteral("Número"), 80);
    form.Widget()->grab();
    auto* tree = form.grd_Pedido->Widget()->findChild<QTreeView*>();
    // Asserted rather than expected, because the lines below use both pointers.
    ASSERT_NE(tree, nullptr);
    ASSERT_NE(tree->model(), nullptr);
    EXPECT_EQ(tree->model()->rowCount(), 0);
    // The root has to report no children and refuse an index for row 0, so nothing that walks the
    // model finds a row to ask for.
    EXPECT_FALSE(tree->model()->hasChildren());
    EXPECT_FALSE(tree->model()->index(0, 0).isValid());
}

}  // namespace
