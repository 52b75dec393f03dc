/*
 * Checks dialogs, modal runs and form closing without a person at the screen, by means of
 * DialogScript. A test queues the answers first, in the order the dialogs will open, then runs the
 * code, and the script hands out each answer and records what was shown. Mismatches between script
 * and dialogs are reported as test failures, which FailuresOf captures so that they can be tested
 * themselves. Further tests cover closing modeless forms, conversion of file filters and errors
 * that stop a modal run from starting.
 */
#include <gtest/gtest-spi.h>

#include <functional>
#include <stdexcept>

#include "EntryForm.h"
#include "platform/ui/Abort.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/QtDialogDriver.h"
#include "platform/ui/testing/DialogScript.h"
#include "platform/ui/testing/Driver.h"

namespace platform::ui::test {
namespace {

namespace drive = platform::ui::testing;
using drive::DialogScript;

using DialogsTest = UiTest;

TEST_F(DialogsTest, MessageDialogsAreRecordedWithCaptionButtonsAndAnswer) {
    struct Case {
        const char* name;
        MsgDlgType type;
        MsgDlgButtons buttons;
        int answer;
        const char* caption;
        QStringList shownButtons;
        MessageIcon icon;
    };
    const std::vector<Case> cases = {
        {"warning", MsgDlgType::mtWarning, mbOK, mrOk, "Warning", {"OK"}, MessageIcon::Warning},
        {"error", MsgDlgType::mtError, mbOK, mrOk, "Error", {"OK"}, MessageIcon::Error},
        {"information",
         MsgDlgType::mtInformation,
         mbOK,
         mrOk,
         "Information",
         {"OK"},
         MessageIcon::Information},
        {"confirmation yes/no",
         MsgDlgType::mtConfirmation,
         mbYesNo,
         mrNo,
         "Confirm",
         {"&Yes", "&No"},
         MessageIcon::Question},
        {"confirmation yes/no/cancel",
         MsgDlgType::mtConfirmation,
         mbYesNoCancel,
         mrCancel,
         "Confirm",
         {"&Yes", "&No", "Cancel"},
         MessageIcon::Question},
    };
    // A new script for each case keeps the record of shown dialogs at one entry.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DialogScript script;
        // The last argument is a piece of the text the dialog must contain; "gravar" occurs in the
        // question asked below.
        script.AnswerMessageDlg(c.type, c.answer, "gravar");
        EXPECT_EQ(MessageDlg("Dados alterados. Deseja gravar o registro?", c.type, c.buttons),
                  c.answer);
        // Must be an ASSERT, because front() on an empty list is undefined.
        ASSERT_EQ(script.Shown().size(), 1u);
        const drive::DialogRecord& shown = script.Shown().front();
        EXPECT_EQ(shown.kind, DialogKind::MessageDlg);
        EXPECT_EQ(shown.type, c.type);
        EXPECT_EQ(shown.caption, QString::fromLatin1(c.caption));
        EXPECT_EQ(shown.text, "Dados alterados. Deseja gravar o registro?");
        EXPECT_EQ(shown.buttons, c.shownButtons);
        EXPECT_EQ(shown.icon, c.icon);
        EXPECT_EQ(shown.answer, c.answer);
    }
}

TEST_F(DialogsTest, MessageBoxFlagsGiveButtonsAndIcon) {
    struct Case {
        const char* name;
        DialogKind kind;
        unsigned flags;
        int answer;
        QStringList buttons;
        MessageIcon icon;
    };
    // The flags combine one button set and one icon with a bitwise or. These boxes label their
    // buttons in Portuguese, "&Sim" and "&Não", where MessageDlg above gives "&Yes" and "&No".
    const std::vector<Case> cases = {
        {"application box, warning, OK",
         DialogKind::MessageBox,
         MB_OK | MB_ICONWARNING,
         IDOK,
         {"OK"},
         MessageIcon::Warning},
        {"system box, question, yes/no",
         DialogKind::SystemMessageBox,
         MB_YESNO | MB_ICONQUESTION,
         IDYES,
         {"&Sim", "&Não"},
         MessageIcon::Question},
        {"system box, error",
         DialogKind::SystemMessageBox,
         MB_OK | MB_ICONERROR,
         IDOK,
         {"OK"},
         MessageIcon::Error},
        {"application box, yes/no/cancel",
         DialogKind::MessageBox,
         MB_YESNOCANCEL | MB_ICONINFORMATION,
         IDCANCEL,
         {"&Sim", "&Não", "Cancelar"},
         MessageIcon::Information},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DialogScript script;
        script.Answer(c.kind, c.answer);
        // The case's kind decides which of the two entry points is called; both get the same text,
        // title and flags, so the results can be compared alike.
        const int result =
            c.kind == DialogKind::MessageBox
                ? Application().MessageBox("Valor do Pedido Ultrapassou o limite", ".:Aviso:.",
                                           c.flags)
                : SystemMessageBox("Valor do Pedido Ultrapassou o limite", ".:Aviso:.", c.flags);
        EXPECT_EQ(result, c.answer);
        ASSERT_EQ(script.Shown().size(), 1u);
        EXPECT_EQ(script.Shown()[0].kind, c.kind);
        EXPECT_EQ(script.Shown()[0].caption, ".:Aviso:.");
        EXPECT_EQ(script.Shown()[0].buttons, c.buttons);
        EXPECT_EQ(script.Shown()[0].icon, c.icon);
    }
}

TEST_F(DialogsTest, InputsFilesPrintAndClipboard) {
    DialogScript script;
    // Seven answers for the seven dialogs below, taken strictly in this order. A second argument
    // of false to AnswerInput stands for Cancel, as an empty path does for the file dialogs.
    script.AnswerInput("Joinville")
        .AnswerInput("", false)
        .AnswerInput("42")
        .AnswerFile(DialogKind::SaveFile, "/tmp/pedidos")
        .AnswerFile(DialogKind::SaveFile, "")
        .AnswerFile(DialogKind::OpenFile, "/tmp/a.txt")
        .AnswerPrint(false);
    EXPECT_EQ(InputBox("Contendo", "", ""), "Joinville");
    EXPECT_EQ(InputBox("Valor Inicial", "", "padrão"), "padrão");  // Cancel gives the default
    QString value = "1";
    // The entered text comes back through the reference, replacing "1", while the return value
    // tells whether the input was accepted.
    EXPECT_TRUE(InputQuery("Quantidade", "Informe", value));
    EXPECT_EQ(value, "42");
    FileDialogOptions save;
    save.filter = "Planilha (*.xlsx)|*.xlsx";
    save.defaultExt = "xlsx";
    // The scripted path has no extension, so defaultExt is added: "/tmp/pedidos" becomes
    // "/tmp/pedidos.xlsx". The cancelled dialog on the next line stays empty and gets no
    // extension.
    EXPECT_EQ(SaveFileDialog(save), "/tmp/pedidos.xlsx");
    EXPECT_EQ(SaveFileDialog(save), "");
    EXPECT_EQ(OpenFileDialog({}), "/tmp/a.txt");
    PrintDialogOptions print;
    EXPECT_FALSE(ExecutePrintDialog(print));
    SetClipboardText("****** Mensagem Exibida ******");
    EXPECT_EQ(ClipboardText(), "****** Mensagem Exibida ******");
    // Nothing may be left in the queue. The clipboard calls show no dialog, so the record holds
    // seven entries.
    EXPECT_EQ(script.Remaining(), 0);
    ASSERT_EQ(script.Shown().size(), 7u);
    EXPECT_EQ(script.Shown()[0].caption, "Contendo");
    EXPECT_EQ(script.Shown()[2].kind, DialogKind::InputQuery);
}

// The failures a piece of a test reports, caught instead of failing this test.
std::vector<std::string> FailuresOf(const std::function<void()>& body) {
    ::testing::TestPartResultArray results;
    {
        ::testing::ScopedFakeTestPartResultReporter reporter(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
        // A script declared inside the body is destroyed before this call returns, so failures
        // about unused answers are caught as well. The enclosing block then ends the reporter,
        // which restores normal reporting before the results are read.
        body();
    }
    std::vector<std::string> messages;
    for (int i = 0; i < results.size(); ++i)
        messages.push_back(results.GetTestPartResult(i).message());
    return messages;
}

TEST_F(DialogsTest, ScriptMismatchesFailTheTestWithTheDialogsText) {
    struct Case {
        const char* name;
        std::function<void()> body;
        std::vector<std::string> expected;  // a piece of each failure, in order
    };
    // The EXPECT checks inside the bodies are captured too. If a dialog returned another value
    // than stated, that would add a failure and upset the count compared below.
    const std::vector<Case> cases = {
        {"dialog nobody expected",
         [] {
             // With no answer queued the dialog is reported, but the call still returns mrOk, so
             // the code under test can carry on.
             DialogScript script;
             EXPECT_EQ(MessageDlg("Cliente bloqueado!", MsgDlgType::mtWarning, mbOK), mrOk);
         },
         {"unexpected MessageDlg: Cliente bloqueado!"}},
        {"another text than scripted",
         [] {
             // Gives two failures: the dialog's text does not match, and the unused answer is then
             // reported as never shown.
             DialogScript script;
             script.AnswerMessageDlg(MsgDlgType::mtConfirmation, mrYes, "Fechar o pedido?");
             EXPECT_EQ(MessageDlg("Deseja excluir registro?", MsgDlgType::mtConfirmation, mbYesNo),
                       mrNo);
         },
         {"but got MessageDlg: Deseja excluir registro?", "never shown (\"Fechar o pedido?\")"}},
        {"another kind than scripted",
         [] {
             // The call is a MessageDlg as scripted, but its type is a warning where a
             // confirmation was expected; that alone is a mismatch.
             DialogScript script;
             script.AnswerMessageDlg(MsgDlgType::mtConfirmation, mrYes);
             MessageDlg("Atenção", MsgDlgType::mtWarning, mbOK);
         },
         {"but got MessageDlg: Atenção", "never shown"}},
        {"an answer the dialog has no button for",
         [] {
             // Type and text are acceptable here; the failure is that mrYes cannot come from a
             // dialog with just an OK button.
             DialogScript script;
             script.AnswerMessageDlg(MsgDlgType::mtWarning, mrYes);
             MessageDlg("Atenção", MsgDlgType::mtWarning, mbOK);
         },
         {"no such button"}},
        {"scripted dialog never shown",
         [] {
             DialogScript script;
             script.AnswerPrint(true);
         },
         {"never shown"}},
        {"modal form left open by its step",
         [] {
             // The step does nothing to end the run. The script reports that and the run still
             // finishes, with mrCancel, instead of waiting forever.
             EntryForm form;
             DialogScript script;
             script.DuringModal("EntryForm", [](Form&) {});
             EXPECT_EQ(form.ShowModal(), mrCancel);
         },
         {"was still open"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::string> failures = FailuresOf(c.body);
        // The count is compared first, so that indexing expected in the loop stays in range.
        ASSERT_EQ(failures.size(), c.expected.size());
        for (size_t i = 0; i < failures.size(); ++i) {
            EXPECT_NE(failures[i].find(c.expected[i]), std::string::npos) << failures[i];
        }
    }
}

TEST_F(DialogsTest, ModalRunEndsWithTheResultOfTheButtonClicked) {
    struct Case {
        const char* name;
        std::function<void(EntryForm&)> during;
        int result;
    };
    // Four ways to end a modal run: a button's own result, a result set by code, Close, and Esc
    // through the button marked as cancel.
    const std::vector<Case> cases = {
        {"button with a modal result", [](EntryForm& f) { drive::Click(*f.Button1); }, mrOk},
        {"code sets the modal result", [](EntryForm& f) { f.SetModalResult(mrYes); }, mrYes},
        {"close gives cancel", [](EntryForm& f) { f.Close(); }, mrCancel},
        {"Esc on the cancel button", [](EntryForm& f) { drive::PressKey(f, VK_ESCAPE); }, mrCancel},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EntryForm form;
        // A button with a modal result ends the run when clicked, so Button1 needs no click
        // handler.
        form.Button1->SetModalResult(mrOk);
        auto* cancel = form.Make<Button>("Cancela", form.Panel1);
        cancel->SetCancel(true);
        cancel->SetModalResult(mrCancel);
        DialogScript script;
        // The step receives a plain Form; the cast is valid because the form being run is the
        // EntryForm created above.
        script.DuringModal("EntryForm", [&c](Form& f) { c.during(static_cast<EntryForm&>(f)); });
        EXPECT_EQ(form.ShowModal(), c.result);
        EXPECT_FALSE(form.Visible());
        ASSERT_EQ(script.Shown().size(), 1u);
        EXPECT_EQ(script.Shown()[0].kind, DialogKind::Modal);
        EXPECT_EQ(script.Shown()[0].caption, "Entrada");
        // The record of a modal run holds its result as the answer, as it holds the chosen button
        // for a message box.
        EXPECT_EQ(script.Shown()[0].answer, c.result);
    }
}

TEST_F(DialogsTest, CloseQueryAndOnCloseMayKeepAModalFormOpen) {
    EntryForm form;
    int asked = 0;
    // Asked on each attempt to close; only Cancel refuses, while Yes and No both let the form
    // close.
    form.OnCloseQuery = [&asked](Component*, bool& canClose) {
        ++asked;
        canClose = MessageDlg("Dados alterados. Deseja gravar o registro?",
                              MsgDlgType::mtConfirmation, mbYesNoCancel) != mrCancel;
    };
    DialogScript script;
    // The step is queued first because the modal run opens first; the two answers serve the
    // questions its two Close calls raise.
    script
        .DuringModal("EntryForm",
                     [&](Form& f) {
                         f.Close();
                         EXPECT_FALSE(f.ModalStep());  // Cancel keeps it open
                         EXPECT_TRUE(f.Visible());
                         // This second attempt is answered with mrNo, so it succeeds, and a run
                         // ended by Close gives mrCancel.
                         f.Close();
                     })
        .AnswerMessageDlg(MsgDlgType::mtConfirmation, mrCancel)
        .AnswerMessageDlg(MsgDlgType::mtConfirmation, mrNo);
    EXPECT_EQ(form.ShowModal(), mrCancel);
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(script.Remaining(), 0);
}

TEST_F(DialogsTest, ModelessCloseFollowsTheCloseAction) {
    struct Case {
        const char* name;
        CloseAction action;
        bool visibleAfter;
        bool freedAfterSettle;
    };
    const std::vector<Case> cases = {
        {"hide", CloseAction::caHide, false, false},
        {"none keeps it", CloseAction::caNone, true, false},
        {"free releases it", CloseAction::caFree, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bool freed = false;
        // Created on the heap because with caFree the form is deleted as a result of closing.
        auto* form = new EntryForm();
        // The flag lives outside the form, so it can still be read after the form is gone.
        form->OnDestroy = [&freed](Component*) { freed = true; };
        form->OnClose = [&c](Component*, CloseAction& action) { action = c.action; };
        form->Show();
        form->Close();
        // Skipped for caFree, where the form may no longer be touched; visibleAfter is therefore
        // not checked in that case.
        if (!c.freedAfterSettle) {
            EXPECT_EQ(form->Visible(), c.visibleAfter);
        }
        // Lets pending work finish, so that a release put off by Close has happened before the
        // flag is read.
        drive::Settle();
        EXPECT_EQ(freed, c.freedAfterSettle);
        // A form that survived must be freed here; one already released must not be freed again.
        if (!freed) form->Free();
    }
}

TEST_F(DialogsTest, NestedModalRunsAndDialogsFollowTheScriptInOrder) {
    EntryForm outer;
    auto* inner = new EntryForm();
    // Both forms are of the same class, so the inner one needs its own name for the script to tell
    // the runs apart.
    inner->SetName("Inner");
    // The result travels outwards: mrYes in the message box sets mrOk on the inner form, and that
    // in turn sets mrOk on the outer one.
    outer.Button1->OnClick = [&outer, inner](Component*) {
        if (inner->ShowModal() == mrOk) outer.SetModalResult(mrOk);
    };
    inner->Button1->OnClick = [inner](Component*) {
        if (MessageDlg("Fechar o pedido?", MsgDlgType::mtConfirmation, mbYesNo) == mrYes)
            inner->SetModalResult(mrOk);
    };
    DialogScript script;
    // Queued in opening order: the outer run, the inner run started by its click, and the question
    // raised by the inner click.
    script.DuringModal("EntryForm", [&](Form&) { drive::Click(*outer.Button1); })
        .DuringModal("Inner", [&](Form&) { drive::Click(*inner->Button1); })
        .AnswerMessageDlg(MsgDlgType::mtConfirmation, mrYes, "Fechar o pedido?");
    EXPECT_EQ(outer.ShowModal(), mrOk);
    ASSERT_EQ(script.Shown().size(), 3u);
    // The record keeps the order of opening, not of ending, and a modal entry carries the form's
    // name as its text.
    EXPECT_EQ(script.Shown()[1].text, "Inner");
    EXPECT_EQ(script.Shown()[2].kind, DialogKind::MessageDlg);
    inner->Free();
}

TEST_F(DialogsTest, FileFiltersBecomeQtFilters) {
    struct Case {
        const char* filter;
        const char* qt;
    };
    // The input alternates description and patterns, separated by bars. Semicolons between
    // patterns become spaces and filters are joined with ";;", so "Excel|*.xls;*.xlsx" turns into
    // "Excel (*.xls *.xlsx)". A description that already ends with its pattern does not get it
    // twice.
    const std::vector<Case> cases = {
        {"Planilha (*.xlsx)|*.xlsx", "Planilha (*.xlsx)"},
        {"Excel|*.xls;*.xlsx|Todos|*.*", "Excel (*.xls *.xlsx);;Todos (*.*)"},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.filter);
        EXPECT_EQ(QtFileFilter(QString::fromLatin1(c.filter)), QString::fromLatin1(c.qt));
    }
}

TEST_F(DialogsTest, ShowModalOfAVisibleFormFails) {
    EntryForm form;
    form.Show();
    // A form that is already showing cannot start a modal run; the call throws instead, so no
    // script is needed.
    EXPECT_THROW(form.ShowModal(), EInvalidOperation);
}

TEST_F(DialogsTest, OnShowErrorLeavesShowModalWithoutARun) {
    EntryForm form;
    // Throws while the form is being shown, before a modal run has begun.
    form.OnShow = [](Component*) { throw std::runtime_error("sem direitos"); };
    DialogScript script;  // no modal run expected
    // The error passes through ShowModal to its caller, and the form must be left hidden and not
    // modal.
    EXPECT_THROW(form.ShowModal(), std::runtime_error);
    EXPECT_FALSE(form.Visible());
    EXPECT_FALSE(form.Modal());
}

}  // namespace
}  // namespace platform::ui::test
