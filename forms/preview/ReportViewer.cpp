/*
 * Wraps a report preview widget as a control and exposes its scroll bars as integer positions.
 * Each call reads or moves the bars directly and no position is stored here, so scrolling by the
 * user is reflected at once.
 */
#include "forms/preview/ReportViewer.h"

#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>

namespace forms {

ReportViewer::ReportViewer(platform::ui::Component* owner)
    : WinControl(owner, new platform::report::ReportPreviewWidget()),
      viewer_(static_cast<platform::report::ReportPreviewWidget*>(Widget())) {
    SetTabStop(false);
}

int ReportViewer::VertPosition() const {
    return viewer_->ScrollBox()->verticalScrollBar()->value();
}

void ReportViewer::SetVertPosition(int position) {
    QScrollBar* bar = viewer_->ScrollBox()->verticalScrollBar();
    // With a range of 0 to 500, 620 becomes 500 and -10 becomes 0.
    bar->setValue(std::clamp(position, bar->minimum(), bar->maximum()));
}

int ReportViewer::VertBottom() const {
    return viewer_->ScrollBox()->verticalScrollBar()->maximum();
}

int ReportViewer::VertIncrement() const {
    return viewer_->ScrollBox()->verticalScrollBar()->singleStep();
}

int ReportViewer::HorzPosition() const {
    return viewer_->ScrollBox()->horizontalScrollBar()->value();
}

void ReportViewer::SetHorzPosition(int position) {
    QScrollBar* bar = viewer_->ScrollBox()->horizontalScrollBar();
    bar->setValue(std::clamp(position, bar->minimum(), bar->maximum()));
}

int ReportViewer::HorzIncrement() const {
    return viewer_->ScrollBox()->horizontalScrollBar()->singleStep();
}

}  // namespace forms
