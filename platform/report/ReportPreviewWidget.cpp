/*
 * Shows a page model one page at a time, as an image inside a scroll area. Pages come in through
 * SetReport or SetPages; navigation changes the current index and the zoom setters the scale, and
 * these paths end in refresh(), which renders the page again and updates the status. The index has
 * to stay inside the page list: SetPages resets it and GotoPage clamps it. The dialog puts buttons
 * around the viewer and works from pages already generated, without needing the report.
 */
#include "platform/report/ReportPreviewWidget.h"

#include "platform/report/Output.h"
#include "platform/report/PagePainter.h"
#include "platform/report/Report.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <utility>

namespace platform::report {

// The page image on a grey background, with space around it.
class PreviewCanvas : public QWidget {
  public:
    explicit PreviewCanvas(QWidget* parent) : QWidget(parent) {}

    // The fixed size tells the scroll area how far it can scroll: a 600 x 800 image with a space
    // of 30 gives 660 x 860. A null image leaves only the space.
    void SetImage(QImage image, int space) {
        image_ = std::move(image);
        space_ = space;
        const QSize size = image_.isNull() ? QSize(0, 0) : image_.size();
        setFixedSize(size.width() + 2 * space, size.height() + 2 * space);
        update();
    }
    const QImage& Image() const { return image_; }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), palette().color(QPalette::Dark));
        if (!image_.isNull()) {
            // A shadow, three pixels right and down; the page drawn next covers everything but its
            // edge.
            painter.fillRect(QRect(space_ + 3, space_ + 3, image_.width(), image_.height()),
                             Qt::darkGray);
            painter.drawImage(QPoint(space_, space_), image_);
        }
    }

  private:
    QImage image_;
    int space_ = 0;
};

ReportPreviewWidget::ReportPreviewWidget(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    scroll_ = new QScrollArea(this);
    scroll_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    scroll_->setBackgroundRole(QPalette::Dark);
    canvas_ = new PreviewCanvas(scroll_);
    scroll_->setWidget(canvas_);
    layout->addWidget(scroll_);
}

ReportPreviewWidget::~ReportPreviewWidget() = default;

// Generate() blocks until the pages are ready, so the status is set first for OnStatusChange to
// show; refresh() replaces it afterwards. The pages are a snapshot, and later changes to the
// report appear only after another call. Null empties the viewer.
void ReportPreviewWidget::SetReport(Report* report) {
    report_ = report;
    setStatus(QStringLiteral("Gerando páginas..."));
    SetPages(report != nullptr ? report->Generate() : PageModel());
}

void ReportPreviewWidget::SetPages(PageModel pages) {
    pages_ = std::move(pages);
    // Reset before refresh(), since the old index may lie beyond the new list.
    current_ = 0;
    refresh();
    if (OnPageChange) OnPageChange(*this);
}

void ReportPreviewWidget::GotoPage(int number) {
    if (pages_.pages.empty()) return;
    // With five pages, 9 becomes index 4. PriorPage on the first page asks for 0, which clamps
    // back to the same page and ends below without an event.
    const int target = std::clamp(number, 1, PageCount()) - 1;
    if (target == current_) return;
    current_ = target;
    refresh();
    if (OnPageChange) OnPageChange(*this);
}

void ReportPreviewWidget::SetZoomSetting(TZoomSetting setting) {
    zoomSetting_ = setting;
    refresh();
}

// Also leaves the fitting modes, which would ignore the percentage. The minimum of 1 keeps the
// scale above zero.
void ReportPreviewWidget::SetZoomPercentage(int percentage) {
    zoomPercentage_ = std::max(1, percentage);
    zoomSetting_ = TZoomSetting::zsPercentage;
    refresh();
}

void ReportPreviewWidget::SetPageSpace(int pixels) {
    space_ = std::max(0, pixels);
    refresh();
}

// In the fitting modes, the viewport less the space on both sides is divided by the page's size at
// 100%: 800 pixels with a space of 30 leave 740, and A4 is about 794 wide at 96 dpi, giving 0.93.
// The whole page takes the smaller of the two ratios. The floor of 0.05 matters when the viewport
// is narrower than the space and the ratio turns negative.
double ReportPreviewWidget::EffectiveZoom() const {
    if (zoomSetting_ == TZoomSetting::zsPercentage || pages_.pages.empty())
        return zoomPercentage_ / 100.0;
    const QSizeF pageMm = pages_.pages.at(static_cast<size_t>(current_)).size;
    const double pixelsPerMm = logicalDpiX() / MmPerInch;
    const QSize viewport = scroll_->viewport()->size();
    const double byWidth = (viewport.width() - 2.0 * space_) / (pageMm.width() * pixelsPerMm);
    if (zoomSetting_ == TZoomSetting::zsPageWidth) return std::max(0.05, byWidth);
    const double byHeight = (viewport.height() - 2.0 * space_) / (pageMm.height() * pixelsPerMm);
    return std::max(0.05, std::min(byWidth, byHeight));
}

QImage ReportPreviewWidget::PageImage() const {
    return canvas_->Image();
}

bool ReportPreviewWidget::Print() {
    if (pages_.pages.empty()) return false;
    setStatus(QStringLiteral("Imprimindo..."));
    const bool printed = PrintModel(pages_, pages_.title, true);
    // Brings the page number back into the status, whether or not anything was printed.
    refresh();
    return printed;
}

void ReportPreviewWidget::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Only the fitting modes depend on the viewport, so a fixed percentage needs no new rendering.
    if (zoomSetting_ != TZoomSetting::zsPercentage) refresh();
}

void ReportPreviewWidget::refresh() {
    if (pages_.pages.empty()) {
        canvas_->SetImage(QImage(), space_);
        setStatus(QString());
        return;
    }
    // The zoom goes into the resolution, so the page is painted at its final size and not
    // stretched from another image, which keeps text sharp.
    const double dpi = logicalDpiX() * EffectiveZoom();
    canvas_->SetImage(RenderPage(pages_.pages.at(static_cast<size_t>(current_)), dpi), space_);
    setStatus(QString::fromUtf8("Página %1 de %2").arg(AbsolutePageNo()).arg(PageCount()));
}

// The new text is stored before the handler runs, so the handler reads it from Status(); an
// unchanged text raises no event.
void ReportPreviewWidget::setStatus(const QString& status) {
    if (status == status_) return;
    status_ = status;
    if (OnStatusChange) OnStatusChange(*this);
}

ReportPreviewDialog::ReportPreviewDialog(PageModel pages, QWidget* parent) : QDialog(parent) {
    auto* layout = new QVBoxLayout(this);
    auto* buttons = new QHBoxLayout;
    auto add = [&](const QString& text) {
        auto* button = new QPushButton(text, this);
        // Otherwise Enter in the dialog could press one of these buttons.
        button->setAutoDefault(false);
        buttons->addWidget(button);
        return button;
    };
    QPushButton* first = add(QStringLiteral("|<"));
    QPushButton* prior = add(QStringLiteral("<"));
    QPushButton* next = add(QStringLiteral(">"));
    QPushButton* last = add(QStringLiteral(">|"));
    QPushButton* print = add(QStringLiteral("&Imprime"));
    buttons->addStretch();
    QPushButton* close = add(QStringLiteral("&Sair"));
    layout->addLayout(buttons);
    viewer_ = new ReportPreviewWidget(this);
    layout->addWidget(viewer_);
    // This first rendering happens before the window has its size; the viewer's resizeEvent fits
    // the page again once the layout gives it one.
    viewer_->SetPages(std::move(pages));
    connect(first, &QPushButton::clicked, this, [this] { viewer_->FirstPage(); });
    connect(prior, &QPushButton::clicked, this, [this] { viewer_->PriorPage(); });
    connect(next, &QPushButton::clicked, this, [this] { viewer_->NextPage(); });
    connect(last, &QPushButton::clicked, this, [this] { viewer_->LastPage(); });
    connect(print, &QPushButton::clicked, this, [this] { viewer_->Print(); });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    resize(900, 700);
}

}  // namespace platform::report
