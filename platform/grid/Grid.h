#pragma once
// The grid control: shows one view (a table or banded view) with its band captions above the
// column titles, its footer below, group and detail rows as an expandable tree. The grid owns
// the views it creates; a view's detail view is shown under its expanded rows.

#include "platform/grid/GridTableView.h"
#include "platform/ui/Control.h"

#include <memory>
#include <vector>

class QTreeView;
class QWidget;

namespace platform::grid {

class GridItemModel;

class Grid : public platform::ui::WinControl {
  public:
    explicit Grid(platform::ui::Component* owner);
    ~Grid() override;

    QString ClassName() const override { return QStringLiteral("TcxGrid"); }
    // Keys go to the rows, not to the frame around them.
    QWidget* FocusWidget() const override;

    GridTableView* CreateTableView(const QString& name = {});
    GridBandedTableView* CreateBandedTableView(const QString& name = {});
    // The view of the top level (the first one created unless set).
    GridTableView& ActiveView() const;
    void SetActiveView(GridTableView* view);

    // The widgets, for tests and screenshots.
    QTreeView* TreeView() const { return tree_; }
    QWidget* BandHeaderWidget() const { return bands_; }
    QWidget* FooterWidget() const { return footer_; }
    // The footer's text under a visible column (what the footer strip draws).
    QString FooterCellText(int visibleColumn) const;

    // User actions as the widget performs them (the driver and tests use these).
    void ClickTitle(int visibleColumn);
    void ClickCell(int viewRow, int visibleColumn,
                   Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void ExpandRecord(int recordIndex);
    void DblClickCell(int viewRow, int visibleColumn);

  private:
    void attach(GridTableView* view);
    void reload();
    // The rows, columns, sort mark and expansion from the view (while syncing: no echo back).
    void reloadModel();
    void syncFocus();
    void syncSelection();
    void restoreExpansion();
    void readSelection();
    QModelIndex indexOfRecord(int recordIndex, int column = 0) const;

    QWidget* box_;
    QWidget* bands_;
    QTreeView* tree_;
    QWidget* footer_;
    std::vector<std::unique_ptr<GridTableView>> views_;
    GridTableView* active_ = nullptr;
    int listener_ = 0;
    std::unique_ptr<GridItemModel> model_;
    bool syncing_ = false;
};

}  // namespace platform::grid
