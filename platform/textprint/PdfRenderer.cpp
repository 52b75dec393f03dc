/*
 * Writes a job as a PDF by drawing each page with PaintPage through a single painter. The page
 * size has to be set before the painter begins for the first page and before newPage for the later
 * ones, since it applies to the next page started.
 */
#include "platform/textprint/PdfRenderer.h"

#include "platform/textprint/PagePainter.h"

#include <QPainter>
#include <QPdfWriter>

#include <cmath>

namespace platform::textprint {

// The small allowance absorbs rounding noise: 576.0000001 stays 576, while 576.2 becomes 577.
QPageSize PageSizeOf(const QSizeF& sheetPt) {
    // Page boxes are kept in whole points: round up, so that the last column is never cut.
    const QSizeF points(std::ceil(sheetPt.width() - 1e-6), std::ceil(sheetPt.height() - 1e-6));
    return QPageSize(points, QPageSize::Point, QString(), QPageSize::ExactMatch);
}

QPageSize PageSizeOf(const PrintedPage& page) {
    return PageSizeOf(SheetSizePt(page));
}

bool WritePdf(const DisplayList& pages, const QString& fileName, const QString& title) {
    if (pages.empty()) return false;
    QPdfWriter writer(fileName);
    writer.setTitle(title);
    writer.setCreator(QStringLiteral("orvek text printer"));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setPageSize(PageSizeOf(pages.front()));

    QPainter painter;
    if (!painter.begin(&writer)) return false;
    // Device dots per point: a resolution of 1200 gives about 16.67.
    const double scale = writer.resolution() / kPointsPerInch;
    for (std::size_t i = 0; i < pages.size(); ++i) {
        if (i > 0) {
            writer.setPageSize(PageSizeOf(pages[i]));
            if (!writer.newPage()) return false;
        }
        painter.save();
        painter.scale(scale, scale);
        PaintPage(painter, pages[i]);
        painter.restore();
    }
    return painter.end();
}

}  // namespace platform::textprint
