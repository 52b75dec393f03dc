#pragma once

#include "platform/report/ReportPreviewWidget.h"
#include "platform/ui/Control.h"

namespace forms {

// The report viewer as a control of a form: one page at a time in a scroll box, with zoom,
// page navigation and printing.
class ReportViewer : public platform::ui::WinControl {
  public:
    explicit ReportViewer(platform::ui::Component* owner);
    QString ClassName() const override { return QStringLiteral("TppViewer"); }

    platform::report::ReportPreviewWidget* Viewer() const { return viewer_; }

    // The scroll box's positions and their range (vertical range less the client height is
    // the bottom position).
    int VertPosition() const;
    void SetVertPosition(int position);
    int VertBottom() const;
    int VertIncrement() const;
    int HorzPosition() const;
    void SetHorzPosition(int position);
    int HorzIncrement() const;

  private:
    platform::report::ReportPreviewWidget* viewer_;
};

}  // namespace forms
