/*
 * Checks the totals a report prints: database calculations per group and for the whole run, a
 * running sum inside the detail, and variables driven by an event. Each test builds a fresh
 * fixture of six rows, hangs calculations on its bands, generates the page model and compares the
 * printed texts by control name. The rows must stay sorted by agent, because a group ends where
 * the value changes.
 */
#include <gtest/gtest.h>

#include "TestSupport.h"

namespace platform::report {
namespace {

class CalcTest : public report_test::ReportTest {};

// Agents A and B with their items; sums per agent in the agent footer, grand totals in the
// summary.
struct CalcFixture {
    CalcFixture() : data({"AGENTE", "PEDIDO", "VALOR"}) {
        report.SetDataPipeline(&data);
        report.AddBand(BandType::btDetail, "Detail").SetHeight(5);
        agent = &report.AddGroup("Agente", "AGENTE");
        summary = &report.AddBand(BandType::btSummary, "Summary");
        data.AddRow({"A", 1, 1000.5});
        data.AddRow({"A", 2, 234.0});
        data.AddRow({"B", 3, 10.0});
        data.AddRow({"B", 4, QVariant()});
        data.AddRow({"B", 5, -20.25});
        data.AddRow({"B", 6, 5.0});
    }
    // A null `reset` lets the calculation run over the whole report; a group makes it start again
    // with that group.
    DBCalc& Calc(Band& band, const QString& name, DBCalcType type, Group* reset) {
        auto& calc = band.Add<DBCalc>(name);
        calc.SetDataField("VALOR");
        calc.SetCalcType(type);
        calc.SetResetGroup(reset);
        calc.SetDisplayFormat("#,0.00;-#,0.00");
        return calc;
    }
    MemoryReportData data;
    Report report;
    Group* agent;
    Band* summary;
};

TEST_F(CalcTest, DatabaseCalculationsResetPerGroupAndRunOnForTheWholeReport) {
    struct Case {
        DBCalcType type;
        QStringList perAgent;
        QString overall;
    };
    // Agent B has four rows, one of them null. The null row is counted, giving 4, but it is left
    // out of the average: -5,25 / 3 = -1,75, and overall 1229,25 / 5 = 245,85.
    const std::vector<Case> cases = {
        {DBCalcType::dcSum, {"1.234,50", "-5,25"}, "1.229,25"},
        {DBCalcType::dcCount, {"2", "4"}, "6"},
        {DBCalcType::dcAverage, {"617,25", "-1,75"}, "245,85"},
        {DBCalcType::dcMinimum, {"234,00", "-20,25"}, "-20,25"},
        {DBCalcType::dcMaximum, {"1.000,50", "10,00"}, "1.000,50"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        CalcFixture f;
        DBCalc& group = f.Calc(f.agent->Footer(), "PorAgente", c.type, f.agent);
        DBCalc& total = f.Calc(*f.summary, "Geral", c.type, nullptr);
        // Under the two-decimal format a count of 2 would print as 2,00.
        if (c.type == DBCalcType::dcCount) {
            group.SetDisplayFormat("");
            total.SetDisplayFormat("");
        }
        const PageModel model = f.report.Generate();
        EXPECT_EQ(model.TextsOf("PorAgente"), c.perAgent);
        EXPECT_EQ(model.TextsOf("Geral"), QStringList({c.overall}));
    }
}

TEST_F(CalcTest, RunningSumInTheDetailIncludesTheCurrentRecord) {
    CalcFixture f;
    f.Calc(*f.report.FindBand(BandType::btDetail), "Acumulado", DBCalcType::dcSum, f.agent);
    // B starts again at 10,00, stays there on the null row, then falls to -10,25 and rises to
    // -5,25.
    EXPECT_EQ(f.report.Generate().TextsOf("Acumulado"),
              QStringList({"1.000,50", "1.234,50", "10,00", "10,00", "-10,25", "-5,25"}));
}

TEST_F(CalcTest, VariablesAreCalculatedByTheirEventOncePerRecord) {
    CalcFixture f;
    // A running item number per agent, two digits, and a sum of the order numbers.
    auto& item = f.report.FindBand(BandType::btDetail)->Add<Variable>("Item");
    item.SetResetGroup(f.agent);
    item.SetDisplayFormat("00");
    // A variable without a value converts to 0, so the first record of an agent prints 01.
    item.OnCalc = [](Variable& v, ReportData&) { v.SetValue(v.Value().toInt() + 1); };
    auto& orders = f.summary->Add<Variable>("SomaPedidos");
    orders.OnCalc = [](Variable& v, ReportData& data) {
        v.SetValue(v.Value().toInt() + data.FieldValue("PEDIDO").toInt());
    };
    const PageModel model = f.report.Generate();
    EXPECT_EQ(model.TextsOf("Item"), QStringList({"01", "02", "01", "02", "03", "04"}));
    // Without a reset group the sum covers all rows: 1 + 2 + 3 + 4 + 5 + 6 = 21. A second call per
    // record would make it larger.
    EXPECT_EQ(model.TextsOf("SomaPedidos"), QStringList({"21"}));
}

TEST_F(CalcTest, CalculationsStartAgainOnEveryGeneration) {
    CalcFixture f;
    f.Calc(*f.summary, "Geral", DBCalcType::dcSum, nullptr);
    f.report.Generate();
    // A total carried over from the first run would print 2.458,50 here.
    EXPECT_EQ(f.report.Generate().TextsOf("Geral"), QStringList({"1.229,25"}));
}

}  // namespace
}  // namespace platform::report
