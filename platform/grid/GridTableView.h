#pragma once
// The table view of a grid: columns over the rows of a dataset (through a DataSource), in the
// user's order (sort by title, column filters, grouping), with footer summaries, styles by
// callback, a tick column that posts at once, multi-row selection, a detail level reopened per
// expanded row, and a focused row that follows the dataset's current record both ways.
// The view holds no widget: the Grid control shows it, tests and exports read it directly.

#include "platform/data/DataSource.h"
#include "platform/grid/DatasetRows.h"
#include "platform/grid/GridColumn.h"

#include <QColor>
#include <QSet>
#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace platform::grid {

// How one cell is drawn; callbacks change what they want.
struct ContentStyle {
    QColor Color;      // background; invalid: the default
    QColor TextColor;  // invalid: the default
    bool Bold = false;
    bool Italic = false;
};

// A node of the rows the user sees: a group row or a data row (a dataset record).
struct ViewNode {
    bool isGroup = false;
    int record = -1;  // data rows: the record index (RecNo - 1)
    int level = 0;
    GridColumn* groupColumn = nullptr;
    QVariant groupValue;
    QString groupText;
    int groupRecordCount = 0;
    int parent = -1;
    std::vector<int> children;
};

class GridTableView {
  public:
    explicit GridTableView(const QString& name = {});
    virtual ~GridTableView();
    GridTableView(const GridTableView&) = delete;
    GridTableView& operator=(const GridTableView&) = delete;

    const QString& Name() const { return name_; }
    virtual bool IsBanded() const { return false; }

    // DataController.DataSource / KeyFieldNames.
    platform::data::DataSource* DataSource() const { return link_.GetDataSource(); }
    void SetDataSource(platform::data::DataSource* source);
    platform::data::DataSet* DataSet() const { return link_.DataSet(); }
    const QString& KeyFieldNames() const { return keyFieldNames_; }
    void SetKeyFieldNames(const QString& names) { keyFieldNames_ = names; }

    // Columns, in creation order; CreateColumn adds one at the end (also at run time).
    GridColumn* CreateColumn(const QString& fieldName = {}, const QString& caption = {});
    // A column over a field as the form designer makes it: named after the view and the field
    // ("cxGrid1DBTableView1" "DATA"), with its caption and width.
    GridColumn* CreateFieldColumn(const QString& fieldName, const QString& caption, int width);
    int ColumnCount() const { return static_cast<int>(columns_.size()); }
    GridColumn* Columns(int index) const { return columns_.at(static_cast<size_t>(index)).get(); }
    GridColumn* GetColumnByFieldName(const QString& fieldName) const;
    GridColumn* ColumnByName(const QString& name) const;
    int IndexOfColumn(const GridColumn* column) const;
    // The columns the user sees, left to right (a banded view: by band, hidden bands left out).
    virtual std::vector<GridColumn*> VisibleColumns() const;

    // Rows the grid shows, after filtering, sorting and grouping, in display order
    // (collapsed groups included: this is the walk the screens make over "what the grid shows").
    int ViewRowCount() const { return static_cast<int>(viewRecords_.size()); }
    int ViewRecordIndex(int viewRow) const { return viewRecords_.at(static_cast<size_t>(viewRow)); }
    int ViewRowOfRecord(int recordIndex) const;  // -1 when filtered out
    QVariant ViewValue(int viewRow, const QString& fieldName) const;
    QVariant ViewValue(int viewRow, const GridColumn& column) const;
    QString DisplayText(int viewRow, const GridColumn& column) const;

    // Records as read from the dataset.
    int RecordCount() const { return static_cast<int>(rows_.records.size()); }
    const DatasetRows& Rows() const { return rows_; }
    QVariant RecordValue(int recordIndex, const QString& fieldName) const;
    QString RecordDisplayText(int recordIndex, const GridColumn& column) const;
    // A record's text in a column of rows read from a dataset (the view's own or a detail
    // level's), by the column's display format.
    static QString CellText(const DatasetRows& rows, int recordIndex, const GridColumn& column);

    // The tree of group and data rows (node 0 is the root).
    const std::vector<ViewNode>& Nodes() const { return nodes_; }
    bool IsGrouped() const;

    // Sort by a title click: the first click sorts ascending, the next toggles; another column
    // replaces the sort.
    void ClickTitle(GridColumn& column);
    void SetSortOrder(GridColumn& column, SortOrder order);
    void ClearSorting();
    GridColumn* SortedColumn() const { return sortColumn_; }

    // The user's column filter: only records whose column value is one of the values.
    void SetColumnFilter(GridColumn& column, const QVariantList& values);
    void ClearFilter();
    bool Filtered() const { return !filters_.empty(); }

    // Grouping: the columns with a GroupIndex, in its order. Call after changing them.
    void ApplyGrouping();
    bool GroupExpanded(int node) const { return expandedGroups_.contains(groupKey(node)); }
    void SetGroupExpanded(int node, bool expanded);
    void FullExpand();
    void FullCollapse();

    // Footer summaries over the rows the grid shows.
    QVariant FooterValue(const GridColumn& column) const;
    QString FooterText(GridColumn& column) const;
    bool HasFooter() const;

    // Styles: odd rows' background, then the callback for each cell (column null for a group
    // row).
    QColor OddRowColor() const { return oddRowColor_; }
    void SetOddRowColor(const QColor& color) { oddRowColor_ = color; }
    std::function<void(GridTableView&, int recordIndex, GridColumn* column, ContentStyle& style)>
        OnGetContentStyle;
    ContentStyle CellStyle(int recordIndex, GridColumn* column);
    // A cell's hint (tool tip); empty: none.
    std::function<void(GridTableView&, int recordIndex, GridColumn& column, QString& hint)>
        OnGetCellHint;
    QString CellHint(int recordIndex, GridColumn& column);

    // Tick column: true when the record's value equals ValueChecked. SetChecked moves the
    // dataset to the record, edits, writes the value and posts at once; a handler's error
    // cancels the edit and reaches the caller.
    bool IsChecked(int recordIndex, const GridColumn& column) const;
    void SetChecked(int recordIndex, GridColumn& column, bool checked);
    std::function<void(GridTableView&, GridColumn&)> OnCheckChanged;

    // Multi-row selection (record indices).
    bool MultiSelect() const { return multiSelect_; }
    void SetMultiSelect(bool multi) { multiSelect_ = multi; }
    void SelectRecord(int recordIndex, bool selected);
    bool IsRecordSelected(int recordIndex) const { return selected_.contains(recordIndex); }
    void SelectAll();
    void ClearSelection();
    int SelectedRecordCount() const { return static_cast<int>(selected_.size()); }
    // The selected records in display order.
    std::vector<int> SelectedRecords() const;
    std::function<void(GridTableView&)> OnSelectionChanged;

    // The focused row follows the dataset's current record; focusing a row moves the dataset.
    int FocusedRecordIndex() const { return focusedRecord_; }
    void SetFocusedRecordIndex(int recordIndex);
    // Focuses the record whose key fields equal the values (dataset Locate); false when none.
    bool LocateByKey(const QVariant& keyValues);
    std::function<void(GridTableView&)> OnFocusedRecordChanged;

    // Master/detail: the detail level's view; expanding a master record runs OnExpandDetail
    // (where the screen reopens the detail's query for that record), then keeps the detail rows
    // read for that record.
    GridTableView* DetailView() const { return detailView_; }
    void SetDetailView(GridTableView* detail) { detailView_ = detail; }
    std::function<void(GridTableView& master, int recordIndex)> OnExpandDetail;
    // Whether a master record has detail rows before they are read: a record for which it
    // answers false shows no expand button (unset: every record may have some).
    std::function<bool(const GridTableView& master, int recordIndex)> OnHasDetailRows;
    bool MayHaveDetailRows(int recordIndex) const;
    void ExpandDetail(int recordIndex);
    void CollapseDetail(int recordIndex);
    bool DetailExpanded(int recordIndex) const { return details_.contains(recordIndex); }
    const DatasetRows* DetailRows(int recordIndex) const;
    // Expands every shown record that may have detail rows; collapses every expanded one.
    void FullExpandDetails();
    void FullCollapseDetails();

    // Reads the dataset again (the view does so by itself when the dataset opens, changes its
    // rows or posts).
    void Refresh();

    // Watchers of the view (the grid control): what changed.
    struct Listener {
        std::function<void()> rowsChanged;       // the tree was rebuilt
        std::function<void(int)> recordChanged;  // one record's values
        std::function<void()> focusChanged;
        std::function<void()> selectionChanged;
        std::function<void(int)> detailChanged;
    };
    int AddListener(Listener listener);
    void RemoveListener(int id);

  protected:
    virtual void layoutChanged() {}

  private:
    void onActiveChanged();
    void onDataChanged();
    void onFieldChanged();
    void rebuild();
    void readFocus();
    bool recordPasses(int recordIndex) const;
    int compareRecords(int a, int b) const;
    void buildGroups(int parentNode, const std::vector<int>& records, size_t level,
                     const std::vector<GridColumn*>& groupColumns);
    void collectRecords(int node);
    QString groupKey(int node) const;
    int fieldOf(const GridColumn& column) const { return rows_.fieldIndex(column.FieldName()); }
    template <typename F>
    void each(F f) const {
        for (const auto& [id, l] : listeners_) f(l);
    }

    QString name_;
    QString keyFieldNames_;
    platform::data::DataLink link_;
    std::vector<std::unique_ptr<GridColumn>> columns_;
    DatasetRows rows_;
    std::vector<ViewNode> nodes_;
    std::vector<int> viewRecords_;
    std::vector<int> rowOfRecord_;
    GridColumn* sortColumn_ = nullptr;
    std::vector<std::pair<GridColumn*, QVariantList>> filters_;
    QSet<QString> expandedGroups_;
    QColor oddRowColor_;
    bool multiSelect_ = false;
    QSet<int> selected_;
    int focusedRecord_ = -1;
    bool reading_ = false;
    GridTableView* detailView_ = nullptr;
    std::map<int, DatasetRows> details_;
    std::vector<std::pair<int, Listener>> listeners_;
    int nextListener_ = 1;
};

// A banded table view: columns sit in bands with captions; fixed bands stay at the left or the
// right, hidden bands hide their columns.
class GridBandedTableView : public GridTableView {
  public:
    using GridTableView::GridTableView;
    bool IsBanded() const override { return true; }

    GridBand* CreateBand(const QString& caption = {});
    int BandCount() const { return static_cast<int>(bands_.size()); }
    GridBand* Bands(int index) const { return bands_.at(static_cast<size_t>(index)).get(); }
    // Bands as the user sees them: fixed left, then the others, then fixed right; hidden ones
    // left out.
    std::vector<int> VisibleBandOrder() const;
    std::vector<GridColumn*> VisibleColumns() const override;

  private:
    std::vector<std::unique_ptr<GridBand>> bands_;
};

}  // namespace platform::grid
