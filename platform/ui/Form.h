#pragma once
// Forms: top-level windows with the life cycle, close protocol, modal run, focus tracking and
// keyboard dispatch (shortcuts, key preview, dialog keys) of the system's screens.

#include "platform/ui/Control.h"

#include <QString>

#include <functional>
#include <memory>
#include <utility>

namespace platform::ui {

class Button;

using CloseEvent = std::function<void(Component* sender, CloseAction& action)>;
using CloseQueryEvent = std::function<void(Component* sender, bool& canClose)>;

class Form : public WinControl {
  public:
    explicit Form(Component* owner);
    ~Form() override;

    QString ClassName() const override { return QStringLiteral("TForm"); }

    QString Caption() const { return caption_; }
    void SetCaption(const QString& caption);
    enum BorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(enum BorderStyle style);
    FormPosition Position() const { return position_; }
    void SetPosition(FormPosition position) { position_ = position; }
    bool KeyPreview() const { return keyPreview_; }
    void SetKeyPreview(bool preview) { keyPreview_ = preview; }
    int ClientWidth() const;
    int ClientHeight() const;
    void SetClientWidth(int width);
    void SetClientHeight(int height);

    bool Showing() const override { return Visible(); }
    // Left/Top place the window on the screen when the position is poDesigned.
    void SetBounds(int left, int top, int width, int height) override;
    void SetVisible(bool visible) override;

    // Shows the form: OnShow, then the window, OnActivate and the focus of the active control
    // (OnEnter). Errors of these handlers reach the caller.
    void Show();
    void Hide();
    // Runs the form modally through the modal driver and returns its modal result.
    int ShowModal();
    bool Modal() const { return modal_; }
    int ModalResult() const { return modalResult_; }
    void SetModalResult(int result);
    // Closes the form as the original platform does: a modal form gets mrCancel and the modal
    // run ends after OnCloseQuery/OnClose agree; a modeless one asks them now.
    void Close();
    // Frees the form once pending messages have run (safe from its own handlers).
    void Release();
    virtual bool CloseQuery();

    Control* ActiveControl() const { return active_; }
    // Moves the focus (OnExit of the old control, OnEnter of the new one); nullptr takes the
    // focus away from every control.
    void SetActiveControl(Control* control);
    // The next focusable control after `current` in tab order (wrapping), or nullptr.
    Control* FindNextControl(Control* current, bool goForward, bool checkTabStop) const;
    void SelectNext(Control* current, bool goForward, bool checkTabStop);
    void SelectFirst();

    NotifyEvent OnCreate;
    NotifyEvent OnShow;
    NotifyEvent OnHide;
    NotifyEvent OnActivate;
    NotifyEvent OnDestroy;
    NotifyEvent OnResize;
    CloseEvent OnClose;
    CloseQueryEvent OnCloseQuery;

    // Runs OnCreate; CreateForm calls it once the whole form is built.
    void AfterConstruction();

    // --- used by the controls, the event hub and the modal drivers ---
    // Moves the focus; byUser routes errors of OnExit/OnEnter to the application object
    // instead of raising them.
    void FocusControl(Control* target, bool byUser);
    bool FocusChanging() const { return focusing_; }
    void ForgetControl(Control* control);
    // Dispatches a key typed in `control` (or in the form). Returns true when the key was used
    // and must not reach the widget; `replacement` receives a changed character to type instead.
    bool DispatchKey(Control* control, int qtKey, Qt::KeyboardModifiers modifiers,
                     const QString& text, QChar* replacement);
    // One step of a modal run: true when the run is over (OnCloseQuery/OnClose agreed).
    bool ModalStep();
    // The user closed the window with its close box.
    void WindowCloseRequested();

  protected:
    void BeforeDestruction() override;

  private:
    void CloseModal();
    void ApplyQtFocus(Control* target);
    void ApplyWindowFlags();
    void PlaceOnScreen();
    void BringToFront();
    Button* FindDialogButton(bool isDefault) const;
    void CollectTabOrder(const WinControl* container, std::vector<Control*>& out) const;

    QString caption_;
    enum BorderStyle borderStyle_ = BorderStyle::bsSizeable;
    FormPosition position_ = FormPosition::poDesigned;
    bool keyPreview_ = false;
    bool modal_ = false;
    bool modalEnded_ = false;
    int modalResult_ = mrNone;
    bool shownOnce_ = false;
    bool activated_ = false;
    bool destroying_ = false;
    bool destroyNoticeSent_ = false;
    Control* active_ = nullptr;
    bool focusing_ = false;
    bool hasPendingFocus_ = false;
    Control* pendingFocus_ = nullptr;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// Builds a form and runs its OnCreate once every member exists (the most derived constructor has
// finished). An error of OnCreate frees the form and reaches the caller.
template <class T, class... Args>
T* CreateForm(Args&&... args) {
    T* form = new T(std::forward<Args>(args)...);
    try {
        form->AfterConstruction();
    } catch (...) {
        form->Free();
        throw;
    }
    return form;
}

}  // namespace platform::ui
