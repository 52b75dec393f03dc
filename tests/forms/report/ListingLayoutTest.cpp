/*
 * Checks how TF_Listagem5 turns a grid's columns into a printed page, mostly without generating
 * it. The fixture holds a small dataset that the tests put under a data-aware grid, a table view
 * or a banded view; CriaRelatorio then fills the header and detail bands, and placedColumns reads
 * the result back as plain values to compare with tables of expected ones. The layout cases vary
 * only the widths, while the grid cases vary field type, visibility and kind of grid. The last
 * test goes on to Generate, to see what is printed when there is no dataset at all.
 */
#include "forms/report/TF_Listagem5.h"
#include "platform/data/DataSource.h"
#include "platform/data/MemoryDataset.h"
#include "platform/grid/DBGrid.h"
#include "platform/grid/GridTableView.h"
#include "platform/ui/testing/QtTestApp.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <memory>
#include <vector>

namespace forms {
namespace {

using platform::report::Alignment;
using platform::report::DBText;
using platform::report::Label;
using platform::report::TPrinterOrientation;

// Short names that keep the tables of expected alignments readable.
constexpr Alignment L = Alignment::taLeftJustify;
constexpr Alignment R = Alignment::taRightJustify;

// Rows with one field of each kind the alignment rules tell apart.
struct Rows {
    // Must stay ahead of source, which is initialised with its address.
    platform::data::MemoryDataset data;
    platform::data::DataSource source{&data};
    // Posts a single row with only CODIGO and NOME filled. The other fields stay unset, because
    // the tests using them look at the alignment that follows from the field type, not at printed
    // values.
    Rows() {
        using namespace platform::data;
        data.FieldDefs().Add(QStringLiteral("CODIGO"), ftInteger);
        data.FieldDefs().Add(QStringLiteral("NOME"), ftString, 40);
        data.FieldDefs().Add(QStringLiteral("VALOR"), ftFloat);
        data.FieldDefs().Add(QStringLiteral("DATA"), ftDateTime);
        data.FieldDefs().Add(QStringLiteral("OBS"), ftMemo);
        data.FieldDefs().Add(QStringLiteral("TOTAL"), ftCurrency);
        // The field definitions have to be complete here, since the dataset is created from them.
        data.CreateDataSet();
        data.Append();
        data.FieldByName(QStringLiteral("CODIGO")).SetAsInteger(7);
        data.FieldByName(QStringLiteral("NOME")).SetAsString(QStringLiteral("Alfa"));
        data.Post();
    }
};

// What the listing placed for one column: the heading and the data text below it.
struct Placed {
    QString field;
    QString caption;
    int left;
    int width;
    // One value is enough for both controls, as placedColumns checks that the data text is aligned
    // like its heading.
    Alignment alignment;
};

// Matches headings and data texts by their position in the two bands and checks what holds for
// each column: a bold, transparent heading without auto-size, and a text with the same left edge,
// width and alignment. Failures are recorded without stopping, and a pair of the wrong types is
// skipped, so callers must check the size before indexing.
std::vector<Placed> placedColumns(const TF_Listagem5& report) {
    std::vector<Placed> placed;
    const auto& headings = report.ColumnHeaderBand1->Controls();
    const auto& texts = report.DetailBand1->Controls();
    EXPECT_EQ(headings.size(), texts.size());
    for (size_t i = 0; i < std::min(headings.size(), texts.size()); ++i) {
        const auto* heading = dynamic_cast<const Label*>(headings[i].get());
        const auto* text = dynamic_cast<const DBText*>(texts[i].get());
        if (!heading || !text) {
            ADD_FAILURE() << "column " << i << " is not a label over a data text";
            continue;
        }
        EXPECT_TRUE(heading->Font().bold());
        EXPECT_FALSE(heading->Color().isValid()) << "transparent";
        EXPECT_FALSE(heading->AutoSize());
        EXPECT_DOUBLE_EQ(text->Left(), heading->Left());
        EXPECT_DOUBLE_EQ(text->Width(), heading->Width());
        EXPECT_EQ(text->TextAlignment(), heading->TextAlignment());
        placed.push_back({text->DataField(), heading->Caption(), MmToDesign(heading->Left()),
                          MmToDesign(heading->Width()), heading->TextAlignment()});
    }
    return placed;
}

class ListingLayoutTest : public ::testing::Test {
  protected:
    // The rows member is built before this body runs, so only what the tests create afterwards can
    // count on the Qt application being there.
    ListingLayoutTest() { platform::ui::testing::EnsureQtApp(); }
    // Belongs to the fixture, so it outlives the grids and views that the test bodies connect to
    // rows.source.
    Rows rows;
};

TEST_F(ListingLayoutTest, ThePageAndItsFixedTexts) {
    TF_Listagem5 report;
    EXPECT_EQ(report.Title(), QStringLiteral("Visualização"));
    EXPECT_EQ(report.Page().Orientation(), TPrinterOrientation::poPortrait);
    EXPECT_DOUBLE_EQ(report.Page().MarginLeft(), 10);
    EXPECT_DOUBLE_EQ(report.Page().MarginBottom(), 10);
    EXPECT_EQ(report.BandWidth(), 718);
    // With this on, a report without data still gives a page, as the last test relies on.
    EXPECT_TRUE(report.PrintIfEmpty());
    EXPECT_EQ(report.QRLabel1->Caption(), QStringLiteral("Título do Relatório"));
    EXPECT_EQ(report.QRLabel4->Caption(), QStringLiteral(" ORVEK - Sistemas Corporativos"));
    EXPECT_EQ(report.QRLabel5->Caption(), QStringLiteral("Emissão:"));
    EXPECT_EQ(report.QRLabel6->Caption(), QStringLiteral("Página:"));
    EXPECT_EQ(MmToDesign(report.QRBand2->Height()), 66);
    EXPECT_EQ(MmToDesign(report.QRImage1->Height()), 61);
    EXPECT_EQ(MmToDesign(report.ColumnHeaderBand1->Height()), 20);
    EXPECT_EQ(MmToDesign(report.DetailBand1->Height()), 17);
    // The left edges here are the portrait positions to which the layout test adds its landscape
    // shift.
    EXPECT_EQ(MmToDesign(report.QRLabel5->Left()), 393);
    EXPECT_EQ(MmToDesign(report.QRSysData1->Left()), 451);
    EXPECT_FALSE(report.QRShape2->Visible());
    EXPECT_FALSE(report.ShapeRodape->Visible());
}

// Runs each list of widths through a new view and a new report, so that a page turned in one case
// cannot affect the next.
TEST_F(ListingLayoutTest, ColumnsAreLaidOutAcrossTheBand) {
    struct Case {
        const char* name;
        std::vector<int> widths;
        TPrinterOrientation orientation;
        // The column number counts from 1, like the "Coluna %1" captions, so a gap in the numbers
        // marks a dropped column.
        std::vector<std::pair<int, int>> kept;  // (column number, left)
    };
    // A column fits when its left plus its width does not pass the band. At left 1, a width of 717
    // ends on 718 and stays portrait, while 718 ends on 719 and turns the page. In the last case
    // the second column ends at 511 + 500 = 1011, within the landscape 1046; the third would end
    // at 1021 + 500 = 1521 and is dropped, and the fourth fits at 1021 + 20 = 1041.
    const std::vector<Case> cases = {
        {"fits portrait",
         {100, 200, 300},
         TPrinterOrientation::poPortrait,
         {{1, 1}, {2, 111}, {3, 321}}},
        {"exactly the band", {717}, TPrinterOrientation::poPortrait, {{1, 1}}},
        {"one unit over turns the page", {718}, TPrinterOrientation::poLandscape, {{1, 1}}},
        {"overflow turns the page once",
         {300, 300, 300, 100},
         TPrinterOrientation::poLandscape,
         {{1, 1}, {2, 311}, {3, 621}, {4, 931}}},
        {"too wide for landscape is dropped, a narrower one after it kept",
         {600, 500, 200},
         TPrinterOrientation::poLandscape,
         {{1, 1}, {3, 611}}},
        {"later overflows drop without moving anything again",
         {500, 500, 500, 20},
         TPrinterOrientation::poLandscape,
         {{1, 1}, {2, 511}, {4, 1021}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::grid::GridTableView view;
        view.SetDataSource(&rows.source);
        // All columns show the same field, so the width is the only thing that can decide where a
        // column goes.
        for (size_t i = 0; i < c.widths.size(); ++i)
            view.CreateColumn(QStringLiteral("NOME"), QStringLiteral("Coluna %1").arg(i + 1))
                ->SetWidth(c.widths[i]);
        TF_Listagem5 report;
        report.CriaRelatorio(&view);
        EXPECT_EQ(report.Page().Orientation(), c.orientation);
        const std::vector<Placed> placed = placedColumns(report);
        ASSERT_EQ(placed.size(), c.kept.size());
        for (size_t i = 0; i < placed.size(); ++i) {
            EXPECT_EQ(placed[i].caption, QStringLiteral("Coluna %1").arg(c.kept[i].first));
            EXPECT_EQ(placed[i].left, c.kept[i].second);
            // Kept columns are neither stretched nor shrunk; the number is reduced by 1 to index
            // the widths.
            EXPECT_EQ(placed[i].width, c.widths[static_cast<size_t>(c.kept[i].first - 1)]);
        }
        const int shift = c.orientation == TPrinterOrientation::poLandscape ? 328 : 0;
        EXPECT_EQ(MmToDesign(report.QRLabel5->Left()), 393 + shift);
        EXPECT_EQ(MmToDesign(report.QRSysData1->Left()), 451 + shift);
        // The page number's right edge follows the band, from 718 to 718 + 328 = 1046.
        EXPECT_EQ(MmToDesign(report.QRSysData2->Right()), 718 + shift);
        EXPECT_EQ(MmToDesign(report.QRLabel1->Right()), report.BandWidth())
            << "the title stays against the band's right edge";
    }
}

TEST_F(ListingLayoutTest, EachKindOfGridGivesItsColumnsAndAlignments) {
    struct Column {
        const char* field;
        bool visible;
    };
    // NOME is the one hidden column, so its presence in a result tells whether that kind of grid
    // lists hidden columns.
    const std::vector<Column> columns = {{"CODIGO", true}, {"NOME", false}, {"VALOR", true},
                                         {"DATA", true},   {"OBS", true},   {"TOTAL", true}};
    struct Expected {
        QString field;
        Alignment alignment;
    };
    auto field = [](const char* name) { return QString::fromLatin1(name); };

    // A data-aware grid lists hidden columns and right-aligns numbers only.
    {
        SCOPED_TRACE("data-aware grid");
        std::unique_ptr<platform::grid::DBGrid, platform::ui::FreeDeleter> grid(
            new platform::grid::DBGrid(nullptr));
        grid->SetDataSource(&rows.source);
        for (const Column& c : columns)
            grid->AddColumn(field(c.field), QStringLiteral("T ") + field(c.field), 60)
                ->SetVisible(c.visible);
        TF_Listagem5 report;
        report.CriaRelatorio(grid.get());
        // NOME is expected although hidden, and DATA and OBS are left-aligned, unlike in the views
        // below.
        const std::vector<Expected> expected = {{"CODIGO", R}, {"NOME", L}, {"VALOR", R},
                                                {"DATA", L},   {"OBS", L},  {"TOTAL", R}};
        const std::vector<Placed> placed = placedColumns(report);
        ASSERT_EQ(placed.size(), expected.size());
        for (size_t i = 0; i < placed.size(); ++i) {
            EXPECT_EQ(placed[i].field, expected[i].field);
            EXPECT_EQ(placed[i].caption, QStringLiteral("T ") + expected[i].field);
            EXPECT_EQ(placed[i].alignment, expected[i].alignment) << i;
        }
        // Cuts the link to the fixture's source before the grid is released at the end of the
        // block.
        grid->SetDataSource(nullptr);
    }
    // A table view lists hidden columns too; memos and date-times are right-aligned.
    {
        SCOPED_TRACE("table view");
        platform::grid::GridTableView view;
        view.SetDataSource(&rows.source);
        for (const Column& c : columns)
            view.CreateColumn(field(c.field), field(c.field))->SetVisible(c.visible);
        TF_Listagem5 report;
        report.CriaRelatorio(&view);
        const std::vector<Expected> expected = {{"CODIGO", R}, {"NOME", L}, {"VALOR", R},
                                                {"DATA", R},   {"OBS", R},  {"TOTAL", R}};
        const std::vector<Placed> placed = placedColumns(report);
        ASSERT_EQ(placed.size(), expected.size());
        for (size_t i = 0; i < placed.size(); ++i) {
            EXPECT_EQ(placed[i].field, expected[i].field);
            EXPECT_EQ(placed[i].alignment, expected[i].alignment) << i;
        }
    }
    // A banded view lists its visible columns only (through either overload).
    {
        SCOPED_TRACE("banded view");
        platform::grid::GridBandedTableView view;
        view.SetDataSource(&rows.source);
        // The band is created first, because the columns are then assigned to it by index 0.
        view.CreateBand(QStringLiteral("Dados"));
        for (const Column& c : columns) {
            platform::grid::GridColumn* column = view.CreateColumn(field(c.field), field(c.field));
            column->SetVisible(c.visible);
            column->SetBandIndex(0);
        }
        const std::vector<Expected> expected = {
            {"CODIGO", R}, {"VALOR", R}, {"DATA", R}, {"OBS", R}, {"TOTAL", R}};
        TF_Listagem5 banded;
        banded.CriaRelatorio(&view);
        TF_Listagem5 asTable;
        // The cast selects the table view overload by static type while the object is still a
        // banded view, so this report must also leave out the hidden column.
        asTable.CriaRelatorio(static_cast<platform::grid::GridTableView*>(&view));
        for (const TF_Listagem5* report : {&banded, &asTable}) {
            const std::vector<Placed> placed = placedColumns(*report);
            ASSERT_EQ(placed.size(), expected.size());
            for (size_t i = 0; i < placed.size(); ++i) {
                EXPECT_EQ(placed[i].field, expected[i].field);
                EXPECT_EQ(placed[i].alignment, expected[i].alignment) << i;
            }
        }
    }
}

// Covers both ways of having no data: a view with a column but no data source, and a null grid
// pointer. Neither call may leave a dataset, a pipeline or a column on the report.
TEST_F(ListingLayoutTest, AGridWithoutADatasetGivesAnEmptyReport) {
    platform::grid::GridTableView view;
    view.CreateColumn(QStringLiteral("NOME"), QStringLiteral("Nome"));
    TF_Listagem5 report;
    report.CriaRelatorio(&view);
    // The cast names the overload, as a bare nullptr would fit more than one pointer type.
    report.CriaRelatorio(static_cast<platform::grid::DBGrid*>(nullptr));
    EXPECT_EQ(report.DataSet(), nullptr);
    EXPECT_EQ(report.DataPipeline(), nullptr);
    EXPECT_TRUE(report.ColumnHeaderBand1->Controls().empty());
    const platform::report::PageModel pages = report.Generate();
    // Fatal, because the lines below read the first page.
    ASSERT_EQ(pages.PageCount(), 1) << "the report prints even when empty";
    EXPECT_EQ(pages.pages[0].TextOf(QStringLiteral("QRLabel1")),
              QStringLiteral("Título do Relatório"));
    EXPECT_EQ(pages.pages[0].TextOf(QStringLiteral("QRSysData2")), QStringLiteral("1"));
}

}  // namespace
}  // namespace forms
