#pragma once

#include "FrameTestSupport.h"
#include "SampleEditor.h"
#include "platform/data/Database.h"
#include "platform/data/Query.h"
#include "platform/data/UpdateSQL.h"
#include "platform/ui/Component.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

namespace forms::test {

// A started library on a fresh database with a small table of its own (ORVEK.TESTE_EDITOR:
// CODIGO primary key, NOME, VALOR; rows 1 "PRIMEIRO" 10 and 2 "SEGUNDO" 20) and a log table
// the commit hook writes to; the caller's query over the table with cached updates, as a list
// form holds it; and the sample editor of each generation, created for each test.
class EditorTest : public frame::test::FrameTest {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Rows of the table as another session sees them (committed only): "CODIGO|NOME|VALOR".
    QStringList committedRows();
    // Rows of the log table as another session sees them: "OPERACAO|CODIGO".
    QStringList committedLog();
    // Denies rights to the test user for every program (1 denied, 0 allowed).
    void setRights(int noInsert, int noUpdate, int noDelete);
    // The next modal run is the editor's; `during` acts on it and must end the run.
    void duringEditor(std::function<void(TF_EditorTeste&)> during);
    void duringEditor2(std::function<void(TF_EditorTeste2&)> during);
    // The next modal run is the error form's; the technical text it showed lands in `text`.
    void expectErrorForm(QString& text);
    // The library's database component.
    platform::data::Database& libraryDatabase();
    // A statement on the library's connection, inside whatever transaction is open.
    void libraryExec(const QString& sql);

    std::unique_ptr<platform::data::UpdateSQL> update;
    std::unique_ptr<platform::data::Query> table;
    std::unique_ptr<TF_EditorTeste, platform::ui::FreeDeleter> editor;
    // The same editor on the commission screens' base, over the same query and commit hook.
    std::unique_ptr<TF_EditorTeste2, platform::ui::FreeDeleter> editor2;

    // What the commit hook saw: each call's argument and whether a transaction was open.
    std::vector<int> commitCalls;
    std::vector<bool> commitInTransaction;
    // Makes the hook fail with a database error after writing its log row.
    bool commitFails = false;

  private:
    QStringList otherSessionRows(const QString& sql);
};

}  // namespace forms::test
