/*
 * Sends a left press and then a release straight to the view's viewport, both at the centre of the
 * cell's rectangle.
 */
#include "platform/grid/ViewClick.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QMouseEvent>

namespace platform::grid {

void ClickViewCell(QAbstractItemView& view, const QModelIndex& index,
                   Qt::KeyboardModifiers modifiers) {
    if (!index.isValid()) return;
    // Scrolling must come before visualRect, whose result is in viewport coordinates: a cell out
    // of sight would give a point outside the viewport.
    view.scrollTo(index);
    QWidget* viewport = view.viewport();
    const QPointF local = view.visualRect(index).center();
    const QPointF global = viewport->mapToGlobal(local);
    QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton,
                      modifiers);
    QApplication::sendEvent(viewport, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton,
                        modifiers);
    QApplication::sendEvent(viewport, &release);
}

}  // namespace platform::grid
