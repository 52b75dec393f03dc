#pragma once

// How a closed print job leaves the program: previewed on screen or sent to a printer.

#include <QString>

namespace platform::textprint {

struct OutputSettings {
    QString titulo;          // document name of the print job
    bool preview = false;    // show the preview instead of printing
    QString captionPreview;  // caption of the preview window (the title when empty)
    int copias = 1;
    bool ajustaAoPapel = false;  // shrink pages that do not fit the printer's paper
    // Print on the default printer without asking; otherwise the print dialog comes first
    // (printer, copies, printing to a PDF file).
    bool defaultPrinter = false;
};

}  // namespace platform::textprint
