#include "platform/grid/DatasetRows.h"

#include "platform/data/Field.h"

namespace platform::grid {

using platform::data::DataSet;

int DatasetRows::fieldIndex(const QString& name) const {
    for (int i = 0; i < fieldNames.size(); ++i)
        if (fieldNames.at(i).compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

RecordValues ReadCurrentRecord(const DataSet& dataSet) {
    RecordValues record;
    const int count = dataSet.FieldCount();
    record.values.reserve(count);
    record.texts.reserve(count);
    for (int i = 0; i < count; ++i) {
        const platform::data::Field& field = dataSet.Fields(i);
        record.values.append(field.Value());
        record.texts.append(field.DisplayText());
    }
    return record;
}

namespace {

// Silences the scroll handlers and the controls for the duration of a walk.
class QuietWalk {
  public:
    explicit QuietWalk(DataSet& dataSet)
        : dataSet_(dataSet),
          before_(std::move(dataSet.BeforeScroll)),
          after_(std::move(dataSet.AfterScroll)),
          recNo_(dataSet.RecNo()) {
        dataSet_.BeforeScroll = nullptr;
        dataSet_.AfterScroll = nullptr;
        dataSet_.DisableControls();
    }
    ~QuietWalk() {
        if (recNo_ > 0) dataSet_.SetRecNo(recNo_);
        dataSet_.BeforeScroll = std::move(before_);
        dataSet_.AfterScroll = std::move(after_);
        dataSet_.EnableControls();
    }
    QuietWalk(const QuietWalk&) = delete;
    QuietWalk& operator=(const QuietWalk&) = delete;

  private:
    DataSet& dataSet_;
    DataSet::Event before_;
    DataSet::Event after_;
    int recNo_;
};

}  // namespace

DatasetRows ReadAllRows(DataSet& dataSet) {
    DatasetRows rows;
    if (!dataSet.Active()) return rows;
    for (int i = 0; i < dataSet.FieldCount(); ++i) {
        rows.fieldNames.append(dataSet.Fields(i).FieldName());
        rows.fieldTypes.append(dataSet.Fields(i).DataType());
    }
    if (dataSet.State() != platform::data::dsBrowse) return rows;
    QuietWalk walk(dataSet);
    dataSet.First();
    while (!dataSet.Eof()) {
        rows.records.append(ReadCurrentRecord(dataSet));
        dataSet.Next();
    }
    return rows;
}

}  // namespace platform::grid
