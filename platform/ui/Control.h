#pragma once
// Controls: components that own a Qt widget and expose the properties and events the system's
// screens use. `WinControl` can hold child controls and keeps their tab order.

#include "platform/ui/Component.h"
#include "platform/ui/Types.h"

#include <QColor>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <vector>

namespace platform::ui {

class Form;
class PopupMenu;
class WinControl;

using NotifyEvent = std::function<void(Component* sender)>;
using KeyEvent = std::function<void(Component* sender, quint16& key, ShiftState shift)>;
using KeyPressEvent = std::function<void(Component* sender, QChar& key)>;

class Control : public Component {
  public:
    // Takes ownership of the widget.
    Control(Component* owner, QWidget* widget);
    ~Control() override;

    QString ClassName() const override { return QStringLiteral("TControl"); }

    QWidget* Widget() const { return widget_; }
    WinControl* Parent() const { return parent_; }
    void SetParent(WinControl* parent);
    // The form this control sits on (itself for a form), or nullptr.
    Form* ParentForm() const;

    int Left() const { return left_; }
    int Top() const { return top_; }
    int Width() const;
    int Height() const;
    void SetLeft(int left) { SetBounds(left, top_, width_, height_); }
    void SetTop(int top) { SetBounds(left_, top, width_, height_); }
    void SetWidth(int width) { SetBounds(left_, top_, width, height_); }
    void SetHeight(int height) { SetBounds(left_, top_, width_, height); }
    virtual void SetBounds(int left, int top, int width, int height);
    enum Align Align() const { return align_; }
    void SetAlign(enum Align align);

    bool Visible() const { return visible_; }
    virtual void SetVisible(bool visible);
    // Visible here and in every parent up to a form that is showing.
    virtual bool Showing() const;
    bool Enabled() const { return enabled_; }
    virtual void SetEnabled(bool enabled);

    QString Hint() const { return hint_; }
    void SetHint(const QString& hint);
    bool ShowHint() const { return showHint_; }
    void SetShowHint(bool show);

    QColor Color() const { return color_; }
    virtual void SetColor(const QColor& color);
    QColor FontColor() const { return fontColor_; }
    virtual void SetFontColor(const QColor& color);
    bool FontBold() const;
    void SetFontBold(bool bold);
    int FontSize() const;
    void SetFontSize(int pointSize);

    // Named Get... so that forms can still name the PopupMenu class in their own code.
    class PopupMenu* GetPopupMenu() const {
        return popupMenu_;
    }
    void SetPopupMenu(class PopupMenu* menu) { popupMenu_ = menu; }

    // Keyboard focus: only windowed controls (edits, buttons, boxes) can take it.
    virtual bool IsWindowed() const { return false; }
    int TabOrder() const;
    void SetTabOrder(int order);
    bool TabStop() const { return tabStop_; }
    void SetTabStop(bool tabStop);
    bool CanFocus() const;
    bool Focused() const;
    // Moves the focus here; the previous control's OnExit and this OnEnter run, and an error
    // they raise reaches the caller.
    void SetFocus();

    NotifyEvent OnClick;
    NotifyEvent OnDblClick;
    NotifyEvent OnEnter;
    NotifyEvent OnExit;
    KeyEvent OnKeyDown;
    KeyEvent OnKeyUp;
    KeyPressEvent OnKeyPress;

    // Runs the control's click as code does (errors reach the caller).
    virtual void Click();

    // Key handling of the control itself, after the handlers: Enter makes a new line in a memo,
    // Tab is kept by controls that type it.
    virtual bool WantsReturn() const { return false; }
    virtual bool WantsTab() const { return false; }
    // Filters a typed character before the widget sees it: returns false to drop it, and may
    // replace it (upper case, decimal comma).
    virtual bool FilterChar(QChar& ch) const {
        (void)ch;
        return true;
    }
    // The control's own work when the focus arrives or leaves, before OnEnter/OnExit run
    // (a numeric edit formats its value, a data-aware edit writes its field).
    virtual void FocusEntering() {}
    virtual void FocusLeaving() {}
    // The widget that receives keys and focus (an inner editor for composite widgets).
    virtual QWidget* FocusWidget() const { return Widget(); }

    // The control owning a widget (walking up the widget's parents), or nullptr.
    static Control* FromWidget(const QWidget* widget);

  protected:
    // Runs a handler as the event dispatch does: an exception goes to the application object.
    void FireUserEvent(const NotifyEvent& handler);
    // Runs a user's click: OnClick inside the guard.
    void UserClick();
    void ApplyPalette();
    void RelayoutParent();

  private:
    friend class WinControl;
    friend class Form;

    QWidget* widget_;
    QPointer<QWidget> widgetGuard_;  // tells whether Qt already deleted the widget
    WinControl* parent_ = nullptr;
    int left_ = 0;
    int top_ = 0;
    int width_ = -1;  // -1: the widget's natural size
    int height_ = -1;
    enum Align align_ = Align::alNone;
    bool visible_ = true;
    bool enabled_ = true;
    bool tabStop_ = true;
    bool showHint_ = true;
    QString hint_;
    QColor color_;
    QColor fontColor_;
    class PopupMenu* popupMenu_ = nullptr;
};

class WinControl : public Control {
  public:
    WinControl(Component* owner, QWidget* widget);
    ~WinControl() override;

    QString ClassName() const override { return QStringLiteral("TWinControl"); }
    bool IsWindowed() const override { return true; }

    int ControlCount() const { return static_cast<int>(controls_.size()); }
    Control* Controls(int index) const { return controls_.at(static_cast<size_t>(index)); }
    // Windowed children in tab order.
    const std::vector<Control*>& TabList() const { return tabList_; }

    // Whether children are placed by Left/Top/Width/Height and Align (the default) or by a Qt
    // layout the screen installs with SetContentLayout.
    virtual QWidget* ClientWidget() const { return Widget(); }
    // Replaces Align-based placement by a Qt layout; add children's widgets to it yourself.
    void SetContentLayout(class QLayout* layout);
    bool UsesAlignLayout() const { return alignLayout_; }

    // Asks the layout to place the children again (after a geometry change of a child).
    void Realign();

  protected:
    virtual void ChildAdded(Control* child);
    virtual void ChildRemoved(Control* child);
    void InstallAlignLayout();

  private:
    friend class Control;
    std::vector<Control*> controls_;
    std::vector<Control*> tabList_;
    bool alignLayout_ = false;
};

}  // namespace platform::ui
