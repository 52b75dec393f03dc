/*
 * Sends a closed job to the preview or to a printer, through three replaceable hooks. Each hook
 * sits in a function-local static and is tested at every use, so storing an empty function brings
 * the default back. DeliverPages returns quietly when the user cancels and throws when PrintPages
 * reports failure.
 */
#include "platform/textprint/PrintOutput.h"

#include "platform/textprint/PreviewDialog.h"
#include "platform/textprint/PrinterRenderer.h"

#include <QDialog>
#include <QPrintDialog>
#include <QPrinter>

#include <stdexcept>

namespace platform::textprint {

namespace {

ModalRunner& Runner() {
    // Built on first use, so a setter called during another file's static initialisation still
    // finds a constructed object.
    static ModalRunner runner;
    return runner;
}

PrinterChooser& Chooser() {
    static PrinterChooser chooser;
    return chooser;
}

PrinterPreparer& Preparer() {
    static PrinterPreparer preparer;
    return preparer;
}

}  // namespace

void SetModalRunner(ModalRunner runner) {
    Runner() = std::move(runner);
}
void SetPrinterChooser(PrinterChooser chooser) {
    Chooser() = std::move(chooser);
}
void SetPrinterPreparer(PrinterPreparer preparer) {
    Preparer() = std::move(preparer);
}

int RunModal(QDialog& dialog) {
    return Runner() ? Runner()(dialog) : dialog.exec();
}

bool ChoosePrinter(QPrinter& printer, QWidget* parent) {
    if (Chooser()) return Chooser()(printer, parent);
    QPrintDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

void PreparePrinter(QPrinter& printer) {
    if (Preparer()) Preparer()(printer);
}

void DeliverPages(const DisplayList& pages, const OutputSettings& settings) {
    if (settings.preview) {
        PreviewDialog dialog(pages, settings);
        RunModal(dialog);
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    // Title and copies are set before the chooser or preparer runs, so either can still change
    // them; PrintPages reads the copy count afterwards.
    printer.setDocName(settings.titulo);
    printer.setCopyCount(settings.copias);
    if (settings.defaultPrinter) {
        PreparePrinter(printer);
    } else if (!ChoosePrinter(printer, nullptr)) {
        return;  // the user cancelled the print dialog
    }
    if (!PrintPages(pages, printer, settings.ajustaAoPapel)) {
        throw std::runtime_error("Não foi possível iniciar a impressão.");
    }
}

}  // namespace platform::textprint
