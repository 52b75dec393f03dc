// The commission screens' record editor base on the sample editor: what this generation does
// differently from the framework's editor — the exit rule inside the save, the delete that always
// asks, the view-only opening, the read-only run that never writes, the lock kept from the
// first of two read-only views, the Portuguese prompts and the translated pop-up captions.

#include "EditorFixture.h"
#include "frame/datamodule/DataModuleLibrary.h"
#include "platform/ui/Abort.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/testing/Driver.h"
#include "platform/ui/testing/Screenshot.h"

#include <QDir>

#include <vector>

namespace forms::test {
namespace {

using namespace platform::ui;
using platform::data::dsBrowse;
using platform::data::dsEdit;
using platform::data::dsInsert;
namespace drive = platform::ui::testing;

const QString kCloseQuestion = QStringLiteral("Dados alterados. Deseja gravar o registro?");
const QString kDeleteQuestion = QStringLiteral("Deseja excluir registro?");
const QString kNoRight = QStringLiteral("Usuário sem permissão para esta operação.");

// Replaces the whole content: with everything selected, the typed text takes the place of the old
// one. Typing without the selection would add to the text already there.
void Retype(Edit& edit, const QString& text) {
    drive::Focus(edit);
    edit.SelectAll();
    drive::Type(edit, text);
}

using DetailGrid2Test = EditorTest;

TEST_F(DetailGrid2Test, ShellTextsShortcutsAndTheTranslatedPopupCaptions) {
    TF_EditorTeste2& f = *editor2;
    EXPECT_EQ(f.B_Novo->Hint(), "Grava e insere um novo registro");
    EXPECT_EQ(f.B_Grava->Hint(), "Grava e fecha a tela");
    EXPECT_EQ(f.B_Sair->Hint(), "Fechar a tela");
    EXPECT_EQ(f.Modifica1->ShortCut(), ShortCut(VK_RETURN, ssAlt));
    EXPECT_EQ(f.Novo1->ShortCut(), ShortCut(VK_INSERT));
    EXPECT_EQ(f.Grava1->ShortCut(), ShortCut('S', ssCtrl));
    EXPECT_EQ(f.Sair1->ShortCut(), ShortCut(VK_ESCAPE));
    EXPECT_EQ(f.Exclui1->ShortCut(), ShortCut(VK_DELETE, ssCtrl));
    struct Case {
        int language;
        const char *adiciona, *exclui, *novo, *sair;
    };
    // Portuguese stands last so that the loop ends in the language the fixed Portuguese captions
    // and the later tests expect.
    const std::vector<Case> cases = {
        {platform::lang::Spanish, "&Añade", "&Borra", "&Nuevo", "&Salir"},
        {platform::lang::English, "&Adds", "&Delete", "&New", "E&xit"},
        {platform::lang::Portuguese, "&Adiciona", "&Exclui", "&Novo", "&Sair"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.novo);
        frame::DataModule_Library->siLangDispatcher_Main.SetActiveLanguage(c.language);
        EXPECT_EQ(f.Adiciona1->Caption(), QString::fromUtf8(c.adiciona));
        EXPECT_EQ(f.Exclui1->Caption(), QString::fromUtf8(c.exclui));
        EXPECT_EQ(f.Novo1->Caption(), QString::fromUtf8(c.novo));
        EXPECT_EQ(f.Sair1->Caption(), QString::fromUtf8(c.sair));
        // Not translated: the speed buttons, Grava1 and Modifica1.
        EXPECT_EQ(f.B_Novo->Caption(), "&Novo");
        EXPECT_EQ(f.B_Sair->Caption(), "&Sair");
        EXPECT_EQ(f.Grava1->Caption(), "&Grava");
        EXPECT_EQ(f.Modifica1->Caption(), "&Modifica");
    }
    // The prompts stay Portuguese in every language.
    frame::DataModule_Library->siLangDispatcher_Main.SetActiveLanguage(platform::lang::English);
    // The answer has to be set before ExcluiRegistro, which asks its question within the call.
    // English is active at this point, so finding the Portuguese text proves that the prompt
    // ignores the language.
    dialogs->AnswerMessageDlg(MsgDlgType::mtConfirmation, mrNo, kDeleteQuestion);
    editor2->ExcluiRegistro(*table);
    EXPECT_EQ(dialogs->Shown().back().text, kDeleteQuestion);
    // The dispatcher belongs to the shared library data module, so the language is set back here
    // to keep English from reaching later checks.
    frame::DataModule_Library->siLangDispatcher_Main.SetActiveLanguage(platform::lang::Portuguese);
}

TEST_F(DetailGrid2Test, NewAndAlterSaveWithTheExitRuleInsideGravaAndTheCommitHook) {
    // Taken before the run, so the expected list is whatever was committed already plus the one
    // new row.
    QStringList expected = committedRows();
    // The callback is registered first and runs while NovoRegistro below holds the editor open. It
    // has to close the editor itself, here through B_Grava, for NovoRegistro to return.
    duringEditor2([&](TF_EditorTeste2& f) {
        EXPECT_EQ(table->State(), dsInsert);
        EXPECT_EQ(f.ActiveControl(), f.DBEdit_Nome) << "FirstTabField as the screen set it";
        drive::Type(*f.DBEdit_Codigo, QStringLiteral("30"));
        drive::Type(*f.DBEdit_Nome, QStringLiteral("terceiro"));
        // The editor opened with the name focused, and typing the code moved the focus away, so
        // the exit rule may already have run. Resetting the count leaves just the run that happens
        // inside Grava.
        f.nomeExitCount = 0;
        EXPECT_TRUE(drive::Click(*f.B_Grava));
    });
    editor2->NovoRegistro(*table);
    // A row reads as code, name and value separated by bars. The name was typed in lower case and
    // is stored in upper case; the value was left empty, hence nothing after the last bar.
    expected << QStringLiteral("30|TERCEIRO|");
    EXPECT_EQ(committedRows(), expected);
    EXPECT_EQ(editor2->nomeExitCount, 1) << "the focused name's exit rule ran inside Grava";
    // The hook receives 0 for a save; the delete test expects 1. One entry means one commit.
    EXPECT_EQ(commitCalls, std::vector<int>{0});
    // The hook must run while the transaction is still open, so that an error in it can undo the
    // save, as the next test checks.
    EXPECT_EQ(commitInTransaction, std::vector<bool>{true});

    // "&Novo" saves, inserts the next row and runs the show handling again.
    commitCalls.clear();
    // The new row sits where it was inserted until the list reopens: go to row 1 by its key.
    ASSERT_TRUE(table->Locate(QStringLiteral("CODIGO"), 1, {}));
    duringEditor2([&](TF_EditorTeste2& f) {
        // The count is read inside the callback, after the editor has been shown, so the one extra
        // show can come from B_Novo and not from the opening.
        const int shows = f.showCount;
        Retype(*f.DBEdit_Nome, QStringLiteral("primeiro alterado"));
        EXPECT_TRUE(drive::Click(*f.B_Novo));
        EXPECT_EQ(table->State(), dsInsert);
        EXPECT_EQ(f.showCount, shows + 1);
        // Leaves while the row inserted by B_Novo is still untouched. No answer is set, since an
        // unchanged new row is dropped without a question.
        EXPECT_TRUE(drive::Click(*f.B_Sair));
    });
    editor2->AlteraRegistro(*table);
    EXPECT_EQ(committedRows().first(), QStringLiteral("1|PRIMEIRO ALTERADO|10"));
    // Still a single commit although two rows were begun: the second was cancelled before anything
    // was saved.
    EXPECT_EQ(commitCalls, std::vector<int>{0});
    EXPECT_EQ(table->State(), dsBrowse) << "the pending new row was cancelled";
}

TEST_F(DetailGrid2Test, ACommitHookErrorRollsBackWithTheRowInEdit) {
    // Makes the fixture's commit hook fail, so the error arises after the row has been written but
    // before the commit.
    commitFails = true;
    const QStringList before = committedRows();
    QString technical;
    duringEditor2([&](TF_EditorTeste2& f) {
        Retype(*f.DBEdit_Nome, QStringLiteral("nao grava"));
        // Has to be set up before the click, because the error form opens during it. The technical
        // text it fills in is checked after the editor has closed.
        expectErrorForm(technical);
        EXPECT_TRUE(drive::Click(*f.B_Grava));
        EXPECT_TRUE(f.Visible()) << "the editor stays open";
        EXPECT_EQ(table->State(), dsEdit);
        // The typed name survives the rollback in upper case, so the user can correct the row and
        // save again without retyping it.
        EXPECT_EQ(table->FieldByName(QStringLiteral("NOME")).AsString(), "NAO GRAVA");
        // The row still has unsaved changes, so leaving asks the close question. Answering No
        // discards them and lets AlteraRegistro return.
        dialogs->AnswerMessageDlg(MsgDlgType::mtConfirmation, mrNo, kCloseQuestion);
        EXPECT_TRUE(drive::Click(*f.B_Sair));
    });
    editor2->AlteraRegistro(*table);
    EXPECT_TRUE(technical.contains(QStringLiteral("ORA-00942"))) << technical.toStdString();
    EXPECT_EQ(committedRows(), before);
    EXPECT_TRUE(committedLog().isEmpty());
    // A transaction left open here would carry over into the next save, so the rollback must also
    // have ended it.
    EXPECT_FALSE(libraryDatabase().InTransaction());
}

TEST_F(DetailGrid2Test, TheDeleteAlwaysAsksAndNoChangesNothing) {
    // Places the table on the row with code 1; the Yes branch below therefore leaves just row 2.
    table->First();
    dialogs->AnswerMessageDlg(MsgDlgType::mtConfirmation, mrNo, kDeleteQuestion);
    editor2->ExcluiRegistro(*table);
    EXPECT_EQ(editor2->MainTable, nullptr) << "not even MainTable changes";
    EXPECT_EQ(committedRows().size(), 2);
    const auto& asked = dialogs->Shown().back();
    // Yes and No, without the Cancel that the close question offers as its third button.
    EXPECT_EQ(asked.buttons.size(), 2);

    dialogs->AnswerMessageDlg(MsgDlgType::mtConfirmation, mrYes, kDeleteQuestion);
    editor2->ExcluiRegistro(*table);
    EXPECT_EQ(committedRows(), QStringList{QStringLiteral("2|SEGUNDO|20")});
    // The hook receives 1 for a delete, where a save passes 0.
    EXPECT_EQ(commitCalls, std::vector<int>{1});
    // The deletion must not stay behind as a cached update, or a later apply would send it again.
    EXPECT_FALSE(table->UpdatesPending());
}

TEST_F(DetailGrid2Test, TheCloseQuestionHasThreeAnswers) {
    struct Case {
        const char* name;
        int answer;
        const char* stored;
    };
    const std::vector<Case> cases = {{"Yes saves", mrYes, "MUDADO"},
                                     {"No discards", mrNo, "PRIMEIRO"},
                                     {"Cancel keeps it open", mrCancel, "PRIMEIRO"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The Yes case stores "MUDADO", so the name is put back before each case. Closing and
        // reopening the table then makes it read the restored row instead of keeping the old one.
        hostExec(
            QStringLiteral("UPDATE ORVEK.TESTE_EDITOR SET NOME = 'PRIMEIRO' WHERE CODIGO = 1"));
        table->Close();
        table->Open();
        duringEditor2([&](TF_EditorTeste2& f) {
            Retype(*f.DBEdit_Nome, QStringLiteral("mudado"));
            // Moves the focus off the name so that its edit is finished before Escape is pressed.
            drive::Focus(*f.DBEdit_Valor);
            dialogs->AnswerMessageDlg(MsgDlgType::mtConfirmation, c.answer, kCloseQuestion);
            drive::PressKey(f, VK_ESCAPE);
            // ModalStep returns true once the form is closing: expected after Yes and No, but not
            // after Cancel.
            EXPECT_EQ(f.ModalStep(), c.answer != mrCancel);
            EXPECT_EQ(dialogs->Shown().back().buttons.size(), 3);
            // With Yes or No the editor is already closing. After Cancel it is still open with the
            // row in edit, so it is asked to close a second time and answered No; without that
            // AlteraRegistro would not return.
            if (c.answer != mrCancel) return;
            EXPECT_EQ(table->State(), dsEdit);
            dialogs->AnswerMessageDlg(MsgDlgType::mtConfirmation, mrNo, kCloseQuestion);
            EXPECT_TRUE(drive::Click(*f.B_Sair));
        });
        editor2->AlteraRegistro(*table);
        EXPECT_EQ(committedRows().first(), QStringLiteral("1|%1|10").arg(c.stored));
    }
    // An unchanged row closes without a question.
    duringEditor2([](TF_EditorTeste2& f) { EXPECT_TRUE(drive::Click(*f.B_Sair)); });
    editor2->AlteraRegistro(*table);
}

// What the read-only lock touches.
struct LockView {
    // The order matters: Look and the two constants below fill these members by position, so a new
    // member has to be added at the same place in all of them.
    bool novo, grava, sair, imprime, novo1, grava1, sair1, adiciona1, gridReadOnly;
    bool operator==(const LockView&) const = default;
};

LockView Look(const TF_EditorTeste2& f) {
    return {f.B_Novo->Enabled(),    f.B_Grava->Enabled(),   f.B_Sair->Enabled(),
            f.B_Imprime->Enabled(), f.Novo1->Enabled(),     f.Grava1->Enabled(),
            f.Sair1->Enabled(),     f.Adiciona1->Enabled(), f.DBGrid1->ReadOnly()};
}

// The print button is disabled in both constants, so the lock makes no difference to it. When
// locked, the two exit commands stay enabled, which leaves the user a way out, and the grid turns
// read-only.
const LockView kOpen = {true, true, true, false, true, true, true, true, false};
const LockView kLocked = {false, false, true, false, false, false, true, false, true};

TEST_F(DetailGrid2Test, TwoReadOnlyViewsAndThenANewRecordGiveEveryStateBack) {
    // A 1 in the second place takes away the right to alter, so AlteraRegistro opens the row for
    // viewing only.
    setRights(0, 1, 0);
    // The second round matters: if it recorded the already locked states as the ones to restore,
    // the editor would stay locked for good. The new record after the loop shows whether that
    // happened.
    for (int view = 1; view <= 2; ++view) {
        SCOPED_TRACE(view);
        LockView seen{};
        duringEditor2([&](TF_EditorTeste2& f) {
            seen = Look(f);
            EXPECT_TRUE(drive::Click(*f.B_Sair));  // closing asks nothing
        });
        editor2->AlteraRegistro(*table);
        EXPECT_EQ(seen, kLocked);
        EXPECT_EQ(table->State(), dsBrowse);
    }
    // The lock of the second view recorded nothing: the new record opens as before the first.
    setRights(0, 0, 0);
    LockView seen{};
    // Starts at -1 so that a callback that never ran cannot pass for a correct count.
    int shows = -1;
    duringEditor2([&](TF_EditorTeste2& f) {
        seen = Look(f);
        shows = f.showCount;
        EXPECT_TRUE(drive::Click(*f.B_Sair));
    });
    // Read before the editor opens; the callback must then see exactly one more show.
    const int showsBefore = editor2->showCount;
    editor2->NovoRegistro(*table);
    EXPECT_EQ(seen, kOpen);
    EXPECT_EQ(shows, showsBefore + 1) << "the show handling is back";
}

TEST_F(DetailGrid2Test, AReadOnlyRunRefusesASaveReachedByCode) {
    struct Case {
        const char* name;
        bool consulta;
    };
    for (const Case c :
         {Case{"AlteraRegistro without update right", false}, Case{"ConsultaRegistro", true}}) {
        SCOPED_TRACE(c.name);
        // The view case keeps the update right, so its refusal comes from ConsultaRegistro itself
        // and not from a missing right.
        setRights(0, c.consulta ? 0 : 1, 0);
        const QStringList before = committedRows();
        bool refused = false;
        LockView seen{};
        duringEditor2([&](TF_EditorTeste2& f) {
            seen = Look(f);
            dialogs->AnswerMessageDlg(MsgDlgType::mtWarning, mrOk, kNoRight);
            try {
                // Calls the handler directly, because a click on the disabled button would not
                // reach it. The refusal shows the warning and then throws EAbort, which ends the
                // save without an error form.
                f.B_GravaClick(nullptr);
            } catch (const EAbort&) {
                refused = true;
            }
            EXPECT_TRUE(f.Visible());
            EXPECT_TRUE(drive::Click(*f.B_Sair));
        });
        if (c.consulta)
            editor2->ConsultaRegistro(*table);
        else
            editor2->AlteraRegistro(*table);
        EXPECT_TRUE(refused);
        // Searches all the dialogs shown so far, so the check does not depend on the warning being
        // the last one.
        bool warned = false;
        for (const auto& shown : dialogs->Shown())
            if (shown.text == kNoRight && shown.type == MsgDlgType::mtWarning) warned = true;
        EXPECT_TRUE(warned);
        EXPECT_EQ(committedRows(), before);
        EXPECT_TRUE(commitCalls.empty());
        if (c.consulta) {
            // Saving and new were disabled for the view only.
            EXPECT_FALSE(seen.grava);
            EXPECT_FALSE(seen.novo);
            EXPECT_FALSE(seen.grava1);
            EXPECT_FALSE(seen.novo1);
            EXPECT_TRUE(seen.sair);
            // The disabling ends with the view: once ConsultaRegistro has returned, the controls
            // are enabled again.
            EXPECT_TRUE(editor2->B_Grava->Enabled());
            EXPECT_TRUE(editor2->Novo1->Enabled());
        }
    }
    // A later run with the right saves again.
    setRights(0, 0, 0);
    duringEditor2([&](TF_EditorTeste2& f) {
        drive::Type(*f.DBEdit_Codigo, QStringLiteral("40"));
        Retype(*f.DBEdit_Nome, QStringLiteral("gravado"));
        EXPECT_TRUE(drive::Click(*f.B_Grava));
    });
    editor2->NovoRegistro(*table);
    // The row saved here proves that the read-only state of the two earlier runs was lifted and
    // not merely hidden.
    EXPECT_EQ(committedRows().last(), QStringLiteral("40|GRAVADO|"));
}

TEST_F(DetailGrid2Test, EnterMovesOnInEditsColumnsInGridsAndNothingInMemos) {
    duringEditor2([&](TF_EditorTeste2& f) {
        // The editor opens with the name focused, so the walk is started from the code explicitly.
        // Enter then goes from code to name to value.
        drive::Focus(*f.DBEdit_Codigo);
        drive::PressKey(f, VK_RETURN);
        EXPECT_EQ(f.ActiveControl(), f.DBEdit_Nome);
        drive::PressKey(f, VK_RETURN);
        EXPECT_EQ(f.ActiveControl(), f.DBEdit_Valor);
        EXPECT_EQ(f.DBEdit_Nome->Text(), "PRIMEIRO") << "swallowed: nothing typed";

        drive::Focus(*f.DBGrid1);
        // Index 2 is the last of the three columns. Enter wraps to 0 and the next Enter goes to 1,
        // while the focus stays in the grid.
        f.DBGrid1->SetSelectedIndex(2);
        drive::PressKey(f, VK_RETURN);
        EXPECT_EQ(f.ActiveControl(), f.DBGrid1);
        EXPECT_EQ(f.DBGrid1->SelectedIndex(), 0) << "from the last column back to the first";
        drive::PressKey(f, VK_RETURN);
        EXPECT_EQ(f.DBGrid1->SelectedIndex(), 1);

        drive::Focus(*f.Memo_Obs);
        drive::Type(*f.Memo_Obs, QStringLiteral("linha"));
        drive::PressKey(f, VK_RETURN);
        EXPECT_EQ(f.ActiveControl(), f.Memo_Obs) << "the memo keeps the focus";
        const QString dir = qEnvironmentVariable("ORVEK_SCREENSHOT_DIR");
        // The picture is written just when the environment variable names a folder; without it the
        // test runs the same checks and leaves no file behind.
        if (!dir.isEmpty()) {
            QDir().mkpath(dir);
            EXPECT_TRUE(drive::SaveScreenshot(f, dir + QStringLiteral("/F_EditorTeste2.png")));
        }
        EXPECT_TRUE(drive::Click(*f.B_Sair));
    });
    editor2->AlteraRegistro(*table);
}

TEST_F(DetailGrid2Test, WithoutAFirstFieldTheEditorStillShows) {
    editor2->FirstTabField = nullptr;
    // Set from inside the callback, so it also stays false if the editor was not opened at all.
    bool shown = false;
    duringEditor2([&](TF_EditorTeste2& f) {
        shown = f.Visible();
        EXPECT_TRUE(drive::Click(*f.B_Sair));
    });
    editor2->AlteraRegistro(*table);
    EXPECT_TRUE(shown);
    // A first field that cannot take the focus is passed over as well.
    editor2->FirstTabField = editor2->DBEdit_Valor;
    // A disabled control cannot take the focus. The test asks just that another control, or none,
    // is active, and does not fix which one.
    editor2->DBEdit_Valor->SetEnabled(false);
    duringEditor2([&](TF_EditorTeste2& f) {
        EXPECT_NE(f.ActiveControl(), f.DBEdit_Valor);
        EXPECT_TRUE(drive::Click(*f.B_Sair));
    });
    editor2->AlteraRegistro(*table);
}

}  // namespace
}  // namespace forms::test
