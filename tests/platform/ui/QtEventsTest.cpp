// Keys as the window system delivers them: an event the focused widget ignores travels up to
// its parents, and the form must still see it exactly once.

#include <QLineEdit>
#include <QtTest/QTest>

#include "EntryForm.h"
#include "platform/ui/Menus.h"

namespace platform::ui::test {
namespace {

using QtEventsTest = UiTest;

TEST_F(QtEventsTest, AKeyTheWidgetIgnoresReachesTheFormOnce) {
    EntryForm form;
    form.SetKeyPreview(true);
    int formKeys = 0;
    int editKeys = 0;
    form.OnKeyDown = [&formKeys](Component*, quint16& key, ShiftState) {
        if (key == VK_F3) ++formKeys;
    };
    form.Edit1->OnKeyDown = [&editKeys](Component*, quint16& key, ShiftState) {
        if (key == VK_F3) ++editKeys;
    };
    form.Show();
    QTest::keyClick(form.Edit1->Widget(), Qt::Key_F3);
    QTest::keyClick(form.Edit1->Widget(), Qt::Key_F3);
    EXPECT_EQ(formKeys, 2);
    EXPECT_EQ(editKeys, 2);
}

TEST_F(QtEventsTest, ShortcutsAndTypingThroughRealKeyEvents) {
    EntryForm form;
    auto* menu = new PopupMenu(&form);
    auto* grava = new MenuItem(&form);
    grava->SetShortCut(ShortCut('S', ssCtrl));
    int saves = 0;
    grava->OnClick = [&saves](Component*) { ++saves; };
    menu->Add(grava);
    form.SetPopupMenu(menu);
    int changes = 0;
    form.Edit2->OnChange = [&changes](Component*) { ++changes; };
    form.Show();
    form.Edit2->SetFocus();
    QTest::keyClicks(form.Edit2->Widget(), "ab");
    QTest::keyClick(form.Edit2->Widget(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(form.Edit2->Text(), "ab");
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(saves, 1);
}

TEST_F(QtEventsTest, KeysOfAnotherWindowAreLeftAlone) {
    EntryForm form;
    form.SetKeyPreview(true);
    int formKeys = 0;
    form.OnKeyDown = [&formKeys](Component*, quint16&, ShiftState) { ++formKeys; };
    form.Show();
    QLineEdit popup;  // a window of its own, like an open combo box list
    popup.setParent(form.Widget(), Qt::Popup);
    QTest::keyClick(&popup, Qt::Key_Return);
    EXPECT_EQ(formKeys, 0);
}

}  // namespace
}  // namespace platform::ui::test
