/*
 * Checks what becomes of errors that leave event handlers, and how forms and the busy cursor are
 * cleaned up. A handler's exception ends in Application(): an abort is dropped, another error goes
 * to OnException, and without a usable OnException an error dialog appears. The tests start
 * handlers through the driver as a user would, or call Guard and HandleException directly. Dialogs
 * are answered by a DialogScript, which has to be filled before the dialog opens.
 */
#include <functional>
#include <stdexcept>

#include "EntryForm.h"
#include "platform/ui/Abort.h"
#include "platform/ui/BusyCursor.h"
#include "platform/ui/Menus.h"
#include "platform/ui/testing/DialogScript.h"
#include "platform/ui/testing/Driver.h"

namespace platform::ui::test {
namespace {

namespace drive = platform::ui::testing;

using ApplicationTest = UiTest;

// Every way a user starts a handler, each raising the silent abort or a real error.
TEST_F(ApplicationTest, AbortIsSilentAndOtherErrorsReachTheHandler) {
    // bind attaches the raising function to one event of a fresh form, and act then causes that
    // event as a user would. The handlers copy raise, because it is a parameter of bind and is
    // gone by the time act runs.
    struct Trigger {
        const char* name;
        std::function<void(EntryForm&, std::function<void()>)> bind;
        std::function<void(EntryForm&)> act;
    };
    const std::vector<Trigger> triggers = {
        {"button click",
         [](EntryForm& f, std::function<void()> raise) {
             f.Button1->OnClick = [raise](Component*) { raise(); };
         },
         [](EntryForm& f) { drive::Click(*f.Button1); }},
        {"speed button click",
         [](EntryForm& f, std::function<void()> raise) {
             f.B_Grava->OnClick = [raise](Component*) { raise(); };
         },
         [](EntryForm& f) { drive::Click(*f.B_Grava); }},
        {"edit change",
         [](EntryForm& f, std::function<void()> raise) {
             f.Edit1->OnChange = [raise](Component*) { raise(); };
         },
         [](EntryForm& f) { drive::Type(*f.Edit1, "1"); }},
        {"enter",
         [](EntryForm& f, std::function<void()> raise) {
             f.Edit2->OnEnter = [raise](Component*) { raise(); };
         },
         [](EntryForm& f) { drive::Focus(*f.Edit2); }},
        {"key down",
         [](EntryForm& f, std::function<void()> raise) {
             // The handler sits on Edit1 but the key is sent to the form, so the case also needs
             // the key to find its way to the edit.
             f.Edit1->OnKeyDown = [raise](Component*, quint16&, ShiftState) { raise(); };
         },
         [](EntryForm& f) { drive::PressKey(f, VK_F3); }},
        {"menu shortcut",
         [](EntryForm& f, std::function<void()> raise) {
             // Menu and item are owned by the form and go with it. The popup is not opened:
             // attaching it to the form must be enough for the shortcut to work.
             auto* menu = new PopupMenu(&f);
             auto* item = new MenuItem(&f);
             item->SetShortCut(ShortCut('S', ssCtrl));
             item->OnClick = [raise](Component*) { raise(); };
             menu->Add(item);
             f.SetPopupMenu(menu);
         },
         [](EntryForm& f) { drive::PressKey(f, 'S', ssCtrl); }},
    };
    for (const Trigger& t : triggers) {
        for (const bool silent : {true, false}) {
            SCOPED_TRACE(std::string(t.name) + (silent ? ", abort" : ", error"));
            // Declared before the form so that it outlives it, since OnException writes here
            // through a reference.
            QStringList handled;
            Application().OnException = [&handled](std::exception_ptr error) {
                handled << ExceptionMessage(error);
            };
            EntryForm form;
            t.bind(form, [silent] {
                // Abort() leaves by an exception, so the throw below is reached in the error case
                // alone. If it returned, the silent case would record the message and fail.
                if (silent) Abort();
                throw std::runtime_error("ORA-20001: Pedido bloqueado");
            });
            form.Show();
            t.act(form);
            EXPECT_EQ(handled, silent ? QStringList() : QStringList{"ORA-20001: Pedido bloqueado"});
        }
    }
}

TEST_F(ApplicationTest, WithoutAHandlerAnErrorIsShownAsAnErrorDialog) {
    drive::DialogScript script;
    // Expects one error dialog with this text and answers it with mrOk. Remaining() at 0
    // afterwards proves that the dialog really came up.
    script.AnswerMessageDlg(MsgDlgType::mtError, mrOk, "Falha na gravação");
    EntryForm form;
    form.Button1->OnClick = [](Component*) { throw std::runtime_error("Falha na gravação"); };
    form.Show();
    drive::Click(*form.Button1);
    EXPECT_EQ(script.Remaining(), 0);
}

// Guard gives true when the function returns normally and false for an abort as well as for an
// error. The count of 1 comes from the logic_error; the abort is not passed to OnException.
TEST_F(ApplicationTest, GuardReportsWhetherTheHandlerCompleted) {
    int handled = 0;
    Application().OnException = [&handled](std::exception_ptr) { ++handled; };
    EXPECT_TRUE(Application().Guard([] {}));
    EXPECT_FALSE(Application().Guard([] { Abort(); }));
    EXPECT_FALSE(Application().Guard([] { throw std::logic_error("x"); }));
    EXPECT_EQ(handled, 1);
    EXPECT_TRUE(IsAbort(std::make_exception_ptr(EAbort())));
    EXPECT_FALSE(IsAbort(std::make_exception_ptr(std::runtime_error("x"))));
}

// The dialog has to show the error thrown by the handler, not the "first" error it was given, and
// the second error must not go back into the same handler.
TEST_F(ApplicationTest, AnErrorOfTheHandlerItselfFallsBackToTheErrorDialog) {
    drive::DialogScript script;
    script.AnswerMessageDlg(MsgDlgType::mtError, mrOk, "error form broken");
    Application().OnException = [](std::exception_ptr) {
        throw std::runtime_error("error form broken");
    };
    Application().HandleException(std::make_exception_ptr(std::runtime_error("first")));
    EXPECT_EQ(script.Remaining(), 0);
}

// Depth follows the nesting: 1 with busy, 2 with nested, back to 1 at the inner brace. The throw
// then unwinds busy, which brings it to 0 before the catch block runs.
TEST_F(ApplicationTest, BusyCursorIsRestoredAlsoWhenAnErrorLeaves) {
    EXPECT_EQ(BusyCursor::Depth(), 0);
    try {
        BusyCursor busy;
        EXPECT_EQ(BusyCursor::Depth(), 1);
        {
            BusyCursor nested;
            EXPECT_EQ(BusyCursor::Depth(), 2);
        }
        throw std::runtime_error("x");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(BusyCursor::Depth(), 0);
}

// Release puts off the freeing until messages are processed, so a form can release itself from its
// own handler. It is created with new because the message loop frees it.
TEST_F(ApplicationTest, ProcessMessagesRunsReleasedForms) {
    bool freed = false;
    auto* form = new EntryForm();
    form->OnDestroy = [&freed](Component*) { freed = true; };
    form->Release();
    EXPECT_FALSE(freed);
    Application().ProcessMessages();
    EXPECT_TRUE(freed);
}

TEST_F(ApplicationTest, ReleasedFormFreedByItsOwnerFirstIsNotFreedTwice) {
    Form owner(nullptr);
    auto* form = new Form(&owner);
    // Leaves a freeing pending, which Free then overtakes; ProcessMessages must cope with the form
    // being gone already.
    form->Release();
    form->Free();
    Application().ProcessMessages();  // the sanitizer build checks no use after free
    EXPECT_EQ(owner.ComponentCount(), 0);
}

}  // namespace
}  // namespace platform::ui::test
