#include "platform/textprint/PrinterRenderer.h"

#include "platform/textprint/PagePainter.h"
#include "platform/textprint/PdfRenderer.h"

#include <QPainter>
#include <QPrinter>

#include <algorithm>

namespace platform::textprint {

bool PrintPages(const DisplayList& pages, QPrinter& printer, bool shrinkToFit) {
    if (pages.empty()) return true;
    int passes = 1;
    if (!printer.supportsMultipleCopies() && printer.copyCount() > 1) {
        passes = printer.copyCount();
        printer.setCopyCount(1);
    }
    printer.setFullPage(true);
    printer.setPageMargins(QMarginsF(0, 0, 0, 0));
    printer.setPageSize(PageSizeOf(pages.front().setup));

    QPainter painter;
    if (!painter.begin(&printer)) return false;
    bool first = true;
    for (int pass = 0; pass < passes; ++pass) {
        for (const PrintedPage& page : pages) {
            if (!first) {
                printer.setPageSize(PageSizeOf(page.setup));
                if (!printer.newPage()) return false;
            }
            first = false;
            double scale = printer.resolution() / kPointsPerInch;
            const QSizeF wanted = page.setup.PaperSizePt();
            const QSizeF sheet = printer.pageLayout().fullRectPoints().size();
            if (shrinkToFit &&
                (wanted.width() > sheet.width() || wanted.height() > sheet.height())) {
                scale *= std::min(sheet.width() / wanted.width(), sheet.height() / wanted.height());
            }
            painter.save();
            painter.scale(scale, scale);
            PaintPage(painter, page);
            painter.restore();
        }
    }
    return painter.end();
}

}  // namespace platform::textprint
