#pragma once
// A plain data-aware grid: the rows of a DataSource's dataset in a read-only table, its columns
// (all visible fields when none are set up), title click and double click events, the selected
// column, and multi-row selection as bookmarks.

#include "platform/data/DataSource.h"
#include "platform/ui/Control.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

class QTableView;

namespace platform::grid {

class DBGridColumn {
  public:
    const QString& FieldName() const { return fieldName_; }
    void SetFieldName(const QString& name) { fieldName_ = name; }
    // Title.Caption; the field's display label when empty.
    const QString& TitleCaption() const { return caption_; }
    void SetTitleCaption(const QString& caption) { caption_ = caption; }
    int Width() const { return width_; }
    void SetWidth(int width) { width_ = width; }
    bool Visible() const { return visible_; }
    void SetVisible(bool visible) { visible_ = visible; }
    int Index() const { return index_; }
    // The column's field in the open dataset, or nullptr.
    platform::data::Field* Field() const;

  private:
    friend class DBGrid;
    class DBGrid* grid_ = nullptr;
    QString fieldName_;
    QString caption_;
    int width_ = 80;
    bool visible_ = true;
    int index_ = 0;
};

class DBGrid : public platform::ui::WinControl {
  public:
    explicit DBGrid(platform::ui::Component* owner);
    ~DBGrid() override;

    QString ClassName() const override { return QStringLiteral("TDBGrid"); }

    platform::data::DataSource* DataSource() const { return link_.GetDataSource(); }
    void SetDataSource(platform::data::DataSource* source);

    // Columns set up in code; without any, the grid shows every visible field.
    DBGridColumn* AddColumn(const QString& fieldName, const QString& caption = {}, int width = 80);
    int ColumnCount() const;
    DBGridColumn* Columns(int index) const;
    void ClearColumns();

    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool readOnly) { readOnly_ = readOnly; }
    // dgMultiSelect.
    bool MultiSelect() const { return multiSelect_; }
    void SetMultiSelect(bool multi);

    // The column that holds the cell cursor (visible columns only take it).
    int SelectedIndex() const { return selectedIndex_; }
    void SetSelectedIndex(int index);
    platform::data::Field* SelectedField() const;

    // The selected rows (RecNo, 1-based), in the dataset's order.
    std::vector<int> SelectedRows() const;
    bool CurrentRowSelected() const;
    void SelectAll();
    void ClearSelection();

    std::function<void(DBGridColumn& column)> OnTitleClick;
    std::function<void(Component* sender)> OnCellClick;

    // User actions as the widget performs them. A cell click is the mouse's press and release
    // with the keys held (Ctrl, Shift), so the selection follows the view's own rules.
    void ClickTitle(int columnIndex);
    void ClickCell(int row, int columnIndex, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

    QTableView* TableView() const { return table_; }
    // Called by the model when the dataset's rows must be read again.
    void reloadRows();

  private:
    class Model;
    void ensureColumns();
    void syncCurrent();

    QTableView* table_;
    platform::data::DataLink link_;
    std::vector<std::unique_ptr<DBGridColumn>> columns_;
    std::vector<std::unique_ptr<DBGridColumn>> autoColumns_;
    std::unique_ptr<Model> model_;
    bool readOnly_ = true;
    bool multiSelect_ = false;
    int selectedIndex_ = 0;
    bool syncing_ = false;
    bool reading_ = false;  // the rows are being read: the walk's own notices are ignored
};

}  // namespace platform::grid
