/*
 * Derives the sheet from the stored paper and orientation anew on each call, so there is no cached
 * size to update.
 */
#include "platform/report/PageSetup.h"

#include <QMarginsF>

namespace platform::report {

QSizeF PageSetup::PageSizeMm() const {
    const QSizeF portrait = QPageSize(paper_).size(QPageSize::Millimeter);
    if (orientation_ == TPrinterOrientation::poLandscape)
        return {portrait.height(), portrait.width()};
    return portrait;
}

// QPageLayout turns the sheet itself, so it gets the paper's own size; passing the swapped one
// would turn it twice.
QPageLayout PageSetup::ToPageLayout() const {
    return QPageLayout(QPageSize(paper_),
                       orientation_ == TPrinterOrientation::poLandscape ? QPageLayout::Landscape
                                                                        : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

}  // namespace platform::report
