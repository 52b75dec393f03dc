#pragma once
// Writes an export table as an Excel 97-2003 workbook (BIFF8 in a compound document): one
// sheet, text as LABEL records, numbers and dates as NUMBER records whose cell format carries
// the number or date pattern.

#include "platform/grid/ExportTable.h"

#include <QByteArray>
#include <QString>

namespace platform::grid {

// The Workbook stream alone (BIFF8 records from the globals' BOF to the sheet's EOF).
QByteArray BuildXlsWorkbookStream(const ExportTable& table);
// The whole file's bytes.
QByteArray BuildXlsFile(const ExportTable& table);
// Writes the file; raises platform::core::Exception when it cannot be written.
void WriteXlsFile(const QString& fileName, const ExportTable& table);

}  // namespace platform::grid
