/*
 * Manages a database connection, its transaction flag and the datasets attached to it. The
 * connection is either opened here under a generated Qt connection name or adopted from a host,
 * and Close treats the two differently: its own is closed and removed, the host's is only let go.
 * Datasets are closed before the connection goes away. Every Database also sits in a process-wide
 * registry, which serves lookup by name and checks that a pointer is still alive.
 */
#include "platform/data/Database.h"

#include "platform/data/DataErrors.h"
#include "platform/data/DataSet.h"
#include "platform/data/StatementLog.h"

#include <QSqlError>

#include <algorithm>
#include <atomic>

namespace platform::data {

namespace {

// A function-local static is built on first use, so a Database that is itself a global can
// register during static initialization.
std::vector<Database*>& registry() {
    static std::vector<Database*> databases;
    return databases;
}

// Names run platform_data_1, platform_data_2 and so on. They must differ because Qt replaces an
// existing connection when addDatabase is given its name again.
QString nextConnectionName() {
    static std::atomic<int> counter{0};
    return QStringLiteral("platform_data_%1").arg(++counter);
}

}  // namespace

Database::Database() {
    registry().push_back(this);
}

Database::Database(const QString& name) : name_(name) {
    registry().push_back(this);
}

Database::~Database() {
    try {
        Close();
    } catch (...) {
        // A destructor must not throw; a failing close leaves nothing to undo here.
    }
    // Runs even if Close threw, so attached datasets still learn that this object is going. The
    // registry entry is removed last, so exists() stays true during these calls.
    for (DataSet* dataSet : dataSets_) dataSet->databaseGone(this);
    auto& all = registry();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

// When several databases share a name, the one created first is returned.
Database* Database::FindDatabase(const QString& name) {
    for (Database* database : registry())
        if (database->name_.compare(name, Qt::CaseInsensitive) == 0) return database;
    return nullptr;
}

// Compares addresses without following the pointer, so it can be asked about a database that was
// already destroyed.
bool Database::exists(const Database* database) {
    const auto& all = registry();
    return std::find(all.begin(), all.end(), database) != all.end();
}

void Database::adopt(const QSqlDatabase& host) {
    Close();
    connection_ = host;
    adopted_ = true;
}

void Database::release() {
    if (!adopted_) return;
    CloseDataSets();
    // Dropping our copy of the handle leaves the host's connection open.
    connection_ = QSqlDatabase();
    adopted_ = false;
    inTransaction_ = false;
}

void Database::Open() {
    if (Connected()) return;
    QString driver = params_.Values(QStringLiteral("DRIVER NAME"));
    // A driver named in the parameters wins over driverName_.
    if (driver.isEmpty()) driver = driverName_;
    if (driver.isEmpty() || !QSqlDatabase::isDriverAvailable(driver))
        throw DataSetError(QStringLiteral("Database driver '%1' is not available").arg(driver));
    const QString connectionName = nextConnectionName();
    {
        // The block ends this local handle's life, leaving connection_ as the handle to drop
        // before Close removes the connection.
        QSqlDatabase db = QSqlDatabase::addDatabase(driver, connectionName);
        db.setDatabaseName(params_.Values(QStringLiteral("SERVER NAME")));
        db.setUserName(params_.Values(QStringLiteral("USER NAME")));
        db.setPassword(params_.Values(QStringLiteral("PASSWORD")));
        if (!db.open()) {
            // The error is copied out first, because the next line drops the handle it is read
            // from. Qt wants no handle left in use when removeDatabase runs.
            const DatabaseError error = DatabaseError::fromSqlError(db.lastError());
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(connectionName);
            throw error;
        }
        connection_ = db;
    }
    ownConnectionName_ = connectionName;
    adopted_ = false;
    inTransaction_ = false;
    if (AfterConnect) {
        try {
            AfterConnect(*this);
        } catch (...) {
            // A handler that throws leaves the database closed, and the caller gets the handler's
            // exception.
            Close();
            throw;
        }
    }
}

void Database::Close() {
    CloseDataSets();
    if (adopted_) {
        release();
        return;
    }
    if (ownConnectionName_.isEmpty()) return;
    // Goes straight to the driver instead of through Rollback(), so a failure here doesn't raise
    // and closing continues.
    if (inTransaction_) connection_.rollback();
    inTransaction_ = false;
    connection_.close();
    connection_ = QSqlDatabase();
    QSqlDatabase::removeDatabase(ownConnectionName_);
    ownConnectionName_.clear();
}

bool Database::Connected() const {
    return connection_.isValid() && connection_.isOpen();
}

void Database::SetConnected(bool connected) {
    if (connected)
        Open();
    else
        Close();
}

void Database::logTransaction(const QString& step) {
    LoggedStatement entry;
    entry.kind = LoggedStatement::Transaction;
    entry.databaseName = name_;
    entry.sql = step;
    StatementLog::instance().record(std::move(entry));
}

void Database::StartTransaction() {
    if (!Connected())
        throw DataSetError(QStringLiteral("Database '%1' is not connected").arg(name_));
    if (inTransaction_) throw DataSetError(QStringLiteral("Transaction already active"));
    // Logged before the driver is asked, so the log also shows attempts that failed. Commit and
    // Rollback do the same.
    logTransaction(QStringLiteral("START TRANSACTION"));
    if (!connection_.transaction()) throw DatabaseError::fromSqlError(connection_.lastError());
    inTransaction_ = true;
}

void Database::Commit() {
    if (!inTransaction_) return;
    logTransaction(QStringLiteral("COMMIT"));
    // A failed commit raises with inTransaction_ still true, so the caller can still call
    // Rollback.
    if (!connection_.commit()) throw DatabaseError::fromSqlError(connection_.lastError());
    inTransaction_ = false;
}

void Database::Rollback() {
    if (!inTransaction_) return;
    logTransaction(QStringLiteral("ROLLBACK"));
    // Cleared before the driver call, unlike in Commit: after a failed rollback the transaction
    // counts as over, and a second Rollback returns at once.
    inTransaction_ = false;
    if (!connection_.rollback()) throw DatabaseError::fromSqlError(connection_.lastError());
}

void Database::CloseDataSets() {
    // Closing runs the datasets' events, which may close others: work on a copy.
    const std::vector<DataSet*> open = dataSets_;
    // The check against the live list skips a dataset that was detached while an earlier one
    // closed.
    for (DataSet* dataSet : open)
        if (std::find(dataSets_.begin(), dataSets_.end(), dataSet) != dataSets_.end())
            dataSet->Close();
}

void Database::attachDataSet(DataSet* dataSet) {
    if (std::find(dataSets_.begin(), dataSets_.end(), dataSet) == dataSets_.end())
        dataSets_.push_back(dataSet);
}

void Database::detachDataSet(DataSet* dataSet) {
    dataSets_.erase(std::remove(dataSets_.begin(), dataSets_.end(), dataSet), dataSets_.end());
}

}  // namespace platform::data
