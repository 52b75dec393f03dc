/*
 * Turns an export table into BIFF8 records and wraps them in a compound document. A first pass
 * over the cells gives each distinct look an XF index; the sheet's records then refer to those
 * indices, and the globals define them in the same order. The sheet is built apart from the
 * globals, because the globals, which come first in the stream, must hold the position where the
 * sheet starts. Positions in the file carry meaning: fonts and XFs are known only by the order of
 * their records.
 */
#include "platform/grid/XlsWriter.h"

#include "platform/grid/CompoundFile.h"
#include "platform/grid/ExportErrors.h"

#include <QFile>
#include <QHash>
#include <QtEndian>

#include <cstring>

namespace platform::grid {

namespace {

constexpr quint16 kBof = 0x0809;
constexpr quint16 kEof = 0x000A;
constexpr quint16 kCodePage = 0x0042;
constexpr quint16 kWindow1 = 0x003D;
constexpr quint16 kFont = 0x0031;
constexpr quint16 kFormat = 0x041E;
constexpr quint16 kXf = 0x00E0;
constexpr quint16 kStyle = 0x0293;
constexpr quint16 kBoundSheet = 0x0085;
constexpr quint16 kDimensions = 0x0200;
constexpr quint16 kColInfo = 0x007D;
constexpr quint16 kWindow2 = 0x023E;
constexpr quint16 kLabel = 0x0204;
constexpr quint16 kNumber = 0x0203;
constexpr int kMaxLabel = 255;
constexpr int kMaxRecordData = 8224;
// Custom number formats are numbered from 164, as lower numbers belong to the built-in ones.
constexpr int kFirstCustomFormat = 164;
// XFs 0 to 14 are style XFs, so the first cell XF has index 15.
constexpr int kStyleXfs = 15;

class Bytes {
  public:
    void u8(quint8 v) { data_.append(static_cast<char>(v)); }
    void u16(quint16 v) {
        char b[2];
        qToLittleEndian(v, b);
        data_.append(b, 2);
    }
    void u32(quint32 v) {
        char b[4];
        qToLittleEndian(v, b);
        data_.append(b, 4);
    }
    // Copies the double's bits into an integer so that they can be written low byte first on any
    // machine.
    void f64(double v) {
        quint64 bits;
        std::memcpy(&bits, &v, sizeof bits);
        char b[8];
        qToLittleEndian(bits, b);
        data_.append(b, 8);
    }
    // XLUnicodeString: 16-bit length, flags, UTF-16 characters.
    void longString(const QString& s) {
        u16(static_cast<quint16>(s.size()));
        u8(1);
        for (QChar c : s) u16(c.unicode());
    }
    // ShortXLUnicodeString: 8-bit length.
    void shortString(const QString& s) {
        // The length must fit 8 bits. It counts UTF-16 units, so a character outside the basic
        // plane counts as two. The callers pass a fixed font name and a sheet name cut to 31.
        u8(static_cast<quint8>(s.size()));
        u8(1);
        for (QChar c : s) u16(c.unicode());
    }
    const QByteArray& data() const { return data_; }

  private:
    QByteArray data_;
};

// Puts the 4-byte header, type then body length, before the body. Nothing here splits a body over
// continuation records, so one above 8224 bytes raises instead.
void record(QByteArray& out, quint16 type, const QByteArray& body) {
    if (body.size() > kMaxRecordData) RaiseExportTooLarge();
    char head[4];
    qToLittleEndian(type, head);
    qToLittleEndian(static_cast<quint16>(body.size()), head + 2);
    out.append(head, 4);
    out.append(body);
}

QByteArray bof(quint16 kind) {
    Bytes b;
    b.u16(0x0600);  // BIFF8
    b.u16(kind);
    b.u16(0x0DBB);  // build
    b.u16(0x07CC);  // year
    b.u32(0);
    b.u32(0x00000006);
    return b.data();
}

QByteArray font(bool bold) {
    Bytes b;
    b.u16(200);     // 10 pt in twips
    b.u16(0);       // no italic etc.
    b.u16(0x7FFF);  // automatic colour
    b.u16(bold ? 700 : 400);
    b.u16(0);  // no super/subscript
    b.u8(0);   // no underline
    b.u8(0);   // family
    b.u8(0);   // charset
    b.u8(0);
    b.shortString(QStringLiteral("Arial"));
    return b.data();
}

QByteArray xf(quint16 fontIndex, quint16 formatIndex, bool styleXf) {
    Bytes b;
    b.u16(fontIndex);
    b.u16(formatIndex);
    b.u16(styleXf ? 0xFFF5 : 0x0001);  // style: locked, parent 0xFFF; cell: locked, parent 0
    b.u8(0x20);                        // general alignment, bottom
    b.u8(0);
    b.u8(0);
    b.u8(styleXf ? 0x00 : 0xF8);  // a cell XF's own attributes
    b.u32(0);                     // no borders
    b.u32(0);
    b.u16(0x20C0);  // pattern colours: automatic
    return b.data();
}

struct CellFormat {
    quint16 font;
    QString numberFormat;
    bool operator==(const CellFormat&) const = default;
};
// Mixes in the font so that the regular and bold variants of one pattern hash differently; equal
// formats still hash equal, as QHash requires.
size_t qHash(const CellFormat& f, size_t seed = 0) {
    return ::qHash(f.numberFormat, seed) ^ f.font;
}

}  // namespace

QByteArray BuildXlsWorkbookStream(const ExportTable& table) {
    constexpr int kMaxRows = 65536;
    constexpr int kMaxColumns = 256;
    // These limits also keep the later casts exact: the last row, 65535, and the last column, 255,
    // both fit 16 bits.
    if (table.rows.size() > kMaxRows) RaiseExportTooLarge();
    for (const auto& row : table.rows)
        if (row.size() > kMaxColumns) RaiseExportTooLarge();
    // The cell formats the table needs: each a font (regular 0, bold 5) and a number format.
    QList<CellFormat> formats;
    QHash<CellFormat, int> xfOf;
    QStringList numberFormats;
    // Gives a pattern its number format index, adding it to the list on first use. Empty and
    // "General" map to the built-in 0; the first other pattern gets 164, the next distinct one
    // 165, and a repeated one keeps its number.
    auto formatIndex = [&](const QString& pattern) -> quint16 {
        if (pattern.isEmpty() || pattern == QLatin1String("General")) return 0;
        int at = static_cast<int>(numberFormats.indexOf(pattern));
        if (at < 0) {
            numberFormats.append(pattern);
            at = static_cast<int>(numberFormats.size()) - 1;
        }
        return static_cast<quint16>(kFirstCustomFormat + at);
    };
    // Returns the XF index for a cell's look, registering the look when it is new. A text cell's
    // pattern is ignored, so all regular text shares one XF. The index is 15 plus the position in
    // formats: the third distinct look, at position 2, gets 17.
    auto cellXf = [&](const ExportCell& cell) -> quint16 {
        const CellFormat f{static_cast<quint16>(cell.bold ? 5 : 0),
                           cell.kind == ExportCell::Kind::Text ? QString() : cell.numberFormat};
        auto it = xfOf.find(f);
        if (it == xfOf.end()) {
            // Called only to register the pattern: the FORMAT records are written before the XF
            // loop asks for the index again, so a pattern first met there would have no record.
            formatIndex(f.numberFormat);
            formats.append(f);
            it = xfOf.insert(f, kStyleXfs + static_cast<int>(formats.size()) - 1);
        }
        return static_cast<quint16>(it.value());
    };
    // The default cell goes first so that XF 15 exists even for a table without cells; the column
    // records below refer to it.
    cellXf(ExportCell{});
    for (const auto& row : table.rows)
        for (const ExportCell& cell : row) cellXf(cell);

    QByteArray sheet;
    record(sheet, kBof, bof(0x0010));
    {
        int columns = 0;
        for (const auto& row : table.rows)
            columns = std::max(columns, static_cast<int>(row.size()));
        Bytes b;
        b.u32(0);
        // The row and column ends are exclusive: 3 rows give 0 and 3.
        b.u32(static_cast<quint32>(table.rows.size()));
        b.u16(0);
        b.u16(static_cast<quint16>(columns));
        b.u16(0);
        record(sheet, kDimensions, b.data());
    }
    for (int c = 0; c < table.columnWidths.size(); ++c) {
        Bytes b;
        b.u16(static_cast<quint16>(c));
        b.u16(static_cast<quint16>(c));
        // Widths are in 1/256 of a character, with two characters added: 10 becomes 12 * 256 =
        // 3072. The cap of 255 gives 65280, which still fits 16 bits, while 256 * 256 would wrap
        // to 0.
        b.u16(static_cast<quint16>(std::min(255, table.columnWidths[c] + 2) * 256));
        b.u16(kStyleXfs);
        b.u16(0);
        b.u16(0);
        record(sheet, kColInfo, b.data());
    }
    for (int r = 0; r < table.rows.size(); ++r) {
        const auto& row = table.rows[r];
        for (int c = 0; c < row.size(); ++c) {
            const ExportCell& cell = row[c];
            // An empty cell gets no record, so its bold or pattern does not reach the sheet.
            if (cell.kind == ExportCell::Kind::Empty) continue;
            Bytes b;
            b.u16(static_cast<quint16>(r));
            b.u16(static_cast<quint16>(c));
            b.u16(cellXf(cell));
            if (cell.kind == ExportCell::Kind::Text) {
                // Text beyond 255 UTF-16 units is cut off.
                b.longString(cell.text.left(kMaxLabel));
                record(sheet, kLabel, b.data());
            } else {
                b.f64(cell.number);
                record(sheet, kNumber, b.data());
            }
        }
    }
    {
        Bytes b;
        b.u16(0x06B6);  // gridlines, headers, zeros, automatic colour, outline, selected
        b.u16(0);
        b.u16(0);
        b.u16(0x0040);
        b.u16(0);
        b.u16(0);
        b.u16(0);
        b.u32(0);
        record(sheet, kWindow2, b.data());
    }
    record(sheet, kEof, {});

    QByteArray globals;
    record(globals, kBof, bof(0x0005));
    {
        Bytes b;
        b.u16(1200);  // UTF-16
        record(globals, kCodePage, b.data());
    }
    {
        Bytes b;
        b.u16(0);
        b.u16(0);
        b.u16(0x3000);
        b.u16(0x2000);
        b.u16(0x0038);
        b.u16(0);
        b.u16(0);
        b.u16(1);
        b.u16(600);
        record(globals, kWindow1, b.data());
    }
    // Font indices skip 4: the fifth FONT record is font 5, the bold one.
    for (int i = 0; i < 4; ++i) record(globals, kFont, font(false));
    record(globals, kFont, font(true));
    for (int i = 0; i < numberFormats.size(); ++i) {
        Bytes b;
        b.u16(static_cast<quint16>(kFirstCustomFormat + i));
        b.longString(numberFormats[i]);
        record(globals, kFormat, b.data());
    }
    // The style XFs must precede the cell XFs, since an XF's index is its place among these
    // records; the cell XFs then follow in the order of formats, matching the indices already in
    // the sheet.
    for (int i = 0; i < kStyleXfs; ++i) record(globals, kXf, xf(0, 0, true));
    for (const CellFormat& f : formats)
        record(globals, kXf, xf(f.font, formatIndex(f.numberFormat), false));
    {
        Bytes b;
        b.u16(0x8000);  // built-in style of XF 0
        b.u8(0);        // Normal
        b.u8(0xFF);
        record(globals, kStyle, b.data());
    }
    Bytes boundSheet;
    const QString sheetName =
        (table.sheetName.isEmpty() ? QStringLiteral("Sheet1") : table.sheetName).left(31);
    // Size of the whole BOUNDSHEET record: header 4, offset 4, two flag bytes, the name's length
    // and flag bytes, then two bytes per UTF-16 unit. It must match what is written below, or the
    // sheet offset would be wrong.
    const int boundSheetSize = 4 + 4 + 2 + 2 + static_cast<int>(sheetName.size()) * 2;
    const int eofSize = 4;
    // The sheet starts after this record and the globals' EOF. For "Sheet1" they take 24 + 4
    // bytes, so the offset is the current size plus 28. It counts from the start of the Workbook
    // stream, not of the file.
    const quint32 sheetOffset = static_cast<quint32>(globals.size() + boundSheetSize + eofSize);
    boundSheet.u32(sheetOffset);
    boundSheet.u8(0);  // visible
    boundSheet.u8(0);  // worksheet
    boundSheet.shortString(sheetName);
    record(globals, kBoundSheet, boundSheet.data());
    record(globals, kEof, {});
    return globals + sheet;
}

QByteArray BuildXlsFile(const ExportTable& table) {
    return BuildCompoundFile(QStringLiteral("Workbook"), BuildXlsWorkbookStream(table));
}

void WriteXlsFile(const QString& fileName, const ExportTable& table) {
    // The bytes are built before the file is opened, so a table that is too large raises before an
    // existing file is truncated.
    const QByteArray bytes = BuildXlsFile(table);
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        RaiseCannotCreateExportFile(fileName, file.errorString());
}

}  // namespace platform::grid
