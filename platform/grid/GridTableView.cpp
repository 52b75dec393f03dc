/*
 * Keeps a snapshot of a dataset's records and derives from it the filtered, sorted and grouped
 * order that a grid shows. Dataset events arrive through link_ and lead to a full Refresh() or to
 * an update of the current record; rebuild() then turns the snapshot into the node tree, the flat
 * view order and its inverse. Three numberings meet here: record indexes count from 0 in the
 * snapshot, view rows count the records that pass the filter, and the dataset's RecNo is the
 * record index plus 1. Edits and focus moves go to the dataset, and listeners hear of changes
 * last.
 */
#include "platform/grid/GridTableView.h"

#include "platform/core/DateTime.h"
#include "platform/core/FormatDateTime.h"
#include "platform/core/FormatFloat.h"
#include "platform/data/Field.h"

#include <QDateTime>
#include <QScopedValueRollback>

#include <algorithm>

namespace platform::grid {

using platform::data::TFieldType;

namespace {

bool isNumberField(TFieldType type) {
    return type == platform::data::ftSmallint || type == platform::data::ftInteger ||
           type == platform::data::ftLargeint || type == platform::data::ftFloat ||
           type == platform::data::ftCurrency || type == platform::data::ftBCD;
}

bool isDateField(TFieldType type) {
    return type == platform::data::ftDate || type == platform::data::ftDateTime ||
           type == platform::data::ftTime;
}

// Null sorts before any value and two nulls are equal. If either side is a string, both are
// compared as text by the locale's rules. Values that QVariant cannot order count as equal, which
// leaves the decision to the caller's next criterion.
int compareValues(const QVariant& a, const QVariant& b) {
    const bool an = a.isNull() || !a.isValid();
    const bool bn = b.isNull() || !b.isValid();
    if (an || bn) return an == bn ? 0 : (an ? -1 : 1);
    if (a.typeId() == QMetaType::QString || b.typeId() == QMetaType::QString) {
        const int c = QString::localeAwareCompare(a.toString(), b.toString());
        return c < 0 ? -1 : (c > 0 ? 1 : 0);
    }
    const QPartialOrdering order = QVariant::compare(a, b);
    if (order == QPartialOrdering::Less) return -1;
    if (order == QPartialOrdering::Greater) return 1;
    return 0;
}

// Looser than comparing variants: integer 1 equals 1.0 as numbers, and integer 1 equals the string
// "1" as text. Null equals only null, so it differs from an empty but non-null string. Filters,
// group borders and ticks all rest on this test.
bool sameValue(const QVariant& a, const QVariant& b) {
    if (a.isNull() != b.isNull()) return false;
    if (a.isNull()) return true;
    if (a.canConvert<double>() && b.canConvert<double>() && a.typeId() != QMetaType::QString &&
        b.typeId() != QMetaType::QString)
        return a.toDouble() == b.toDouble();
    return a.toString() == b.toString();
}

}  // namespace

GridTableView::GridTableView(const QString& name) : name_(name) {
    // The link's events come back to this object through the captured pointer, so the view has to
    // stay at one address while the link can call it.
    link_.onActiveChanged = [this] { onActiveChanged(); };
    link_.onDataChanged = [this] { onDataChanged(); };
    link_.onFieldChanged = [this](platform::data::Field&) { onFieldChanged(); };
}

GridTableView::~GridTableView() = default;

void GridTableView::SetDataSource(platform::data::DataSource* source) {
    link_.SetDataSource(source);
    Refresh();
}

GridColumn* GridTableView::CreateColumn(const QString& fieldName, const QString& caption) {
    columns_.push_back(std::make_unique<GridColumn>());
    // The column is owned through a unique_ptr, so this pointer stays valid when columns_ grows.
    GridColumn* column = columns_.back().get();
    column->SetFieldName(fieldName);
    column->SetCaption(caption.isEmpty() ? fieldName : caption);
    layoutChanged();
    // Only the column set has changed; the records keep their order, so listeners are told without
    // a rebuild.
    each([](const Listener& l) {
        if (l.rowsChanged) l.rowsChanged();
    });
    return column;
}

GridColumn* GridTableView::CreateFieldColumn(const QString& fieldName, const QString& caption,
                                             int width) {
    GridColumn* column = CreateColumn(fieldName, caption);
    // The name is the view's name followed by the field's, and ColumnByName() finds the column
    // under it regardless of case.
    column->SetName(name_ + fieldName);
    column->SetWidth(width);
    return column;
}

GridColumn* GridTableView::GetColumnByFieldName(const QString& fieldName) const {
    for (const auto& column : columns_)
        if (column->FieldName().compare(fieldName, Qt::CaseInsensitive) == 0) return column.get();
    return nullptr;
}

GridColumn* GridTableView::ColumnByName(const QString& name) const {
    for (const auto& column : columns_)
        if (column->Name().compare(name, Qt::CaseInsensitive) == 0) return column.get();
    return nullptr;
}

int GridTableView::IndexOfColumn(const GridColumn* column) const {
    for (size_t i = 0; i < columns_.size(); ++i)
        if (columns_[i].get() == column) return static_cast<int>(i);
    return -1;
}

std::vector<GridColumn*> GridTableView::VisibleColumns() const {
    std::vector<GridColumn*> result;
    // A grouped column is left out because its value already stands in the group row's text.
    for (const auto& column : columns_)
        if (column->Visible() && column->GroupIndex() < 0) result.push_back(column.get());
    return result;
}

int GridTableView::ViewRowOfRecord(int recordIndex) const {
    // Gives -1 both for an index outside the snapshot and for a record that the filter hides.
    if (recordIndex < 0 || recordIndex >= static_cast<int>(rowOfRecord_.size())) return -1;
    return rowOfRecord_[static_cast<size_t>(recordIndex)];
}

QVariant GridTableView::RecordValue(int recordIndex, const QString& fieldName) const {
    const int field = rows_.fieldIndex(fieldName);
    // An unknown field or a record out of range gives an invalid QVariant, which the comparisons
    // treat as null.
    if (field < 0 || recordIndex < 0 || recordIndex >= RecordCount()) return {};
    return rows_.records.at(recordIndex).values.at(field);
}

QVariant GridTableView::ViewValue(int viewRow, const QString& fieldName) const {
    return RecordValue(ViewRecordIndex(viewRow), fieldName);
}

QVariant GridTableView::ViewValue(int viewRow, const GridColumn& column) const {
    return RecordValue(ViewRecordIndex(viewRow), column.FieldName());
}

QString GridTableView::RecordDisplayText(int recordIndex, const GridColumn& column) const {
    return CellText(rows_, recordIndex, column);
}

// Static and given its rows explicitly, so that the item model can use it for detail rows as well
// as for this view's own snapshot.
QString GridTableView::CellText(const DatasetRows& rows, int recordIndex,
                                const GridColumn& column) {
    const int field = rows.fieldIndex(column.FieldName());
    if (field < 0 || recordIndex < 0 || recordIndex >= static_cast<int>(rows.records.size()))
        return {};
    const RecordValues& record = rows.records.at(recordIndex);
    const QVariant& value = record.values.at(field);
    // Null stays blank even when the column has a display format, so it is not shown as a
    // formatted zero.
    if (value.isNull() || !value.isValid()) return {};
    const TFieldType type = rows.fieldTypes.at(field);
    // A display format is applied only to number and date fields. With any other type, or with no
    // format, the text captured along with the record is used.
    if (!column.DisplayFormat().isEmpty()) {
        if (isNumberField(type))
            return platform::core::FormatFloat(column.DisplayFormat(), value.toDouble());
        if (isDateField(type)) {
            const QDateTime dt = value.toDateTime();
            return platform::core::FormatDateTime(column.DisplayFormat(),
                                                  platform::core::DateTimeFromQt(dt));
        }
    }
    return record.texts.at(field);
}

QString GridTableView::DisplayText(int viewRow, const GridColumn& column) const {
    QString text = RecordDisplayText(ViewRecordIndex(viewRow), column);
    // The handler sees the finished text and may replace it. Group captions and
    // RecordDisplayText() do not pass through here, so they show the text without the handler's
    // changes.
    if (column.OnGetDisplayText)
        column.OnGetDisplayText(const_cast<GridColumn&>(column), viewRow, text);
    return text;
}

bool GridTableView::IsGrouped() const {
    return std::any_of(columns_.begin(), columns_.end(),
                       [](const auto& c) { return c->GroupIndex() >= 0; });
}

// --- order -------------------------------------------------------------------------------------

void GridTableView::ClickTitle(GridColumn& column) {
    // The first click on a title sorts ascending, the second descending, the third ascending
    // again. Moving to another column starts over with ascending.
    SetSortOrder(column, sortColumn_ == &column && column.sortOrder_ == SortOrder::soAscending
                             ? SortOrder::soDescending
                             : SortOrder::soAscending);
}

void GridTableView::SetSortOrder(GridColumn& column, SortOrder order) {
    // Only one column sorts at a time, so the previous one loses its mark before the new one is
    // set.
    if (sortColumn_ && sortColumn_ != &column) sortColumn_->sortOrder_ = SortOrder::soNone;
    column.sortOrder_ = order;
    sortColumn_ = order == SortOrder::soNone ? nullptr : &column;
    rebuild();
}

void GridTableView::ClearSorting() {
    if (sortColumn_) sortColumn_->sortOrder_ = SortOrder::soNone;
    sortColumn_ = nullptr;
    rebuild();
}

// A column has at most one filter entry, which a second call replaces. An empty list is still a
// filter and matches no record; ClearFilter() is what removes entries.
void GridTableView::SetColumnFilter(GridColumn& column, const QVariantList& values) {
    auto it = std::find_if(filters_.begin(), filters_.end(),
                           [&](const auto& f) { return f.first == &column; });
    if (it != filters_.end())
        it->second = values;
    else
        filters_.emplace_back(&column, values);
    rebuild();
}

void GridTableView::ClearFilter() {
    filters_.clear();
    rebuild();
}

void GridTableView::ApplyGrouping() {
    rebuild();
}

// Filters on different columns must all match, while within one column a single matching value is
// enough. With City in {A, B} and Year in {2020}, a record with B and 2020 passes and one with B
// and 2021 does not.
bool GridTableView::recordPasses(int recordIndex) const {
    for (const auto& [column, values] : filters_) {
        const QVariant value = RecordValue(recordIndex, column->FieldName());
        if (std::none_of(values.begin(), values.end(),
                         [&](const QVariant& v) { return sameValue(v, value); }))
            return false;
    }
    return true;
}

int GridTableView::compareRecords(int a, int b) const {
    if (sortColumn_) {
        const int c = compareValues(RecordValue(a, sortColumn_->FieldName()),
                                    RecordValue(b, sortColumn_->FieldName()));
        // Only the column's result is reversed for descending order. Nulls therefore move to the
        // end, while records with equal values still keep their dataset order through the index
        // comparison below.
        if (c != 0) return sortColumn_->GetSortOrder() == SortOrder::soDescending ? -c : c;
    }
    return a < b ? -1 : (a > b ? 1 : 0);
}

// Describes a group by the field names and values on the path from the outermost group down to it.
// Node numbers change with each rebuild, so the expanded state is stored under this key. The
// control characters keep a name and its value, and one level and the next, apart.
QString GridTableView::groupKey(int node) const {
    QString key;
    for (int n = node; n > 0; n = nodes_[static_cast<size_t>(n)].parent) {
        const ViewNode& v = nodes_[static_cast<size_t>(n)];
        key.prepend(v.groupColumn->FieldName() + QChar(0x1e) + v.groupValue.toString() +
                    QChar(0x1f));
    }
    return key;
}

// Recursive: each level splits its records by one group column, and the level after the last adds
// the records as leaves. With no group columns the records go straight under the root. Nodes are
// addressed by number throughout, because push_back may move the vector and would leave references
// dangling.
void GridTableView::buildGroups(int parentNode, const std::vector<int>& records, size_t level,
                                const std::vector<GridColumn*>& groupColumns) {
    if (level == groupColumns.size()) {
        for (int record : records) {
            ViewNode node;
            node.record = record;
            node.level = static_cast<int>(level);
            node.parent = parentNode;
            nodes_.push_back(node);
            nodes_[static_cast<size_t>(parentNode)].children.push_back(
                static_cast<int>(nodes_.size()) - 1);
        }
        return;
    }
    GridColumn* column = groupColumns[level];
    std::vector<int> sorted = records;
    // A stable sort keeps the order that rebuild() set, so records inside a group still follow the
    // sort column. The groups themselves come out ascending.
    std::stable_sort(sorted.begin(), sorted.end(), [&](int a, int b) {
        return compareValues(RecordValue(a, column->FieldName()),
                             RecordValue(b, column->FieldName())) < 0;
    });
    size_t i = 0;
    while (i < sorted.size()) {
        const QVariant value = RecordValue(sorted[i], column->FieldName());
        std::vector<int> members;
        // Takes the run of neighbouring records with an equal value. Records 0, 1, 2 with values
        // B, A, B are sorted to 1, 0, 2 and give group A with record 1 and group B with records 0
        // and 2.
        while (i < sorted.size() && sameValue(RecordValue(sorted[i], column->FieldName()), value))
            members.push_back(sorted[i++]);
        ViewNode node;
        node.isGroup = true;
        node.level = static_cast<int>(level);
        node.groupColumn = column;
        node.groupValue = value;
        // A run always holds at least the record that started it, so front() exists; its text
        // stands for the whole group.
        node.groupText =
            column->Caption() + QStringLiteral(" : ") + RecordDisplayText(members.front(), *column);
        node.groupRecordCount = static_cast<int>(members.size());
        node.parent = parentNode;
        nodes_.push_back(node);
        const int index = static_cast<int>(nodes_.size()) - 1;
        nodes_[static_cast<size_t>(parentNode)].children.push_back(index);
        buildGroups(index, members, level + 1, groupColumns);
    }
}

// Walks the tree depth first and numbers the data rows as it meets them, without regard to whether
// a group is expanded. If the order is 3, 0, 2 out of four records, viewRecords_ is 3, 0, 2 and
// rowOfRecord_ is 1, -1, 2, 0.
void GridTableView::collectRecords(int node) {
    const ViewNode& v = nodes_[static_cast<size_t>(node)];
    // The root is not marked as a group, so it is excluded by its number; otherwise it would be
    // taken for a record.
    if (!v.isGroup && node != 0) {
        rowOfRecord_[static_cast<size_t>(v.record)] = static_cast<int>(viewRecords_.size());
        viewRecords_.push_back(v.record);
        return;
    }
    const std::vector<int> children = v.children;
    for (int child : children) collectRecords(child);
}

// Filter, sort, group, flatten, notify, in that order: grouping relies on the sorted input, and
// listeners must find all the lists finished. It works on the snapshot alone and does not read the
// dataset.
void GridTableView::rebuild() {
    std::vector<int> records;
    for (int i = 0; i < RecordCount(); ++i)
        if (recordPasses(i)) records.push_back(i);
    std::stable_sort(records.begin(), records.end(),
                     [this](int a, int b) { return compareRecords(a, b) < 0; });
    std::vector<GridColumn*> groupColumns;
    for (const auto& column : columns_)
        if (column->GroupIndex() >= 0) groupColumns.push_back(column.get());
    // Nesting follows the group index, and columns with the same index keep their column order.
    std::stable_sort(groupColumns.begin(), groupColumns.end(), [](GridColumn* a, GridColumn* b) {
        return a->GroupIndex() < b->GroupIndex();
    });
    // The root must exist before buildGroups() runs, which attaches children to it. It also
    // remains when no record passes.
    nodes_.assign(1, ViewNode{});
    buildGroups(0, records, 0, groupColumns);
    viewRecords_.clear();
    // Starts with -1 for each record, so those the filter dropped keep it after the walk.
    rowOfRecord_.assign(static_cast<size_t>(RecordCount()), -1);
    collectRecords(0);
    each([](const Listener& l) {
        if (l.rowsChanged) l.rowsChanged();
    });
}

// Records the state without telling listeners, unlike FullExpand() and FullCollapse(). The root,
// numbers out of range and data rows are ignored.
void GridTableView::SetGroupExpanded(int node, bool expanded) {
    if (node <= 0 || node >= static_cast<int>(nodes_.size()) ||
        !nodes_[static_cast<size_t>(node)].isGroup)
        return;
    if (expanded)
        expandedGroups_.insert(groupKey(node));
    else
        expandedGroups_.remove(groupKey(node));
}

void GridTableView::FullExpand() {
    for (int i = 1; i < static_cast<int>(nodes_.size()); ++i)
        if (nodes_[static_cast<size_t>(i)].isGroup) expandedGroups_.insert(groupKey(i));
    each([](const Listener& l) {
        if (l.rowsChanged) l.rowsChanged();
    });
}

void GridTableView::FullCollapse() {
    expandedGroups_.clear();
    // Collapsing everything also drops the stored detail rows, so a later expand reads them again.
    details_.clear();
    each([](const Listener& l) {
        if (l.rowsChanged) l.rowsChanged();
    });
}

// --- footer ------------------------------------------------------------------------------------

bool GridTableView::HasFooter() const {
    return std::any_of(columns_.begin(), columns_.end(),
                       [](const auto& c) { return c->FooterKind() != SummaryKind::skNone; });
}

// Works over the records in the view, so filtered ones do not count. Nulls are skipped except by
// skCount: for 4, null and 10 the sum is 14 and the average 14 / 2 = 7. Without any value the sum
// is 0, while minimum, maximum and average are null.
QVariant GridTableView::FooterValue(const GridColumn& column) const {
    const QString field =
        column.FooterFieldName().isEmpty() ? column.FieldName() : column.FooterFieldName();
    switch (column.FooterKind()) {
        case SummaryKind::skNone:
            return {};
        case SummaryKind::skCount:
            return ViewRowCount();
        default:
            break;
    }
    double sum = 0;
    int count = 0;
    double minimum = 0, maximum = 0;
    for (int record : viewRecords_) {
        const QVariant value = RecordValue(record, field);
        if (value.isNull() || !value.isValid()) continue;
        const double v = value.toDouble();
        // The first value sets both bounds; starting from 0 would give a wrong minimum for values
        // that are all positive.
        if (count == 0 || v < minimum) minimum = v;
        if (count == 0 || v > maximum) maximum = v;
        sum += v;
        ++count;
    }
    switch (column.FooterKind()) {
        case SummaryKind::skSum:
            return sum;
        case SummaryKind::skMin:
            return count ? QVariant(minimum) : QVariant();
        case SummaryKind::skMax:
            return count ? QVariant(maximum) : QVariant();
        case SummaryKind::skAverage:
            return count ? QVariant(sum / count) : QVariant();
        default:
            return {};
    }
}

QString GridTableView::FooterText(GridColumn& column) const {
    const QVariant value = FooterValue(column);
    QString text;
    const bool emptyAtZero =
        column.FooterEmptyAtZero() && value.isValid() && !value.isNull() && value.toDouble() == 0;
    if (value.isValid() && !value.isNull() && !emptyAtZero)
        text = column.FooterFormat().isEmpty()
                   ? platform::core::FloatToStr(value.toDouble())
                   : platform::core::FormatFloat(column.FooterFormat(), value.toDouble());
    // The handler runs last and also for a null value or a suppressed zero, so it can supply text
    // where none was made.
    if (column.OnGetFooterText) column.OnGetFooterText(column, value, text);
    return text;
}

// --- styles ------------------------------------------------------------------------------------

ContentStyle GridTableView::CellStyle(int recordIndex, GridColumn* column) {
    ContentStyle style;
    const int row = ViewRowOfRecord(recordIndex);
    // Striping goes by position in the view and not by record, so it stays regular after sorting
    // or filtering. The second row, number 1, is the first to be coloured.
    if (oddRowColor_.isValid() && row >= 0 && row % 2 == 1) style.Color = oddRowColor_;
    // Called after the striping, so the handler can see the row colour and override it.
    if (OnGetContentStyle) OnGetContentStyle(*this, recordIndex, column, style);
    return style;
}

QString GridTableView::CellHint(int recordIndex, GridColumn& column) {
    QString hint;
    if (OnGetCellHint) OnGetCellHint(*this, recordIndex, column, hint);
    return hint;
}

// --- tick column -------------------------------------------------------------------------------

bool GridTableView::IsChecked(int recordIndex, const GridColumn& column) const {
    return sameValue(RecordValue(recordIndex, column.FieldName()), column.ValueChecked());
}

// Writes the tick through the dataset as an edit of that record, moving the dataset there first.
// Nothing happens without an active dataset or for a record out of range.
void GridTableView::SetChecked(int recordIndex, GridColumn& column, bool checked) {
    platform::data::DataSet* dataSet = DataSet();
    if (!dataSet || !dataSet->Active() || recordIndex < 0 || recordIndex >= RecordCount()) return;
    if (dataSet->RecNo() != recordIndex + 1) dataSet->SetRecNo(recordIndex + 1);
    dataSet->Edit();
    try {
        dataSet->FieldByName(column.FieldName())
            .SetValue(checked ? column.ValueChecked() : column.ValueUnchecked());
        // Runs between setting the value and posting, so an exception from the handler stops the
        // post and takes the path below.
        if (column.OnEditValueChanged) column.OnEditValueChanged(column);
        if (column.TickInCacheOnly())
            dataSet->PostToCacheOnly();
        else
            dataSet->Post();
    } catch (...) {
        // Cancels only if an edit is still pending, then reads the snapshot again so the grid
        // shows what the dataset holds. The exception goes on to the caller.
        if (dataSet->State() != platform::data::dsBrowse) dataSet->Cancel();
        Refresh();
        throw;
    }
    // Reached only after a successful post and placed outside the try block, so an exception here
    // no longer cancels anything.
    if (OnCheckChanged) OnCheckChanged(*this, column);
}

// --- selection ---------------------------------------------------------------------------------

void GridTableView::SelectRecord(int recordIndex, bool selected) {
    if (recordIndex < 0 || recordIndex >= RecordCount()) return;
    // With single selection the new record replaces the old one. Deselecting touches just the
    // given record.
    if (selected && !multiSelect_) selected_.clear();
    if (selected)
        selected_.insert(recordIndex);
    else
        selected_.remove(recordIndex);
    each([](const Listener& l) {
        if (l.selectionChanged) l.selectionChanged();
    });
    if (OnSelectionChanged) OnSelectionChanged(*this);
}

void GridTableView::SelectAll() {
    if (!multiSelect_) return;
    // Adds the records in the view to the set; anything selected before but now filtered out
    // remains in it.
    for (int record : viewRecords_) selected_.insert(record);
    each([](const Listener& l) {
        if (l.selectionChanged) l.selectionChanged();
    });
    if (OnSelectionChanged) OnSelectionChanged(*this);
}

void GridTableView::ClearSelection() {
    selected_.clear();
    each([](const Listener& l) {
        if (l.selectionChanged) l.selectionChanged();
    });
    if (OnSelectionChanged) OnSelectionChanged(*this);
}

// Returns the selection in view order and leaves out selected records that the filter hides.
std::vector<int> GridTableView::SelectedRecords() const {
    std::vector<int> result;
    for (int record : viewRecords_)
        if (selected_.contains(record)) result.push_back(record);
    return result;
}

// --- focus -------------------------------------------------------------------------------------

void GridTableView::SetFocusedRecordIndex(int recordIndex) {
    platform::data::DataSet* dataSet = DataSet();
    if (!dataSet || !dataSet->Active() || recordIndex < 0 || recordIndex >= RecordCount()) return;
    // The dataset is moved only when it stands elsewhere, which spares needless scroll events. The
    // focus is then read back from it, so the view follows where the dataset really ended up.
    if (dataSet->RecNo() != recordIndex + 1) dataSet->SetRecNo(recordIndex + 1);
    readFocus();
}

bool GridTableView::LocateByKey(const QVariant& keyValues) {
    platform::data::DataSet* dataSet = DataSet();
    if (!dataSet || !dataSet->Active() || keyFieldNames_.isEmpty()) return false;
    const bool found = dataSet->Locate(keyFieldNames_, keyValues);
    // Read whether or not the key was found, because the dataset's position decides the focus.
    readFocus();
    return found;
}

void GridTableView::readFocus() {
    platform::data::DataSet* dataSet = DataSet();
    const int focused = dataSet && dataSet->Active() ? dataSet->RecNo() - 1 : -1;
    // Moving the dataset can already have brought this method here through an event; the
    // comparison keeps the second pass from notifying again.
    if (focused == focusedRecord_) return;
    focusedRecord_ = focused;
    each([](const Listener& l) {
        if (l.focusChanged) l.focusChanged();
    });
    if (OnFocusedRecordChanged) OnFocusedRecordChanged(*this);
}

// --- master/detail -----------------------------------------------------------------------------

void GridTableView::ExpandDetail(int recordIndex) {
    if (!detailView_ || recordIndex < 0 || recordIndex >= RecordCount()) return;
    // The handler comes before the read, so it can bring the detail dataset to the rows of this
    // master. What it leaves there is what gets stored.
    if (OnExpandDetail) OnExpandDetail(*this, recordIndex);
    platform::data::DataSet* detail = detailView_->DataSet();
    // An entry is made even when there is no detail dataset. Present but empty means expanded
    // without rows, while a missing entry means not expanded.
    details_[recordIndex] = detail ? ReadAllRows(*detail) : DatasetRows{};
    each([recordIndex](const Listener& l) {
        if (l.detailChanged) l.detailChanged(recordIndex);
    });
}

void GridTableView::CollapseDetail(int recordIndex) {
    if (details_.erase(recordIndex) == 0) return;
    each([recordIndex](const Listener& l) {
        if (l.detailChanged) l.detailChanged(recordIndex);
    });
}

bool GridTableView::MayHaveDetailRows(int recordIndex) const {
    if (!detailView_) return false;
    // Once the rows have been read they give the exact answer; before that the handler decides,
    // and without a handler the answer is yes.
    if (const DatasetRows* detail = DetailRows(recordIndex)) return !detail->records.empty();
    return !OnHasDetailRows || OnHasDetailRows(*this, recordIndex);
}

// The pointer refers into details_ and ends with the entry, on collapse or on Refresh().
const DatasetRows* GridTableView::DetailRows(int recordIndex) const {
    const auto it = details_.find(recordIndex);
    return it == details_.end() ? nullptr : &it->second;
}

void GridTableView::FullExpandDetails() {
    // Iterates over a copy, since the handler called by ExpandDetail() may cause a rebuild that
    // refills viewRecords_.
    const std::vector<int> records = viewRecords_;
    for (int record : records)
        if (MayHaveDetailRows(record)) ExpandDetail(record);
}

void GridTableView::FullCollapseDetails() {
    // The keys are gathered first because CollapseDetail() erases from the map being walked.
    std::vector<int> records;
    for (const auto& entry : details_) records.push_back(entry.first);
    for (int record : records) CollapseDetail(record);
}

// --- dataset -----------------------------------------------------------------------------------

void GridTableView::Refresh() {
    if (reading_) return;
    {
        // While the flag is set, events raised by reading the dataset are ignored and cannot start
        // a second read. The rollback object resets it even when the read throws, and the block
        // ends before the rebuild so that later events get through.
        const QScopedValueRollback reading(reading_, true);
        platform::data::DataSet* dataSet = DataSet();
        if (dataSet && dataSet->Active())
            rows_ = ReadAllRows(*dataSet);
        else
            rows_ = DatasetRows{};
    }
    // Detail rows are stored by record index, and after a new read an index may mean another
    // record.
    details_.clear();
    QSet<int> kept;
    // The selection is carried over by index. With records 1 and 4 selected and three records
    // left, only 1 remains.
    for (int record : selected_)
        if (record < RecordCount()) kept.insert(record);
    selected_ = kept;
    rebuild();
    // Differs from the -1 that stands for no focus, so readFocus() reports the focus again even if
    // its number is the same as before.
    focusedRecord_ = -2;
    readFocus();
}

void GridTableView::onActiveChanged() {
    if (!reading_) Refresh();
}

void GridTableView::onDataChanged() {
    if (reading_) return;
    platform::data::DataSet* dataSet = DataSet();
    if (!dataSet || !dataSet->Active()) {
        // Clears the snapshot once when the dataset closes; later events find it empty and do
        // nothing.
        if (RecordCount() > 0) Refresh();
        return;
    }
    const bool browsing = dataSet->State() == platform::data::dsBrowse;
    // Another record or field count means the snapshot no longer lines up, so everything is read
    // again. This is checked only while browsing, so a pending edit or insert does not trigger a
    // full read.
    if (browsing && (dataSet->RecordCount() != RecordCount() ||
                     dataSet->FieldCount() != rows_.fieldNames.size())) {
        Refresh();
        return;
    }
    onFieldChanged();
    readFocus();
}

// Brings just the dataset's current record up to date in the snapshot, which avoids reading all
// rows for one changed value.
void GridTableView::onFieldChanged() {
    platform::data::DataSet* dataSet = DataSet();
    if (reading_ || !dataSet || !dataSet->Active()) return;
    const int record = dataSet->RecNo() - 1;
    if (dataSet->State() == platform::data::dsInsert || record < 0 || record >= RecordCount())
        return;
    RecordValues values = ReadCurrentRecord(*dataSet);
    // Events without a real change end here, which matters because onDataChanged() comes this way
    // for a mere move of the cursor too.
    if (values.values == rows_.records[record].values) return;
    rows_.records[record] = std::move(values);
    // With sorting, filtering or grouping the new value may move or hide the row, so the order is
    // rebuilt. Otherwise its place is fixed and listeners need only repaint that record.
    if (sortColumn_ || !filters_.empty() || IsGrouped()) {
        rebuild();
        return;
    }
    each([record](const Listener& l) {
        if (l.recordChanged) l.recordChanged(record);
    });
}

// The returned id identifies the listener for RemoveListener(). Ids count upwards and are not
// reused after a removal.
int GridTableView::AddListener(Listener listener) {
    listeners_.emplace_back(nextListener_, std::move(listener));
    return nextListener_++;
}

void GridTableView::RemoveListener(int id) {
    std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
}

// --- bands -------------------------------------------------------------------------------------

GridBand* GridBandedTableView::CreateBand(const QString& caption) {
    bands_.push_back(std::make_unique<GridBand>());
    bands_.back()->SetCaption(caption);
    return bands_.back().get();
}

// Left-fixed bands come first, then the free ones, then the right-fixed, each kind in order of
// creation. Bands 0 to 3 of kinds none, left, right, none give 1, 0, 3, 2.
std::vector<int> GridBandedTableView::VisibleBandOrder() const {
    std::vector<int> order;
    for (BandFixedKind kind :
         {BandFixedKind::fkLeft, BandFixedKind::fkNone, BandFixedKind::fkRight})
        for (size_t i = 0; i < bands_.size(); ++i)
            if (bands_[i]->Visible() && bands_[i]->FixedKind() == kind)
                order.push_back(static_cast<int>(i));
    return order;
}

std::vector<GridColumn*> GridBandedTableView::VisibleColumns() const {
    std::vector<GridColumn*> result;
    for (int band : VisibleBandOrder())
        for (int i = 0; i < ColumnCount(); ++i) {
            GridColumn* column = Columns(i);
            // Columns follow their band's place and then their own order within it. A column whose
            // band index matches no visible band is not shown.
            if (column->BandIndex() == band && column->Visible() && column->GroupIndex() < 0)
                result.push_back(column);
        }
    return result;
}

}  // namespace platform::grid
