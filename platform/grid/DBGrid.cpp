/*
 * Shows a dataset in a QTableView through a model that holds its own copy of the rows. Notices
 * from link_ flow one way, refreshing the copy and moving the view's current row; clicks and keys
 * flow the other way, moving the dataset to the chosen record. The flags syncing_ and reading_
 * keep the two directions from setting each other off. Columns come from columns_, or from
 * autoColumns_ while none were added, and the model asks the grid for them on each call.
 */
#include "platform/grid/DBGrid.h"

#include "platform/data/Field.h"
#include "platform/grid/DatasetRows.h"
#include "platform/grid/ViewClick.h"
#include "platform/ui/Application.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QScopedValueRollback>
#include <QTableView>

#include <algorithm>

namespace platform::grid {

// Looked up by name on every call and never kept, so a dataset that is closed or reopened leaves
// no stale pointer here.
platform::data::Field* DBGridColumn::Field() const {
    platform::data::DataSet* dataSet =
        grid_ ? grid_->DataSource() ? grid_->DataSource()->DataSet() : nullptr : nullptr;
    return dataSet && dataSet->Active() ? dataSet->FindField(fieldName_) : nullptr;
}

// Rows are stored by the dataset's fields, not by grid column. data() finds the field through the
// column's name, so columns can be left out, repeated or reordered without touching the rows; a
// name not found gives an empty cell.
class DBGrid::Model : public QAbstractTableModel {
  public:
    explicit Model(DBGrid& grid) : grid_(grid) {}

    void reload(platform::data::DataSet* dataSet) {
        beginResetModel();
        // Reading walks the dataset, which sends notices of its own; reloadRows sets reading_
        // around this call so that they are ignored.
        rows_ = dataSet ? ReadAllRows(*dataSet) : DatasetRows{};
        endResetModel();
    }
    void setRecord(int row, RecordValues values) {
        // Callers pass RecNo - 1, so a dataset without a current record gives -1 and is ignored
        // here.
        if (row < 0 || row >= rows_.records.size()) return;
        rows_.records[row] = std::move(values);
        emit dataChanged(index(row, 0), index(row, columnCount() - 1));
    }
    int recordCount() const { return static_cast<int>(rows_.records.size()); }
    int fieldCount() const { return static_cast<int>(rows_.fieldNames.size()); }
    void columnsChanged() {
        beginResetModel();
        endResetModel();
    }

    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : recordCount();
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : grid_.ColumnCount();
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::TextAlignmentRole))
            return {};
        const DBGridColumn* column = grid_.Columns(index.column());
        const int field = rows_.fieldIndex(column->FieldName());
        if (field < 0) return {};
        if (role == Qt::TextAlignmentRole) {
            const bool number = platform::data::isNumericType(rows_.fieldTypes.at(field));
            return QVariant::fromValue(Qt::AlignVCenter |
                                       (number ? Qt::AlignRight : Qt::AlignLeft));
        }
        return rows_.records.at(index.row()).texts.at(field);
    }
    // The title is the column's own caption, else the field's display name, else the bare field
    // name, which is what remains while the dataset is closed.
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (role != Qt::DisplayRole) return {};
        if (orientation == Qt::Vertical) return {};
        const DBGridColumn* column = grid_.Columns(section);
        if (!column) return {};
        if (!column->TitleCaption().isEmpty()) return column->TitleCaption();
        if (platform::data::Field* field = column->Field()) return field->DisplayName();
        return column->FieldName();
    }
    Qt::ItemFlags flags(const QModelIndex& index) const override {
        return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
    }

  private:
    DBGrid& grid_;
    DatasetRows rows_;
};

DBGrid::DBGrid(platform::ui::Component* owner) : WinControl(owner, new QTableView) {
    table_ = static_cast<QTableView*>(Widget());
    model_ = std::make_unique<Model>(*this);
    // Setting the model gives the view a new selection model, so the currentChanged connection
    // further down must come after this line.
    table_->setModel(model_.get());
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 6);
    table_->verticalHeader()->setFixedWidth(14);
    table_->horizontalHeader()->setSectionsClickable(true);
    table_->horizontalHeader()->setHighlightSections(false);

    link_.onActiveChanged = [this] {
        if (!reading_) reloadRows();
    };
    link_.onDataChanged = [this] {
        if (reading_) return;
        platform::data::DataSet* dataSet = link_.DataSet();
        // Rereads everything only when the dataset has closed or when, back in browse state, its
        // record or field count no longer matches the copy, as when a posted insert takes 10
        // records to 11. Counts are not compared during an edit or insert. Otherwise only the
        // current record is read again, which keeps scrolling cheap.
        if (!dataSet || !dataSet->Active() ||
            (dataSet->State() == platform::data::dsBrowse &&
             (dataSet->RecordCount() != model_->recordCount() ||
              dataSet->FieldCount() != model_->fieldCount()))) {
            reloadRows();
            return;
        }
        // While inserting, no row of the copy is overwritten with the new record's values.
        if (dataSet->State() != platform::data::dsInsert)
            model_->setRecord(dataSet->RecNo() - 1, ReadCurrentRecord(*dataSet));
        syncCurrent();
    };

    QObject::connect(table_->horizontalHeader(), &QHeaderView::sectionClicked, table_,
                     [this](int section) { ClickTitle(section); });
    QObject::connect(
        table_->selectionModel(), &QItemSelectionModel::currentChanged, table_,
        [this](const QModelIndex& current) {
            // Moves made by syncCurrent or by a reload already come from the dataset and must not
            // be sent back to it.
            if (syncing_ || !current.isValid()) return;
            // Stored before the dataset moves, because a syncCurrent set off by the move places
            // the cursor in this column. View rows count from 0 and RecNo from 1; moving sideways
            // within the row leaves the dataset alone.
            selectedIndex_ = current.column();
            platform::data::DataSet* dataSet = link_.DataSet();
            if (dataSet && dataSet->Active() && dataSet->RecNo() != current.row() + 1) {
                const int recNo = current.row() + 1;
                platform::ui::Application().Guard([&] { dataSet->SetRecNo(recNo); });
            }
        });
    QObject::connect(table_, &QTableView::doubleClicked, table_,
                     [this](const QModelIndex&) { FireUserEvent(OnDblClick); });
    QObject::connect(table_, &QTableView::clicked, table_,
                     [this](const QModelIndex&) { FireUserEvent(OnCellClick); });
}

// The link is cut first so that no notice arrives during destruction. The view then lets go of the
// model, since model_ is destroyed with the members, before the WinControl base that was given the
// view.
DBGrid::~DBGrid() {
    link_.SetDataSource(nullptr);
    table_->setModel(nullptr);
}

void DBGrid::SetDataSource(platform::data::DataSource* source) {
    link_.SetDataSource(source);
    reloadRows();
}

// The first column added replaces the automatic ones. The grid owns the column, and the returned
// pointer stays valid until ClearColumns or the grid's end, however many are added later. Each
// call reads all rows again.
DBGridColumn* DBGrid::AddColumn(const QString& fieldName, const QString& caption, int width) {
    auto column = std::make_unique<DBGridColumn>();
    column->grid_ = this;
    column->fieldName_ = fieldName;
    column->caption_ = caption;
    column->width_ = width;
    column->index_ = static_cast<int>(columns_.size());
    columns_.push_back(std::move(column));
    reloadRows();
    return columns_.back().get();
}

int DBGrid::ColumnCount() const {
    return static_cast<int>((columns_.empty() ? autoColumns_ : columns_).size());
}

DBGridColumn* DBGrid::Columns(int index) const {
    const auto& list = columns_.empty() ? autoColumns_ : columns_;
    if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
    return list[static_cast<size_t>(index)].get();
}

void DBGrid::ClearColumns() {
    columns_.clear();
    reloadRows();
}

// Automatic columns are rebuilt on every reload, so a pointer to one must not be kept across it.
void DBGrid::ensureColumns() {
    autoColumns_.clear();
    platform::data::DataSet* dataSet = link_.DataSet();
    if (!columns_.empty() || !dataSet || !dataSet->Active()) return;
    for (int i = 0; i < dataSet->FieldCount(); ++i) {
        const platform::data::Field& field = dataSet->Fields(i);
        if (!field.Visible()) continue;
        auto column = std::make_unique<DBGridColumn>();
        column->grid_ = this;
        column->fieldName_ = field.FieldName();
        // The width follows the field's size within limits: size 5 gives 35, raised to 60; 20
        // gives 140; 50 gives 350, cut to 240.
        column->width_ = std::clamp(field.Size() * 7, 60, 240);
        column->index_ = static_cast<int>(autoColumns_.size());
        autoColumns_.push_back(std::move(column));
    }
}

void DBGrid::reloadRows() {
    // Columns come first because the model reports the grid's column count as soon as it is reset.
    ensureColumns();
    {
        // The scoped flags return to their former values even if reading raises an error. syncing_
        // also covers the column setup, while reading_ spans only the walk through the rows.
        const QScopedValueRollback syncing(syncing_, true);
        {
            const QScopedValueRollback reading(reading_, true);
            model_->reload(link_.Active() ? link_.DataSet() : nullptr);
        }
        // SetWidth and SetVisible on a column only store the value; the view receives it here, at
        // the next reload.
        for (int i = 0; i < ColumnCount(); ++i) {
            table_->setColumnWidth(i, Columns(i)->Width());
            table_->setColumnHidden(i, !Columns(i)->Visible());
        }
    }
    // A model reset clears the view's current cell, so it is put back from the dataset's position.
    syncCurrent();
}

// Moves the view to the dataset's record, never the reverse. A multi-select grid moves only the
// cursor and keeps the user's selected rows; otherwise the selection follows the current row.
void DBGrid::syncCurrent() {
    platform::data::DataSet* dataSet = link_.DataSet();
    if (!dataSet || !dataSet->Active() || dataSet->RecNo() < 1) return;
    const QScopedValueRollback syncing(syncing_, true);
    const QModelIndex index = model_->index(dataSet->RecNo() - 1, std::max(0, selectedIndex_));
    table_->selectionModel()->setCurrentIndex(
        index, multiSelect_ ? QItemSelectionModel::NoUpdate
                            : QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void DBGrid::SetMultiSelect(bool multi) {
    multiSelect_ = multi;
    // The highlighted current row is no selected row of a multi-select grid.
    table_->clearSelection();
    // A plain click selects only the clicked row, Ctrl+click adds or removes one, Shift+click
    // extends; the keyboard likewise (Space, Ctrl+Space, Shift+arrows).
    table_->setSelectionMode(multi ? QAbstractItemView::ExtendedSelection
                                   : QAbstractItemView::SingleSelection);
}

void DBGrid::SetSelectedIndex(int index) {
    if (index < 0 || index >= ColumnCount()) return;
    selectedIndex_ = index;
    syncCurrent();
}

platform::data::Field* DBGrid::SelectedField() const {
    const DBGridColumn* column = Columns(selectedIndex_);
    return column ? column->Field() : nullptr;
}

// Qt returns the rows in no promised order, so they are sorted; adding 1 turns view rows into
// record numbers.
std::vector<int> DBGrid::SelectedRows() const {
    std::vector<int> rows;
    for (const QModelIndex& index : table_->selectionModel()->selectedRows())
        rows.push_back(index.row() + 1);
    std::sort(rows.begin(), rows.end());
    return rows;
}

// Matters mainly with multi-selection, where the current row can stand outside the selection.
bool DBGrid::CurrentRowSelected() const {
    platform::data::DataSet* dataSet = link_.DataSet();
    if (!dataSet || !dataSet->Active()) return false;
    const std::vector<int> rows = SelectedRows();
    return std::find(rows.begin(), rows.end(), dataSet->RecNo()) != rows.end();
}

void DBGrid::SelectAll() {
    if (multiSelect_) table_->selectAll();
}

void DBGrid::ClearSelection() {
    table_->clearSelection();
}

// The handler may receive an automatic column, which is destroyed if the handler causes a reload.
void DBGrid::ClickTitle(int columnIndex) {
    DBGridColumn* column = Columns(columnIndex);
    if (!column || !OnTitleClick) return;
    platform::ui::Application().Guard([&] { OnTitleClick(*column); });
}

// Here row counts from 0, unlike the record numbers SelectedRows returns.
void DBGrid::ClickCell(int row, int columnIndex, Qt::KeyboardModifiers modifiers) {
    ClickViewCell(*table_, model_->index(row, columnIndex), modifiers);
}

}  // namespace platform::grid
