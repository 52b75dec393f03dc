/*
 * Draws a page's texts character by character in points, leaving any scaling to device dots to the
 * caller. PaintPage goes through the texts in the order they were written, sends rules to
 * PaintRule and fits a fixed-size reference font to the cells of the others. Painter state is
 * saved and restored around each text, so the caller gets the painter back as it was.
 */
#include "platform/textprint/PagePainter.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPainter>
#include <QPen>

namespace platform::textprint {

namespace {

// Glyphs are laid out at this pixel size and scaled down by the painter, so that small
// sizes keep their exact proportions.
constexpr int kReferencePixelSize = 100;
// Thickness of a horizontal rule, in points.
constexpr double kRuleWidthPt = 0.8;

// Only the style flags matter here; the pitch flags take effect through the horizontal scale in
// PaintPage.
QFont FontFor(const TFonte& fonte) {
    QFont font(MonospacedFamily());
    font.setPixelSize(kReferencePixelSize);
    font.setStyleHint(QFont::Monospace);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(false);
    font.setBold(fonte.Contains(TTipoFonte::negrito));
    font.setItalic(fonte.Contains(TTipoFonte::italico));
    font.setUnderline(fonte.Contains(TTipoFonte::sublinhado));
    return font;
}

// A rule runs through the middle of its line's band, from the left edge of its first cell to
// the right edge of its last.
void PaintRule(QPainter& painter, const PrintedText& text) {
    const double middle = text.setup.LineTopPt(text.line) + text.setup.LineHeightPt() / 2.0;
    const double left = text.LeftPt();
    // The length comes from the number of characters held: ten at 10 cpi give a line of 72 pt.
    const double right = left + static_cast<double>(text.text.size()) * kPointsPerInch / text.Cpi();
    painter.save();
    QPen pen(text.cor.isValid() ? text.cor : QColor(Qt::black));
    pen.setWidthF(kRuleWidthPt);
    painter.setPen(pen);
    painter.drawLine(QPointF(left, middle), QPointF(right, middle));
    painter.restore();
}

}  // namespace

QString MonospacedFamily() {
    // The lookup, and the font registration if needed, runs once per process.
    static const QString family = [] {
        const QString wanted = QStringLiteral("DejaVu Sans Mono");
        if (QFontDatabase::hasFamily(wanted)) return wanted;
        const int id = QFontDatabase::addApplicationFont(
            QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf"));
        const QStringList added = QFontDatabase::applicationFontFamilies(id);
        // When the font file cannot be loaded the list is empty; the wanted name is returned all
        // the same and Qt picks a substitute.
        return added.isEmpty() ? wanted : added.front();
    }();
    return family;
}

double BaselinePt(const PrintedText& text) {
    return text.setup.LineTopPt(text.line) + kBaselinePerLineHeight * text.setup.LineHeightPt();
}

double CharacterLeftPt(const PrintedText& text, int index) {
    // Computed from the index rather than by adding up advances, so rounding does not build up
    // along a line.
    return text.LeftPt() + index * kPointsPerInch / text.Cpi();
}

void PaintPage(QPainter& painter, const PrintedPage& page) {
    for (const PrintedText& text : page.texts) {
        if (text.rule) {
            PaintRule(painter, text);
            continue;
        }
        const QFont font = FontFor(text.fonte);
        // One digit's advance stands for every glyph, which relies on the family being monospaced.
        const double naturalAdvance = QFontMetricsF(font).horizontalAdvance(QLatin1Char('0'));
        const double em = kEmPerLineHeight * text.setup.LineHeightPt();
        const double verticalScale = em / kReferencePixelSize;
        // At 10 cpi a cell is 7.2 pt wide, so a natural advance of 60 would give a scale of 0.12;
        // at 6 lpi the vertical scale is 9 / 100 = 0.09.
        const double horizontalScale = (kPointsPerInch / text.Cpi()) / naturalAdvance;
        const double baseline = BaselinePt(text);

        painter.save();
        painter.setFont(font);
        painter.setPen(text.cor.isValid() ? text.cor : QColor(Qt::black));
        for (qsizetype i = 0; i < text.text.size(); ++i) {
            const QChar ch = text.text[i];
            // The index still advances, so the characters after it keep their own cells.
            if (ch.category() == QChar::Other_Control) continue;  // prints as a blank
            painter.save();
            // Moved before scaling, so the position is in points and only the glyph is stretched.
            painter.translate(CharacterLeftPt(text, static_cast<int>(i)), baseline);
            painter.scale(horizontalScale, verticalScale);
            painter.drawText(QPointF(0.0, 0.0), QString(ch));
            painter.restore();
        }
        painter.restore();
    }
}

}  // namespace platform::textprint
