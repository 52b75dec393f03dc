/*
 * Checks the read-only lock that the editor takes on when the user may not update. setRights
 * changes the stored rights before an open, and the lambda given to duringEditor then compares the
 * buttons, menu items and grid with a fixed picture. Several tests open the same editor twice,
 * because the lock saves the earlier states and a later open gives back some or all of them. Which
 * part returns depends on whether that open is AlteraRegistro or NovoRegistro.
 */
#include "EditorFixture.h"

#include "platform/ui/Dialogs.h"
#include "platform/ui/testing/Driver.h"

#include <vector>

namespace forms::test {
namespace {

using namespace platform::ui;
using platform::data::dsBrowse;
namespace drive = platform::ui::testing;

using EditorLockTest = EditorTest;

// What the read-only lock touches, as the user sees it.
struct LockView {
    bool novo, grava, sair, imprime;       // buttons enabled
    bool novo1, grava1, sair1, adiciona1;  // menu items enabled
    bool gridReadOnly;
};

// The values are matched to the fields by position, here and in the two constants below, so a
// field added to LockView must be added in the same place in all three.
LockView Look(const TF_EditorTeste& f) {
    return {f.B_Novo->Enabled(),    f.B_Grava->Enabled(),   f.B_Sair->Enabled(),
            f.B_Imprime->Enabled(), f.Novo1->Enabled(),     f.Grava1->Enabled(),
            f.Sair1->Enabled(),     f.Adiciona1->Enabled(), f.DBGrid1->ReadOnly()};
}

// Compares one field at a time, so that a failure names the control that differs.
void ExpectView(const LockView& seen, const LockView& expected) {
    EXPECT_EQ(seen.novo, expected.novo);
    EXPECT_EQ(seen.grava, expected.grava);
    EXPECT_EQ(seen.sair, expected.sair);
    EXPECT_EQ(seen.imprime, expected.imprime);
    EXPECT_EQ(seen.novo1, expected.novo1);
    EXPECT_EQ(seen.grava1, expected.grava1);
    EXPECT_EQ(seen.sair1, expected.sair1);
    EXPECT_EQ(seen.adiciona1, expected.adiciona1);
    EXPECT_EQ(seen.gridReadOnly, expected.gridReadOnly);
}

// As the screen builds itself: B_Imprime is disabled by the screen, the grid editable.
const LockView kOpen = {true, true, true, false, true, true, true, true, false};
// Only the Sair button and its menu item stay enabled. B_Imprime is false in both pictures, so the
// lock must not turn it on when it gives the states back.
const LockView kLocked = {false, false, true, false, false, false, true, false, true};

TEST_F(EditorLockTest, TheRightsComeFromTheHostsFunctions) {
    struct Case {
        int noInsert, noUpdate, noDelete;
    };
    // The same editor goes through the combinations in turn, so flags must also be cleared again:
    // from {1, 0, 0} to {0, 1, 0} NO_Insert has to fall back to false.
    const std::vector<Case> cases = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.noInsert << c.noUpdate << c.noDelete);
        setRights(c.noInsert, c.noUpdate, c.noDelete);
        duringEditor([](TF_EditorTeste& f) { EXPECT_TRUE(drive::Click(*f.B_Sair)); });
        editor->AlteraRegistro(*table);
        EXPECT_EQ(editor->NO_Insert, c.noInsert == 1);
        EXPECT_EQ(editor->NO_Update, c.noUpdate == 1);
        EXPECT_EQ(editor->NO_Delete, c.noDelete == 1);
    }
}

TEST_F(EditorLockTest, UpdateDeniedOpensReadOnlyClosesWithoutAskingAndCancelsTheEdit) {
    setRights(0, 1, 0);
    duringEditor([&](TF_EditorTeste& f) {
        ExpectView(Look(f), kLocked);
        // Modifica1 and Exclui1 have no field in LockView, so they are checked here.
        EXPECT_FALSE(f.Grava1->Enabled());
        EXPECT_FALSE(f.Modifica1->Enabled());
        EXPECT_FALSE(f.Exclui1->Enabled());
        // The edits stay editable, but nothing can be saved.
        EXPECT_FALSE(f.DBEdit_Nome->ReadOnly());
        drive::Focus(*f.DBEdit_Nome);
        f.DBEdit_Nome->SelectAll();
        drive::Type(*f.DBEdit_Nome, QStringLiteral("mudado"));
        // Click reports false because the button is disabled.
        EXPECT_FALSE(drive::Click(*f.B_Grava));
        // The two keys stand for the Grava and Novo menu items, which are locked. A count of 1
        // after them shows that no new record was started.
        drive::PressKey(f, 'S', ssCtrl);
        drive::PressKey(f, VK_INSERT);
        EXPECT_EQ(f.showCount, 1);
        drive::PressKey(f, VK_ESCAPE);  // no question
    });
    editor->AlteraRegistro(*table);
    EXPECT_TRUE(commitCalls.empty());
    EXPECT_EQ(committedRows(), (QStringList{"1|PRIMEIRO|10", "2|SEGUNDO|20"}));
    EXPECT_EQ(table->State(), dsBrowse);
    EXPECT_EQ(table->FieldByName(QStringLiteral("NOME")).AsString(), "PRIMEIRO");
    EXPECT_FALSE(table->UpdatesPending());
    EXPECT_FALSE(static_cast<bool>(editor->OnShow));  // parked while locked
}

TEST_F(EditorLockTest, ALaterNewRecordOnTheSameEditorGivesEveryStateBack) {
    setRights(0, 1, 0);
    duringEditor([&](TF_EditorTeste& f) {
        ExpectView(Look(f), kLocked);
        EXPECT_TRUE(drive::Click(*f.B_Sair));
    });
    editor->AlteraRegistro(*table);

    // The rights are changed between two opens of the same editor, so the second open has to undo
    // the lock left by the first.
    setRights(0, 0, 0);
    duringEditor([&](TF_EditorTeste& f) {
        ExpectView(Look(f), kOpen);
        EXPECT_EQ(f.showCount, 2);  // the show handling is back
        EXPECT_TRUE(drive::Click(*f.B_Sair));
    });
    editor->NovoRegistro(*table);
    // Nothing may stay saved after the states are given back, or a later lock would start from old
    // entries.
    EXPECT_EQ(editor->SavedObjectsCount, 0);
    EXPECT_FALSE(editor->SaveObjectsNow);
    // The empty row started by NovoRegistro is gone after the close, which leaves the two original
    // rows.
    EXPECT_EQ(table->RecordCount(), 2);
}

TEST_F(EditorLockTest, ALaterAlterWithRightsGetsTheShowHandlingBackButNotTheButtons) {
    // The alter path only gives back the parked show handling; the buttons come back with the
    // next new record.
    setRights(0, 1, 0);
    duringEditor([](TF_EditorTeste& f) { EXPECT_TRUE(drive::Click(*f.B_Sair)); });
    editor->AlteraRegistro(*table);
    // The user has full rights at the second open, so the locked picture seen there is left over
    // from the first one.
    setRights(0, 0, 0);
    duringEditor([&](TF_EditorTeste& f) {
        EXPECT_EQ(f.showCount, 2);
        ExpectView(Look(f), kLocked);
        EXPECT_TRUE(drive::Click(*f.B_Sair));
    });
    editor->AlteraRegistro(*table);
}

TEST_F(EditorLockTest, AScreenWithMoreThan512LockableButtonsIsLockedAndGivenBackWhole) {
    std::vector<SpeedButton*> extra;
    for (int i = 0; i < 600; ++i) {
        // The editor owns the new buttons, so the vector holds plain pointers that are valid as
        // long as the editor lives.
        auto* button = new SpeedButton(editor.get());
        button->SetName(QStringLiteral("B_Extra%1").arg(i));
        // Even numbers are enabled and odd ones disabled. Simply enabling everything afterwards
        // would therefore fail the check at the end.
        button->SetEnabled(i % 2 == 0);
        extra.push_back(button);
    }
    setRights(0, 1, 0);
    duringEditor([&](TF_EditorTeste& f) {
        ExpectView(Look(f), kLocked);
        for (SpeedButton* button : extra) EXPECT_FALSE(button->Enabled());
        EXPECT_TRUE(drive::Click(*f.B_Sair));
    });
    editor->AlteraRegistro(*table);
    // More than 600, because the editor's own controls are saved along with the extra buttons.
    EXPECT_GT(editor->SavedObjectsCount, 600);
    setRights(0, 0, 0);
    duringEditor([&](TF_EditorTeste& f) {
        ExpectView(Look(f), kOpen);
        // B_Extra0 must be enabled again and B_Extra1 must still be disabled, as they were before
        // the lock.
        for (size_t i = 0; i < extra.size(); ++i) EXPECT_EQ(extra[i]->Enabled(), i % 2 == 0);
        EXPECT_TRUE(drive::Click(*f.B_Sair));
    });
    editor->NovoRegistro(*table);
}

TEST_F(EditorLockTest, AFailingRightsQueryEndsTheOpenBeforeTheEditorShows) {
    const QString function = QStringLiteral("ORVEK.PKG_ORVEK.GET_NO_UPDATE");
    // Makes a single rights function raise an error, which has to reach the caller of
    // AlteraRegistro as an exception.
    db.database().packages().setError(function, 20001, QStringLiteral("sem acesso"));
    EXPECT_THROW(editor->AlteraRegistro(*table), std::exception);
    // Removed straight after the call, so the error does not stay set for later rights queries.
    db.database().packages().clearOverride(function);
    EXPECT_TRUE(dialogs->Shown().empty());
    EXPECT_FALSE(editor->Visible());
    // The row must not be left in edit when the open fails, since no editor is there to end the
    // edit.
    EXPECT_EQ(table->State(), dsBrowse);
}

}  // namespace
}  // namespace forms::test
