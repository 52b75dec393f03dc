#pragma once
// Test-side reader of ZIP archives (XLSX files): the central directory and the stored or
// deflated entries, inflated with zlib.

#include <QByteArray>
#include <QMap>
#include <QString>

namespace gridtest {

// Entry name -> contents. Throws std::runtime_error when the archive does not read.
QMap<QString, QByteArray> ReadZip(const QByteArray& archive);

}  // namespace gridtest
