#pragma once
// Reading every buffered row of a dataset for a view: values and display texts, field by field.

#include "platform/data/DataSet.h"

#include <QStringList>
#include <QVariant>
#include <QVector>

namespace platform::grid {

struct RecordValues {
    QVector<QVariant> values;
    QVector<QString> texts;
};

struct DatasetRows {
    QStringList fieldNames;
    QVector<platform::data::TFieldType> fieldTypes;
    QVector<RecordValues> records;  // in the dataset's order (record index = RecNo - 1)

    int fieldIndex(const QString& name) const;  // -1 when unknown (case-insensitive)
};

// The current record of an open dataset, field by field.
RecordValues ReadCurrentRecord(const platform::data::DataSet& dataSet);

// Reads every row of an open dataset in browse state and puts the cursor back where it was.
// Neither the data-aware controls nor the dataset's scroll handlers hear of the walk: a grid
// refreshing its rows must not run a screen's AfterScroll for every row.
DatasetRows ReadAllRows(platform::data::DataSet& dataSet);

}  // namespace platform::grid
