/*
 * Checks the grid's table view on the five sample orders without putting a form on screen: texts,
 * footers, sorting, filters, grouping, selection, focus, ticks, styles, detail rows and bands. All
 * but the banded test build a ViewWithOrders, change columns or view settings and compare what the
 * view then reports with values worked out from those orders. Two ways of counting meet here: the
 * view's record indexes start at 0 and follow dataset order, while RecNo starts at 1. View and
 * dataset affect each other, so edits, scrolls and posts on one side are checked on the other.
 */
#include "GridFixture.h"
#include "platform/data/Field.h"
#include "platform/grid/GridTableView.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace platform::grid;
using gridtest::MakeOrders;

namespace {

// Walks the view's rows rather than the dataset's, so sorting and filters show in the result.
// Records inside collapsed groups are part of the walk, and group rows are not.
std::vector<int> seqsInDisplayOrder(const GridTableView& view) {
    std::vector<int> seqs;
    for (int row = 0; row < view.ViewRowCount(); ++row)
        seqs.push_back(view.ViewValue(row, QStringLiteral("SEQUENCIAL_PEDIDO")).toInt());
    return seqs;
}

// Declared first, the orders outlive the view that points to their data source. The column
// pointers are those CreateColumn() returned; nothing here deletes them.
struct ViewWithOrders {
    std::unique_ptr<gridtest::Orders> orders = MakeOrders();
    GridTableView view{QStringLiteral("view_Pedido")};
    GridColumn* seq;
    GridColumn* cliente;
    GridColumn* valor;
    GridColumn* entrega;
    GridColumn* seleciona;
    ViewWithOrders() {
        seq = view.CreateColumn(QStringLiteral("SEQUENCIAL_PEDIDO"), QStringLiteral("Nº Pedido"));
        cliente = view.CreateColumn(QStringLiteral("CLIENTE"), QStringLiteral("Cliente"));
        valor = view.CreateColumn(QStringLiteral("VALOR_TOTAL"), QStringLiteral("Valor Total"));
        entrega = view.CreateColumn(QStringLiteral("DATA_ENTREGA"), QStringLiteral("Data Entrega"));
        seleciona = view.CreateColumn(QStringLiteral("SELECIONA"), QStringLiteral("Imprime"));
        seleciona->SetCheckBox(true);
        view.SetKeyFieldNames(QStringLiteral("SEQUENCIAL_PEDIDO"));
        view.SetDataSource(&orders->source);
    }
};

}  // namespace

TEST(GridTableView, CellTextsFollowTheColumnsDisplayFormat) {
    ViewWithOrders f;
    struct Case {
        const char* field;
        QString format;
        int row;
        QString expected;
    };
    // Formats are written with a comma for grouping and a point for decimals, and the output swaps
    // them, so 1200 becomes 1.200,00. With the format 0, the 150.50 of row 0 becomes 151: the half
    // is rounded up, not to the even 150. Row 2 was delivered on 1 March plus 3 days, the 4th.
    const std::vector<Case> cases = {
        {"VALOR_TOTAL", QStringLiteral(",0.00;(,0.00)"), 1, QStringLiteral("1.200,00")},
        {"VALOR_TOTAL", QStringLiteral(",0.00;(,0.00)"), 4, QStringLiteral("2.000,25")},
        {"VALOR_TOTAL", QStringLiteral("0"), 0, QStringLiteral("151")},
        {"DATA_ENTREGA", QStringLiteral("dd/mm/yyyy"), 2, QStringLiteral("04/03/2026")},
        {"CLIENTE", QString(), 2, QStringLiteral("Gama")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " " + c.format.toStdString());
        GridColumn* column = f.view.GetColumnByFieldName(QString::fromLatin1(c.field));
        ASSERT_NE(column, nullptr);
        column->SetDisplayFormat(c.format);
        EXPECT_EQ(f.view.DisplayText(c.row, *column), c.expected);
    }
}

TEST(GridTableView, FooterSummariesWithFormatsOverTheRowsShown) {
    ViewWithOrders f;
    struct Case {
        GridColumn* column;
        SummaryKind kind;
        QString format;
        QString field;
        QString expected;
        bool filterAlfa;
    };
    // The sum of the five orders is 3450.65, and the format with no decimals rounds it to 3.451
    // while the text before the comma is kept as it stands. Filtered to Alfa, orders 20 and 40
    // remain: the count is 2 and the sum of VALOR_TOTAL, shown under another column, is 1200 + 0.
    // The maximum 2000.25 with one decimal becomes 2000,3, without grouping because the format has
    // no comma.
    const std::vector<Case> cases = {
        {f.valor,
         SummaryKind::skSum,
         QStringLiteral(",0.00"),
         {},
         QStringLiteral("3.450,65"),
         false},
        {f.valor,
         SummaryKind::skSum,
         QStringLiteral("Total:,0"),
         {},
         QStringLiteral("Total:3.451"),
         false},
        {f.seq, SummaryKind::skCount, QStringLiteral(",0"), {}, QStringLiteral("5"), false},
        {f.seq, SummaryKind::skCount, QStringLiteral(",0"), {}, QStringLiteral("2"), true},
        {f.seq, SummaryKind::skSum, QStringLiteral(",0"), QStringLiteral("VALOR_TOTAL"),
         QStringLiteral("1.200"), true},
        {f.valor, SummaryKind::skMax, QStringLiteral("0.0"), {}, QStringLiteral("2000,3"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format.toStdString());
        c.column->SetFooterKind(c.kind);
        c.column->SetFooterFormat(c.format);
        c.column->SetFooterFieldName(c.field);
        // The cases share one view, so each one sets or clears the filter itself.
        if (c.filterAlfa)
            f.view.SetColumnFilter(*f.cliente, {QStringLiteral("Alfa")});
        else
            f.view.ClearFilter();
        EXPECT_TRUE(f.view.HasFooter());
        EXPECT_EQ(f.view.FooterText(*c.column), c.expected);
    }
}

TEST(GridTableView, FooterTextCanBeReplacedByTheScreen) {
    ViewWithOrders f;
    f.seq->SetFooterKind(SummaryKind::skCount);
    f.seq->SetFooterFormat(QStringLiteral(",0"));
    // The callback gets the raw value along with the text already formatted and may replace that
    // text. Five orders give 5 Pedidos; with a filter that matches no client the count is 0 and
    // the footer goes empty.
    f.seq->OnGetFooterText = [](GridColumn&, const QVariant& value, QString& text) {
        text = value.toDouble() == 0 ? QString() : text + QStringLiteral(" Pedidos");
    };
    EXPECT_EQ(f.view.FooterText(*f.seq), QStringLiteral("5 Pedidos"));
    f.view.SetColumnFilter(*f.cliente, {QStringLiteral("Nobody")});
    EXPECT_EQ(f.view.FooterText(*f.seq), QString());
}

TEST(GridTableView, TitleClicksSortAndTheWalkFollowsDisplayOrder) {
    ViewWithOrders f;
    struct Case {
        GridColumn* column;
        std::vector<int> expected;
    };
    // The order of the cases matters, since each click builds on the last sort. Descending by
    // client is not the ascending list reversed: Gama comes first, but among equal names dataset
    // order holds, so 10 stays before 50 and 20 before 40.
    const std::vector<Case> cases = {
        {f.valor, {40, 30, 10, 20, 50}},    // first click: ascending
        {f.valor, {50, 20, 10, 30, 40}},    // second click on the same title: descending
        {f.cliente, {20, 40, 10, 50, 30}},  // another title: ascending, ties keep dataset order
        {f.cliente, {30, 10, 50, 20, 40}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column->Caption().toStdString());
        f.view.ClickTitle(*c.column);
        EXPECT_EQ(seqsInDisplayOrder(f.view), c.expected);
        EXPECT_EQ(f.view.SortedColumn(), c.column);
    }
    // A filter set after sorting keeps the sort: still descending by client, Gama's 30 precedes
    // Beta's 10 and 50.
    f.view.SetColumnFilter(*f.cliente, {QStringLiteral("Beta"), QStringLiteral("Gama")});
    EXPECT_EQ(seqsInDisplayOrder(f.view), (std::vector<int>{30, 10, 50}));
    EXPECT_EQ(f.view.ViewRowOfRecord(1), -1) << "order 20 is filtered out";
    f.view.ClearSorting();
    f.view.ClearFilter();
    EXPECT_EQ(seqsInDisplayOrder(f.view), (std::vector<int>{10, 20, 30, 40, 50}));
}

TEST(GridTableView, GroupingBuildsGroupRowsAndKeepsEveryRecordInTheWalk) {
    ViewWithOrders f;
    f.cliente->SetGroupIndex(0);
    f.view.ApplyGrouping();
    ASSERT_TRUE(f.view.IsGrouped());
    // The nodes form one flat list. The first is the root, and children hold positions in that
    // list rather than pointers.
    const auto& nodes = f.view.Nodes();
    const auto& top = nodes.front().children;
    ASSERT_EQ(top.size(), 3u);
    struct Case {
        QString text;
        int count;
    };
    const std::vector<Case> groups = {{QStringLiteral("Cliente : Alfa"), 2},
                                      {QStringLiteral("Cliente : Beta"), 2},
                                      {QStringLiteral("Cliente : Gama"), 1}};
    for (size_t i = 0; i < groups.size(); ++i) {
        SCOPED_TRACE(i);
        const ViewNode& node = nodes[static_cast<size_t>(top[i])];
        EXPECT_TRUE(node.isGroup);
        EXPECT_EQ(node.groupText, groups[i].text);
        EXPECT_EQ(node.groupRecordCount, groups[i].count);
        EXPECT_FALSE(f.view.GroupExpanded(top[i]));
    }
    // The groups are still collapsed at this point, yet the walk covers their records, group by
    // group.
    EXPECT_EQ(seqsInDisplayOrder(f.view), (std::vector<int>{20, 40, 10, 50, 30}));
    // The grouped column leaves the visible columns.
    const auto visible = f.view.VisibleColumns();
    EXPECT_EQ(std::find(visible.begin(), visible.end(), f.cliente), visible.end());
    f.view.FullExpand();
    for (int node : top) EXPECT_TRUE(f.view.GroupExpanded(node));
    // Expansion survives a re-sort inside the groups.
    f.view.ClickTitle(*f.valor);
    // Within Alfa, order 40 at 0 now precedes order 20 at 1200; the groups themselves keep their
    // order by name.
    EXPECT_EQ(seqsInDisplayOrder(f.view), (std::vector<int>{40, 20, 10, 50, 30}));
    // The tree is fetched again, because top refers to the node list as it was before the sort.
    for (int node : f.view.Nodes().front().children) EXPECT_TRUE(f.view.GroupExpanded(node));
}

TEST(GridTableView, TickColumnPostsAtOnceAndARefusalLeavesTheRecord) {
    ViewWithOrders f;
    int posts = 0;
    f.orders->data.AfterPost = [&](platform::data::DataSet&) { ++posts; };
    // The checked value is a string and the unchecked one a number; the field is an integer, and
    // the tick reads back from it as 1.
    f.seleciona->SetValueChecked(QStringLiteral("1"));
    f.seleciona->SetValueUnchecked(0);
    // Ticking record 2 moves the dataset to RecNo 3, writes the value and posts it in the same
    // call, which leaves the dataset back in browse state.
    f.view.SetChecked(2, *f.seleciona, true);
    EXPECT_EQ(posts, 1);
    EXPECT_EQ(f.orders->data.State(), platform::data::dsBrowse);
    EXPECT_EQ(f.orders->data.RecNo(), 3);
    EXPECT_EQ(f.orders->data.FieldByName(QStringLiteral("SELECIONA")).AsInteger(), 1);
    EXPECT_TRUE(f.view.IsChecked(2, *f.seleciona));
    EXPECT_FALSE(f.view.IsChecked(1, *f.seleciona));

    // An exception from BeforePost stops the post. SetChecked() lets it reach the caller but drops
    // the edit, so the record keeps 0 and the dataset does not stay in edit state.
    f.orders->data.BeforePost = [](platform::data::DataSet&) {
        throw std::runtime_error("refused");
    };
    EXPECT_THROW(f.view.SetChecked(0, *f.seleciona, true), std::runtime_error);
    EXPECT_EQ(f.orders->data.State(), platform::data::dsBrowse);
    EXPECT_FALSE(f.view.IsChecked(0, *f.seleciona));
    EXPECT_EQ(f.orders->data.FieldByName(QStringLiteral("SELECIONA")).AsInteger(), 0);
}

TEST(GridTableView, MultiSelectionFollowsDisplayOrderAndTheFilter) {
    ViewWithOrders f;
    f.view.SelectRecord(0, true);
    f.view.SelectRecord(2, true);
    EXPECT_EQ(f.view.SelectedRecords(), std::vector<int>{2}) << "single selection replaces";
    // Record 2 stays selected when multi-selection is switched on, which is why it appears in the
    // results below.
    f.view.SetMultiSelect(true);
    f.view.SelectRecord(0, true);
    f.view.SelectRecord(4, true);
    f.view.ClickTitle(*f.valor);
    f.view.ClickTitle(*f.valor);  // descending: 50, 20, 10, 30, 40
    // Selected records come back in the order shown, not in the order of selection: records 4, 0
    // and 2 are orders 50, 10 and 30.
    EXPECT_EQ(f.view.SelectedRecords(), (std::vector<int>{4, 0, 2}));
    f.view.SelectRecord(0, false);
    EXPECT_EQ(f.view.SelectedRecords(), (std::vector<int>{4, 2}));
    f.view.ClearSelection();
    EXPECT_EQ(f.view.SelectedRecordCount(), 0);
    f.view.SetColumnFilter(*f.cliente, {QStringLiteral("Alfa")});
    f.view.SelectAll();
    EXPECT_EQ(f.view.SelectedRecords(), (std::vector<int>{1, 3}))
        << "select all takes what is shown";
}

TEST(GridTableView, FocusFollowsTheDatasetBothWaysAndLocatesByKey) {
    ViewWithOrders f;
    int scrolls = 0;
    f.orders->data.AfterScroll = [&](platform::data::DataSet&) { ++scrolls; };
    EXPECT_EQ(f.view.FocusedRecordIndex(), 0);
    f.orders->data.Last();
    EXPECT_EQ(f.view.FocusedRecordIndex(), 4);
    f.view.SetFocusedRecordIndex(1);
    EXPECT_EQ(f.orders->data.RecNo(), 2);
    struct Case {
        int key;
        bool found;
        int focused;
    };
    // A key that is not found, 99, leaves the focus on record 2 where the case before put it, so
    // the cases must run in this order.
    const std::vector<Case> cases = {{30, true, 2}, {99, false, 2}, {10, true, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(f.view.LocateByKey(c.key), c.found);
        EXPECT_EQ(f.view.FocusedRecordIndex(), c.focused);
        EXPECT_EQ(f.orders->data.FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO")).AsInteger(),
                  f.view.RecordValue(c.focused, QStringLiteral("SEQUENCIAL_PEDIDO")).toInt());
    }
    // Re-reading all rows neither moves the cursor nor runs the screen's scroll handlers.
    const int before = scrolls;
    f.view.Refresh();
    EXPECT_EQ(scrolls, before);
    EXPECT_EQ(f.orders->data.RecNo(), 1);
}

TEST(GridTableView, DatasetChangesReachTheViewAndItsFooter) {
    ViewWithOrders f;
    f.valor->SetFooterKind(SummaryKind::skSum);
    f.valor->SetFooterFormat(QStringLiteral(",0.00"));
    f.orders->data.First();
    // Order 10 goes from 150.50 to 1000, so the sum grows by 849.50 from 3450.65 to 4300.15. The
    // test does not call Refresh(); the post itself brings the change over.
    f.orders->data.Edit();
    f.orders->data.FieldByName(QStringLiteral("VALOR_TOTAL")).SetValue(1000.0);
    f.orders->data.Post();
    EXPECT_EQ(f.view.RecordValue(0, QStringLiteral("VALOR_TOTAL")).toDouble(), 1000.0);
    EXPECT_EQ(f.view.FooterText(*f.valor), QStringLiteral("4.300,15"));
    f.orders->add({60, QStringLiteral("Delta"), QStringLiteral("A"), 1.0, QDate(2026, 4, 1), 0});
    EXPECT_EQ(f.view.RecordCount(), 6);
    EXPECT_EQ(f.view.FooterText(*f.valor), QStringLiteral("4.301,15"));
    // Closing the dataset empties the view instead of leaving the old rows in it.
    f.orders->data.Close();
    EXPECT_EQ(f.view.RecordCount(), 0);
    EXPECT_EQ(f.view.ViewRowCount(), 0);
}

TEST(GridTableView, ColumnsAddedAtRunTimeShowTheirField) {
    ViewWithOrders f;
    // The data source is already attached at this point, so the new column has to find its field
    // without another SetDataSource().
    GridColumn* situacao =
        f.view.CreateColumn(QStringLiteral("SITUACAO_PED"), QStringLiteral("Situação"));
    EXPECT_EQ(f.view.ColumnCount(), 6);
    EXPECT_EQ(f.view.DisplayText(3, *situacao), QStringLiteral("C"));
    EXPECT_EQ(f.view.VisibleColumns().back(), situacao);
    // An unknown field name raises nothing; the column is made and its cells show empty text.
    GridColumn* unknown = f.view.CreateColumn(QStringLiteral("NAO_EXISTE"));
    EXPECT_EQ(f.view.DisplayText(0, *unknown), QString());
}

TEST(GridTableView, FieldColumnsAreNamedAfterTheirViewAndField) {
    ViewWithOrders f;
    GridColumn* situacao =
        f.view.CreateFieldColumn(QStringLiteral("SITUACAO_PED"), QStringLiteral("Situação"), 95);
    EXPECT_EQ(situacao->Name(), QStringLiteral("view_PedidoSITUACAO_PED"));
    EXPECT_EQ(f.view.ColumnByName(QStringLiteral("view_PedidoSITUACAO_PED")), situacao);
    EXPECT_EQ(situacao->FieldName(), QStringLiteral("SITUACAO_PED"));
    EXPECT_EQ(situacao->Caption(), QStringLiteral("Situação"));
    EXPECT_EQ(situacao->Width(), 95);
    EXPECT_EQ(f.view.DisplayText(3, *situacao), QStringLiteral("C"));
    EXPECT_EQ(f.view.VisibleColumns().back(), situacao);
}

TEST(GridTableView, StylesAndHintsComeFromTheCallbacks) {
    ViewWithOrders f;
    f.view.SetOddRowColor(QColor(244, 244, 244));
    // The callback sets text colour and weight and leaves the background alone, so record 1 shows
    // the odd-row colour together with blue text. Status A matches neither test and stays with the
    // defaults.
    f.view.OnGetContentStyle = [](GridTableView& view, int record, GridColumn*,
                                  ContentStyle& style) {
        const QString situacao =
            view.RecordValue(record, QStringLiteral("SITUACAO_PED")).toString();
        if (situacao == QLatin1String("F")) style.TextColor = Qt::blue;
        if (situacao == QLatin1String("C")) {
            style.TextColor = Qt::red;
            style.Bold = true;
        }
    };
    f.view.OnGetCellHint = [](GridTableView& view, int record, GridColumn& column, QString& hint) {
        // Hints stay empty for columns the callback does not write to.
        if (&column == view.GetColumnByFieldName(QStringLiteral("CLIENTE")))
            hint = QStringLiteral("Cliente ") +
                   view.RecordValue(record, QStringLiteral("CLIENTE")).toString();
    };
    struct Case {
        int record;
        QColor background;
        QColor text;
        bool bold;
    };
    const std::vector<Case> cases = {
        {0, QColor(), QColor(), false},
        {1, QColor(244, 244, 244), QColor(Qt::blue), false},
        {3, QColor(244, 244, 244), QColor(Qt::red), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record);
        const ContentStyle style = f.view.CellStyle(c.record, f.valor);
        EXPECT_EQ(style.Color, c.background);
        EXPECT_EQ(style.TextColor, c.text);
        EXPECT_EQ(style.Bold, c.bold);
    }
    EXPECT_EQ(f.view.CellHint(2, *f.cliente), QStringLiteral("Cliente Gama"));
    EXPECT_EQ(f.view.CellHint(2, *f.valor), QString());
}

TEST(GridTableView, DetailLevelIsReopenedForEachExpandedMaster) {
    ViewWithOrders f;
    platform::data::MemoryDataset items;
    items.FieldDefs().Add(QStringLiteral("SEQUENCIAL_PEDIDO"), platform::data::ftInteger);
    items.FieldDefs().Add(QStringLiteral("PRODUTO"), platform::data::ftString, 20);
    platform::data::DataSource itemsSource(&items);
    GridTableView detail(QStringLiteral("view_ItemPedido"));
    detail.CreateColumn(QStringLiteral("PRODUTO"), QStringLiteral("Produto"));
    detail.SetDataSource(&itemsSource);
    f.view.SetDetailView(&detail);
    std::vector<int> reopenedFor;
    // One dataset serves both masters: the callback empties it and fills it for the record being
    // expanded, with seq / 10 items, so order 20 gets two and order 30 three.
    f.view.OnExpandDetail = [&](GridTableView& master, int record) {
        const int seq = master.RecordValue(record, QStringLiteral("SEQUENCIAL_PEDIDO")).toInt();
        reopenedFor.push_back(seq);
        items.Close();
        items.CreateDataSet();
        for (int i = 1; i <= seq / 10; ++i) {
            items.Append();
            items.FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO")).SetValue(seq);
            items.FieldByName(QStringLiteral("PRODUTO"))
                .SetValue(QStringLiteral("P%1-%2").arg(seq).arg(i));
            items.Post();
        }
    };
    f.view.ExpandDetail(1);
    f.view.ExpandDetail(2);
    EXPECT_EQ(reopenedFor, (std::vector<int>{20, 30}));
    struct Case {
        int record;
        int count;
        QString first;
    };
    for (const Case& c :
         std::vector<Case>{{1, 2, QStringLiteral("P20-1")}, {2, 3, QStringLiteral("P30-1")}}) {
        SCOPED_TRACE(c.record);
        // The view keeps the rows read for each expanded record. Those of record 1 still start
        // with P20-1 although the dataset has since been refilled for order 30.
        const DatasetRows* rows = f.view.DetailRows(c.record);
        ASSERT_NE(rows, nullptr);
        ASSERT_EQ(rows->records.size(), c.count);
        EXPECT_EQ(
            rows->records.front().values.at(rows->fieldIndex(QStringLiteral("PRODUTO"))).toString(),
            c.first);
    }
    EXPECT_FALSE(f.view.DetailExpanded(0));
    // Collapsing drops the kept rows, so DetailRows() gives null again.
    f.view.CollapseDetail(1);
    EXPECT_EQ(f.view.DetailRows(1), nullptr);
}

TEST(GridBandedTableView, BandsOrderFixedLeftThenOthersThenFixedRightAndHideColumns) {
    auto orders = MakeOrders();
    GridBandedTableView view;
    // Band indexes follow creation order, not display order: right is 0, Pedido 1, left 2 and
    // hidden 3. SetBandIndex() below uses these numbers, so creating the bands in another order
    // would move the columns.
    GridBand* right = view.CreateBand();
    right->SetFixedKind(BandFixedKind::fkRight);
    GridBand* pedido = view.CreateBand(QStringLiteral("Pedido"));
    GridBand* left = view.CreateBand();
    left->SetFixedKind(BandFixedKind::fkLeft);
    GridBand* hidden = view.CreateBand();
    hidden->SetVisible(false);
    struct Col {
        const char* field;
        int band;
        bool visible;
    };
    for (const Col& c : std::vector<Col>{{"SELECIONA", 0, true},
                                         {"CLIENTE", 1, true},
                                         {"SEQUENCIAL_PEDIDO", 2, true},
                                         {"SITUACAO_PED", 3, true},
                                         {"VALOR_TOTAL", 1, true},
                                         {"DATA_ENTREGA", 1, false}}) {
        GridColumn* column = view.CreateColumn(QString::fromLatin1(c.field));
        column->SetBandIndex(c.band);
        column->SetVisible(c.visible);
    }
    view.SetDataSource(&orders->source);
    EXPECT_EQ(view.VisibleBandOrder(), (std::vector<int>{2, 1, 0}));
    EXPECT_EQ(view.Bands(1), pedido);
    EXPECT_EQ(pedido->Caption(), QStringLiteral("Pedido"));
    QStringList fields;
    // Columns follow their bands and, within one band, the order in which they were created.
    // SITUACAO_PED drops out with its band and DATA_ENTREGA by its own setting.
    for (GridColumn* column : view.VisibleColumns()) fields << column->FieldName();
    EXPECT_EQ(fields, (QStringList{QStringLiteral("SEQUENCIAL_PEDIDO"), QStringLiteral("CLIENTE"),
                                   QStringLiteral("VALOR_TOTAL"), QStringLiteral("SELECIONA")}));
    // Hidden columns still carry their values for the screens' walks.
    EXPECT_EQ(view.ViewValue(0, QStringLiteral("SITUACAO_PED")).toString(), QStringLiteral("A"));
}

TEST(GridTableView, ACacheOnlyTickLeavesNoPendingUpdateAndTellsTheScreenBeforeThePost) {
    ViewWithOrders f;
    // With cached updates, posts go to a change log, which makes a pending change visible through
    // UpdatesPending().
    f.orders->data.SetCachedUpdates(true);
    std::vector<QString> calls;
    f.seleciona->OnEditValueChanged = [&](GridColumn& column) {
        calls.push_back(QStringLiteral("changed ") + column.FieldName());
    };
    // Reading the field here shows that the new value is already in the record when the post
    // begins, after the column's own event.
    f.orders->data.BeforePost = [&](platform::data::DataSet& data) {
        calls.push_back(QStringLiteral("post ") +
                        data.FieldByName(QStringLiteral("SELECIONA")).AsString());
    };
    // A plain tick column leaves its post in the change log.
    f.view.SetChecked(0, *f.seleciona, true);
    EXPECT_TRUE(f.orders->data.UpdatesPending());
    EXPECT_EQ(calls, (std::vector<QString>{QStringLiteral("changed SELECIONA"),
                                           QStringLiteral("post 1")}));
    f.orders->data.CancelUpdates();
    EXPECT_FALSE(f.view.IsChecked(0, *f.seleciona));
    // A cache-only one runs the same events and leaves nothing to apply.
    f.seleciona->SetTickInCacheOnly(true);
    f.view.SetChecked(1, *f.seleciona, true);
    EXPECT_FALSE(f.orders->data.UpdatesPending());
    EXPECT_TRUE(f.view.IsChecked(1, *f.seleciona));
    // Two calls for each of the two ticks, the same events with and without the cache-only
    // setting.
    EXPECT_EQ(calls.size(), 4u);
    // A refused post of a cache-only tick still leaves the record as it was.
    f.orders->data.BeforePost = [](platform::data::DataSet&) {
        throw std::runtime_error("refused");
    };
    EXPECT_THROW(f.view.SetChecked(2, *f.seleciona, true), std::runtime_error);
    EXPECT_FALSE(f.view.IsChecked(2, *f.seleciona));
    EXPECT_EQ(f.orders->data.State(), platform::data::dsBrowse);
}

TEST(GridTableView, AFooterCanShowNothingAtZeroAndAWordAfterItsCount) {
    ViewWithOrders f;
    f.seq->SetFooterKind(SummaryKind::skCount);
    f.seq->SetFooterFormat(QStringLiteral(",0' Pedidos'"));
    f.seq->SetFooterEmptyAtZero(true);
    f.valor->SetFooterKind(SummaryKind::skSum);
    f.valor->SetFooterFormat(QStringLiteral(",0.00"));
    EXPECT_EQ(f.view.FooterText(*f.seq), QStringLiteral("5 Pedidos"));
    f.view.SetColumnFilter(*f.cliente, {QStringLiteral("Alfa")});
    EXPECT_EQ(f.view.FooterText(*f.seq), QStringLiteral("2 Pedidos"));
    // No client has this name, so the count is 0 and the option blanks the whole text, the literal
    // word included.
    f.view.SetColumnFilter(*f.cliente, {QStringLiteral("Nenhum")});
    EXPECT_EQ(f.view.FooterText(*f.seq), QString());
    // Without the option a zero is shown as its format says.
    EXPECT_EQ(f.view.FooterText(*f.valor), QStringLiteral("0,00"));
    f.seq->SetFooterEmptyAtZero(false);
    EXPECT_EQ(f.view.FooterText(*f.seq), QStringLiteral("0 Pedidos"));
}

TEST(GridTableView, ARecordWithoutDetailRowsHasNothingToExpand) {
    ViewWithOrders f;
    platform::data::MemoryDataset items;
    items.FieldDefs().Add(QStringLiteral("SEQUENCIAL_PEDIDO"), platform::data::ftInteger);
    platform::data::DataSource itemsSource(&items);
    GridTableView detail(QStringLiteral("view_ItemPedido"));
    detail.SetDataSource(&itemsSource);
    // No detail level: nothing may expand.
    EXPECT_FALSE(f.view.MayHaveDetailRows(0));
    f.view.SetDetailView(&detail);
    // With a detail view but no callback to ask, the view assumes there may be rows.
    EXPECT_TRUE(f.view.MayHaveDetailRows(0));
    // The screen knows which orders have items: the cancelled order (40) has none.
    f.view.OnHasDetailRows = [](const GridTableView& view, int record) {
        return view.RecordValue(record, QStringLiteral("SITUACAO_PED")).toString() !=
               QLatin1String("C");
    };
    std::vector<int> expanded;
    f.view.OnExpandDetail = [&](GridTableView&, int record) {
        expanded.push_back(record);
        items.Close();
        items.CreateDataSet();
        items.Append();
        items.FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO")).SetValue(record);
        items.Post();
    };
    EXPECT_FALSE(f.view.MayHaveDetailRows(3));
    EXPECT_TRUE(f.view.MayHaveDetailRows(2));
    f.view.FullExpandDetails();
    // FullExpandDetails() passes over record 3, which the callback rules out, so OnExpandDetail is
    // not run for it.
    EXPECT_EQ(expanded, (std::vector<int>{0, 1, 2, 4}));
    EXPECT_EQ(f.view.DetailRows(3), nullptr);
    // Once read, the rows decide: an expanded record with none shows no button either.
    items.Close();
    // The new callback yields an empty dataset. Record 2 is expanded again and read anew, and the
    // empty result outweighs OnHasDetailRows, which would still say yes for status A.
    f.view.OnExpandDetail = [&](GridTableView&, int) {
        items.Close();
        items.CreateDataSet();
    };
    f.view.ExpandDetail(2);
    EXPECT_FALSE(f.view.MayHaveDetailRows(2));
    f.view.FullCollapseDetails();
    for (int record = 0; record < 5; ++record) EXPECT_FALSE(f.view.DetailExpanded(record));
}
