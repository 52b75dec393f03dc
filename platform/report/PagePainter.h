#pragma once

#include "platform/report/PageModel.h"

#include <QImage>

class QPainter;

namespace platform::report {

// Paints one page on a painter whose device's origin is the sheet's top-left corner; the
// device's resolution turns millimetres into dots. Nothing outside the items is painted
// (the caller whitens the sheet when it needs to).
void PaintPage(QPainter& painter, const ReportPage& page);

// The page as an image at `dotsPerInch`, on a white sheet.
QImage RenderPage(const ReportPage& page, double dotsPerInch);

}  // namespace platform::report
