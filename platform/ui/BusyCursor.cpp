/*
 * While a GUI application exists, stacks one Qt override cursor per live object, so with nested
 * ones the normal cursor returns when the last goes.
 */
#include "platform/ui/BusyCursor.h"

#include <QCursor>
#include <QGuiApplication>

namespace platform::ui {

namespace {
int g_depth = 0;
}

BusyCursor::BusyCursor() {
    ++g_depth;
    if (qGuiApp) QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

BusyCursor::~BusyCursor() {
    --g_depth;
    if (qGuiApp) QGuiApplication::restoreOverrideCursor();
}

int BusyCursor::Depth() {
    return g_depth;
}

}  // namespace platform::ui
