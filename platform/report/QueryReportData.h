#pragma once

#include "platform/report/ReportData.h"

namespace platform::data {
class DataSet;
}

namespace platform::report {

// The rows of a query (or any dataset of the dataset library) as a report's data pipeline.
// The report moves the dataset's own cursor, so events that read the query see the record
// being printed. Positions are record numbers. A closed dataset is opened when the report
// starts.
class QueryReportData : public ReportData {
  public:
    explicit QueryReportData(platform::data::DataSet& dataSet) : dataSet_(dataSet) {}

    platform::data::DataSet& DataSet() const { return dataSet_; }

    void First() override;
    void Next() override;
    bool Eof() const override;
    QVariant FieldValue(const QString& name) const override;
    QStringList FieldNames() const override;
    // The field's DisplayFormat.
    QString FieldDisplayFormat(const QString& name) const override;
    qint64 Position() const override;
    void SetPosition(qint64 position) override;

  private:
    platform::data::DataSet& dataSet_;
};

}  // namespace platform::report
