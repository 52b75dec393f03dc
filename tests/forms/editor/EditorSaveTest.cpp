/*
 * Checks the ways a row gets saved from the editor, and what remains when a save fails. A test
 * queues the typing with duringEditor, then NovoRegistro or AlteraRegistro opens the editor and
 * returns when it has closed. Inside the run the tests look at the query state and the edits, and
 * after it at the rows another session can see. The commit hook adds a log row in the same
 * transaction as the save, so the log tells whether both were committed or both rolled back.
 */
#include "EditorFixture.h"

#include "platform/ui/Abort.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/testing/Driver.h"

#include <functional>
#include <vector>

namespace forms::test {
namespace {

using namespace platform::ui;
using platform::data::dsBrowse;
using platform::data::dsEdit;
using platform::data::dsInsert;
namespace drive = platform::ui::testing;

// Replaces what an edit shows by `text`, as a user selecting it all and typing does.
void Retype(Edit& edit, const QString& text) {
    drive::Focus(edit);
    edit.SelectAll();
    drive::Type(edit, text);
}

struct SaveTrigger {
    const char* name;
    std::function<void(TF_EditorTeste&)> save;
};

// The button and the menu item are chosen directly, while Ctrl+S goes to the form as a key. They
// must lead to the same save, so one test runs through them.
const std::vector<SaveTrigger> kSaveTriggers = {
    {"the Grava button", [](TF_EditorTeste& f) { EXPECT_TRUE(drive::Click(*f.B_Grava)); }},
    {"Ctrl+S", [](TF_EditorTeste& f) { drive::PressKey(f, 'S', ssCtrl); }},
    {"the Grava menu item", [](TF_EditorTeste& f) { drive::ChooseMenuItem(*f.Grava1); }},
};

using EditorSaveTest = EditorTest;

TEST_F(EditorSaveTest, ANewRecordIsSavedWithTheCommitHookInOneTransactionAndTheEditorCloses) {
    // Each trigger gets a key of its own, 10, 11 and 12, because the rows of the earlier runs stay
    // stored.
    int codigo = 10;
    QStringList expected = committedRows();
    for (const SaveTrigger& trigger : kSaveTriggers) {
        SCOPED_TRACE(trigger.name);
        // The same editor and hook serve the three runs, so the records and the counter start
        // afresh for each one.
        commitCalls.clear();
        commitInTransaction.clear();
        editor->nomeExitCount = 0;
        const QString code = QString::number(codigo++);
        duringEditor([&](TF_EditorTeste& f) {
            EXPECT_EQ(table->State(), dsInsert);
            // A new record starts with the focus on the key.
            EXPECT_EQ(f.ActiveControl(), f.DBEdit_Codigo);
            drive::Type(*f.DBEdit_Codigo, code);
            // The focus is still on the name when the save is triggered, so the save itself has to
            // run the exit handling of that edit.
            drive::Type(*f.DBEdit_Nome, QStringLiteral("novo registro"));
            trigger.save(f);
        });
        editor->NovoRegistro(*table);

        // The name was typed in lower case and is stored in capitals. VALOR was left empty, which
        // gives "10|NOVO REGISTRO|" in the first run.
        expected << code + QStringLiteral("|NOVO REGISTRO|");
        EXPECT_EQ(committedRows(), expected);
        EXPECT_EQ(commitCalls, std::vector<int>{0});
        EXPECT_EQ(commitInTransaction, std::vector<bool>{true});
        EXPECT_FALSE(libraryDatabase().InTransaction());
        EXPECT_EQ(table->State(), dsBrowse);
        EXPECT_FALSE(table->UpdatesPending());
        EXPECT_EQ(table->FieldByName(QStringLiteral("NOME")).AsString(), "NOVO REGISTRO");
        // The focused name's exit rule ran once before the save, with the edit as sender.
        EXPECT_EQ(editor->nomeExitCount, 1);
        EXPECT_EQ(editor->nomeExitSender, editor->DBEdit_Nome);
        // No question was asked in this run, so the last entry belongs to the editor itself. It
        // ends with mrCancel even after a successful save.
        EXPECT_EQ(dialogs->Shown().back().answer, mrCancel);
    }
    // One log row for each trigger shows that the hook's own writes were committed too.
    EXPECT_EQ(committedLog().size(), static_cast<qsizetype>(kSaveTriggers.size()));
}

TEST_F(EditorSaveTest, AlteringTheCurrentRowSavesItsChange) {
    // AlteraRegistro edits the row the query is on. Moving to row 2 shows that it does not simply
    // take the first one.
    ASSERT_TRUE(table->Locate(QStringLiteral("CODIGO"), 2));
    duringEditor([&](TF_EditorTeste& f) {
        EXPECT_EQ(table->State(), dsEdit);
        EXPECT_EQ(f.DBEdit_Nome->Text(), "SEGUNDO");
        Retype(*f.DBEdit_Nome, QStringLiteral("alterado"));
        EXPECT_TRUE(drive::Click(*f.B_Grava));
    });
    editor->AlteraRegistro(*table);
    EXPECT_EQ(committedRows(), (QStringList{"1|PRIMEIRO|10", "2|ALTERADO|20"}));
    // The second 0 is the fixed CODIGO the hook writes, not the key of the saved row.
    EXPECT_EQ(committedLog(), QStringList{"0|0"});
    EXPECT_EQ(table->State(), dsBrowse);
}

TEST_F(EditorSaveTest, SaveAndNewSavesInsertsTheNextRowAndRunsTheShowHandlingAgain) {
    duringEditor([&](TF_EditorTeste& f) {
        EXPECT_EQ(f.showCount, 1);
        drive::Type(*f.DBEdit_Codigo, QStringLiteral("10"));
        drive::Type(*f.DBEdit_Nome, QStringLiteral("um"));
        EXPECT_TRUE(drive::Click(*f.B_Novo));
        EXPECT_EQ(table->State(), dsInsert);
        // The query must be on a fresh row, not on the one just saved with key 10.
        EXPECT_TRUE(table->FieldByName(QStringLiteral("CODIGO")).IsNull());
        EXPECT_EQ(f.showCount, 2);
        EXPECT_EQ(f.ActiveControl(), f.DBEdit_Codigo);
        // Another session already sees the first row while the editor is still open, so its commit
        // does not wait for the close.
        EXPECT_EQ(committedRows().last(), "10|UM|");
        drive::Type(*f.DBEdit_Codigo, QStringLiteral("11"));
        drive::Type(*f.DBEdit_Nome, QStringLiteral("dois"));
        drive::PressKey(f, VK_INSERT);  // Insert: the Novo menu item
        EXPECT_EQ(f.showCount, 3);
        EXPECT_TRUE(drive::Click(*f.B_Sair));  // the empty new row asks nothing
    });
    editor->NovoRegistro(*table);
    EXPECT_EQ(committedRows(),
              (QStringList{"1|PRIMEIRO|10", "2|SEGUNDO|20", "10|UM|", "11|DOIS|"}));
    // Two saves, although three rows were started: the last one was empty and is dropped by the
    // close.
    EXPECT_EQ(commitCalls, (std::vector<int>{0, 0}));
    EXPECT_EQ(table->State(), dsBrowse);
    EXPECT_EQ(table->RecordCount(), 4);
}

TEST_F(EditorSaveTest, SaveAndNewWithARefusedValidationSavesNothingAndKeepsTheRowInEdit) {
    // The handler stands for a screen's own validation. Abort stops the post after the warning, so
    // the save must end there. The query is rebuilt for each test, so the handler does not reach
    // the others.
    table->BeforePost = [](platform::data::DataSet& data) {
        if (data.FieldByName(QStringLiteral("NOME")).IsNull()) {
            MessageDlg(QStringLiteral("Informe o nome."), MsgDlgType::mtWarning, mbOK);
            Abort();
        }
    };
    duringEditor([&](TF_EditorTeste& f) {
        drive::Type(*f.DBEdit_Codigo, QStringLiteral("10"));
        // Taken while the new row is already open, so the later comparison holds whether or not
        // the count includes that row.
        const int rowsBefore = table->RecordCount();
        dialogs->AnswerMessageDlg(MsgDlgType::mtWarning, mrOk, QStringLiteral("Informe o nome."));
        EXPECT_TRUE(drive::Click(*f.B_Novo));
        // Silent: the warning only, no error form; nothing saved, no new row.
        EXPECT_EQ(table->State(), dsInsert);
        EXPECT_EQ(table->FieldByName(QStringLiteral("CODIGO")).AsString(), "10");
        EXPECT_EQ(f.DBEdit_Codigo->Text(), "10");
        EXPECT_EQ(f.showCount, 1);
        EXPECT_EQ(table->RecordCount(), rowsBefore);
        EXPECT_FALSE(table->UpdatesPending());
        EXPECT_FALSE(libraryDatabase().InTransaction());
        // The key 10 is still typed in the row, so leaving raises the close question, and No
        // discards it.
        dialogs->AnswerMessageDlg(MsgDlgType::mtConfirmation, mrNo);
        EXPECT_TRUE(drive::Click(*f.B_Sair));
    });
    editor->NovoRegistro(*table);
    EXPECT_TRUE(commitCalls.empty());
    EXPECT_EQ(committedRows(), (QStringList{"1|PRIMEIRO|10", "2|SEGUNDO|20"}));
    EXPECT_EQ(table->State(), dsBrowse);
    EXPECT_EQ(table->RecordCount(), 2);
}

struct FailingSave {
    const char* name;
    QString codigo;     // what the user types first
    bool hookFails;     // the commit hook raises a database error
    QString errorCode;  // the error the error form shows
};

TEST_F(EditorSaveTest, ASaveThatFailsInTheDatabaseRollsBackAndKeepsWhatTheUserTyped) {
    // The first case fails on the row itself, before the hook matters. The second saves the row
    // and then fails in the hook, so work already sent has to be undone.
    const std::vector<FailingSave> cases = {
        {"duplicate key", QStringLiteral("1"), false, QStringLiteral("ORA-00001")},
        {"commit hook fails", QStringLiteral("10"), true, QStringLiteral("ORA-00942")},
    };
    // The mended rows get the keys 20 and 21, which are free in both cases.
    int fixedCode = 20;
    QStringList expected = committedRows();
    for (const FailingSave& c : cases) {
        SCOPED_TRACE(c.name);
        commitFails = c.hookFails;
        // The second case starts with the log row of the first, so the log is compared with its
        // state at the start of the case.
        const QStringList logBefore = committedLog();
        const QString fixed = QString::number(fixedCode++);
        QString shownError;
        duringEditor([&](TF_EditorTeste& f) {
            drive::Type(*f.DBEdit_Codigo, c.codigo);
            drive::Type(*f.DBEdit_Nome, QStringLiteral("digitado"));
            expectErrorForm(shownError);
            EXPECT_TRUE(drive::Click(*f.B_Grava));
            EXPECT_TRUE(shownError.contains(c.errorCode)) << shownError.toStdString();
            // Rolled back: nothing of the save (nor the hook's row) reached the database.
            EXPECT_FALSE(libraryDatabase().InTransaction());
            EXPECT_EQ(committedRows(), expected);
            EXPECT_EQ(committedLog(), logBefore);
            // Still open, the row in edit with everything typed.
            EXPECT_EQ(f.ModalResult(), mrNone);
            // The row began in dsInsert. After the failed save it is expected in dsEdit, with the
            // typed values kept.
            EXPECT_EQ(table->State(), dsEdit);
            EXPECT_EQ(table->FieldByName(QStringLiteral("CODIGO")).AsString(), c.codigo);
            EXPECT_EQ(table->FieldByName(QStringLiteral("NOME")).AsString(), "DIGITADO");
            EXPECT_EQ(f.DBEdit_Codigo->Text(), c.codigo);
            EXPECT_EQ(f.DBEdit_Nome->Text(), "DIGITADO");
            // The user mends the cause and saves again.
            commitFails = false;
            Retype(*f.DBEdit_Codigo, fixed);
            EXPECT_TRUE(drive::Click(*f.B_Grava));
        });
        editor->NovoRegistro(*table);
        expected << fixed + QStringLiteral("|DIGITADO|");
        EXPECT_EQ(committedRows(), expected);
        // Exactly one row more than before: the hook ran at the successful attempt, and nothing
        // from the failed one was kept.
        EXPECT_EQ(committedLog(), logBefore + QStringList{"0|0"});
        EXPECT_EQ(table->State(), dsBrowse);
        EXPECT_FALSE(table->UpdatesPending());
    }
}

TEST_F(EditorSaveTest, ASaveCommitsTheTransactionTheCallerHadOpened) {
    // The caller's transaction is open before the editor is, so the save has to work inside it
    // instead of starting its own.
    libraryDatabase().StartTransaction();
    // This row stands for earlier work of the caller. It becomes visible to another session only
    // if the save commits the caller's transaction.
    libraryExec(
        QStringLiteral("INSERT INTO ORVEK.TESTE_EDITOR_LOG (OPERACAO, CODIGO) VALUES (9, 99)"));
    duringEditor([&](TF_EditorTeste& f) {
        drive::Type(*f.DBEdit_Codigo, QStringLiteral("10"));
        drive::Type(*f.DBEdit_Nome, QStringLiteral("junto"));
        EXPECT_TRUE(drive::Click(*f.B_Grava));
    });
    editor->NovoRegistro(*table);
    EXPECT_FALSE(libraryDatabase().InTransaction());
    EXPECT_EQ(commitInTransaction, std::vector<bool>{true});
    // The log is sorted by OPERACAO, so the hook's row comes before the caller's, although it was
    // written later.
    EXPECT_EQ(committedLog(), (QStringList{"0|0", "9|99"}));
    EXPECT_EQ(committedRows().last(), "10|JUNTO|");
}

TEST_F(EditorSaveTest, GravaCalledByTheScreenSavesAndLeavesTheRowInBrowse) {
    // Screens save before actions that need a stored record, then carry on editing.
    duringEditor([&](TF_EditorTeste& f) {
        drive::Type(*f.DBEdit_Codigo, QStringLiteral("10"));
        drive::Type(*f.DBEdit_Nome, QStringLiteral("antes"));
        // Grava is called directly here, without a button or key, and the name still has the
        // focus. Its exit handling is therefore run first.
        f.ExecutaOnExit();
        f.Grava();
        EXPECT_EQ(table->State(), dsBrowse);
        EXPECT_EQ(committedRows().last(), "10|ANTES|");
        // Grava left the row in browse, so the screen has to put it back in edit before the user
        // can go on.
        f.Altera();
        EXPECT_EQ(table->State(), dsEdit);
        EXPECT_TRUE(drive::Click(*f.B_Sair));  // nothing changed since: no question
    });
    editor->NovoRegistro(*table);
    EXPECT_EQ(table->State(), dsBrowse);
    // One call for the save made by the screen, and none for the close after it.
    EXPECT_EQ(commitCalls, std::vector<int>{0});
}

}  // namespace
}  // namespace forms::test
