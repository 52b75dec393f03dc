/*
 * A 10 ms timer looks at the application's active modal widget and, when it is a visible message
 * box, stores its text, passes it to onMessage and only then closes the box. One tick handles at
 * most one box.
 */
#include "host/certificates/MessageBoxAnswerer.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace host::certificates {

MessageBoxAnswerer::MessageBoxAnswerer(QObject* parent) : QObject(parent) {
    // The boxes run their own event loops, in which this timer keeps firing.
    timer_.setInterval(10);
    connect(&timer_, &QTimer::timeout, this, [this] { answer(); });
    timer_.start();
}

void MessageBoxAnswerer::answer() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible()) return;
    const QString message = box->windowTitle().isEmpty()
                                ? box->text()
                                : box->windowTitle() + QStringLiteral(": ") + box->text();
    messages_ << message;
    if (onMessage) onMessage(message);
    // A box without a default button has nothing to click, so it ends with result 0.
    if (QAbstractButton* button = box->defaultButton())
        button->click();
    else
        box->done(0);
}

}  // namespace host::certificates
