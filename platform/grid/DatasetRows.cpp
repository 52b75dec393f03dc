/*
 * Takes a snapshot of a dataset: field names and types first, then one record for each stop of the
 * row walk, filled by ReadCurrentRecord. Names, types, values and texts all follow the dataset's
 * field order, so the position fieldIndex returns can be used in any of these lists.
 */
#include "platform/grid/DatasetRows.h"

#include "platform/data/Field.h"
#include "platform/data/QuietWalk.h"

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

DatasetRows ReadAllRows(DataSet& dataSet) {
    DatasetRows rows;
    if (!dataSet.Active()) return rows;
    for (int i = 0; i < dataSet.FieldCount(); ++i) {
        rows.fieldNames.append(dataSet.Fields(i).FieldName());
        rows.fieldTypes.append(dataSet.Fields(i).DataType());
    }
    // Outside browse state the result still carries names and types but no records, so a caller
    // can look up fields in it.
    if (dataSet.State() != platform::data::dsBrowse) return rows;
    platform::data::walkRowsQuietly(dataSet,
                                    [&] { rows.records.append(ReadCurrentRecord(dataSet)); });
    return rows;
}

}  // namespace platform::grid
