#pragma once
// Where generated pages go: PDF files, printers, the preview; and the two points where the
// application's dialogs (or a test) answer: the print dialog and the preview window.

#include "platform/report/PageModel.h"

#include <QString>

#include <functional>

class QPrinter;

namespace platform::report {

class Report;

// Lets the user choose and set up a printer (page range included); false when cancelled.
// Default: QPrintDialog.
using PrintDialogRunner = std::function<bool(QPrinter& printer)>;
// Shows a report's pages (modally) until the user closes them. Default: a dialog holding a
// ReportPreviewWidget.
using PreviewRunner = std::function<void(Report& report)>;

// An empty function puts the default back.
void SetPrintDialogRunner(PrintDialogRunner runner);
void SetPreviewRunner(PreviewRunner runner);
bool RunPrintDialog(QPrinter& printer);
void RunPreview(Report& report);

// One PDF page per page, each of its own size. False when there is no page or the file
// cannot be written.
bool WritePdf(const PageModel& pages, const QString& fileName);

// Prints the pages (only the printer's page range, when one is set) on the printer as it is
// set up. False when printing cannot start.
bool PrintPages(const PageModel& pages, QPrinter& printer);

// Generates the report and prints it, asking through the print dialog runner first when
// `askUser`; false when the dialog was cancelled or printing failed.
bool PrintReport(Report& report, bool askUser);
// The same pages already generated.
bool PrintModel(const PageModel& pages, const QString& title, bool askUser);

}  // namespace platform::report
