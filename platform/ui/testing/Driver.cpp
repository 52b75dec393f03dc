/*
 * Acts on controls as a user would, for tests: it moves the focus, sends key events to the widget
 * that takes them, clicks buttons and picks items. Typing, pasting and single keys all end in
 * SendKey, which delivers straight to the widget. The actions then call Settle, so that queued
 * events have been handled by the time the test looks at the outcome.
 */
#include "platform/ui/testing/Driver.h"

#include "platform/ui/Application.h"
#include "platform/ui/Form.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Lists.h"
#include "platform/ui/Menus.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

namespace platform::ui::testing {

namespace {

// In an editable combo box the inner line edit receives the typing, so keys are sent there rather
// than to the box.
QWidget* KeyTarget(Control& control) {
    QWidget* widget = control.FocusWidget();
    if (auto* combo = qobject_cast<QComboBox*>(widget); combo && combo->lineEdit())
        return combo->lineEdit();
    return widget;
}

void SendKey(QWidget* target, int qtKey, Qt::KeyboardModifiers modifiers, const QString& text) {
    if (!target) return;
    QKeyEvent press(QEvent::KeyPress, qtKey, modifiers, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, qtKey, modifiers, text);
    QApplication::sendEvent(target, &release);
}

QString TextOfKey(quint16 key, ShiftState shift) {
    switch (key) {
        case VK_RETURN:
            return QStringLiteral("\r");
        case VK_ESCAPE:
            return QString(QChar(27));
        case VK_TAB:
            return QStringLiteral("\t");
        case VK_BACK:
            return QString(QChar(8));
        case VK_SPACE:
            return QStringLiteral(" ");
        default:
            break;
    }
    // With Ctrl or Alt held a letter or digit carries no text, so it can act as a shortcut instead
    // of being typed.
    if (shift & (ssCtrl | ssAlt)) return QString();
    // Letter keys have the codes of the capitals: 'A' is 65, and adding 32 gives 97, 'a', when
    // Shift is up.
    if (key >= 'A' && key <= 'Z') return QString(QChar(shift & ssShift ? key : key + 32));
    if (key >= '0' && key <= '9') return QString(QChar(key));
    return QString();
}

}  // namespace

void Settle() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

bool Focus(Control& control) {
    Form* form = control.ParentForm();
    if (!form || !control.CanFocus()) return false;
    form->FocusControl(&control, true);
    Settle();
    // False when the focus ended up elsewhere, for instance because the control that had it
    // refused to let go.
    return form->ActiveControl() == &control;
}

bool Click(Control& control) {
    // A disabled parent blocks the click just as a disabled control does.
    for (const Control* c = &control; c; c = c->Parent()) {
        if (!c->Enabled()) return false;
    }
    if (!control.Showing()) return false;
    auto* button = qobject_cast<QAbstractButton*>(control.Widget());
    // Windowed buttons take the focus when pressed; a refused exit of the focused control keeps
    // the focus there and the click does not happen.
    if (control.IsWindowed() && button && control.TabStop()) {
        if (!Focus(control)) return false;
    }
    if (button) {
        button->click();
    } else {
        Application().Guard([&control] { control.Click(); });
    }
    Settle();
    return true;
}

void Type(Control& control, const QString& text) {
    if (control.IsWindowed()) Focus(control);
    QWidget* target = KeyTarget(control);
    for (QChar ch : text) {
        // Punctuation and accented letters keep key code 0; the event's text alone carries the
        // character.
        int qtKey = 0;
        Qt::KeyboardModifiers modifiers = Qt::NoModifier;
        const QChar upper = ch.toUpper();
        if (upper >= QLatin1Char('A') && upper <= QLatin1Char('Z')) {
            qtKey = Qt::Key_A + (upper.unicode() - 'A');
            if (ch.isUpper()) modifiers = Qt::ShiftModifier;
        } else if (ch >= QLatin1Char('0') && ch <= QLatin1Char('9')) {
            qtKey = Qt::Key_0 + (ch.unicode() - '0');
        } else if (ch == QLatin1Char(' ')) {
            qtKey = Qt::Key_Space;
        } else if (ch == QLatin1Char('\r') || ch == QLatin1Char('\n')) {
            qtKey = Qt::Key_Return;
            // Both line break characters are typed as Return with "\r", so a "\r\n" in the text
            // presses it twice.
            ch = QLatin1Char('\r');
        }
        SendKey(target, qtKey, modifiers, QString(ch));
    }
    Settle();
}

// The text stays on the clipboard afterwards.
void Paste(Control& control, const QString& text) {
    if (QClipboard* clipboard = QGuiApplication::clipboard()) clipboard->setText(text);
    PressKeyIn(control, 'V', ssCtrl);
}

void PressKey(Form& form, quint16 key, ShiftState shift) {
    Control* active = form.ActiveControl();
    QWidget* target = active ? KeyTarget(*active) : form.Widget();
    int qtKey = QtKeyFromVirtual(key);
    // Qt reports Shift+Tab as a key of its own, Key_Backtab.
    if (key == VK_TAB && (shift & ssShift)) qtKey = Qt::Key_Backtab;
    SendKey(target, qtKey, QtModifiersFromShift(shift), TextOfKey(key, shift));
    Settle();
}

void PressKeyIn(Control& control, quint16 key, ShiftState shift) {
    Form* form = control.ParentForm();
    if (!form) return;
    // If the focus is refused, the key goes to the control that kept it. Passing the form itself
    // leaves the focus alone.
    if (&control != form) Focus(control);
    PressKey(*form, key, shift);
}

void SelectItem(ComboBox& combo, int index) {
    Focus(combo);
    auto* box = qobject_cast<QComboBox*>(combo.Widget());
    if (!box || index < 0 || index >= box->count()) return;
    box->setCurrentIndex(index);
    // Qt does not emit activated when code sets the index, so the signal of a user's choice is
    // sent by hand.
    emit box->activated(index);
    Settle();
}

void SelectItem(RadioGroup& group, int index) {
    if (auto* button = qobject_cast<QAbstractButton*>(group.ItemWidget(index))) {
        Focus(group);
        button->click();
    }
    Settle();
}

void SelectTab(PageControl& pages, TabSheet& sheet) {
    pages.UserSelectTab(&sheet);
    Settle();
}

void ChooseMenuItem(MenuItem& item) {
    // A disabled or hidden item is ignored without a sign to the test.
    if (!item.Enabled() || !item.Visible()) return;
    Application().Guard([&item] { item.Click(); });
    Settle();
}

}  // namespace platform::ui::testing
