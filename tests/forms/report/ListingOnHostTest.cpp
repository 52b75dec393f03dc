/*
 * Runs the listings against a query on the test host's database and inspects the pages they
 * produce. SetUp inserts the entities, opens the query and puts a three-column grid over it; a
 * test then calls CriaRelatorio, sets the title and gets a PageModel from Generate, whose items it
 * looks up by name. The logo tests change the company record between prints to see which picture
 * the report holds on to. The preview tests must register their dialog handler before calling
 * Preview, as the handler runs while the form is open. Selected results can also be kept as PDF
 * files or a screenshot.
 */
#include "FrameTestSupport.h"
#include "forms/preview/TF_Preview.h"
#include "forms/report/TF_Listagem.h"
#include "forms/report/TF_Listagem5.h"
#include "platform/data/DataSource.h"
#include "platform/data/Query.h"
#include "platform/grid/DBGrid.h"
#include "platform/grid/GridTableView.h"
#include "platform/report/Output.h"
#include "platform/report/ReportPreviewWidget.h"
#include "platform/ui/testing/Driver.h"
#include "platform/ui/testing/Screenshot.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <memory>

namespace forms {
namespace {

using namespace platform::ui;
using platform::report::ItemKind;
using platform::report::PageModel;
namespace drive = platform::ui::testing;

// Enough rows to need more than one page: at the detail height of 17 units expected in
// ListingLayoutTest.cpp they take 130 * 17 = 2210 units.
constexpr int kEntidades = 130;

// Makes a one-colour PNG in memory. The tests give each logo its own size, so the size of the
// printed image tells which one was loaded.
QByteArray pngOf(int width, int height, QColor color) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // The buffer has to be open for writing before save can put the encoded image into bytes.
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Counts the page objects that appear as plain text in the PDF. The [^s] keeps "/Type /Pages", the
// node above the pages, from being counted as a page. Returns -1 when the file cannot be opened or
// lacks the PDF header, which can never equal a real page count.
int pdfPageCount(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return -1;
    // Latin-1 turns each byte into one character, so binary parts of the file cannot upset the
    // decoding.
    const QString content = QString::fromLatin1(file.readAll());
    if (!content.startsWith(QStringLiteral("%PDF"))) return -1;
    return static_cast<int>(
        content.count(QRegularExpression(QStringLiteral("/Type\\s*/Page[^s]"))));
}

// A screen's list of entities, as a query on the host's connection under a data-aware grid.
class ListingOnHostTest : public frame::test::FrameTest {
  protected:
    void SetUp() override {
        FrameTest::SetUp();
        // Gives ids 5001 to 5130, names padded to three digits such as "Entidade número 007", and
        // ATIVA 1 for odd i and 0 for even.
        for (int i = 1; i <= kEntidades; ++i)
            hostExec(QStringLiteral("INSERT INTO ORVEK_VEN.ENTIDADE (ID_ENTIDADE, NOME, ATIVA) "
                                    "VALUES (?, ?, ?)"),
                     {5000 + i,
                      QStringLiteral("Entidade número %1").arg(i, 3, 10, QLatin1Char('0')), i % 2});
        handOver();
        query.SetDatabaseName(QStringLiteral("Data_Base"));
        query.SQL().Add(QStringLiteral("SELECT ID_ENTIDADE, NOME, ATIVA"));
        query.SQL().Add(QStringLiteral("FROM ORVEK_VEN.ENTIDADE"));
        // Leaves out entities with ids up to 5000, so the result is just the rows inserted above.
        query.SQL().Add(QStringLiteral("WHERE ID_ENTIDADE > 5000"));
        // The tests compare whole lists in sequence, so the order must be fixed.
        query.SQL().Add(QStringLiteral("ORDER BY ID_ENTIDADE"));
        query.Open();
        grid.reset(new platform::grid::DBGrid(nullptr));
        grid->SetDataSource(&source);
        // The columns start at 1, 81 and 411 and the last ends at 461, so this grid fits the
        // portrait band of 718.
        grid->AddColumn(QStringLiteral("ID_ENTIDADE"), QStringLiteral("Código"), 70);
        grid->AddColumn(QStringLiteral("NOME"), QStringLiteral("Nome"), 320);
        grid->AddColumn(QStringLiteral("ATIVA"), QStringLiteral("Ativa"), 50);
    }
    // Undoes SetUp backwards: the grid goes while its source and query still exist, and the query
    // is closed before the base fixture is torn down.
    void TearDown() override {
        grid.reset();
        query.Close();
        FrameTest::TearDown();
    }
    // Writes the pages as a PDF into the screenshot folder when one is given.
    void keepPdf(const PageModel& pages, const QString& name) {
        const QString dir = qEnvironmentVariable("ORVEK_SCREENSHOT_DIR");
        // Without the variable nothing is written, so an ordinary run leaves no files behind.
        if (dir.isEmpty()) return;
        QDir().mkpath(dir);
        EXPECT_TRUE(platform::report::WritePdf(pages, QDir(dir).filePath(name)));
    }

    // Declared before source, which takes its address, and before grid, which uses source;
    // destruction then runs in the safe opposite order.
    platform::data::Query query;
    platform::data::DataSource source{&query};
    std::unique_ptr<platform::grid::DBGrid, FreeDeleter> grid;
};

TEST_F(ListingOnHostTest, ListsEveryRowUnderTheTitleAndHeadingsOnEveryPage) {
    TF_Listagem5 report;
    report.CriaRelatorio(grid.get());
    // Replaces the default title, and has to come before Generate to appear on the pages.
    report.QRLabel1->SetCaption(QStringLiteral("Listagem Entidades"));
    const PageModel pages = report.Generate();

    // A single page could not show that headings, title and footer are repeated.
    ASSERT_GE(pages.PageCount(), 2);
    EXPECT_EQ(pages.title, QStringLiteral("Visualização"));
    QStringList codes;
    QStringList names;
    for (int i = 1; i <= kEntidades; ++i) {
        codes << QString::number(5000 + i);
        names << QStringLiteral("Entidade número %1").arg(i, 3, 10, QLatin1Char('0'));
    }
    // Data items are named by column number and field. TextsOf gathers them over all pages in
    // order, so equal lists mean that no row is lost, repeated or moved at a page break.
    EXPECT_EQ(pages.TextsOf(QStringLiteral("Data1_ID_ENTIDADE")), codes);
    EXPECT_EQ(pages.TextsOf(QStringLiteral("Data2_NOME")), names);
    // value(0) gives an empty string for an empty list instead of reading out of range. The first
    // row has i = 1, so ATIVA is 1 % 2 = 1.
    EXPECT_EQ(pages.TextsOf(QStringLiteral("Data3_ATIVA")).value(0), QStringLiteral("1"));

    // The clock cannot be predicted, so only the shape of the print time is checked, anchored at
    // both ends to rule out extra text.
    const QRegularExpression printTime(
        QStringLiteral("^\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d:\\d\\d$"));
    for (const auto& page : pages.pages) {
        SCOPED_TRACE(page.number);
        EXPECT_DOUBLE_EQ(page.size.width(), 210);
        EXPECT_DOUBLE_EQ(page.size.height(), 297);
        EXPECT_EQ(page.TextOf(QStringLiteral("QRLabel1")), QStringLiteral("Listagem Entidades"));
        EXPECT_EQ(page.TextOf(QStringLiteral("Heading1_ID_ENTIDADE")), QStringLiteral("Código"));
        EXPECT_EQ(page.TextOf(QStringLiteral("Heading2_NOME")), QStringLiteral("Nome"));
        EXPECT_EQ(page.TextOf(QStringLiteral("Heading3_ATIVA")), QStringLiteral("Ativa"));
        EXPECT_EQ(page.TextOf(QStringLiteral("QRLabel4")),
                  QStringLiteral(" ORVEK - Sistemas Corporativos"));
        EXPECT_EQ(page.TextOf(QStringLiteral("QRLabel5")), QStringLiteral("Emissão:"));
        EXPECT_TRUE(printTime.match(page.TextOf(QStringLiteral("QRSysData1"))).hasMatch())
            << page.TextOf(QStringLiteral("QRSysData1")).toStdString();
        EXPECT_EQ(page.TextOf(QStringLiteral("QRLabel6")), QStringLiteral("Página:"));
        EXPECT_EQ(page.TextOf(QStringLiteral("QRSysData2")), QString::number(page.number));
        // The header band must open every page and the footer band close it, including the last
        // one.
        EXPECT_EQ(page.BandOrder().first(), QStringLiteral("QRBand2"));
        EXPECT_EQ(page.BandOrder().last(), QStringLiteral("QRBand4"));
        // Numbers stand against the right edge of their column, texts against the left.
        const auto codeItems = page.ItemsNamed(QStringLiteral("Data1_ID_ENTIDADE"));
        // Fatal, because front() on an empty list is undefined.
        ASSERT_FALSE(codeItems.empty());
        EXPECT_EQ(codeItems.front()->alignment, platform::report::Alignment::taRightJustify);
        EXPECT_EQ(page.ItemsNamed(QStringLiteral("Data2_NOME")).front()->alignment,
                  platform::report::Alignment::taLeftJustify);
    }

    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("listagem.pdf"));
    ASSERT_TRUE(platform::report::WritePdf(pages, pdf));
    // Compares the written file with the page model; the -1 of an unreadable file would fail here
    // too.
    EXPECT_EQ(pdfPageCount(pdf), pages.PageCount());
    keepPdf(pages, QStringLiteral("listagem_entidades.pdf"));
}

// The columns start at 1, 91, 521 and 951. The third would end at 521 + 420 = 941, past the
// portrait 718, and turns the page; the fourth ends at 1011, within the landscape 1046; the fifth
// would end at 1021 + 400 = 1421 and is dropped. NOME is used three times, but the column number
// in the item names keeps them apart.
TEST_F(ListingOnHostTest, AWideListingTurnsToLandscape) {
    platform::grid::GridTableView view;
    view.SetDataSource(&source);
    view.CreateColumn(QStringLiteral("ID_ENTIDADE"), QStringLiteral("Código"))->SetWidth(80);
    view.CreateColumn(QStringLiteral("NOME"), QStringLiteral("Nome"))->SetWidth(420);
    view.CreateColumn(QStringLiteral("NOME"), QStringLiteral("Razão social"))->SetWidth(420);
    view.CreateColumn(QStringLiteral("ATIVA"), QStringLiteral("Ativa"))->SetWidth(60);
    view.CreateColumn(QStringLiteral("NOME"), QStringLiteral("Observação"))->SetWidth(400);
    TF_Listagem5 report;
    report.CriaRelatorio(&view);
    report.QRLabel1->SetCaption(QStringLiteral("Listagem Entidades"));
    const PageModel pages = report.Generate();
    ASSERT_GE(pages.PageCount(), 1);
    EXPECT_DOUBLE_EQ(pages.pages[0].size.width(), 297);
    EXPECT_EQ(pages.pages[0].TextOf(QStringLiteral("Heading4_ATIVA")), QStringLiteral("Ativa"));
    // TextOf gives an empty string for an item that is not on the page.
    EXPECT_EQ(pages.pages[0].TextOf(QStringLiteral("Heading5_NOME")), QString())
        << "the column beyond the landscape page is left out";
    // The title and the page number stay against the right margin of the wider page.
    const auto* number = pages.pages[0].ItemsNamed(QStringLiteral("QRSysData2")).front();
    // The right margin is 10 mm, so the number should end at 287 mm; half a millimetre is allowed
    // for rounding.
    EXPECT_NEAR(number->rect.right(), 297 - 10, 0.5);
    keepPdf(pages, QStringLiteral("listagem_entidades_paisagem.pdf"));
}

TEST_F(ListingOnHostTest, TheCompanysLogoPrintsInTheHeaderLoadedOncePerReport) {
    // Counts the QRImage1 items on the first page that really hold a picture, and returns the size
    // of the last one found. With no picture the count is 0 and the size stays invalid.
    auto logoItems = [](const PageModel& pages) {
        int withPicture = 0;
        QSize size;
        for (const auto* item : pages.pages.at(0).ItemsNamed(QStringLiteral("QRImage1")))
            if (item->kind == ItemKind::Image && !item->image.isNull()) {
                ++withPicture;
                size = item->image.size();
            }
        return std::make_pair(withPicture, size);
    };
    {
        SCOPED_TRACE("no logo");
        TF_Listagem5 report;
        report.CriaRelatorio(grid.get());
        EXPECT_EQ(logoItems(report.Generate()).first, 0) << "the header prints without a picture";
        // The flag is set even though there was no picture to load, so it does not mean that a
        // logo was found.
        EXPECT_TRUE(report.LogotipoCarregado());
    }
    hostExec(QStringLiteral("UPDATE ORVEK_FIS.EMPRESA SET LOGOTIPO = ? WHERE CODIGO_EMPRESA = 1"),
             {pngOf(290, 122, QColor(0x1f, 0x4e, 0x79))});
    TF_Listagem5 report;
    report.CriaRelatorio(grid.get());
    report.QRLabel1->SetCaption(QStringLiteral("Listagem Entidades"));
    const PageModel first = report.Generate();
    EXPECT_EQ(logoItems(first), std::make_pair(1, QSize(290, 122)));
    keepPdf(first, QStringLiteral("listagem_entidades_logotipo.pdf"));

    // A later print of the same report keeps the logo it loaded.
    hostExec(QStringLiteral("UPDATE ORVEK_FIS.EMPRESA SET LOGOTIPO = ? WHERE CODIGO_EMPRESA = 1"),
             {pngOf(10, 10, Qt::red)});
    // The database now holds the 10 by 10 picture, so getting 290 by 122 again shows that the
    // report did not reload it.
    EXPECT_EQ(logoItems(report.Generate()), std::make_pair(1, QSize(290, 122)));
    // A hidden image is not loaded.
    TF_Listagem5 hidden;
    // Hidden before anything is generated, since that is when the logo would be loaded.
    hidden.QRImage1->SetVisible(false);
    hidden.CriaRelatorio(grid.get());
    hidden.Generate();
    EXPECT_FALSE(hidden.LogotipoCarregado());
}

TEST_F(ListingOnHostTest, ThePreviewShowsTheWholePageMaximised) {
    TF_Listagem5 report;
    report.CriaRelatorio(grid.get());
    report.QRLabel1->SetCaption(QStringLiteral("Listagem Entidades"));
    int pages = 0;
    // Registers what to do once the modal form opens; Preview below does not return until that
    // form is closed. The cast to TF_Preview relies on the form being the one named here.
    dialogs->DuringModal(QStringLiteral("F_Preview"), [&](Form& form) {
        auto& preview = static_cast<TF_Preview&>(form);
        EXPECT_EQ(preview.Caption(), QStringLiteral("Visualização"));
        EXPECT_TRUE(preview.Widget()->windowState().testFlag(Qt::WindowMaximized));
        EXPECT_EQ(preview.AdrockComboBox1->Text(), QStringLiteral("Página Inteira"));
        EXPECT_EQ(preview.ppViewer1->Viewer()->ZoomSetting(),
                  platform::report::TZoomSetting::zsWholePage);
        pages = preview.ppViewer1->Viewer()->PageCount();
        // The status then reads the same number twice, so this button is expected to go to the
        // last page.
        drive::Click(*preview.SpeedButton6);
        EXPECT_EQ(preview.L_Status->Caption(), QStringLiteral("Página %1 de %1").arg(pages));
        const QString dir = qEnvironmentVariable("ORVEK_SCREENSHOT_DIR");
        if (!dir.isEmpty()) {
            QDir().mkpath(dir);
            drive::SaveScreenshot(form, QDir(dir).filePath(QStringLiteral("listing_preview.png")));
        }
        // Closes the form, which lets Preview return.
        drive::PressKey(form, VK_ESCAPE);
    });
    report.Preview();
    // Had the handler not run, pages would still be 0 and this would fail, as would the check for
    // leftover dialogs.
    EXPECT_EQ(pages, report.Generate().PageCount());
    EXPECT_EQ(dialogs->Remaining(), 0);
}

// The commission screens' listing: the logo is loaded once for the preview and every print from
// it; a hidden grid column is absent from every page.
TEST_F(ListingOnHostTest, TheCommissionListingLoadsTheLogoOnceForPreviewAndPrint) {
    hostExec(QStringLiteral("UPDATE ORVEK_FIS.EMPRESA SET LOGOTIPO = ? WHERE CODIGO_EMPRESA = 1"),
             {pngOf(292, 82, QColor(0x1f, 0x4e, 0x79))});
    // Index 2 is the third column, ATIVA. It is hidden before CriaRelatorio, which for this
    // listing leaves out hidden columns, whereas TF_Listagem5 lists them from the same kind of
    // grid.
    grid->Columns(2)->SetVisible(false);
    TF_Listagem report;
    report.CriaRelatorio(grid.get());
    report.QRLabel1->SetCaption(QStringLiteral("Listagem Entidades"));
    int previewPages = 0;
    dialogs->DuringModal(QStringLiteral("F_Preview"), [&](Form& form) {
        previewPages = static_cast<TF_Preview&>(form).ppViewer1->Viewer()->PageCount();
        drive::PressKey(form, VK_ESCAPE);
    });
    report.Preview();
    EXPECT_TRUE(report.LogotipoCarregado());
    // The company's logo changes after the preview: the print from it keeps the one loaded.
    hostExec(QStringLiteral("UPDATE ORVEK_FIS.EMPRESA SET LOGOTIPO = ? WHERE CODIGO_EMPRESA = 1"),
             {pngOf(10, 10, Qt::red)});
    // Generated from the report that was previewed, not a new one, as the loaded logo belongs to
    // the report.
    const PageModel printed = report.Generate();
    EXPECT_GT(previewPages, 1);
    EXPECT_EQ(printed.PageCount(), previewPages);
    // Starts as an invalid size, so the comparison below also fails if no picture was printed.
    QSize logo;
    for (const auto* item : printed.pages.at(0).ItemsNamed(QStringLiteral("QRImage1")))
        if (item->kind == ItemKind::Image && !item->image.isNull()) logo = item->image.size();
    EXPECT_EQ(logo, QSize(292, 82));
    for (const auto& page : printed.pages)
        EXPECT_TRUE(page.ItemsNamed(QStringLiteral("Heading3_ATIVA")).empty());
    EXPECT_EQ(report.ColumnHeaderBand1->Controls().size(), 2U);
    keepPdf(printed, QStringLiteral("listagem_tipos.pdf"));
}

}  // namespace
}  // namespace forms
