/*
 * Lays out a query result as fixed-width text in two passes. The first turns each value into its
 * cell text and records the widest per column; the second pads header, rule and rows to those
 * widths. Padding has to wait because a later row can still widen a column.
 */
#include "hostdb/shell/ResultTable.h"

#include <QDateTime>
#include <QStringList>

namespace hostdb {

namespace {

QString cellText(const QVariant& value) {
    if (!value.isValid() || value.isNull()) return {};
    switch (value.typeId()) {
        case QMetaType::QDateTime:
            return value.toDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
        case QMetaType::Double:
            // Fifteen significant digits hide binary rounding: 0.1 + 0.2 prints as 0.3. From 1e15
            // upwards the 'g' format switches to an exponent.
            return QString::number(value.toDouble(), 'g', 15);
        case QMetaType::QByteArray:
            return QStringLiteral("<%1 bytes>").arg(value.toByteArray().size());
        default:
            // A line feed inside a value would break its row across lines.
            return value.toString().replace(QLatin1Char('\n'), QLatin1Char(' '));
    }
}

}  // namespace

QString formatResultTable(const ResultSet& result) {
    const int columns = static_cast<int>(result.columns.size());
    QVector<QStringList> cells;
    QVector<int> widths(columns);
    // Starting from the header keeps columns readable when there are no rows. A column ID holding
    // 7 and 1250 starts at 2 and ends at 4.
    for (int c = 0; c < columns; ++c) widths[c] = static_cast<int>(result.columns[c].name.size());
    for (const QVariantList& row : result.rows) {
        QStringList line;
        for (int c = 0; c < columns; ++c) {
            // value(c) gives an invalid QVariant past the end of a short row, which becomes an
            // empty cell.
            line.append(cellText(row.value(c)));
            widths[c] = std::max(widths[c], static_cast<int>(line.last().size()));
        }
        cells.append(line);
    }
    // Alignment follows the column's declared type, not the single value, so header and cells line
    // up on the same side.
    auto numeric = [&](int c) { return result.columns[c].type == ColumnType::Number; };
    QString out;
    QStringList header;
    QStringList rule;
    for (int c = 0; c < columns; ++c) {
        header.append(numeric(c) ? result.columns[c].name.rightJustified(widths[c])
                                 : result.columns[c].name.leftJustified(widths[c]));
        rule.append(QString(widths[c], QLatin1Char('-')));
    }
    QString title = header.join(QLatin1Char(' '));
    while (title.endsWith(QLatin1Char(' '))) title.chop(1);
    out += title + QLatin1Char('\n') + rule.join(QLatin1Char(' ')) + QLatin1Char('\n');
    for (const QStringList& line : cells) {
        QStringList padded;
        for (int c = 0; c < columns; ++c) {
            padded.append(numeric(c) ? line[c].rightJustified(widths[c])
                                     : line[c].leftJustified(widths[c]));
        }
        QString text = padded.join(QLatin1Char(' '));
        while (text.endsWith(QLatin1Char(' '))) text.chop(1);
        out += text + QLatin1Char('\n');
    }
    out += QStringLiteral("\n%1 row(s) selected.\n").arg(result.rows.size());
    return out;
}

}  // namespace hostdb
