/*
 * Wraps one prepared SQLite statement: the constructor compiles it, run() binds, steps and
 * collects all rows, and the destructor finalizes it. run() resets the statement before and after
 * stepping, so one object can be run repeatedly with new arguments.
 */
#include "hostdb/engine/SqliteStatement.h"

#include "hostdb/engine/SqliteErrors.h"
#include "hostdb/engine/ValueCodec.h"

#include <sqlite3.h>

namespace hostdb {

SqliteStatement::SqliteStatement(sqlite3* db, const QString& sql) : db_(db) {
    const QByteArray utf8 = sql.toUtf8();
    const int rc =
        sqlite3_prepare_v2(db, utf8.constData(), static_cast<int>(utf8.size()), &stmt_, nullptr);
    // The destructor does not run after a throw here, but a failed prepare leaves stmt_ null, so
    // nothing is left to finalize.
    if (rc != SQLITE_OK) throw oracleErrorFromSqlite(db, rc, FailingStatement::Other);
}

SqliteStatement::~SqliteStatement() {
    sqlite3_finalize(stmt_);
}

QVector<QVariantList> SqliteStatement::run(const QVariantList& args) {
    sqlite3_reset(stmt_);
    // Parameters without an argument in this run are then NULL instead of keeping the previous
    // run's value.
    sqlite3_clear_bindings(stmt_);
    for (int i = 0; i < args.size(); ++i) {
        const int rc = bindValue(stmt_, i + 1, args[i]);
        if (rc != SQLITE_OK) throw oracleErrorFromSqlite(db_, rc, FailingStatement::Other);
    }
    QVector<QVariantList> rows;
    const int columns = sqlite3_column_count(stmt_);
    for (;;) {
        const int rc = sqlite3_step(stmt_);
        if (rc == SQLITE_DONE) break;
        if (rc != SQLITE_ROW) {
            // Built before the reset, while the connection still holds this step's message.
            const OracleError error = oracleErrorFromSqlite(db_, rc, FailingStatement::Other);
            sqlite3_reset(stmt_);
            throw error;
        }
        QVariantList row;
        row.reserve(columns);
        // Reading as Number keeps a REAL in the date range a plain number.
        for (int c = 0; c < columns; ++c) row.append(readValue(stmt_, c, ColumnType::Number));
        rows.append(row);
    }
    sqlite3_reset(stmt_);
    return rows;
}

void SqliteStatement::execScript(sqlite3* db, const QString& sql) {
    char* message = nullptr;
    const int rc = sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &message);
    if (rc != SQLITE_OK) {
        const QString text = message ? QString::fromUtf8(message) : QString();
        sqlite3_free(message);
        throw oracleErrorFromMessage(rc, text, FailingStatement::Other);
    }
}

QString quoteSqliteIdentifier(const QString& name) {
    QString quoted = name;
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

}  // namespace hostdb
