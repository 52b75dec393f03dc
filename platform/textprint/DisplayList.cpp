/*
 * Works out where texts land on paper, how large a sheet must be to hold them and how they read in
 * a dump. Each text carries its own page setup, so its position depends on nothing else in the
 * page; SheetSizePt starts from the page's setup and grows with the edges of its texts.
 */
#include "platform/textprint/DisplayList.h"

#include <algorithm>

namespace platform::textprint {

int PrintedText::FirstColumn() const {
    if (alignment == Alignment::Left) return column;
    return column - static_cast<int>(text.size()) + 1;
}

double PrintedText::LeftPt() const {
    if (alignment == Alignment::Left) return setup.ColumnLeftPt(column);
    // The right edge of the given column at the default pitch, from which the text's own width is
    // measured back. With no margin, column 10 at 10 cpi ends at 72 pt, so five characters at 20
    // cpi (18 pt) start at 54 pt.
    const double rightEdge = setup.ColumnLeftPt(column + 1.0);
    return rightEdge - static_cast<double>(text.size()) * kPointsPerInch / Cpi();
}

double PrintedText::RightPt() const {
    qsizetype inked = text.size();
    while (inked > 0 &&
           (text[inked - 1].isSpace() || text[inked - 1].category() == QChar::Other_Control))
        --inked;
    return LeftPt() + static_cast<double>(inked) * kPointsPerInch / Cpi();
}

QSizeF SheetSizePt(const PrintedPage& page) {
    const QSizeF grid = page.setup.PaperSizePt();
    const double marginRight = page.setup.marginRightMm / kMillimetresPerInch * kPointsPerInch;
    const double marginBottom = page.setup.marginBottomMm / kMillimetresPerInch * kPointsPerInch;
    double width = grid.width();
    double height = grid.height();
    for (const PrintedText& text : page.texts) {
        width = std::max(width, text.RightPt() + marginRight);
        // The top of the following line is the bottom edge of this text's line.
        height = std::max(height, text.setup.LineTopPt(text.line + 1) + marginBottom);
    }
    return {width, height};
}

QString PrintedText::Describe() const {
    QString shown = text;
    // Line breaks are spelled out so that they cannot split a dump line.
    shown.replace(QLatin1Char('\r'), QLatin1String("\\r"));
    shown.replace(QLatin1Char('\n'), QLatin1String("\\n"));
    return QStringLiteral("p%1 %2 L%3 C%4 %5 %6 \"%7\"")
        .arg(page)
        .arg(printer)
        .arg(line)
        .arg(column)
        .arg(rule                            ? QStringLiteral("Linha")
             : alignment == Alignment::Right ? QStringLiteral("ImpD")
                                             : QStringLiteral("Imp"))
        .arg(fonte.ToString(), shown);
}

QString Describe(const DisplayList& pages) {
    QString out;
    for (const PrintedPage& page : pages) {
        for (const PrintedText& text : page.texts) out += text.Describe() + QLatin1Char('\n');
    }
    return out;
}

}  // namespace platform::textprint
