/*
 * Checks deleting the current row through ExcluiRegistro, which works without showing the editor.
 * The answer comes either from a queued dialog or from the last argument, and only Yes may remove
 * the row. The outcome is compared in the query, in a second session and in the log written by the
 * commit hook, so that a delete and its hook are seen to be stored or rolled back together.
 */
#include "EditorFixture.h"

#include "platform/ui/Dialogs.h"

#include <vector>

namespace forms::test {
namespace {

using namespace platform::ui;
using platform::data::dsBrowse;

using EditorDeleteTest = EditorTest;

struct DeleteCase {
    const char* name;
    int codigo;     // the row to delete
    bool pergunta;  // ask the user
    int retorno;    // the given answer (when not asking) or the user's answer
    bool deleted;
};

TEST_F(EditorDeleteTest, DeletesTheCurrentRowWhenTheAnswerIsYes) {
    // One row for each case, so that a delete in one case cannot change the outcome of another.
    for (int codigo = 10; codigo <= 13; ++codigo)
        hostExec(QStringLiteral("INSERT INTO ORVEK.TESTE_EDITOR (CODIGO, NOME) VALUES (?, 'X')"),
                 {codigo});
    table->Close();
    table->Open();
    const std::vector<DeleteCase> cases = {
        {"asked, Yes", 10, true, mrYes, true},
        {"asked, No", 11, true, mrNo, false},
        {"not asked, answer Yes", 12, false, mrYes, true},
        {"not asked, answer No", 13, false, mrNo, false},
    };
    for (const DeleteCase& c : cases) {
        SCOPED_TRACE(c.name);
        commitCalls.clear();
        // The list of shown dialogs grows over the cases, so the check below compares against its
        // size before the call.
        const size_t shownBefore = dialogs->Shown().size();
        ASSERT_TRUE(table->Locate(QStringLiteral("CODIGO"), c.codigo));
        if (c.pergunta)
            dialogs->AnswerMessageDlg(MsgDlgType::mtConfirmation, c.retorno,
                                      QStringLiteral("Deseja excluir registro?"));
        // When the user is asked, the argument is mrNo, the opposite of a Yes. The case "asked,
        // Yes" can therefore delete row 10 only if the dialog's answer is the one used.
        editor->ExcluiRegistro(*table, c.pergunta, c.pergunta ? mrNo : c.retorno);

        ASSERT_EQ(dialogs->Shown().size(), shownBefore + (c.pergunta ? 1u : 0u));
        if (c.pergunta) {
            EXPECT_EQ(dialogs->Shown().back().buttons.size(), 2);
        }
        // VALOR was not inserted and reads as empty, so row 12 would appear as "12|X|".
        const bool stored = committedRows().contains(QStringLiteral("%1|X|").arg(c.codigo));
        EXPECT_EQ(stored, !c.deleted);
        EXPECT_EQ(table->Locate(QStringLiteral("CODIGO"), c.codigo), !c.deleted);
        // The hook gets 1 for a delete, where a save gives it 0.
        EXPECT_EQ(commitCalls, c.deleted ? std::vector<int>{1} : std::vector<int>{});
        EXPECT_FALSE(table->UpdatesPending());
        EXPECT_FALSE(libraryDatabase().InTransaction());
        EXPECT_FALSE(editor->Visible());
    }
    // Two of the four cases delete, and the hook logs its argument 1 with a fixed CODIGO of 0.
    EXPECT_EQ(committedLog(), (QStringList{"1|0", "1|0"}));
}

TEST_F(EditorDeleteTest, AFailingDeleteRollsBackAndLeavesTheRowInTheList) {
    // The hook fails after writing its log row, so both that row and the delete have to be undone.
    commitFails = true;
    ASSERT_TRUE(table->Locate(QStringLiteral("CODIGO"), 2));
    dialogs->AnswerMessageDlg(MsgDlgType::mtConfirmation, mrYes);
    EXPECT_THROW(editor->ExcluiRegistro(*table, true, mrNo), std::exception);
    EXPECT_EQ(committedRows(), (QStringList{"1|PRIMEIRO|10", "2|SEGUNDO|20"}));
    EXPECT_TRUE(committedLog().isEmpty());
    EXPECT_FALSE(libraryDatabase().InTransaction());
    EXPECT_EQ(table->RecordCount(), 2);
    EXPECT_TRUE(table->Locate(QStringLiteral("CODIGO"), 2));
    EXPECT_FALSE(table->UpdatesPending());
    EXPECT_EQ(table->State(), dsBrowse);
}

}  // namespace
}  // namespace forms::test
