/*
 * Checks a dataset filled by code, with no database behind it, and the way its changes reach bound
 * controls. The dataset reports to a DataSource, which raises its own handlers and passes the news
 * to an attached FieldDataLink. On the way back the link writes text into its field, and a post
 * first asks it for text it still holds. The fixture loads three rows and leaves the last one
 * current, which the tests rely on. Later steps mute this chain or destroy one end of it and check
 * what remains.
 */
#include "QtPrinters.h"

#include "platform/data/DataErrors.h"
#include "platform/data/DataSource.h"
#include "platform/data/MemoryDataset.h"

#include <gtest/gtest.h>

namespace platform::data {
namespace {

// An in-memory list of items, as the grid and filter dialogs build them in code.
class MemoryData : public ::testing::Test {
  protected:
    void SetUp() override {
        items_.FieldDefs().Add("CODIGO", ftInteger);
        items_.FieldDefs().Add("DESCRICAO", ftString, 40, /*required=*/true);
        items_.FieldDefs().Add("PRECO", ftFloat);
        items_.FieldDefs().Add("ENTREGA", ftDateTime);
        items_.CreateDataSet();
        add(1, "Picanha", 59.9, QDateTime(QDate(2024, 5, 2), QTime(0, 0)));
        add(2, "Alcatra", 42.5, QDateTime(QDate(2024, 5, 3), QTime(7, 30)));
        add(3, "Maminha", 38, QDateTime());
    }
    // Appends and posts one row, so the row added last is the current one when a test begins. The
    // third row passes an invalid QDateTime, which is stored as null.
    void add(int code, const QString& text, double price, const QDateTime& when) {
        items_.Append();
        items_.FieldByName("CODIGO").SetAsInteger(code);
        items_.FieldByName("DESCRICAO").SetAsString(text);
        items_.FieldByName("PRECO").SetAsFloat(price);
        items_.FieldByName("ENTREGA").SetAsDateTime(when);
        items_.Post();
    }
    MemoryDataset items_;
};

TEST_F(MemoryData, HoldsRowsWithTheFieldApiOfAQuery) {
    EXPECT_EQ(items_.RecordCount(), 3);
    items_.First();
    EXPECT_EQ(items_.FieldByName("descricao").AsString(), "Picanha");
    EXPECT_EQ(items_.FieldByName("PRECO").AsString(), "59,9");
    items_.FieldByName("PRECO").SetDisplayFormat("R$###,##0.00");
    EXPECT_EQ(items_.FieldByName("PRECO").DisplayText(), "R$59,90");
    // A time of exactly midnight is left out of the text, while the next row, at 07:30, shows its
    // time with seconds.
    EXPECT_EQ(items_.FieldByName("ENTREGA").AsString(), "02/05/2024");
    items_.Next();
    EXPECT_EQ(items_.FieldByName("ENTREGA").AsString(), "03/05/2024 07:30:00");
    items_.FieldByName("ENTREGA").SetDisplayFormat("dd/mm/yyyy hh:nn");
    EXPECT_EQ(items_.FieldByName("ENTREGA").DisplayText(), "03/05/2024 07:30");
    // Days since 30 December 1899: 3 May 2024 is day 45415, and 07:30 is 7.5 / 24 = 0.3125 of a
    // day.
    EXPECT_DOUBLE_EQ(items_.FieldByName("ENTREGA").AsFloat(), 45415.3125);
    EXPECT_TRUE(items_.Locate("DESCRICAO", QString("mami"), loPartialKey | loCaseInsensitive));
    EXPECT_TRUE(items_.FieldByName("ENTREGA").IsNull());
    EXPECT_EQ(items_.FieldByName("ENTREGA").DisplayText(), "");
    items_.Delete();
    EXPECT_EQ(items_.RecordCount(), 2);
    items_.Edit();
    items_.FieldByName("DESCRICAO").SetText("Fraldinha");
    // Typed text follows Brazilian notation: the dot groups thousands and the comma starts the
    // decimals, so this gives 1234.56.
    items_.FieldByName("PRECO").SetText("1.234,56");
    items_.Post();
    EXPECT_DOUBLE_EQ(items_.FieldByName("PRECO").AsFloat(), 1234.56);
    EXPECT_EQ(items_.FieldByName("DESCRICAO").OldValue().toString(), "Fraldinha");
    items_.Edit();
    EXPECT_THROW(items_.FieldByName("PRECO").SetText("doze"), DataSetError);
    items_.FieldByName("DESCRICAO").SetAsString("");
    EXPECT_TRUE(items_.FieldByName("DESCRICAO").IsNull());  // empty text is null
    EXPECT_THROW(items_.Post(), DataSetError);              // and the field is required
    items_.Cancel();
    items_.EmptyDataSet();
    EXPECT_TRUE(items_.IsEmpty());
    EXPECT_TRUE(items_.Active());
}

TEST_F(MemoryData, DataSourceTellsControlsAboutRecordStateAndFieldChanges) {
    DataSource source(&items_);
    QStringList heard;
    // A null field means the whole record may have changed; otherwise just the named field did.
    source.OnDataChange = [&heard](DataSource&, Field* field) {
        heard << (field ? "field " + field->FieldName() : QStringLiteral("record"));
    };
    source.OnStateChange = [&heard](DataSource& s) {
        heard << QStringLiteral("state %1").arg(s.State());
    };

    FieldDataLink edit;
    edit.SetFieldName("DESCRICAO");
    QString shown;
    QString pendingText;  // what the user typed and the control has not written yet
    edit.onDataChanged = [&] {
        shown = edit.GetField() ? edit.GetField()->DisplayText() : QString();
    };
    edit.onFieldChanged = [&](Field& f) { shown = f.DisplayText(); };
    // Clearing the pending text after the write keeps a later post from writing it a second time.
    edit.onUpdateData = [&] {
        if (!pendingText.isEmpty()) edit.writeText(pendingText);
        pendingText.clear();
    };
    // Attaching the source calls onDataChanged at once, so the handlers have to be in place before
    // this line.
    edit.SetDataSource(&source);
    EXPECT_EQ(shown, "Maminha");  // current record after the appends

    heard.clear();
    items_.First();
    EXPECT_EQ(shown, "Picanha");
    EXPECT_EQ(heard, QStringList{"record"});

    heard.clear();
    ASSERT_TRUE(edit.Edit());
    EXPECT_EQ(heard, QStringList{"state 2"});
    edit.writeText("Picanha Premium");
    EXPECT_EQ(shown, "Picanha Premium");
    items_.FieldByName("PRECO").SetAsFloat(70);  // another field: this link ignores it
    EXPECT_EQ(shown, "Picanha Premium");
    EXPECT_EQ(heard, (QStringList{"state 2", "field DESCRICAO", "field PRECO"}));

    // Before a post the control writes what it still holds.
    pendingText = "Picanha Angus";
    heard.clear();
    items_.Post();
    EXPECT_EQ(items_.FieldByName("DESCRICAO").AsString(), "Picanha Angus");
    // The held text is written first, while the record is still in edit; then the state returns to
    // browse, and the record notice comes last.
    EXPECT_EQ(heard, (QStringList{"field DESCRICAO", "state 1", "record"}));

    // While controls are disabled nothing is told; enabling tells once.
    heard.clear();
    items_.DisableControls();
    for (items_.First(); !items_.Eof(); items_.Next()) {
    }
    EXPECT_TRUE(heard.isEmpty());
    items_.EnableControls();
    // One state and one record notice stand for the whole scan, which ended on the last row.
    EXPECT_EQ(heard, (QStringList{"state 1", "record"}));
    EXPECT_EQ(shown, "Maminha");

    // A disabled source tells its controls nothing until enabled again.
    source.SetEnabled(false);
    heard.clear();
    items_.First();
    EXPECT_TRUE(heard.isEmpty());
    EXPECT_FALSE(edit.Active());
    source.SetEnabled(true);
    EXPECT_EQ(shown, "Picanha Angus");
}

TEST_F(MemoryData, LinksSurviveTheirSourceOrDatasetGoingAway) {
    FieldDataLink link;
    link.SetFieldName("CODIGO");
    {
        DataSource source(&items_);
        link.SetDataSource(&source);
        EXPECT_NE(link.GetField(), nullptr);
    }
    // The source cleared the link's pointer as it was destroyed, so the link reports no field and
    // Edit answers false.
    EXPECT_EQ(link.GetDataSource(), nullptr);
    EXPECT_EQ(link.GetField(), nullptr);
    EXPECT_FALSE(link.Edit());

    DataSource source;
    {
        MemoryDataset temporary;
        temporary.FieldDefs().Add("X", ftString, 10);
        temporary.CreateDataSet();
        source.SetDataSet(&temporary);
        link.SetDataSource(&source);
        EXPECT_TRUE(link.Active());
    }
    // Here the source outlives its dataset and drops its pointer to it. The link stays on the
    // source but has no field to write, so writeText raises an error.
    EXPECT_EQ(source.DataSet(), nullptr);
    EXPECT_FALSE(link.Active());
    EXPECT_THROW(link.writeText("x"), DataSetError);
}

TEST(MemoryDataset, NeedsFieldDefinitions) {
    MemoryDataset none;
    EXPECT_THROW(none.CreateDataSet(), DataSetError);
    EXPECT_FALSE(none.Active());
}

}  // namespace
}  // namespace platform::data
