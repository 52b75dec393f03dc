#include "platform/textprint/PagePainter.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPainter>

namespace platform::textprint {

namespace {

// Glyphs are laid out at this pixel size and scaled down by the painter, so that small
// sizes keep their exact proportions.
constexpr int kReferencePixelSize = 100;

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

}  // namespace

QString MonospacedFamily() {
    static const QString family = [] {
        const QString wanted = QStringLiteral("DejaVu Sans Mono");
        if (QFontDatabase::hasFamily(wanted)) return wanted;
        const int id = QFontDatabase::addApplicationFont(
            QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf"));
        const QStringList added = QFontDatabase::applicationFontFamilies(id);
        return added.isEmpty() ? wanted : added.front();
    }();
    return family;
}

double BaselinePt(const PrintedText& text) {
    return text.setup.LineTopPt(text.line) + kBaselinePerLineHeight * text.setup.LineHeightPt();
}

double CharacterLeftPt(const PrintedText& text, int index) {
    return text.LeftPt() + index * kPointsPerInch / text.Cpi();
}

void PaintPage(QPainter& painter, const PrintedPage& page) {
    for (const PrintedText& text : page.texts) {
        const QFont font = FontFor(text.fonte);
        const double naturalAdvance = QFontMetricsF(font).horizontalAdvance(QLatin1Char('0'));
        const double em = kEmPerLineHeight * text.setup.LineHeightPt();
        const double verticalScale = em / kReferencePixelSize;
        const double horizontalScale = (kPointsPerInch / text.Cpi()) / naturalAdvance;
        const double baseline = BaselinePt(text);

        painter.save();
        painter.setFont(font);
        painter.setPen(text.cor.isValid() ? text.cor : QColor(Qt::black));
        for (qsizetype i = 0; i < text.text.size(); ++i) {
            const QChar ch = text.text[i];
            if (ch.category() == QChar::Other_Control) continue;  // prints as a blank
            painter.save();
            painter.translate(CharacterLeftPt(text, static_cast<int>(i)), baseline);
            painter.scale(horizontalScale, verticalScale);
            painter.drawText(QPointF(0.0, 0.0), QString(ch));
            painter.restore();
        }
        painter.restore();
    }
}

}  // namespace platform::textprint
