#pragma once

// Printer output of a job through QPrinter, drawn as PagePainter.h describes.

#include "platform/textprint/DisplayList.h"

class QPrinter;

namespace platform::textprint {

// Prints the pages on `printer` as it is set up (printer name or output file, copies).
// Each page asks for a sheet of its own size; with `shrinkToFit` a page larger than the
// sheet the printer gives is scaled down to fit it. When the printer cannot make copies
// itself, the pages are sent once per copy. False when printing cannot start.
bool PrintPages(const DisplayList& pages, QPrinter& printer, bool shrinkToFit);

}  // namespace platform::textprint
