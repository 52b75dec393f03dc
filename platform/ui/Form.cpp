/*
 * Drives a top-level window through showing, modal runs, closing, focus moves and key dispatch.
 * Window events arrive through the Qt widget, keys and Qt focus changes through the event hub.
 * Show turns activated_ on and Hide turns it off; while it is off, FocusControl just remembers its
 * target in active_. A modal run ends in two stages: a result is stored, then ModalStep asks the
 * close handlers whether it stands. A handler may destroy the form, so FocusControl and
 * DispatchKey hold a copy of alive_ to check afterwards.
 */
#include "platform/ui/Form.h"

#include "platform/ui/Abort.h"
#include "platform/ui/Application.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormWidget.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Menus.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QTimer>

#include <algorithm>

namespace platform::ui {

FormWidget::FormWidget(Form* form) : QWidget(nullptr, Qt::Window), form_(form) {}

void FormWidget::closeEvent(QCloseEvent* event) {
    // The form decides; it hides the window itself when the close goes ahead.
    event->ignore();
    if (form_) form_->WindowCloseRequested();
}

void FormWidget::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (form_ && form_->OnResize) {
        Form* form = form_;
        Application().Guard([form] { form->OnResize(form); });
    }
}

// ---------------------------------------------------------------------------------------------

Form::Form(Component* owner) : WinControl(owner, new FormWidget(this)) {
    // The base setter is named outright: Form::SetVisible would go through Hide instead of just
    // clearing the flag.
    Control::SetVisible(false);
    Widget()->setFocusPolicy(Qt::NoFocus);
    InstallAlignLayout();
    Widget()->resize(400, 300);
    Widget()->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(Widget(), &QWidget::customContextMenuRequested, Widget(),
                     [this](const QPoint& pos) {
                         if (class PopupMenu* menu = GetPopupMenu()) {
                             const QPoint global = Widget()->mapToGlobal(pos);
                             menu->Popup(global.x(), global.y());
                         }
                     });
}

// destroying_ turns later FocusControl calls into no-ops, alive_ tells running calls and pending
// timers that the form is gone, and Detach stops the widget from calling back.
Form::~Form() {
    destroying_ = true;
    *alive_ = false;
    active_ = nullptr;
    if (auto* widget = dynamic_cast<FormWidget*>(Widget())) widget->Detach();
}

void Form::BeforeDestruction() {
    if (destroyNoticeSent_) return;
    destroyNoticeSent_ = true;
    if (OnDestroy) Application().Guard([this] { OnDestroy(this); });
}

void Form::AfterConstruction() {
    // Not wrapped in Guard: an error has to reach CreateForm, which frees the form and rethrows.
    if (OnCreate) OnCreate(this);
}

void Form::SetCaption(const QString& caption) {
    caption_ = caption;
    Widget()->setWindowTitle(caption);
}

void Form::SetBorderStyle(enum BorderStyle style) {
    borderStyle_ = style;
    ApplyWindowFlags();
}

void Form::ApplyWindowFlags() {
    QWidget* w = Widget();
    // Qt hides a window when its flags change, so one that was up has to be shown again at the
    // end.
    const bool wasVisible = w->isVisible();
    Qt::WindowFlags flags = Qt::Window;
    switch (borderStyle_) {
        case BorderStyle::bsNone:
            flags |= Qt::FramelessWindowHint;
            break;
        case BorderStyle::bsDialog:
            flags = Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                    Qt::WindowCloseButtonHint;
            break;
        case BorderStyle::bsToolWindow:
        case BorderStyle::bsSizeToolWin:
            flags = Qt::Tool;
            break;
        case BorderStyle::bsSingle:
            flags |= Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                     Qt::WindowCloseButtonHint;
            break;
        case BorderStyle::bsSizeable:
            break;
    }
    w->setWindowFlags(flags);
    if (wasVisible) w->show();
}

int Form::ClientWidth() const {
    return Widget()->width();
}
int Form::ClientHeight() const {
    return Widget()->height();
}

void Form::SetClientWidth(int width) {
    Widget()->resize(width, Widget()->height());
    Realign();
}

void Form::SetClientHeight(int height) {
    Widget()->resize(Widget()->width(), height);
    Realign();
}

void Form::SetBounds(int left, int top, int width, int height) {
    WinControl::SetBounds(left, top, width, height);
    // With another position the window is not moved here; PlaceOnScreen may place it at the first
    // Show.
    if (position_ == FormPosition::poDesigned) Widget()->move(left, top);
}

void Form::SetVisible(bool visible) {
    if (visible) {
        Show();
    } else {
        Hide();
    }
}

void Form::PlaceOnScreen() {
    QWidget* w = Widget();
    QRect area;
    if (position_ == FormPosition::poScreenCenter || position_ == FormPosition::poDesktopCenter ||
        position_ == FormPosition::poMainFormCenter) {
        if (QScreen* screen = QGuiApplication::primaryScreen()) area = screen->availableGeometry();
    } else if (position_ == FormPosition::poOwnerFormCenter) {
        if (auto* owner = dynamic_cast<Form*>(Owner()); owner && owner->Widget())
            area = owner->Widget()->frameGeometry();
    }
    // On a 1920x1040 area at 0,0 the centre is 959,519, so a 400x300 window moves to 759,369.
    // Without a valid area the window stays put.
    if (area.isValid()) w->move(area.center() - QPoint(w->width() / 2, w->height() / 2));
}

void Form::Show() {
    if (Visible() && Widget()->isVisible()) {
        BringToFront();
        return;
    }
    // Set before OnShow, so the handler already sees the form as visible; an error in it takes the
    // flag back.
    Control::SetVisible(true);
    try {
        if (OnShow) OnShow(this);
    } catch (...) {
        Control::SetVisible(false);
        throw;
    }
    // Done once and after OnShow, so size changes made by that handler count for the fixed size
    // and the centring.
    if (!shownOnce_) {
        shownOnce_ = true;
        if (borderStyle_ == BorderStyle::bsSingle || borderStyle_ == BorderStyle::bsDialog)
            Widget()->setFixedSize(Widget()->size());
        PlaceOnScreen();
    }
    // The window system maps a window it shows in front of the others: it only has to become
    // the active one. A form shown again while it is up is brought to the front instead.
    Widget()->show();
    Widget()->activateWindow();
    if (OnActivate) OnActivate(this);
    // The control to focus enters now, also when it was chosen while the form was hidden.
    Control* first = active_;
    if (!first || !first->CanFocus()) first = FindNextControl(nullptr, true, true);
    // Cleared so that FocusControl sees a real move: with active_ equal to the target it would
    // skip OnEnter. activated_ must be true by then too, or the target would again just be
    // remembered.
    active_ = nullptr;
    activated_ = true;
    if (first) FocusControl(first, false);
}

void Form::BringToFront() {
    Widget()->raise();
    Widget()->activateWindow();
}

void Form::Hide() {
    if (!Visible()) return;
    Control::SetVisible(false);
    activated_ = false;
    Widget()->hide();
    if (OnHide) OnHide(this);
}

int Form::ShowModal() {
    if (Visible() || modal_) throw EInvalidOperation("Cannot make a visible window modal");
    modal_ = true;
    // Left over from an earlier run, these would end the new one at its first ModalStep. They are
    // reset before Show, so a result set in OnShow counts.
    modalEnded_ = false;
    modalResult_ = mrNone;
    // Qt applies a modality change when the window is next shown, so it is set before Show and
    // taken back after Hide.
    Widget()->setWindowModality(Qt::ApplicationModal);
    std::shared_ptr<bool> alive = alive_;
    auto finish = [this, alive] {
        if (!*alive) return;
        Hide();
        modal_ = false;
        Widget()->setWindowModality(Qt::NonModal);
    };
    try {
        Show();
        CurrentDialogDriver().RunModal(*this);
    } catch (...) {
        finish();
        throw;
    }
    finish();
    return modalResult_;
}

void Form::SetModalResult(int result) {
    modalResult_ = result;
    // The result is not acted on here; the next ModalStep finds it. mrNone leaves the run going,
    // so it needs no wake.
    if (modal_ && result != mrNone && qApp) {
        // Wake a modal loop that waits for events.
        QTimer::singleShot(0, qApp, [] {});
    }
}

bool Form::CloseQuery() {
    bool canClose = true;
    if (OnCloseQuery) OnCloseQuery(this, canClose);
    return canClose;
}

void Form::Close() {
    if (modal_) {
        SetModalResult(mrCancel);
        return;
    }
    if (!CloseQuery()) return;
    CloseAction action = CloseAction::caHide;
    if (OnClose) OnClose(this, action);
    switch (action) {
        case CloseAction::caNone:
            break;
        case CloseAction::caHide:
            Hide();
            break;
        case CloseAction::caMinimize:
            Widget()->showMinimized();
            break;
        case CloseAction::caFree:
            Release();
            break;
    }
}

// Decides whether a stored result stands. A refused CloseQuery, an OnClose that picks caNone and
// an error put modalResult_ back to mrNone, and the run goes on. Other actions, caMinimize
// included, let the result stand.
void Form::CloseModal() {
    try {
        CloseAction action = CloseAction::caNone;
        if (CloseQuery()) {
            action = CloseAction::caHide;
            if (OnClose) OnClose(this, action);
        }
        if (action == CloseAction::caNone) modalResult_ = mrNone;
        if (action == CloseAction::caFree) Release();
    } catch (...) {
        modalResult_ = mrNone;
        Application().HandleException(std::current_exception());
    }
}

bool Form::ModalStep() {
    if (modalEnded_) return true;
    if (modalResult_ != mrNone) CloseModal();
    // Tested again because CloseModal may have reset it: an mrCancel refused by OnCloseQuery is
    // mrNone by now, and the step returns false.
    if (modalResult_ != mrNone) modalEnded_ = true;
    return modalEnded_;
}

void Form::WindowCloseRequested() {
    Application().Guard([this] { Close(); });
}

// Deletion waits for the event loop, so the calling handler can return first. The copied flag
// covers a form destroyed before the timer fires, for instance after two Release calls.
void Form::Release() {
    std::shared_ptr<bool> alive = alive_;
    QTimer::singleShot(0, qApp, [this, alive] {
        if (*alive) Free();
    });
}

// --- focus ------------------------------------------------------------------------------------

void Form::SetActiveControl(Control* control) {
    if (control == this) control = nullptr;
    if (!Visible()) {
        // Stored without the CanFocus check, since the control may still be enabled before the
        // form comes up; Show checks it then and falls back to the first tab stop.
        active_ = control;
        return;
    }
    if (control && !control->CanFocus())
        throw EInvalidOperation("Cannot focus a disabled or invisible window");
    FocusControl(control, false);
}

// Drops the form's pointers to a control without running OnExit. The flag goes with the pending
// pointer, because a null target with the flag set would mean a request to clear the focus.
void Form::ForgetControl(Control* control) {
    if (active_ == control) active_ = nullptr;
    if (pendingFocus_ == control) {
        pendingFocus_ = nullptr;
        hasPendingFocus_ = false;
    }
}

// Brings Qt's focus in line with active_. Qt reports the change back through the event hub; during
// a move FocusChanging stops that echo, and outside one the target already equals active_, so no
// handler runs twice.
void Form::ApplyQtFocus(Control* target) {
    QWidget* w = Widget();
    if (!w || !w->isVisible()) return;
    if (target) {
        if (QWidget* focus = target->FocusWidget(); focus && focus->isVisible())
            focus->setFocus(Qt::OtherFocusReason);
    } else if (QWidget* current = QApplication::focusWidget();
               current && w->isAncestorOf(current)) {
        // No control has the focus: the window itself keeps it, so keys still reach the form.
        w->setFocus(Qt::OtherFocusReason);
    }
}

void Form::FocusControl(Control* target, bool byUser) {
    if (destroying_) return;
    if (target == this) target = nullptr;
    if (target && target->ParentForm() != this) return;
    if (!activated_) {
        // Before the window is up (OnShow) the choice is only remembered; the control enters
        // when the form activates.
        active_ = target;
        return;
    }
    if (focusing_) {
        // A handler moved the focus while it was moving: that target wins.
        pendingFocus_ = target;
        hasPendingFocus_ = true;
        return;
    }
    // Already active: no handlers run, but Qt's focus may have drifted, for example to the window
    // itself, and is put back.
    if (target == active_) {
        ApplyQtFocus(target);
        return;
    }
    focusing_ = true;
    hasPendingFocus_ = false;
    std::shared_ptr<bool> alive = alive_;
    // Errors of the handlers below are kept until focusing_ is cleared; an exception leaving
    // earlier would make the form queue later focus requests instead of carrying them out.
    Control* old = active_;
    std::exception_ptr error;
    try {
        if (old) old->FocusLeaving();
        if (old && old->OnExit) old->OnExit(old);
    } catch (...) {
        error = std::current_exception();
    }
    // OnExit destroyed the form: no member may be used any more, and a kept error is dropped.
    if (!*alive) return;
    // Moving from A to B, when A's OnExit asks for C, goes straight to C and B is not entered. The
    // request is looked at before the error, so it also beats a refused exit.
    if (hasPendingFocus_) {
        target = pendingFocus_;
        hasPendingFocus_ = false;
    } else if (error) {
        target = old;  // a refused exit keeps the focus where it was
    }
    active_ = target;
    ApplyQtFocus(target);
    if (!error && target && target != old) {
        try {
            target->FocusEntering();
            if (target->OnEnter) target->OnEnter(target);
        } catch (...) {
            error = std::current_exception();
        }
        if (!*alive) return;
    }
    // Must be cleared before the nested call, which would otherwise queue its target again. When
    // B's OnEnter asks for C, B is active by now, so the nested move runs B's OnExit and then C's
    // OnEnter.
    focusing_ = false;
    if (hasPendingFocus_) {
        hasPendingFocus_ = false;
        Control* next = pendingFocus_;
        if (next != active_ && !error) {
            FocusControl(next, byUser);
        } else {
            ApplyQtFocus(active_);
        }
    }
    // Reported last, once the focus state is consistent again.
    if (error) {
        if (byUser) {
            Application().HandleException(error);
        } else {
            std::rethrow_exception(error);
        }
    }
}

void Form::CollectTabOrder(const WinControl* container, std::vector<Control*>& out) const {
    // Depth first: a container comes before its children, and these before its next sibling.
    for (Control* child : container->TabList()) {
        out.push_back(child);
        if (auto* inner = dynamic_cast<WinControl*>(child)) CollectTabOrder(inner, out);
    }
}

Control* Form::FindNextControl(Control* current, bool goForward, bool checkTabStop) const {
    std::vector<Control*> order;
    CollectTabOrder(this, order);
    if (order.empty()) return nullptr;
    const int n = static_cast<int>(order.size());
    int start = -1;
    if (current) {
        auto it = std::find(order.begin(), order.end(), current);
        if (it != order.end()) start = static_cast<int>(it - order.begin());
    }
    // With no current control, or one not in the list, the search starts so that its first step
    // hits the wanted end: of three controls, forward starts at 2 and looks at 0, backward starts
    // at 0 and looks at 2.
    if (start < 0) start = goForward ? n - 1 : 0;
    for (int step = 1; step <= n; ++step) {
        // Adding n keeps the backward index from going negative, as step is at most n.
        const int i = goForward ? (start + step) % n : (start - step + n) % n;
        Control* candidate = order[static_cast<size_t>(i)];
        if (candidate == current) continue;
        // Containers pass the focus on to their children, like the original platform.
        if (dynamic_cast<WinControl*>(candidate) &&
            !dynamic_cast<WinControl*>(candidate)->TabList().empty())
            continue;
        if (checkTabStop && !candidate->TabStop()) continue;
        if (candidate->CanFocus()) return candidate;
    }
    return nullptr;
}

void Form::SelectNext(Control* current, bool goForward, bool checkTabStop) {
    if (current == this) current = nullptr;
    if (Control* next = FindNextControl(current, goForward, checkTabStop))
        FocusControl(next, false);
}

void Form::SelectFirst() {
    SelectNext(nullptr, true, true);
}

// --- keys ---------------------------------------------------------------------------------------

Button* Form::FindDialogButton(bool isDefault) const {
    std::vector<Control*> order;
    CollectTabOrder(this, order);
    for (Control* control : order) {
        auto* button = dynamic_cast<Button*>(control);
        // A button that can't take the focus is passed over, so a later one with the same role can
        // answer the key.
        if (!button || !button->CanFocus()) continue;
        if (isDefault ? button->Default() : button->Cancel()) return button;
    }
    return nullptr;
}

// Offers the key to four stages in turn; true makes the event hub drop the event. False lets the
// widget handle it, unless replacement was set: the hub then sends the new character as a fresh
// key press.
bool Form::DispatchKey(Control* control, int qtKey, Qt::KeyboardModifiers modifiers,
                       const QString& text, QChar* replacement) {
    if (control == this) control = nullptr;
    // 0 means the key has no virtual code. Stages 1 and 2 are skipped then, but stage 4 can still
    // deliver its character.
    quint16 key = VirtualKeyFromQt(qtKey);
    const ShiftState shift = ShiftFromQt(modifiers);
    std::shared_ptr<bool> alive = alive_;

    // 1. Shortcuts of the pop-up menus from the control up to the form.
    if (key != 0) {
        const ShortCutValue shortCut = ShortCut(key, shift);
        for (Control* c = control ? control : this; c; c = c->Parent()) {
            if (!c->GetPopupMenu()) continue;
            if (MenuItem* item = c->GetPopupMenu()->FindShortCut(shortCut)) {
                Application().Guard([item] { item->Click(); });
                return true;
            }
        }
    }
    // 2. Key down: the form first when it previews keys, then the control.
    if (key != 0) {
        const bool ok = Application().Guard([&] {
            if (keyPreview_ && OnKeyDown) OnKeyDown(this, key, shift);
            if (!*alive) return;
            if (key != 0 && control && control->OnKeyDown) control->OnKeyDown(control, key, shift);
        });
        // A handler that sets key to 0 has used it up, and a false result from Guard counts as
        // used too.
        if (!*alive || !ok || key == 0) return true;
    }
    // 3. Dialog keys: Tab moves through the tab order, Enter/Esc click the default/cancel button.
    if (key == VK_TAB && !(control && control->WantsTab()) && !(shift & (ssCtrl | ssAlt))) {
        Application().Guard([&] { SelectNext(control, !(shift & ssShift), true); });
        return true;
    }
    // Enter and Esc press the dialog buttons only on their own: Alt+Enter or Ctrl+Enter is
    // another key (a shortcut the screen may have disabled) and stays with the control.
    const bool plain = (shift & (ssShift | ssCtrl | ssAlt)) == 0;
    if (plain && ((key == VK_RETURN && !(control && control->WantsReturn())) || key == VK_ESCAPE)) {
        if (Button* button = FindDialogButton(key == VK_RETURN)) {
            Application().Guard([button] { button->Click(); });
            return true;
        }
    }
    // 4. The typed character: the form first when it previews keys, then the control.
    const QChar typed = CharFromKey(qtKey, modifiers, text);
    if (typed.isNull()) return false;
    QChar ch = typed;
    const bool ok = Application().Guard([&] {
        if (keyPreview_ && OnKeyPress) OnKeyPress(this, ch);
        if (!*alive) return;
        if (!ch.isNull() && control && control->OnKeyPress) control->OnKeyPress(control, ch);
    });
    if (!*alive || !ok || ch.isNull()) return true;
    // The control filters the character as the handlers left it, not as typed. Codes below 32,
    // such as Backspace (8), bypass the filter.
    if (control && ch.unicode() >= 32 && !control->FilterChar(ch)) return true;
    // If 'a' was typed and a handler made it 'A', 'A' goes out through replacement and the result
    // is still false.
    if (ch != typed) {
        if (ch.unicode() < 32) return true;  // a changed control character types nothing
        if (replacement) *replacement = ch;
    }
    return false;
}

}  // namespace platform::ui
