/*
 * Turns a page's millimetre items into drawing calls. RenderPage makes a white image whose
 * resolution carries the wanted scale, and PaintPage reads the resolution back from the painter's
 * device, so the same painting code serves different scales. Items are drawn in list order, a
 * later one covering what lies under it.
 */
#include "platform/report/PagePainter.h"

#include "platform/report/ReportTypes.h"
#include "platform/report/TextMeasure.h"

#include <QPaintDevice>
#include <QPainter>
#include <QPen>

#include <cmath>

namespace platform::report {
namespace {

Qt::Alignment HorizontalAlignment(Alignment alignment) {
    switch (alignment) {
        case Alignment::taRightJustify:
            return Qt::AlignRight;
        case Alignment::taCenter:
            return Qt::AlignHCenter;
        case Alignment::taLeftJustify:
            break;
    }
    return Qt::AlignLeft;
}

// The width is kept to at least one dot so thin lines survive at low resolution: 0.2 mm at 96 dpi
// is about 0.76 dots and is drawn as 1.
QPen PenOf(const PageItem& item, double dotsPerMm) {
    if (item.penWidth <= 0) return QPen(Qt::NoPen);
    QPen pen(item.color);
    pen.setWidthF(std::max(1.0, item.penWidth * dotsPerMm));
    return pen;
}

// The lines were broken by the layout, so each is drawn in a box of its own and TextSingleLine
// keeps Qt from breaking it again. The line height comes from the font in millimetres, not from
// the painter, so the spacing scales with the page: the third line starts two line heights below
// the top.
void PaintText(QPainter& painter, const PageItem& item, const QRectF& area, double dotsPerMm) {
    painter.save();
    // Cuts off text that overruns the item, with 0.2 mm to spare at the bottom; the restore at the
    // end lifts the clip for the next item.
    painter.setClipRect(area.adjusted(0, 0, 0, dotsPerMm * 0.2));
    painter.setFont(item.font);
    painter.setPen(item.color);
    const double lineHeight = LineHeightMm(item.font) * dotsPerMm;
    const QStringList lines = item.text.split(QLatin1Char('\n'));
    const Qt::Alignment flags = HorizontalAlignment(item.alignment) | Qt::AlignTop;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QRectF line(area.left(), area.top() + static_cast<double>(i) * lineHeight,
                          area.width(), lineHeight);
        painter.drawText(line, static_cast<int>(flags | Qt::TextSingleLine), lines.at(i));
    }
    painter.restore();
}

void PaintImage(QPainter& painter, const PageItem& item, const QRectF& area) {
    QRectF target = area;
    // Fits the image inside the area and centres it: 200 x 100 pixels in a 50 x 50 area become 50
    // x 25, with 12.5 left above and below.
    if (item.keepAspect && item.image.width() > 0 && item.image.height() > 0) {
        const QSizeF size = QSizeF(item.image.size()).scaled(area.size(), Qt::KeepAspectRatio);
        target = QRectF(QPointF(area.left() + (area.width() - size.width()) / 2,
                                area.top() + (area.height() - size.height()) / 2),
                        size);
    }
    painter.drawImage(target, item.image);
}

}  // namespace

// The horizontal resolution is used for both axes, so the device is taken to have square dots.
// Saving and restoring gives the caller's pen, brush and hints back.
void PaintPage(QPainter& painter, const ReportPage& page) {
    const double dotsPerMm = painter.device()->logicalDpiX() / MmPerInch;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    for (const PageItem& item : page.items) {
        const QRectF area(item.rect.left() * dotsPerMm, item.rect.top() * dotsPerMm,
                          item.rect.width() * dotsPerMm, item.rect.height() * dotsPerMm);
        switch (item.kind) {
            case ItemKind::Band:
                if (item.fill.isValid()) painter.fillRect(area, item.fill);
                break;
            case ItemKind::Text:
                if (item.fill.isValid()) painter.fillRect(area, item.fill);
                PaintText(painter, item, area, dotsPerMm);
                break;
            case ItemKind::Line:
                painter.setPen(PenOf(item, dotsPerMm));
                painter.drawLine(area.topLeft(), area.bottomRight());
                break;
            case ItemKind::Rectangle:
                painter.setPen(PenOf(item, dotsPerMm));
                // Set even without a fill, because the painter would otherwise keep the brush of
                // an earlier item.
                painter.setBrush(item.fill.isValid() ? QBrush(item.fill) : QBrush(Qt::NoBrush));
                painter.drawRect(area);
                break;
            case ItemKind::Ellipse:
                painter.setPen(PenOf(item, dotsPerMm));
                painter.setBrush(item.fill.isValid() ? QBrush(item.fill) : QBrush(Qt::NoBrush));
                painter.drawEllipse(area);
                break;
            case ItemKind::Image:
                PaintImage(painter, item, area);
                break;
        }
    }
    painter.restore();
}

// Rounds to whole pixels, so A4 at 96 dpi gives 794 x 1123. At least one pixel each way, since an
// image without size cannot be painted on.
QImage RenderPage(const ReportPage& page, double dotsPerInch) {
    const double dotsPerMm = dotsPerInch / MmPerInch;
    QImage image(std::max(1, static_cast<int>(std::lround(page.size.width() * dotsPerMm))),
                 std::max(1, static_cast<int>(std::lround(page.size.height() * dotsPerMm))),
                 QImage::Format_ARGB32_Premultiplied);
    // Has to be set before painting: PaintPage takes its scale from it, and fonts in points are
    // sized by it.
    const int dotsPerMeter = static_cast<int>(std::lround(dotsPerMm * 1000));
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    image.fill(Qt::white);
    QPainter painter(&image);
    PaintPage(painter, page);
    painter.end();
    return image;
}

}  // namespace platform::report
