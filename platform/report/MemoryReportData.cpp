/*
 * Serves rows through a cursor that runs from 0 to the row count, where the row count itself means
 * the end.
 */
#include "platform/report/MemoryReportData.h"

#include "platform/report/ReportTypes.h"

#include <utility>

namespace platform::report {

MemoryReportData::MemoryReportData(QStringList fieldNames) : names_(std::move(fieldNames)) {}

void MemoryReportData::AddRow(const QVariantList& values) {
    if (values.size() != names_.size())
        throw EReportError(QStringLiteral("Row has %1 values for %2 fields")
                               .arg(values.size())
                               .arg(names_.size()));
    rows_.append(values);
}

void MemoryReportData::Next() {
    if (current_ < rows_.size()) ++current_;
}

QVariant MemoryReportData::FieldValue(const QString& name) const {
    qsizetype column = -1;
    // The first match wins when two names differ only in case.
    for (qsizetype i = 0; i < names_.size() && column < 0; ++i)
        if (names_.at(i).compare(name, Qt::CaseInsensitive) == 0) column = i;
    if (column < 0) throw EReportError(QStringLiteral("Field '%1' not found").arg(name));
    // An unknown name raises even past the end; a known one gives an empty value there.
    if (Eof()) return {};
    return rows_.at(current_).at(column);
}

void MemoryReportData::SetPosition(qint64 position) {
    // With 3 rows, position 7 becomes 3, which is Eof, and -1 becomes 0.
    current_ = qBound<qint64>(0, position, rows_.size());
}

}  // namespace platform::report
