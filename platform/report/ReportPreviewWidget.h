#pragma once
// The report viewer: one page at a time in a scroll box, with zoom and page navigation, and
// printing through the print dialog runner (Output.h). A preview form embeds it.

#include "platform/report/PageModel.h"

#include <QDialog>
#include <QImage>
#include <QString>
#include <QWidget>

#include <functional>

class QScrollArea;

namespace platform::report {

class Report;
class PreviewCanvas;

enum class TZoomSetting { zsPageWidth, zsWholePage, zsPercentage };

class ReportPreviewWidget : public QWidget {
    Q_OBJECT

  public:
    explicit ReportPreviewWidget(QWidget* parent = nullptr);
    ~ReportPreviewWidget() override;

    // Generates the report's pages and shows the first one.
    void SetReport(Report* report);
    Report* CurrentReport() const { return report_; }
    void SetPages(PageModel pages);
    const PageModel& Pages() const { return pages_; }

    int PageCount() const { return pages_.PageCount(); }
    // 1-based; 0 when there are no pages.
    int AbsolutePageNo() const { return pages_.pages.empty() ? 0 : current_ + 1; }
    // Goes to a page; numbers beyond the first or last page go to that page.
    void GotoPage(int number);
    void FirstPage() { GotoPage(1); }
    void PriorPage() { GotoPage(AbsolutePageNo() - 1); }
    void NextPage() { GotoPage(AbsolutePageNo() + 1); }
    void LastPage() { GotoPage(PageCount()); }

    TZoomSetting ZoomSetting() const { return zoomSetting_; }
    void SetZoomSetting(TZoomSetting setting);
    // The percentage asked for with zsPercentage (100 at start).
    int ZoomPercentage() const { return zoomPercentage_; }
    void SetZoomPercentage(int percentage);
    // The scale the page is shown at, 1.0 being its real size on the screen.
    double EffectiveZoom() const;

    // Space around the page, in pixels.
    int PageSpace() const { return space_; }
    void SetPageSpace(int pixels);

    // "Página 2 de 5", or what the viewer is doing.
    const QString& Status() const { return status_; }

    // The scroll box holding the page (its scroll bars move within the page).
    QScrollArea* ScrollBox() const { return scroll_; }
    // The current page as drawn now.
    QImage PageImage() const;

    // Prints every page (or the range the dialog gives); false when cancelled or failed.
    bool Print();

    std::function<void(ReportPreviewWidget&)> OnPageChange;
    std::function<void(ReportPreviewWidget&)> OnStatusChange;

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void refresh();
    void setStatus(const QString& status);

    Report* report_ = nullptr;
    PageModel pages_;
    int current_ = 0;
    TZoomSetting zoomSetting_ = TZoomSetting::zsPageWidth;
    int zoomPercentage_ = 100;
    int space_ = 30;
    QString status_;
    QScrollArea* scroll_ = nullptr;
    PreviewCanvas* canvas_ = nullptr;
};

// The default preview window: the viewer with buttons for the pages, zoom, printing and
// closing.
class ReportPreviewDialog : public QDialog {
    Q_OBJECT

  public:
    explicit ReportPreviewDialog(PageModel pages, QWidget* parent = nullptr);
    ReportPreviewWidget* Viewer() const { return viewer_; }

  private:
    ReportPreviewWidget* viewer_ = nullptr;
};

}  // namespace platform::report
