/*
 * Shows several records at once with a single set of real controls. The controls sit in one panel
 * that moves to the row of the current record, while the other rows show labels filled with values
 * read through RecordValues. Dataset events lead to Refresh, which works out the visible records,
 * moves the panel and fills the labels. Clicks and scrolling take the other way: they change the
 * dataset's current record, and the display follows from that. Rows count visible places from 0,
 * records count from 0 in the dataset, and RecNo counts from 1.
 */
#include "forms/filter/DBCtrlGrid.h"

#include "platform/ui/Application.h"
#include "platform/ui/DataControls.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

namespace forms {

using namespace platform::ui;
using platform::data::DataSet;

namespace {

// The field a control on the grid shows, or "" for a control bound to none.
QString BoundFieldName(const Control* control) {
    if (auto* edit = dynamic_cast<const DBEdit*>(control)) return edit->DataField();
    if (auto* combo = dynamic_cast<const DBComboBox*>(control)) return combo->DataField();
    if (auto* text = dynamic_cast<const DBText*>(control)) return text->DataField();
    return {};
}

// A control of another kind gives an empty text, so that positions in ControlTexts still match the
// cells.
QString ControlText(const Control* control) {
    if (auto* edit = dynamic_cast<const Edit*>(control)) return edit->Text();
    if (auto* combo = dynamic_cast<const ComboBox*>(control)) return combo->Text();
    if (auto* label = dynamic_cast<const Label*>(control)) return label->Caption();
    return {};
}

// A mouse press on a row that does not hold the controls picks that row.
class RowClickFilter : public QObject {
  public:
    explicit RowClickFilter(DBCtrlGrid* grid) : grid_(grid) {}

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonPress) {
            // The row number was stored on the widget when the grid was built; it is a visible
            // place, which ClickRow turns into a record.
            const int row = watched->property("orvekRow").toInt();
            Application().Guard([this, row] { grid_->ClickRow(row); });
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    DBCtrlGrid* grid_;
};

}  // namespace

// Builds the rows first, then the panel inside the first of them, and sets the link's callbacks
// last, when everything Refresh touches exists.
DBCtrlGrid::DBCtrlGrid(Component* owner, int rowCount)
    : WinControl(owner, new QFrame), frame_(static_cast<QFrame*>(Widget())) {
    SetTabStop(false);
    frame_->setFocusPolicy(Qt::NoFocus);
    frame_->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    clickFilter_ = std::make_unique<RowClickFilter>(this);

    auto* outer = new QHBoxLayout(frame_);
    outer->setContentsMargins(1, 1, 1, 1);
    outer->setSpacing(0);
    auto* rows = new QWidget(frame_);
    rowsLayout_ = new QVBoxLayout(rows);
    rowsLayout_->setContentsMargins(0, 0, 0, 0);
    rowsLayout_->setSpacing(0);
    outer->addWidget(rows, 1);
    scroll_ = new QScrollBar(Qt::Vertical, frame_);
    scroll_->setFocusPolicy(Qt::NoFocus);
    outer->addWidget(scroll_);
    QObject::connect(scroll_, &QScrollBar::valueChanged, frame_, [this](int value) {
        // Refresh also moves the bar; without this test, that would come back as a scroll by the
        // user.
        if (scrolling_) return;
        Application().Guard([this, value] { ScrollTo(value); });
    });

    // At least one row is made, because the panel needs a first row to live in.
    for (int i = 0; i < std::max(1, rowCount); ++i) {
        Slot slot;
        slot.frame = new QFrame(rows);
        slot.frame->setFrameStyle(QFrame::Panel | QFrame::Raised);
        slot.frame->setFixedHeight(panelHeight_);
        slot.layout = new QHBoxLayout(slot.frame);
        slot.layout->setContentsMargins(4, 2, 4, 2);
        slot.ghost = new QWidget(slot.frame);
        slot.ghost->setProperty("orvekRow", i);
        slot.ghost->installEventFilter(clickFilter_.get());
        slot.frame->setProperty("orvekRow", i);
        slot.frame->installEventFilter(clickFilter_.get());
        slot.ghostLayout = new QHBoxLayout(slot.ghost);
        slot.ghostLayout->setContentsMargins(0, 0, 0, 0);
        slot.ghostLayout->setSpacing(6);
        slot.layout->addWidget(slot.ghost);
        rowsLayout_->addWidget(slot.frame);
        slots_.push_back(slot);
    }
    rowsLayout_->addStretch(1);

    panel_ = new QWidget(slots_.front().frame);
    panelLayout_ = new QHBoxLayout(panel_);
    panelLayout_->setContentsMargins(0, 0, 0, 0);
    panelLayout_->setSpacing(6);
    panelLayout_->addStretch(1);
    PlacePanel(0);

    link_.onActiveChanged = [this] { Refresh(); };
    link_.onDataChanged = [this] { Refresh(); };
    link_.onStateChanged = [this] { Refresh(); };
    SetBounds(0, 0, 400, panelHeight_ * RowCount() + 4);
}

// Clears the callbacks and filters first, so that no dataset event or mouse press reaches the grid
// while it is being taken down.
DBCtrlGrid::~DBCtrlGrid() {
    link_.onActiveChanged = nullptr;
    link_.onDataChanged = nullptr;
    link_.onStateChanged = nullptr;
    for (Slot& slot : slots_) {
        slot.ghost->removeEventFilter(clickFilter_.get());
        slot.frame->removeEventFilter(clickFilter_.get());
    }
}

void DBCtrlGrid::SetDataSource(platform::data::DataSource* source) {
    link_.SetDataSource(source);
    Refresh();
}

void DBCtrlGrid::ChildAdded(Control* child) {
    QWidget* widget = child->Widget();
    if (!widget) return;
    // BuildGhostLabels later reads this fixed width back as the minimum width, which lines the
    // labels up with the controls.
    if (child->Width() > 0) widget->setFixedWidth(child->Width());
    // Keep the stretch last so the controls line up from the left.
    panelLayout_->insertWidget(panelLayout_->count() - 1, widget);
    cells_.push_back({child, widget});
    BuildGhostLabels();
    Refresh();
}

void DBCtrlGrid::ChildRemoved(Control* child) {
    if (child->Widget()) panelLayout_->removeWidget(child->Widget());
    cells_.erase(std::remove_if(cells_.begin(), cells_.end(),
                                [child](const Cell& cell) { return cell.control == child; }),
                 cells_.end());
    BuildGhostLabels();
}

// Rebuilds the labels of each row so that label c always belongs to cell c, which Refresh relies
// on. It must run after any change to cells_. Deleting a label also takes it out of the layout, so
// the loop with takeAt removes what remains, such as the old stretch.
void DBCtrlGrid::BuildGhostLabels() {
    for (Slot& slot : slots_) {
        for (QLabel* label : slot.labels) delete label;
        slot.labels.clear();
        while (QLayoutItem* item = slot.ghostLayout->takeAt(0)) delete item;
        for (const Cell& cell : cells_) {
            auto* label = new QLabel(slot.ghost);
            label->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
            label->setAutoFillBackground(true);
            QPalette palette = label->palette();
            palette.setColor(QPalette::Window, QColor(248, 248, 248));
            label->setPalette(palette);
            label->setIndent(3);
            const int width = cell.alive() ? cell.widget->minimumWidth() : 0;
            if (width > 0) label->setFixedWidth(width);
            // Lets a press on a label through to the ghost widget, where the click filter is
            // installed.
            label->setAttribute(Qt::WA_TransparentForMouseEvents);
            slot.ghostLayout->addWidget(label);
            slot.labels.push_back(label);
        }
        slot.ghostLayout->addStretch(1);
    }
}

// Moves the panel into the given row and hides only that row's labels. Adding it to another row's
// layout changes its parent, which hides a widget in Qt, so it is shown again afterwards.
void DBCtrlGrid::PlacePanel(int slotIndex) {
    for (Slot& slot : slots_) slot.layout->removeWidget(panel_);
    Slot& slot = slots_.at(static_cast<size_t>(slotIndex));
    slot.layout->addWidget(panel_);
    for (size_t i = 0; i < slots_.size(); ++i)
        slots_[i].ghost->setVisible(static_cast<int>(i) != slotIndex);
    panel_->show();
    activeRow_ = slotIndex;
}

void DBCtrlGrid::Refresh() {
    // Moving the panel or filling the labels may raise further events; a nested call returns here.
    if (refreshing_) return;
    const QScopedValueRollback refreshing(refreshing_, true);
    DataSet* dataSet = link_.Active() ? link_.DataSet() : nullptr;
    auto* values = dynamic_cast<RecordValues*>(dataSet);
    // Without an active dataset that offers RecordValues the total is 0, so no row gets a record
    // and `values` is not used below.
    const int total = values ? values->RecordTotal() : 0;
    const int current = dataSet ? std::max(0, dataSet->RecNo() - 1) : 0;
    const int rows = RowCount();
    if (current < top_) top_ = current;
    // Scrolls just far enough: with 3 rows, top_ 0 and current record 5, top_ becomes 5 - 3 + 1 =
    // 3 and the panel goes to row 2.
    if (current >= top_ + rows) top_ = current - rows + 1;
    // Keeps the last rows filled after records disappear: with 4 records and 3 rows, top_ can be
    // at most 1.
    top_ = std::max(0, std::min(top_, std::max(0, total - rows)));
    if (current < top_) top_ = current;

    PlacePanel(current - top_);
    for (int i = 0; i < rows; ++i) {
        Slot& slot = slots_.at(static_cast<size_t>(i));
        const int record = top_ + i;
        slot.record = record < total ? record : -1;
        for (size_t c = 0; c < slot.labels.size(); ++c) {
            QLabel* label = slot.labels[c];
            const Cell& cell = cells_[c];
            const bool shown = slot.record >= 0 && i != activeRow_ && cell.alive();
            label->setVisible(shown);
            label->setText(
                shown ? values->RecordValue(record, BoundFieldName(cell.control)).toString()
                      : QString());
        }
    }
    const QScopedValueRollback scrolling(scrolling_, true);
    // The bar stands for the current record, not for the first visible one, so its range covers
    // all records.
    scroll_->setRange(0, std::max(0, total - 1));
    scroll_->setValue(current);
    scroll_->setEnabled(total > 1);
}

QStringList DBCtrlGrid::ControlTexts() const {
    QStringList texts;
    for (const Cell& cell : cells_) texts << (cell.alive() ? ControlText(cell.control) : QString());
    return texts;
}

QStringList DBCtrlGrid::RowTexts(int row) const {
    if (row < 0 || row >= RowCount()) return {};
    const Slot& slot = slots_.at(static_cast<size_t>(row));
    // The active row's labels are hidden and blank, so its texts come from the controls. A row
    // without a record gives an empty list.
    if (row == activeRow_) return slot.record >= 0 ? ControlTexts() : QStringList();
    if (slot.record < 0) return {};
    QStringList texts;
    for (const QLabel* label : slot.labels) texts << label->text();
    return texts;
}

void DBCtrlGrid::ClickRow(int row) {
    DataSet* dataSet = link_.Active() ? link_.DataSet() : nullptr;
    if (!dataSet || row < 0 || row >= RowCount()) return;
    dataSet->CheckBrowseMode();
    // Computed after CheckBrowseMode, since that call can lead to a Refresh that changes top_.
    // With top_ 3, row 1 is record 4, so RecNo becomes 5.
    const int record = top_ + row;
    if (record < dataSet->RecordCount()) dataSet->SetRecNo(record + 1);
}

void DBCtrlGrid::ScrollTo(int record) {
    DataSet* dataSet = link_.Active() ? link_.DataSet() : nullptr;
    if (!dataSet) return;
    dataSet->CheckBrowseMode();
    if (record < dataSet->RecordCount()) dataSet->SetRecNo(record + 1);
    // Brings the bar back to the current record when the requested one was out of range.
    Refresh();
}

}  // namespace forms
