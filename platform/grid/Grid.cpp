/*
 * Keeps a Qt tree and the active table view in step, in both directions. attach builds an item
 * model on the view, connects the tree's selection model and registers a listener; the view's
 * notifications then lead to reload, syncFocus or syncSelection, while the tree's signals call
 * back into the view. Both directions share syncing_, set while one side is being brought up to
 * date, so that handlers of the resulting signals return early. Node 0 of the view's list is never
 * a row, so handlers act on nodes above 0. The band and footer strips ask for their texts at each
 * paint.
 */
#include "platform/grid/Grid.h"

#include "platform/grid/GridItemModel.h"
#include "platform/grid/ViewClick.h"
#include "platform/ui/Application.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPainter>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QStyleOptionHeader>
#include <QTreeView>
#include <QVBoxLayout>

namespace platform::grid {

namespace {

// Draws a strip of cells lined up with the tree's header sections: the band captions above
// the titles, or the footer texts below the rows.
class SectionStrip : public QWidget {
  public:
    using TextsOf = std::function<std::vector<std::pair<QString, std::pair<int, int>>>()>;
    SectionStrip(QTreeView* tree, bool header, TextsOf texts)
        : tree_(tree), header_(header), texts_(std::move(texts)) {
        setFixedHeight(fontMetrics().height() + 8);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        // The strip and the tree share a parent: line the strip up with the tree's viewport.
        const int offset = tree_->viewport()->mapTo(tree_->parentWidget(), QPoint(0, 0)).x() - x() -
                           tree_->header()->offset();
        for (const auto& [text, span] : texts_()) {
            const QRect rect(offset + span.first, 0, span.second, height());
            if (header_) {
                QStyleOptionHeader option;
                option.rect = rect;
                option.text = text;
                option.textAlignment = Qt::AlignCenter;
                option.palette = palette();
                option.state = QStyle::State_Enabled | QStyle::State_Raised;
                style()->drawControl(QStyle::CE_Header, &option, &painter, this);
            } else {
                painter.setPen(QColor(200, 200, 200));
                painter.drawRect(rect.adjusted(0, 0, -1, -1));
                painter.setPen(palette().color(QPalette::WindowText));
                QFont font = painter.font();
                font.setBold(true);
                painter.setFont(font);
                painter.drawText(rect.adjusted(4, 0, -4, 0), Qt::AlignRight | Qt::AlignVCenter,
                                 text);
            }
        }
    }

  private:
    QTreeView* tree_;
    bool header_;
    TextsOf texts_;
};

}  // namespace

// Stacks bands, tree and footer without gaps in one box and connects the tree's signals once.
// Handlers that depend on the selection model are connected in attach instead, because that object
// changes with the model.
Grid::Grid(platform::ui::Component* owner) : WinControl(owner, new QWidget) {
    box_ = Widget();
    auto* layout = new QVBoxLayout(box_);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    tree_ = new QTreeView(box_);
    tree_->setUniformRowHeights(true);
    tree_->setAllColumnsShowFocus(true);
    tree_->setSelectionBehavior(QAbstractItemView::SelectRows);
    tree_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tree_->header()->setSectionsClickable(true);
    tree_->header()->setSortIndicatorShown(true);
    tree_->header()->setStretchLastSection(false);
    tree_->setRootIsDecorated(false);

    bands_ = new SectionStrip(tree_, true, [this] {
        std::vector<std::pair<QString, std::pair<int, int>>> cells;
        auto* banded = dynamic_cast<GridBandedTableView*>(active_);
        if (!banded || !model_) return cells;
        const auto& columns = model_->columns();
        int section = 0;
        while (section < static_cast<int>(columns.size())) {
            // Neighbouring columns of the same band share one cell. Bands 0, 0, 1 with widths 50,
            // 70, 80 give the spans (0, 120) and (120, 80), while bands 0, 1, 0 give three cells,
            // since only adjacent columns merge.
            const int band = columns[static_cast<size_t>(section)]->BandIndex();
            int last = section;
            while (last + 1 < static_cast<int>(columns.size()) &&
                   columns[static_cast<size_t>(last + 1)]->BandIndex() == band)
                ++last;
            const int left = tree_->header()->sectionPosition(section);
            const int right =
                tree_->header()->sectionPosition(last) + tree_->header()->sectionSize(last);
            // Columns outside a band (index -1) get a cell with no caption, which keeps the strip
            // filled above them.
            cells.push_back(
                {band >= 0 ? banded->Bands(band)->Caption() : QString(), {left, right - left}});
            section = last + 1;
        }
        return cells;
    });
    footer_ = new SectionStrip(tree_, false, [this] {
        std::vector<std::pair<QString, std::pair<int, int>>> cells;
        if (!model_) return cells;
        for (int i = 0; i < static_cast<int>(model_->columns().size()); ++i)
            cells.push_back(
                {FooterCellText(i),
                 {tree_->header()->sectionPosition(i), tree_->header()->sectionSize(i)}});
        return cells;
    });
    layout->addWidget(bands_);
    layout->addWidget(tree_, 1);
    layout->addWidget(footer_);
    bands_->hide();
    footer_->hide();

    // The strips draw from the header's geometry but are separate widgets, so resizing a section
    // or scrolling sideways has to repaint them explicitly.
    QObject::connect(tree_->header(), &QHeaderView::sectionResized, bands_, [this] {
        bands_->update();
        footer_->update();
    });
    QObject::connect(tree_->horizontalScrollBar(), &QScrollBar::valueChanged, bands_, [this] {
        bands_->update();
        footer_->update();
    });
    QObject::connect(tree_->header(), &QHeaderView::sectionClicked, tree_,
                     [this](int section) { ClickTitle(section); });
    QObject::connect(tree_, &QTreeView::expanded, tree_, [this](const QModelIndex& index) {
        // While syncing_ is set the expansion came from the view itself, and reporting it back
        // would be an echo.
        if (syncing_ || !active_) return;
        const int node = model_->nodeOf(index);
        if (node <= 0) return;
        const ViewNode& v = active_->Nodes().at(static_cast<size_t>(node));
        if (v.isGroup) {
            active_->SetGroupExpanded(node, true);
        } else {
            // v refers into the view's node list, so the record number is copied out before a call
            // that may lead to the list being rebuilt.
            const int record = v.record;
            platform::ui::Application().Guard([&] { active_->ExpandDetail(record); });
        }
    });
    QObject::connect(tree_, &QTreeView::collapsed, tree_, [this](const QModelIndex& index) {
        if (syncing_ || !active_) return;
        const int node = model_->nodeOf(index);
        if (node <= 0) return;
        const ViewNode& v = active_->Nodes().at(static_cast<size_t>(node));
        if (v.isGroup)
            active_->SetGroupExpanded(node, false);
        else
            active_->CollapseDetail(v.record);
    });
    QObject::connect(tree_, &QTreeView::doubleClicked, tree_,
                     [this](const QModelIndex&) { FireUserEvent(OnDblClick); });
}

Grid::~Grid() {
    // The listener's callbacks capture this grid, so they must be removed before it goes away.
    if (active_ && listener_) active_->RemoveListener(listener_);
    // The tree lets go of the model before the model_ member is destroyed. model_ is declared
    // after views_ and so is destroyed first, ahead of the views the grid owns.
    if (tree_) tree_->setModel(nullptr);
}

QWidget* Grid::FocusWidget() const {
    return tree_;
}

GridTableView* Grid::CreateTableView(const QString& name) {
    views_.push_back(std::make_unique<GridTableView>(name));
    // A new view becomes active only when none is; later ones wait for SetActiveView.
    if (!active_) attach(views_.back().get());
    return views_.back().get();
}

GridBandedTableView* Grid::CreateBandedTableView(const QString& name) {
    auto view = std::make_unique<GridBandedTableView>(name);
    GridBandedTableView* result = view.get();
    views_.push_back(std::move(view));
    if (!active_) attach(result);
    return result;
}

GridTableView& Grid::ActiveView() const {
    // Requires an active view: at least one must have been created or set, and not since replaced
    // by null.
    return *active_;
}

// Does not take ownership. A view the grid did not create must outlive its time as the active one,
// since the grid later removes its listener from it.
void Grid::SetActiveView(GridTableView* view) {
    attach(view);
}

// Switches the tree to another view, or to none when view is null. The old view's listener goes
// first, so that view can no longer trigger reloads here.
void Grid::attach(GridTableView* view) {
    if (active_ && listener_) active_->RemoveListener(listener_);
    active_ = view;
    listener_ = 0;
    if (!view) {
        tree_->setModel(nullptr);
        model_.reset();
        return;
    }
    auto model = std::make_unique<GridItemModel>(*view);
    // The tree receives the new model while model_ still holds the old one; the assignment below
    // then destroys the old model when the tree no longer uses it.
    tree_->setModel(model.get());
    model_ = std::move(model);
    // setModel gives the tree a new selection model, so these two connections have to be made
    // again after each switch.
    QObject::connect(
        tree_->selectionModel(), &QItemSelectionModel::currentRowChanged, tree_,
        [this](const QModelIndex& current) {
            if (syncing_ || !active_) return;
            const int node = model_->nodeOf(current);
            if (node <= 0) return;
            const ViewNode& v = active_->Nodes().at(static_cast<size_t>(node));
            if (v.isGroup) return;
            const int record = v.record;
            platform::ui::Application().Guard([&] { active_->SetFocusedRecordIndex(record); });
        });
    QObject::connect(tree_->selectionModel(), &QItemSelectionModel::selectionChanged, tree_,
                     [this] { readSelection(); });
    GridTableView::Listener listener;
    listener.rowsChanged = [this] { reload(); };
    listener.detailChanged = [this](int) { reload(); };
    listener.recordChanged = [this](int record) {
        // A record without a row in the tree gives an invalid index; then only the footer is
        // repainted, as its summaries may still have changed.
        const QModelIndex first = indexOfRecord(record, 0);
        if (first.isValid())
            emit model_->dataChanged(first, first.siblingAtColumn(model_->columnCount() - 1));
        footer_->update();
    };
    listener.focusChanged = [this] { syncFocus(); };
    listener.selectionChanged = [this] { syncSelection(); };
    listener_ = view->AddListener(std::move(listener));
    reload();
}

void Grid::reload() {
    if (!model_) return;
    {
        const QScopedValueRollback syncing(syncing_, true);
        reloadModel();
    }
    // Runs after the block above has restored syncing_, because both sync methods return at once
    // while it is set.
    syncFocus();
    syncSelection();
    bands_->update();
    footer_->update();
}

void Grid::reloadModel() {
    model_->reload();
    const auto& columns = model_->columns();
    // Pushes the view's widths into the header; section i is the model's column i, the same
    // numbering the strips and ClickTitle use.
    for (int i = 0; i < static_cast<int>(columns.size()); ++i)
        tree_->header()->resizeSection(i, columns[static_cast<size_t>(i)]->Width());
    tree_->setRootIsDecorated(active_->IsGrouped() || active_->DetailView());
    tree_->setSelectionMode(active_->MultiSelect() ? QAbstractItemView::ExtendedSelection
                                                   : QAbstractItemView::SingleSelection);
    GridColumn* sorted = active_->SortedColumn();
    // The sorted column may be missing from the model's columns; then the sort mark is cleared
    // with section -1 rather than left on another column.
    const auto it = std::find(columns.begin(), columns.end(), sorted);
    if (sorted && it != columns.end())
        tree_->header()->setSortIndicator(static_cast<int>(it - columns.begin()),
                                          sorted->GetSortOrder() == SortOrder::soDescending
                                              ? Qt::DescendingOrder
                                              : Qt::AscendingOrder);
    else
        tree_->header()->setSortIndicator(-1, Qt::AscendingOrder);
    bands_->setVisible(active_->IsBanded());
    footer_->setVisible(active_->HasFooter());
    restoreExpansion();
}

void Grid::restoreExpansion() {
    const auto& nodes = active_->Nodes();
    // Nodes are opened from the state the view keeps: groups by node number, details by record
    // number. syncing_ is set by reload, so the expanded handler ignores these calls.
    for (int n = 1; n < static_cast<int>(nodes.size()); ++n) {
        const ViewNode& v = nodes[static_cast<size_t>(n)];
        const bool expanded =
            v.isGroup ? active_->GroupExpanded(n) : active_->DetailExpanded(v.record);
        if (expanded) tree_->setExpanded(model_->indexOfNode(n), true);
    }
}

// Searches the nodes in order and returns the first record row that matches; group rows are
// skipped. The result is invalid when there is no such row, and callers must check it.
QModelIndex Grid::indexOfRecord(int recordIndex, int column) const {
    if (!model_ || !active_) return {};
    const auto& nodes = active_->Nodes();
    for (int n = 1; n < static_cast<int>(nodes.size()); ++n)
        if (!nodes[static_cast<size_t>(n)].isGroup &&
            nodes[static_cast<size_t>(n)].record == recordIndex)
            return model_->indexOfNode(n).siblingAtColumn(column);
    return {};
}

void Grid::syncFocus() {
    if (syncing_ || !active_) return;
    const QModelIndex index = indexOfRecord(active_->FocusedRecordIndex());
    if (!index.isValid()) return;
    const QScopedValueRollback syncing(syncing_, true);
    // Opens the enclosing rows first, so the focused row is visible when scrollTo runs.
    for (QModelIndex p = index.parent(); p.isValid(); p = p.parent()) tree_->setExpanded(p, true);
    // With multiple selection, moving the current row must leave the selected rows alone, as
    // syncSelection handles those. With single selection, the current row is also the selected
    // one.
    tree_->selectionModel()->setCurrentIndex(
        index, active_->MultiSelect()
                   ? QItemSelectionModel::NoUpdate
                   : QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    tree_->scrollTo(index);
}

void Grid::syncSelection() {
    if (syncing_ || !active_ || !active_->MultiSelect()) return;
    const QScopedValueRollback syncing(syncing_, true);
    QItemSelection selection;
    for (int record : active_->SelectedRecords()) {
        const QModelIndex index = indexOfRecord(record);
        // Selects from the first to the last column of the row; the lower bound of 0 keeps the
        // column number valid when the model has no columns.
        if (index.isValid())
            selection.select(index, index.siblingAtColumn(std::max(0, model_->columnCount() - 1)));
    }
    tree_->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
}

// The counterpart of syncSelection: copies the tree's selected record rows into the view, leaving
// out group rows. syncing_ stays set throughout, so notifications from the view do not rewrite the
// tree's selection halfway.
void Grid::readSelection() {
    if (syncing_ || !active_ || !active_->MultiSelect()) return;
    const QScopedValueRollback syncing(syncing_, true);
    std::vector<int> records;
    for (const QModelIndex& index : tree_->selectionModel()->selectedRows()) {
        const int node = model_->nodeOf(index);
        if (node > 0 && !active_->Nodes().at(static_cast<size_t>(node)).isGroup)
            records.push_back(active_->Nodes().at(static_cast<size_t>(node)).record);
    }
    // The record numbers are all gathered before the view is touched, so clearing its selection
    // cannot disturb the loop that reads the tree.
    active_->ClearSelection();
    for (int record : records) active_->SelectRecord(record, true);
}

QString Grid::FooterCellText(int visibleColumn) const {
    if (!model_) return {};
    GridColumn* column = model_->columnAt(visibleColumn);
    if (!column || column->FooterKind() == SummaryKind::skNone) return {};
    return active_->FooterText(*column);
}

// visibleColumn counts the model's columns; a number without a column is ignored.
void Grid::ClickTitle(int visibleColumn) {
    if (!model_) return;
    GridColumn* column = model_->columnAt(visibleColumn);
    if (!column) return;
    platform::ui::Application().Guard([&] { active_->ClickTitle(*column); });
}

// viewRow counts the view's rows and is turned into a record number before the tree row is looked
// up. Out-of-range rows do nothing.
void Grid::ClickCell(int viewRow, int visibleColumn, Qt::KeyboardModifiers modifiers) {
    if (!active_ || viewRow < 0 || viewRow >= active_->ViewRowCount()) return;
    const QModelIndex index = indexOfRecord(active_->ViewRecordIndex(viewRow), visibleColumn);
    if (!index.isValid()) return;
    // syncing_ is not set here, unlike in syncFocus, so opening a collapsed group also reaches the
    // expanded handler and is passed on to the view.
    for (QModelIndex p = index.parent(); p.isValid(); p = p.parent()) tree_->setExpanded(p, true);
    ClickViewCell(*tree_, index, modifiers);
    GridColumn* column = model_->columnAt(visibleColumn);
    if (column && column->IsCheckBox()) {
        // Reads the tick from the model and writes the opposite; any state other than Checked
        // becomes Checked.
        const bool checked = model_->data(index, Qt::CheckStateRole).toInt() == Qt::Checked;
        model_->setData(index, checked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
    }
}

void Grid::ExpandRecord(int recordIndex) {
    const QModelIndex index = indexOfRecord(recordIndex);
    // Goes through the tree rather than the view, so the expanded handler asks the view for the
    // detail just as when a user opens the row.
    if (index.isValid()) tree_->setExpanded(index, true);
}

void Grid::DblClickCell(int viewRow, int visibleColumn) {
    // The click comes first, so the row's focus and selection are handled before OnDblClick runs.
    ClickCell(viewRow, visibleColumn);
    FireUserEvent(OnDblClick);
}

}  // namespace platform::grid
