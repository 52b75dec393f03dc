#pragma once
// Writes an export table as an XLSX workbook through libxlsxwriter.

#include "platform/grid/ExportTable.h"

#include <QString>

namespace platform::grid {

// Raises platform::core::Exception with libxlsxwriter's reason when the file cannot be written.
void WriteXlsxFile(const QString& fileName, const ExportTable& table);

}  // namespace platform::grid
