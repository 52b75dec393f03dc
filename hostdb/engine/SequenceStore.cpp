/*
 * Hands out sequence numbers from a SQLite file of its own, through one connection that the object
 * holds from constructor to destructor. The methods lock the same mutex, so threads sharing the
 * store use the connection one at a time. Each row keeps the last number taken: create() stores
 * one step before the start, and next() advances the row and returns the result.
 */
#include "hostdb/engine/SequenceStore.h"

#include "hostdb/core/OracleError.h"
#include "hostdb/engine/DatabaseFiles.h"
#include "hostdb/engine/SqliteStatement.h"

#include <QMutexLocker>

#include <sqlite3.h>

namespace hostdb {

SequenceStore::SequenceStore(const QString& path) : db_(openDatabaseFile(path, true)) {
    try {
        // Checked before the first write, so a damaged file is reported rather than changed.
        checkFileIntegrity(db_, path);
        // LAST_NUMBER is the number handed out last: a new sequence starting at S holds
        // S - INCREMENT_BY. Every number taken is on disk before it is used (synchronous
        // FULL): after a crash no number already stored in a row is handed out again.
        SqliteStatement::execScript(
            db_, QStringLiteral("PRAGMA journal_mode=WAL;"
                                "PRAGMA synchronous=FULL;"
                                "CREATE TABLE IF NOT EXISTS HOSTDB_SEQUENCE("
                                "SCHEMA_NAME TEXT NOT NULL, NAME TEXT NOT NULL, "
                                "LAST_NUMBER INTEGER NOT NULL, INCREMENT_BY INTEGER NOT NULL, "
                                "PRIMARY KEY (SCHEMA_NAME, NAME));"));
    } catch (...) {
        // The destructor does not run when a constructor throws, so the handle has to be closed
        // here.
        sqlite3_close(db_);
        db_ = nullptr;
        throw;
    }
}

SequenceStore::~SequenceStore() {
    sqlite3_close(db_);
}

void SequenceStore::create(const QString& schema, const QString& name, qlonglong start,
                           qlonglong increment) {
    QMutexLocker lock(&mutex_);
    SqliteStatement insert(db_, QStringLiteral("INSERT INTO HOSTDB_SEQUENCE(SCHEMA_NAME, NAME, "
                                               "LAST_NUMBER, INCREMENT_BY) VALUES (?, ?, ?, ?)"));
    try {
        // A start of 100 with increment 5 stores 95, so the first next() returns 100; a start of
        // 10 with increment -1 stores 11.
        insert.run({schema, name, start - increment, increment});
    } catch (const OracleError& error) {
        // The primary key covers schema and name, so this is a sequence that already exists. Other
        // errors pass through unchanged.
        if (error.code() == ora::UniqueConstraint)
            throw OracleError(955, QStringLiteral("name is already used by an existing object"));
        throw;
    }
}

void SequenceStore::adopt(const QString& schema, const QString& name, qlonglong lastNumber,
                          qlonglong increment) {
    QMutexLocker lock(&mutex_);
    // An existing row wins: adopting the same sequence again cannot set it back to numbers already
    // handed out. lastNumber is stored as it is, without the step back that create() takes.
    SqliteStatement(db_, QStringLiteral("INSERT OR IGNORE INTO HOSTDB_SEQUENCE(SCHEMA_NAME, NAME, "
                                        "LAST_NUMBER, INCREMENT_BY) VALUES (?, ?, ?, ?)"))
        .run({schema, name, lastNumber, increment});
}

void SequenceStore::drop(const QString& schema, const QString& name) {
    QMutexLocker lock(&mutex_);
    SqliteStatement(db_, QStringLiteral("DELETE FROM HOSTDB_SEQUENCE "
                                        "WHERE SCHEMA_NAME = ? AND NAME = ?"))
        .run({schema, name});
    // sqlite3_changes() reports on the connection's latest change, so it must be read before the
    // lock is released.
    if (sqlite3_changes(db_) == 0)
        throw OracleError(ora::SequenceDoesNotExist, QStringLiteral("sequence does not exist"));
}

bool SequenceStore::exists(const QString& schema, const QString& name) const {
    QMutexLocker lock(&mutex_);
    return !SqliteStatement(db_, QStringLiteral("SELECT 1 FROM HOSTDB_SEQUENCE "
                                                "WHERE SCHEMA_NAME = ? AND NAME = ?"))
                .run({schema, name})
                .isEmpty();
}

std::optional<qlonglong> SequenceStore::next(const QString& schema, const QString& name) {
    QMutexLocker lock(&mutex_);
    // Advancing and reading in one statement leaves no gap in which another connection could take
    // the same number.
    const auto rows =
        SqliteStatement(db_, QStringLiteral("UPDATE HOSTDB_SEQUENCE SET LAST_NUMBER = "
                                            "LAST_NUMBER + INCREMENT_BY WHERE SCHEMA_NAME = ? "
                                            "AND NAME = ? RETURNING LAST_NUMBER"))
            .run({schema, name});
    // No row was updated, so the sequence is unknown; unlike drop(), this leaves the error to the
    // caller.
    if (rows.isEmpty()) return std::nullopt;
    return rows.first().value(0).toLongLong();
}

}  // namespace hostdb
