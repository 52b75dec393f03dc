/*
 * Tests the printer object from its geometry settings to the pages it delivers: where texts land,
 * which positions are refused, how jobs open, break pages and close, and how printers share one
 * job. Most tests follow the same path: attach a Capture to the job, open with Abrir, print, close
 * with Fechar, then inspect the captured pages or their text rendering. The output function runs
 * at closing, so it has to be attached before that. Table-driven tests build a new printer for
 * each row, so that no row depends on the one before it.
 */
#include "TestSupport.h"
#include "platform/textprint/RDprint.h"
#include "platform/textprint/TextRenderer.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace platform::textprint {
namespace {

using T = TTipoFonte;

// A printer whose closed jobs are kept instead of previewed or printed.
struct Capture {
    int deliveries = 0;
    DisplayList pages;
    OutputSettings settings;

    // The stored function keeps a pointer to this object, so the Capture must stay in place and
    // alive until the job has been closed for the last time. Each delivery replaces the pages and
    // settings of the one before; only the counter adds up.
    void Attach(PrintJob& job) {
        job.output = [this](const DisplayList& p, const OutputSettings& s) {
            ++deliveries;
            pages = p;
            settings = s;
        };
    }
};

// The sheet is 136 columns at 17 cpi, 8 inches wide, and 44 lines at 6 lpi. Without a job argument
// the printer works on a job of its own; tests that share a job pass one in.
RDprint CertificatePrinter(std::shared_ptr<PrintJob> job = nullptr) {
    RDprint printer(QStringLiteral("RDprint1"), std::move(job));
    printer.SetTamanhoQteLinhas(44);
    printer.SetTamanhoQteColunas(136);
    printer.SetTamanhoQteLPP(TTamanhoLPP::Seis);
    printer.SetFonteTamanhoPadrao(TFonteTamanhoPadrao::S17cpp);
    return printer;
}

TEST(RDprintTest, GeometryPropertiesKeepTheirValuesAndRefuseNonsense) {
    RDprint printer;
    printer.SetTamanhoQteLinhas(68);
    printer.SetTamanhoQteColunas(155);
    printer.SetTamanhoQteLPP(TTamanhoLPP::Oito);
    printer.SetFonteTamanhoPadrao(TFonteTamanhoPadrao::S20cpp);
    EXPECT_EQ(printer.TamanhoQteLinhas(), 68);
    EXPECT_EQ(printer.TamanhoQteColunas(), 155);
    EXPECT_EQ(printer.TamanhoQteLPP(), TTamanhoLPP::Oito);
    EXPECT_EQ(printer.FonteTamanhoPadrao(), TFonteTamanhoPadrao::S20cpp);
    EXPECT_DOUBLE_EQ(printer.Setup().Lpi(), 8.0);
    EXPECT_DOUBLE_EQ(printer.Setup().Cpi(), 20.0);
    EXPECT_THROW(printer.SetTamanhoQteLinhas(0), std::invalid_argument);
    EXPECT_THROW(printer.SetTamanhoQteColunas(-1), std::invalid_argument);
    EXPECT_THROW(printer.SetMargemEsquerda(-0.5), std::invalid_argument);
    EXPECT_THROW(printer.SetCopias(0), std::invalid_argument);
    // A refused value leaves the former one in force: still 68 after the attempt to set 0.
    EXPECT_EQ(printer.TamanhoQteLinhas(), 68);
}

TEST(RDprintTest, PlacementOfImpImpFAndImpD) {
    enum class Call { Imp, ImpF, ImpD };
    struct Case {
        const char* name;
        Call call;
        int column;
        QString text;
        TFonte fonte;
        int firstColumn;  // on the printer's grid, one column per character
        double leftPt;    // on paper
        double cpi;       // of the text
    };
    // Default pitch 17 cpi: one column is 72/17 pt.
    const double col = 72.0 / 17.0;
    // Imp and ImpF start at the left edge of the column on the default grid, whatever pitch the
    // text has: column 18 begins at 17 * 72/17 = 72 pt. ImpD ends at the right edge of its column,
    // so "1.234,50" with 8 characters at column 10 starts in column 10 - 8 + 1 = 3. At another
    // pitch the two measures part: "12345" at 10 cpi ending at column 20 has first column 16 on
    // the grid, but starts on paper at 20 * 72/17 - 5 * 7.2, about 48.7 pt.
    const std::vector<Case> cases{
        {"Imp at column 1", Call::Imp, 1, "ABC", {}, 1, 0.0, 17.0},
        {"Imp at column 18 (one inch in)", Call::Imp, 18, "X", {}, 18, 72.0, 17.0},
        {"ImpF comp17 keeps the default grid",
         Call::ImpF,
         5,
         "DATA",
         {T::comp17},
         5,
         4 * col,
         17.0},
        {"ImpF normal starts at the column", Call::ImpF, 5, "DATA", {T::normal}, 5, 4 * col, 10.0},
        {"ImpF expandido", Call::ImpF, 3, "OBS", {T::expandido}, 3, 2 * col, 8.5},
        {"ImpF empty set is the default font", Call::ImpF, 7, "Q", {}, 7, 6 * col, 17.0},
        {"ImpD ends at its column", Call::ImpD, 10, "1.234,50", {}, 3, 2 * col, 17.0},
        {"ImpD one character", Call::ImpD, 10, "7", {}, 10, 9 * col, 17.0},
        // A wider pitch ends at the same place: the right edge of column 20.
        {"ImpD normal ends at the column's edge",
         Call::ImpD,
         20,
         "12345",
         {T::normal},
         16,
         20 * col - 5 * 7.2,
         10.0},
        {"ImpD past the left edge", Call::ImpD, 2, "ABCD", {}, -1, -2 * col, 17.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RDprint printer = CertificatePrinter();
        Capture capture;
        capture.Attach(*printer.Job());
        printer.Abrir();
        // Imp takes no font argument, so its rows carry an empty set, and the common check of the
        // font below holds for them too.
        switch (c.call) {
            case Call::Imp:
                printer.Imp(12, c.column, c.text);
                break;
            case Call::ImpF:
                printer.ImpF(12, c.column, c.text, c.fonte);
                break;
            case Call::ImpD:
                printer.ImpD(12, c.column, c.text, c.fonte);
                break;
        }
        printer.Fechar();
        ASSERT_EQ(capture.pages.size(), 1U);
        ASSERT_EQ(capture.pages[0].texts.size(), 1U);
        const PrintedText& text = capture.pages[0].texts[0];
        EXPECT_EQ(text.page, 1);
        EXPECT_EQ(text.printer, QStringLiteral("RDprint1"));
        EXPECT_EQ(text.line, 12);
        // The column stays as the caller gave it, for ImpD as well; the place where the text
        // starts is derived from it by FirstColumn and LeftPt.
        EXPECT_EQ(text.column, c.column);
        EXPECT_EQ(text.alignment, c.call == Call::ImpD ? Alignment::Right : Alignment::Left);
        EXPECT_EQ(text.fonte, c.fonte);
        EXPECT_EQ(text.text, c.text);
        EXPECT_EQ(text.FirstColumn(), c.firstColumn);
        // One column is 72/17 pt, which has no exact binary form, so the positions are compared
        // with a tolerance.
        EXPECT_NEAR(text.LeftPt(), c.leftPt, 1e-9);
        EXPECT_DOUBLE_EQ(text.Cpi(), c.cpi);
        EXPECT_DOUBLE_EQ(text.setup.LineTopPt(text.line), 11 * 12.0);  // six lines an inch
    }
}

TEST(RDprintTest, PositionCheckReportsAndSkipsTheText) {
    struct Case {
        const char* name;
        bool right;  // ImpD
        int line;
        int column;
        bool printed;
    };
    const std::vector<Case> cases{
        {"line 0", false, 0, 5, false},
        {"negative line", false, -3, 5, false},
        {"column 0", false, 5, 0, false},
        {"line 1000", false, 1000, 5, false},
        {"column past the column count", false, 5, 137, false},
        {"last column", false, 5, 136, true},
        {"first line and column", false, 1, 1, true},
        {"line 999", false, 999, 1, true},
        {"line past the page length is still printed", false, 45, 1, true},
        {"ImpD column past the column count", true, 5, 137, false},
        {"ImpD at the last column", true, 5, 136, true},
        {"ImpD column 0", true, 5, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RDprint printer = CertificatePrinter();
        Capture capture;
        capture.Attach(*printer.Job());
        QStringList messages;
        printer.OnErro = [&](const QString& m) { messages << m; };
        printer.Abrir();
        if (c.right) {
            printer.ImpD(c.line, c.column, QStringLiteral("TEXTO"), {T::comp17});
        } else {
            printer.ImpF(c.line, c.column, QStringLiteral("TEXTO"), {T::comp17});
        }
        // This text also gives the page some content in the rows where the first one is refused; a
        // job without any text would deliver no page to inspect.
        printer.Imp(2, 2, QStringLiteral("SEGUE"));  // the print goes on after a refusal
        printer.Fechar();
        ASSERT_EQ(capture.pages.size(), 1U);
        const auto& texts = capture.pages[0].texts;
        if (c.printed) {
            EXPECT_TRUE(messages.isEmpty());
            ASSERT_EQ(texts.size(), 2U);
            EXPECT_EQ(texts[0].line, c.line);
        } else {
            // A refusal is reported once, with the line and column as they were passed in,
            // negative values included.
            ASSERT_EQ(messages.size(), 1);
            EXPECT_EQ(messages[0],
                      QString::fromUtf8("Erro #09 - (POSIÇÃO INVÁLIDA) Linha %1, Coluna %2")
                          .arg(c.line)
                          .arg(c.column));
            ASSERT_EQ(texts.size(), 1U);
            EXPECT_EQ(texts[0].text, QStringLiteral("SEGUE"));
        }
    }
}

// A rule over columns: one "-" per column in the text rendering, marked as a rule for paper;
// its two columns checked as a text's column is.
TEST(RDprintTest, AHorizontalRuleCoversItsColumns) {
    struct Case {
        const char* name;
        int line, first, last;
        const char* rendered;  // the line in the text rendering; nullptr: nothing printed
        int messages;
    };
    const std::vector<Case> cases{
        {"the whole width", 2, 1, 80,
         "--------------------------------------------------------"
         "------------------------",
         0},
        {"a few columns", 2, 10, 12, "         ---", 0},
        {"one column", 2, 80, 80,
         "                                                          "
         "                     -",
         0},
        {"last before first", 2, 12, 10, nullptr, 0},
        {"first column 0", 2, 0, 10, nullptr, 1},
        {"last column past the column count", 2, 1, 81, nullptr, 1},
        {"line 0", 0, 1, 80, nullptr, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RDprint printer(QStringLiteral("RDprint1"));
        printer.SetTamanhoQteLinhas(4);
        printer.SetTamanhoQteColunas(80);
        printer.SetFonteTamanhoPadrao(TFonteTamanhoPadrao::S10cpp);
        Capture capture;
        capture.Attach(*printer.Job());
        QStringList messages;
        printer.OnErro = [&](const QString& m) { messages << m; };
        printer.Abrir();
        // Keeps the page from being empty, so it is delivered even when the rule is refused, and
        // the number of texts then tells whether the rule was added.
        printer.Imp(1, 1, QStringLiteral("PEDIDO"));
        printer.LinhaHorizontal(c.line, c.first, c.last);
        printer.Fechar();
        EXPECT_EQ(messages.size(), c.messages);
        ASSERT_EQ(capture.pages.size(), 1U);
        const auto& texts = capture.pages[0].texts;
        const QStringList lines = RenderPageLines(capture.pages[0]);
        if (c.rendered == nullptr) {
            EXPECT_EQ(texts.size(), 1U);
            EXPECT_TRUE(lines.value(1).isEmpty());
            continue;
        }
        ASSERT_EQ(texts.size(), 2U);
        EXPECT_FALSE(texts[0].rule);
        EXPECT_TRUE(texts[1].rule);
        EXPECT_EQ(lines.value(1), QString::fromLatin1(c.rendered));
        // For a rule the description has "Linha" in the place where a text has the name of its
        // call, such as Imp or ImpD.
        EXPECT_TRUE(texts[1].Describe().contains(QStringLiteral(" Linha ")));
    }
}

TEST(RDprintTest, PositionErrorTextAndSilentRefusalWithoutHandler) {
    EXPECT_EQ(PositionErrorMessage(50, 140),
              QString::fromUtf8("Erro #09 - (POSIÇÃO INVÁLIDA) Linha 50, Coluna 140"));
    RDprint printer = CertificatePrinter();
    Capture capture;
    capture.Attach(*printer.Job());
    printer.Abrir();
    // With no handler set, a refused position is neither raised nor reported; the text is simply
    // left out and the job goes on.
    EXPECT_NO_THROW(printer.Imp(1, 200, QStringLiteral("FORA")));
    printer.Imp(1, 1, QStringLiteral("DENTRO"));
    printer.Fechar();
    ASSERT_EQ(capture.pages.size(), 1U);
    ASSERT_EQ(capture.pages[0].texts.size(), 1U);
    EXPECT_EQ(capture.pages[0].texts[0].text, QStringLiteral("DENTRO"));

    // A handler that raises ends the call with its error; nothing is printed.
    printer.OnErro = [](const QString& m) { throw std::runtime_error(m.toStdString()); };
    // The job was closed above, so this starts a new one, and "DENTRO" is no longer on its first
    // page.
    printer.Abrir();
    EXPECT_THROW(printer.Imp(0, 1, QStringLiteral("FORA")), std::runtime_error);
    // Read from the job while it is still open; the first page exists from the opening on, before
    // anything is printed.
    EXPECT_TRUE(printer.Job()->Pages()[0].texts.empty());
}

TEST(RDprintTest, NovapaginaStartsPagesInOrder) {
    RDprint printer = CertificatePrinter();
    Capture capture;
    capture.Attach(*printer.Job());
    printer.Abrir();
    printer.Imp(1, 1, QStringLiteral("UM"));
    printer.Novapagina();
    EXPECT_EQ(printer.Job()->CurrentPage(), 2);
    printer.Imp(1, 1, QStringLiteral("DOIS"));
    printer.Imp(2, 1, QStringLiteral("DOIS-B"));
    printer.Novapagina();
    printer.Novapagina();  // a page with nothing on it is still a sheet
    printer.Imp(3, 1, QStringLiteral("QUATRO"));
    printer.Novapagina();  // a last page break makes no blank sheet
    printer.Fechar();
    ASSERT_EQ(capture.deliveries, 1);
    ASSERT_EQ(capture.pages.size(), 4U);
    // Texts per page: "UM"; the two "DOIS" lines; the page left empty by two breaks in a row;
    // "QUATRO". The fifth page, opened by the last break, is not delivered because nothing follows
    // on it.
    const std::vector<std::size_t> counts{1, 2, 0, 1};
    for (std::size_t i = 0; i < capture.pages.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(capture.pages[i].number, static_cast<int>(i) + 1);
        EXPECT_EQ(capture.pages[i].texts.size(), counts[i]);
        for (const PrintedText& t : capture.pages[i].texts)
            EXPECT_EQ(t.page, static_cast<int>(i) + 1);
        // This covers page 3 as well: a page without texts still has the printer's sheet.
        EXPECT_EQ(capture.pages[i].setup, printer.Setup());
    }
    EXPECT_EQ(capture.pages[3].texts[0].text, QStringLiteral("QUATRO"));
}

TEST(RDprintTest, JobWithoutTextDeliversNothing) {
    RDprint printer = CertificatePrinter();
    Capture capture;
    capture.Attach(*printer.Job());
    printer.Abrir();
    // Three pages are open by the time of closing, all of them empty. The output function is not
    // called, the pages are discarded, and the job closes all the same.
    printer.Novapagina();
    printer.Novapagina();
    printer.Fechar();
    EXPECT_EQ(capture.deliveries, 0);
    EXPECT_TRUE(printer.Job()->Pages().empty());
    EXPECT_FALSE(printer.Job()->IsOpen());
}

TEST(RDprintTest, WritingOutsideAnOpenJobIsAnError) {
    RDprint printer = CertificatePrinter();
    // The position is valid here. Printing without an open job raises a logic_error, unlike a bad
    // position, which goes to OnErro.
    EXPECT_THROW(printer.Imp(1, 1, QStringLiteral("X")), std::logic_error);
    EXPECT_THROW(printer.Novapagina(), std::logic_error);
    EXPECT_NO_THROW(printer.Fechar());  // closing a closed job does nothing
}

TEST(RDprintTest, OpenAgainKeepsTheJobAndReopenAfterCloseStartsAfresh) {
    RDprint printer = CertificatePrinter();
    Capture capture;
    capture.Attach(*printer.Job());
    printer.Abrir();
    printer.Imp(1, 1, QStringLiteral("A"));
    // Opening a job that is already open changes nothing, so "A" and "B" end up on the same page
    // and one close delivers both.
    printer.Abrir();
    printer.Imp(2, 1, QStringLiteral("B"));
    printer.Fechar();
    ASSERT_EQ(capture.pages.size(), 1U);
    EXPECT_EQ(capture.pages[0].texts.size(), 2U);
    EXPECT_EQ(printer.Job()->Pages().size(), 1U);  // still readable after closing

    // Opening after a close discards the old pages and starts again at page 1. Until this call the
    // pages of the closed job stay readable.
    printer.Abrir();
    EXPECT_EQ(printer.Job()->CurrentPage(), 1);
    EXPECT_TRUE(printer.Job()->Pages()[0].texts.empty());
    printer.Imp(1, 1, QStringLiteral("C"));
    printer.Fechar();
    EXPECT_EQ(capture.deliveries, 2);
    ASSERT_EQ(capture.pages[0].texts.size(), 1U);
    EXPECT_EQ(capture.pages[0].texts[0].text, QStringLiteral("C"));
}

TEST(RDprintTest, PrintersOfOneFormShareTheJob) {
    // Whether the job is open, its pages and its output function belong to the job, so both
    // printers see the same state and one Capture serves them. The geometry and the OnErro handler
    // remain each printer's own.
    auto job = std::make_shared<PrintJob>();
    Capture capture;
    capture.Attach(*job);
    RDprint first = CertificatePrinter(job);
    RDprint second(QStringLiteral("RDprint2"), job);
    second.SetTamanhoQteLinhas(50);
    second.SetTamanhoQteColunas(92);
    QStringList firstErrors;
    QStringList secondErrors;
    first.OnErro = [&](const QString& m) { firstErrors << m; };
    second.OnErro = [&](const QString& m) { secondErrors << m; };

    second.Abrir();  // opened through either printer
    EXPECT_TRUE(first.Job()->IsOpen());
    // The same column 100 is accepted by the printer with 136 columns and refused by the one with
    // 92, and the refusal reaches only the handler of the printer that was called.
    first.ImpF(3, 100, QStringLiteral("UM"), {T::comp17});     // within 136 columns
    second.ImpF(4, 100, QStringLiteral("DOIS"), {T::comp17});  // past 92 columns
    second.ImpF(5, 92, QStringLiteral("TRES"), {T::comp17});
    // The first printer breaks the page, but the second writes the first text on it, and that
    // decides the sheet of page 2.
    first.Novapagina();
    second.Imp(1, 1, QStringLiteral("QUATRO"));
    first.Fechar();  // closed through the other one

    EXPECT_TRUE(firstErrors.isEmpty());
    ASSERT_EQ(secondErrors.size(), 1);
    EXPECT_EQ(secondErrors[0], PositionErrorMessage(4, 100));
    ASSERT_EQ(capture.deliveries, 1);
    ASSERT_EQ(capture.pages.size(), 2U);
    ASSERT_EQ(capture.pages[0].texts.size(), 2U);
    // Texts stand in the order they were printed, whichever printer wrote them, and each keeps the
    // name of its printer. The refused "DOIS" left no entry between them.
    EXPECT_EQ(capture.pages[0].texts[0].printer, QStringLiteral("RDprint1"));
    EXPECT_EQ(capture.pages[0].texts[1].printer, QStringLiteral("RDprint2"));
    // A page's sheet is that of the printer writing its first text.
    EXPECT_EQ(capture.pages[0].setup, first.Setup());
    EXPECT_EQ(capture.pages[1].setup, second.Setup());
}

TEST(RDprintTest, PrintersWithoutASharedJobStayApart) {
    RDprint first = CertificatePrinter();
    RDprint second(QStringLiteral("RDprint2"));
    EXPECT_NE(first.Job(), second.Job());
    first.Abrir();
    EXPECT_FALSE(second.Job()->IsOpen());
    EXPECT_THROW(second.Imp(1, 1, QStringLiteral("X")), std::logic_error);
    // The job taken over is already open, since the first printer opened it, so the second can
    // print without calling Abrir. A printer must have a job at all times, hence the refusal of a
    // null one.
    second.SetJob(first.Job());
    EXPECT_NO_THROW(second.Imp(1, 1, QStringLiteral("X")));
    EXPECT_THROW(second.SetJob(nullptr), std::invalid_argument);
}

TEST(RDprintTest, GeometrySetAfterOpeningShapesThePage) {
    RDprint printer = CertificatePrinter();
    Capture capture;
    capture.Attach(*printer.Job());
    printer.Abrir();
    printer.SetTamanhoQteLinhas(68);
    printer.SetTamanhoQteLPP(TTamanhoLPP::Oito);
    printer.Imp(60, 1, QStringLiteral("RODAPE"));
    printer.Fechar();
    ASSERT_EQ(capture.pages.size(), 1U);
    EXPECT_EQ(capture.pages[0].setup.lines, 68);
    EXPECT_EQ(capture.pages[0].setup.lpp, TTamanhoLPP::Oito);
    EXPECT_DOUBLE_EQ(capture.pages[0].texts[0].setup.LineTopPt(60), 59 * 9.0);
}

TEST(RDprintTest, ClosingPrinterDecidesPreviewTitleAndCopies) {
    RDprint printer = CertificatePrinter();
    Capture capture;
    capture.Attach(*printer.Job());
    // The settings handed to the output function are gathered from the printer whose Fechar is
    // called. Every value set here differs from what a printer left alone would be expected to
    // hold, or is checked by name below.
    printer.SetTitulo(QString::fromUtf8("Impressão de Pedidos"));
    printer.OpcoesPreview().SetPreview(true);
    printer.OpcoesPreview().SetCaptionPreview(QString::fromUtf8("Impressão de Pedidos"));
    printer.SetCopias(2);
    printer.SetAjustaAoPapel(true);
    printer.Abrir();
    printer.Imp(1, 1, QStringLiteral("X"));
    printer.Fechar();
    EXPECT_EQ(capture.settings.titulo, QString::fromUtf8("Impressão de Pedidos"));
    EXPECT_TRUE(capture.settings.preview);
    EXPECT_EQ(capture.settings.captionPreview, QString::fromUtf8("Impressão de Pedidos"));
    EXPECT_EQ(capture.settings.copias, 2);
    EXPECT_TRUE(capture.settings.ajustaAoPapel);
}

TEST(RDprintTest, AccentsArePlainWhenThePrinterHasNone) {
    struct Case {
        TAcentuacao acentuacao;
        QString written;
        QString printed;
    };
    // Only accents are removed. The last row guards the characters that are no accented letters:
    // "º", "–" and "½" must come through unchanged, although a compatibility decomposition would
    // turn "º" into a plain "o".
    const std::vector<Case> cases{
        {TAcentuacao::Normal, QString::fromUtf8("DESCRIÇÃO"), QString::fromUtf8("DESCRIÇÃO")},
        {TAcentuacao::SemAcento, QString::fromUtf8("DESCRIÇÃO"), QStringLiteral("DESCRICAO")},
        {TAcentuacao::SemAcento, QString::fromUtf8("unitário à vista, pé"),
         QStringLiteral("unitario a vista, pe")},
        {TAcentuacao::SemAcento, QString::fromUtf8("Nº 1 – ½"), QString::fromUtf8("Nº 1 – ½")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.written.toStdString());
        RDprint printer = CertificatePrinter();
        printer.SetAcentuacao(c.acentuacao);
        Capture capture;
        capture.Attach(*printer.Job());
        printer.Abrir();
        printer.Imp(1, 1, c.written);
        printer.Fechar();
        ASSERT_EQ(capture.pages.size(), 1U);
        // The replacement happens when the text is printed: the display list already holds the
        // plain letters, so each way of rendering it shows the same.
        EXPECT_EQ(capture.pages[0].texts[0].text, c.printed);
    }
}

TEST(RDprintTest, LineBreaksInsideTextsPrintAsBlanksInPlace) {
    struct Case {
        const char* name;
        bool right;
        int column;
        QString text;
        QString renderedLine;
    };
    // A carriage return and a line feed take one position each and show as a blank, so the pair in
    // the first row leaves two blanks. Blanks at the end of a rendered line are dropped, which is
    // why "PRIMEIRA" ends without one. In the ImpD row the text has 4 characters and ends at
    // column 10, so it starts at column 7: six blanks, "123" in columns 7 to 9, and the break in
    // column 10.
    const std::vector<Case> cases{
        {"carriage return and line feed", false, 1, QStringLiteral("A\r\nB"),
         QStringLiteral("A  B")},
        {"piece ending with its carriage return", false, 3, QStringLiteral("PRIMEIRA\r"),
         QStringLiteral("  PRIMEIRA")},
        {"lone line feed", false, 1, QStringLiteral("UM\nDOIS"), QStringLiteral("UM DOIS")},
        {"ImpD counts the break as a position", true, 10, QStringLiteral("123\r"),
         QStringLiteral("      123")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RDprint printer = CertificatePrinter();
        Capture capture;
        capture.Attach(*printer.Job());
        printer.Abrir();
        if (c.right) {
            printer.ImpD(2, c.column, c.text);
        } else {
            printer.Imp(2, c.column, c.text);
        }
        printer.Fechar();
        ASSERT_EQ(capture.pages.size(), 1U);
        // The break characters stay in the display list; turning them into blanks is left to the
        // rendering, checked next.
        EXPECT_EQ(capture.pages[0].texts[0].text, c.text);  // kept as written
        EXPECT_EQ(RenderPageLines(capture.pages[0]).at(1), c.renderedLine);
    }
}

}  // namespace
}  // namespace platform::textprint

namespace platform::textprint {
namespace {

TEST(DisplayListTest, DescribeNamesEveryFieldOfATextOnOneLine) {
    RDprint printer = CertificatePrinter();
    // An output function that does nothing is enough here, because the pages are read from the job
    // itself after closing.
    printer.Job()->output = [](const DisplayList&, const OutputSettings&) {};
    printer.Abrir();
    printer.ImpD(12, 10, QStringLiteral("A\r\n"), {TTipoFonte::comp17});
    printer.Novapagina();
    printer.Imp(1, 2, QStringLiteral("B"));
    printer.Fechar();
    // Each line gives the page, printer, line, column, call, font set and quoted text. An empty
    // font set shows as "[]", and line breaks within a text are written as escapes, so one text
    // takes exactly one line.
    EXPECT_EQ(Describe(printer.Job()->Pages()),
              QStringLiteral("p1 RDprint1 L12 C10 ImpD [comp17] \"A\\r\\n\"\n"
                             "p2 RDprint1 L1 C2 Imp [] \"B\"\n"));
}

}  // namespace
}  // namespace platform::textprint
