#pragma once

// Printer output of a job through QPrinter, drawn as PagePainter.h describes.

#include "platform/textprint/DisplayList.h"

#include <QMarginsF>
#include <QSizeF>

class QPrinter;

namespace platform::textprint {

// Prints the pages on `printer` as it is set up (printer name or output file, copies).
// Each page asks for a sheet of its own size (SheetSizePt) plus the printer's own margins,
// where it cannot print, and its grid starts where the printer starts printing, so that no
// column is lost at an edge; with `shrinkToFit` a page larger than the sheet the printer gives
// is scaled down to fit it. When the printer cannot make copies itself, the pages are sent once
// per copy. False when printing cannot start.
bool PrintPages(const DisplayList& pages, QPrinter& printer, bool shrinkToFit);

// A page's sheet with the printer's margins around it, in points.
QSizeF PrintableSheetPt(const QSizeF& sheetPt, const QMarginsF& printerMarginsPt);

}  // namespace platform::textprint
