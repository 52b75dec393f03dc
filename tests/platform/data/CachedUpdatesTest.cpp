/*
 * Checks a query that keeps posted changes in memory until ApplyUpdates sends them through the
 * statements of an UpdateSQL object. The path is Edit, Append or Delete, then Post, then
 * ApplyUpdates, which writes in one transaction, and last CommitUpdates, which makes the dataset
 * forget that the changes were pending. The tests compare three views: the dataset's buffer, the
 * rows stored in the database and the log of statements sent. A failed or rolled back apply must
 * leave the pending changes in the buffer.
 */
#include "TestConnection.h"
#include "platform/data/DataErrors.h"
#include "platform/data/UpdateSQL.h"

namespace platform::data::testing {
namespace {

// Opens the client table with cached updates on and an update object attached, so each test starts
// with five unchanged records and one SELECT in the log.
class CachedUpdates : public DataTest {
  protected:
    void SetUp() override {
        DataTest::SetUp();
        upd_.InsertSQL().SetText(
            "INSERT INTO CLIENTE (CODIGO, NOME, CIDADE, LIMITE)\n"
            "VALUES (:CODIGO, :NOME, :CIDADE, :LIMITE)");
        // The WHERE uses the key as it was read, so a change of CODIGO itself still finds its row.
        upd_.ModifySQL().SetText(
            "UPDATE CLIENTE SET CODIGO = :CODIGO, NOME = :NOME, CIDADE = :CIDADE,\n"
            "LIMITE = :LIMITE WHERE CODIGO = :OLD_CODIGO");
        upd_.DeleteSQL().SetText("DELETE FROM CLIENTE WHERE CODIGO = :OLD_CODIGO");
        q_ = query("SELECT CODIGO, NOME, CIDADE, LIMITE FROM CLIENTE ORDER BY CODIGO");
        q_->SetCachedUpdates(true);
        q_->SetUpdateObject(&upd_);
        q_->Open();
    }
    void TearDown() override {
        // The query is released before the base class tears down; left to the destructor, it would
        // outlive that step.
        q_.reset();
        DataTest::TearDown();
    }
    // Three changes: client 2 renamed, client 4 deleted, client 8 inserted.
    void makeThreeChanges(int insertedCode = 8) {
        // Edit and Delete act on the current record, so each needs its Locate first. CIDADE and
        // LIMITE of the new client stay unset. Passing an existing code makes the insert, the last
        // change sent, fail in the database.
        q_->Locate("CODIGO", 2, {});
        q_->Edit();
        q_->FieldByName("NOME").SetAsString("Bruno Lima Filho");
        q_->Post();
        q_->Locate("CODIGO", 4, {});
        q_->Delete();
        q_->Append();
        q_->FieldByName("CODIGO").SetAsInteger(insertedCode);
        q_->FieldByName("NOME").SetAsString("Heloísa");
        q_->Post();
    }
    // Asks the database, not the buffer, and gives an invalid QVariant when there is no such
    // client. These reads do not show up in the statement log, so they do not disturb its counts.
    QVariant nameOf(int code) {
        return scalar(QStringLiteral("SELECT NOME FROM CLIENTE WHERE CODIGO = %1").arg(code));
    }
    // Declared before the query that points to it, so it is destroyed after it.
    UpdateSQL upd_;
    std::unique_ptr<Query> q_;
};

TEST_F(CachedUpdates, ChangesStayInMemoryUntilApplied) {
    makeThreeChanges();
    EXPECT_TRUE(q_->UpdatesPending());
    // Five clients, less the deleted one, plus the inserted one.
    EXPECT_EQ(q_->RecordCount(), 5);
    EXPECT_EQ(nameOf(2).toString(), "Bruno Lima");
    EXPECT_EQ(nameOf(4).toString(), "Davi Rocha");
    EXPECT_FALSE(nameOf(8).isValid());
    EXPECT_EQ(log().statements().size(), 1);  // only the SELECT went out
}

TEST_F(CachedUpdates, ApplyRunsEveryChangeInOrderInOneTransaction) {
    makeThreeChanges();
    log().clear();
    q_->ApplyUpdates();
    EXPECT_EQ(nameOf(2).toString(), "Bruno Lima Filho");
    EXPECT_FALSE(nameOf(4).isValid());
    EXPECT_EQ(nameOf(8).toString(), "Heloísa");

    // entries() includes the transaction commands that statements() leaves out, so three changes
    // make five entries.
    const QList<LoggedStatement> sent = log().entries();
    ASSERT_EQ(sent.size(), 5);
    EXPECT_EQ(sent[0].sql, "START TRANSACTION");
    EXPECT_TRUE(sent[1].sql.startsWith("UPDATE CLIENTE"));
    EXPECT_EQ(sent[1].param("OLD_CODIGO").toInt(), 2);
    EXPECT_EQ(sent[1].param("NOME").toString(), "Bruno Lima Filho");
    EXPECT_EQ(sent[2].sql, "DELETE FROM CLIENTE WHERE CODIGO = :OLD_CODIGO");
    EXPECT_EQ(sent[2].param("OLD_CODIGO").toInt(), 4);
    EXPECT_TRUE(sent[3].sql.startsWith("INSERT INTO CLIENTE"));
    // LIMITE was never set on the new record and must go out as null, not zero.
    EXPECT_TRUE(sent[3].param("LIMITE").isNull());
    EXPECT_EQ(sent[4].sql, "COMMIT");
    EXPECT_FALSE(database_->InTransaction());

    // Applied changes stay pending until they are committed.
    EXPECT_TRUE(q_->UpdatesPending());
    // The COMMIT has already been sent by ApplyUpdates; this call only clears the pending marks in
    // the dataset, so it belongs after a successful apply.
    q_->CommitUpdates();
    EXPECT_FALSE(q_->UpdatesPending());
    EXPECT_EQ(q_->UpdateStatus(), usUnmodified);
}

TEST_F(CachedUpdates, ACacheOnlyPostIsNeverApplied) {
    int posts = 0;
    q_->AfterPost = [&posts](DataSet&) { ++posts; };
    // A mark on client 3 lives in the buffer only.
    q_->Locate("CODIGO", 3, {});
    q_->Edit();
    q_->FieldByName("CIDADE").SetAsString("MARCADO");
    q_->PostToCacheOnly();
    // A cache-only post still fires AfterPost.
    EXPECT_EQ(posts, 1);
    EXPECT_FALSE(q_->UpdatesPending());
    EXPECT_EQ(q_->FieldByName("CIDADE").AsString(), "MARCADO");
    // The mark becomes the old value too, which is why the record does not count as changed.
    EXPECT_EQ(q_->FieldByName("CIDADE").OldValue().toString(), "MARCADO");
    // Client 2 changed for real, then marked: its real change is applied, with the mark as
    // part of the row it writes (the mark is the buffer's value now).
    q_->Locate("CODIGO", 2, {});
    q_->Edit();
    q_->FieldByName("NOME").SetAsString("Bruno Lima Filho");
    q_->Post();
    q_->Edit();
    q_->FieldByName("LIMITE").SetAsFloat(99);
    q_->PostToCacheOnly();
    EXPECT_TRUE(q_->UpdatesPending());
    log().clear();
    q_->ApplyUpdates();
    q_->CommitUpdates();
    const QList<LoggedStatement> sent = log().statements();
    // One statement only: the real change to client 2. The mark on client 3 sends nothing.
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0].param("OLD_CODIGO").toInt(), 2);
    EXPECT_EQ(nameOf(2).toString(), "Bruno Lima Filho");
    EXPECT_NE(scalar(QStringLiteral("SELECT CIDADE FROM CLIENTE WHERE CODIGO = 3")).toString(),
              "MARCADO");
    // Inserting is never cache-only: the new row stays pending.
    q_->Append();
    q_->FieldByName("CODIGO").SetAsInteger(9);
    q_->FieldByName("NOME").SetAsString("Iara");
    q_->PostToCacheOnly();
    EXPECT_TRUE(q_->UpdatesPending());
}

// The key goes from 5 to 50, so the UPDATE must search for 5 while writing 50.
TEST_F(CachedUpdates, OldParametersCarryTheValuesAsRead) {
    q_->Locate("CODIGO", 5, {});
    q_->Edit();
    q_->FieldByName("CODIGO").SetAsInteger(50);
    q_->Post();
    EXPECT_EQ(q_->FieldByName("CODIGO").OldValue().toInt(), 5);
    q_->ApplyUpdates();
    q_->CommitUpdates();
    EXPECT_EQ(nameOf(50).toString(), "Elisa Melo");
    EXPECT_FALSE(nameOf(5).isValid());
    // After the commit the new key is the old value of the next change.
    q_->Edit();
    q_->FieldByName("NOME").SetAsString("Elisa M.");
    q_->Post();
    EXPECT_EQ(q_->FieldByName("CODIGO").OldValue().toInt(), 50);
    q_->ApplyUpdates();
    EXPECT_EQ(nameOf(50).toString(), "Elisa M.");
}

// The rename and the delete run before the colliding insert, so there is work to undo in the
// database when it fails.
TEST_F(CachedUpdates, AnErrorInTheThirdChangeRollsBackAndLosesNothing) {
    makeThreeChanges(/*insertedCode=*/1);  // the insert collides with client 1
    try {
        q_->ApplyUpdates();
        // Reached only if the apply raised nothing; FAIL then leaves the test at once.
        FAIL() << "applied a duplicate key";
    } catch (const DatabaseError& e) {
        EXPECT_FALSE(e.Message().isEmpty());
    }
    EXPECT_EQ(log().entries().last().sql, "ROLLBACK");
    EXPECT_FALSE(database_->InTransaction());
    // The database is as before: the first two changes were rolled back.
    EXPECT_EQ(nameOf(2).toString(), "Bruno Lima");
    EXPECT_EQ(nameOf(4).toString(), "Davi Rocha");
    // The dataset still holds all three changes.
    EXPECT_TRUE(q_->UpdatesPending());
    EXPECT_EQ(q_->RecordCount(), 5);
    EXPECT_TRUE(q_->Locate("NOME", QString("Bruno Lima Filho"), {}));
    EXPECT_FALSE(q_->Locate("CODIGO", 4, {}));
    // This Locate also makes the failing record current, and the Edit below relies on that.
    EXPECT_TRUE(q_->Locate("NOME", QString("Heloísa"), {}));
    // Fixing the record and applying again stores everything.
    q_->Edit();
    q_->FieldByName("CODIGO").SetAsInteger(8);
    q_->Post();
    q_->ApplyUpdates();
    q_->CommitUpdates();
    EXPECT_EQ(nameOf(2).toString(), "Bruno Lima Filho");
    EXPECT_FALSE(nameOf(4).isValid());
    EXPECT_EQ(nameOf(8).toString(), "Heloísa");
}

// With a transaction already open, ApplyUpdates joins it and leaves its end to the caller. The
// rollback undoes the rows, and since CommitUpdates was not called the changes can be applied
// again.
TEST_F(CachedUpdates, InsideTheCallersTransactionNothingIsCommittedHere) {
    makeThreeChanges();
    database_->StartTransaction();
    q_->ApplyUpdates();
    EXPECT_TRUE(database_->InTransaction());
    database_->Rollback();
    EXPECT_EQ(nameOf(2).toString(), "Bruno Lima");
    EXPECT_TRUE(q_->UpdatesPending());
}

TEST_F(CachedUpdates, CancelUpdatesRestoresEveryRecordInPlace) {
    makeThreeChanges();
    q_->CancelUpdates();
    EXPECT_FALSE(q_->UpdatesPending());
    QStringList names;
    for (q_->First(); !q_->Eof(); q_->Next()) names << q_->FieldByName("NOME").AsString();
    // The deleted client returns to its old place between its neighbours, and the inserted one is
    // gone.
    EXPECT_EQ(names,
              (QStringList{"Ana Souza", "Bruno Lima", "Carla Dias", "Davi Rocha", "Elisa Melo"}));
    q_->ApplyUpdates();  // nothing left to send
    // The log was not cleared here; its one statement is the SELECT of the set-up.
    EXPECT_EQ(log().statements().size(), 1);
}

TEST_F(CachedUpdates, RevertRecordUndoesOneRecord) {
    makeThreeChanges();
    q_->Locate("CODIGO", 2, {});
    q_->RevertRecord();
    EXPECT_EQ(q_->FieldByName("NOME").AsString(), "Bruno Lima");
    q_->Locate("CODIGO", 8, {});
    // Reverting an inserted record has no earlier state to return to, so the record disappears.
    q_->RevertRecord();
    EXPECT_FALSE(q_->Locate("CODIGO", 8, {}));
    EXPECT_TRUE(q_->UpdatesPending());  // the delete of client 4 remains
    q_->ApplyUpdates();
    EXPECT_EQ(nameOf(2).toString(), "Bruno Lima");
    EXPECT_FALSE(nameOf(4).isValid());
}

// A statement with nothing but comments is skipped, not sent, which gives an editable list without
// a table behind it. The condition 1 = 0 supplies the columns and no rows.
TEST_F(CachedUpdates, StatementsOfOnlyCommentsKeepRecordsInMemory) {
    UpdateSQL memoryOnly;
    memoryOnly.InsertSQL().SetText("/* só em memória */");
    memoryOnly.ModifySQL().SetText("/* só em memória */");
    memoryOnly.DeleteSQL().SetText("/* só em memória */");
    auto criterios = query("SELECT 'E ' AS CONECTOR, 'NOME' AS CAMPO FROM CLIENTE WHERE 1 = 0");
    criterios->SetCachedUpdates(true);
    criterios->SetUpdateObject(&memoryOnly);
    criterios->Open();
    EXPECT_TRUE(criterios->IsEmpty());
    criterios->Append();
    criterios->FieldByName("CAMPO").SetAsString("CIDADE");
    criterios->Post();
    // Drops the SELECT from the log, so the count of zero is about the apply alone.
    log().clear();
    criterios->ApplyUpdates();
    EXPECT_EQ(log().statements().size(), 0);
    EXPECT_EQ(criterios->RecordCount(), 1);
}

TEST_F(CachedUpdates, ApplyNeedsCachedUpdatesAndAnUpdateObject) {
    auto plain = query("SELECT CODIGO FROM CLIENTE");
    plain->Open();
    EXPECT_THROW(plain->ApplyUpdates(), DataSetError);
    // Without an update object there is no statement to run; the apply must raise and keep the
    // change pending.
    q_->SetUpdateObject(nullptr);
    q_->Edit();
    q_->FieldByName("NOME").SetAsString("x");
    q_->Post();
    EXPECT_THROW(q_->ApplyUpdates(), DataSetError);
    EXPECT_TRUE(q_->UpdatesPending());
}

TEST_F(CachedUpdates, RefreshCurrentRecordTakesTheReadValuesWithoutAPendingChange) {
    q_->Locate("CODIGO", 2, {});
    q_->Edit();
    q_->FieldByName("NOME").SetAsString("Nome mudado");
    q_->Post();
    ASSERT_TRUE(q_->UpdatesPending());
    log().clear();
    // The values follow the column order of the SELECT: CODIGO, NOME, CIDADE, LIMITE. They replace
    // both current and old values, so the earlier posted rename is dropped rather than applied
    // later.
    q_->RefreshCurrentRecord({2, QStringLiteral("Lido de novo"), QStringLiteral("Cascavel"), 5});
    EXPECT_EQ(q_->FieldByName("NOME").AsString(), "Lido de novo");
    EXPECT_EQ(q_->FieldByName("NOME").OldValue().toString(), "Lido de novo");
    EXPECT_EQ(q_->FieldByName("CIDADE").AsString(), "Cascavel");
    EXPECT_FALSE(q_->UpdatesPending());
    EXPECT_EQ(q_->UpdateStatus(), usUnmodified);
    EXPECT_TRUE(log().statements().isEmpty());
    EXPECT_EQ(nameOf(2).toString(), "Bruno Lima") << "nothing written";
    // Only in browse state.
    q_->Edit();
    EXPECT_THROW(q_->RefreshCurrentRecord({2}), DataSetError);
    q_->Cancel();
}

}  // namespace
}  // namespace platform::data::testing
