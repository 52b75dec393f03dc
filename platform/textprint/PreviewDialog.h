#pragma once

// The preview window of a closed job: its pages one below the other, zoom, and a print
// button that asks for a printer through ChoosePrinter (PrintOutput.h) and prints there.

#include "platform/textprint/DisplayList.h"
#include "platform/textprint/OutputSettings.h"

#include <QDialog>
#include <QImage>

#include <vector>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace platform::textprint {

// A page drawn at `pixelsPerPoint`, white sheet with a grey edge.
QImage RenderPageImage(const PrintedPage& page, double pixelsPerPoint);

class PreviewDialog : public QDialog {
    Q_OBJECT

  public:
    PreviewDialog(DisplayList pages, OutputSettings settings, QWidget* parent = nullptr);

    int PageCount() const { return static_cast<int>(pages_.size()); }
    // 1.0 shows a sheet at its real size on a 96 dpi screen.
    double Zoom() const { return zoom_; }
    void SetZoom(double zoom);
    void ZoomIn();
    void ZoomOut();
    // The image shown for a page (0-based).
    QImage PageImage(int index) const;

    QPushButton* PrintButton() const { return printButton_; }
    QPushButton* ZoomInButton() const { return zoomInButton_; }
    QPushButton* ZoomOutButton() const { return zoomOutButton_; }
    QPushButton* CloseButton() const { return closeButton_; }
    // Shown below the pages; tells the user when printing failed.
    QLabel* StatusLabel() const { return statusLabel_; }

    // Asks for a printer and prints every page on it; false when cancelled or failed.
    bool Print();

  private:
    void RenderPages();

    DisplayList pages_;
    OutputSettings settings_;
    double zoom_ = 1.0;
    std::vector<QLabel*> pageLabels_;
    QLabel* zoomLabel_ = nullptr;
    QLabel* statusLabel_ = nullptr;
    QPushButton* printButton_ = nullptr;
    QPushButton* zoomInButton_ = nullptr;
    QPushButton* zoomOutButton_ = nullptr;
    QPushButton* closeButton_ = nullptr;
};

}  // namespace platform::textprint
