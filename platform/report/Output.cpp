/*
 * Sends laid-out pages to a preview, a PDF file or a printer. PrintReport generates the pages and
 * passes them through PrintModel to PrintPages, while WritePdf has its own loop; both paint with
 * PaintPage and size each sheet with LayoutOf. Runners set beforehand replace the print dialog and
 * the preview.
 */
#include "platform/report/Output.h"

#include "platform/report/PagePainter.h"
#include "platform/report/Report.h"
#include "platform/report/ReportPreviewWidget.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>

#include <utility>

namespace platform::report {
namespace {

// Being local to the function, the static exists from the first call on, whatever the order in
// which other globals are built.
PrintDialogRunner& DialogRunner() {
    static PrintDialogRunner runner;
    return runner;
}

PreviewRunner& PreviewRunnerSlot() {
    static PreviewRunner runner;
    return runner;
}

// The sheet of a page: its size in portrait, turned when it is wider than high.
QPageLayout LayoutOf(const ReportPage& page) {
    const QSizeF size = page.size;
    const bool landscape = size.width() > size.height();
    // A page of 297 x 210 becomes size 210 x 297 with Landscape, because QPageLayout turns the
    // size itself.
    const QSizeF portrait = landscape ? QSizeF(size.height(), size.width()) : size;
    return QPageLayout(QPageSize(portrait, QPageSize::Millimeter),
                       landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

}  // namespace

void SetPrintDialogRunner(PrintDialogRunner runner) {
    DialogRunner() = std::move(runner);
}

void SetPreviewRunner(PreviewRunner runner) {
    PreviewRunnerSlot() = std::move(runner);
}

bool RunPrintDialog(QPrinter& printer) {
    if (DialogRunner()) return DialogRunner()(printer);
    QPrintDialog dialog(&printer);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    return dialog.exec() == QDialog::Accepted;
}

void RunPreview(Report& report) {
    if (PreviewRunnerSlot()) {
        PreviewRunnerSlot()(report);
        return;
    }
    ReportPreviewDialog dialog(report.Generate());
    dialog.setWindowTitle(report.Title());
    dialog.exec();
}

bool WritePdf(const PageModel& pages, const QString& fileName) {
    if (pages.pages.empty()) return false;
    QPdfWriter writer(fileName);
    writer.setTitle(pages.title);
    writer.setCreator(QStringLiteral("Orvek"));
    writer.setResolution(600);
    // Set before the painter begins, since begin opens the first page with the layout in force.
    writer.setPageLayout(LayoutOf(pages.pages.front()));
    QPainter painter;
    if (!painter.begin(&writer)) return false;
    bool first = true;
    for (const ReportPage& page : pages.pages) {
        if (!first) {
            // The layout applies to the page that newPage starts, so it has to change first.
            writer.setPageLayout(LayoutOf(page));
            writer.newPage();
        }
        first = false;
        PaintPage(painter, page);
    }
    return painter.end();
}

bool PrintPages(const PageModel& pages, QPrinter& printer) {
    if (pages.pages.empty()) return false;
    int from = 1;
    int to = pages.PageCount();
    // Without a chosen range, or with a first page of 0, all pages print.
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        from = std::max(1, printer.fromPage());
        // An end of 0 means the last page. Of 5 pages, 3 to 9 prints 3 to 5, while 7 to 9 leaves
        // nothing and returns false.
        to = std::min(to, printer.toPage() > 0 ? printer.toPage() : to);
    }
    if (from > to) return false;
    // Item positions already include the report's margins, so the origin must be the corner of the
    // sheet.
    printer.setFullPage(true);
    if (printer.docName().isEmpty()) printer.setDocName(pages.title);
    // Uses the first page to be printed, which need not be page 1 and may be turned differently.
    printer.setPageLayout(LayoutOf(pages.pages.at(static_cast<size_t>(from - 1))));
    QPainter painter;
    if (!painter.begin(&printer)) return false;
    for (int number = from; number <= to; ++number) {
        const ReportPage& page = pages.pages.at(static_cast<size_t>(number - 1));
        if (number != from) {
            printer.setPageLayout(LayoutOf(page));
            printer.newPage();
        }
        PaintPage(painter, page);
    }
    return painter.end();
}

bool PrintModel(const PageModel& pages, const QString& title, bool askUser) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(title);
    if (!pages.pages.empty()) printer.setPageLayout(LayoutOf(pages.pages.front()));
    // Starts with no page range, so printing without the dialog covers all pages.
    printer.setFromTo(0, 0);
    // A cancelled dialog returns false just as a failed print does.
    if (askUser && !RunPrintDialog(printer)) return false;
    return PrintPages(pages, printer);
}

bool PrintReport(Report& report, bool askUser) {
    return PrintModel(report.Generate(), report.Title(), askUser);
}

}  // namespace platform::report
