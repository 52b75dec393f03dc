#pragma once

#include "platform/data/DataSet.h"

namespace platform::data {

struct FieldDef {
    QString Name;
    TFieldType DataType = ftUnknown;
    int Size = 0;
    bool Required = false;
};

class FieldDefList {
  public:
    void Add(const QString& name, TFieldType type, int size = 0, bool required = false) {
        items_.append(FieldDef{name, type, size, required});
    }
    int Count() const { return static_cast<int>(items_.size()); }
    const FieldDef& Items(int index) const { return items_.at(index); }
    void Clear() { items_.clear(); }

  private:
    QList<FieldDef> items_;
};

// A dataset that lives in memory only (a client dataset): fields from FieldDefs made in
// code, rows appended and edited by code or controls, the same navigation, states, events
// and field access as a query. Posting keeps the record; closing drops the rows.
class MemoryDataset : public DataSet {
  public:
    FieldDefList& FieldDefs() { return fieldDefs_; }
    // Opens the dataset empty with the FieldDefs' fields.
    void CreateDataSet() { Open(); }
    // Drops every row, staying open.
    void EmptyDataSet() { clearRows(); }

  protected:
    void openCursor(QList<ColumnDef>& columns, const RowSink& takeRow) override;

  private:
    FieldDefList fieldDefs_;
};

}  // namespace platform::data
