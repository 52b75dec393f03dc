/*
 * Runs reports and direct cursor calls over a small in-memory dataset to pin down what
 * QueryReportData makes of it. Moving the pipeline moves the dataset's own cursor, so an event
 * handler that reads the dataset sees the record being printed. The fixture supplies three
 * records; two tests add bands and compare the generated texts, one drives the cursor by hand, and
 * one starts from a dataset that is not open yet.
 */
#include <gtest/gtest.h>

#include "TestSupport.h"

#include "platform/data/MemoryDataset.h"
#include "platform/report/QueryReportData.h"

namespace platform::report {
namespace {

using platform::data::MemoryDataset;

class QueryReportDataTest : public report_test::ReportTest {
  protected:
    void SetUp() override {
        // Without the base call the test would run with no Qt application and on the real clock.
        ReportTest::SetUp();
        dataSet.FieldDefs().Add("AGENTE", platform::data::ftString, 10);
        dataSet.FieldDefs().Add("VALOR", platform::data::ftFloat);
        dataSet.CreateDataSet();
        // The records of one agent are adjacent because the group breaks whenever AGENTE changes;
        // A, B, A would give three groups.
        for (const auto& [agent, value] :
             std::vector<std::pair<QString, double>>{{"A", 1.5}, {"A", 2.0}, {"B", 10.0}}) {
            dataSet.Append();
            dataSet.FieldByName("AGENTE").SetValue(agent);
            dataSet.FieldByName("VALOR").SetValue(value);
            dataSet.Post();
        }
    }
    MemoryDataset dataSet;
};

TEST_F(QueryReportDataTest, ReportWalksTheDatasetAndEventsSeeItsCurrentRecord) {
    QueryReportData pipeline(dataSet);
    Report report;
    report.SetDataPipeline(&pipeline);
    Band& detail = report.AddBand(BandType::btDetail, "Detail");
    // The field is defined as VALOR, so this also requires name lookup to ignore case.
    detail.Add<DBText>("Valor").SetDataField("valor");
    QStringList seen;
    detail.BeforePrint = [&](Band&) { seen << dataSet.FieldByName("AGENTE").AsString(); };
    Group& group = report.AddGroup("Agente", "AGENTE");
    auto& sum = group.Footer().Add<DBCalc>("Soma");
    sum.SetDataField("VALOR");
    // The reset group restarts the sum for each agent: 1.5 + 2.0 gives 3,50 and then 10.0 alone
    // gives 10,00. A sum running on would end at 13,50.
    sum.SetResetGroup(&group);
    sum.SetDisplayFormat("#,0.00");
    group.Footer().Add<DBText>("AgenteRodape").SetDataField("AGENTE");

    const PageModel model = report.Generate();
    EXPECT_EQ(model.TextsOf("Valor"), QStringList({"1,5", "2", "10"}));
    EXPECT_EQ(model.TextsOf("Soma"), QStringList({"3,50", "10,00"}));
    // Each footer shows the agent of the group it closes, not that of the record which broke the
    // group.
    EXPECT_EQ(model.TextsOf("AgenteRodape"), QStringList({"A", "B"}));
    EXPECT_EQ(seen, QStringList({"A", "A", "B"}));
}

TEST_F(QueryReportDataTest, FieldDisplayFormatServesTextsWithoutTheirOwn) {
    dataSet.FieldByName("VALOR").SetDisplayFormat("#,0.000");
    QueryReportData pipeline(dataSet);
    Report report;
    report.SetDataPipeline(&pipeline);
    Band& detail = report.AddBand(BandType::btDetail, "Detail");
    detail.Add<DBText>("PeloCampo").SetDataField("VALOR");
    detail.Add<DBText>("Proprio").SetDataField("VALOR");
    // A control's own format wins over the field's: 1.5 prints as 1,5 here and as 1,500 in
    // PeloCampo.
    report.Control<DBText>("Proprio")->SetDisplayFormat("0.0");
    const PageModel model = report.Generate();
    EXPECT_EQ(model.TextsOf("PeloCampo"), QStringList({"1,500", "2,000", "10,000"}));
    EXPECT_EQ(model.TextsOf("Proprio"), QStringList({"1,5", "2,0", "10,0"}));
}

TEST_F(QueryReportDataTest, CursorFieldsAndPositions) {
    QueryReportData pipeline(dataSet);
    pipeline.First();
    EXPECT_FALSE(pipeline.Eof());
    EXPECT_EQ(pipeline.FieldNames(), QStringList({"AGENTE", "VALOR"}));
    EXPECT_TRUE(pipeline.HasField("valor"));
    pipeline.Next();
    const qint64 second = pipeline.Position();
    pipeline.Next();
    EXPECT_EQ(pipeline.FieldValue("AGENTE").toString(), "B");
    // Going back from the third record to the saved position must move the dataset itself, hence
    // the check on RecNo.
    pipeline.SetPosition(second);
    EXPECT_EQ(dataSet.RecNo(), 2);
    EXPECT_DOUBLE_EQ(pipeline.FieldValue("VALOR").toDouble(), 2.0);
    // From record 2, the first step reaches record 3 and the second runs past the end.
    pipeline.Next();
    pipeline.Next();
    EXPECT_TRUE(pipeline.Eof());
    EXPECT_THROW(pipeline.FieldValue("NOPE"), EReportError);

    dataSet.Close();
    // A closed dataset reads as exhausted, so a loop on Eof ends instead of failing.
    EXPECT_TRUE(pipeline.Eof());
}

TEST_F(QueryReportDataTest, ClosedQueryIsOpenedWhenTheReportStarts) {
    platform::data::MemoryDataset closed;
    closed.FieldDefs().Add("N", platform::data::ftInteger);
    QueryReportData pipeline(closed);
    Report report;
    report.SetDataPipeline(&pipeline);
    report.AddBand(BandType::btDetail, "Detail").Add<DBText>("N").SetDataField("N");
    // With no records the report still yields one page.
    EXPECT_EQ(report.Generate().PageCount(), 1);
    EXPECT_TRUE(closed.Active());
}

}  // namespace
}  // namespace platform::report
