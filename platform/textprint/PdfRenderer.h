#pragma once

// PDF rendering of a job: one PDF page per page, each the size its lines, columns, line
// spacing and margins give, with the text drawn as PagePainter.h describes.

#include "platform/textprint/DisplayList.h"

#include <QPageSize>
#include <QString>

namespace platform::textprint {

// The sheet of a page as a custom page size.
QPageSize PageSizeOf(const PageSetup& setup);

// Writes the pages to `fileName`. False when there is no page or the file cannot be written.
bool WritePdf(const DisplayList& pages, const QString& fileName, const QString& title = {});

}  // namespace platform::textprint
