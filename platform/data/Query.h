#pragma once

#include "platform/data/DataSet.h"
#include "platform/data/Param.h"
#include "platform/data/TextLines.h"

namespace platform::data {

class Database;
class UpdateSQL;

// A statement on a database named by DatabaseName ("Data_Base", found without regard to case)
// with its SQL held as lines and named parameters parsed from them. Open buffers every row;
// records are changed in memory under cached updates and stored by the UpdateSQL when the
// updates are applied, or, without cached updates, stored at once by the UpdateSQL. A query
// with neither is read-only.
class Query : public DataSet {
  public:
    Query() = default;
    ~Query() override;

    TextLines& SQL() { return sql_; }
    const TextLines& SQL() const { return sql_; }

    const QString& DatabaseName() const { return databaseName_; }
    void SetDatabaseName(const QString& name) { databaseName_ = name; }
    // A database given directly instead of by name (a second connection of its own).
    void SetDatabase(class Database* database) { database_ = database; }
    // The database the query runs on; raises when none has its name.
    class Database& Database() const;

    // Parameters as the current SQL names them; values of names that stay are kept when the
    // SQL changes.
    data::Params& Params();
    Param& ParamByName(const QString& name) { return Params().ParamByName(name); }
    int ParamCount() { return Params().Count(); }

    void Prepare();
    void UnPrepare() { prepared_ = false; }
    bool Prepared() const { return prepared_; }
    // Runs a statement that returns no rows (or whose rows are not wanted).
    void ExecSQL();
    int RowsAffected() const { return rowsAffected_; }

    UpdateSQL* UpdateObject() const { return updateObject_; }
    void SetUpdateObject(UpdateSQL* updateObject);

    // Runs the statement of every pending change, in the order the changes were made. Without
    // an open transaction the changes go in one transaction of their own. On an error the
    // transaction is rolled back and every change stays pending; CommitUpdates clears them.
    void ApplyUpdates();

    bool CanModify() const override;
    void databaseGone(class Database* database) override;

  protected:
    void openCursor(QList<ColumnDef>& columns, const RowSink& takeRow) override;
    void closeCursor() override;
    void checkCanModify() const override;
    void storeRecord(Row& row, bool inserting) override;
    void removeRecord(Row& row) override;

  private:
    void syncParams();
    QString statementText();
    QVariant rowValue(const Row& row, const Field& field, bool old) const;

    TextLines sql_;
    QString databaseName_;
    class Database* database_ = nullptr;  // given directly
    class Database* openOn_ = nullptr;    // where the open rows came from
    data::Params params_;
    QString parsedText_;
    bool parsedOnce_ = false;
    bool prepared_ = false;
    int rowsAffected_ = -1;
    UpdateSQL* updateObject_ = nullptr;
};

}  // namespace platform::data
