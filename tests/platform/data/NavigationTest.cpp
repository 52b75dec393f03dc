/*
 * Checks reading and moving through query results: the cursor and its Bof and Eof flags,
 * searching, bookmarks, typed field values and the errors of a closed dataset. The fixture opens
 * one query on five clients in order of code, and a helper reads the current code to show where
 * the cursor stands. Further queries cover empty, shorter and failing results.
 */
#include "TestConnection.h"

#include "platform/data/DataErrors.h"

namespace platform::data::testing {
namespace {

class Navigation : public DataTest {
  protected:
    void SetUp() override {
        DataTest::SetUp();
        q_ = query("SELECT CODIGO, NOME, CIDADE, LIMITE FROM CLIENTE ORDER BY CODIGO");
        q_->Open();
    }
    void TearDown() override {
        q_.reset();
        DataTest::TearDown();
    }
    qint64 codigo() const { return q_->FieldByName("CODIGO").AsInteger(); }
    std::unique_ptr<Query> q_;
};

TEST_F(Navigation, WalksEveryRowBetweenBofAndEof) {
    EXPECT_TRUE(q_->Bof());
    EXPECT_FALSE(q_->Eof());
    EXPECT_EQ(q_->RecordCount(), 5);
    QList<qint64> seen;
    // Next sets Eof when it finds no further row, not on reaching the last one, so the loop sees
    // client 5 as well.
    while (!q_->Eof()) {
        seen << codigo();
        q_->Next();
    }
    EXPECT_EQ(seen, (QList<qint64>{1, 2, 3, 4, 5}));
    EXPECT_EQ(codigo(), 5);  // Next at the last row stays there
    q_->Prior();
    EXPECT_EQ(codigo(), 4);
    EXPECT_FALSE(q_->Eof());
    q_->First();
    q_->Prior();
    EXPECT_TRUE(q_->Bof());
    EXPECT_EQ(codigo(), 1);
    q_->Last();
    EXPECT_TRUE(q_->Eof());
    EXPECT_EQ(q_->RecNo(), 5);
    // MoveBy returns the rows actually moved: -3 from row 5 reaches row 2, and from there 10 gets
    // just 3 rows before the end.
    EXPECT_EQ(q_->MoveBy(-3), -3);
    EXPECT_EQ(codigo(), 2);
    EXPECT_EQ(q_->MoveBy(10), 3);
    EXPECT_TRUE(q_->Eof());
}

TEST_F(Navigation, AnEmptyResultIsBofAndEof) {
    auto empty = query("SELECT * FROM CLIENTE WHERE 1 = 0");
    empty->Open();
    EXPECT_TRUE(empty->IsEmpty());
    EXPECT_TRUE(empty->Bof());
    EXPECT_TRUE(empty->Eof());
    EXPECT_EQ(empty->RecordCount(), 0);
    EXPECT_EQ(empty->RecNo(), 0);
    // The fields exist without a row and read as null; they do not raise an error as on a closed
    // dataset.
    EXPECT_TRUE(empty->FieldByName("NOME").IsNull());
    EXPECT_EQ(empty->FieldCount(), 4);
}

TEST_F(Navigation, LocateFindsByOneOrSeveralFields) {
    struct Case {
        const char* what;
        QString fields;
        QVariant values;
        TLocateOptions options;
        qint64 expected;  // 0: not found
    };
    // Several field names are separated by semicolons and matched with a list of values in the
    // same order. Types may differ, as text 4 finds the number 4, and a null value finds the
    // client whose limit is null.
    const std::vector<Case> cases = {
        {"number key", "CODIGO", 3.0, {}, 3},
        {"number key given as text", "codigo", QString("4"), {}, 4},
        {"exact text", "NOME", QString("Elisa Melo"), {}, 5},
        {"text differs in case", "NOME", QString("elisa melo"), {}, 0},
        {"case-insensitive", "NOME", QString("elisa melo"), loCaseInsensitive, 5},
        {"partial key", "NOME", QString("Bru"), loPartialKey, 2},
        {"partial and case-insensitive", "nome", QString("CAR"),
         TLocateOptions(loPartialKey | loCaseInsensitive), 3},
        {"two fields", "CIDADE;LIMITE", QVariantList{QString("Concórdia"), 99.99}, {}, 5},
        {"null value", "LIMITE", QVariant(), {}, 4},
        {"no match", "CIDADE", QString("Joaçaba"), {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        q_->First();
        q_->Next();  // start on client 2
        // A failed search must leave the cursor on client 2; the Bru case shows that the current
        // row can itself be the match.
        const bool found = q_->Locate(c.fields, c.values, c.options);
        EXPECT_EQ(found, c.expected != 0);
        EXPECT_EQ(codigo(), c.expected != 0 ? c.expected : 2);
    }
    EXPECT_EQ(q_->Lookup("CODIGO", 3, "NOME").toString(), "Carla Dias");
    EXPECT_EQ(codigo(), 2);  // Lookup does not move
    EXPECT_TRUE(q_->Lookup("CODIGO", 99, "NOME").isNull());
}

TEST_F(Navigation, BookmarksReturnToARowAlsoAfterReopening) {
    q_->Locate("CODIGO", 3, {});
    const TBookmark mark = q_->GetBookmark();
    q_->Last();
    ASSERT_TRUE(q_->BookmarkValid(mark));
    q_->GotoBookmark(mark);
    EXPECT_EQ(codigo(), 3);
    // A bookmark counts rows as read: after the list is read again it finds the same place.
    q_->Close();
    q_->Open();
    ASSERT_TRUE(q_->BookmarkValid(mark));
    q_->GotoBookmark(mark);
    EXPECT_EQ(codigo(), 3);
    // This result has two rows, so a mark on the third has no place in it and going there raises
    // an error.
    auto fewer = query("SELECT CODIGO FROM CLIENTE WHERE CODIGO < 3");
    fewer->Open();
    EXPECT_FALSE(fewer->BookmarkValid(mark));
    EXPECT_THROW(fewer->GotoBookmark(mark), DataSetError);
}

TEST_F(Navigation, FieldsGiveTypedValuesAndBrazilianTexts) {
    q_->Locate("CODIGO", 3, {});
    // The reference follows the cursor: after each Locate the same field object gives the value of
    // the new record.
    Field& limite = q_->FieldByName("limite");
    EXPECT_EQ(limite.FieldName(), "LIMITE");
    EXPECT_EQ(limite.DataType(), ftFloat);
    EXPECT_DOUBLE_EQ(limite.AsFloat(), 250000);
    EXPECT_EQ(limite.AsInteger(), 250000);
    EXPECT_EQ(limite.AsString(), "250000");
    limite.SetDisplayFormat("#,###,###,##0.00");
    EXPECT_EQ(limite.DisplayText(), "250.000,00");
    q_->Locate("CODIGO", 1, {});
    EXPECT_EQ(limite.DisplayText(), "1.500,50");
    // AsString leaves the display format out, unlike DisplayText: 1500,5 against 1.500,50.
    EXPECT_EQ(limite.AsString(), "1500,5");
    EXPECT_EQ(q_->Fields(1).AsString(), "Ana Souza");
    EXPECT_EQ(q_->Fields(0).AsString(), "1");
    q_->Locate("CODIGO", 4, {});
    EXPECT_TRUE(limite.IsNull());
    EXPECT_EQ(limite.DisplayText(), "");
    // A null reads as 0 through AsFloat, so IsNull is needed to tell the two apart.
    EXPECT_DOUBLE_EQ(limite.AsFloat(), 0);
    EXPECT_THROW(q_->FieldByName("NOME").AsBoolean(), DataSetError);
    EXPECT_EQ(q_->FindField("NAO_EXISTE"), nullptr);
    try {
        q_->FieldByName("NAO_EXISTE");
        FAIL() << "found a missing field";
    } catch (const DataSetError& e) {
        EXPECT_EQ(e.Message(), "Field 'NAO_EXISTE' not found");
    }
    // Display formats set on a field stay when the query is opened again.
    q_->Close();
    q_->Open();
    EXPECT_EQ(q_->FieldByName("LIMITE").DisplayText(), "1.500,50");
}

TEST_F(Navigation, DatesAndFlagsReadFromTheDatabase) {
    // The statement selects its own parameters, so the values travel to the database and back
    // before they are compared.
    auto q = query("SELECT :D AS D, :B AS B FROM CLIENTE WHERE CODIGO = 1");
    q->ParamByName("D").SetAsDateTime(QDateTime(QDate(2024, 7, 9), QTime(8, 30)));
    q->ParamByName("B").SetAsInteger(1);
    q->Open();
    Field& d = q->FieldByName("D");
    EXPECT_EQ(d.AsDateTime(), QDateTime(QDate(2024, 7, 9), QTime(8, 30)));
    EXPECT_TRUE(q->FieldByName("B").AsBoolean());
}

TEST_F(Navigation, AClosedDatasetRefusesFieldValues) {
    q_->Close();
    EXPECT_FALSE(q_->Active());
    EXPECT_EQ(q_->State(), dsInactive);
    try {
        q_->FieldByName("NOME").AsString();
        FAIL();
    } catch (const DataSetError& e) {
        EXPECT_EQ(e.Message(), "Cannot perform this operation on a closed dataset");
    }
    EXPECT_THROW(q_->Next(), DataSetError);
}

#ifdef ORVEK_DATA_TESTS_ON_HOSTDB
TEST_F(Navigation, AFieldTakesTheTypeOfAllItsRows) {
    // An expression's type is known only from its values: a fraction in the last row makes
    // the field decimal, though the rows before it were whole.
    auto fatores = query(
        "SELECT CODIGO, CASE WHEN CODIGO = 5 THEN CODIGO / 2 ELSE CODIGO END AS FATOR "
        "FROM CLIENTE ORDER BY CODIGO");
    fatores->Open();
    // Rows 1 to 4 give whole numbers and row 5 gives 5 / 2 = 2.5. The type is already decimal
    // before the cursor moves, so Open has looked at the later rows.
    EXPECT_EQ(fatores->FieldByName("FATOR").DataType(), ftFloat);
    fatores->Last();
    EXPECT_EQ(fatores->FieldByName("FATOR").AsFloat(), 2.5);
}

TEST_F(Navigation, AnErrorInALaterRowLeavesTheQueryClosed) {
    // Clients 1 and 2 give 5 and 10; client 3 divides by zero. Open raises the error itself, so it
    // does not stop after the first row.
    auto failing = query("SELECT CODIGO, 10 / (3 - CODIGO) AS Q FROM CLIENTE WHERE CODIGO <= 4");
    EXPECT_THROW(failing->Open(), DatabaseError);
    EXPECT_FALSE(failing->Active());
    q_->Close();
    q_->Open();  // the connection is left usable
    EXPECT_EQ(q_->RecordCount(), 5);
}
#endif

}  // namespace
}  // namespace platform::data::testing
