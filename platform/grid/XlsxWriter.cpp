/*
 * Fills a libxlsxwriter workbook cell by cell and has the library write the file when the workbook
 * is closed. A smart pointer owns the workbook while errors can interrupt the filling; at the end
 * ownership is given up so that the result of closing can be checked.
 */
#include "platform/grid/XlsxWriter.h"

#include "platform/grid/ExportErrors.h"

#include <QHash>

#include <xlsxwriter.h>

#include <memory>

namespace platform::grid {

namespace {

// Closes the workbook when an error leaves WriteXlsxFile early, since closing is also what frees
// it. The result is dropped because another error is already on its way.
struct WorkbookCloser {
    void operator()(lxw_workbook* workbook) const {
        if (workbook) workbook_close(workbook);
    }
};

void check(lxw_error error, const QString& fileName) {
    if (error != LXW_NO_ERROR)
        RaiseCannotCreateExportFile(fileName, QString::fromUtf8(lxw_strerror(error)));
}

}  // namespace

void WriteXlsxFile(const QString& fileName, const ExportTable& table) {
    const QByteArray path = fileName.toLocal8Bit();
    std::unique_ptr<lxw_workbook, WorkbookCloser> workbook(workbook_new(path.constData()));
    if (!workbook) RaiseCannotCreateExportFile(fileName);
    const QByteArray sheetName =
        (table.sheetName.isEmpty() ? QStringLiteral("Sheet1") : table.sheetName).toUtf8();
    lxw_worksheet* sheet = workbook_add_worksheet(workbook.get(), sheetName.constData());
    // The library returns null for a name it refuses, such as one longer than 31 characters.
    if (!sheet) RaiseCannotCreateExportFile(fileName);

    QHash<QString, lxw_format*> formats;
    // Creates one format per distinct look and reuses it. A bold "0.00" has the key "0.00|b"; a
    // regular cell without a pattern has an empty key and gets null, the default format. The
    // workbook owns the formats.
    auto formatOf = [&](const ExportCell& cell) -> lxw_format* {
        const QString pattern = cell.kind == ExportCell::Kind::Text ? QString() : cell.numberFormat;
        const QString key = pattern + (cell.bold ? QStringLiteral("|b") : QString());
        if (key.isEmpty()) return nullptr;
        auto it = formats.find(key);
        if (it != formats.end()) return it.value();
        lxw_format* format = workbook_add_format(workbook.get());
        if (!pattern.isEmpty() && pattern != QLatin1String("General"))
            format_set_num_format(format, pattern.toUtf8().constData());
        if (cell.bold) format_set_bold(format);
        formats.insert(key, format);
        return format;
    };

    for (int c = 0; c < table.columnWidths.size(); ++c)
        worksheet_set_column(sheet, static_cast<lxw_col_t>(c), static_cast<lxw_col_t>(c),
                             table.columnWidths[c] + 2, nullptr);
    for (int r = 0; r < table.rows.size(); ++r) {
        const auto& row = table.rows[r];
        for (int c = 0; c < row.size(); ++c) {
            const ExportCell& cell = row[c];
            const auto rr = static_cast<lxw_row_t>(r);
            const auto cc = static_cast<lxw_col_t>(c);
            switch (cell.kind) {
                case ExportCell::Kind::Empty:
                    break;
                case ExportCell::Kind::Text:
                    check(worksheet_write_string(sheet, rr, cc, cell.text.toUtf8().constData(),
                                                 formatOf(cell)),
                          fileName);
                    break;
                case ExportCell::Kind::Number:
                case ExportCell::Kind::Date:
                case ExportCell::Kind::DateTime:
                    // Dates go in as plain numbers; only the pattern in the format makes them show
                    // as dates.
                    check(worksheet_write_number(sheet, rr, cc, cell.number, formatOf(cell)),
                          fileName);
                    break;
            }
        }
    }
    // workbook_close frees the workbook even when it fails, so the pointer must let go first, or
    // the raise in check would close it a second time.
    lxw_workbook* raw = workbook.release();
    check(workbook_close(raw), fileName);
}

}  // namespace platform::grid
