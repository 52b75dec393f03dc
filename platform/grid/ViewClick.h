#pragma once
// A mouse click on one cell of an item view, delivered as the press and release a user's click
// makes, so that the view's own selection rules (plain click, Ctrl+click, Shift+click), its
// current index and its clicked signal behave exactly as under a real mouse.

#include <QModelIndex>

class QAbstractItemView;

namespace platform::grid {

void ClickViewCell(QAbstractItemView& view, const QModelIndex& index,
                   Qt::KeyboardModifiers modifiers);

}  // namespace platform::grid
