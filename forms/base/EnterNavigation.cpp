/*
 * Decides what Enter does from the form's active control, keeping no state between calls.
 * HandleEnterKey tests for a memo first, then for a grid view, and takes the focus step only when
 * neither matches, so the order of the tests sets the behaviour.
 */
#include "forms/base/EnterNavigation.h"

#include "platform/ui/Control.h"
#include "platform/ui/Edits.h"
#include "platform/ui/Form.h"

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QTableView>
#include <QTreeView>

namespace forms {

namespace {

bool isMemo(platform::ui::Control* control) {
    return dynamic_cast<platform::ui::Memo*>(control) ||
           dynamic_cast<platform::ui::RichEdit*>(control);
}

// The item view of a data-aware grid control, or nullptr for any other control.
QAbstractItemView* gridView(platform::ui::Control* control) {
    if (!control->ClassName().contains(QStringLiteral("Grid"))) return nullptr;
    // The focused widget is tried first; the control's own widget is the fallback when that is no
    // item view.
    if (auto* view = qobject_cast<QAbstractItemView*>(control->FocusWidget())) return view;
    return qobject_cast<QAbstractItemView*>(control->Widget());
}

bool columnHidden(QAbstractItemView* view, int column) {
    if (auto* table = qobject_cast<QTableView*>(view)) return table->isColumnHidden(column);
    if (auto* tree = qobject_cast<QTreeView*>(view)) return tree->isColumnHidden(column);
    return false;
}

void moveToNextColumn(QAbstractItemView* view) {
    QAbstractItemModel* model = view->model();
    const QModelIndex current = view->currentIndex();
    if (!model || !current.isValid()) return;
    const int columns = model->columnCount(current.parent());
    // The modulo wraps the search: with 4 columns and column 3 current, step 1 gives column 0. The
    // last step returns to the current column, so the selection stays put when the others are
    // hidden.
    for (int step = 1; step <= columns; ++step) {
        const int column = (current.column() + step) % columns;
        if (columnHidden(view, column)) continue;
        view->setCurrentIndex(model->index(current.row(), column, current.parent()));
        return;
    }
}

}  // namespace

void HandleEnterKey(platform::ui::Form& form, QChar& key) {
    if (key != QChar(13)) return;
    platform::ui::Control* control = form.ActiveControl();
    if (control && isMemo(control)) return;
    if (control) {
        if (QAbstractItemView* view = gridView(control)) {
            moveToNextColumn(view);
            return;
        }
    }
    // The null character marks the key as consumed for the caller.
    key = QChar();
    form.SelectNext(control, true, true);
}

}  // namespace forms
