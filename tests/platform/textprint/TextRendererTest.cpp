/*
 * Checks how pages recorded by RDprint turn into plain text. Texts go in through Imp, ImpF and
 * ImpD between Abrir and Fechar, end up as pages in the printer's PrintJob, and RenderText or
 * RenderPageLines lays them out as a grid of characters. The pages are read after Fechar. Lines
 * and columns count from 1 in the print calls, while the rendered list of lines counts from 0.
 */
#include "TestSupport.h"

#include "platform/textprint/RDprint.h"
#include "platform/textprint/TextRenderer.h"

#include <gtest/gtest.h>

namespace platform::textprint {
namespace {

using T = TTipoFonte;

// A small sheet: 4 lines of 12 columns at 17 cpi.
RDprint SmallPrinter(const QString& name = QStringLiteral("RDprint1"),
                     std::shared_ptr<PrintJob> job = nullptr) {
    RDprint printer(name, std::move(job));
    printer.SetTamanhoQteLinhas(4);
    printer.SetTamanhoQteColunas(12);
    printer.SetFonteTamanhoPadrao(TFonteTamanhoPadrao::S17cpp);
    // An empty output function keeps Fechar from delivering the pages anywhere; the tests read
    // them from the job instead.
    printer.Job()->output = [](const DisplayList&, const OutputSettings&) {};
    return printer;
}

TEST(TextRendererTest, PagesAsGridsSeparatedByFormFeedLines) {
    RDprint printer = SmallPrinter();
    printer.Abrir();
    printer.ImpF(1, 1, QStringLiteral("CERTIFICADO"), {T::normal});
    // ImpD takes the column of the last character: the 8 characters of 1.234,50 end at column 12
    // and so start at column 5, right after PESO in columns 1 to 4. PESO is printed later, so the
    // place in the line comes from the column and not from the call order.
    printer.ImpD(2, 12, QStringLiteral("1.234,50"), {T::comp17});
    printer.Imp(2, 1, QStringLiteral("PESO"));
    printer.Novapagina();
    printer.ImpF(3, 3, QStringLiteral("CONTINUA..."), {T::expandido});
    printer.Fechar();
    const QString expected = QStringLiteral(
        "CERTIFICADO\n"
        "PESO1.234,50\n"
        "\n"
        "\n"
        "\f\n"
        "\n"
        "\n"
        "  CONTINUA...\n"  // not cut at the last column
        "\n");
    EXPECT_EQ(RenderText(printer.Job()->Pages()), expected);
}

TEST(TextRendererTest, OverprintingRules) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, QString>> texts;  // column, text on line 1, in order
        QString line;
    };
    // Texts are laid over each other in call order. In the padded case the three blanks fall on
    // columns 4 to 6 and leave "AL:" standing, and the 9 lands on column 7.
    const std::vector<Case> cases{
        {"a later character replaces an earlier one", {{1, "ABCDEF"}, {3, "xy"}}, "ABxyEF"},
        {"a blank does not erase", {{1, "ABCDEF"}, {2, "  "}}, "ABCDEF"},
        {"a blank-padded value fills only its digits", {{1, "TOTAL:"}, {4, "   9"}}, "TOTAL:9"},
        {"control characters do not erase", {{1, "ABC"}, {1, "\r\n"}}, "ABC"},
        {"empty text", {{5, ""}}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RDprint printer = SmallPrinter();
        printer.Abrir();
        for (const auto& [column, text] : c.texts) printer.Imp(1, column, text);
        printer.Fechar();
        // Stops before Pages()[0] is read if there is no page; even the empty text must leave one.
        ASSERT_EQ(printer.Job()->Pages().size(), 1U);
        EXPECT_EQ(RenderPageLines(printer.Job()->Pages()[0]).at(0), c.line);
    }
}

TEST(TextRendererTest, TextsBelowTheLastLineLengthenThePage) {
    RDprint printer = SmallPrinter();
    printer.Abrir();
    printer.Imp(6, 2, QStringLiteral("X"));
    printer.Fechar();
    const QStringList lines = RenderPageLines(printer.Job()->Pages()[0]);
    EXPECT_EQ(lines, (QStringList{"", "", "", "", "", " X"}));
}

TEST(TextRendererTest, RightAlignedTextLosesWhatFallsLeftOfColumnOne) {
    RDprint printer = SmallPrinter();
    printer.Abrir();
    // Five characters ending at column 3 would start at column -1, so A and B fall off and CDE
    // fills columns 1 to 3.
    printer.ImpD(1, 3, QStringLiteral("ABCDE"));
    printer.Fechar();
    EXPECT_EQ(RenderPageLines(printer.Job()->Pages()[0]).at(0), QStringLiteral("CDE"));
}

// Both printers write into one shared job. The page is opened and closed by the first, and its 6
// lpi and 17 cpi make the grid on which the second printer's text is placed.
TEST(TextRendererTest, OtherPrintersGeometryMapsToTheNearestGridPlace) {
    auto job = std::make_shared<PrintJob>();
    RDprint first = SmallPrinter(QStringLiteral("RDprint1"), job);  // 6 lpi, 17 cpi
    RDprint second = SmallPrinter(QStringLiteral("RDprint2"), job);
    second.SetTamanhoQteLPP(TTamanhoLPP::Oito);
    second.SetFonteTamanhoPadrao(TFonteTamanhoPadrao::S10cpp);
    second.SetTamanhoQteColunas(40);
    first.Abrir();
    first.Imp(1, 1, QStringLiteral("A"));
    // Line 9 at 8 lpi is one inch down: line 7 at 6 lpi. Column 11 at 10 cpi is one inch
    // in: column 18 at 17 cpi.
    second.Imp(9, 11, QStringLiteral("B"));
    first.Fechar();
    const QStringList lines = RenderPageLines(job->Pages()[0]);
    ASSERT_EQ(lines.size(), 7);
    EXPECT_EQ(lines[0], QStringLiteral("A"));
    EXPECT_EQ(lines[6], QString(17, QLatin1Char(' ')) + QStringLiteral("B"));
}

TEST(TextRendererTest, NoPagesRenderAsNothing) {
    EXPECT_EQ(RenderText({}), QString());
}

}  // namespace
}  // namespace platform::textprint
