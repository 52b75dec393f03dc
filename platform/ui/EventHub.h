#pragma once
// The one place where Qt's focus and key events enter the form layer: a filter on the
// application that hands key presses to the form of the widget, and a listener that turns Qt
// focus moves into the form's focus tracking. Test drivers send their events through Qt, so both
// paths are the same for a person at a window and for a test.

#include <QObject>
#include <QPointer>

class QKeyEvent;
class QWidget;

namespace platform::ui {

class EventHub : public QObject {
  public:
    // Installs the hub on the running application (once).
    static void Ensure();
    // Removes the hub from the application. A library calls this before it is unloaded, since
    // the application would otherwise keep calling a filter whose code is gone.
    static void Shutdown();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    EventHub();
    void FocusChanged(QWidget* old, QWidget* now);
    bool IsPropagatedCopy(const QKeyEvent* event, QWidget* receiver);

    bool bypass_ = false;
    const QKeyEvent* lastEvent_ = nullptr;
    int lastKey_ = 0;
    quint64 lastTimestamp_ = 0;
    QPointer<QWidget> lastReceiver_;
};

}  // namespace platform::ui
