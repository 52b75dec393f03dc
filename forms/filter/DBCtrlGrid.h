#pragma once

#include "platform/data/DataSource.h"
#include "platform/ui/Control.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <vector>

class QFrame;
class QHBoxLayout;
class QLabel;
class QScrollBar;
class QVBoxLayout;

namespace forms {

// What a dataset shown in a DBCtrlGrid offers besides its current record: the value of a field
// in any record (0-based, an inserted record included), without moving to it.
class RecordValues {
  public:
    virtual ~RecordValues() = default;
    virtual int RecordTotal() = 0;
    virtual QVariant RecordValue(int record, const QString& fieldName) = 0;
};

// A grid of repeated panels, one record per panel: the data-aware controls put on the grid
// live in the panel of the current record; the other panels show the same fields of their own
// records (the dataset must offer RecordValues). Clicking another panel, or moving the scroll bar,
// makes its record current. Place the controls with a width set before SetParent; they line up left
// to right.
class DBCtrlGrid : public platform::ui::WinControl {
  public:
    explicit DBCtrlGrid(platform::ui::Component* owner, int rowCount = 8);
    ~DBCtrlGrid() override;

    QString ClassName() const override { return QStringLiteral("TDBCtrlGrid"); }

    platform::data::DataSource* GetDataSource() const { return link_.GetDataSource(); }
    void SetDataSource(platform::data::DataSource* source);
    int RowCount() const { return static_cast<int>(slots_.size()); }
    int PanelHeight() const { return panelHeight_; }

    QWidget* ClientWidget() const override { return panel_; }

    // The row of panels (0 = top) that holds the current record's controls.
    int ActiveRow() const { return activeRow_; }
    // The texts a row shows, one per control (the controls' own texts in the active row);
    // empty for a row without a record.
    QStringList RowTexts(int row) const;
    // The user clicks a row of panels: its record becomes current (a pending change of the
    // current record is posted first).
    void ClickRow(int row);

    // Reads the records again and places the panels.
    void Refresh();

  protected:
    void ChildAdded(platform::ui::Control* child) override;
    void ChildRemoved(platform::ui::Control* child) override;

  private:
    struct Slot {
        QFrame* frame = nullptr;
        QHBoxLayout* layout = nullptr;
        QWidget* ghost = nullptr;
        QHBoxLayout* ghostLayout = nullptr;
        std::vector<QLabel*> labels;
        int record = -1;  // record index shown, -1 for none
    };

    void BuildGhostLabels();
    void PlacePanel(int slot);
    void ScrollTo(int record);
    QStringList ControlTexts() const;

    QFrame* frame_;
    QVBoxLayout* rowsLayout_ = nullptr;
    QScrollBar* scroll_ = nullptr;
    QWidget* panel_ = nullptr;
    QHBoxLayout* panelLayout_ = nullptr;
    std::vector<Slot> slots_;
    // The controls on the grid, left to right; the widget pointer tells whether a control was
    // freed before the grid (its owner frees it without telling the parent).
    struct Cell {
        platform::ui::Control* control = nullptr;
        QPointer<QWidget> widget;
        bool alive() const { return !widget.isNull(); }
    };
    std::vector<Cell> cells_;
    std::unique_ptr<QObject> clickFilter_;
    platform::data::DataLink link_;
    int top_ = 0;
    int activeRow_ = 0;
    int panelHeight_ = 30;
    bool refreshing_ = false;
    bool scrolling_ = false;
};

}  // namespace forms
