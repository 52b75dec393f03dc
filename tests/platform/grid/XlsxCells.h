#pragma once
// Test-side reading of the first sheet of an XLSX file.

#include <QMap>
#include <QString>

namespace gridtest {

// Cell reference ("B3") -> text: shared strings resolved, numbers as written; empty when the
// file does not read.
QMap<QString, QString> ReadXlsxCells(const QString& path);

}  // namespace gridtest
