/*
 * Builds a whole compound file in memory as a header followed by numbered 512-byte sectors: the
 * stream from sector 0, then the FAT, then one directory sector. BuildCompoundFile fixes the
 * sector counts first, because header, FAT and directory all refer to the same sector numbers, and
 * joins the parts in exactly that order at the end.
 */
#include "platform/grid/CompoundFile.h"

#include "platform/grid/ExportErrors.h"

#include <QtEndian>

namespace platform::grid {

namespace {

constexpr int kSectorSize = 512;
constexpr quint32 kFreeSect = 0xFFFFFFFF;
constexpr quint32 kEndOfChain = 0xFFFFFFFE;
constexpr quint32 kFatSect = 0xFFFFFFFD;
constexpr quint32 kNoStream = 0xFFFFFFFF;
constexpr int kMiniCutoff = 4096;
constexpr int kHeaderFatEntries = 109;

void put16(QByteArray& b, int at, quint16 v) {
    qToLittleEndian(v, b.data() + at);
}
void put32(QByteArray& b, int at, quint32 v) {
    qToLittleEndian(v, b.data() + at);
}

// Names are UTF-16, cut at 31 units so that the terminating zero still fits the 64-byte field. The
// stored length is in bytes and counts that zero: "Workbook" gives (8 + 1) * 2 = 18.
QByteArray directoryEntry(const QString& name, quint8 type, quint32 child, quint32 start,
                          quint32 size) {
    QByteArray e(128, '\0');
    if (!name.isEmpty()) {
        const int chars = static_cast<int>(std::min<qsizetype>(name.size(), 31));
        for (int i = 0; i < chars; ++i) put16(e, i * 2, name.at(i).unicode());
        put16(e, 64, static_cast<quint16>((chars + 1) * 2));
    }
    e[66] = static_cast<char>(type);
    e[67] = 1;  // black
    put32(e, 68, kNoStream);
    put32(e, 72, kNoStream);
    put32(e, 76, child);
    put32(e, 116, start);
    put32(e, 120, size);
    return e;
}

}  // namespace

QByteArray BuildCompoundFile(const QString& streamName, QByteArray stream) {
    if (stream.size() < kMiniCutoff) stream.append(QByteArray(kMiniCutoff - stream.size(), '\0'));
    // The stream is filled up to whole sectors, and the directory later records this padded size:
    // 5000 bytes take 10 sectors and are recorded as 5120.
    const int streamSectors = static_cast<int>((stream.size() + kSectorSize - 1) / kSectorSize);
    stream.append(QByteArray(streamSectors * kSectorSize - stream.size(), '\0'));
    const int entriesPerFatSector = kSectorSize / 4;
    int fatSectors = 1;
    // The FAT needs an entry for each stream sector, for its own sectors and for the directory, so
    // its size depends on itself and is grown until it fits. With 128 entries a sector, 126 stream
    // sectors need 126 + 1 + 1 = 128 entries and one FAT sector; 127 need two.
    while ((streamSectors + fatSectors + 1 + entriesPerFatSector - 1) / entriesPerFatSector >
           fatSectors)
        ++fatSectors;
    // The header lists at most 109 FAT sectors, which leaves room for 13842 stream sectors, or
    // 7087104 bytes.
    if (fatSectors > kHeaderFatEntries) RaiseExportTooLarge();
    const int firstFat = streamSectors;
    const int directorySector = streamSectors + fatSectors;

    QByteArray header(kSectorSize, '\0');
    const unsigned char signature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
    for (int i = 0; i < 8; ++i) header[i] = static_cast<char>(signature[i]);
    put16(header, 24, 0x003E);  // minor version
    put16(header, 26, 0x0003);  // major version 3
    put16(header, 28, 0xFFFE);  // little-endian
    put16(header, 30, 9);       // 512-byte sectors
    put16(header, 32, 6);       // 64-byte mini sectors
    put32(header, 44, static_cast<quint32>(fatSectors));
    put32(header, 48, static_cast<quint32>(directorySector));
    put32(header, 56, kMiniCutoff);
    put32(header, 60, kEndOfChain);  // no mini FAT
    put32(header, 64, 0);
    put32(header, 68, kEndOfChain);  // no DIFAT sectors
    put32(header, 72, 0);
    for (int i = 0; i < kHeaderFatEntries; ++i)
        put32(header, 76 + i * 4, i < fatSectors ? static_cast<quint32>(firstFat + i) : kFreeSect);

    // The 0xFF fill makes every entry read as kFreeSect, so only sectors in use need writing: each
    // stream sector points to the next and the last ends the chain.
    QByteArray fat(fatSectors * kSectorSize, '\xFF');
    for (int i = 0; i < streamSectors; ++i)
        put32(fat, i * 4, i + 1 < streamSectors ? static_cast<quint32>(i + 1) : kEndOfChain);
    for (int i = 0; i < fatSectors; ++i) put32(fat, (firstFat + i) * 4, kFatSect);
    put32(fat, directorySector * 4, kEndOfChain);

    QByteArray directory;
    // Child 1 is the position of the stream's entry in this directory, so the stream must stay
    // second.
    directory += directoryEntry(QStringLiteral("Root Entry"), 5, 1, kEndOfChain, 0);
    directory += directoryEntry(streamName, 2, kNoStream, 0, static_cast<quint32>(stream.size()));
    // Four entries of 128 bytes fill the directory's single sector; these two are empty.
    for (int i = 0; i < 2; ++i) {
        QByteArray unused(128, '\0');
        put32(unused, 68, kNoStream);
        put32(unused, 72, kNoStream);
        put32(unused, 76, kNoStream);
        directory += unused;
    }
    return header + stream + fat + directory;
}

}  // namespace platform::grid
