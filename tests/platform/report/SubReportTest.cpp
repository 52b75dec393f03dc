/*
 * Prints orders whose items come from a subreport placed in the group header, and checks on which
 * page each band lands. The parent report walks the orders; whenever the header prints, the
 * child's BeforePrint builds the item rows for the current order and hands them to the child.
 * Expected pages are written as band names separated by blanks, one string per page, so a changed
 * break shows up as a moved name. Heights are in millimetres and chosen so that the page breaks
 * can be worked out by hand.
 */
#include <gtest/gtest.h>

#include "TestSupport.h"

#include "platform/report/SubReport.h"

#include <map>
#include <memory>

namespace platform::report {
namespace {

using report_test::BandsPerPage;
using report_test::Split;

class SubReportTest : public report_test::ReportTest {};

// Orders with their items: the items' rows are "reopened" for the current order each time
// the subreport in the order's header prints.
struct OrdersFixture {
    // The map gives the number of items for each order number. Being a map, it also makes the
    // orders print in ascending order.
    explicit OrdersFixture(std::map<int, int> itemsPerOrder, double itemHeight = 5)
        : orders({"PEDIDO"}), counts(std::move(itemsPerOrder)) {
        report.Page().SetMargins(10);
        report.SetDataPipeline(&orders);
        report.AddBand(BandType::btPageHeader, "PH").SetHeight(20);
        report.AddBand(BandType::btColumnHeader, "CH").SetHeight(10);
        report.AddBand(BandType::btPageFooter, "PF").SetHeight(15);
        group = &report.AddGroup("Pedido", "PEDIDO", "GH", "GF");
        group->Header().SetHeight(10);
        group->Footer().SetHeight(5);
        for (const auto& [order, count] : counts) orders.AddRow({order});

        sub = &group->Header().Add<SubReport>("Itens");
        sub->SetLeft(10);
        Report& child = sub->Child();
        child.AddBand(BandType::btColumnHeader, "ICH").SetHeight(5);
        Band& detail = child.AddBand(BandType::btDetail, "ID");
        detail.SetHeight(itemHeight);
        detail.Add<DBText>("Item").SetDataField("ITEM");
        auto& total = child.AddBand(BandType::btSummary, "IS").Add<DBCalc>("TotalItens");
        total.SetDataField("VALOR");
        total.SetDisplayFormat("#,0.00");
        // The handler captures this, so the fixture must stay where it was built; a copy or move
        // would leave the child calling into the old object.
        child.BeforePrint = [this](Report& itemsReport) {
            const int order = orders.FieldValue("PEDIDO").toInt();
            items = std::make_unique<MemoryReportData>(QStringList{"ITEM", "VALOR"});
            // Item i of an order is worth 1.5 * i, so three items total 1.5 + 3.0 + 4.5 = 9,00.
            for (int i = 1; i <= counts.at(order); ++i)
                items->AddRow({QStringLiteral("%1.%2").arg(order).arg(i), 1.5 * i});
            // The assignment above destroyed the previous order's rows, so the child must be given
            // the new ones before it reads anything.
            itemsReport.SetDataPipeline(items.get());
        };
    }
    MemoryReportData orders;
    std::map<int, int> counts;
    // Declared before the report, and therefore destroyed after it, because the child keeps using
    // these rows without owning them.
    std::unique_ptr<MemoryReportData> items;
    Report report;
    Group* group;
    SubReport* sub;
};

TEST_F(SubReportTest, ItemsOfEachOrderFlowBelowTheOrdersHeader) {
    OrdersFixture f({{1, 3}, {2, 2}});
    const PageModel model = f.report.Generate();
    EXPECT_EQ(BandsPerPage(model), Split({"PH CH GH ICH ID ID ID IS GF GH ICH ID ID IS GF PF"}));
    EXPECT_EQ(model.TextsOf("Item"), QStringList({"1.1", "1.2", "1.3", "2.1", "2.2"}));
    EXPECT_EQ(model.TextsOf("TotalItens"), QStringList({"9,00", "4,50"}));
    // The child's bands start at the subreport's left edge, below the header band.
    const ReportPage& page = model.pages.front();
    const PageItem& firstItem = *page.ItemsNamed("Item").front();
    // The page margin of 10 plus the subreport's own left of 10. Vertically, 10 + 20 + 10 + 10
    // puts the child's first band at 50.
    EXPECT_DOUBLE_EQ(firstItem.rect.left(), 20);
    EXPECT_DOUBLE_EQ(page.ItemsNamed("ICH").front()->rect.top(), 50);
    EXPECT_DOUBLE_EQ(firstItem.rect.top(), 55);
}

TEST_F(SubReportTest, ItemsRunOntoTheNextPageUnderTheParentsPageBands) {
    // Header ends at 50, column header at 55; items of 30 mm: seven fit above 272.
    OrdersFixture f({{1, 10}}, 30);
    const PageModel model = f.report.Generate();
    // Seven items end at 55 + 7 * 30 = 265 and an eighth would reach 295. The second page repeats
    // the parent's page and column headers but not the child's column header.
    EXPECT_EQ(BandsPerPage(model),
              Split({"PH CH GH ICH ID ID ID ID ID ID ID PF", "PH CH ID ID ID IS GF PF"}));
    QStringList expected;
    for (int i = 1; i <= 10; ++i) expected << QStringLiteral("1.%1").arg(i);
    EXPECT_EQ(model.TextsOf("Item"), expected);
}

TEST_F(SubReportTest, OrderKeptTogetherMovesWithItsItems) {
    // Order 1 takes the page down to 50 + 5 + 5 * 30 + 0 + 5 = 210; order 2 with three items
    // needs 10 + 5 + 90 + 5 more.
    for (const bool keep : {false, true}) {
        SCOPED_TRACE(keep ? "kept together" : "split");
        OrdersFixture f({{1, 5}, {2, 3}}, 30);
        f.report.FindBand(BandType::btColumnHeader)->SetHeight(10);
        f.group->SetKeepTogether(keep);
        const PageModel model = f.report.Generate();
        // Split, order 2 starts at 210 and its first item ends at 255; the next would reach 285,
        // past 272. Kept together, the whole group moves to page 2, header included.
        EXPECT_EQ(
            BandsPerPage(model),
            keep ? Split({"PH CH GH ICH ID ID ID ID ID IS GF PF", "PH CH GH ICH ID ID ID IS GF PF"})
                 : Split(
                       {"PH CH GH ICH ID ID ID ID ID IS GF GH ICH ID PF", "PH CH ID ID IS GF PF"}));
        // Equal totals in both modes show that moving a group neither loses items nor adds them
        // twice: 1.5 * 15 = 22,50 and 1.5 * 6 = 9,00.
        EXPECT_EQ(model.TextsOf("TotalItens"), QStringList({"22,50", "9,00"}));
    }
}

TEST_F(SubReportTest, HiddenSubReportPrintsNothing) {
    OrdersFixture f({{1, 2}, {2, 2}});
    // The handler has to run even while the control is hidden, or order 2 could never switch it
    // back on after order 1.
    f.sub->OnPrint = [&f](ReportControl& control) {
        control.SetVisible(f.orders.FieldValue("PEDIDO").toInt() == 2);
    };
    EXPECT_EQ(f.report.Generate().TextsOf("Item"), QStringList({"2.1", "2.2"}));
}

}  // namespace
}  // namespace platform::report
