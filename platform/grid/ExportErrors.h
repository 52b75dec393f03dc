#pragma once
// The export's own error texts, through the grid toolkit's localizer.

#include <QString>

namespace platform::grid {

// "Can't create the export output file" (or its translation), naming the file and the reason.
[[noreturn]] void RaiseCannotCreateExportFile(const QString& fileName, const QString& reason = {});
// The sheet does not fit the XLS format (too many rows or a cell too large).
[[noreturn]] void RaiseExportTooLarge();

}  // namespace platform::grid
