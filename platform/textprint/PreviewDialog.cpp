/*
 * Shows a job's pages as images in a scrolling window and prints them on request. The constructor
 * builds one label per page and then calls RenderPages; later zoom changes pass through SetZoom to
 * the same method, so images, percentage and button states change together. Print draws from the
 * stored pages rather than from the images, so the zoom has no effect on paper.
 */
#include "platform/textprint/PreviewDialog.h"

#include "platform/textprint/PagePainter.h"
#include "platform/textprint/PrintOutput.h"
#include "platform/textprint/PrinterRenderer.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <cmath>

namespace platform::textprint {

namespace {

constexpr double kScreenPixelsPerPoint = 96.0 / 72.0;
// Must stay in ascending order for the binary searches in ZoomIn and ZoomOut; the first and last
// entries are also the limits of SetZoom.
constexpr std::array<double, 9> kZoomSteps{0.25, 0.5, 0.75, 1.0, 1.25, 1.5, 2.0, 3.0, 4.0};

}  // namespace

QImage RenderPageImage(const PrintedPage& page, double pixelsPerPoint) {
    const QSizeF sheet = SheetSizePt(page) * pixelsPerPoint;
    // At least one pixel each way, because a QImage of zero size is null and cannot be painted on.
    QImage image(std::max(1, static_cast<int>(std::ceil(sheet.width()))),
                 std::max(1, static_cast<int>(std::ceil(sheet.height()))), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setPen(QColor(Qt::gray));
    // The sheet's outline is drawn before scaling, so it stays one pixel wide at any zoom; the
    // rectangle is shrunk by one because drawRect puts its right and bottom edges one pixel
    // further out.
    painter.drawRect(image.rect().adjusted(0, 0, -1, -1));
    painter.scale(pixelsPerPoint, pixelsPerPoint);
    PaintPage(painter, page);
    return image;
}

PreviewDialog::PreviewDialog(DisplayList pages, OutputSettings settings, QWidget* parent)
    : QDialog(parent), pages_(std::move(pages)), settings_(std::move(settings)) {
    const QString caption =
        !settings_.captionPreview.isEmpty() ? settings_.captionPreview : settings_.titulo;
    setWindowTitle(caption);
    resize(900, 700);

    auto* toolBar = new QHBoxLayout;
    printButton_ = new QPushButton(QString::fromUtf8("&Imprimir"), this);
    zoomOutButton_ = new QPushButton(QStringLiteral("Zoom -"), this);
    zoomInButton_ = new QPushButton(QStringLiteral("Zoom +"), this);
    zoomLabel_ = new QLabel(this);
    closeButton_ = new QPushButton(QStringLiteral("&Fechar"), this);
    auto* pagesLabel = new QLabel(QString::fromUtf8("Páginas: %1").arg(pages_.size()), this);
    toolBar->addWidget(printButton_);
    toolBar->addWidget(zoomOutButton_);
    toolBar->addWidget(zoomInButton_);
    toolBar->addWidget(zoomLabel_);
    toolBar->addStretch();
    toolBar->addWidget(pagesLabel);
    toolBar->addWidget(closeButton_);

    // Created without a parent; the scroll area takes ownership in setWidget.
    auto* sheets = new QWidget;
    auto* sheetsLayout = new QVBoxLayout(sheets);
    sheetsLayout->setSpacing(12);
    for (std::size_t i = 0; i < pages_.size(); ++i) {
        auto* label = new QLabel(sheets);
        label->setAlignment(Qt::AlignCenter);
        sheetsLayout->addWidget(label);
        // Label i belongs to page i, which RenderPages and PageImage depend on.
        pageLabels_.push_back(label);
    }
    sheetsLayout->addStretch();
    auto* scroll = new QScrollArea(this);
    scroll->setWidget(sheets);
    scroll->setWidgetResizable(true);
    scroll->setBackgroundRole(QPalette::Dark);

    statusLabel_ = new QLabel(this);
    statusLabel_->setVisible(false);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(toolBar);
    layout->addWidget(scroll, 1);
    layout->addWidget(statusLabel_);

    connect(printButton_, &QPushButton::clicked, this, [this] { Print(); });
    connect(zoomInButton_, &QPushButton::clicked, this, [this] { ZoomIn(); });
    connect(zoomOutButton_, &QPushButton::clicked, this, [this] { ZoomOut(); });
    connect(closeButton_, &QPushButton::clicked, this, &QDialog::accept);

    // Comes last because it uses the page labels, the zoom label and both zoom buttons.
    RenderPages();
}

// Values between two steps are accepted as they are; only the ends are enforced.
void PreviewDialog::SetZoom(double zoom) {
    zoom_ = std::clamp(zoom, kZoomSteps.front(), kZoomSteps.back());
    RenderPages();
}

void PreviewDialog::ZoomIn() {
    // The first step above the current zoom: 1.0 and 1.1 both go to 1.25. The tolerance keeps a
    // zoom a hair below a step from moving to that same step.
    const auto next = std::upper_bound(kZoomSteps.begin(), kZoomSteps.end(), zoom_ + 1e-9);
    if (next != kZoomSteps.end()) SetZoom(*next);
}

void PreviewDialog::ZoomOut() {
    // The step before the first one not below the current zoom: 1.0 goes to 0.75 and 1.1 goes to
    // 1.0.
    const auto below = std::lower_bound(kZoomSteps.begin(), kZoomSteps.end(), zoom_ - 1e-9);
    if (below != kZoomSteps.begin()) SetZoom(*(below - 1));
}

// The image has the current zoom's size; an index out of range makes at() throw.
QImage PreviewDialog::PageImage(int index) const {
    const QLabel* label = pageLabels_.at(static_cast<std::size_t>(index));
    return label->pixmap().toImage();
}

void PreviewDialog::RenderPages() {
    // Every page is redrawn on each zoom change, so the cost grows with the length of the job.
    for (std::size_t i = 0; i < pages_.size(); ++i) {
        pageLabels_[i]->setPixmap(
            QPixmap::fromImage(RenderPageImage(pages_[i], zoom_ * kScreenPixelsPerPoint)));
    }
    zoomLabel_->setText(QStringLiteral("%1%").arg(std::lround(zoom_ * 100)));
    zoomInButton_->setEnabled(zoom_ < kZoomSteps.back());
    zoomOutButton_->setEnabled(zoom_ > kZoomSteps.front());
}

bool PreviewDialog::Print() {
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(settings_.titulo);
    printer.setCopyCount(settings_.copias);
    // Leaves without a message and with the status line untouched, unlike a failed print.
    if (!ChoosePrinter(printer, this)) return false;
    const bool printed = PrintPages(pages_, printer, settings_.ajustaAoPapel);
    statusLabel_->setText(printed ? QString() : QString::fromUtf8("Não foi possível imprimir."));
    // A successful print also hides the message of an earlier failure.
    statusLabel_->setVisible(!printed);
    return printed;
}

}  // namespace platform::textprint
