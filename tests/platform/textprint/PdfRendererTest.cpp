/*
 * Follows printed text from the printer calls to the PDF and checks it at three depths. The
 * written file is scanned for its page count and sizes, the text is recovered from the PDF and
 * compared line by line, and a recording paint device captures where each character is drawn. Some
 * tests fill a job through RDprint, others build a PrintedPage by hand to control one position
 * exactly. Expected positions are in points: at 6 lpi a line is 12 high, and at 17 cpi a column is
 * 72 / 17, about 4.235, wide.
 */
#include "PdfText.h"
#include "RecordingPaintDevice.h"
#include "TestSupport.h"
#include "platform/textprint/PagePainter.h"
#include "platform/textprint/PdfRenderer.h"
#include "platform/textprint/RDprint.h"
#include "platform/textprint/TextRenderer.h"

#include <QFile>
#include <QFontMetricsF>
#include <QPainter>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

namespace platform::textprint {
namespace {

using T = TTipoFonte;
using textprint_test::RecordedText;
using textprint_test::RecordingPaintDevice;

class PdfRendererTest : public ::testing::Test {
  protected:
    // Fonts and font metrics need a Qt application object before they are first used.
    void SetUp() override { textprint_test::EnsureApp(); }
};

// Page 1 through a 44 x 136 printer at 6 lpi and 17 cpi, page 2 through a 68 x 92 printer
// at 8 lpi and 10 cpi sharing the job.
DisplayList TwoSheetJob() {
    // Both printers hold the same job, so what they print ends up in one list of pages.
    auto job = std::make_shared<PrintJob>();
    // An output callback that does nothing keeps the job from going anywhere; the tests take the
    // pages from the job itself.
    job->output = [](const DisplayList&, const OutputSettings&) {};
    RDprint first(QStringLiteral("RDprint1"), job);
    first.SetTamanhoQteLinhas(44);
    first.SetTamanhoQteColunas(136);
    first.SetFonteTamanhoPadrao(TFonteTamanhoPadrao::S17cpp);
    RDprint second(QStringLiteral("RDprint2"), job);
    second.SetTamanhoQteLinhas(68);
    second.SetTamanhoQteColunas(92);
    second.SetTamanhoQteLPP(TTamanhoLPP::Oito);
    first.Abrir();
    first.ImpF(1, 1, QString::fromUtf8("CERTIFICADO SANITÁRIO"), {T::normal});
    first.Novapagina();
    // Printed through the second printer after the page change, so page 2 takes that printer's 92
    // x 68 grid. The comp17 font narrows the text only, not the paper.
    second.ImpF(10, 5, QStringLiteral("GUIA"), {T::comp17});
    first.Fechar();
    return job->Pages();
}

// The defaults describe a file that could not be read, so a missing PDF fails the header check
// instead of passing by accident.
struct PdfFacts {
    bool header = false;
    bool trailer = false;
    int pages = 0;
    std::vector<QRectF> mediaBoxes;
};

// Reads what a PDF says about its pages from the uncompressed object dictionaries.
PdfFacts ReadPdf(const QString& fileName) {
    QFile file(fileName);
    PdfFacts facts;
    if (!file.open(QIODevice::ReadOnly)) return facts;
    const QByteArray bytes = file.readAll();
    facts.header = bytes.startsWith("%PDF-1.");
    facts.trailer = bytes.trimmed().endsWith("%%EOF");
    // Latin-1 maps every byte to one character, so compressed streams in the file cannot break the
    // conversion.
    const QString text = QString::fromLatin1(bytes);
    // The lookahead rejects a following letter; without it the page tree's /Type /Pages would be
    // counted as a page too.
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?![a-zA-Z])"));
    facts.pages = static_cast<int>(text.count(page));
    static const QRegularExpression box(QStringLiteral(
        "/MediaBox\\s*\\[\\s*([-\\d.]+)\\s+([-\\d.]+)\\s+([-\\d.]+)\\s+([-\\d.]+)\\s*\\]"));
    for (auto it = box.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        // A media box lists two opposite corners, lower left and then upper right. Taken as the
        // two corners of a QRectF they give a positive width and height, though top and bottom are
        // swapped.
        facts.mediaBoxes.emplace_back(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                                      QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()));
    }
    return facts;
}

TEST_F(PdfRendererTest, WritesOnePageOfTheRightSizePerSheet) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString fileName = dir.filePath(QStringLiteral("job.pdf"));
    ASSERT_TRUE(WritePdf(TwoSheetJob(), fileName, QStringLiteral("Certificado")));

    const PdfFacts facts = ReadPdf(fileName);
    EXPECT_TRUE(facts.header);
    EXPECT_TRUE(facts.trailer);
    EXPECT_EQ(facts.pages, 2);
    // Stops the test here if a box is missing, because both are indexed below. The tolerance of
    // one point leaves room for whole-point page sizes, such as 663 for 662.4.
    ASSERT_EQ(facts.mediaBoxes.size(), 2U);
    // 136 columns at 17 cpi = 8 in, 44 lines at 6 lpi = 7 1/3 in.
    EXPECT_NEAR(facts.mediaBoxes[0].width(), 576.0, 1.0);
    EXPECT_NEAR(facts.mediaBoxes[0].height(), 528.0, 1.0);
    // 92 columns at 10 cpi = 9.2 in, 68 lines at 8 lpi = 8.5 in.
    EXPECT_NEAR(facts.mediaBoxes[1].width(), 662.4, 1.0);
    EXPECT_NEAR(facts.mediaBoxes[1].height(), 612.0, 1.0);
}

TEST_F(PdfRendererTest, RefusesNoPagesAndUnwritablePaths) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString empty = dir.filePath(QStringLiteral("empty.pdf"));
    EXPECT_FALSE(WritePdf({}, empty));
    // A refused job must not leave an empty file behind.
    EXPECT_FALSE(QFile::exists(empty));
    // The parent directories do not exist, and writing must report failure rather than create
    // them.
    EXPECT_FALSE(WritePdf(TwoSheetJob(), dir.filePath(QStringLiteral("missing/dir/job.pdf"))));
}

TEST_F(PdfRendererTest, PageSizeOfMatchesTheGrid) {
    PrintedPage page;
    // With 140 columns the width is no whole number, 592.94 points, so the rounding up to 593
    // shows; 136 columns would give exactly 576.
    page.setup.lines = 36;
    page.setup.columns = 140;
    page.setup.pitch = TFonteTamanhoPadrao::S17cpp;
    const QSizeF points = PageSizeOf(page).definitionSize();
    EXPECT_EQ(points.width(), std::ceil(140 * 72.0 / 17.0));  // whole points, rounded up
    EXPECT_EQ(points.height(), 36 * 12.0);
}

TEST_F(PdfRendererTest, TheSheetGrowsToHoldTextsPastTheGrid) {
    // The certificate printer: 136 columns at 17 cpi, 44 lines; a margin of 5 mm on the right.
    PageSetup setup;
    setup.lines = 44;
    setup.columns = 136;
    setup.pitch = TFonteTamanhoPadrao::S17cpp;
    // Adds 72 points to every expected width, which shows that the margin is kept beyond the text
    // when the sheet grows.
    setup.marginRightMm = 25.4;
    // A text's left edge comes from the grid's column width, its length from its own font. Column
    // 134 starts at 133 * 4.235 = 563.3; two normal characters of 7.2 end at 577.7, past the
    // grid's 576, while a single one ends at 570.5 and fits.
    const double col = 72.0 / 17.0;
    struct Case {
        const char* name;
        int line;
        int column;
        QString text;
        TFonte fonte;
        double widthPt;
        double heightPt;
    };
    const std::vector<Case> cases{
        {"comp17 to the last column", 10, 135, "AB", {T::comp17}, 576 + 72, 528},
        {"a year in normal pitch at column 134",
         10,
         134,
         "26",
         {T::normal},
         133 * col + 2 * 7.2 + 72,
         528},
        {"trailing blanks need no paper", 10, 134, "2   ", {T::normal}, 133 * col + 7.2 + 72, 528},
        {"a blank text needs none", 10, 136, "    ", {T::expandido}, 576 + 72, 528},
        {"a line past the last", 46, 1, "X", {T::comp17}, 576 + 72, 46 * 12.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PrintedPage page;
        page.setup = setup;
        PrintedText text;
        text.line = c.line;
        text.column = c.column;
        text.text = c.text;
        text.fonte = c.fonte;
        // The text carries the grid it was placed on separately from the page's, so both have to
        // be set.
        text.setup = setup;
        page.texts.push_back(text);
        const QSizeF sheet = SheetSizePt(page);
        // The grid is the minimum: a text ending inside it, such as the 570.5 of the trailing
        // blanks case, must not shrink the sheet.
        EXPECT_NEAR(sheet.width(), std::max(c.widthPt, 576.0 + 72), 1e-9);
        EXPECT_NEAR(sheet.height(), c.heightPt, 1e-9);
    }
}

TEST_F(PdfRendererTest, TheYearInNormalPitchAtTheRightEdgeIsNotCut) {
    // The certificate printer (136 columns at 17 cpi): a footer in comp17 and the year of the
    // issue date in normal pitch at column 134, whose second digit ends past the 136th column.
    auto job = std::make_shared<PrintJob>();
    job->output = [](const DisplayList&, const OutputSettings&) {};
    RDprint printer(QStringLiteral("RDprint1"), job);
    printer.SetTamanhoQteLinhas(44);
    printer.SetTamanhoQteColunas(136);
    printer.SetFonteTamanhoPadrao(TFonteTamanhoPadrao::S17cpp);
    printer.Abrir();
    printer.ImpF(10, 5, QStringLiteral("CERTIFICADO"), {T::comp17});
    printer.ImpF(31, 95, QStringLiteral("14"), {T::normal});
    printer.ImpF(31, 108, QStringLiteral("Dezembro"), {T::normal});
    printer.ImpF(31, 134, QStringLiteral("26"), {T::normal});
    printer.ImpF(46, 1, QStringLiteral("ALEM DA ULTIMA LINHA"), {T::comp17});
    printer.Fechar();

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // An empty string means that the PDF and the text rendering agree; otherwise the returned text
    // appears in the failure message.
    EXPECT_EQ(textprint_test::ComparePdfWithText(job->Pages(), dir.path(), QStringLiteral("ano")),
              QString());
    QString error;
    const auto lines = textprint_test::InkPerLineFromPdf(
        job->Pages(), dir.filePath(QStringLiteral("ano.pdf")), &error);
    // Checked before the lines are used, since after a failed extraction they would say nothing
    // about the page.
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    ASSERT_EQ(lines.size(), 1U);
    ASSERT_GE(lines[0].size(), 46);
    EXPECT_EQ(lines[0][30], QStringLiteral("14Dezembro26"));
    EXPECT_EQ(lines[0][45], QStringLiteral("ALEMDAULTIMALINHA"));
}

TEST_F(PdfRendererTest, ARuleIsDrawnAndLeavesNoCharacters) {
    auto job = std::make_shared<PrintJob>();
    job->output = [](const DisplayList&, const OutputSettings&) {};
    RDprint printer(QStringLiteral("RDprint1"), job);
    printer.SetTamanhoQteLinhas(33);
    printer.SetTamanhoQteColunas(80);
    printer.SetFonteTamanhoPadrao(TFonteTamanhoPadrao::S10cpp);
    printer.Abrir();
    printer.Imp(2, 2, QStringLiteral("PEDIDO 123"));
    printer.LinhaHorizontal(3, 1, 80);
    printer.Imp(4, 2, QStringLiteral("CLIENTE"));
    printer.Fechar();

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The PDF says what the text rendering shows, the rule aside.
    EXPECT_EQ(textprint_test::ComparePdfWithText(job->Pages(), dir.path(), QStringLiteral("regua")),
              QString());
    QString error;
    const auto lines = textprint_test::InkPerLineFromPdf(
        job->Pages(), dir.filePath(QStringLiteral("regua.pdf")), &error);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    ASSERT_EQ(lines.size(), 1U);
    ASSERT_GE(lines[0].size(), 4);
    EXPECT_EQ(lines[0][1], QStringLiteral("PEDIDO123"));
    // Had the rule been written as dashes, they would show up here as text.
    EXPECT_TRUE(lines[0][2].isEmpty());
    EXPECT_EQ(lines[0][3], QStringLiteral("CLIENTE"));
    // The text rendering shows the rule as dashes.
    EXPECT_EQ(RenderPageLines(job->Pages()[0]).value(2), QString(80, QLatin1Char('-')));
}

// Checks each character's position and scale separately, because a whole string drawn in one call
// would drift from the grid wherever the font's natural width differs from the pitch.
TEST_F(PdfRendererTest, EveryCharacterLandsInItsCell) {
    PageSetup setup;
    setup.lines = 44;
    setup.columns = 136;
    setup.pitch = TFonteTamanhoPadrao::S17cpp;
    setup.marginLeftMm = 25.4;  // one inch
    struct Case {
        const char* name;
        Alignment alignment;
        int line;
        int column;
        QString text;
        TFonte fonte;
        double firstLeftPt;  // left edge of the first character
        double advancePt;
    };
    // Cells start at the margin of 72 plus (column - 1) * col. Right alignment instead ends the
    // text at the right edge of its column: "123" in normal ends at 72 + 20 * col = 156.7 and so
    // starts 21.6 earlier, at 135.1. Expandido halves the default 17 cpi, which makes its cells 2
    // * col wide.
    const double col = 72.0 / 17.0;
    const std::vector<Case> cases{
        {"comp17 at column 5", Alignment::Left, 12, 5, "AB", {T::comp17}, 72 + 4 * col, col},
        {"normal at column 5", Alignment::Left, 3, 5, "AB", {T::normal}, 72 + 4 * col, 7.2},
        {"ImpD normal ends at column 20",
         Alignment::Right,
         13,
         20,
         "123",
         {T::normal},
         72 + 20 * col - 3 * 7.2,
         7.2},
        {"expandido bold", Alignment::Left, 40, 1, "OB", {T::expandido, T::negrito}, 72, 2 * col},
        {"comp20", Alignment::Left, 1, 136, "Z", {T::comp20}, 72 + 135 * col, 3.6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PrintedPage page;
        page.setup = setup;
        PrintedText text;
        text.line = c.line;
        text.column = c.column;
        text.alignment = c.alignment;
        text.text = c.text;
        text.fonte = c.fonte;
        text.setup = setup;
        page.texts.push_back(text);

        RecordingPaintDevice device(setup.PaperSizePt().toSize());
        {
            // The painter has its own block so that painting has ended before the recorded texts
            // are read and before the device goes away.
            QPainter painter(&device);
            PaintPage(painter, page);
        }
        // One recorded text per character; the loop below relies on this count when it indexes
        // them.
        ASSERT_EQ(device.Texts().size(), static_cast<std::size_t>(c.text.size()));
        const double baseline = (c.line - 1) * 12.0 + 0.8 * 12.0;
        for (qsizetype i = 0; i < c.text.size(); ++i) {
            SCOPED_TRACE(i);
            const RecordedText& r = device.Texts()[static_cast<std::size_t>(i)];
            EXPECT_EQ(r.text, QString(c.text[i]));
            EXPECT_NEAR(r.origin.x(), c.firstLeftPt + static_cast<double>(i) * c.advancePt, 1e-6);
            EXPECT_NEAR(r.origin.y(), baseline, 1e-6);
            EXPECT_EQ(r.font.family(), QStringLiteral("DejaVu Sans Mono"));
            EXPECT_EQ(r.font.bold(), c.fonte.Contains(T::negrito));
            // The glyph is narrowed or widened to fill its cell, and is 3/4 of a line tall.
            const double advance = QFontMetricsF(r.font).horizontalAdvance(r.text);
            // Multiplying the scale by the font's own advance gives the drawn width, so the check
            // holds whatever the font's natural metrics are.
            EXPECT_NEAR(r.transform.m11() * advance, c.advancePt, 1e-6);
            EXPECT_NEAR(r.transform.m22() * r.font.pixelSize(), 0.75 * 12.0, 1e-6);
        }
    }
}

TEST_F(PdfRendererTest, ControlCharactersTakeAPlaceButDrawNothing) {
    PrintedPage page;
    PrintedText text;
    // The carriage return and the line feed fill the second and third cells, so B belongs in the
    // fourth.
    text.text = QStringLiteral("A\r\nB");
    page.texts.push_back(text);
    RecordingPaintDevice device(page.setup.PaperSizePt().toSize());
    {
        QPainter painter(&device);
        PaintPage(painter, page);
    }
    // Two recordings for four characters: the control characters never reach the device.
    ASSERT_EQ(device.Texts().size(), 2U);
    EXPECT_EQ(device.Texts()[1].text, QStringLiteral("B"));
    // The page keeps its default setup, so cells are 7.2 points wide with no left margin, and B
    // starts at 3 * 7.2 = 21.6. Dropping the control characters before placing the text would put
    // it at 7.2.
    EXPECT_NEAR(device.Texts()[1].origin.x(), 3 * 7.2, 1e-6);
}

}  // namespace
}  // namespace platform::textprint
