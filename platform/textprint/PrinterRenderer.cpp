/*
 * Prints pages through a single painter that works in points, on sheets sized page by page.
 * SetSheet returns the margins of the sheet it has just set, and these feed both the fit check and
 * the shift of the grid. Copy count, full-page mode and the first sheet are settled before the
 * painter begins; later sheets are set just before newPage.
 */
#include "platform/textprint/PrinterRenderer.h"

#include "platform/textprint/PagePainter.h"
#include "platform/textprint/PdfRenderer.h"

#include <QPageLayout>
#include <QPainter>
#include <QPrinter>

#include <algorithm>

namespace platform::textprint {

namespace {

// The margins the printer cannot print in, in points (none for a PDF file).
QMarginsF PrinterMarginsPt(const QPrinter& printer) {
    QPageLayout layout = printer.pageLayout();
    // Changes a local copy of the layout, so the printer's own units stay as they are.
    layout.setUnits(QPageLayout::Point);
    return layout.minimumMargins();
}

// Asks for the sheet a page needs plus the printer's own margins, the page's grid starting
// where the printer starts printing; returns the printer's margins.
QMarginsF SetSheet(QPrinter& printer, const PrintedPage& page) {
    const QSizeF sheet = SheetSizePt(page);
    printer.setPageSize(PageSizeOf(sheet));
    const QMarginsF margins = PrinterMarginsPt(printer);
    // Margins are read with the bare sheet set, then the sheet grows by them: 10 points on each
    // side turn 600 by 800 into 620 by 820.
    if (!margins.isNull()) printer.setPageSize(PageSizeOf(PrintableSheetPt(sheet, margins)));
    return margins;
}

}  // namespace

QSizeF PrintableSheetPt(const QSizeF& sheetPt, const QMarginsF& printerMarginsPt) {
    return {sheetPt.width() + printerMarginsPt.left() + printerMarginsPt.right(),
            sheetPt.height() + printerMarginsPt.top() + printerMarginsPt.bottom()};
}

bool PrintPages(const DisplayList& pages, QPrinter& printer, bool shrinkToFit) {
    if (pages.empty()) return true;
    int passes = 1;
    if (!printer.supportsMultipleCopies() && printer.copyCount() > 1) {
        // Three copies become three passes over the whole job; the count must be read before the
        // next line resets it to 1.
        passes = printer.copyCount();
        printer.setCopyCount(1);
    }
    printer.setFullPage(true);
    printer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QMarginsF margins = SetSheet(printer, pages.front());

    QPainter painter;
    if (!painter.begin(&printer)) return false;
    // Declared outside the passes, so a second copy also starts with newPage instead of drawing
    // over the last sheet.
    bool first = true;
    for (int pass = 0; pass < passes; ++pass) {
        for (const PrintedPage& page : pages) {
            if (!first) {
                margins = SetSheet(printer, page);
                if (!printer.newPage()) return false;
            }
            first = false;
            double scale = printer.resolution() / kPointsPerInch;
            const QSizeF wanted = PrintableSheetPt(SheetSizePt(page), margins);
            const QSizeF sheet = printer.pageLayout().fullRectPoints().size();
            if (shrinkToFit &&
                (wanted.width() > sheet.width() || wanted.height() > sheet.height())) {
                // The tighter side decides: 600 by 800 wanted on a 540 by 800 sheet gives min(0.9,
                // 1.0), so both directions shrink to 0.9.
                scale *= std::min(sheet.width() / wanted.width(), sheet.height() / wanted.height());
            }
            painter.save();
            painter.scale(scale, scale);
            painter.translate(margins.left(), margins.top());
            PaintPage(painter, page);
            painter.restore();
        }
    }
    return painter.end();
}

}  // namespace platform::textprint
