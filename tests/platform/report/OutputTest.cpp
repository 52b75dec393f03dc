/*
 * Checks what happens to finished pages: writing them to PDF, printing them with or without a
 * dialog, painting them to an image and showing them in the preview widget. PDF results are read
 * back from the written file, so the tests judge the output and not just the return value. Dialog
 * and preview are replaced by functions the tests inject; these stay set until replaced, which is
 * why the fixture clears them after each test. Files go into a temporary directory that belongs to
 * the test.
 */
#include <gtest/gtest.h>

#include "TestSupport.h"

#include "platform/report/Output.h"
#include "platform/report/PagePainter.h"
#include "platform/report/ReportPreviewWidget.h"

#include <QFile>
#include <QPrinter>
#include <QRegularExpression>
#include <QScrollArea>
#include <QTemporaryDir>

#include <memory>

namespace platform::report {
namespace {

// The defaults describe a file that could not be read, so a missing PDF fails the checks on header
// and page count.
struct PdfFacts {
    bool header = false;
    int pages = 0;
    int count = 0;  // the page tree's /Count
    std::vector<QRectF> mediaBoxes;
};

// Reads what a PDF says about its pages from its (uncompressed) object dictionaries.
PdfFacts ReadPdf(const QString& fileName) {
    QFile file(fileName);
    PdfFacts facts;
    if (!file.open(QIODevice::ReadOnly)) return facts;
    const QByteArray bytes = file.readAll();
    facts.header = bytes.startsWith("%PDF-1.");
    // Latin-1 maps each byte to one character, so the patterns can run over the binary parts of
    // the file as well.
    const QString text = QString::fromLatin1(bytes);
    // The look-ahead keeps /Type /Pages, the node of the page tree, from being counted as a page.
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?![a-zA-Z])"));
    facts.pages = static_cast<int>(text.count(page));
    // Only the first match is used, which is enough for a document with a single page tree node.
    static const QRegularExpression count(QStringLiteral("/Count\\s+(\\d+)"));
    const auto counted = count.match(text);
    if (counted.hasMatch()) facts.count = counted.captured(1).toInt();
    static const QRegularExpression box(QStringLiteral(
        "/MediaBox\\s*\\[\\s*([-\\d.]+)\\s+([-\\d.]+)\\s+([-\\d.]+)\\s+([-\\d.]+)\\s*\\]"));
    for (auto it = box.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        // The four numbers are two opposite corners in points, from which the rectangle's width
        // and height follow.
        facts.mediaBoxes.emplace_back(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                                      QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()));
    }
    return facts;
}

// A listing of `rows` rows, five a page, with "Página N de M" in the footer.
struct Listing {
    // The footer needs the total number of pages, so the listing also covers text that is settled
    // only after the last page. In portrait the default margins, header and footer leave 297 -
    // 12.7 - 15 - 8 = 261.3 mm for details of 50. Landscape leaves 174.3 mm, which is three rows a
    // page.
    explicit Listing(int rows) : data({"CODIGO", "NOME"}) {
        report.SetTitle(QString::fromUtf8("Visualização"));
        report.SetDataPipeline(&data);
        auto& header = report.AddBand(BandType::btPageHeader, "Header");
        header.SetHeight(15);
        auto& title = header.Add<Label>("Titulo");
        title.SetCaption(QString::fromUtf8("Relação de Clientes"));
        title.SetBounds(0, 2, 150, 8);
        QFont big = title.Font();
        big.setPointSize(14);
        big.setBold(true);
        title.SetFont(big);
        auto& detail = report.AddBand(BandType::btDetail, "Detail");
        detail.SetHeight(50);
        detail.Add<DBText>("Codigo").SetDataField("CODIGO");
        auto& nome = detail.Add<DBText>("Nome");
        nome.SetDataField("NOME");
        nome.SetBounds(25, 0, 100, 5);
        auto& footer = report.AddBand(BandType::btPageFooter, "Footer");
        footer.SetHeight(8);
        auto& pages = footer.Add<SystemVariable>("Pagina");
        pages.SetVarType(SystemVarType::vtPageSetDesc);
        pages.SetBounds(150, 1, 40, 5);
        for (int i = 1; i <= rows; ++i) data.AddRow({i, QString::fromUtf8("Cliente nº %1").arg(i)});
    }
    MemoryReportData data;
    Report report;
};

class OutputTest : public report_test::ReportTest {
  protected:
    void SetUp() override {
        ReportTest::SetUp();
        // A failed assertion here keeps the test body from running without a directory to write
        // to.
        ASSERT_TRUE(dir_.isValid());
    }
    void TearDown() override {
        // The injected functions capture local variables of a test by reference. Left in place,
        // they would be called in a later test after those variables are gone.
        SetPrintDialogRunner({});
        SetPreviewRunner({});
        ReportTest::TearDown();
    }
    QString Path(const QString& name) const { return dir_.filePath(name); }

  private:
    QTemporaryDir dir_;
};

TEST_F(OutputTest, PdfHasOnePageOfTheSheetsSizePerReportPage) {
    struct Case {
        const char* name;
        TPrinterOrientation orientation;
        int rows;
        int pages;
        QSizeF points;
    };
    // Twelve rows at five a page give three portrait pages; five rows at three a page give two in
    // landscape. The sizes are A4 in points: 210 / 25.4 * 72 = 595.3 and 297 / 25.4 * 72 = 841.9.
    const std::vector<Case> cases = {
        {"A4 portrait, three pages", TPrinterOrientation::poPortrait, 12, 3, {595.3, 841.9}},
        {"A4 landscape, two pages", TPrinterOrientation::poLandscape, 5, 2, {841.9, 595.3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Listing listing(c.rows);
        listing.report.Page().SetOrientation(c.orientation);
        const PageModel model = listing.report.Generate();
        // Checked before writing, so a wrong page count is blamed on the layout and not on the PDF
        // writer.
        ASSERT_EQ(model.PageCount(), c.pages);
        const QString file = Path(QStringLiteral("listing.pdf"));
        ASSERT_TRUE(WritePdf(model, file));
        const PdfFacts facts = ReadPdf(file);
        EXPECT_TRUE(facts.header);
        EXPECT_EQ(facts.pages, c.pages);
        // The page objects and the count in the page tree are separate entries and have to agree.
        EXPECT_EQ(facts.count, c.pages);
        ASSERT_EQ(static_cast<int>(facts.mediaBoxes.size()), c.pages);
        for (const QRectF& box : facts.mediaBoxes) {
            // One point of tolerance allows for page sizes being rounded in the file.
            EXPECT_NEAR(box.width(), c.points.width(), 1.0);
            EXPECT_NEAR(box.height(), c.points.height(), 1.0);
        }
    }
}

TEST_F(OutputTest, NoPdfWithoutPagesOrWhereNoFileCanBeWritten) {
    // Without pages no file is promised, and the caller learns of it from the result alone. A
    // directory that does not exist is reported the same way and is not created.
    EXPECT_FALSE(WritePdf(PageModel(), Path(QStringLiteral("empty.pdf"))));
    Listing listing(1);
    EXPECT_FALSE(WritePdf(listing.report.Generate(), Path(QStringLiteral("no/such/dir/x.pdf"))));
}

TEST_F(OutputTest, PrintingAsksThroughTheInjectedDialog) {
    struct Case {
        const char* name;
        bool accept;
        int from;
        int to;
        bool printed;
        int pages;
    };
    // A `from` of 0 means that no range is set. Pages 2 to 3 of the three give a file of two
    // pages.
    const std::vector<Case> cases = {
        {"accepted: every page", true, 0, 0, true, 3},
        {"accepted with a page range", true, 2, 3, true, 2},
        {"cancelled: nothing printed", false, 0, 0, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Gives the names 1, 21 and 0, one per case. With a shared name, the file of an accepted
        // case would still be there when the cancelled case checks that none exists.
        const QString file = Path(QString::fromUtf8("%1.pdf").arg(c.from * 10 + c.accept));
        int asked = 0;
        // Stands in for the dialog: it sets up the printer as a user would and answers whether to
        // go on. The output file is set in the cancelled case too, so its absence shows that
        // printing stopped at the answer.
        SetPrintDialogRunner([&](QPrinter& printer) {
            ++asked;
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(file);
            if (c.from > 0) {
                printer.setPrintRange(QPrinter::PageRange);
                printer.setFromTo(c.from, c.to);
            }
            return c.accept;
        });
        Listing listing(12);
        listing.report.SetDevice(DeviceType::dtPrinter);
        EXPECT_EQ(listing.report.Print(), c.printed);
        EXPECT_EQ(asked, 1);
        // The file must exist exactly when Print() reports success.
        EXPECT_EQ(QFile::exists(file), c.printed);
        if (c.printed) {
            EXPECT_EQ(ReadPdf(file).pages, c.pages);
        }
    }
}

TEST_F(OutputTest, PrintingWithoutTheDialogDoesNotAsk) {
    int asked = 0;
    // Answers no, so if it were asked, the counter would show it.
    SetPrintDialogRunner([&](QPrinter&) {
        ++asked;
        return false;
    });
    Listing listing(2);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString file = Path(QStringLiteral("direct.pdf"));
    printer.setOutputFileName(file);
    // The caller brings a printer that is already set up, and the pages go straight to it. Two
    // rows fit on one page.
    EXPECT_TRUE(PrintPages(listing.report.Generate(), printer));
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(ReadPdf(file).pages, 1);
}

TEST_F(OutputTest, DeviceChoosesWhereThePagesGo) {
    Listing listing(6);
    int previews = 0;
    // Receives the report and not its pages, so a preview generates them itself; six rows give two
    // pages.
    SetPreviewRunner([&](Report& report) {
        ++previews;
        EXPECT_EQ(report.Generate().PageCount(), 2);
    });
    listing.report.SetDevice(DeviceType::dtScreen);
    EXPECT_TRUE(listing.report.Print());
    EXPECT_EQ(previews, 1);

    listing.report.SetDevice(DeviceType::dtPDF);
    // The name set here is the path of the PDF when the device is dtPDF.
    listing.report.SetTextFileName(Path(QStringLiteral("device.pdf")));
    EXPECT_TRUE(listing.report.Print());
    EXPECT_EQ(ReadPdf(Path(QStringLiteral("device.pdf"))).pages, 2);
    // Still one preview: the PDF run must not open another.
    EXPECT_EQ(previews, 1);
}

TEST_F(OutputTest, PaintedPageShowsItsItems) {
    Listing listing(1);
    const PageModel model = listing.report.Generate();
    const QImage image = RenderPage(model.pages.front(), 96);
    // At 96 dots per inch A4 is 210 / 25.4 * 96 = 793.7 by 1122.5 pixels, rounded to whole ones.
    EXPECT_EQ(image.size(), QSize(794, 1123));
    // The title's ink lies within its rectangle; the sheet elsewhere stays white.
    const PageItem& title = *model.pages.front().ItemsNamed("Titulo").front();
    // The item's rectangle is in millimetres; it is scaled to pixels and widened to whole ones so
    // that no edge of the text is cut off.
    const QRect area =
        QRectF(title.rect.topLeft() * 96 / 25.4, title.rect.size() * 96 / 25.4).toAlignedRect();
    int dark = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qGray(image.pixel(x, y)) < 128) ++dark;
    // Only a minimum of dark pixels is asked for, since the exact count varies with how the font
    // is drawn.
    EXPECT_GT(dark, 50);
    // This pixel lies about 185 mm across and 159 mm down, below the only detail and above the
    // footer.
    EXPECT_EQ(image.pixelColor(700, 600), QColor(Qt::white));
}

TEST_F(OutputTest, PreviewWidgetPagesAndZooms) {
    Listing listing(12);
    ReportPreviewWidget viewer;
    viewer.resize(800, 600);
    QList<int> changes;
    // Attached before the report is set, because showing the first page already raises the event.
    viewer.OnPageChange = [&](ReportPreviewWidget& v) { changes << v.AbsolutePageNo(); };
    viewer.SetReport(&listing.report);
    viewer.show();
    EXPECT_EQ(viewer.PageCount(), 3);
    EXPECT_EQ(viewer.Status(), QString::fromUtf8("Página 1 de 3"));

    struct Step {
        const char* name;
        std::function<void()> act;
        int page;
    };
    // The steps build on each other, each starting from the page the one before it left. Their
    // order must be kept.
    const std::vector<Step> steps = {
        {"next", [&] { viewer.NextPage(); }, 2},
        {"last", [&] { viewer.LastPage(); }, 3},
        {"next on the last page stays", [&] { viewer.NextPage(); }, 3},
        {"first", [&] { viewer.FirstPage(); }, 1},
        {"prior on the first page stays", [&] { viewer.PriorPage(); }, 1},
        {"beyond the last page goes to the last", [&] { viewer.GotoPage(99); }, 3},
        {"page 2", [&] { viewer.GotoPage(2); }, 2},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.act();
        EXPECT_EQ(viewer.AbsolutePageNo(), step.page);
    }
    // Six entries for setting the report and seven steps: the two moves that stay on the same page
    // raise no event.
    EXPECT_EQ(changes, QList<int>({1, 2, 3, 1, 3, 2}));
    EXPECT_EQ(viewer.Status(), QString::fromUtf8("Página 2 de 3"));

    viewer.SetZoomPercentage(100);
    const QImage full = viewer.PageImage();
    viewer.SetZoomPercentage(50);
    const QImage half = viewer.PageImage();
    // A difference of up to two pixels is allowed for rounding at each zoom.
    EXPECT_NEAR(half.width(), full.width() / 2.0, 2);
    EXPECT_NEAR(full.width(), 210 / 25.4 * viewer.logicalDpiX(), 2);

    viewer.SetZoomSetting(TZoomSetting::zsPageWidth);
    // Read after the zoom is set, because scroll bars that come or go change the viewport's width.
    const int viewport = viewer.ScrollBox()->viewport()->width();
    // The page keeps its space on both sides, so its image is narrower than the viewport by twice
    // that amount.
    EXPECT_NEAR(viewer.PageImage().width(), viewport - 2 * viewer.PageSpace(), 2);
    viewer.SetZoomSetting(TZoomSetting::zsWholePage);
    // The whole page has to fit with its space above and below; the one pixel extra covers
    // rounding.
    EXPECT_LE(viewer.PageImage().height(),
              viewer.ScrollBox()->viewport()->height() - 2 * viewer.PageSpace() + 1);
}

TEST_F(OutputTest, PreviewPrintsThroughTheDialog) {
    Listing listing(6);
    ReportPreviewWidget viewer;
    viewer.SetReport(&listing.report);
    const QString file = Path(QStringLiteral("fromviewer.pdf"));
    SetPrintDialogRunner([&](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
        return true;
    });
    EXPECT_TRUE(viewer.Print());
    EXPECT_EQ(ReadPdf(file).pages, 2);
    // Replaces the accepting dialog by one that refuses, and the viewer has to pass that answer on
    // to its caller.
    SetPrintDialogRunner([](QPrinter&) { return false; });
    EXPECT_FALSE(viewer.Print());
}

}  // namespace
}  // namespace platform::report
