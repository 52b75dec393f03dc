/*
 * Checks that a PDF holds the same characters, line by line, as the text rendering of the pages it
 * was written from. ComparePdfWithText writes the PDF, reads it back through pdftotext and brings
 * both sides to one form: a string of non-blank characters per line, per page. Lines that differ
 * get a second check against the texts printed on them, which lets overprinted lines pass.
 * Failures travel as strings: ReadPdf fills in `error`, and the comparison returns it in place of
 * the differences.
 */
#include "PdfText.h"

#include "platform/textprint/PdfRenderer.h"
#include "platform/textprint/TextRenderer.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include <algorithm>
#include <cmath>

namespace textprint_test {

using platform::textprint::DisplayList;
using platform::textprint::PrintedPage;

namespace {

// The ampersand has to come last. The literal text "&lt;" arrives as "&amp;lt;"; replacing the
// ampersand first would leave "&lt;", which the next step would turn into "<".
QString Unescape(QString text) {
    text.replace(QLatin1String("&lt;"), QLatin1String("<"));
    text.replace(QLatin1String("&gt;"), QLatin1String(">"));
    text.replace(QLatin1String("&quot;"), QLatin1String("\""));
    text.replace(QLatin1String("&apos;"), QLatin1String("'"));
    text.replace(QLatin1String("&amp;"), QLatin1String("&"));
    return text;
}

// The text rendering places texts with blanks, while pdftotext returns bare words, so only the ink
// can be compared. "A  B" and "AB" come out equal: a shift along the line goes unnoticed here.
QString WithoutBlanks(const QString& text) {
    QString ink;
    for (QChar ch : text)
        if (!ch.isSpace()) ink += ch;
    return ink;
}

// Two strings are equal after sorting exactly when they hold the same characters equally often,
// whatever their order: "BAA" and "ABA" both give "AAB".
QString Sorted(QString text) {
    std::sort(text.begin(), text.end());
    return text;
}

// Whether `all` holds every character of `part` (as many times).
bool ContainsAll(QString all, const QString& part) {
    for (QChar ch : part) {
        // A matched character is removed from the copy, so a repeated one needs a second
        // counterpart: "AAB" holds "AB" but not "BB".
        const qsizetype at = all.indexOf(ch);
        if (at < 0) return false;
        all.remove(at, 1);
    }
    return true;
}

// Every character that leaves ink on a line of the page, as the texts printed them (those
// starting left of the first column, which no sheet holds, left out).
QString PrintedInk(const PrintedPage& page, int line) {
    QString ink;
    for (const platform::textprint::PrintedText& text : page.texts) {
        const int onPage = static_cast<int>(
            std::lround((text.line - 1) * page.setup.Lpi() / text.setup.Lpi()) + 1);
        if (onPage != line) continue;
        for (qsizetype i = 0; i < text.text.size(); ++i) {
            const QChar ch = text.text[i];
            if (ch.isSpace() || ch.category() == QChar::Other_Control) continue;
            // A right-aligned text can start before column 1: "ABCD" ending at column 2 has first
            // column -1, so "A" and "B" are skipped and "CD" counts.
            if (text.FirstColumn() + i < 1) continue;
            ink += ch;
        }
    }
    return ink;
}

}  // namespace

// Both failure paths return empty content and set `error` if it is given. Success leaves `error`
// as it was, so a caller that tests it must pass in an empty string.
PdfContent ReadPdf(const QString& pdfPath, QString* error) {
    PdfContent content;
    const QString program = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (program.isEmpty()) {
        if (error) *error = QStringLiteral("pdftotext is not installed (package poppler-utils)");
        return content;
    }
    QProcess process;
    // With -bbox pdftotext writes a bounding box for each word, and the final "-" sends the result
    // to standard output.
    process.start(program, {QStringLiteral("-bbox"), pdfPath, QStringLiteral("-")});
    if (!process.waitForFinished(60000) || process.exitCode() != 0) {
        if (error)
            *error = QStringLiteral("pdftotext failed on %1: %2")
                         .arg(pdfPath, QString::fromUtf8(process.readAllStandardError()));
        return content;
    }
    const QString html = QString::fromUtf8(process.readAllStandardOutput());
    // One pattern with two alternatives finds pages and words in document order. Groups 1 and 2
    // are the page size, 3 to 6 the word's box, 7 its text, which ends at the next "<" because a
    // literal one is escaped.
    static const QRegularExpression tag(QStringLiteral(
        "<page width=\"([-\\d.]+)\" height=\"([-\\d.]+)\"|<word xMin=\"([-\\d.]+)\" "
        "yMin=\"([-\\d.]+)\" xMax=\"([-\\d.]+)\" yMax=\"([-\\d.]+)\">([^<]*)</word>"));
    int page = 0;
    for (auto it = tag.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (m.captured(0).startsWith(QLatin1String("<page"))) {
            // A word element names no page; it belongs to the last page element before it.
            // Counting starts at 1, so the size of page n is pageSizes[n - 1].
            ++page;
            content.pageSizes.emplace_back(m.captured(1).toDouble(), m.captured(2).toDouble());
            continue;
        }
        content.words.push_back({page, m.captured(3).toDouble(), m.captured(4).toDouble(),
                                 m.captured(5).toDouble(), m.captured(6).toDouble(),
                                 Unescape(m.captured(7))});
    }
    return content;
}

std::vector<QStringList> InkPerLineFromText(const DisplayList& pages) {
    std::vector<QStringList> result;
    // The page is copied because its rules are erased before rendering; the caller's list stays
    // whole.
    for (PrintedPage page : pages) {
        // A rule is a drawn line on paper: pdftotext reads no characters from it.
        std::erase_if(page.texts, [](const auto& text) { return text.rule; });
        QStringList lines;
        for (const QString& row : platform::textprint::RenderPageLines(page))
            lines << WithoutBlanks(row);
        result.push_back(lines);
    }
    return result;
}

std::vector<QStringList> InkPerLineFromPdf(const DisplayList& pages, const QString& pdfPath,
                                           QString* error) {
    const std::vector<PdfWord> words = ReadPdf(pdfPath, error).words;
    std::vector<QStringList> result;
    for (std::size_t p = 0; p < pages.size(); ++p) {
        const PrintedPage& page = pages[p];
        std::vector<std::vector<const PdfWord*>> onLine;
        for (const PdfWord& word : words) {
            if (word.page != static_cast<int>(p) + 1) continue;
            // The middle decides, since a word's box may reach into the neighbouring lines. With
            // 12 pt lines starting at 0, a word from y 23 to 37 has its middle at 30 and gets
            // index 2, the third line.
            const double middle = (word.yMin + word.yMax) / 2.0;
            const int line = static_cast<int>(
                std::floor((middle - page.setup.LineTopPt(1)) / page.setup.LineHeightPt()));
            if (line < 0) continue;
            // The list grows only as far as the lowest word, so it can be shorter than the page.
            // The stored pointers stay valid because `words` is not changed.
            if (onLine.size() <= static_cast<std::size_t>(line)) onLine.resize(line + 1);
            onLine[static_cast<std::size_t>(line)].push_back(&word);
        }
        QStringList lines;
        for (auto& line : onLine) {
            std::sort(line.begin(), line.end(),
                      [](const PdfWord* a, const PdfWord* b) { return a->xMin < b->xMin; });
            QString ink;
            for (const PdfWord* word : line) ink += WithoutBlanks(word->text);
            lines << ink;
        }
        result.push_back(lines);
    }
    return result;
}

QString ComparePdfWithText(const DisplayList& pages, const QString& folder, const QString& name) {
    QDir().mkpath(folder);
    const QString pdf = QDir(folder).filePath(name + QStringLiteral(".pdf"));
    if (!platform::textprint::WritePdf(pages, pdf, name))
        return QStringLiteral("cannot write %1\n").arg(pdf);
    QString error;
    const std::vector<QStringList> fromPdf = InkPerLineFromPdf(pages, pdf, &error);
    if (!error.isEmpty()) return error + QLatin1Char('\n');
    const std::vector<QStringList> fromText = InkPerLineFromText(pages);
    QString differences;
    // A glyph reaching past the sheet is cut on paper, even where pdftotext still reads it.
    const PdfContent content = ReadPdf(pdf, &error);
    for (const PdfWord& word : content.words) {
        // Throws for a word found before any page element, as its page would be 0.
        const QSizeF sheet = content.pageSizes.at(static_cast<std::size_t>(word.page - 1));
        if (word.xMin < 0 || word.yMin < 0 || word.xMax > sheet.width() + 0.01 ||
            word.yMax > sheet.height() + 0.01)
            differences += QStringLiteral("page %1: \"%2\" reaches past the %3 x %4 pt sheet\n")
                               .arg(word.page)
                               .arg(word.text)
                               .arg(sheet.width())
                               .arg(sheet.height());
    }
    for (std::size_t p = 0; p < fromText.size(); ++p) {
        const QStringList& text = fromText[p];
        const QStringList& inPdf = fromPdf[p];
        // The two lists may differ in length. value() gives an empty string past the end, so blank
        // lines at the foot of a page count as equal.
        for (qsizetype l = 0; l < std::max(text.size(), inPdf.size()); ++l) {
            const QString a = text.value(l);
            const QString b = inPdf.value(l);
            if (a == b) continue;
            // A text printed over another leaves both on paper, the text rendering shows the
            // later one: then the PDF holds every character printed on the line, and the text
            // rendering's among them.
            const QString onLine = Sorted(PrintedInk(pages[p], static_cast<int>(l) + 1));
            // Example: "AB" with "C" printed over its "A". The text rendering shows "CB", the PDF
            // and the printed ink both sort to "ABC", and "ABC" contains "CB", so the line agrees.
            if (Sorted(b) == onLine && ContainsAll(onLine, a)) continue;
            differences += QStringLiteral("page %1 line %2: text \"%3\", pdf \"%4\"\n")
                               .arg(p + 1)
                               .arg(l + 1)
                               .arg(a, b);
            // What was printed on that line, to see which texts meet.
            for (const platform::textprint::PrintedText& printed : pages[p].texts)
                if (printed.line == l + 1)
                    differences += QStringLiteral("    ") + printed.Describe() +
                                   QStringLiteral(" (%1 cpi)\n").arg(printed.Cpi());
        }
    }
    return differences;
}

}  // namespace textprint_test
