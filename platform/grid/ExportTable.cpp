/*
 * Flattens a grid view into a table of typed cells, ready for a spreadsheet writer.
 * BuildExportTable writes the caption row, has walkNode go depth first through the view's nodes,
 * and adds the footer row last. Each record row is made by valueCell, which picks the cell's kind
 * from the field's data type and takes number formats from SpreadsheetNumberFormat. Caption,
 * group, record and footer rows all have one cell per visible column, so positions line up across
 * the sheet.
 */
#include "platform/grid/ExportTable.h"

#include "platform/core/DateTime.h"
#include "platform/grid/GridTableView.h"

#include <QDateTime>

namespace platform::grid {

namespace {

using platform::data::TFieldType;

// Counts the run of 0 and # right after the first dot and stops at any other character: "0.0#"
// gives 2, "0.0 kg" gives 1, and "0" gives 0.
int decimalsOf(const QString& section) {
    const int dot = section.indexOf(QLatin1Char('.'));
    if (dot < 0) return 0;
    int count = 0;
    for (int i = dot + 1;
         i < section.size() && (section[i] == QLatin1Char('0') || section[i] == QLatin1Char('#'));
         ++i)
        ++count;
    return count;
}

void walkNode(GridTableView& view, int nodeIndex, const std::vector<GridColumn*>& columns,
              const DatasetRows* fields, ExportTable& table);

ExportCell valueCell(GridTableView& view, int record, GridColumn& column, const DatasetRows& rows) {
    ExportCell cell;
    const int field = rows.fieldIndex(column.FieldName());
    // A column whose field is not in the dataset leaves its cell Empty, but the cell is still
    // appended, so later columns do not shift.
    if (field < 0) return cell;
    const QVariant value = rows.records.at(record).values.at(field);
    if (value.isNull() || !value.isValid()) return cell;
    switch (rows.fieldTypes.at(field)) {
        case platform::data::ftSmallint:
        case platform::data::ftInteger:
        case platform::data::ftLargeint:
        case platform::data::ftFloat:
        case platform::data::ftCurrency:
        case platform::data::ftBCD: {
            const TFieldType type = rows.fieldTypes.at(field);
            cell.kind = ExportCell::Kind::Number;
            cell.number = value.toDouble();
            cell.numberFormat = SpreadsheetNumberFormat(column.DisplayFormat(),
                                                        type == platform::data::ftSmallint ||
                                                            type == platform::data::ftInteger ||
                                                            type == platform::data::ftLargeint);
            return cell;
        }
        case platform::data::ftDate:
        case platform::data::ftDateTime: {
            const QDateTime dt = value.toDateTime();
            cell.number = platform::core::DateTimeFromQt(dt);
            // A value at midnight is a plain date unless the column's format mentions hours. So
            // 00:00 under "dd/mm/yyyy" exports as Date, and under "dd/mm/yyyy hh:mm" as DateTime.
            const bool withTime =
                dt.time() != QTime(0, 0) ||
                column.DisplayFormat().contains(QLatin1String("hh"), Qt::CaseInsensitive);
            cell.kind = withTime ? ExportCell::Kind::DateTime : ExportCell::Kind::Date;
            cell.numberFormat =
                withTime ? QStringLiteral("dd/mm/yyyy hh:mm") : QStringLiteral("dd/mm/yyyy");
            return cell;
        }
        default:
            cell.kind = ExportCell::Kind::Text;
            cell.text = view.RecordDisplayText(record, column);
            return cell;
    }
}

// Node 0 is the starting point and yields no row itself. A group yields its text row and then its
// children; a record row ends the branch, so nothing below it is exported.
void walkNode(GridTableView& view, int nodeIndex, const std::vector<GridColumn*>& columns,
              const DatasetRows* fields, ExportTable& table) {
    const ViewNode& node = view.Nodes().at(static_cast<size_t>(nodeIndex));
    if (nodeIndex != 0 && node.isGroup) {
        QVector<ExportCell> row(columns.size());
        // With no visible columns there is no first cell to hold the group text, and the row stays
        // empty.
        if (!row.isEmpty()) {
            row[0].kind = ExportCell::Kind::Text;
            row[0].text = node.groupText;
            row[0].bold = true;
        }
        table.rows.append(row);
    } else if (nodeIndex != 0) {
        QVector<ExportCell> row;
        for (GridColumn* column : columns)
            row.append(valueCell(view, node.record, *column, *fields));
        table.rows.append(row);
        return;
    }
    for (int child : node.children) walkNode(view, child, columns, fields, table);
}

}  // namespace

QString SpreadsheetNumberFormat(const QString& displayFormat, bool isInteger) {
    const QString section = displayFormat.section(QLatin1Char(';'), 0, 0);
    // Only the part before the first semicolon counts. An empty one gives "0" for integers and,
    // through -1, "General" for other numbers. ",0.00" has 2 decimals and a comma, so it becomes
    // "#,##0.00"; "0.##" also counts 2 and becomes "0.00".
    int decimals = section.isEmpty() ? (isInteger ? 0 : -1) : decimalsOf(section);
    const bool grouped = section.isEmpty() ? false : section.contains(QLatin1Char(','));
    if (decimals < 0) return QStringLiteral("General");
    QString format = grouped ? QStringLiteral("#,##0") : QStringLiteral("0");
    if (decimals > 0) format += QLatin1Char('.') + QString(decimals, QLatin1Char('0'));
    return format;
}

ExportTable BuildExportTable(GridTableView& view) {
    ExportTable table;
    // Excel accepts at most 31 characters in a sheet name, so longer view names are cut.
    table.sheetName = view.Name().isEmpty() ? QStringLiteral("Sheet1") : view.Name().left(31);
    const std::vector<GridColumn*> columns = view.VisibleColumns();
    QVector<ExportCell> header;
    for (GridColumn* column : columns) {
        ExportCell cell;
        cell.kind = ExportCell::Kind::Text;
        cell.text = column->Caption();
        cell.bold = true;
        header.append(cell);
        // Turns pixels into characters at 7 pixels each, kept between 4 and 80: a width of 80
        // gives 11, 20 gives 4 and 700 gives 80.
        table.columnWidths.append(qBound(4, column->Width() / 7, 80));
    }
    table.rows.append(header);

    // Every group is walked, expanded or not: the export shows all rows.
    const DatasetRows* fields = &view.Rows();
    walkNode(view, 0, columns, fields, table);

    if (view.HasFooter()) {
        QVector<ExportCell> footer;
        for (GridColumn* column : columns) {
            ExportCell cell;
            // Columns without a summary still add an Empty cell, which keeps the other footer
            // texts under their own columns.
            if (column->FooterKind() != SummaryKind::skNone) {
                cell.kind = ExportCell::Kind::Text;
                cell.text = view.FooterText(*column);
                cell.bold = true;
            }
            footer.append(cell);
        }
        table.rows.append(footer);
    }
    return table;
}

}  // namespace platform::grid
