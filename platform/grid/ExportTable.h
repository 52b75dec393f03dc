#pragma once
// What a grid export writes: the visible columns' captions, then every row the grid shows
// (all groups expanded, group rows as text), then the footer; numbers and dates as values.

#include <QString>
#include <QVector>

namespace platform::grid {

class GridTableView;

struct ExportCell {
    enum class Kind { Empty, Text, Number, Date, DateTime };
    Kind kind = Kind::Empty;
    QString text;
    double number = 0;     // numbers; dates as days since 1899-12-30
    QString numberFormat;  // spreadsheet number format ("#,##0.00", "dd/mm/yyyy")
    bool bold = false;
};

struct ExportTable {
    QString sheetName;
    QVector<int> columnWidths;  // in characters
    QVector<QVector<ExportCell>> rows;
};

// The spreadsheet number format for a grid display format (",0.00;(,0.00)" -> "#,##0.00").
QString SpreadsheetNumberFormat(const QString& displayFormat, bool isInteger);

ExportTable BuildExportTable(GridTableView& view);

}  // namespace platform::grid
