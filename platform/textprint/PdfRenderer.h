#pragma once

// PDF rendering of a job: one PDF page per page, each the size its lines, columns, line
// spacing and margins give (wider or longer where a text reaches past them), with the text
// drawn as PagePainter.h describes.

#include "platform/textprint/DisplayList.h"

#include <QPageSize>
#include <QString>

namespace platform::textprint {

// A sheet in points as a custom page size (rounded up to whole points).
QPageSize PageSizeOf(const QSizeF& sheetPt);
// The sheet of a page (SheetSizePt) as a custom page size.
QPageSize PageSizeOf(const PrintedPage& page);

// Writes the pages to `fileName`. False when there is no page or the file cannot be written.
bool WritePdf(const DisplayList& pages, const QString& fileName, const QString& title = {});

}  // namespace platform::textprint
