#pragma once

#include "platform/report/ReportData.h"

#include <QList>
#include <QVariantList>

namespace platform::report {

// Rows held in memory: the columns named at construction, rows appended in order.
class MemoryReportData : public ReportData {
  public:
    explicit MemoryReportData(QStringList fieldNames);

    // Raises EReportError when the row has more or fewer values than there are fields.
    void AddRow(const QVariantList& values);
    int RecordCount() const { return static_cast<int>(rows_.size()); }

    void First() override { current_ = 0; }
    void Next() override;
    bool Eof() const override { return current_ >= rows_.size(); }
    QVariant FieldValue(const QString& name) const override;
    QStringList FieldNames() const override { return names_; }
    qint64 Position() const override { return current_; }
    void SetPosition(qint64 position) override;

  private:
    QStringList names_;
    QList<QVariantList> rows_;
    qint64 current_ = 0;
};

}  // namespace platform::report
