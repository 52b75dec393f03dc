/*
 * Turns pages into rows of characters. A page first gets enough rows to reach its lowest text,
 * then its texts are laid down in the order they were written, and trailing blanks are cut last.
 * Texts from a printer with another spacing are mapped to the page's grid on the way.
 */
#include "platform/textprint/TextRenderer.h"

#include <algorithm>
#include <cmath>

namespace platform::textprint {

namespace {

// Where a position of the writer's grid falls on the page's grid, counting from 1.
int MapToGrid(int position, double writerPerInch, double pagePerInch) {
    if (writerPerInch == pagePerInch) return position;
    // Going from 10 to 12 columns per inch, position 11 is 10 steps in: 10 * 12 / 10 = 12, plus 1
    // gives 13. Position 1 stays 1.
    return static_cast<int>(std::lround((position - 1) * pagePerInch / writerPerInch)) + 1;
}

int GridLine(const PrintedText& text, const PageSetup& page) {
    return MapToGrid(text.line, text.setup.Lpi(), page.Lpi());
}

void Place(QString& row, int column, QChar ch) {
    const bool visible = !ch.isSpace() && ch.category() != QChar::Other_Control;
    const qsizetype index = column - 1;
    if (row.size() <= index) {
        if (!visible) return;  // a blank past the end changes nothing after trimming
        // Pads up to and including the target: a row of 3 and column 6 give 5 - 3 + 1 = 3 blanks.
        row.append(QString(index - row.size() + 1, QLatin1Char(' ')));
    }
    if (visible) row[index] = ch;
}

}  // namespace

QStringList RenderPageLines(const PrintedPage& page) {
    int height = page.setup.lines;
    for (const PrintedText& text : page.texts)
        height = std::max(height, GridLine(text, page.setup));

    QStringList rows;
    for (int i = 0; i < height; ++i) rows << QString();
    for (const PrintedText& text : page.texts) {
        QString& row = rows[GridLine(text, page.setup) - 1];
        const int first = MapToGrid(text.FirstColumn(), text.setup.Cpi(), page.setup.Cpi());
        for (qsizetype i = 0; i < text.text.size(); ++i) {
            const int column = first + static_cast<int>(i);
            // Place would index before the start of the row for a column below 1, so those
            // characters are skipped here.
            if (column >= 1) Place(row, column, text.text[i]);
        }
    }
    for (QString& row : rows) {
        qsizetype end = row.size();
        while (end > 0 && row[end - 1] == QLatin1Char(' ')) --end;
        row.truncate(end);
    }
    return rows;
}

QString RenderText(const DisplayList& pages) {
    QString out;
    for (std::size_t p = 0; p < pages.size(); ++p) {
        if (p > 0) out += QStringLiteral("\f\n");
        for (const QString& row : RenderPageLines(pages[p])) out += row + QLatin1Char('\n');
    }
    return out;
}

}  // namespace platform::textprint
