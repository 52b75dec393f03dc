#pragma once
// The application object of a library: owner of the library's long-lived forms, the place where
// uncaught exceptions of event handlers end up, and the door to the message loop.

#include "platform/ui/Component.h"

#include <QString>

#include <exception>
#include <functional>

namespace platform::ui {

class ApplicationObject : public Component {
  public:
    ApplicationObject();
    ~ApplicationObject() override;

    QString ClassName() const override { return QStringLiteral("TApplication"); }

    // Receives every exception that escapes an event handler, except the silent abort.
    // When unset, the exception's message is shown as an error dialog.
    std::function<void(std::exception_ptr)> OnException;

    // Routes an exception: the silent abort is dropped, anything else goes to OnException.
    void HandleException(std::exception_ptr error);

    // Runs an event handler; an exception it raises is handled here and false is returned.
    bool Guard(const std::function<void()>& handler);

    // Lets pending window messages (and released forms) run.
    void ProcessMessages();

    // The application's message box (text, caption, MB_* flags); returns the ID* of the button.
    int MessageBox(const QString& text, const QString& caption, unsigned flags);

    QString Title() const { return title_; }
    void SetTitle(const QString& title) { title_ = title; }

    // Frees every component the application owns (the library's shut-down calls this).
    void DestroyComponents();

  private:
    QString title_;
};

// The application object of this library, created on first use.
ApplicationObject& Application();
// Frees the application object (with what it owns) and takes the form layer's hooks off the
// running Qt application; the library's shut-down calls this before it is unloaded. A later
// Application() call starts afresh.
void ShutdownApplication();

// The text of an exception as the user would read it.
QString ExceptionMessage(std::exception_ptr error);

// True when the exception is the silent abort.
bool IsAbort(std::exception_ptr error);

}  // namespace platform::ui
