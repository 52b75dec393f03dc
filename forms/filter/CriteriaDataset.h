#pragma once

#include "forms/filter/DBCtrlGrid.h"
#include "platform/data/MemoryDataset.h"

namespace forms {

// The rows of filter criteria, kept in memory only: connector, field, operator and two values.
// Closing it drops the rows.
class CriteriaDataset : public platform::data::MemoryDataset, public RecordValues {
  public:
    explicit CriteriaDataset(const QString& name);

    int RecordTotal() override;
    QVariant RecordValue(int record, const QString& fieldName) override;
};

}  // namespace forms
