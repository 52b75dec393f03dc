/*
 * Throws the export's failures as exceptions, with texts looked up in the grid localizer by key
 * and an English text passed alongside.
 */
#include "platform/grid/ExportErrors.h"

#include "platform/core/Exception.h"
#include "platform/lang/GridLocalizer.h"

namespace platform::grid {

void RaiseCannotCreateExportFile(const QString& fileName, const QString& reason) {
    QString message =
        platform::lang::GridText(QStringLiteral("cxSCantCreateExportOutputFile"),
                                 QStringLiteral("Can't create the export output file"));
    message += QStringLiteral(" (") + fileName + QLatin1Char(')');
    // For a.xls and the reason "disk full" the message ends in " (a.xls): disk full"; without a
    // reason it stops at the bracket.
    if (!reason.isEmpty()) message += QStringLiteral(": ") + reason;
    throw platform::core::Exception(message);
}

void RaiseExportTooLarge() {
    throw platform::core::Exception(
        platform::lang::GridText(QStringLiteral("cxSExportTooLarge"),
                                 QStringLiteral("The data is too large for the XLS format")));
}

}  // namespace platform::grid
