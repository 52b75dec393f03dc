/*
 * Forwards a report's cursor calls to a dataset and keeps no position of its own, so both share
 * one current record.
 */
#include "platform/report/QueryReportData.h"

#include "platform/data/DataSet.h"
#include "platform/report/ReportTypes.h"

namespace platform::report {

// The one call here that opens the dataset, hence the first to make.
void QueryReportData::First() {
    if (!dataSet_.Active()) dataSet_.Open();
    dataSet_.First();
}

void QueryReportData::Next() {
    dataSet_.Next();
}

// A closed dataset counts as finished, which ends a loop over its rows.
bool QueryReportData::Eof() const {
    return !dataSet_.Active() || dataSet_.Eof();
}

QVariant QueryReportData::FieldValue(const QString& name) const {
    const platform::data::Field* field = dataSet_.FindField(name);
    if (field == nullptr) throw EReportError(QStringLiteral("Field '%1' not found").arg(name));
    return field->Value();
}

// Unlike FieldValue, an unknown name gives an empty format, not an exception.
QString QueryReportData::FieldDisplayFormat(const QString& name) const {
    const platform::data::Field* field = dataSet_.FindField(name);
    return field != nullptr ? field->DisplayFormat() : QString();
}

QStringList QueryReportData::FieldNames() const {
    return dataSet_.FieldNames();
}

qint64 QueryReportData::Position() const {
    return dataSet_.RecNo();
}

// No move when already on that record.
void QueryReportData::SetPosition(qint64 position) {
    if (position != dataSet_.RecNo()) dataSet_.SetRecNo(static_cast<int>(position));
}

}  // namespace platform::report
