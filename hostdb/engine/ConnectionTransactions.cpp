// Transactions of a connection: autocommit and explicit transactions, the write lock and the
// wait for it, savepoints, COMMIT/ROLLBACK/SAVEPOINT statements.
#include "hostdb/engine/Connection.h"

#include "hostdb/core/OracleError.h"
#include "hostdb/engine/SqliteStatement.h"
#include "hostdb/engine/StatementText.h"

#include <QRegularExpression>

#include <thread>

#include <sqlite3.h>

namespace hostdb {

namespace {

OracleError savepointNeverEstablished(const QString& name) {
    return OracleError(1086, QStringLiteral("savepoint '%1' never established in this session "
                                            "or is invalid")
                                 .arg(name));
}

}  // namespace

int Connection::waitForLock(void* connection, int attempts) {
    auto* self = static_cast<Connection*>(connection);
    const auto now = std::chrono::steady_clock::now();
    if (attempts == 0) self->waitStarted_ = now;
    const std::chrono::milliseconds limit = self->currentWait_.value_or(self->lockTimeout_);
    if (now - self->waitStarted_ >= limit) return 0;
    // Short naps first: the lock is usually held for one commit.
    std::this_thread::sleep_for(attempts < 20 ? std::chrono::microseconds(200)
                                              : std::chrono::microseconds(1000));
    return 1;
}

bool Connection::holdsWriteLock() const {
    // Every SQLite transaction of a connection starts with BEGIN IMMEDIATE here.
    return sqlite3_get_autocommit(db_) == 0;
}

void Connection::takeWriteLock(std::optional<std::chrono::milliseconds> wait) {
    if (holdsWriteLock()) return;
    currentWait_ = wait;
    try {
        // Every schema file at once: the transaction never has to upgrade a read lock later,
        // which SQLite refuses without waiting when another writer is committing.
        internal(QStringLiteral("BEGIN IMMEDIATE"));
    } catch (...) {
        currentWait_.reset();
        throw;
    }
    currentWait_.reset();
    for (qsizetype i = materializedSavepoints_; i < savepoints_.size(); ++i)
        internal(QStringLiteral("SAVEPOINT ") + quoteSqliteIdentifier(savepoints_[i]));
    materializedSavepoints_ = savepoints_.size();
}

void Connection::finishCall(bool succeeded) {
    // An explicit transaction goes on; so does one a savepoint opened (a block run by itself,
    // whose statements are calls of their own until it releases its savepoint).
    if (explicitTransaction_ || !savepoints_.isEmpty()) return;
    if (!holdsWriteLock()) return;
    if (!succeeded) {
        internalNoThrow(QStringLiteral("ROLLBACK"));
        endOfTransaction();
        return;
    }
    try {
        internal(QStringLiteral("COMMIT"));
    } catch (...) {
        internalNoThrow(QStringLiteral("ROLLBACK"));
        endOfTransaction();
        throw;
    }
    endOfTransaction();
}

void Connection::beginTransaction() {
    explicitTransaction_ = true;
}

bool Connection::inTransaction() const {
    return explicitTransaction_ || !savepoints_.isEmpty() || holdsWriteLock();
}

void Connection::commit() {
    // A COMMIT that cannot finish (a reader of another session holds the files past the lock
    // time-out) leaves the transaction as it was, to be committed again or rolled back.
    if (holdsWriteLock()) internal(QStringLiteral("COMMIT"));
    savepoints_.clear();
    materializedSavepoints_ = 0;
    explicitTransaction_ = false;
    endOfTransaction();
}

void Connection::rollback() {
    savepoints_.clear();
    materializedSavepoints_ = 0;
    explicitTransaction_ = false;
    if (holdsWriteLock()) internal(QStringLiteral("ROLLBACK"));
    endOfTransaction();
}

void Connection::savepoint(const QString& name) {
    const QString key = name.toUpper();
    savepoints_.append(key);
    if (holdsWriteLock()) {
        internal(QStringLiteral("SAVEPOINT ") + quoteSqliteIdentifier(key));
        materializedSavepoints_ = savepoints_.size();
    }
}

void Connection::rollbackToSavepoint(const QString& name) {
    const QString key = name.toUpper();
    const qsizetype at = savepoints_.lastIndexOf(key);
    if (at < 0) {
        savepoints_.clear();
        materializedSavepoints_ = 0;
        throw savepointNeverEstablished(key);
    }
    // One taken before the write lock has nothing written after it to undo.
    if (at < materializedSavepoints_) {
        internal(QStringLiteral("ROLLBACK TO ") + quoteSqliteIdentifier(key));
        materializedSavepoints_ = at + 1;
    }
    savepoints_.resize(at + 1);
}

void Connection::releaseSavepoint(const QString& name) {
    const QString key = name.toUpper();
    const qsizetype at = savepoints_.lastIndexOf(key);
    if (at < 0) return;  // gone with a COMMIT or ROLLBACK in between
    if (at < materializedSavepoints_) {
        internalNoThrow(QStringLiteral("RELEASE ") + quoteSqliteIdentifier(key));
        materializedSavepoints_ = at;
    }
    savepoints_.resize(at);
    // A savepoint taken outside any transaction and call (a block run by itself) was the
    // transaction: releasing it ends it, as in autocommit mode a call's end does.
    if (savepoints_.isEmpty() && depth_ == 0) finishCall(true);
}

void Connection::transactionControl(const QString& oracleSql) {
    static const QRegularExpression commit(QStringLiteral("^\\s*COMMIT(\\s+WORK)?[\\s;]*$"),
                                           QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression rollback(QStringLiteral("^\\s*ROLLBACK(\\s+WORK)?[\\s;]*$"),
                                             QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression rollbackTo(
        QStringLiteral("^\\s*ROLLBACK(?:\\s+WORK)?\\s+TO\\s+(?:SAVEPOINT\\s+)?"
                       "([A-Za-z_][A-Za-z0-9_$#]*)[\\s;]*$"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression savepointRe(
        QStringLiteral("^\\s*SAVEPOINT\\s+([A-Za-z_][A-Za-z0-9_$#]*)[\\s;]*$"),
        QRegularExpression::CaseInsensitiveOption);
    const QString text = withoutLeadingComments(oracleSql);
    if (commit.match(text).hasMatch()) return this->commit();
    if (rollback.match(text).hasMatch()) return this->rollback();
    if (const auto m = rollbackTo.match(text); m.hasMatch()) {
        return rollbackToSavepoint(m.captured(1));
    }
    if (const auto m = savepointRe.match(text); m.hasMatch()) {
        // A SAVEPOINT statement of its own opens a transaction; one inside a block belongs to
        // the block's call.
        if (depth_ == 1) explicitTransaction_ = true;
        return savepoint(m.captured(1));
    }
    throw OracleError(ora::InvalidSqlStatement, QStringLiteral("invalid SQL statement"));
}

}  // namespace hostdb
