// The commission screens' listing: this generation's page (header, footer and column bands),
// the columns it takes from a data-aware grid (visible ones only, aligned as the grid column),
// the page turned once with the footer items moved, columns dropped when they do not fit, and
// nothing printed for an empty dataset.
#include "forms/report/TF_Listagem.h"
#include "platform/data/DataSource.h"
#include "platform/data/MemoryDataset.h"
#include "platform/grid/DBGrid.h"
#include "platform/ui/testing/QtTestApp.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace forms {
namespace {

using platform::report::Alignment;
using platform::report::DBText;
using platform::report::Label;
using platform::report::TPrinterOrientation;

struct Rows {
    // data must come before source: members are built in declaration order, and source takes the
    // address of data.
    platform::data::MemoryDataset data;
    platform::data::DataSource source{&data};
    // Fills count rows, with CODIGO running from 1 and NOME as "Nome 1", "Nome 2" and so on; VALOR
    // and DATA get no value. A count of 0 skips the loop and leaves a created but empty dataset.
    explicit Rows(int count = 1) {
        using namespace platform::data;
        data.FieldDefs().Add(QStringLiteral("CODIGO"), ftInteger);
        data.FieldDefs().Add(QStringLiteral("NOME"), ftString, 40);
        data.FieldDefs().Add(QStringLiteral("VALOR"), ftFloat);
        data.FieldDefs().Add(QStringLiteral("DATA"), ftDateTime);
        data.CreateDataSet();
        for (int i = 1; i <= count; ++i) {
            data.Append();
            data.FieldByName(QStringLiteral("CODIGO")).SetAsInteger(i);
            data.FieldByName(QStringLiteral("NOME")).SetAsString(QStringLiteral("Nome %1").arg(i));
            data.Post();
        }
    }
};

// Heading and data alignment are kept apart because they can differ here: a number column has a
// left-aligned heading over right-aligned data. left and width are in design units, converted by
// MmToDesign.
struct Placed {
    QString field;
    QString caption;
    int left;
    int width;
    Alignment heading;
    Alignment text;
};

// Pairs the n-th control of the header band with the n-th of the detail band, so it depends on
// both bands receiving their controls in the same order. It uses EXPECT checks rather than ASSERT
// because a fatal gtest assertion needs a function that returns void.
std::vector<Placed> placedColumns(const TF_Listagem& report) {
    std::vector<Placed> placed;
    const auto& headings = report.ColumnHeaderBand1->Controls();
    const auto& texts = report.DetailBand1->Controls();
    EXPECT_EQ(headings.size(), texts.size());
    // Stopping at the shorter band keeps the indexing in range after a size mismatch has been
    // recorded.
    for (size_t i = 0; i < std::min(headings.size(), texts.size()); ++i) {
        const auto* heading = dynamic_cast<const Label*>(headings[i].get());
        const auto* text = dynamic_cast<const DBText*>(texts[i].get());
        if (!heading || !text) {
            ADD_FAILURE() << "column " << i << " is not a label over a data text";
            // Leaves the pair out, so the result also comes up short in the caller's size check.
            continue;
        }
        EXPECT_TRUE(heading->Font().bold());
        EXPECT_EQ(text->Font().family(), QStringLiteral("Arial"));
        EXPECT_EQ(text->Font().pointSizeF(), 9);
        EXPECT_DOUBLE_EQ(text->Left(), heading->Left());
        EXPECT_DOUBLE_EQ(text->Width(), heading->Width());
        placed.push_back({text->DataField(), heading->Caption(), MmToDesign(heading->Left()),
                          MmToDesign(heading->Width()), heading->TextAlignment(),
                          text->TextAlignment()});
    }
    return placed;
}

using GridPtr = std::unique_ptr<platform::grid::DBGrid, platform::ui::FreeDeleter>;

// Hands the grid the address of rows.source, so rows must outlive that link; the tests cut it with
// SetDataSource(nullptr) once they are done with the grid.
GridPtr gridOver(Rows& rows) {
    GridPtr grid(new platform::grid::DBGrid(nullptr));
    grid->SetDataSource(&rows.source);
    return grid;
}

class ListagemTest : public ::testing::Test {
  protected:
    // gtest builds a new fixture for each test, so the Qt application is there before a test body
    // creates grids and reports.
    ListagemTest() { platform::ui::testing::EnsureQtApp(); }
};

TEST_F(ListagemTest, ThisGenerationsPage) {
    TF_Listagem report;
    // This setting is what makes an empty dataset give no pages in the last test.
    EXPECT_FALSE(report.PrintIfEmpty());
    EXPECT_EQ(report.Page().Orientation(), TPrinterOrientation::poPortrait);
    EXPECT_EQ(report.BandWidth(), 718);
    EXPECT_EQ(MmToDesign(report.QRBand2->Height()), 49);
    EXPECT_EQ(MmToDesign(report.QRImage1->Height()), 41);
    EXPECT_EQ(report.QRLabel1->Font().family(), QStringLiteral("Tahoma"));
    EXPECT_EQ(report.QRLabel1->Font().pointSizeF(), 14);
    EXPECT_FALSE(report.QRShape2->Visible()) << "no line under the header";
    EXPECT_TRUE(report.ShapeRodape->Visible()) << "a line on the footer's top edge";
    EXPECT_EQ(MmToDesign(report.QRBand4->Height()), 34);
    EXPECT_EQ(report.QRLabel4->Caption(), QStringLiteral("ORVEK - Sistemas Corporativos"));
    // Starts two units outside the band's left edge, and keeps that place when the page turns.
    EXPECT_EQ(MmToDesign(report.QRLabel4->Left()), -2);
    EXPECT_EQ(MmToDesign(report.QRLabel5->Left()), 435);
    EXPECT_EQ(MmToDesign(report.QRSysData1->Left()), 496);
    EXPECT_EQ(MmToDesign(report.QRLabel6->Left()), 624);
    // 676 + 42 = 718, so the page number ends exactly on the band's right edge.
    EXPECT_EQ(MmToDesign(report.QRSysData2->Left()), 676);
    EXPECT_EQ(MmToDesign(report.QRSysData2->Width()), 42);
    EXPECT_EQ(MmToDesign(report.ColumnHeaderBand1->Height()), 18);
    EXPECT_EQ(report.ColumnHeaderBand1->Color(), QColor(0xC0, 0xC0, 0xC0));
    EXPECT_EQ(MmToDesign(report.DetailBand1->Height()), 14);
}

TEST_F(ListagemTest, ColumnsFromTheGridsVisibleColumnsAcrossOneOrTwoOrientations) {
    struct Column {
        const char* field;
        int width;
        bool visible;
    };
    struct Case {
        const char* name;
        std::vector<Column> columns;
        TPrinterOrientation orientation;
        std::vector<std::pair<QString, int>> kept;  // (caption, left)
    };
    // The first column starts at 1 and each kept one moves the next start by its width plus 10: 1
    // + 100 + 10 = 111, then 111 + 200 + 10 = 321. In the last case 611 + 500 = 1111 passes even
    // the landscape band (718 + 328 = 1046), so NOME is dropped without using up space, and VALOR
    // takes 611 and ends at 811.
    const std::vector<Case> cases = {
        {"fits portrait",
         {{"CODIGO", 100, true}, {"NOME", 200, true}, {"VALOR", 300, true}},
         TPrinterOrientation::poPortrait,
         {{"T CODIGO", 1}, {"T NOME", 111}, {"T VALOR", 321}}},
        {"hidden columns are absent and close no gap",
         {{"CODIGO", 100, false}, {"NOME", 200, true}, {"VALOR", 300, false}, {"DATA", 80, true}},
         TPrinterOrientation::poPortrait,
         {{"T NOME", 1}, {"T DATA", 211}}},
        {"landscape once",
         {{"CODIGO", 300, true}, {"NOME", 300, true}, {"VALOR", 300, true}, {"DATA", 100, true}},
         TPrinterOrientation::poLandscape,
         {{"T CODIGO", 1}, {"T NOME", 311}, {"T VALOR", 621}, {"T DATA", 931}}},
        {"a dropped column, a narrower later one kept",
         {{"CODIGO", 600, true}, {"NOME", 500, true}, {"VALOR", 200, true}},
         TPrinterOrientation::poLandscape,
         {{"T CODIGO", 1}, {"T VALOR", 611}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rows rows;
        GridPtr grid = gridOver(rows);
        // Visibility is set before CriaRelatorio runs, as the report picks its columns in that
        // call.
        for (const Column& column : c.columns)
            grid->AddColumn(QString::fromLatin1(column.field),
                            QStringLiteral("T ") + QString::fromLatin1(column.field), column.width)
                ->SetVisible(column.visible);
        TF_Listagem report;
        report.CriaRelatorio(grid.get());
        EXPECT_EQ(report.Page().Orientation(), c.orientation);
        const std::vector<Placed> placed = placedColumns(report);
        // Fatal, because the loop below indexes c.kept with positions from placed.
        ASSERT_EQ(placed.size(), c.kept.size());
        for (size_t i = 0; i < placed.size(); ++i) {
            EXPECT_EQ(placed[i].caption, c.kept[i].first);
            EXPECT_EQ(placed[i].left, c.kept[i].second);
            // Headings as the grid's titles (left); data as the grid column (numbers right).
            EXPECT_EQ(placed[i].heading, Alignment::taLeftJustify);
            const bool number = placed[i].field == "CODIGO" || placed[i].field == "VALOR";
            EXPECT_EQ(placed[i].text,
                      number ? Alignment::taRightJustify : Alignment::taLeftJustify);
        }
        // The right-hand footer items move by the 328 units the band gains in landscape; a second
        // turn would show up here as 656.
        const int shift = c.orientation == TPrinterOrientation::poLandscape ? 328 : 0;
        EXPECT_EQ(MmToDesign(report.QRLabel5->Left()), 435 + shift);
        EXPECT_EQ(MmToDesign(report.QRSysData1->Left()), 496 + shift);
        EXPECT_EQ(MmToDesign(report.QRLabel6->Left()), 624 + shift);
        EXPECT_EQ(MmToDesign(report.QRSysData2->Left()), 676 + shift);
        EXPECT_EQ(MmToDesign(report.QRLabel4->Left()), -2);
        grid->SetDataSource(nullptr);
    }
}

TEST_F(ListagemTest, AnEmptyDatasetPrintsNothingAndAGridWithoutDatasetNoColumn) {
    // No rows, yet the grid has a dataset and a column, so the zero pages come from PrintIfEmpty
    // being false.
    Rows rows(0);
    GridPtr grid = gridOver(rows);
    grid->AddColumn(QStringLiteral("NOME"), QStringLiteral("Nome"), 100);
    TF_Listagem report;
    report.CriaRelatorio(grid.get());
    EXPECT_EQ(report.Generate().PageCount(), 0);
    grid->SetDataSource(nullptr);

    // The same setup with one row gives a page, which shows that the zero above is due to the
    // missing row.
    Rows one;
    GridPtr filled = gridOver(one);
    filled->AddColumn(QStringLiteral("NOME"), QStringLiteral("Nome"), 100);
    TF_Listagem printed;
    printed.CriaRelatorio(filled.get());
    EXPECT_EQ(printed.Generate().PageCount(), 1);
    filled->SetDataSource(nullptr);

    // No data source is set, so CriaRelatorio finds no dataset and places nothing, although the
    // grid has a column.
    GridPtr noData(new platform::grid::DBGrid(nullptr));
    noData->AddColumn(QStringLiteral("NOME"), QStringLiteral("Nome"), 100);
    TF_Listagem none;
    none.CriaRelatorio(noData.get());
    EXPECT_TRUE(none.ColumnHeaderBand1->Controls().empty());
}

}  // namespace
}  // namespace forms
