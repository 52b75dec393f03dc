/*
 * Opens a dataset that has no database behind it by turning its field definitions into columns;
 * the row sink is unused, so no rows are delivered, and having no definitions raises an error.
 */
#include "platform/data/MemoryDataset.h"

#include "platform/data/DataErrors.h"

namespace platform::data {

void MemoryDataset::openCursor(QList<ColumnDef>& columns, const RowSink&) {
    if (fieldDefs_.Count() == 0) raise(QStringLiteral("Missing data provider or data packet"));
    for (int i = 0; i < fieldDefs_.Count(); ++i) {
        const FieldDef& def = fieldDefs_.Items(i);
        ColumnDef column;
        column.name = def.Name;
        column.type = def.DataType;
        column.size = def.Size;
        column.required = def.Required;
        columns.append(column);
    }
}

}  // namespace platform::data
