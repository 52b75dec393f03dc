/*
 * Reads an XLS file in two layers and returns the result as one XlsWorkbook. The outer layer takes
 * the sector size and the sector table from the header; readChain follows that table to join first
 * the directory and then the Workbook stream found in it. The inner layer walks the stream's
 * records once, in file order. Fonts, formats and XFs are collected on the way, so they have to
 * come before the cells that refer to them.
 */
#include "XlsReader.h"

#include <QtEndian>

#include <cstring>
#include <stdexcept>
#include <string>

namespace gridtest {

namespace {

constexpr quint32 kEndOfChain = 0xFFFFFFFE;

quint16 u16(const QByteArray& b, qsizetype at) {
    if (at + 2 > b.size()) throw std::runtime_error("read past end");
    return qFromLittleEndian<quint16>(b.constData() + at);
}
quint32 u32(const QByteArray& b, qsizetype at) {
    if (at + 4 > b.size()) throw std::runtime_error("read past end");
    return qFromLittleEndian<quint32>(b.constData() + at);
}

// Each table entry holds the number of the next sector. The result is made of whole sectors, so a
// caller that knows the real length must trim it.
QByteArray readChain(const QByteArray& file, const std::vector<quint32>& fat, quint32 start,
                     int sectorSize) {
    QByteArray out;
    quint32 sector = start;
    int guard = 0;
    while (sector != kEndOfChain) {
        // A table that loops back on itself would never reach the end mark, so the counter stops
        // it after 1000000 sectors.
        if (sector >= fat.size() || ++guard > 1000000)
            throw std::runtime_error("broken sector chain");
        // The header takes the place of one sector, hence the + 1: with 512-byte sectors, sector 0
        // starts at 512 and sector 3 at 2048.
        const qsizetype at = (static_cast<qsizetype>(sector) + 1) * sectorSize;
        if (at + sectorSize > file.size()) throw std::runtime_error("sector past end of file");
        out.append(file.mid(at, sectorSize));
        sector = fat[sector];
    }
    return out;
}

// Starts at the flags byte, not at the length: callers read the length themselves because it is
// two bytes in some records and one in others. It counts characters, so 3 characters take 6 bytes
// when flag bit 0 is set and 3 otherwise.
QString readUnicode(const QByteArray& b, qsizetype at, int chars, qsizetype* end = nullptr) {
    const quint8 flags = static_cast<quint8>(b.at(at));
    ++at;
    QString s;
    for (int i = 0; i < chars; ++i) {
        if (flags & 1) {
            s.append(QChar(u16(b, at)));
            at += 2;
        } else {
            s.append(QChar(static_cast<quint8>(b.at(at))));
            at += 1;
        }
    }
    if (end) *end = at;
    return s;
}

}  // namespace

XlsWorkbook ReadXls(const QByteArray& file) {
    XlsWorkbook book;
    const unsigned char signature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
    if (file.size() < 512 || std::memcmp(file.constData(), signature, 8) != 0)
        throw std::runtime_error("not a compound document");
    if (u16(file, 28) != 0xFFFE) throw std::runtime_error("bad byte order mark");
    // The header stores the size as a power of two: 9 gives 512, 12 gives 4096.
    const int sectorSize = 1 << u16(file, 30);
    const quint32 fatSectors = u32(file, 44);
    const quint32 firstDirectory = u32(file, 48);
    // The header has room for 109 sector numbers, from offset 76 up to 76 + 109 * 4 = 512.
    if (fatSectors > 109) throw std::runtime_error("DIFAT sectors not supported by the reader");
    std::vector<quint32> fat;
    for (quint32 i = 0; i < fatSectors; ++i) {
        const quint32 sector = u32(file, 76 + i * 4);
        const qsizetype at = (static_cast<qsizetype>(sector) + 1) * sectorSize;
        // Order matters, since an entry's position in the joined table is the sector it describes.
        // A 512-byte sector adds 128 entries.
        for (int e = 0; e < sectorSize / 4; ++e) fat.push_back(u32(file, at + e * 4));
    }
    const QByteArray directory = readChain(file, fat, firstDirectory, sectorSize);
    QByteArray workbook;
    for (qsizetype at = 0; at + 128 <= directory.size(); at += 128) {
        const int nameBytes = u16(directory, at + 64);
        const quint8 type = static_cast<quint8>(directory.at(at + 66));
        if (type == 0) continue;
        QString name;
        // The byte count includes a two-byte terminator, which the condition leaves out:
        // "Workbook" is stored as 18 bytes and gives 8 characters.
        for (int i = 0; i + 2 < nameBytes; i += 2) name.append(QChar(u16(directory, at + i)));
        book.streamNames.append(name);
        if (type == 2 && name == QLatin1String("Workbook")) {
            const quint32 size = u32(directory, at + 120);
            // Streams shorter than 4096 bytes are stored in small sectors with a table of their
            // own, so their start number would mean nothing to readChain.
            if (size < 4096) throw std::runtime_error("workbook stream in the mini stream");
            // Cuts the padding of the last sector: a size of 5000 is read as ten 512-byte sectors,
            // 5120 bytes.
            workbook = readChain(file, fat, u32(directory, at + 116), sectorSize).left(size);
        }
    }
    if (workbook.isEmpty()) throw std::runtime_error("no Workbook stream");

    // Globals: fonts, formats, XFs, sheets.
    std::vector<bool> fontBold;
    QMap<int, QString> formats;
    std::vector<std::pair<int, int>> xfs;  // font, format
    qsizetype at = 0;
    int substream = 0;  // 0 globals, 1 first sheet, 2 done
    bool firstBof = true;
    // The second EOF raises substream to 2 and ends the loop, so cells of later sheets are not
    // read.
    while (at + 4 <= workbook.size() && substream < 2) {
        const quint16 type = u16(workbook, at);
        const quint16 length = u16(workbook, at + 2);
        const qsizetype body = at + 4;
        if (body + length > workbook.size()) throw std::runtime_error("record past end of stream");
        // Moving on before the switch lets unknown record types be skipped by their length alone.
        at = body + length;
        switch (type) {
            case 0x0809:
                if (u16(workbook, body) != 0x0600) throw std::runtime_error("not BIFF8");
                // The first BOF must be of kind 0x0005, the globals, and no later one may be.
                if (firstBof != (u16(workbook, body + 2) == 0x0005))
                    throw std::runtime_error("unexpected BOF kind");
                firstBof = false;
                break;
            case 0x000A:
                if (substream == 0)
                    book.sawGlobalsEof = true;
                else
                    book.sawSheetEof = true;
                ++substream;
                break;
            case 0x0031:
                fontBold.push_back(u16(workbook, body + 6) >= 700);
                break;
            case 0x041E: {
                const int index = u16(workbook, body);
                formats.insert(index, readUnicode(workbook, body + 4, u16(workbook, body + 2)));
                break;
            }
            case 0x00E0:
                // Cells name an XF by its position here, so each record must be kept, in order.
                xfs.emplace_back(u16(workbook, body), u16(workbook, body + 2));
                break;
            case 0x0085: {
                // The sheet's position must point at its BOF record: spreadsheet programs seek
                // there.
                const quint32 position = u32(workbook, body);
                // The position counts from the start of the stream and leads to the record header;
                // + 6 skips that header and the version to reach the kind, 0x0010 for a worksheet.
                if (u16(workbook, position) != 0x0809 || u16(workbook, position + 6) != 0x0010)
                    throw std::runtime_error("BOUNDSHEET does not point at the sheet's BOF");
                book.sheetNames.append(
                    readUnicode(workbook, body + 7, static_cast<quint8>(workbook.at(body + 6))));
                break;
            }
            case 0x0204:
            case 0x0203: {
                const int row = u16(workbook, body);
                const int column = u16(workbook, body + 2);
                const int xf = u16(workbook, body + 4);
                if (xf >= static_cast<int>(xfs.size()))
                    throw std::runtime_error("cell with unknown XF");
                XlsCell cell;
                const auto [font, format] = xfs[static_cast<size_t>(xf)];
                // So index 5 means the fifth font record, slot 4.
                const int fontSlot = font >= 4 ? font - 1 : font;  // font index 4 does not exist
                // A font index beyond the list reads as not bold, while an unknown XF or format
                // throws.
                cell.bold = fontSlot < static_cast<int>(fontBold.size()) &&
                            fontBold[static_cast<size_t>(fontSlot)];
                if (format != 0) {
                    if (!formats.contains(format))
                        throw std::runtime_error("cell with unknown format");
                    cell.numberFormat = formats.value(format);
                }
                if (type == 0x0204) {
                    cell.kind = XlsCell::Kind::Text;
                    cell.text = readUnicode(workbook, body + 8, u16(workbook, body + 6));
                } else {
                    cell.kind = XlsCell::Kind::Number;
                    quint64 bits = qFromLittleEndian<quint64>(workbook.constData() + body + 6);
                    std::memcpy(&cell.number, &bits, sizeof bits);
                }
                // A later record for the same row and column replaces the earlier one.
                book.cells.insert({row, column}, cell);
                break;
            }
            default:
                break;
        }
    }
    return book;
}

}  // namespace gridtest
