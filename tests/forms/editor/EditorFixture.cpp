/*
 * Builds the world the editor tests share: two tables, a query with cached updates, and two
 * editors bound to that query. The commit hook records its calls, writes a log row on the
 * library's connection and can be made to fail, which lets a test see whether a save and its hook
 * stand or fall together. Helpers queue what happens inside a modal run before it starts, and read
 * the stored rows through a separate connection.
 */
#include "EditorFixture.h"

#include "forms/erro/TF_Erro.h"
#include "frame/datamodule/DataModuleLibrary.h"
#include "libs/assembly/LibraryStartup.h"
#include "platform/ui/testing/Driver.h"

namespace forms::test {

using namespace platform::ui;

void EditorTest::SetUp() {
    FrameTest::SetUp();
    handOver();
    // The primary key is what makes a save with an existing CODIGO fail with a database error.
    hostExec(
        QStringLiteral("CREATE TABLE ORVEK.TESTE_EDITOR (CODIGO NUMBER(10) NOT NULL, "
                       "NOME VARCHAR2(40), VALOR NUMBER(12,2), "
                       "CONSTRAINT PK_TESTE_EDITOR PRIMARY KEY (CODIGO))"));
    hostExec(QStringLiteral(
        "CREATE TABLE ORVEK.TESTE_EDITOR_LOG (OPERACAO NUMBER(1), CODIGO NUMBER(10))"));
    hostExec(
        QStringLiteral("INSERT INTO ORVEK.TESTE_EDITOR (CODIGO, NOME, VALOR) "
                       "VALUES (1, 'PRIMEIRO', 10)"));
    hostExec(
        QStringLiteral("INSERT INTO ORVEK.TESTE_EDITOR (CODIGO, NOME, VALOR) "
                       "VALUES (2, 'SEGUNDO', 20)"));

    update = std::make_unique<platform::data::UpdateSQL>();
    update->InsertSQL().Add(QStringLiteral(
        "INSERT INTO ORVEK.TESTE_EDITOR (CODIGO, NOME, VALOR) VALUES (:CODIGO, :NOME, :VALOR)"));
    // OLD_CODIGO is the key as it was read, so the key itself can be edited. Changing row 2 to 20
    // sets CODIGO = 20 WHERE CODIGO = 2.
    update->ModifySQL().Add(QStringLiteral(
        "UPDATE ORVEK.TESTE_EDITOR SET CODIGO = :CODIGO, NOME = :NOME, VALOR = :VALOR "
        "WHERE CODIGO = :OLD_CODIGO"));
    update->DeleteSQL().Add(
        QStringLiteral("DELETE FROM ORVEK.TESTE_EDITOR WHERE CODIGO = :OLD_CODIGO"));
    table = std::make_unique<platform::data::Query>();
    table->SetName(QStringLiteral("MainTable"));
    table->SetDatabaseName(QStringLiteral("Data_Base"));
    table->SQL().Add(QStringLiteral("SELECT CODIGO, NOME, VALOR FROM ORVEK.TESTE_EDITOR"));
    table->SQL().Add(QStringLiteral("ORDER BY CODIGO"));
    // With cached updates a posted row stays in the query until it is applied through the
    // statements of the update object.
    table->SetCachedUpdates(true);
    // The query gets a plain pointer while the fixture keeps ownership, so the update object has
    // to outlive the query.
    table->SetUpdateObject(update.get());
    table->Open();

    editor.reset(CreateForm<TF_EditorTeste>(nullptr));
    editor->DS_Editor.SetDataSet(table.get());
    editor->OnCommit = [this](int operacao) {
        commitCalls.push_back(operacao);
        // Noted before the hook runs any statement of its own, so the value is the state in which
        // the editor called it.
        commitInTransaction.push_back(libraryDatabase().InTransaction());
        libraryExec(QStringLiteral("INSERT INTO ORVEK.TESTE_EDITOR_LOG (OPERACAO, CODIGO) "
                                   "VALUES (%1, 0)")
                        .arg(operacao));
        // The log row is already written when this fails on a table that does not exist, so a test
        // can check that the row is rolled back too.
        if (commitFails)
            libraryExec(
                QStringLiteral("INSERT INTO ORVEK.TABELA_QUE_NAO_EXISTE "
                               "(X) VALUES (1)"));
    };
    editor2.reset(CreateForm<TF_EditorTeste2>(nullptr));
    editor2->DS_Editor.SetDataSet(table.get());
    // Both editors report to the same vectors and obey the same commitFails flag.
    editor2->OnCommit = editor->OnCommit;
}

// Frees the users before what they use: the editors point to the query, and the query points to
// the update object. The base class goes last, as SetUp ran it first.
void EditorTest::TearDown() {
    editor2.reset();
    editor.reset();
    table.reset();
    update.reset();
    FrameTest::TearDown();
}

platform::data::Database& EditorTest::libraryDatabase() {
    return frame::DataModule_Library->Database1;
}

void EditorTest::libraryExec(const QString& sql) {
    platform::data::Query query;
    query.SetDatabaseName(QStringLiteral("Data_Base"));
    query.SQL().Add(sql);
    query.ExecSQL();
}

// Opens a new connection for each call, so uncommitted work of the library stays invisible. Cells
// are joined with "|" and a null becomes an empty cell, as in "10|UM|".
QStringList EditorTest::otherSessionRows(const QString& sql) {
    QStringList result;
    std::unique_ptr<hostdb::Connection> other = db.connect();
    for (const QVariantList& row : other->query(sql).rows) {
        QStringList cells;
        for (const QVariant& value : row) cells << value.toString();
        result << cells.join(QLatin1Char('|'));
    }
    return result;
}

QStringList EditorTest::committedRows() {
    return otherSessionRows(
        QStringLiteral("SELECT CODIGO, NOME, VALOR FROM ORVEK.TESTE_EDITOR ORDER BY CODIGO"));
}

// Sorted by OPERACAO alone, so rows with the same OPERACAO but different CODIGO would come in no
// fixed order.
QStringList EditorTest::committedLog() {
    return otherSessionRows(
        QStringLiteral("SELECT OPERACAO, CODIGO FROM ORVEK.TESTE_EDITOR_LOG ORDER BY OPERACAO"));
}

// The old row is deleted first, so a test can call this several times and the last call counts.
void EditorTest::setRights(int noInsert, int noUpdate, int noDelete) {
    hostExec(QStringLiteral("DELETE FROM ORVEK.PERMISSAO_USUARIO WHERE USUARIO = USER"));
    hostExec(QStringLiteral("INSERT INTO ORVEK.PERMISSAO_USUARIO "
                            "(USUARIO, PROGRAMA, NO_INSERT, NO_UPDATE, NO_DELETE) "
                            "VALUES (USER, '*', ?, ?, ?)"),
             {noInsert, noUpdate, noDelete});
}

// The callback is captured by value because it runs later, after this method has returned. The
// cast relies on the form name, so the name and the type must stay in step.
void EditorTest::duringEditor(std::function<void(TF_EditorTeste&)> during) {
    dialogs->DuringModal(QStringLiteral("F_EditorTeste"),
                         [during](Form& form) { during(static_cast<TF_EditorTeste&>(form)); });
}

void EditorTest::duringEditor2(std::function<void(TF_EditorTeste2&)> during) {
    dialogs->DuringModal(QStringLiteral("F_EditorTeste2"),
                         [during](Form& form) { during(static_cast<TF_EditorTeste2&>(form)); });
}

// Keeps a reference to the caller's string, which must live until the error form has run. The text
// is taken before Return is pressed on the form.
void EditorTest::expectErrorForm(QString& text) {
    dialogs->DuringModal(QStringLiteral("F_Erro"), [&text](Form& form) {
        text = static_cast<TF_Erro&>(form).sMensagemTecnica;
        platform::ui::testing::PressKey(form, VK_RETURN);
    });
}

}  // namespace forms::test
