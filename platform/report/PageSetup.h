#pragma once

#include "platform/report/ReportTypes.h"

#include <QPageLayout>
#include <QPageSize>
#include <QSizeF>

namespace platform::report {

// The sheet a report is laid out on: paper, orientation and margins, in millimetres.
// A4 portrait with margins of 6.35 mm (a quarter inch) unless set otherwise.
class PageSetup {
  public:
    QPageSize::PageSizeId PaperSize() const { return paper_; }
    void SetPaperSize(QPageSize::PageSizeId paper) { paper_ = paper; }
    TPrinterOrientation Orientation() const { return orientation_; }
    void SetOrientation(TPrinterOrientation orientation) { orientation_ = orientation; }

    double MarginLeft() const { return left_; }
    double MarginTop() const { return top_; }
    double MarginRight() const { return right_; }
    double MarginBottom() const { return bottom_; }
    void SetMarginLeft(double mm) { left_ = mm; }
    void SetMarginTop(double mm) { top_ = mm; }
    void SetMarginRight(double mm) { right_ = mm; }
    void SetMarginBottom(double mm) { bottom_ = mm; }
    void SetMargins(double mm) { left_ = top_ = right_ = bottom_ = mm; }

    // The sheet as it lies for printing (landscape swaps width and height).
    QSizeF PageSizeMm() const;
    double PageWidth() const { return PageSizeMm().width(); }
    double PageHeight() const { return PageSizeMm().height(); }
    // Between the left and right margins.
    double PrintableWidth() const { return PageWidth() - left_ - right_; }
    double PrintableHeight() const { return PageHeight() - top_ - bottom_; }

    // The same sheet for QPrinter and QPdfWriter (no margins: the report places everything).
    QPageLayout ToPageLayout() const;

  private:
    QPageSize::PageSizeId paper_ = QPageSize::A4;
    TPrinterOrientation orientation_ = TPrinterOrientation::poPortrait;
    double left_ = 6.35;
    double top_ = 6.35;
    double right_ = 6.35;
    double bottom_ = 6.35;
};

}  // namespace platform::report
