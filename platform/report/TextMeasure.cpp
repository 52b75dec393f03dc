/*
 * Measures text in millimetres and breaks it into lines that fit a given width. LineHeightMm,
 * TextWidthMm and WrapText all take their font metrics against one shared image set to 720 dots
 * per inch, so heights, widths and break points agree with each other. WrapText turns the width
 * into dots once, cuts the text at its own line breaks and lets WrapParagraph append each
 * paragraph's lines to a common list.
 */
#include "platform/report/TextMeasure.h"

#include "platform/report/ReportTypes.h"

#include <QFontMetricsF>
#include <QImage>

namespace platform::report {
namespace {

// Measured at a fixed high resolution, whatever screen (or none) the process has.
constexpr int MeasureDpi = 720;

// Built on the first call and kept for the life of the process, so the returned reference stays
// valid.
const QImage& MeasureDevice() {
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        const int dotsPerMeter = qRound(MeasureDpi / 0.0254);
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        return image;
    }();
    return device;
}

double ToMm(double dots) {
    return dots * MmPerInch / MeasureDpi;
}

// Splits one paragraph; `width` in device dots.
void WrapParagraph(const QFontMetricsF& metrics, const QString& paragraph, double width,
                   QStringList& lines) {
    QString line;
    auto fits = [&](const QString& text) { return metrics.horizontalAdvance(text) <= width; };
    const QStringList words = paragraph.split(QLatin1Char(' '));
    for (qsizetype w = 0; w < words.size(); ++w) {
        QString word = words.at(w);
        const QString joined = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
        // Empty words come from repeated spaces: at the start of a line they vanish, between words
        // they are kept.
        if (fits(joined) || (line.isEmpty() && word.isEmpty())) {
            line = joined;
            continue;
        }
        if (!line.isEmpty()) {
            lines << line;
            line.clear();
        }
        // A word wider than the line goes in pieces.
        while (!word.isEmpty() && !fits(word)) {
            // One character is taken even if it is too wide, otherwise the loop would never end.
            qsizetype take = 1;
            while (take < word.size() && fits(word.left(take + 1))) ++take;
            lines << word.left(take);
            word = word.mid(take);
        }
        line = word;
    }
    // Appended even when empty, so a blank paragraph still takes up a line.
    lines << line;
}

}  // namespace

double LineHeightMm(const QFont& font) {
    return ToMm(QFontMetricsF(font, &MeasureDevice()).lineSpacing());
}

double TextWidthMm(const QFont& font, const QString& text) {
    return ToMm(QFontMetricsF(font, &MeasureDevice()).horizontalAdvance(text));
}

QStringList WrapText(const QFont& font, const QString& text, double widthMm) {
    const QFontMetricsF metrics(font, &MeasureDevice());
    const double width = widthMm * MeasureDpi / MmPerInch;
    QStringList lines;
    QString normalized = text;
    normalized.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    for (const QString& paragraph : normalized.split(QLatin1Char('\n')))
        WrapParagraph(metrics, paragraph, width, lines);
    return lines;
}

}  // namespace platform::report
