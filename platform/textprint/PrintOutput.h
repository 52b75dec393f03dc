#pragma once

// Where a closed job goes, and the points where the application's dialog handling (or a
// test) takes over: running the preview modally and asking the user for a printer.

#include "platform/textprint/DisplayList.h"
#include "platform/textprint/OutputSettings.h"

#include <functional>

class QDialog;
class QPrinter;
class QWidget;

namespace platform::textprint {

// Runs a dialog modally and returns its result. Default: QDialog::exec().
using ModalRunner = std::function<int(QDialog& dialog)>;
// Lets the user pick and set up a printer (or a PDF file); false when cancelled. Default:
// QPrintDialog.
using PrinterChooser = std::function<bool(QPrinter& printer, QWidget* parent)>;
// Adjusts the printer a job prints on when the caller asked for the default printer and no
// dialog is shown. Default: leaves it as it is.
using PrinterPreparer = std::function<void(QPrinter& printer)>;

// An empty function puts the default back.
void SetModalRunner(ModalRunner runner);
void SetPrinterChooser(PrinterChooser chooser);
void SetPrinterPreparer(PrinterPreparer preparer);

int RunModal(QDialog& dialog);
bool ChoosePrinter(QPrinter& printer, QWidget* parent);
void PreparePrinter(QPrinter& printer);

// The default output of a closed job: the preview window when `settings.preview`, else the
// printer the user chooses in the print dialog (nothing printed when cancelled), or the default
// printer when `settings.defaultPrinter`. Throws std::runtime_error when printing cannot start.
void DeliverPages(const DisplayList& pages, const OutputSettings& settings);

}  // namespace platform::textprint
