// The selection gestures of a multi-selection grid, on the plain data-aware grid and on the grid
// toolkit's control: a plain click selects only that row, Ctrl+click adds or removes one row,
// Shift+click extends from the last clicked row, and the keyboard does the same.

#include "GridFixture.h"

#include "platform/grid/DBGrid.h"
#include "platform/grid/Grid.h"
#include "platform/ui/Form.h"
#include "platform/ui/Keys.h"
#include "platform/ui/testing/Driver.h"
#include "platform/ui/testing/QtTestApp.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace platform::grid;
using namespace platform::ui;
namespace drive = platform::ui::testing;

namespace {

// One gesture: a click on a row with keys held, or a key pressed in the grid.
struct Gesture {
    // The kind decides which fields count: row and modifiers for a click, key and shift for a key
    // press.
    enum Kind { Click, Key } kind;
    int row = 0;  // Click
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
    quint16 key = 0;  // Key
    ShiftState shift = 0;
};

Gesture click(int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    return {Gesture::Click, row, modifiers, 0, 0};
}
Gesture key(quint16 key, ShiftState shift = 0) {
    return {Gesture::Key, 0, Qt::NoModifier, key, shift};
}

struct Case {
    const char* name;
    std::vector<Gesture> gestures;
    std::vector<int> selected;  // rows, 0-based, in display order
    // RecNo counts from 1 while the rows above count from 0, so a cursor on row 3 is record 4.
    int current;                // the dataset's record afterwards (RecNo)
};

const std::vector<Case>& cases() {
    // A row left out of the selection can still be current: in the Ctrl+click removal, row 1 is
    // clicked last, so the selection is row 3 alone while the record is 2. In the Ctrl+Down case,
    // the click selects row 1, two moves reach row 3 without touching the selection, and
    // Ctrl+Space adds it, which gives rows 1 and 3 and record 4.
    static const std::vector<Case> all = {
        {"a click selects that row", {click(1)}, {1}, 2},
        {"a click on another row switches to it", {click(1), click(3)}, {3}, 4},
        {"a second click on a row keeps it selected", {click(1), click(1)}, {1}, 2},
        {"Ctrl+click adds a row", {click(1), click(3, Qt::ControlModifier)}, {1, 3}, 4},
        {"Ctrl+click removes a selected row",
         {click(1), click(3, Qt::ControlModifier), click(1, Qt::ControlModifier)},
         {3},
         2},
        {"Shift+click extends downwards", {click(1), click(3, Qt::ShiftModifier)}, {1, 2, 3}, 4},
        {"Shift+click extends upwards", {click(4), click(2, Qt::ShiftModifier)}, {2, 3, 4}, 3},
        {"a plain click after Ctrl+clicks keeps only its row",
         {click(0), click(2, Qt::ControlModifier), click(4, Qt::ControlModifier), click(3)},
         {3},
         4},
        {"Down moves and selects only the new row", {click(1), key(VK_DOWN)}, {2}, 3},
        {"Shift+Down extends",
         {click(1), key(VK_DOWN, ssShift), key(VK_DOWN, ssShift)},
         {1, 2, 3},
         4},
        {"Shift+Up extends upwards", {click(3), key(VK_UP, ssShift)}, {2, 3}, 3},
        {"Ctrl+Down moves without selecting, Ctrl+Space adds",
         {click(1), key(VK_DOWN, ssCtrl), key(VK_DOWN, ssCtrl), key(VK_SPACE, ssCtrl)},
         {1, 3},
         4},
        {"Ctrl+Space removes the current row", {click(1), key(VK_SPACE, ssCtrl)}, {}, 2},
        {"Space adds the current row", {click(1), key(VK_DOWN, ssCtrl), key(VK_SPACE)}, {1, 2}, 3},
    };
    return all;
}

class SelectionForm : public Form {
  public:
    SelectionForm() : Form(nullptr) {
        SetCaption(QStringLiteral("Pedidos"));
        SetBounds(0, 0, 600, 300);
    }
};

class GridSelectionTest : public ::testing::Test {
  protected:
    // Controls need the Qt application object to exist before the first form is built.
    void SetUp() override { drive::EnsureQtApp(); }

    // Runs every case on a freshly built grid; `build` makes the grid on the form and returns
    // it with a reader of its selected rows.
    template <class G>
    void runCases(const std::function<G*(SelectionForm&, gridtest::Orders&)>& build,
                  const std::function<std::vector<int>(G&)>& selected) {
        for (const Case& c : cases()) {
            SCOPED_TRACE(c.name);
            // New orders, form and grid for each case, so no selection or cursor position carries
            // over. The orders are declared before the form and so outlive it.
            auto orders = gridtest::MakeOrders();
            SelectionForm form;
            G* grid = build(form, *orders);
            form.Show();
            for (const Gesture& g : c.gestures) {
                // Clicks name a cell in column 0 throughout, because selection here concerns whole
                // rows.
                if (g.kind == Gesture::Click)
                    grid->ClickCell(g.row, 0, g.modifiers);
                else
                    drive::PressKeyIn(*grid, g.key, g.shift);
            }
            EXPECT_EQ(selected(*grid), c.selected);
            // Checked apart from the selection because moving the cursor and selecting a row are
            // separate effects.
            EXPECT_EQ(orders->data.RecNo(), c.current);
        }
    }
};

TEST_F(GridSelectionTest, DataAwareGrid) {
    runCases<DBGrid>(
        [](SelectionForm& form, gridtest::Orders& orders) {
            // The form is passed as owner, and nothing here deletes the grid.
            auto* grid = new DBGrid(&form);
            grid->SetParent(&form);
            grid->SetAlign(Align::alClient);
            grid->SetMultiSelect(true);
            grid->SetDataSource(&orders.source);
            return grid;
        },
        [](DBGrid& grid) {
            std::vector<int> rows;
            // SelectedRows() gives record numbers from 1, and the cases count rows from 0; with no
            // sorting or filter, record 2 is row 1.
            for (int recNo : grid.SelectedRows()) rows.push_back(recNo - 1);
            return rows;
        });
}

// The toolkit's view gives record indexes from 0. Nothing is sorted or filtered here, so they
// equal the display rows and need no conversion.
TEST_F(GridSelectionTest, GridToolkit) {
    runCases<Grid>(
        [](SelectionForm& form, gridtest::Orders& orders) {
            auto* grid = new Grid(&form);
            grid->SetParent(&form);
            grid->SetAlign(Align::alClient);
            GridTableView* view = grid->CreateTableView(QStringLiteral("view_Pedido"));
            view->CreateColumn(QStringLiteral("SEQUENCIAL_PEDIDO"));
            view->CreateColumn(QStringLiteral("CLIENTE"));
            view->SetMultiSelect(true);
            view->SetDataSource(&orders.source);
            return grid;
        },
        [](Grid& grid) { return grid.ActiveView().SelectedRecords(); });
}

// Multi-selection is not switched on, so Ctrl and Shift make no difference: each click replaces
// the selection. The last one hits row 4, which SelectedRows() reports as record 5.
TEST_F(GridSelectionTest, ASingleSelectionGridKeepsOneRow) {
    auto orders = gridtest::MakeOrders();
    SelectionForm form;
    auto* grid = new DBGrid(&form);
    grid->SetParent(&form);
    grid->SetAlign(Align::alClient);
    grid->SetDataSource(&orders->source);
    form.Show();
    grid->ClickCell(1, 0);
    grid->ClickCell(3, 0, Qt::ControlModifier);
    grid->ClickCell(4, 0, Qt::ShiftModifier);
    EXPECT_EQ(grid->SelectedRows(), std::vector<int>{5});
    EXPECT_EQ(orders->data.RecNo(), 5);
}

}  // namespace
