#include "platform/textprint/DisplayList.h"

namespace platform::textprint {

int PrintedText::FirstColumn() const {
    if (alignment == Alignment::Left) return column;
    return column - static_cast<int>(text.size()) + 1;
}

double PrintedText::LeftPt() const {
    if (alignment == Alignment::Left) return setup.ColumnLeftPt(column);
    const double rightEdge = setup.ColumnLeftPt(column + 1.0);
    return rightEdge - static_cast<double>(text.size()) * kPointsPerInch / Cpi();
}

QString PrintedText::Describe() const {
    QString shown = text;
    shown.replace(QLatin1Char('\r'), QLatin1String("\\r"));
    shown.replace(QLatin1Char('\n'), QLatin1String("\\n"));
    return QStringLiteral("p%1 %2 L%3 C%4 %5 %6 \"%7\"")
        .arg(page)
        .arg(printer)
        .arg(line)
        .arg(column)
        .arg(alignment == Alignment::Right ? QStringLiteral("ImpD") : QStringLiteral("Imp"))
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
