/*
 * Exercises what closing a print job leads to: the preview dialog, a printer picked by the user,
 * or the default printer. Hooks stand in for the user and the device: one receives the dialog, the
 * others receive the QPrinter and redirect it to a PDF in a temporary directory. The number of
 * pages in that PDF then shows what was sent. Two further tests render a page to an image and look
 * for dark pixels where the text or rule should be, and for none around it.
 */
#include "TestSupport.h"
#include "platform/textprint/PreviewDialog.h"
#include "platform/textprint/PrintOutput.h"
#include "platform/textprint/RDprint.h"

#include <QFile>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <stdexcept>

namespace platform::textprint {
namespace {

using T = TTipoFonte;

class PreviewAndPrinterTest : public ::testing::Test {
  protected:
    void SetUp() override {
        textprint_test::EnsureApp();
        ASSERT_TRUE(dir_.isValid());
    }
    void TearDown() override {
        // The hooks are not members of the fixture, and their lambdas hold references to a test's
        // local variables. Left in place, they could be called by a later test after those
        // variables are gone.
        SetModalRunner({});
        SetPrinterChooser({});
        SetPrinterPreparer({});
    }

    QString PathOf(const QString& name) const { return dir_.filePath(name); }

    // Order-print style printer: 33 lines of 80 columns at 6 lpi and 10 cpi.
    static RDprint OrderPrinter() {
        RDprint printer(QStringLiteral("RDprint1"));
        printer.SetTamanhoQteLinhas(33);
        printer.SetTamanhoQteColunas(80);
        printer.SetTitulo(QString::fromUtf8("Impressão de Pedidos"));
        return printer;
    }

    // Leaves the job open on its second page, because closing it is the step the tests examine.
    static void ComposeTwoPages(RDprint& printer) {
        printer.Abrir();
        printer.ImpF(2, 2, QStringLiteral("PEDIDO 123"), {T::normal});
        printer.ImpD(2, 80, QStringLiteral("DATA 05/03/2024"), {T::normal});
        printer.Novapagina();
        printer.Imp(2, 2, QStringLiteral("PEDIDO 124"));
    }

    // Counts the page dictionaries in the raw file, which works as long as they are not
    // compressed. The lookahead keeps "/Type /Pages", the node of the page tree, out of the count.
    // A file that cannot be opened gives -1, which the tests read as "nothing written".
    static int PdfPageCount(const QString& fileName) {
        QFile file(fileName);
        if (!file.open(QIODevice::ReadOnly)) return -1;
        static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?![a-zA-Z])"));
        return static_cast<int>(QString::fromLatin1(file.readAll()).count(page));
    }

  private:
    QTemporaryDir dir_;
};

TEST_F(PreviewAndPrinterTest, ClosingInPreviewModeShowsThePages) {
    RDprint printer = OrderPrinter();
    printer.OpcoesPreview().SetPreview(true);
    printer.OpcoesPreview().SetCaptionPreview(QStringLiteral("Pedidos"));
    // The checks inside the hook run only if the hook is called; the counter proves that it was,
    // and just once.
    int shown = 0;
    SetModalRunner([&](QDialog& dialog) {
        ++shown;
        auto* preview = dynamic_cast<PreviewDialog*>(&dialog);
        EXPECT_NE(preview, nullptr);
        // An ASSERT macro cannot be used here: it returns without a value, and this lambda returns
        // an int.
        if (preview == nullptr) return 0;
        EXPECT_EQ(preview->windowTitle(), QStringLiteral("Pedidos"));
        EXPECT_EQ(preview->PageCount(), 2);
        // 80 columns at 10 cpi and 33 lines at 6 lpi: 8 x 5.5 in, 96 pixels an inch at 100%.
        EXPECT_DOUBLE_EQ(preview->Zoom(), 1.0);
        EXPECT_EQ(preview->PageImage(0).size(), QSize(768, 528));
        preview->ZoomIn();
        EXPECT_DOUBLE_EQ(preview->Zoom(), 1.25);
        // 768 x 528 pixels times 1.25.
        EXPECT_EQ(preview->PageImage(1).size(), QSize(960, 660));
        preview->ZoomOut();
        // Two steps down from 1.25 pass 1.0 and arrive at 0.75.
        preview->ZoomOut();
        EXPECT_DOUBLE_EQ(preview->Zoom(), 0.75);
        // A zoom beyond the limit is cut to 4.0 instead of being refused, and at the limit the
        // zoom-in button is disabled.
        preview->SetZoom(100.0);
        EXPECT_DOUBLE_EQ(preview->Zoom(), 4.0);
        EXPECT_FALSE(preview->ZoomInButton()->isEnabled());
        return 0;
    });
    ComposeTwoPages(printer);
    printer.Fechar();
    EXPECT_EQ(shown, 1);
}

TEST_F(PreviewAndPrinterTest, PreviewWithoutCaptionShowsTheTitle) {
    PrintedPage page;
    // The third value is the caption; leaving it empty makes the dialog fall back on the title.
    PreviewDialog dialog({page}, OutputSettings{QStringLiteral("Fretes"), true, {}, 1, false});
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Fretes"));
}

TEST_F(PreviewAndPrinterTest, PageImageShowsTheTextWhereItBelongs) {
    PrintedPage page;  // 66 x 80 at 6 lpi, 10 cpi
    PrintedText text;
    text.line = 3;
    text.column = 11;
    text.text = QStringLiteral("MMMM");
    text.fonte = {T::negrito};
    page.texts.push_back(text);
    // One pixel a point: line 3 spans y 24..36, columns 11..14 span x 72..100.8.
    const QImage image = RenderPageImage(page, 1.0);
    // Counts the pixels darker than middle grey, both corners of the area included. The threshold
    // leaves out the faint edges of smoothed glyphs.
    auto inkIn = [&](QRect area) {
        int dark = 0;
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) {
                if (qGray(image.pixel(x, y)) < 128) ++dark;
            }
        }
        return dark;
    };
    // The exact count depends on the font, so a low bound is enough for the text's own cells,
    // while the areas around it must be blank. The last area starts at x 103, a little past the
    // text's end at 100.8, to leave room for smoothing.
    EXPECT_GT(inkIn(QRect(QPoint(72, 24), QPoint(100, 35))), 20);
    EXPECT_EQ(inkIn(QRect(QPoint(72, 40), QPoint(100, 60))), 0);   // lines below
    EXPECT_EQ(inkIn(QRect(QPoint(10, 24), QPoint(70, 35))), 0);    // columns before
    EXPECT_EQ(inkIn(QRect(QPoint(103, 24), QPoint(200, 35))), 0);  // columns after
}

TEST_F(PreviewAndPrinterTest, ARuleIsOneUnbrokenLineThroughTheMiddleOfItsLine) {
    PrintedPage page;  // 66 x 80 at 6 lpi, 10 cpi
    PrintedText rule;
    rule.line = 3;
    rule.column = 11;
    rule.text = QString(10, QLatin1Char('-'));
    rule.rule = true;
    page.texts.push_back(rule);
    PrintedText dashes = rule;  // the same cells as characters, two lines below
    dashes.line = 5;
    dashes.rule = false;
    page.texts.push_back(dashes);
    // One pixel a point: line 3 spans y 24..36 (its middle at 30), columns 11..20 x 72..144.
    const QImage image = RenderPageImage(page, 1.0);
    // Counts the x positions with at least one dark pixel in the band, not the pixels themselves,
    // hence the break. From 73 to 142 there are 70 positions, just inside the rule's span of 72 to
    // 144, so 70 means a line without gaps.
    auto darkColumns = [&](int top, int bottom) {
        int dark = 0;
        for (int x = 73; x <= 142; ++x) {
            for (int y = top; y <= bottom; ++y) {
                if (qGray(image.pixel(x, y)) < 160) {
                    ++dark;
                    break;
                }
            }
        }
        return dark;
    };
    EXPECT_EQ(darkColumns(29, 31), 70);  // the rule: no gap between the cells
    EXPECT_EQ(darkColumns(24, 27), 0);
    EXPECT_EQ(darkColumns(33, 36), 0);
    // Dash characters in the same cells leave gaps between them.
    EXPECT_LT(darkColumns(48, 60), 70);
    // Without this lower bound, dashes that were not drawn at all would pass the check above.
    EXPECT_GT(darkColumns(48, 60), 0);
}

TEST_F(PreviewAndPrinterTest, PrintButtonAsksForAPrinterAndPrintsThere) {
    const QString target = PathOf(QStringLiteral("preview-print.pdf"));
    // One answer per click: the first cancels, the second accepts. A third question would make
    // at() throw.
    std::vector<bool> answers{false, true};
    int asked = 0;
    QWidget* askedBy = nullptr;
    // The file name is set even when the answer is "cancelled", so a missing file shows that
    // nothing was printed, not that the output went elsewhere.
    SetPrinterChooser([&](QPrinter& printer, QWidget* parent) {
        askedBy = parent;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(target);
        return answers.at(static_cast<std::size_t>(asked++));
    });
    RDprint printer = OrderPrinter();
    printer.OpcoesPreview().SetPreview(true);
    SetModalRunner([&](QDialog& dialog) {
        auto& preview = dynamic_cast<PreviewDialog&>(dialog);
        preview.PrintButton()->click();  // cancelled
        EXPECT_EQ(asked, 1);
        EXPECT_EQ(askedBy, &dialog);
        EXPECT_FALSE(QFile::exists(target));
        preview.PrintButton()->click();  // accepted
        EXPECT_EQ(asked, 2);
        // isVisibleTo tells whether the label would show if the dialog did. The dialog is not
        // shown by this hook, so isVisible would be false in either case.
        EXPECT_FALSE(preview.StatusLabel()->isVisibleTo(&preview));
        return 0;
    });
    ComposeTwoPages(printer);
    printer.Fechar();
    EXPECT_EQ(PdfPageCount(target), 2);
}

TEST_F(PreviewAndPrinterTest, PrintingAsksForThePrinterFirst) {
    struct Case {
        const char* name;
        bool accept;
        int pages;  // in the file the dialog chose; -1: none written
    };
    // The accepted case expects 4 pages: 2 composed pages times 2 copies. Cancelling writes no
    // file, raises no error and still closes the job.
    for (const Case& c :
         std::vector<Case>{{"printed to a PDF file", true, 4}, {"cancelled", false, -1}}) {
        SCOPED_TRACE(c.name);
        // Each case has its own file name, so the file written by the first cannot be taken for
        // output of the second.
        const QString target = PathOf(QStringLiteral("chosen-%1.pdf").arg(c.accept));
        int asked = 0;
        int copiesOffered = 0;
        QString docName;
        SetPrinterChooser([&](QPrinter& p, QWidget*) {
            ++asked;
            copiesOffered = p.copyCount();
            docName = p.docName();
            p.setOutputFormat(QPrinter::PdfFormat);
            p.setOutputFileName(target);
            return c.accept;
        });
        SetPrinterPreparer([](QPrinter&) { ADD_FAILURE() << "the default printer was used"; });
        RDprint printer = OrderPrinter();
        printer.SetCopias(2);
        ComposeTwoPages(printer);
        EXPECT_NO_THROW(printer.Fechar());
        EXPECT_EQ(asked, 1);
        EXPECT_EQ(copiesOffered, 2);
        EXPECT_EQ(docName, QString::fromUtf8("Impressão de Pedidos"));
        EXPECT_EQ(PdfPageCount(target), c.pages);
        EXPECT_FALSE(printer.Job()->IsOpen());
    }
}

TEST_F(PreviewAndPrinterTest, ClosingInPrintModeSendsTheCopiesToThePrinter) {
    struct Case {
        int copias;
        int pages;
    };
    // The file holds the copies one after another, so its page count is 2 times the number of
    // copies.
    for (const Case& c : std::vector<Case>{{1, 2}, {2, 4}}) {
        SCOPED_TRACE(c.copias);
        const QString target = PathOf(QStringLiteral("direct-%1.pdf").arg(c.copias));
        QString docName;
        // Printing without a dialog passes through the preparer, which makes it the place to turn
        // the default printer into a PDF file. The other two hooks fail the test if they are
        // reached.
        SetPrinterPreparer([&](QPrinter& p) {
            docName = p.docName();
            p.setOutputFormat(QPrinter::PdfFormat);
            p.setOutputFileName(target);
        });
        SetModalRunner([](QDialog&) -> int {
            ADD_FAILURE() << "no dialog expected when printing";
            return 0;
        });
        SetPrinterChooser([](QPrinter&, QWidget*) {
            ADD_FAILURE() << "no dialog when the default printer is asked for";
            return false;
        });
        RDprint printer = OrderPrinter();
        printer.SetDefaultPrinter(true);
        printer.SetCopias(c.copias);
        ComposeTwoPages(printer);
        printer.Fechar();
        EXPECT_EQ(docName, QString::fromUtf8("Impressão de Pedidos"));
        EXPECT_EQ(PdfPageCount(target), c.pages);
    }
}

TEST_F(PreviewAndPrinterTest, PrinterThatCannotStartRaisesAndLeavesTheJobClosed) {
    SetPrinterPreparer([&](QPrinter& p) {
        p.setOutputFormat(QPrinter::PdfFormat);
        // The directory does not exist, so the printer cannot open its output file.
        p.setOutputFileName(PathOf(QStringLiteral("no/such/dir/out.pdf")));
    });
    RDprint printer = OrderPrinter();
    printer.SetDefaultPrinter(true);
    ComposeTwoPages(printer);
    EXPECT_THROW(printer.Fechar(), std::runtime_error);
    // The error does not leave the job half open: it is closed, and its two pages can still be
    // read.
    EXPECT_FALSE(printer.Job()->IsOpen());
    EXPECT_EQ(printer.Job()->Pages().size(), 2U);
}

}  // namespace
}  // namespace platform::textprint
