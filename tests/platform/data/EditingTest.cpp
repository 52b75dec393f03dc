/*
 * Checks what happens to a query's records between Edit or Insert and Post or Cancel: the order of
 * events, the values and old values kept, and the conditions under which a change is refused.
 * Several tests share a fixture query with cached updates, so posted changes stay in memory;
 * another test writes each post to the database through an UpdateSQL. The event test runs a chain
 * of steps, each starting from the state the one before left.
 */
#include "EventRecorder.h"
#include "TestConnection.h"

#include "platform/data/DataErrors.h"
#include "platform/data/UpdateSQL.h"

namespace platform::data::testing {
namespace {

class Editing : public DataTest {
  protected:
    void SetUp() override {
        DataTest::SetUp();
        q_ = query("SELECT CODIGO, NOME, CIDADE, LIMITE FROM CLIENTE ORDER BY CODIGO");
        // Cached updates make the query editable without an update object; with neither, it
        // refuses Edit, Insert and Delete.
        q_->SetCachedUpdates(true);
        q_->Open();
    }
    void TearDown() override {
        // Destroys the query before the base fixture is torn down; as a member it would otherwise
        // live until the fixture object itself is destroyed.
        q_.reset();
        DataTest::TearDown();
    }
    std::unique_ptr<Query> q_;
};

TEST_F(Editing, EventsRunInTheLibrarysOrder) {
    EventRecorder events(*q_);
    // One action with the events it must raise, in order, and the state it must leave. The steps
    // depend on each other: the second edit does nothing because the first is still open, and the
    // post needs that same edit. Moving or removing a step changes what the following ones should
    // expect.
    struct Step {
        const char* what;
        std::function<void(Query&)> action;
        QStringList expected;
        TDataSetState state;
    };
    const std::vector<Step> steps = {
        {"reopen",
         [](Query& q) {
             q.Close();
             q.Open();
         },
         {"BeforeClose", "AfterClose", "BeforeOpen", "AfterOpen", "AfterScroll"},
         dsBrowse},
        {"scroll", [](Query& q) { q.Next(); }, {"BeforeScroll", "AfterScroll"}, dsBrowse},
        {"edit", [](Query& q) { q.Edit(); }, {"BeforeEdit", "AfterEdit"}, dsEdit},
        {"edit again does nothing", [](Query& q) { q.Edit(); }, {}, dsEdit},
        {"post",
         [](Query& q) {
             q.FieldByName("NOME").SetAsString("Bruno L.");
             q.Post();
         },
         {"BeforePost", "AfterPost"},
         dsBrowse},
        {"insert",
         [](Query& q) { q.Insert(); },
         {"BeforeInsert", "BeforeScroll", "OnNewRecord", "AfterInsert", "AfterScroll"},
         dsInsert},
        {"cancel", [](Query& q) { q.Cancel(); }, {"BeforeCancel", "AfterCancel"}, dsBrowse},
        {"append",
         [](Query& q) { q.Append(); },
         {"BeforeInsert", "BeforeScroll", "OnNewRecord", "AfterInsert", "AfterScroll"},
         dsInsert},
        {"scrolling posts a changed record",
         [](Query& q) {
             // Setting a field marks the record as modified, so First posts it before moving; the
             // post events therefore come ahead of the scroll events.
             q.FieldByName("CODIGO").SetAsInteger(6);
             q.First();
         },
         {"BeforePost", "AfterPost", "BeforeScroll", "AfterScroll"},
         dsBrowse},
        {"delete",
         [](Query& q) { q.Delete(); },
         {"BeforeDelete", "BeforeScroll", "AfterDelete", "AfterScroll"},
         dsBrowse},
        {"scrolling cancels an unchanged edit",
         [](Query& q) {
             // Nothing is assigned after Edit, so Last cancels the edit rather than posting it.
             q.Edit();
             q.Last();
         },
         {"BeforeEdit", "AfterEdit", "BeforeCancel", "AfterCancel", "BeforeScroll", "AfterScroll"},
         dsBrowse},
    };
    events.take();
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.action(*q_);
        EXPECT_EQ(events.take(), step.expected);
        EXPECT_EQ(q_->State(), step.state);
    }
}

TEST_F(Editing, EditPostAndCancelKeepValuesAndOldValues) {
    q_->Locate("CODIGO", 2, {});
    q_->Edit();
    EXPECT_FALSE(q_->Modified());
    q_->FieldByName("LIMITE").SetAsFloat(10.5);
    EXPECT_TRUE(q_->Modified());
    // OldValue keeps the 0 the record had before the edit while the field already holds 10.5;
    // Cancel goes back to it.
    EXPECT_DOUBLE_EQ(q_->FieldByName("LIMITE").OldValue().toDouble(), 0);
    q_->Cancel();
    EXPECT_DOUBLE_EQ(q_->FieldByName("LIMITE").AsFloat(), 0);
    EXPECT_FALSE(q_->Modified());

    q_->Edit();
    q_->FieldByName("NOME").SetAsString("Bruno Lima Jr.");
    q_->Post();
    EXPECT_EQ(q_->FieldByName("NOME").AsString(), "Bruno Lima Jr.");
    // Posting to the cache does not replace the old value: it stays as read from the database, and
    // UpdateStatus reports the record as modified.
    EXPECT_EQ(q_->FieldByName("NOME").OldValue().toString(), "Bruno Lima");
    EXPECT_EQ(q_->UpdateStatus(), usModified);
    // Setting a value outside edit state is refused.
    try {
        q_->FieldByName("NOME").SetAsString("x");
        FAIL();
    } catch (const DataSetError& e) {
        EXPECT_EQ(e.Message(), "Dataset not in edit or insert mode");
    }
}

TEST_F(Editing, InsertPlacesTheRecordAndCancelRemovesIt) {
    q_->Locate("CODIGO", 3, {});
    q_->OnNewRecord = [](DataSet& ds) { ds.FieldByName("CIDADE").SetAsString("Chapecó"); };
    q_->Insert();
    EXPECT_FALSE(q_->Modified());  // defaults of a new record are no change of the user's
    // The new record takes the place of the current one, row 3, and is not counted until it is
    // posted, so the count stays at 5.
    EXPECT_EQ(q_->RecNo(), 3);
    EXPECT_EQ(q_->RecordCount(), 5);
    EXPECT_EQ(q_->FieldByName("CIDADE").AsString(), "Chapecó");
    EXPECT_TRUE(q_->FieldByName("CODIGO").IsNull());
    q_->Cancel();
    EXPECT_EQ(q_->FieldByName("CODIGO").AsInteger(), 3);
    EXPECT_EQ(q_->RecordCount(), 5);

    q_->Append();
    q_->FieldByName("CODIGO").SetAsInteger(9);
    q_->Post();
    EXPECT_EQ(q_->RecordCount(), 6);
    q_->Last();
    EXPECT_EQ(q_->FieldByName("CODIGO").AsInteger(), 9);
    EXPECT_EQ(q_->UpdateStatus(), usInserted);
}

TEST_F(Editing, ABeforePostErrorLeavesTheRecordInEdit) {
    q_->BeforePost = [](DataSet& ds) {
        // An exception here stops Post before the record is stored. The edit stays open, so the
        // user can fill in the name and post again.
        if (ds.FieldByName("NOME").IsNull()) throw DataSetError("Informe o nome");
    };
    q_->Edit();
    q_->FieldByName("NOME").Clear();
    EXPECT_THROW(q_->Post(), DataSetError);
    EXPECT_EQ(q_->State(), dsEdit);
    q_->FieldByName("NOME").SetAsString("Ana S.");
    q_->Post();
    EXPECT_EQ(q_->State(), dsBrowse);
}

TEST_F(Editing, RequiredAndReadOnlyFieldsAreEnforced) {
    q_->FieldByName("NOME").SetRequired(true);
    q_->Append();
    // A required field is checked at Post, so the empty name is allowed until then; a read-only
    // field, below, refuses the assignment itself.
    q_->FieldByName("CODIGO").SetAsInteger(10);
    try {
        q_->Post();
        FAIL();
    } catch (const DataSetError& e) {
        EXPECT_EQ(e.Message(), "Field 'NOME' must have a value");
    }
    q_->Cancel();
    q_->FieldByName("CIDADE").SetReadOnly(true);
    q_->Edit();
    try {
        q_->FieldByName("CIDADE").SetAsString("Outra");
        FAIL();
    } catch (const DataSetError& e) {
        EXPECT_EQ(e.Message(), "Field 'CIDADE' cannot be modified");
    }
}

TEST_F(Editing, CalculatedFieldsFollowEveryRecordAndEveryChange) {
    auto q = query("SELECT CODIGO, NOME, LIMITE FROM CLIENTE ORDER BY CODIGO");
    q->SetCachedUpdates(true);
    Field& dobro = q->AddCalcField("DOBRO", ftFloat);
    q->AddCalcField("ROTULO", ftString, 60);
    int calls = 0;
    q->OnCalcFields = [&calls](DataSet& ds) {
        ++calls;
        // In this state the calculated fields accept values; assigned outside the handler they
        // raise an error, as checked at the end.
        EXPECT_EQ(ds.State(), dsCalcFields);
        ds.FieldByName("DOBRO").SetAsFloat(ds.FieldByName("LIMITE").AsFloat() * 2);
        ds.FieldByName("ROTULO").SetAsString(ds.FieldByName("CODIGO").AsString() + " - " +
                                             ds.FieldByName("NOME").AsString());
    };
    q->Open();
    // One call for each of the five rows on opening; the field count is three selected plus two
    // calculated.
    EXPECT_EQ(calls, 5);
    EXPECT_EQ(q->FieldCount(), 5);
    EXPECT_TRUE(dobro.Calculated());
    // Client 1 has a limit of 1500.5, doubled to 3001.
    EXPECT_DOUBLE_EQ(dobro.AsFloat(), 3001);
    q->Next();
    EXPECT_EQ(q->FieldByName("ROTULO").AsString(), "2 - Bruno Lima");
    q->Edit();
    q->FieldByName("LIMITE").SetAsFloat(7);
    EXPECT_DOUBLE_EQ(dobro.AsFloat(), 14);  // recalculated as the field changes
    q->Post();
    EXPECT_DOUBLE_EQ(dobro.AsFloat(), 14);
    EXPECT_THROW(dobro.SetAsFloat(1), DataSetError);                // only OnCalcFields writes them
    EXPECT_THROW(q->AddCalcField("OUTRO", ftFloat), DataSetError);  // not while open
}

TEST_F(Editing, AQueryWithoutCachedUpdatesOrUpdateObjectIsReadOnly) {
    auto q = query("SELECT CODIGO, NOME FROM CLIENTE");
    q->Open();
    EXPECT_FALSE(q->CanModify());
    // All three ways of starting a change must fail with the same message and leave the query
    // browsing.
    for (const auto& change : std::vector<std::function<void()>>{
             [&] { q->Edit(); }, [&] { q->Insert(); }, [&] { q->Delete(); }}) {
        try {
            change();
            FAIL();
        } catch (const DataSetError& e) {
            EXPECT_EQ(e.Message(), "Cannot modify a read-only dataset");
        }
        EXPECT_EQ(q->State(), dsBrowse);
    }
}

TEST_F(Editing, WithAnUpdateObjectAndNoCacheEachPostIsStoredAtOnce) {
    auto q = query("SELECT CODIGO, NOME FROM CLIENTE ORDER BY CODIGO");
    UpdateSQL upd;
    upd.ModifySQL().SetText("UPDATE CLIENTE SET NOME = :NOME WHERE CODIGO = :OLD_CODIGO");
    upd.InsertSQL().SetText("INSERT INTO CLIENTE (CODIGO, NOME) VALUES (:CODIGO, :NOME)");
    upd.DeleteSQL().SetText("DELETE FROM CLIENTE WHERE CODIGO = :OLD_CODIGO");
    // Attaching the update object makes the query editable without cached updates: Post runs the
    // matching statement at once, its parameters filled from the record.
    q->SetUpdateObject(&upd);
    q->Open();
    q->Edit();
    q->FieldByName("NOME").SetAsString("Ana Paula");
    q->Post();
    EXPECT_EQ(scalar("SELECT NOME FROM CLIENTE WHERE CODIGO = 1").toString(), "Ana Paula");
    EXPECT_FALSE(q->UpdatesPending());
    q->Append();
    q->FieldByName("CODIGO").SetAsInteger(7);
    q->FieldByName("NOME").SetAsString("Gil");
    q->Post();
    EXPECT_EQ(scalar("SELECT NOME FROM CLIENTE WHERE CODIGO = 7").toString(), "Gil");
    // The record just posted is still current, so this removes client 7.
    q->Delete();
    EXPECT_FALSE(scalar("SELECT NOME FROM CLIENTE WHERE CODIGO = 7").isValid());
    // A statement the database refuses leaves the record in insert state with its values.
    q->Append();
    q->FieldByName("CODIGO").SetAsInteger(1);
    EXPECT_THROW(q->Post(), DatabaseError);
    EXPECT_EQ(q->State(), dsInsert);
    EXPECT_EQ(q->FieldByName("CODIGO").AsInteger(), 1);
}

}  // namespace
}  // namespace platform::data::testing
