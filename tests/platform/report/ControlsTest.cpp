/*
 * Checks how single controls turn data into page items: value formatting, events that alter a
 * control just before it prints, memos that grow or split across pages, system variables,
 * auto-sized text, shapes and images. Most tests arrange a small report, call Generate() and then
 * look up items by control name in the resulting page model. Positions are in millimetres from the
 * sheet's corner, so the expected numbers include the page margin. Text widths depend on the font,
 * so they are compared with the measuring functions instead of constants.
 */
#include <gtest/gtest.h>

#include "TestSupport.h"

#include "platform/report/EditMask.h"
#include "platform/report/TextMeasure.h"
#include "platform/report/ValueText.h"

#include <QBuffer>
#include <QDate>
#include <QDateTime>

namespace platform::report {
namespace {

class ControlsTest : public report_test::ReportTest {};

TEST_F(ControlsTest, FieldValuesPrintInTheBrazilianForm) {
    // `name` serves only as the trace label, so a failure tells which format broke.
    struct Case {
        const char* name;
        QVariant value;
        QString format;
        QString expected;
    };
    // Formats are written with a point for decimals and a comma for thousands, and the output
    // swaps them. A section after the semicolon formats negatives and supplies its own sign, so
    // -2.5 becomes (2,500). Without a format no thousands separator appears, and a time of exactly
    // midnight is dropped from a date-time. In date patterns `nn` stands for minutes, since `mm`
    // is the month. In an edit mask the middle part tells whether the text already holds the
    // literals (1) or not (0), and the last part fills missing positions. Null prints as empty
    // text under a number format too.
    const std::vector<Case> cases = {
        {"amount", 1234.5, "#,0.00;-#,0.00", "1.234,50"},
        {"negative amount", -1234.5, "#,0.00;-#,0.00", "-1.234,50"},
        {"weight in parentheses", -2.5, "#,0.000;(#,0.000)", "(2,500)"},
        {"fraction without a format", 1234.5, "", "1234,5"},
        {"whole number", 42, "", "42"},
        {"whole number with digits", 7, "00", "07"},
        {"date", QDate(2026, 3, 5), "", "05/03/2026"},
        {"date-time at midnight", QDateTime(QDate(2026, 3, 5), QTime(0, 0)), "", "05/03/2026"},
        {"date-time", QDateTime(QDate(2026, 3, 5), QTime(14, 7, 9)), "", "05/03/2026 14:07:09"},
        {"date-time by pattern", QDateTime(QDate(2026, 3, 5), QTime(14, 7, 9)), "dd/mm/yyyy hh:nn",
         "05/03/2026 14:07"},
        {"CNPJ mask", "12345678000199", "99.999.999/9999-99;0;_", "12.345.678/0001-99"},
        {"CNPJ mask, short text", "123456", "99.999.999/9999-99;0;_", "12.345.6__/____-__"},
        {"mask over a text with its literals", "12.345.678/0001-99", "99.999.999/9999-99;1;_",
         "12.345.678/0001-99"},
        {"text", QString::fromUtf8("Situação"), "", QString::fromUtf8("Situação")},
        {"null", QVariant(), "#,0.00", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FormatFieldValue(c.value, c.format), c.expected);
    }
}

// One detail band of 10 mm with a DBText per field over three rows.
struct DetailFixture {
    // The report keeps the address of `data`, so the pipeline has to live as long as the report is
    // used; as it is declared first, it is also destroyed last. No other band is added, so the
    // first detail starts right at the 10 mm margin.
    DetailFixture() : data({"CODIGO", "NOME", "VALOR"}) {
        report.Page().SetMargins(10);
        report.SetDataPipeline(&data);
        detail = &report.AddBand(BandType::btDetail, "Detail");
        detail->SetHeight(10);
        codigo = &detail->Add<DBText>("Codigo");
        codigo->SetDataField("CODIGO");
        codigo->SetBounds(0, 0, 20, 5);
        nome = &detail->Add<DBText>("Nome");
        nome->SetDataField("NOME");
        nome->SetBounds(25, 0, 60, 5);
        data.AddRow({1, "Um", 10.0});
        data.AddRow({2, "Dois", 20.0});
        data.AddRow({3, "Tres", 30.0});
    }
    MemoryReportData data;
    Report report;
    Band* detail;
    DBText* codigo;
    DBText* nome;
};

TEST_F(ControlsTest, EventsBeforePrintingChangeWhatPrints) {
    struct Case {
        const char* name;
        // Receives the fixture after it is built and before generation, so that it can attach
        // events to controls that already exist.
        std::function<void(DetailFixture&)> arrange;
        QStringList codigos;
        QStringList nomes;
    };
    // Hiding the band removes both texts of row 2, whereas hiding one control leaves the code of
    // that row in place. The last case changes only the text that prints, not the data.
    const std::vector<Case> cases = {
        {"band hides itself on the second row",
         [](DetailFixture& f) {
             // At this point the pipeline stands on the row about to print. The flag is assigned
             // either way, so that row 3 shows again whatever row 2 left behind.
             f.detail->BeforePrint = [&f](Band& band) {
                 band.SetVisible(f.data.FieldValue("CODIGO").toInt() != 2);
             };
         },
         {"1", "3"},
         {"Um", "Tres"}},
        {"control hides itself on the second row",
         [](DetailFixture& f) {
             f.nome->OnPrint = [&f](ReportControl& control) {
                 control.SetVisible(f.data.FieldValue("CODIGO").toInt() != 2);
             };
         },
         {"1", "2", "3"},
         {"Um", "Tres"}},
        {"text changed after it was read",
         [](DetailFixture& f) {
             // `text` comes in holding the field's value and is changed in place; what it holds on
             // return is printed.
             f.nome->OnGetText = [](TextControl&, QString& text) { text = text.toUpper(); };
         },
         {"1", "2", "3"},
         {"UM", "DOIS", "TRES"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The events hold a reference to this fixture, so it must outlive the Generate() call
        // below. A new one per case also keeps the events of one case out of the next.
        DetailFixture f;
        c.arrange(f);
        const PageModel model = f.report.Generate();
        EXPECT_EQ(model.TextsOf("Codigo"), c.codigos);
        EXPECT_EQ(model.TextsOf("Nome"), c.nomes);
    }
}

TEST_F(ControlsTest, EventsChangeFontColourAndBandHeight) {
    DetailFixture f;
    // A single-item order prints bold and taller, the others regular.
    f.detail->BeforePrint = [&f](Band& band) {
        // Both branches set height, weight and colour in full, because the same band and control
        // objects serve all the rows.
        const bool first = f.data.FieldValue("CODIGO").toInt() == 1;
        band.SetHeight(first ? InchesToMm(0.3) : InchesToMm(0.1458));
        // Starting from the control's own font keeps its family and size; the family is checked at
        // the end.
        QFont font = f.nome->Font();
        font.setBold(first);
        f.nome->SetFont(font);
        f.nome->SetFontColor(first ? QColor(Qt::red) : QColor(Qt::black));
    };
    const PageModel model = f.report.Generate();
    const auto bands = model.pages.front().ItemsNamed("Detail");
    const auto nomes = model.pages.front().ItemsNamed("Nome");
    ASSERT_EQ(bands.size(), 3u);
    ASSERT_EQ(nomes.size(), 3u);
    // 0.3 inch is 0.3 * 25.4 = 7.62 mm, and 0.1458 inch is 3.70332 mm.
    EXPECT_NEAR(bands[0]->rect.height(), 7.62, 1e-9);
    EXPECT_NEAR(bands[1]->rect.height(), 3.70332, 1e-9);
    // The second band has to follow the height set by the event, not the design height of 10 mm.
    EXPECT_NEAR(bands[1]->rect.top(), 10 + 7.62, 1e-9);
    EXPECT_TRUE(nomes[0]->font.bold());
    EXPECT_FALSE(nomes[1]->font.bold());
    EXPECT_EQ(nomes[0]->color, QColor(Qt::red));
    EXPECT_EQ(nomes[2]->color, QColor(Qt::black));
    EXPECT_EQ(nomes[0]->font.family(), "DejaVu Sans");
}

TEST_F(ControlsTest, StretchingMemoGrowsItsBandAndPushesTheNextBandDown) {
    MemoryReportData data({"DESCRICAO"});
    // Long enough to need more than three lines in a memo 40 mm wide.
    const QString longText = QString::fromUtf8(
        "Erro ao contabilizar o documento: a conta contábil de receita não está cadastrada "
        "para a espécie informada, verifique o cadastro de espécies e tente de novo.");
    data.AddRow({longText});
    data.AddRow({"Curta"});
    Report report;
    report.SetDataPipeline(&data);
    Band& detail = report.AddBand(BandType::btDetail, "Detail");
    detail.SetHeight(6);
    auto& memo = detail.Add<DBMemo>("Descricao");
    memo.SetDataField("DESCRICAO");
    // The design leaves 1 mm above the memo and 1 mm below it in a band of 6 mm.
    memo.SetBounds(5, 1, 40, 4);

    const PageModel model = report.Generate();
    const ReportPage& page = model.pages.front();
    const auto memos = page.ItemsNamed("Descricao");
    const auto bands = page.ItemsNamed("Detail");
    ASSERT_EQ(memos.size(), 2u);
    const QStringList lines = memos[0]->text.split('\n');
    EXPECT_GT(lines.size(), 3);
    // Each wrap replaces exactly one space by a line break, so joining with spaces must give back
    // the source text with no word lost or doubled.
    EXPECT_EQ(lines.join(' '), longText);
    // The small allowance absorbs rounding in the measured width.
    for (const QString& line : lines)
        EXPECT_LE(TextWidthMm(memo.Font(), line), 40 + 1e-6) << line.toStdString();
    const double grown = lines.size() * LineHeightMm(memo.Font());
    EXPECT_NEAR(memos[0]->rect.height(), grown, 1e-9);
    // The grown band ends at the memo's bottom edge: the 1 mm above the memo is kept, the 1 mm of
    // design space below it is not added.
    EXPECT_NEAR(bands[0]->rect.height(), 1 + grown, 1e-9);
    EXPECT_NEAR(bands[1]->rect.top(), bands[0]->rect.bottom(), 1e-9);
    // A short text keeps the design size.
    EXPECT_EQ(memos[1]->text, "Curta");
    EXPECT_DOUBLE_EQ(bands[1]->rect.height(), 6);
}

TEST_F(ControlsTest, SystemVariablesPrintDatesPageNumbersAndPageCounts) {
    struct Case {
        const char* name;
        SystemVarType type;
        QString format;
        QStringList expected;  // one per page
    };
    // The date cases expect constants, so they hold only under a report clock fixed at 5 March
    // 2026, 14:07:09. The page count must be the final one on page 1 as well, so it can be filled
    // in only once the whole report is laid out. In the format of a page description %1 is the
    // page and %2 the count.
    const std::vector<Case> cases = {
        {"page N of M",
         SystemVarType::vtPageSetDesc,
         "",
         {QString::fromUtf8("Página 1 de 3"), QString::fromUtf8("Página 2 de 3"),
          QString::fromUtf8("Página 3 de 3")}},
        {"page N of M by format",
         SystemVarType::vtPageSetDesc,
         "Pag.: %1/%2",
         {"Pag.: 1/3", "Pag.: 2/3", "Pag.: 3/3"}},
        {"page number", SystemVarType::vtPageNo, "", {"1", "2", "3"}},
        {"page count", SystemVarType::vtPageCount, "", {"3", "3", "3"}},
        {"print date", SystemVarType::vtPrintDate, "", {"05/03/2026", "05/03/2026", "05/03/2026"}},
        {"print time", SystemVarType::vtPrintTime, "", {"14:07:09", "14:07:09", "14:07:09"}},
        {"date and time",
         SystemVarType::vtPrintDateTime,
         "dd/mm/yyyy hh:nn",
         {"05/03/2026 14:07", "05/03/2026 14:07", "05/03/2026 14:07"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MemoryReportData data({"N"});
        // Eleven rows at five a page fill pages of 5, 5 and 1, hence three expected texts.
        for (int i = 0; i < 11; ++i) data.AddRow({i});
        Report report;
        report.SetDataPipeline(&data);
        report.AddBand(BandType::btDetail, "Detail").SetHeight(50);  // five rows a page
        auto& variable =
            report.AddBand(BandType::btPageFooter, "Footer").Add<SystemVariable>("Pagina");
        variable.SetVarType(c.type);
        variable.SetDisplayFormat(c.format);
        variable.SetWidth(40);
        variable.SetTextAlignment(Alignment::taRightJustify);
        EXPECT_EQ(report.Generate().TextsOf("Pagina"), c.expected);
    }
}

TEST_F(ControlsTest, PageNumberSeenByEventsIsThePageBeingFilled) {
    DetailFixture f;
    f.detail->SetHeight(100);  // two rows a page
    QList<int> seen;
    // The margins leave 277 mm, room for two bands of 100, so the third row prints on page 2. The
    // event must see that page already current when the band is placed.
    f.detail->AfterPrint = [&](Band&) { seen << f.report.PageNo(); };
    f.report.Generate();
    EXPECT_EQ(seen, QList<int>({1, 1, 2}));
}

TEST_F(ControlsTest, AutoSizedTextKeepsTheEdgeItIsAlignedTo) {
    DetailFixture f;
    f.codigo->SetAutoSize(true);
    f.codigo->SetTextAlignment(Alignment::taRightJustify);
    // Right-aligned text keeps its right edge at 30 + 50 = 80 mm from the margin while the width
    // shrinks to that of "1".
    f.codigo->SetBounds(30, 0, 50, 5);
    f.nome->SetAutoSize(true);
    const PageModel model = f.report.Generate();
    const PageItem& codigo = *model.pages.front().ItemsNamed("Codigo").front();
    const PageItem& nome = *model.pages.front().ItemsNamed("Nome").front();
    EXPECT_NEAR(codigo.rect.right(), 10 + 80, 1e-9);
    EXPECT_NEAR(codigo.rect.width(), TextWidthMm(f.codigo->Font(), "1"), 1e-9);
    // Text without a set alignment keeps its left edge instead and gives up the spare width on the
    // right.
    EXPECT_NEAR(nome.rect.left(), 10 + 25, 1e-9);
    EXPECT_NEAR(nome.rect.width(), TextWidthMm(f.nome->Font(), "Um"), 1e-9);
}

TEST_F(ControlsTest, LabelsLinesShapesAndBackgroundsBecomePageItems) {
    // No pipeline is attached: a page header alone is enough to produce a page.
    Report report;
    Band& header = report.AddBand(BandType::btPageHeader, "Header");
    header.SetHeight(20);
    header.SetColor(QColor(192, 192, 192));
    auto& title = header.Add<Label>("Titulo");
    title.SetCaption(QString::fromUtf8("Relação Inconsistências Contabilização"));
    title.SetBounds(50, 2, 100, 6);
    title.SetTextAlignment(Alignment::taCenter);
    auto& line = header.Add<Shape>("Linha");
    line.SetType(ShapeType::stBottomLine);
    // A bottom line uses only the lower edge of its bounds: 10 + 8 = 18 mm below the band's top.
    line.SetBounds(0, 10, 190, 8);
    // No type is set here, and the expected item is a rectangle, so that is the default shape.
    auto& box = header.Add<Shape>("Caixa");
    box.SetBounds(160, 2, 20, 6);
    box.SetColor(Qt::yellow);
    auto& circle = header.Add<Shape>("Circulo");
    circle.SetType(ShapeType::stEllipse);
    circle.SetBounds(0, 0, 4, 4);

    const PageModel model = report.Generate();
    const ReportPage& page = model.pages.front();
    EXPECT_EQ(page.TextOf("Titulo"), QString::fromUtf8("Relação Inconsistências Contabilização"));
    EXPECT_EQ(page.ItemsNamed("Titulo").front()->alignment, Alignment::taCenter);
    EXPECT_EQ(page.ItemsNamed("Header").front()->fill, QColor(192, 192, 192));
    const PageItem& lineItem = *page.ItemsNamed("Linha").front();
    EXPECT_EQ(lineItem.kind, ItemKind::Line);
    // The margins were not set, so the default of 6.35 mm applies on both axes. The item has no
    // height, as a horizontal line needs none.
    EXPECT_EQ(lineItem.rect, QRectF(6.35, 6.35 + 18, 190, 0));
    EXPECT_EQ(page.ItemsNamed("Caixa").front()->kind, ItemKind::Rectangle);
    EXPECT_EQ(page.ItemsNamed("Caixa").front()->fill, QColor(Qt::yellow));
    EXPECT_EQ(page.ItemsNamed("Circulo").front()->kind, ItemKind::Ellipse);
}

TEST_F(ControlsTest, ImageFromABlobField) {
    // The picture is encoded to PNG in memory, so the blob is real image data and the test needs
    // no file.
    QImage logo(40, 20, QImage::Format_RGB32);
    logo.fill(Qt::blue);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(logo.save(&buffer, "PNG"));

    MemoryReportData data({"LOGOTIPO"});
    // One row with a picture, one with bytes that cannot be decoded and one with null. The last
    // two must be skipped without raising an error.
    data.AddRow({png});
    data.AddRow({QByteArray("not an image")});
    data.AddRow({QVariant()});
    Report report;
    report.SetDataPipeline(&data);
    auto& image = report.AddBand(BandType::btDetail, "Detail").Add<Image>("Logo");
    image.SetDataField("LOGOTIPO");
    image.SetBounds(0, 0, 38, 12);
    const PageModel model = report.Generate();
    const ReportPage& page = model.pages.front();
    const auto images = page.ItemsNamed("Logo");
    ASSERT_EQ(images.size(), 1u);  // rows without a picture print nothing
    // The decoded picture keeps its 40 x 20 pixels; fitting it to the bounds is left to the
    // painting, and the item's rectangle stays at the design size.
    EXPECT_EQ(images.front()->image.size(), QSize(40, 20));
    EXPECT_EQ(images.front()->image.pixelColor(5, 5), QColor(Qt::blue));
    EXPECT_EQ(images.front()->rect.size(), QSizeF(38, 12));

    Image fixed("Fixed");
    EXPECT_TRUE(fixed.LoadFromData(png));
    EXPECT_FALSE(fixed.LoadFromData("garbage"));
    // A failed load also drops the picture loaded before it, so a stale image cannot print.
    EXPECT_TRUE(fixed.Picture().isNull());
}

TEST_F(ControlsTest, WrapBreaksAtWordsAndInsideWordsTooLongForTheLine) {
    const QFont font = DefaultReportFont();
    // Empty text still gives one empty line, not an empty list.
    EXPECT_EQ(WrapText(font, "", 30), QStringList({""}));
    EXPECT_EQ(WrapText(font, "um\ndois", 30), QStringList({"um", "dois"}));
    const QStringList pieces = WrapText(font, "ABCDEFGHIJKLMNOPQRSTUVWXYZ", 10);
    EXPECT_GT(pieces.size(), 1);
    // Pieces cut inside a word get no hyphen or space, so joining them directly restores it.
    EXPECT_EQ(pieces.join(""), "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    for (const QString& piece : pieces) EXPECT_LE(TextWidthMm(font, piece), 10 + 1e-6);
}

}  // namespace
}  // namespace platform::report

namespace platform::report {
namespace {

TEST_F(ControlsTest, MemoLongerThanAPageGoesOnOnTheNextPageBetweenLines) {
    QStringList paragraphs;
    // Each paragraph is short enough for one line of the 150 mm memo, so the printed lines can be
    // compared with the paragraphs one to one.
    for (int i = 1; i <= 120; ++i) paragraphs << QStringLiteral("Linha %1 do texto").arg(i);
    MemoryReportData data({"TEXTO"});
    data.AddRow({paragraphs.join('\n')});
    data.AddRow({"Depois"});
    Report report;
    report.Page().SetMargins(10);
    report.SetDataPipeline(&data);
    report.AddBand(BandType::btPageHeader, "PH").SetHeight(20);
    report.AddBand(BandType::btPageFooter, "PF").SetHeight(15);
    Band& detail = report.AddBand(BandType::btDetail, "Detail");
    detail.SetHeight(5);
    auto& memo = detail.Add<DBMemo>("Texto");
    memo.SetDataField("TEXTO");
    // The memo starts 2 mm below the band's top. That offset applies to the first part only, while
    // later parts begin at the top of the body.
    memo.SetBounds(0, 2, 150, 4);
    // A control beside the memo, to show what happens to the rest of the band when the memo is
    // split.
    auto& code = detail.Add<Label>("Marca");
    code.SetCaption("*");
    code.SetBounds(160, 0, 5, 4);

    const PageModel model = report.Generate();
    ASSERT_GE(model.PageCount(), 2);
    QStringList printed;
    for (const ReportPage& page : model.pages)
        for (const PageItem* part : page.ItemsNamed("Texto")) {
            // The body runs from 10 + 20 = 30 mm, below the header, to 297 - 10 - 15 = 272 mm,
            // above the footer. No part may reach into either band.
            EXPECT_GE(part->rect.top(), 30 - 1e-9);
            EXPECT_LE(part->rect.bottom(), 272 + 1e-9);
            printed << part->text.split('\n');
        }
    // The second record's text is taken out, leaving the lines of the long memo in page order.
    // Comparing the whole list catches a line that is lost, repeated or out of order at a page
    // break.
    printed.removeAll("Depois");
    EXPECT_EQ(printed, paragraphs);
    // The parts after the first start at the top of the body.
    EXPECT_DOUBLE_EQ(model.pages.at(1).ItemsNamed("Texto").front()->rect.top(), 30);
    // One mark per record: the label is not printed again on the pages where the memo continues.
    EXPECT_EQ(model.TextsOf("Marca"), QStringList({"*", "*"}));
    // The next band follows the end of the memo.
    const auto lastParts = model.pages.back().ItemsNamed("Texto");
    // The last page holds the tail of the long memo and, below it, the second record.
    ASSERT_GE(lastParts.size(), 2u);
    EXPECT_EQ(lastParts.back()->text, "Depois");
    EXPECT_GE(lastParts.back()->rect.top(), lastParts[lastParts.size() - 2]->rect.bottom());
}

}  // namespace
}  // namespace platform::report
