#pragma once
// Making a form's components in one line, as the form designer did: each one owned by the form
// (which frees it), named as the system names it and put on its parent; and binding an event
// to a member handler, so that a descendant form that overrides the handler is the one called.
//
//     Panel1 = Create<Panel>(this, "Panel1", this);
//     B_Grava = Create<SpeedButton>(this, "B_Grava", ToolBar1, "&Grava", "Gravar e fechar a tela");
//     Grava1 = Create<MenuItem>(this, "Grava1", PopupMenu1, "&Grava", ShortCut('S', ssCtrl));
//     bindClick(B_Grava, this, &TF_Tela::B_GravaClick);
//     bindEvent(OnShow, this, &TF_Tela::FormShow);

#include "platform/ui/Component.h"
#include "platform/ui/Control.h"
#include "platform/ui/Menus.h"
#include "platform/ui/Types.h"

#include <QString>

#include <concepts>
#include <functional>
#include <utility>

namespace platform::ui {

// A component that `owner` owns and frees, under the name the form gives it.
template <class T>
requires std::derived_from<T, Component> T* Create(Component* owner, const QString& name) {
    auto* component = new T(owner);
    component->SetName(name);
    return component;
}

// A control put on `parent` (a form, panel, tool bar or group box).
template <class T>
requires std::derived_from<T, Control> T* Create(Component* owner, const QString& name,
                                                 WinControl* parent) {
    T* control = Create<T>(owner, name);
    control->SetParent(parent);
    return control;
}

// A control with a caption (a speed button on a tool bar, a button, a label, a check box) and
// the hint it shows.
template <class T>
requires std::derived_from<T, Control> && requires(T& control, const QString& text) {
    control.SetCaption(text);
}
T* Create(Component* owner, const QString& name, WinControl* parent, const QString& caption,
          const QString& hint = QString()) {
    T* control = Create<T>(owner, name, parent);
    control->SetCaption(caption);
    if (!hint.isEmpty()) control->SetHint(hint);
    return control;
}

// An item added to a pop-up menu, with its caption ("-" for a line), shortcut and hint.
template <class T>
requires std::derived_from<T, MenuItem> T* Create(Component* owner, const QString& name,
                                                  PopupMenu* menu, const QString& caption,
                                                  ShortCutValue shortCut = 0,
                                                  const QString& hint = QString()) {
    T* item = Create<T>(owner, name);
    item->SetCaption(caption);
    item->SetShortCut(shortCut);
    if (!hint.isEmpty()) item->SetHint(hint);
    menu->Add(item);
    return item;
}

// Binds an event (OnShow, OnKeyPress, OnClose, a dataset's AfterOpen...) to a member function of
// `form`, called through the object: a descendant's override runs.
template <class Event, class Owner, class Handler>
void bindEvent(Event& event, Owner* form, Handler handler) {
    event = [form, handler](auto&&... arguments) {
        std::invoke(handler, form, std::forward<decltype(arguments)>(arguments)...);
    };
}

// Binds the click of a control or a menu item to a member handler of `form`.
template <class Sender, class Owner, class Handler>
void bindClick(Sender* sender, Owner* form, Handler handler) {
    bindEvent(sender->OnClick, form, handler);
}

}  // namespace platform::ui
