#pragma once
// Drives forms the way a user does: every action goes through Qt events and the same dispatch a
// window uses, so handlers run in the same order and inside the same error guard.

#include <QString>

#include "platform/ui/Types.h"

namespace platform::ui {
class ComboBox;
class Control;
class Form;
class MenuItem;
class PageControl;
class RadioGroup;
class TabSheet;
}  // namespace platform::ui

namespace platform::ui::testing {

// Moves the focus to a control as a click into it would (OnExit of the old, OnEnter of the new).
// False when the control cannot take the focus.
bool Focus(Control& control);
// Clicks a control: buttons, check boxes and radio buttons take the focus first, speed buttons
// never do. False when the control is disabled or hidden (nothing happens then).
bool Click(Control& control);
// Types text into a control (focusing it first), one key at a time.
void Type(Control& control, const QString& text);
// Pastes text into a control as Ctrl+V does (focusing it first): the text goes through the
// system clipboard and reaches the control past its key filters.
void Paste(Control& control, const QString& text);
// Presses a key in the focused control of the form (or in the form when none has the focus).
void PressKey(Form& form, quint16 key, ShiftState shift = 0);
// Presses a key in a given control (focusing it first).
void PressKeyIn(Control& control, quint16 key, ShiftState shift = 0);
// Picks an item of a combo box or radio group as the user does.
void SelectItem(ComboBox& combo, int index);
void SelectItem(RadioGroup& group, int index);
// Clicks the tab of a sheet.
void SelectTab(PageControl& pages, TabSheet& sheet);
// Chooses a menu item (as from the pop-up menu).
void ChooseMenuItem(MenuItem& item);
// Lets queued work run (released forms, deferred calls) and advances a running modal form.
void Settle();

}  // namespace platform::ui::testing
