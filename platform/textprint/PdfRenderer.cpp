#include "platform/textprint/PdfRenderer.h"

#include "platform/textprint/PagePainter.h"

#include <QPainter>
#include <QPdfWriter>

namespace platform::textprint {

QPageSize PageSizeOf(const PageSetup& setup) {
    const QSizeF points = setup.PaperSizePt();
    const QSizeF millimetres = points * (kMillimetresPerInch / kPointsPerInch);
    return QPageSize(millimetres, QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
}

bool WritePdf(const DisplayList& pages, const QString& fileName, const QString& title) {
    if (pages.empty()) return false;
    QPdfWriter writer(fileName);
    writer.setTitle(title);
    writer.setCreator(QStringLiteral("orvek text printer"));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setPageSize(PageSizeOf(pages.front().setup));

    QPainter painter;
    if (!painter.begin(&writer)) return false;
    const double scale = writer.resolution() / kPointsPerInch;
    for (std::size_t i = 0; i < pages.size(); ++i) {
        if (i > 0) {
            writer.setPageSize(PageSizeOf(pages[i].setup));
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
