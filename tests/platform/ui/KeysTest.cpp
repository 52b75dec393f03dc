/*
 * Follows a key pressed on an entry form through the places that may answer it: menu shortcuts,
 * the form's preview handlers, the focused control's handlers, and the default and cancel buttons.
 * Handlers write to the form's log or count their calls, which shows who saw the key and in what
 * order. They take the key by reference, so changing it changes what the next one sees and
 * clearing it ends its way. Showing and focusing also write to the log, so tests clear it before
 * the key or read only its last line.
 */
#include <functional>

#include "EntryForm.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Menus.h"
#include "platform/ui/testing/DialogScript.h"
#include "platform/ui/testing/Driver.h"

namespace platform::ui::test {
namespace {

namespace drive = platform::ui::testing;

// The entry form with the record editor's pop-up menu: shortcuts that act anywhere on the form.
class MenuForm : public EntryForm {
  public:
    // The menu has to exist before Item is called, since Item adds to it. A key without modifiers
    // is its own shortcut value; Ctrl+S needs ShortCut() to combine the two.
    MenuForm() {
        PopupMenu1 = new PopupMenu(this);
        SetPopupMenu(PopupMenu1);
        Grava1 = Item("Grava1", "&Grava", ShortCut('S', ssCtrl));
        Localiza1 = Item("Localiza1", "&Localiza", VK_F3);
        Sair1 = Item("Sair1", "&Sair", VK_ESCAPE);
        Novo1 = Item("Novo1", "&Novo", VK_INSERT);
    }
    // The log entry is built from the item's name, as in Grava1.Click. A test may assign another
    // OnClick later.
    MenuItem* Item(const QString& name, const QString& caption, ShortCutValue shortCut) {
        auto* item = new MenuItem(this);
        item->SetName(name);
        item->SetCaption(caption);
        item->SetShortCut(shortCut);
        item->OnClick = log.Note(name + ".Click");
        PopupMenu1->Add(item);
        return item;
    }
    PopupMenu* PopupMenu1;
    MenuItem* Grava1;
    MenuItem* Localiza1;
    MenuItem* Sair1;
    MenuItem* Novo1;
};

using KeysTest = UiTest;

TEST_F(KeysTest, MenuShortcutsActFromAnyControlOfTheForm) {
    struct Case {
        const char* name;
        quint16 key;
        ShiftState shift;
        std::function<void(MenuForm&)> arrange;
        QStringList expected;
    };
    const std::vector<Case> cases = {
        {"Ctrl+S in an edit on a panel", 'S', ssCtrl, [](MenuForm&) {}, {"Grava1.Click"}},
        {"F3", VK_F3, 0, [](MenuForm&) {}, {"Localiza1.Click"}},
        {"Esc", VK_ESCAPE, 0, [](MenuForm&) {}, {"Sair1.Click"}},
        {"Insert", VK_INSERT, 0, [](MenuForm&) {}, {"Novo1.Click"}},
        {"plain S types a letter", 'S', 0, [](MenuForm&) {}, {}},
        {"disabled item lets the key through",
         'S',
         ssCtrl,
         [](MenuForm& f) { f.Grava1->SetEnabled(false); },
         {}},
        {"hidden item lets the key through",
         VK_F3,
         0,
         [](MenuForm& f) { f.Localiza1->SetVisible(false); },
         {}},
        {"the control's own menu comes first",
         VK_F3,
         0,
         [](MenuForm& f) {
             // Two enabled items now answer to F3, this one and the form's Localiza1. The log must
             // hold Own.Click alone, so the key is spent on the first.
             auto* own = new PopupMenu(&f);
             auto* item = new MenuItem(&f);
             item->SetShortCut(VK_F3);
             item->OnClick = f.log.Note("Own.Click");
             own->Add(item);
             f.Edit2->SetPopupMenu(own);
         },
         {"Own.Click"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MenuForm form;
        c.arrange(form);
        form.Show();
        drive::Focus(*form.Edit2);
        form.log.Clear();
        drive::PressKey(form, c.key, c.shift);
        EXPECT_EQ(form.log.lines, c.expected);
    }
}

TEST_F(KeysTest, ADisabledItemsKeyReachesTheControlOrTheDefaultButton) {
    // A screen whose rights disabled an item: its key does what it does without the item.
    struct Case {
        const char* name;
        quint16 key;
        ShiftState shift;
        bool itemEnabled;
        QStringList expected;
    };
    // The number logged is the key code, 45 for Ins and 13 for Enter. With the item disabled,
    // plain Enter goes to the edit and then clicks the default button, while Alt+Enter stops at
    // the edit.
    const std::vector<Case> cases = {
        {"Ins, item disabled", VK_INSERT, 0, false, {"Edit2.KeyDown 45"}},
        {"Ins, item enabled", VK_INSERT, 0, true, {"Item.Click"}},
        {"Alt+Enter, item disabled", VK_RETURN, ssAlt, false, {"Edit2.KeyDown 13"}},
        {"Enter, item disabled", VK_RETURN, 0, false, {"Edit2.KeyDown 13", "Button1.Click"}},
        {"Enter, item enabled", VK_RETURN, 0, true, {"Item.Click"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MenuForm form;
        auto* item = new MenuItem(&form);
        item->SetShortCut(ShortCut(c.key, c.shift));
        item->OnClick = form.log.Note("Item.Click");
        item->SetEnabled(c.itemEnabled);
        form.PopupMenu1->Add(item);
        // Otherwise two items would share Ins, and in the disabled case Novo1 could take the key.
        form.Novo1->SetShortCut(0);  // the test's own item takes Ins
        form.Button1->SetDefault(true);
        form.Edit2->OnKeyDown = [&form](Component*, quint16& key, ShiftState) {
            form.log.Add(QStringLiteral("Edit2.KeyDown %1").arg(key));
        };
        form.Show();
        drive::Focus(*form.Edit2);
        form.log.Clear();
        drive::PressKey(form, c.key, c.shift);
        EXPECT_EQ(form.log.lines, c.expected);
    }
}

TEST_F(KeysTest, TypingInAMemoRunsItsOnChange) {
    EntryForm form;
    int changes = 0;
    form.Memo1->OnChange = [&changes](Component*) { ++changes; };
    form.Show();
    drive::Type(*form.Memo1, "ab");
    drive::PressKeyIn(*form.Memo1, VK_RETURN);
    // One Enter adds two characters to the text but counts as one change: a, b and Enter make 3.
    // Text set by code adds none.
    EXPECT_EQ(form.Memo1->Text(), "ab\r\n");
    EXPECT_EQ(changes, 3);
    form.Memo1->SetText("by code");
    EXPECT_EQ(changes, 3);
}

TEST_F(KeysTest, KeyPreviewLetsTheFormSeeAndSwallowKeysFirst) {
    struct Case {
        const char* name;
        bool preview;
        bool formSwallows;
        QStringList expected;
    };
    // 114 is F3. In the last case the form would swallow the key if it saw it, so the edit's entry
    // shows that the form's handler did not run.
    const std::vector<Case> cases = {
        {"preview on", true, false, {"Form.KeyDown 114", "Edit1.KeyDown 114"}},
        {"preview on, form swallows", true, true, {"Form.KeyDown 114"}},
        {"preview off", false, true, {"Edit1.KeyDown 114"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EntryForm form;
        form.SetKeyPreview(c.preview);
        form.OnKeyDown = [&form, &c](Component*, quint16& key, ShiftState) {
            form.log.Add(QStringLiteral("Form.KeyDown %1").arg(key));
            // Zero marks the key as used: the edit's own handler is then not called.
            if (c.formSwallows) key = 0;
        };
        form.Edit1->OnKeyDown = [&form](Component*, quint16& key, ShiftState) {
            form.log.Add(QStringLiteral("Edit1.KeyDown %1").arg(key));
        };
        form.Show();
        form.log.Clear();
        drive::PressKey(form, VK_F3);
        EXPECT_EQ(form.log.lines, c.expected);
    }
}

TEST_F(KeysTest, KeyPressHandlersMayChangeOrSwallowTheCharacter) {
    EntryForm form;
    form.SetKeyPreview(true);
    // Sees each character before the edit does, so x is still in lower case here. Of axb, a and b
    // go on and become A and B, while x turns into the null character and is dropped, which leaves
    // two changes.
    form.OnKeyPress = [](Component*, QChar& key) {
        if (key == QLatin1Char('x')) key = QChar();  // the form refuses x
    };
    form.Edit1->OnKeyPress = [](Component*, QChar& key) { key = key.toUpper(); };
    int changes = 0;
    form.Edit1->OnChange = [&changes](Component*) { ++changes; };
    form.Show();
    drive::Type(*form.Edit1, "axb");
    EXPECT_EQ(form.Edit1->Text(), "AB");
    EXPECT_EQ(changes, 2);
}

TEST_F(KeysTest, DefaultAndCancelButtonsAnswerEnterAndEsc) {
    EntryForm form;
    auto* cancel = form.Make<Button>("Cancel", form.Panel1);
    cancel->SetCancel(true);
    cancel->OnClick = form.log.Note("Cancel.Click");
    form.Button1->SetDefault(true);
    form.Show();
    form.log.Clear();
    drive::PressKey(form, VK_RETURN);
    drive::PressKey(form, VK_ESCAPE);
    EXPECT_EQ(form.log.lines, (QStringList{"Button1.Click", "Cancel.Click"}));
    // In a memo, Enter is a line break, not the default button.
    drive::Focus(*form.Memo1);
    // Moving to the memo wrote Edit1.Exit and Memo1.Enter.
    form.log.Clear();
    drive::PressKey(form, VK_RETURN);
    EXPECT_TRUE(form.log.lines.isEmpty());
}

TEST_F(KeysTest, EscThroughTheMenuRunsWhatTheButtonRuns) {
    // The single-screen base: Esc is the shortcut of Sair1, whose click clicks B_Sair; a
    // descendant that rebinds B_Sair gets its own handler on Esc.
    MenuForm form;
    auto* B_Sair = form.Make<SpeedButton>("B_Sair", form.ToolBar1);
    B_Sair->OnClick = [&form](Component*) { form.Close(); };
    // Goes through Click() and holds no copy of the button's handler, so the OnClick in place when
    // Esc is pressed is the one that runs.
    form.Sair1->OnClick = [B_Sair](Component*) { B_Sair->Click(); };
    form.Show();
    B_Sair->OnClick = form.log.Note("Descendant.B_SairClick");
    drive::PressKey(form, VK_ESCAPE);
    // Had the first handler still run, it would have closed the form.
    EXPECT_TRUE(form.Visible());
    EXPECT_EQ(form.log.lines.last(), "Descendant.B_SairClick");
}

TEST_F(KeysTest, ShortcutTextsRoundTrip) {
    struct Case {
        ShortCutValue shortCut;
        const char* text;
    };
    // Each pair is checked both ways, so the text must be the exact short form: Ins and Del, not
    // Insert and Delete.
    const std::vector<Case> cases = {
        {ShortCut('S', ssCtrl), "Ctrl+S"},
        {VK_F3, "F3"},
        {VK_ESCAPE, "Esc"},
        {VK_INSERT, "Ins"},
        {ShortCut(VK_DELETE, ssCtrl), "Ctrl+Del"},
        {ShortCut(VK_RETURN, ssAlt), "Alt+Enter"},
        {ShortCut(VK_F4, ssAlt), "Alt+F4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ShortCutToText(c.shortCut), QString::fromLatin1(c.text));
        EXPECT_EQ(TextToShortCut(QString::fromLatin1(c.text)), c.shortCut);
    }
    // An unknown modifier makes the whole text no shortcut, rather than leaving a plain S.
    EXPECT_EQ(TextToShortCut("Hyper+S"), 0);
}

}  // namespace
}  // namespace platform::ui::test
