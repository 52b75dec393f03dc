/*
 * Keeps one application object and decides what becomes of exceptions. Guard runs a handler and
 * passes what it throws to HandleException, which drops the silent abort, offers the rest to
 * OnException and falls back to a message box. ShutdownApplication frees the object with its
 * components before the event hub goes.
 */
#include "platform/ui/Application.h"

#include "platform/ui/Abort.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EventHub.h"

#include <QCoreApplication>
#include <QEventLoop>

#include <memory>

namespace platform::ui {

ApplicationObject::ApplicationObject() : Component(nullptr) {}

ApplicationObject::~ApplicationObject() = default;

void ApplicationObject::DestroyComponents() {
    DestroyOwnedComponents();
}

bool IsAbort(std::exception_ptr error) {
    if (!error) return false;
    try {
        // Rethrowing is the way to learn the type behind an exception_ptr.
        std::rethrow_exception(error);
    } catch (const EAbort&) {
        return true;
    } catch (...) {
        return false;
    }
}

QString ExceptionMessage(std::exception_ptr error) {
    if (!error) return QString();
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("Unknown error");
    }
}

void ApplicationObject::HandleException(std::exception_ptr error) {
    if (!error || IsAbort(error)) return;
    if (OnException) {
        try {
            OnException(error);
            return;
        } catch (...) {
            // The handler itself failed: fall back to the plain message below.
            error = std::current_exception();
            // From here on error is the handler's own failure, so that message is shown in place
            // of the first one; a handler may also abort silently.
            if (IsAbort(error)) return;
        }
    }
    MessageDlg(ExceptionMessage(error), MsgDlgType::mtError, mbOK);
}

bool ApplicationObject::Guard(const std::function<void()>& handler) {
    try {
        handler();
        return true;
    } catch (...) {
        HandleException(std::current_exception());
        // False also covers the silent abort, which shows nothing.
        return false;
    }
}

// Event handlers run inside this call, so objects of the caller may have changed or gone when it
// returns.
void ApplicationObject::ProcessMessages() {
    if (!QCoreApplication::instance()) return;
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

int ApplicationObject::MessageBox(const QString& text, const QString& caption, unsigned flags) {
    return ApplicationMessageBox(text, caption, flags);
}

namespace {
std::unique_ptr<ApplicationObject>& ApplicationInstance() {
    static std::unique_ptr<ApplicationObject> application;
    return application;
}
}  // namespace

ApplicationObject& Application() {
    auto& application = ApplicationInstance();
    if (!application) application = std::make_unique<ApplicationObject>();
    return *application;
}

void ShutdownApplication() {
    ApplicationInstance().reset();
    EventHub::Shutdown();
}

}  // namespace platform::ui
