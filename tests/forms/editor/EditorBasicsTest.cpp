/*
 * Checks the framework's record editor through a sample screen: its captions, hints and shortcuts,
 * its texts in three languages, the exit rules run by ExecutaOnExit, and Enter as a way to the
 * next field. Tests that need the open editor register a callback with duringEditor and then call
 * AlteraRegistro or NovoRegistro, which runs the callback while the editor is shown. The callback
 * has to close the editor, or the call would not return. Tests that switch the language do so on
 * the shared dispatcher and end in Portuguese.
 */
#include "EditorFixture.h"
#include "frame/datamodule/DataModuleLibrary.h"
#include "libs/assembly/LibraryStartup.h"
#include "platform/lang/LangDispatcher.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Keys.h"
#include "platform/ui/testing/Driver.h"
#include "platform/ui/testing/Screenshot.h"

#include <QDir>

#include <vector>

namespace forms::test {
namespace {

using namespace platform::ui;
using platform::data::dsEdit;
namespace drive = platform::ui::testing;

using EditorBasicsTest = EditorTest;

TEST_F(EditorBasicsTest, ToolBarAndMenusCarryTheSystemsTextsAndShortcuts) {
    struct Button {
        SpeedButton* button;
        const char* caption;
        const char* hint;
    };
    const std::vector<Button> buttons = {
        {editor->B_Novo, "&Novo", "Gravar e inserir um registro"},
        {editor->B_Grava, "&Grava", "Gravar e fechar a tela"},
        {editor->B_Sair, "&Sair", "Fechar a janela"},
    };
    for (const Button& b : buttons) {
        SCOPED_TRACE(b.caption);
        EXPECT_EQ(b.button->Caption(), QString::fromUtf8(b.caption));
        EXPECT_EQ(b.button->Hint(), QString::fromUtf8(b.hint));
        EXPECT_EQ(b.button->Parent(), editor->ToolBar1);
    }
    struct Item {
        MenuItem* item;
        PopupMenu* menu;
        const char* caption;
        const char* shortCut;
    };
    // "Ins" appears twice, for Novo1 and Adiciona1. That works because they belong to different
    // popup menus, and the loop looks each shortcut up in the item's own menu.
    const std::vector<Item> items = {
        {editor->Novo1, editor->PopupMenu1, "&Novo", "Ins"},
        {editor->Grava1, editor->PopupMenu1, "&Grava", "Ctrl+S"},
        {editor->Sair1, editor->PopupMenu1, "&Sair", "Esc"},
        {editor->Adiciona1, editor->PopupMenu2, "&Adiciona", "Ins"},
        {editor->Modifica1, editor->PopupMenu2, "&Modifica", "Enter"},
        {editor->Exclui1, editor->PopupMenu2, "&Exclui", "Ctrl+Del"},
    };
    for (const Item& i : items) {
        SCOPED_TRACE(i.caption);
        EXPECT_EQ(i.item->Caption(), QString::fromUtf8(i.caption));
        EXPECT_EQ(ShortCutToText(i.item->ShortCut()), QString::fromUtf8(i.shortCut));
        EXPECT_EQ(i.menu->FindShortCut(i.item->ShortCut()), i.item);
    }
    // The entry at index 2 is a separator line, which the item table above leaves out.
    EXPECT_TRUE(editor->PopupMenu1->Items(2)->IsLine());
    EXPECT_EQ(editor->GetPopupMenu(), editor->PopupMenu1);
    // Adiciona1 comes without a click handler, so what adding does is left to the screen that uses
    // the editor.
    EXPECT_FALSE(static_cast<bool>(editor->Adiciona1->OnClick));
    EXPECT_TRUE(editor->KeyPreview());
    // The first field chosen by the screen is the one focused on show.
    EXPECT_EQ(editor->FirstTabField, editor->DBEdit_Codigo);
}

TEST_F(EditorBasicsTest, TextsFollowTheLibrarysLanguage) {
    struct Case {
        int language;
        const char* novo;
        const char* sair;
        const char* excluir;
        const char* gravar;
    };
    // Portuguese is last, so the loop ends in the language the other tests expect.
    const std::vector<Case> cases = {
        {platform::lang::English, "&New", "E&xit", "Do you delete record?", "Do you save record?"},
        {platform::lang::Spanish, "&Nuevo", "&Salir", "Desea borrar el registro?",
         "Desea gravar el registro?"},
        {platform::lang::Portuguese, "&Novo", "&Sair", "Deseja excluir registro?",
         "Dados alterados. Deseja gravar o registro?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        frame::DataModule_Library->siLangDispatcher_Main.SetActiveLanguage(c.language);
        // The button and the menu item of the same command are checked against one text, so a
        // translation that reaches just one of them fails.
        EXPECT_EQ(editor->B_Novo->Caption(), QString::fromUtf8(c.novo));
        EXPECT_EQ(editor->Novo1->Caption(), QString::fromUtf8(c.novo));
        EXPECT_EQ(editor->B_Sair->Caption(), QString::fromUtf8(c.sair));
        EXPECT_EQ(editor->Sair1->Caption(), QString::fromUtf8(c.sair));
        EXPECT_EQ(editor->B_Grava->Caption(), "&Grava");  // the same in every language
        // IDS_0 is the delete question and IDS_1 the save question. Unlike the captions they are
        // read through methods, which must answer in the language active at the time of the call.
        EXPECT_EQ(editor->IDS_0(), QString::fromUtf8(c.excluir));
        EXPECT_EQ(editor->IDS_1(), QString::fromUtf8(c.gravar));
    }
    // The delete question is asked in the language in force.
    frame::DataModule_Library->siLangDispatcher_Main.SetActiveLanguage(platform::lang::English);
    // Just the beginning of "Do you delete record?" is given, which is enough to tell it from the
    // Portuguese and Spanish questions.
    dialogs->AnswerMessageDlg(MsgDlgType::mtConfirmation, mrNo, QStringLiteral("Do you delete"));
    editor->ExcluiRegistro(*table, true, mrYes);
    frame::DataModule_Library->siLangDispatcher_Main.SetActiveLanguage(platform::lang::Portuguese);
    // The answer was No, so both rows must still be there.
    EXPECT_EQ(table->RecordCount(), 2);
}

TEST_F(EditorBasicsTest, ExitRulesRunOnceWithTheFocusGivenBack) {
    duringEditor([&](TF_EditorTeste& f) {
        // Typing here adds to the existing text without selecting it first, so "PRIMEIRO" becomes
        // "PRIMEIROX". Entering the field must not count as leaving it, hence the zero below.
        drive::Type(*f.DBEdit_Nome, QStringLiteral("x"));
        EXPECT_EQ(f.nomeExitCount, 0);
        // Runs the focused field's exit rule without the user leaving the field. Saving from a
        // shortcut or a speed button needs this, since neither has to move the focus.
        f.ExecutaOnExit();
        EXPECT_EQ(f.nomeExitCount, 1);
        EXPECT_EQ(f.nomeExitSender, f.DBEdit_Nome);
        EXPECT_EQ(table->FieldByName(QStringLiteral("NOME")).AsString(), "PRIMEIROX");
        // The focus is back on the name although its rule has run, so the user can go on typing
        // where they were.
        EXPECT_EQ(f.ActiveControl(), f.DBEdit_Nome);
        // The rule is attached again: leaving the field runs it as usual.
        drive::Focus(*f.DBEdit_Codigo);
        // One run came from ExecutaOnExit and one from really leaving the field. A count of 3
        // would mean the rule ran twice on one of these occasions, a count of 1 that it stayed
        // detached.
        EXPECT_EQ(f.nomeExitCount, 2);
        // With a field that has no exit rule focused, nothing else runs.
        f.ExecutaOnExit();
        EXPECT_EQ(f.nomeExitCount, 2);
        EXPECT_EQ(f.ActiveControl(), f.DBEdit_Codigo);
        // The name was changed, so closing asks whether to save. No question text is given because
        // the wording is tested elsewhere; No keeps the change out of the table.
        dialogs->AnswerMessageDlg(MsgDlgType::mtConfirmation, mrNo);
        EXPECT_TRUE(drive::Click(*f.B_Sair));
    });
    editor->AlteraRegistro(*table);
}

TEST_F(EditorBasicsTest, EnterMovesToTheNextField) {
    duringEditor([&](TF_EditorTeste& f) {
        EXPECT_EQ(table->State(), dsEdit);
        // The opening focus is on FirstTabField, which this screen sets to the code, so two
        // presses of Enter reach the value.
        EXPECT_EQ(f.ActiveControl(), f.DBEdit_Codigo);
        drive::PressKey(f, VK_RETURN);
        EXPECT_EQ(f.ActiveControl(), f.DBEdit_Nome);
        drive::PressKey(f, VK_RETURN);
        EXPECT_EQ(f.ActiveControl(), f.DBEdit_Valor);
        EXPECT_EQ(f.DBEdit_Nome->Text(), "PRIMEIRO");  // swallowed: nothing typed
        // Moving through the fields has changed nothing, so no answer is set for a close question.
        EXPECT_TRUE(drive::Click(*f.B_Sair));
    });
    editor->AlteraRegistro(*table);
}

TEST_F(EditorBasicsTest, ScreenshotOfTheEditorInUse) {
    const QString folder = qEnvironmentVariable("ORVEK_SCREENSHOT_DIR");
    duringEditor([&](TF_EditorTeste& f) {
        drive::Type(*f.DBEdit_Codigo, QStringLiteral("30"));
        drive::Type(*f.DBEdit_Nome, QStringLiteral("Cliente de teste"));
        drive::Type(*f.DBEdit_Valor, QStringLiteral("125"));
        // Without the environment variable no picture is taken, but the record is still typed,
        // saved and compared below.
        if (!folder.isEmpty()) {
            QDir().mkpath(folder);
            EXPECT_TRUE(drive::SaveScreenshot(f, QDir(folder).filePath("TF_DetailGrid5.png")));
        }
        // Saves and closes in one step, which also lets NovoRegistro return.
        EXPECT_TRUE(drive::Click(*f.B_Grava));
    });
    editor->NovoRegistro(*table);
    // All three columns are filled this time, and the name typed in mixed case comes back in upper
    // case.
    EXPECT_EQ(committedRows().last(), "30|CLIENTE DE TESTE|125");
}

}  // namespace
}  // namespace forms::test
