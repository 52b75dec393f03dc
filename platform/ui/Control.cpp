/*
 * Ties each control to a Qt widget and keeps a tree of parents beside the tree of owners.
 * SetParent moves the widget, updates the parent's child and tab lists and lets ChildAdded or
 * ChildRemoved bring the layout into line; SetBounds and SetAlign store their values first and
 * then ask RelayoutParent to place the control. A registry leads from a widget back to its
 * control. User clicks run through Application().Guard, while a direct Click lets exceptions reach
 * the caller. Destroying a WinControl frees its children before its own widget goes.
 */
#include "platform/ui/Control.h"

#include "platform/ui/Abort.h"
#include "platform/ui/AlignLayout.h"
#include "platform/ui/Application.h"
#include "platform/ui/EventHub.h"
#include "platform/ui/Form.h"

#include <QFont>
#include <QHash>
#include <QLayout>
#include <QPalette>

#include <algorithm>

namespace platform::ui {

namespace {

QHash<const QWidget*, Control*>& Registry() {
    static QHash<const QWidget*, Control*> registry;
    return registry;
}

}  // namespace

Control::Control(Component* owner, QWidget* widget)
    : Component(owner), widget_(widget), widgetGuard_(widget) {
    EventHub::Ensure();
    Registry().insert(widget, this);
    widget->setFocusPolicy(Qt::NoFocus);
}

Control::~Control() {
    // Must come before parent_ is cleared, since ParentForm climbs that link.
    if (Form* form = ParentForm(); form && form != this) form->ForgetControl(this);
    if (parent_) {
        WinControl* parent = parent_;
        parent_ = nullptr;
        auto& list = parent->controls_;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
        auto& tabs = parent->tabList_;
        tabs.erase(std::remove(tabs.begin(), tabs.end(), this), tabs.end());
    }
    Registry().remove(widget_);
    // Qt may already have deleted the widget along with its parent widget; the guard tells.
    if (widgetGuard_) delete widget_;
    widget_ = nullptr;
}

Control* Control::FromWidget(const QWidget* widget) {
    // Climbs, so an inner widget of a composite one leads to the control around it.
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        if (Control* control = Registry().value(w, nullptr)) return control;
    }
    return nullptr;
}

void Control::SetParent(WinControl* parent) {
    if (parent == parent_) return;
    if (parent_) {
        WinControl* old = parent_;
        auto& list = old->controls_;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
        auto& tabs = old->tabList_;
        tabs.erase(std::remove(tabs.begin(), tabs.end(), this), tabs.end());
        old->ChildRemoved(this);
    }
    parent_ = parent;
    if (!widget_) return;
    if (!parent) {
        widget_->setParent(nullptr);
        return;
    }
    widget_->setParent(parent->ClientWidget());
    parent->controls_.push_back(this);
    // Joins at the end of the tab order.
    if (IsWindowed()) parent->tabList_.push_back(this);
    parent->ChildAdded(this);
    // Qt hides a widget when its parent changes, so the stored visibility is applied again.
    widget_->setVisible(visible_);
    ApplyPalette();
}

Form* Control::ParentForm() const {
    // Starts at the control itself, so a form finds itself.
    for (const Control* c = this; c; c = c->parent_) {
        if (auto* form = dynamic_cast<const Form*>(c)) return const_cast<Form*>(form);
    }
    return nullptr;
}

int Control::Width() const {
    if (width_ >= 0 && align_ == Align::alNone) return width_;
    if (!widget_) return width_;
    // A visible docked control reports the size the layout gave it: with 185 stored and stretched
    // to 600 this returns 600, and 185 again while hidden.
    if (align_ != Align::alNone && widget_->isVisible()) return widget_->width();
    return width_ >= 0 ? width_ : widget_->sizeHint().width();
}

int Control::Height() const {
    if (height_ >= 0 && align_ == Align::alNone) return height_;
    if (!widget_) return height_;
    if (align_ != Align::alNone && widget_->isVisible()) return widget_->height();
    return height_ >= 0 ? height_ : widget_->sizeHint().height();
}

void Control::SetBounds(int left, int top, int width, int height) {
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    RelayoutParent();
}

void Control::SetAlign(enum Align align) {
    align_ = align;
    RelayoutParent();
}

void Control::RelayoutParent() {
    // Without a parent the widget takes its own size, once both sides are known; under a parent
    // that does not use the align layout nothing happens here.
    if (parent_ && parent_->UsesAlignLayout()) {
        parent_->Realign();
    } else if (widget_ && !parent_ && width_ >= 0 && height_ >= 0) {
        widget_->resize(width_, height_);
    }
}

void Control::SetVisible(bool visible) {
    visible_ = visible;
    // Without a parent the widget would open as a window of its own; SetParent applies the stored
    // value later.
    if (widget_ && parent_) widget_->setVisible(visible);
    RelayoutParent();
}

bool Control::Showing() const {
    return visible_ && parent_ && parent_->Showing();
}

void Control::SetEnabled(bool enabled) {
    enabled_ = enabled;
    if (widget_) widget_->setEnabled(enabled);
}

void Control::SetHint(const QString& hint) {
    // Kept even while hints are off, so SetShowHint can bring it back.
    hint_ = hint;
    if (widget_) widget_->setToolTip(showHint_ ? hint : QString());
}

void Control::SetShowHint(bool show) {
    showHint_ = show;
    SetHint(hint_);
}

void Control::SetColor(const QColor& color) {
    color_ = color;
    ApplyPalette();
}

void Control::SetFontColor(const QColor& color) {
    fontColor_ = color;
    ApplyPalette();
}

void Control::ApplyPalette() {
    if (!widget_) return;
    QPalette palette = widget_->palette();
    if (color_.isValid()) {
        // Widgets paint their background from different roles, so all three get the colour.
        palette.setColor(QPalette::Window, color_);
        palette.setColor(QPalette::Base, color_);
        palette.setColor(QPalette::Button, color_);
        widget_->setAutoFillBackground(true);
    }
    if (fontColor_.isValid()) {
        palette.setColor(QPalette::WindowText, fontColor_);
        palette.setColor(QPalette::Text, fontColor_);
        palette.setColor(QPalette::ButtonText, fontColor_);
    }
    widget_->setPalette(palette);
}

bool Control::FontBold() const {
    return widget_ && widget_->font().bold();
}

void Control::SetFontBold(bool bold) {
    if (!widget_) return;
    QFont font = widget_->font();
    font.setBold(bold);
    widget_->setFont(font);
}

int Control::FontSize() const {
    // Qt gives -1 when the font size was set in pixels.
    return widget_ ? widget_->font().pointSize() : 0;
}

void Control::SetFontSize(int pointSize) {
    if (!widget_ || pointSize <= 0) return;
    QFont font = widget_->font();
    font.setPointSize(pointSize);
    widget_->setFont(font);
}

int Control::TabOrder() const {
    if (!parent_ || !IsWindowed()) return -1;
    const auto& tabs = parent_->tabList_;
    auto it = std::find(tabs.begin(), tabs.end(), this);
    return it == tabs.end() ? -1 : static_cast<int>(it - tabs.begin());
}

void Control::SetTabOrder(int order) {
    if (!parent_ || !IsWindowed()) return;
    auto& tabs = parent_->tabList_;
    tabs.erase(std::remove(tabs.begin(), tabs.end(), this), tabs.end());
    // The control is already out of the list: the first of three asking for place 5 is clamped to
    // 2 and becomes the last.
    order = std::clamp(order, 0, static_cast<int>(tabs.size()));
    tabs.insert(tabs.begin() + order, this);
}

void Control::SetTabStop(bool tabStop) {
    tabStop_ = tabStop;
}

bool Control::CanFocus() const {
    if (!IsWindowed()) return false;
    Form* form = ParentForm();
    if (!form) return false;
    // A disabled container rules out the controls inside it as well; tabStop_ plays no part here.
    for (const Control* c = this; c; c = c->parent_) {
        if (!c->enabled_) return false;
    }
    return Showing();
}

bool Control::Focused() const {
    Form* form = ParentForm();
    return form && form->ActiveControl() == this;
}

void Control::SetFocus() {
    Form* form = ParentForm();
    if (!form || !CanFocus())
        throw EInvalidOperation("Cannot focus a disabled or invisible window");
    form->FocusControl(form == this ? nullptr : this, false);
}

void Control::Click() {
    if (OnClick) OnClick(this);
}

void Control::FireUserEvent(const NotifyEvent& handler) {
    if (!handler) return;
    Application().Guard([&] { handler(this); });
}

void Control::UserClick() {
    // Calls the virtual Click, so an override such as Button's runs inside the guard.
    Application().Guard([&] { Click(); });
}

// ---------------------------------------------------------------------------------------------

WinControl::WinControl(Component* owner, QWidget* widget) : Control(owner, widget) {
    // Replaces the NoFocus set by Control's constructor.
    widget->setFocusPolicy(Qt::StrongFocus);
}

WinControl::~WinControl() {
    // Child controls go with their parent, whoever owns them.
    while (!controls_.empty()) {
        // Free makes the child leave controls_ and its owner's list, which ends the loop and keeps
        // the owner from freeing it again.
        Control* child = controls_.back();
        child->Free();
    }
}

void WinControl::InstallAlignLayout() {
    QWidget* client = ClientWidget();
    if (!client || client->layout()) return;
    new AlignLayout(client);
    alignLayout_ = true;
}

void WinControl::SetContentLayout(QLayout* layout) {
    QWidget* client = ClientWidget();
    if (!client) return;
    // Qt takes no second layout on a widget, so the old one has to go before setLayout.
    if (QLayout* old = client->layout()) {
        // Keep the children: only the placing object goes.
        while (QLayoutItem* item = old->takeAt(0)) delete item;
        delete old;
    }
    // From here on ChildAdded and ChildRemoved leave the placing to the new layout.
    alignLayout_ = false;
    client->setLayout(layout);
}

void WinControl::Realign() {
    QWidget* client = ClientWidget();
    if (client && client->layout()) {
        // activate does nothing for a layout that counts as up to date, so it is invalidated
        // first.
        client->layout()->invalidate();
        client->layout()->activate();
        client->updateGeometry();
    }
}

void WinControl::ChildAdded(Control* child) {
    QWidget* client = ClientWidget();
    if (alignLayout_ && client && client->layout() && child->Widget()) {
        client->layout()->addWidget(child->Widget());
        Realign();
    }
}

void WinControl::ChildRemoved(Control* child) {
    QWidget* client = ClientWidget();
    if (alignLayout_ && client && client->layout() && child->Widget()) {
        client->layout()->removeWidget(child->Widget());
        Realign();
    }
}

}  // namespace platform::ui
