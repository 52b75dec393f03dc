/*
 * Runs SQL on a database given directly or found by name, and writes edited rows back. The
 * statement is parsed again whenever its text has changed, before parameters are handed out or
 * anything runs. Opening a cursor registers the query with its database; closing or destroying it
 * undoes that. Edits go at once through the update object or, with cached updates, wait for
 * ApplyUpdates to send them together in a transaction.
 */
#include "platform/data/Query.h"

#include "platform/data/DataErrors.h"
#include "platform/data/Database.h"
#include "platform/data/SqlParameters.h"
#include "platform/data/StatementRunner.h"
#include "platform/data/TransactionScope.h"
#include "platform/data/UpdateSQL.h"
#include "platform/data/ValueConvert.h"

#include <QSqlField>
#include <QSqlRecord>

namespace platform::data {

Query::~Query() {
    if (openOn_) openOn_->detachDataSet(this);
    // The update object may have been given to another dataset since, so its link is cleared only
    // if it still points here.
    if (updateObject_ && updateObject_->DataSet() == this) updateObject_->setDataSet(nullptr);
}

class Database& Query::Database() const {
    // The pointer is tested with exists before use, because the database may have been destroyed;
    // the name is then the fallback.
    if (database_ && data::Database::exists(database_)) return *database_;
    class Database* found = data::Database::FindDatabase(databaseName_);
    if (!found) throw DataSetError(QStringLiteral("Database '%1' not found").arg(databaseName_));
    return *found;
}

void Query::syncParams() {
    const QString text = sql_.joined();
    // The flag forces the first parse, as an empty statement could otherwise pass for one already
    // parsed.
    if (parsedOnce_ && text == parsedText_) return;
    // Parameters still named in the new text keep their values, but references to dropped ones
    // become invalid.
    params_.reshape(parseStatement(text).names);
    parsedText_ = text;
    parsedOnce_ = true;
    prepared_ = false;
}

data::Params& Query::Params() {
    syncParams();
    return params_;
}

QString Query::statementText() {
    syncParams();
    if (parseStatement(parsedText_).blank) raise(QStringLiteral("No SQL statement available"));
    return parsedText_;
}

void Query::Prepare() {
    statementText();
    prepared_ = true;
}

void Query::ExecSQL() {
    const QString text = statementText();
    class Database& database = connectedDatabase(database_, databaseName_);
    // No row sink is passed and the query is not attached to the database, unlike in openCursor.
    const StatementResult result = runStatement(database, text, params_);
    rowsAffected_ = result.rowsAffected;
}

void Query::openCursor(QList<ColumnDef>& columns, const RowSink& takeRow) {
    const QString text = statementText();
    class Database& database = connectedDatabase(database_, databaseName_);
    // The sink is handed over here, but columns is filled only after this returns, so the sink
    // cannot rely on it.
    const StatementResult result = runStatement(database, text, params_, takeRow);
    for (int i = 0; i < result.record.count(); ++i) {
        const QSqlField column = result.record.field(i);
        ColumnDef def;
        def.name = column.name();
        def.type = convert::typeOf(column.metaType());
        // Drivers report an unknown length as a negative number, which becomes 0.
        def.size = column.length() > 0 ? column.length() : 0;
        columns.append(def);
    }
    rowsAffected_ = result.rowsAffected;
    // Attaching comes last, so a statement that raises leaves the query unregistered.
    openOn_ = &database;
    database.attachDataSet(this);
}

void Query::closeCursor() {
    if (openOn_) openOn_->detachDataSet(this);
    openOn_ = nullptr;
}

// Drops the pointers without detaching, so closeCursor and the destructor no longer touch that
// database. Later lookups go by name.
void Query::databaseGone(class Database* database) {
    if (database == openOn_) openOn_ = nullptr;
    if (database == database_) database_ = nullptr;
}

void Query::SetUpdateObject(UpdateSQL* updateObject) {
    if (updateObject_ && updateObject_->DataSet() == this) updateObject_->setDataSet(nullptr);
    updateObject_ = updateObject;
    if (updateObject_) updateObject_->setDataSet(this);
}

bool Query::CanModify() const {
    return CachedUpdates() || updateObject_ != nullptr;
}

void Query::checkCanModify() const {
    if (!CanModify()) raise(QStringLiteral("Cannot modify a read-only dataset"));
}

QVariant Query::rowValue(const Row& row, const Field& field, bool old) const {
    // A calculated field is read from the current values even when the old one is asked for.
    if (old && !field.Calculated()) return row.original.value(field.Index());
    return row.values.value(field.Index());
}

void Query::storeRecord(Row& row, bool inserting) {
    if (CachedUpdates()) {
        DataSet::storeRecord(row, inserting);
        return;
    }
    // With cached updates off, passing this check means updateObject_ is set, so it can be used
    // below without a test.
    checkCanModify();
    class Database& database = connectedDatabase(database_, databaseName_);
    // The database is written first: if this raises, the base class does not store the row.
    updateObject_->applyWith(
        inserting ? ukInsert : ukModify, database,
        [&](const Field& field, bool old) { return rowValue(row, field, old); });
    DataSet::storeRecord(row, inserting);
}

void Query::removeRecord(Row& row) {
    if (CachedUpdates()) {
        DataSet::removeRecord(row);
        return;
    }
    checkCanModify();
    class Database& database = connectedDatabase(database_, databaseName_);
    updateObject_->applyWith(ukDelete, database, [&](const Field& field, bool old) {
        return rowValue(row, field, old);
    });
}

void Query::ApplyUpdates() {
    checkActive();
    if (!CachedUpdates()) raise(QStringLiteral("Cached updates not enabled"));
    // Must precede pendingRows, which returns pointers to rows: the record state has to be settled
    // before they are taken.
    CheckBrowseMode();
    const QList<const Row*> changes = pendingRows();
    // With nothing pending, neither an update object nor a connection is needed.
    if (changes.isEmpty()) return;
    if (!updateObject_) raise(QStringLiteral("No update object to apply the cached updates"));
    class Database& database = connectedDatabase(database_, databaseName_);
    TransactionScope transaction(database);
    for (const Row* row : changes) {
        // Any status other than inserted or deleted is sent as a modification, so pendingRows must
        // return only changed rows.
        const TUpdateKind kind = row->status == usInserted  ? ukInsert
                                 : row->status == usDeleted ? ukDelete
                                                            : ukModify;
        updateObject_->applyWith(kind, database, [&](const Field& field, bool old) {
            return rowValue(*row, field, old);
        });
    }
    // Reached only when every row was applied; an error in the loop leaves the scope without a
    // commit.
    transaction.Commit();
}

}  // namespace platform::data
