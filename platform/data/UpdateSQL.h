#pragma once

#include "platform/data/DataTypes.h"
#include "platform/data/TextLines.h"

#include <QVariant>

#include <functional>

namespace platform::data {

class DataSet;
class Database;
class Field;

// The insert, modify and delete statements that store a query's changed records. A parameter
// named after a field takes the field's new value; ":OLD_" followed by a field's name takes
// the value the field had when read from the database. A statement of nothing but comments
// does nothing, so records can live in memory only.
class UpdateSQL {
  public:
    UpdateSQL() = default;
    UpdateSQL(const UpdateSQL&) = delete;
    UpdateSQL& operator=(const UpdateSQL&) = delete;

    TextLines& InsertSQL() { return insertSql_; }
    TextLines& ModifySQL() { return modifySql_; }
    TextLines& DeleteSQL() { return deleteSql_; }
    TextLines& SQL(TUpdateKind kind);
    const TextLines& SQL(TUpdateKind kind) const;

    // The dataset whose records the statements store (set by Query::SetUpdateObject).
    class DataSet* DataSet() const {
        return dataSet_;
    }
    void setDataSet(class DataSet* dataSet) { dataSet_ = dataSet; }

    // Runs the statement of `kind` for the dataset's current record on `database`.
    void Apply(TUpdateKind kind, Database& database);

    // Runs the statement of `kind` with values taken from any record: `valueOf(field, old)`
    // gives a field's new value, or with old = true its value as read.
    using ValueSource = std::function<QVariant(const Field&, bool old)>;
    void applyWith(TUpdateKind kind, Database& database, const ValueSource& valueOf) const;

  private:
    TextLines insertSql_, modifySql_, deleteSql_;
    class DataSet* dataSet_ = nullptr;
};

}  // namespace platform::data
