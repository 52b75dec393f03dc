/*
 * Checks the order and position of bands: page headers and footers, page breaks, nested groups,
 * keep-together, reprinted headers and a new page per group. A test fills the shared fixture with
 * bands, groups and rows, generates the pages and compares the band names per page with a short
 * notation in which each string is one page. Heights are picked so that the breaks can be worked
 * out by hand from the body's height. Bands may be added in any order, since their type decides
 * where they print, but the order in which groups are added sets their nesting.
 */
#include <gtest/gtest.h>

#include "TestSupport.h"

#include <memory>

namespace platform::report {
namespace {

using report_test::BandsPerPage;
using report_test::Split;

// A4 with 10 mm margins: page header 20, column header 10, page footer 15; the body runs from
// 40 mm (50 on the first page with a title of 10) down to 272 mm.
struct Fixture {
    // The three page bands are common to the tests, which add their own detail, groups and
    // summary. The report keeps the address of `data`, so `data` is declared before it and
    // outlives it.
    explicit Fixture(QStringList fields = {"AGENTE", "PEDIDO", "VALOR"}) : data(fields) {
        report.Page().SetMargins(10);
        report.SetDataPipeline(&data);
        report.AddBand(BandType::btPageHeader, "PH").SetHeight(20);
        report.AddBand(BandType::btColumnHeader, "CH").SetHeight(10);
        report.AddBand(BandType::btPageFooter, "PF").SetHeight(15);
    }
    Band& Detail(double height) {
        Band& band = report.AddBand(BandType::btDetail, "D");
        band.SetHeight(height);
        return band;
    }
    // Names the header `prefix`H and the footer `prefix`F, so group "A" shows up as AH and AF in
    // the expected page strings.
    Group& AddGroup(const QString& prefix, const QString& field, double headerHeight = 10,
                    double footerHeight = 10) {
        Group& group = report.AddGroup(prefix, field, prefix + "H", prefix + "F");
        group.Header().SetHeight(headerHeight);
        group.Footer().SetHeight(footerHeight);
        return group;
    }
    // Rows are printed in the order given. They have to arrive sorted by the group fields, as a
    // group is closed whenever its value changes.
    void Rows(const std::vector<QVariantList>& rows) {
        for (const auto& row : rows) data.AddRow(row);
    }

    MemoryReportData data;
    Report report;
};

class LayoutTest : public report_test::ReportTest {};

TEST_F(LayoutTest, PlacesBandsAndBreaksPagesWhenTheBodyIsFull) {
    struct Case {
        const char* name;
        int rows;
        double detailHeight;
        double summaryHeight;
        std::vector<QStringList> expected;
    };
    // On the first page the title leaves 272 - 50 = 222 mm. Four details of 50 take 200, and the
    // 22 mm left hold neither a fifth detail nor a summary of 40. The second page has no title and
    // offers 232 mm. Without rows the page bands, title and summary still print.
    const std::vector<Case> cases = {
        {"three rows fit on one page", 3, 20, 10, Split({"PH T CH D D D SUM PF"})},
        {"the fifth detail goes to the next page, the title does not repeat", 6, 50, 10,
         Split({"PH T CH D D D D PF", "PH CH D D SUM PF"})},
        {"a summary that does not fit goes to the next page", 4, 50, 40,
         Split({"PH T CH D D D D PF", "PH CH SUM PF"})},
        {"no rows: page bands and summary", 0, 20, 10, Split({"PH T CH SUM PF"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        f.report.AddBand(BandType::btTitle, "T").SetHeight(10);
        f.Detail(c.detailHeight);
        f.report.AddBand(BandType::btSummary, "SUM").SetHeight(c.summaryHeight);
        // The values do not matter here; only the number of rows decides the breaks.
        for (int i = 0; i < c.rows; ++i) f.data.AddRow({"A", i + 1, 1.0});
        EXPECT_EQ(BandsPerPage(f.report.Generate()), c.expected);
    }
}

TEST_F(LayoutTest, PageBandsSitAtTheMarginsAndBandsFollowEachOther) {
    Fixture f;
    f.Detail(50);
    f.Rows({{"A", 1, 1.0}, {"A", 2, 1.0}});
    const PageModel model = f.report.Generate();
    ASSERT_EQ(model.PageCount(), 1);
    const ReportPage& page = model.pages.front();
    EXPECT_DOUBLE_EQ(page.size.width(), 210);
    EXPECT_DOUBLE_EQ(page.size.height(), 297);
    // The printable width is 210 - 2 * 10 = 190 mm, and the column header starts where the page
    // header ends.
    EXPECT_EQ(page.ItemsNamed("PH").front()->rect, QRectF(10, 10, 190, 20));
    EXPECT_EQ(page.ItemsNamed("CH").front()->rect, QRectF(10, 30, 190, 10));
    const auto details = page.ItemsNamed("D");
    ASSERT_EQ(details.size(), 2u);
    EXPECT_DOUBLE_EQ(details[0]->rect.top(), 40);
    EXPECT_DOUBLE_EQ(details[1]->rect.top(), 90);
    // The footer is fixed to the bottom margin, 297 - 10 - 15 = 272 mm, however little the body
    // holds.
    EXPECT_EQ(page.ItemsNamed("PF").front()->rect, QRectF(10, 272, 190, 15));
}

TEST_F(LayoutTest, LandscapeTurnsTheSheet) {
    Fixture f;
    f.report.Page().SetOrientation(TPrinterOrientation::poLandscape);
    f.Detail(50);
    for (int i = 0; i < 4; ++i) f.data.AddRow({"A", i, 1.0});
    const PageModel model = f.report.Generate();
    // 210 - 10 - 15 leaves 145 mm under the headers' 40: two details of 50 per page.
    EXPECT_EQ(BandsPerPage(model), Split({"PH CH D D PF", "PH CH D D PF"}));
    EXPECT_DOUBLE_EQ(model.pages.front().size.width(), 297);
    // Turning the sheet swaps its sides but not the margins: 297 - 20 = 277 mm.
    EXPECT_DOUBLE_EQ(f.report.Page().PrintableWidth(), 277);
}

TEST_F(LayoutTest, NothingWhenEmptyAndNotPrintingEmptyReports) {
    Fixture f;
    f.Detail(10);
    // With the default setting an empty report still gives a page with its page bands; switched
    // off, it gives no page at all, not even a blank one.
    f.report.SetPrintIfEmpty(false);
    EXPECT_EQ(f.report.Generate().PageCount(), 0);
}

TEST_F(LayoutTest, GroupHeadersAndFootersFrameEachBreakValue) {
    struct Case {
        const char* name;
        bool nested;
        std::vector<QVariantList> rows;
        std::vector<QStringList> expected;
    };
    // In the nested case the step from A/2 to B/3 closes the inner group and then the outer one,
    // and opens the new ones from the outside in: OF AF AH OH. The last record closes the open
    // groups in the same way before the summary prints.
    const std::vector<Case> cases = {
        {"one level",
         false,
         {{"A", 1, 1.0}, {"A", 2, 1.0}, {"B", 3, 1.0}, {"B", 4, 1.0}, {"B", 5, 1.0}},
         Split({"PH CH AH D D AF AH D D D AF SUM PF"})},
        {"two levels: the inner footer before the outer",
         true,
         {{"A", 1, 1.0}, {"A", 1, 1.0}, {"A", 2, 1.0}, {"B", 3, 1.0}},
         Split({"PH CH AH OH D D OF OH D OF AF AH OH D OF AF SUM PF"})},
        {"one record", true, {{"A", 1, 1.0}}, Split({"PH CH AH OH D OF AF SUM PF"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        f.Detail(10);
        f.report.AddBand(BandType::btSummary, "SUM").SetHeight(5);
        f.AddGroup("A", "AGENTE", 8, 6);
        // Added second, so it lies inside group "A".
        if (c.nested) f.AddGroup("O", "PEDIDO", 8, 6);
        f.Rows(c.rows);
        EXPECT_EQ(BandsPerPage(f.report.Generate()), c.expected);
    }
}

TEST_F(LayoutTest, GroupFooterShowsTheGroupsLastRecordAndHeaderItsFirst) {
    Fixture f;
    f.Detail(10);
    // A break is noticed only when the next record is read, yet the footer must still show the
    // record before it. That is why the footers expect orders 2 and 5, not 3.
    Group& group = f.AddGroup("A", "agente");  // field names in any letter case
    group.Header().Add<DBText>("HeaderPedido").SetDataField("PEDIDO");
    group.Footer().Add<DBText>("FooterPedido").SetDataField("PEDIDO");
    f.report.AddBand(BandType::btSummary, "SUM")
        .Add<DBText>("SummaryPedido")
        .SetDataField("PEDIDO");
    f.Rows({{"A", 1, 1.0}, {"A", 2, 1.0}, {"B", 3, 1.0}, {"B", 4, 1.0}, {"B", 5, 1.0}});
    const PageModel model = f.report.Generate();
    EXPECT_EQ(model.TextsOf("HeaderPedido"), QStringList({"1", "3"}));
    EXPECT_EQ(model.TextsOf("FooterPedido"), QStringList({"2", "5"}));
    // The summary prints after the data has run out and keeps the last record's values.
    EXPECT_EQ(model.TextsOf("SummaryPedido"), QStringList({"5"}));
}

TEST_F(LayoutTest, KeepTogetherMovesAGroupThatDoesNotFitToTheNextPage) {
    struct Case {
        const char* name;
        bool keepTogether;
        std::vector<QVariantList> rows;
        std::vector<QStringList> expected;
        QStringList sums;
    };
    // Group X takes 10 + 3 * 50 + 10 = 170 of the 232 mm and leaves 62.
    const std::vector<QVariantList> twoGroups = {
        {"X", 1, 1.0}, {"X", 2, 2.0}, {"X", 3, 3.0}, {"Y", 4, 4.0}, {"Y", 5, 5.0}};
    // Group Y needs 10 + 2 * 50 + 10 = 120 mm. Split, its header and one detail fill 60 of the 62
    // mm left; kept together, it moves as a whole. In the last case Z uses 70 mm and X needs 320,
    // more than any page has. X therefore starts on a fresh page, where its header and four
    // details take 210 mm, and the other two details follow on the next one.
    const std::vector<Case> cases = {
        {"without keep together the group splits",
         false,
         twoGroups,
         Split({"PH CH GH D D D GF GH D PF", "PH CH D GF SUM PF"}),
         {"6,00", "9,00"}},
        {"kept together it starts on the next page",
         true,
         twoGroups,
         Split({"PH CH GH D D D GF PF", "PH CH GH D D GF SUM PF"}),
         {"6,00", "9,00"}},
        {"a group longer than a page starts on a fresh page and flows on",
         true,
         {{"Z", 0, 0.5},
          {"X", 1, 1.0},
          {"X", 2, 1.0},
          {"X", 3, 1.0},
          {"X", 4, 1.0},
          {"X", 5, 1.0},
          {"X", 6, 1.0}},
         Split({"PH CH GH D GF PF", "PH CH GH D D D D PF", "PH CH D D GF SUM PF"}),
         {"0,50", "6,00"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        f.Detail(50);
        Group& group = f.AddGroup("G", "AGENTE");
        group.SetKeepTogether(c.keepTogether);
        // The calculation type is left at its default, which sums. The sums are checked along with
        // the layout because moving a group must not count its records twice or carry them into
        // another group.
        auto& sum = group.Footer().Add<DBCalc>("SomaGrupo");
        sum.SetDataField("VALOR");
        sum.SetDisplayFormat("0.00");
        sum.SetResetGroup(&group);
        auto& total = f.report.AddBand(BandType::btSummary, "SUM").Add<DBCalc>("SomaGeral");
        total.SetDataField("VALOR");
        total.SetDisplayFormat("0.00");
        f.Rows(c.rows);
        const PageModel model = f.report.Generate();
        EXPECT_EQ(BandsPerPage(model), c.expected);
        EXPECT_EQ(model.TextsOf("SomaGrupo"), c.sums);
        double all = 0;
        for (const auto& row : c.rows) all += row.at(2).toDouble();
        // The expected total is worked out from the same rows; the format has no thousands
        // separator, so swapping the decimal sign is enough.
        EXPECT_EQ(model.TextsOf("SomaGeral"),
                  QStringList({QString::number(all, 'f', 2).replace('.', ',')}));
    }
}

TEST_F(LayoutTest, ReprintedGroupHeaderOpensEveryPageTheGroupRunsOnto) {
    for (const bool reprint : {false, true}) {
        SCOPED_TRACE(reprint ? "reprinted" : "not reprinted");
        Fixture f;
        f.Detail(50);
        f.report.AddBand(BandType::btSummary, "SUM").SetHeight(5);
        f.AddGroup("G", "AGENTE").SetReprintOnSubsequentPage(reprint);
        // The header and four details take 210 of the 232 mm, so the last two rows run onto a
        // second page. All rows belong to one group, so a second GH can only be a reprint.
        for (int i = 0; i < 6; ++i) f.data.AddRow({"A", i, 1.0});
        EXPECT_EQ(BandsPerPage(f.report.Generate()),
                  reprint ? Split({"PH CH GH D D D D PF", "PH CH GH D D GF SUM PF"})
                          : Split({"PH CH GH D D D D PF", "PH CH D D GF SUM PF"}));
    }
}

TEST_F(LayoutTest, NewPagePerGroupIsReadWhenEachGroupStarts) {
    // "Um por página": every group on its own page. "Dois por página": the header's
    // after-print event switches the flag on for every third group.
    struct Case {
        const char* name;
        bool twoPerPage;
        std::vector<QStringList> expected;
    };
    // Five orders give five groups. The flag is on before the first group in the first case, yet
    // no blank page may come before it.
    const std::vector<Case> cases = {
        {"one per page", false,
         Split({"PH CH GH D GF PF", "PH CH GH D GF PF", "PH CH GH D GF PF", "PH CH GH D GF PF",
                "PH CH GH D GF SUM PF"})},
        {"two per page", true,
         Split({"PH CH GH D GF GH D GF PF", "PH CH GH D GF GH D GF PF", "PH CH GH D GF SUM PF"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        f.Detail(10);
        f.report.AddBand(BandType::btSummary, "SUM").SetHeight(5);
        Group& group = f.AddGroup("G", "PEDIDO");
        int placed = 1;
        // Runs at the start of a generation and puts both the flag and the counter back, so that a
        // run does not depend on how the one before it ended.
        f.report.BeforePrint = [&](Report&) {
            group.SetNewPage(!c.twoPerPage);
            placed = 1;
        };
        if (c.twoPerPage)
            group.Header().AfterPrint = [&](Band&) {
                ++placed;
                group.SetNewPage(placed >= 3);
                if (placed >= 3) placed = 1;
            };
        for (int i = 1; i <= 5; ++i) f.data.AddRow({"A", i, 1.0});
        EXPECT_EQ(BandsPerPage(f.report.Generate()), c.expected);
    }
}

TEST_F(LayoutTest, GeneratingAgainGivesTheSamePages) {
    Fixture f;
    f.Detail(50);
    f.AddGroup("G", "AGENTE").SetKeepTogether(true);
    // X has three rows and takes 170 mm; Y has four and needs 220, which fits only on a page of
    // its own. The second run must therefore repeat the move to the next page as well.
    for (int i = 0; i < 7; ++i) f.data.AddRow({i < 3 ? "X" : "Y", i, 1.0});
    const auto first = BandsPerPage(f.report.Generate());
    EXPECT_EQ(BandsPerPage(f.report.Generate()), first);
    // Outside a generation there is no current page, and the number is back at 0.
    EXPECT_EQ(f.report.PageNo(), 0);
}

TEST_F(LayoutTest, ErrorsNameTheMissingField) {
    struct Case {
        const char* name;
        std::function<void(Fixture&)> build;
        QString message;
    };
    // A wrong field name is accepted while the report is being built and reported only when it is
    // generated, as the check below expects. The message carries the name as it was written.
    const std::vector<Case> cases = {
        {"detail field", [](Fixture& f) { f.Detail(5).Add<DBText>("X").SetDataField("NOPE"); },
         "Field 'NOPE' not found"},
        {"group break field", [](Fixture& f) { f.AddGroup("G", "MISSING"); },
         "Field 'MISSING' not found"},
        {"group without a break field", [](Fixture& f) { f.AddGroup("G", ""); },
         "Group 'G' has no break field"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        // Left outside the try block, so an error raised already while building would fail the
        // test.
        c.build(f);
        f.data.AddRow({"A", 1, 1.0});
        f.data.AddRow({"B", 2, 1.0});
        try {
            f.report.Generate();
            // Reached only if Generate() returns, since an error would have jumped to the handler.
            ADD_FAILURE() << "no error";
        } catch (const EReportError& error) {
            EXPECT_EQ(error.Message(), c.message);
        }
    }
}

}  // namespace
}  // namespace platform::report
