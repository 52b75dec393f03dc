/*
 * Checks how the editor ends when the user leaves it, with a changed row, an untouched row and a
 * row whose save fails. The lambdas given to duringEditor run only once AlteraRegistro has opened
 * the modal editor, so the checks after that call see what the close left behind. Answers to the
 * close question are queued before the click or key that raises it. Results are read from the
 * shared query and from a second session, which tells a stored change from one that exists only in
 * the query.
 */
#include "EditorFixture.h"

#include "platform/ui/Dialogs.h"
#include "platform/ui/testing/Driver.h"

#include <functional>
#include <vector>

namespace forms::test {
namespace {

using namespace platform::ui;
using platform::data::dsBrowse;
using platform::data::dsEdit;
namespace drive = platform::ui::testing;

// Used both when an answer is queued and when the shown text is compared, so a new wording in the
// editor has to be repeated here.
const QString kCloseQuestion = QStringLiteral("Dados alterados. Deseja gravar o registro?");

// Selecting the old text first makes the typed text replace it instead of being added to it.
void Retype(Edit& edit, const QString& text) {
    drive::Focus(edit);
    edit.SelectAll();
    drive::Type(edit, text);
}

struct Closer {
    const char* name;
    std::function<void(TF_EditorTeste&)> close;
};

const std::vector<Closer> kClosers = {
    {"the Sair button", [](TF_EditorTeste& f) { EXPECT_TRUE(drive::Click(*f.B_Sair)); }},
    {"Esc", [](TF_EditorTeste& f) { drive::PressKey(f, VK_ESCAPE); }},
    {"the window's close box", [](TF_EditorTeste& f) { f.WindowCloseRequested(); }},
};

struct CloseAnswer {
    const char* name;
    int answer;
    QString storedNome;  // NOME of row 1 in the database afterwards
};

using EditorCloseTest = EditorTest;

// Runs the three answers against the three ways of closing, nine runs on row 1 with the same
// editor and query.
TEST_F(EditorCloseTest, TheCloseQuestionSavesDiscardsOrKeepsTheEditorOpen) {
    const std::vector<CloseAnswer> answers = {
        {"Yes saves", mrYes, QStringLiteral("MUDADO")},
        {"No discards", mrNo, QStringLiteral("PRIMEIRO")},
        {"Cancel keeps the editor open", mrCancel, QStringLiteral("PRIMEIRO")},
    };
    for (const CloseAnswer& a : answers) {
        for (const Closer& closer : kClosers) {
            SCOPED_TRACE(std::string(a.name) + " / " + closer.name);
            // A Yes run leaves MUDADO stored. Typing the same name over it would be no change and
            // raise no question, so the row is put back before each run.
            hostExec(
                QStringLiteral("UPDATE ORVEK.TESTE_EDITOR SET NOME = 'PRIMEIRO' "
                               "WHERE CODIGO = 1"));
            // Reopening reads the restored name and puts the query on its first row, CODIGO 1,
            // which is the row AlteraRegistro then edits.
            table->Close();
            table->Open();
            commitCalls.clear();
            duringEditor([&](TF_EditorTeste& f) {
                Retype(*f.DBEdit_Nome, QStringLiteral("mudado"));
                dialogs->AnswerMessageDlg(MsgDlgType::mtConfirmation, a.answer, kCloseQuestion);
                closer.close(f);
                // The modal run takes the close now: the question comes, and only Cancel
                // keeps the editor open.
                EXPECT_EQ(f.ModalStep(), a.answer != mrCancel);
                const auto& asked = dialogs->Shown().back();
                EXPECT_EQ(asked.text, kCloseQuestion);
                EXPECT_EQ(asked.type, MsgDlgType::mtConfirmation);
                EXPECT_EQ(asked.buttons.size(), 3);
                // Yes and No have ended the modal run by now, so the checks below apply to Cancel
                // alone.
                if (a.answer != mrCancel) return;
                // The row stays in edit as typed.
                EXPECT_TRUE(f.Visible());
                EXPECT_EQ(table->State(), dsEdit);
                EXPECT_EQ(table->FieldByName(QStringLiteral("NOME")).AsString(), "MUDADO");
                // After Cancel the run still has to be ended. The row is still changed, so the
                // question comes a second time, and No leaves PRIMEIRO stored.
                dialogs->AnswerMessageDlg(MsgDlgType::mtConfirmation, mrNo, kCloseQuestion);
                EXPECT_TRUE(drive::Click(*f.B_Sair));
            });
            editor->AlteraRegistro(*table);
            EXPECT_EQ(committedRows().first(), QStringLiteral("1|%1|10").arg(a.storedNome));
            // The hook gets 0 for a save. Yes must lead to exactly one call, No and Cancel to
            // none.
            EXPECT_EQ(commitCalls, a.answer == mrYes ? std::vector<int>{0} : std::vector<int>{});
            EXPECT_EQ(table->State(), dsBrowse);
            EXPECT_FALSE(table->UpdatesPending());
            EXPECT_EQ(table->FieldByName(QStringLiteral("NOME")).AsString(), a.storedNome);
        }
    }
}

TEST_F(EditorCloseTest, NoQuestionWhenTheRowShowsNoChange) {
    struct Case {
        const char* name;
        std::function<void(TF_EditorTeste&)> edit;
    };
    const std::vector<Case> cases = {
        {"nothing typed", [](TF_EditorTeste&) {}},
        {"changed and set back",
         [](TF_EditorTeste& f) {
             // Nothing is selected here, so the 5 joins the existing 1 and one Backspace brings
             // the text back to 1. The question depends on the resulting value, not on whether
             // keys were pressed.
             drive::Type(*f.DBEdit_Codigo, QStringLiteral("5"));
             drive::PressKey(f, VK_BACK);
             EXPECT_EQ(f.DBEdit_Codigo->Text(), "1");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        duringEditor([&](TF_EditorTeste& f) {
            c.edit(f);
            EXPECT_TRUE(drive::Click(*f.B_Sair));  // an unexpected question fails the test
        });
        editor->AlteraRegistro(*table);
        EXPECT_EQ(table->State(), dsBrowse);
    }
    // The calls are not cleared between the cases, so this covers both of them.
    EXPECT_TRUE(commitCalls.empty());
}

TEST_F(EditorCloseTest, YesWithAFailingSaveKeepsTheEditorOpenInEdit) {
    ASSERT_TRUE(table->Locate(QStringLiteral("CODIGO"), 2));
    QString shownError;
    duringEditor([&](TF_EditorTeste& f) {
        Retype(*f.DBEdit_Codigo, QStringLiteral("1"));  // the key of the other row
        dialogs->AnswerMessageDlg(MsgDlgType::mtConfirmation, mrYes, kCloseQuestion);
        // The error form opens inside the editor's own modal run, during the click below, so its
        // handler must be waiting before that click.
        expectErrorForm(shownError);
        EXPECT_TRUE(drive::Click(*f.B_Sair));
        EXPECT_FALSE(f.ModalStep());
        EXPECT_TRUE(shownError.startsWith(QStringLiteral("ORA-00001"))) << shownError.toStdString();
        EXPECT_EQ(table->State(), dsEdit);
        EXPECT_EQ(f.DBEdit_Codigo->Text(), "1");
        EXPECT_FALSE(libraryDatabase().InTransaction());
        // The failed save left the typed key in the row, so leaving asks again. No drops the
        // change and lets the modal run end.
        dialogs->AnswerMessageDlg(MsgDlgType::mtConfirmation, mrNo, kCloseQuestion);
        EXPECT_TRUE(drive::Click(*f.B_Sair));
    });
    editor->AlteraRegistro(*table);
    EXPECT_EQ(committedRows(), (QStringList{"1|PRIMEIRO|10", "2|SEGUNDO|20"}));
    // The query must show the old key again after the discard, not the 1 that was typed.
    EXPECT_EQ(table->FieldByName(QStringLiteral("CODIGO")).AsString(), "2");
    EXPECT_EQ(table->RecordCount(), 2);
}

}  // namespace
}  // namespace forms::test
