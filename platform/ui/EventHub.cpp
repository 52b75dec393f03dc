#include "platform/ui/EventHub.h"

#include "platform/ui/Control.h"
#include "platform/ui/Form.h"

#include <QApplication>
#include <QKeyEvent>
#include <QScopedValueRollback>
#include <QWidget>

namespace platform::ui {

namespace {
QPointer<EventHub>& Instance() {
    static QPointer<EventHub> hub;
    return hub;
}
}  // namespace

EventHub::EventHub() : QObject(qApp) {
    qApp->installEventFilter(this);
    if (auto* app = qobject_cast<QApplication*>(qApp)) {
        connect(app, &QApplication::focusChanged, this,
                [this](QWidget* old, QWidget* now) { FocusChanged(old, now); });
    }
}

void EventHub::Ensure() {
    if (!qApp || Instance()) return;
    Instance() = new EventHub();
}

void EventHub::Shutdown() {
    // Deleting the filter object also takes it off the application's filter list.
    delete Instance().data();
}

bool EventHub::IsPropagatedCopy(const QKeyEvent* event, QWidget* receiver) {
    // Qt offers an ignored key event to each parent in turn; only its first delivery counts.
    if (event != lastEvent_ || event->key() != lastKey_ || event->timestamp() != lastTimestamp_ ||
        !lastReceiver_)
        return false;
    return receiver != lastReceiver_ && receiver->isAncestorOf(lastReceiver_);
}

bool EventHub::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress || bypass_) return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget) return false;
    auto* keyEvent = static_cast<QKeyEvent*>(event);
    if (IsPropagatedCopy(keyEvent, widget)) {
        lastReceiver_ = widget;
        return false;
    }
    Control* control = Control::FromWidget(widget);
    Form* form = control ? control->ParentForm() : nullptr;
    // Keys of a control's own pop-up window (an open combo box list) stay with that window.
    if (!form || widget->window() != form->Widget()) return false;
    lastEvent_ = keyEvent;
    lastKey_ = keyEvent->key();
    lastTimestamp_ = keyEvent->timestamp();
    lastReceiver_ = widget;

    QChar replacement;
    QPointer<QWidget> target = widget;
    if (form->DispatchKey(control, keyEvent->key(), keyEvent->modifiers(), keyEvent->text(),
                          &replacement)) {
        lastEvent_ = nullptr;
        return true;
    }
    if (!replacement.isNull() && target) {
        // The handlers changed the character: type the new one instead.
        QKeyEvent changed(QEvent::KeyPress, 0, keyEvent->modifiers(), QString(replacement));
        {
            const QScopedValueRollback bypass(bypass_, true);
            QApplication::sendEvent(target.data(), &changed);
        }
        lastEvent_ = nullptr;
        return true;
    }
    return false;
}

void EventHub::FocusChanged(QWidget* /*old*/, QWidget* now) {
    if (!now) return;
    Control* control = Control::FromWidget(now);
    if (!control) return;
    Form* form = control->ParentForm();
    if (!form || form == control || form->FocusChanging()) return;
    // Focus that lands on a part of a control counts for the nearest windowed control.
    while (control && !control->IsWindowed()) control = control->Parent();
    if (!control || control == form) return;
    form->FocusControl(control, true);
}

}  // namespace platform::ui
