/*
 * Checks the order in which focus events run on an entry form, and what happens when an exit
 * handler refuses or redirects a move. The form's handlers write to its log; a test shows the
 * form, usually clears what showing wrote, moves the focus by a simulated user action or by a
 * call, then compares the log and the active control. A handler that a test puts in place of the
 * form's own appears in the log only if it writes there itself.
 */
#include <functional>
#include <stdexcept>

#include "EntryForm.h"
#include "platform/ui/Abort.h"
#include "platform/ui/Lists.h"
#include "platform/ui/testing/DialogScript.h"
#include "platform/ui/testing/Driver.h"

namespace platform::ui::test {
namespace {

namespace drive = platform::ui::testing;

using FocusTest = UiTest;

TEST_F(FocusTest, ShowRunsOnShowOnActivateThenEntersTheFirstControl) {
    EntryForm form;
    form.Show();
    EXPECT_EQ(form.log.lines, (QStringList{"Form.Show", "Form.Activate", "Edit1.Enter"}));
    EXPECT_EQ(form.ActiveControl(), form.Edit1);
}

TEST_F(FocusTest, ShowEntersTheActiveControlSetBeforehand) {
    EntryForm form;
    // Allowed before the form is shown, where SetFocus on a control throws; Show then enters this
    // control in place of Edit1.
    form.SetActiveControl(form.Edit3);
    form.Show();
    EXPECT_EQ(form.log.lines.last(), "Edit3.Enter");
    EXPECT_TRUE(form.Edit3->Focused());
}

TEST_F(FocusTest, FocusChosenInOnShowEntersOnceWhenTheFormActivates) {
    EntryForm form;
    // Takes the place of the handler set in the constructor, so it has to write Form.Show itself.
    // The Enter event of the control it focuses is held until after Form.Activate, and Edit1 is
    // not entered on the way.
    form.OnShow = [&form](Component*) {
        form.log.Add("Form.Show");
        form.Edit3->SetFocus();
    };
    form.Show();
    EXPECT_EQ(form.log.lines, (QStringList{"Form.Show", "Form.Activate", "Edit3.Enter"}));
    EXPECT_EQ(form.ActiveControl(), form.Edit3);
}

TEST_F(FocusTest, EventOrderOfFocusMoves) {
    struct Case {
        const char* name;
        std::function<void(EntryForm&)> act;
        QStringList expected;
        const char* focusedAfter;
    };
    // Every case starts with Edit1 focused. Shift+Tab from there wraps to Button1, the last
    // control created on the panel; the speed button on the tool bar is no stop.
    const std::vector<Case> cases = {
        {"user moves to another edit",
         [](EntryForm& f) { drive::Focus(*f.Edit2); },
         {"Edit1.Exit", "Edit2.Enter"},
         "Edit2"},
        {"code calls SetFocus",
         [](EntryForm& f) { f.Edit3->SetFocus(); },
         {"Edit1.Exit", "Edit3.Enter"},
         "Edit3"},
        {"code sets the active control",
         [](EntryForm& f) { f.SetActiveControl(f.Edit2); },
         {"Edit1.Exit", "Edit2.Enter"},
         "Edit2"},
        {"focus taken away from every control",
         [](EntryForm& f) { f.SetActiveControl(nullptr); },
         {"Edit1.Exit"},
         ""},
        {"push button takes the focus before its click",
         [](EntryForm& f) { drive::Click(*f.Button1); },
         {"Edit1.Exit", "Button1.Enter", "Button1.Click"},
         "Button1"},
        {"speed button leaves the focus where it is",
         [](EntryForm& f) { drive::Click(*f.B_Grava); },
         {"B_Grava.Click"},
         "Edit1"},
        {"focusing the focused control runs nothing",
         [](EntryForm& f) { drive::Focus(*f.Edit1); },
         {},
         "Edit1"},
        {"Tab moves to the next control",
         [](EntryForm& f) { drive::PressKey(f, VK_TAB); },
         {"Edit1.Exit", "Edit2.Enter"},
         "Edit2"},
        {"Shift+Tab wraps back to the last control",
         [](EntryForm& f) { drive::PressKey(f, VK_TAB, ssShift); },
         {"Edit1.Exit", "Button1.Enter"},
         "Button1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        drive::DialogScript script;  // no dialog may appear
        EntryForm form;
        form.Show();
        form.log.Clear();
        c.act(form);
        EXPECT_EQ(form.log.lines, c.expected);
        Control* active = form.ActiveControl();
        EXPECT_EQ(active ? active->Name() : QString(), QString::fromLatin1(c.focusedAfter));
    }
}

TEST_F(FocusTest, RefusedExitKeepsTheFocus) {
    struct Case {
        const char* name;
        std::function<void(EntryForm&)> onExit;
        int errorsReported;
    };
    // Abort stops the move silently, while the runtime_error also reaches the application's
    // handler, once.
    const std::vector<Case> cases = {
        {"silent abort", [](EntryForm&) { Abort(); }, 0},
        {"refocus then abort",
         [](EntryForm& f) {
             f.Edit1->SetFocus();
             Abort();
         },
         0},
        {"an error", [](EntryForm&) { throw std::runtime_error("Valor inválido"); }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EntryForm form;
        int reported = 0;
        Application().OnException = [&reported](std::exception_ptr) { ++reported; };
        form.Show();
        // Set after Show and without logging, so a log that stays empty means that Edit2 was not
        // entered and Edit1 was not entered again.
        form.Edit1->OnExit = [&form, &c](Component*) { c.onExit(form); };
        form.log.Clear();
        drive::Focus(*form.Edit2);
        EXPECT_EQ(form.ActiveControl(), form.Edit1);
        EXPECT_TRUE(form.log.lines.isEmpty()) << form.log.lines.join(",").toStdString();
        // Compared before the click below, which makes the focus try to leave Edit1 a second time.
        EXPECT_EQ(reported, c.errorsReported);
        // The click of a push button does not happen either.
        drive::Click(*form.Button1);
        EXPECT_FALSE(form.log.lines.contains("Button1.Click"));
    }
}

// A move made by code gives the exit error to its caller; the one made by the simulated user in
// the test above gives it to Application().OnException.
TEST_F(FocusTest, ExitErrorReachesTheCodeThatMovedTheFocus) {
    EntryForm form;
    form.Show();
    form.Edit1->OnExit = [](Component*) { throw std::runtime_error("Campo obrigatório"); };
    EXPECT_THROW(form.Edit2->SetFocus(), std::runtime_error);
    EXPECT_EQ(form.ActiveControl(), form.Edit1);
    EXPECT_THROW(form.Edit2->SetFocus(), std::runtime_error);  // the form is not left stuck
}

TEST_F(FocusTest, ExitHandlerMayRedirectTheFocus) {
    EntryForm form;
    form.Show();
    form.Edit1->OnExit = [&form](Component*) {
        form.log.Add("Edit1.Exit");
        // Moves the focus while the move to Edit2 is still under way. The inner move wins: Edit2
        // is never entered, and Edit1 does not exit a second time.
        form.Edit3->SetFocus();
    };
    form.log.Clear();
    drive::Focus(*form.Edit2);
    EXPECT_EQ(form.log.lines, (QStringList{"Edit1.Exit", "Edit3.Enter"}));
    EXPECT_EQ(form.ActiveControl(), form.Edit3);
}

TEST_F(FocusTest, SetFocusOnAControlThatCannotTakeItFails) {
    EntryForm form;
    EXPECT_THROW(form.Edit1->SetFocus(), EInvalidOperation);  // form not shown
    form.Show();
    form.Edit2->SetEnabled(false);
    EXPECT_FALSE(form.Edit2->CanFocus());
    EXPECT_THROW(form.Edit2->SetFocus(), EInvalidOperation);
    // Edit1 itself stays enabled and visible; hiding its parent is enough to bar it from the
    // focus.
    form.Panel1->SetVisible(false);
    EXPECT_FALSE(form.Edit1->CanFocus());
}

TEST_F(FocusTest, EnterActsAsTabAcrossTheTabOrder) {
    struct Case {
        const char* name;
        std::function<void(EntryForm&)> arrange;
        const char* from;
        const char* to;
    };
    // With Edit3 put at 0 the order becomes Edit3, Edit1, Edit2, so Enter in Edit3 leads to Edit1;
    // in creation order it would lead to Memo1.
    const std::vector<Case> cases = {
        {"next edit", [](EntryForm&) {}, "Edit1", "Edit2"},
        {"last control wraps to the first", [](EntryForm&) {}, "Button1", "Edit1"},
        {"disabled edit skipped", [](EntryForm& f) { f.Edit2->SetEnabled(false); }, "Edit1",
         "Edit3"},
        {"hidden edit skipped", [](EntryForm& f) { f.Edit2->SetVisible(false); }, "Edit1", "Edit3"},
        {"edit without tab stop skipped", [](EntryForm& f) { f.Edit2->SetTabStop(false); }, "Edit1",
         "Edit3"},
        {"tab order changed by code", [](EntryForm& f) { f.Edit3->SetTabOrder(0); }, "Edit3",
         "Edit1"},
        {"memo keeps Enter as a new line", [](EntryForm&) {}, "Memo1", "Memo1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EntryForm form;
        form.UseEnterAsTab();
        c.arrange(form);
        form.Show();
        auto* from = dynamic_cast<Control*>(form.FindComponent(c.from));
        ASSERT_NE(from, nullptr);
        drive::Focus(*from);
        drive::PressKey(form, VK_RETURN);
        ASSERT_NE(form.ActiveControl(), nullptr);
        EXPECT_EQ(form.ActiveControl()->Name(), QString::fromLatin1(c.to));
    }
}

TEST_F(FocusTest, EnterInAMemoTypesALineBreak) {
    EntryForm form;
    form.UseEnterAsTab();
    form.Show();
    drive::Type(*form.Memo1, "a");
    // PressKey names no control, so this relies on Type having moved the focus from Edit1 to the
    // memo. The form's Enter handler then returns early for a memo and leaves the character to it.
    drive::PressKey(form, VK_RETURN);
    drive::Type(*form.Memo1, "b");
    EXPECT_EQ(form.Memo1->Lines().List(), (QStringList{"a", "b"}));
}

TEST_F(FocusTest, HiddenTabSheetControlsAreSkipped) {
    EntryForm form;
    form.UseEnterAsTab();
    auto* pages = form.Make<PageControl>("Pages", form.Panel1);
    pages->SetBounds(130, 8, 180, 140);
    auto* first = new TabSheet(&form, pages);
    auto* second = new TabSheet(&form, pages);
    auto* onFirst = form.Make<Edit>("OnFirst", first);
    auto* onSecond = form.Make<Edit>("OnSecond", second);
    pages->SetTabOrder(1);  // right after Edit1
    form.Show();
    drive::Focus(*form.Edit1);
    drive::PressKey(form, VK_RETURN);
    EXPECT_EQ(form.ActiveControl(), onFirst);
    // The focus is on a control of the page being left, so the test puts it back on Edit1 before
    // pressing Enter again. Both pages hold an edit, but just the one on the active page is a
    // stop.
    pages->SetActivePage(second);
    drive::Focus(*form.Edit1);
    drive::PressKey(form, VK_RETURN);
    EXPECT_EQ(form.ActiveControl(), onSecond);
}

}  // namespace
}  // namespace platform::ui::test
