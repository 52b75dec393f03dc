#pragma once
// A minimal compound document (OLE2 structured storage, version 3, 512-byte sectors) holding
// one stream: what an XLS file is around its Workbook stream.

#include <QByteArray>
#include <QString>

namespace platform::grid {

// The file's bytes with `stream` stored under `streamName`. Streams shorter than the 4096-byte
// mini-stream cut-off are padded to it, so that every stream lives in regular sectors.
// Raises platform::core::Exception when the stream is too large for a header-only FAT.
QByteArray BuildCompoundFile(const QString& streamName, QByteArray stream);

}  // namespace platform::grid
