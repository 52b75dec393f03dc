/*
 * Turns a form's widget into a PNG, either by rendering the widget on its own or by showing it and
 * grabbing its whole screen, and answers false when there is no widget, image or written file.
 */
#include "platform/ui/testing/Screenshot.h"

#include "platform/ui/Form.h"

#include <QCoreApplication>
#include <QLayout>
#include <QPixmap>
#include <QScreen>
#include <QWidget>

namespace platform::ui::testing {

bool SaveScreenshot(Form& form, const QString& path) {
    QWidget* widget = form.Widget();
    if (!widget) return false;
    widget->ensurePolished();
    // A widget that has not been shown may still have its children unplaced; activating the layout
    // places them before the grab.
    if (QLayout* layout = widget->layout()) layout->activate();
    const QPixmap image = widget->grab();
    return !image.isNull() && image.save(path, "PNG");
}

bool SaveScreenScreenshot(Form& form, const QString& path) {
    QWidget* widget = form.Widget();
    if (!widget) return false;
    widget->show();
    widget->raise();
    // Showing and raising leave events queued; without this call the grab could miss the form.
    QCoreApplication::processEvents();
    QScreen* screen = widget->screen();
    if (!screen) return false;
    const QPixmap image = screen->grabWindow(0);
    return !image.isNull() && image.save(path, "PNG");
}

}  // namespace platform::ui::testing
