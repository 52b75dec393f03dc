/*
 * Unpacks a whole ZIP archive in memory into a map from entry name to content. ReadZip finds the
 * end record, then walks the central directory it points to, and for each entry goes to the local
 * header to locate the data. Content is stored only after its checksum matches, and the first
 * mismatch throws, so no partial map is returned.
 */
#include "ZipReader.h"

#include <QtEndian>

#include <stdexcept>

#include <zlib.h>

namespace gridtest {

namespace {

quint16 u16(const QByteArray& b, qsizetype at) {
    if (at < 0 || at + 2 > b.size()) throw std::runtime_error("zip: read past end");
    return qFromLittleEndian<quint16>(b.constData() + at);
}
quint32 u32(const QByteArray& b, qsizetype at) {
    if (at < 0 || at + 4 > b.size()) throw std::runtime_error("zip: read past end");
    return qFromLittleEndian<quint32>(b.constData() + at);
}

// Negative window bits select raw deflate data without a zlib header, as ZIP stores it. The output
// buffer has exactly the declared size, so content that is longer or shorter than declared throws.
QByteArray inflateRaw(const QByteArray& data, qsizetype expected) {
    QByteArray out(expected, '\0');
    z_stream stream{};
    if (inflateInit2(&stream, -MAX_WBITS) != Z_OK) throw std::runtime_error("zip: inflateInit2");
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
    stream.avail_in = static_cast<uInt>(data.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    const int result = inflate(&stream, Z_FINISH);
    inflateEnd(&stream);
    if (result != Z_STREAM_END || stream.total_out != static_cast<uLong>(expected))
        throw std::runtime_error("zip: inflate failed");
    return out;
}

}  // namespace

QMap<QString, QByteArray> ReadZip(const QByteArray& archive) {
    qsizetype eocd = -1;
    // The end record is 22 bytes plus a comment of up to 65535, so the search runs backwards over
    // that range. An archive under 22 bytes skips the loop and throws below.
    for (qsizetype at = archive.size() - 22; at >= 0 && at >= archive.size() - 22 - 65535; --at)
        if (u32(archive, at) == 0x06054b50) {
            eocd = at;
            break;
        }
    if (eocd < 0) throw std::runtime_error("zip: no end of central directory");
    const int entries = u16(archive, eocd + 10);
    qsizetype at = u32(archive, eocd + 16);
    QMap<QString, QByteArray> files;
    for (int i = 0; i < entries; ++i) {
        if (u32(archive, at) != 0x02014b50) throw std::runtime_error("zip: bad central header");
        const int method = u16(archive, at + 10);
        const quint32 crc = u32(archive, at + 16);
        const quint32 compressed = u32(archive, at + 20);
        const quint32 size = u32(archive, at + 24);
        const int nameLength = u16(archive, at + 28);
        const int extraLength = u16(archive, at + 30);
        const int commentLength = u16(archive, at + 32);
        const quint32 local = u32(archive, at + 42);
        const QString name = QString::fromUtf8(archive.mid(at + 46, nameLength));
        at += 46 + nameLength + extraLength + commentLength;
        if (u32(archive, local) != 0x04034b50) throw std::runtime_error("zip: bad local header");
        // The name and extra lengths are read again from the local header, as its extra field may
        // differ in length from the central one.
        const qsizetype data = local + 30 + u16(archive, local + 26) + u16(archive, local + 28);
        const QByteArray raw = archive.mid(data, compressed);
        QByteArray content;
        if (method == 0)
            content = raw;
        else if (method == 8)
            content = inflateRaw(raw, size);
        else
            throw std::runtime_error("zip: unsupported method");
        // The checksum covers the unpacked bytes, so it also checks the inflate step.
        if (crc32(0, reinterpret_cast<const Bytef*>(content.constData()),
                  static_cast<uInt>(content.size())) != crc)
            throw std::runtime_error("zip: CRC mismatch");
        files.insert(name, content);
    }
    return files;
}

}  // namespace gridtest
