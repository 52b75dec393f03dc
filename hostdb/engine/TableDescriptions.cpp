/*
 * Looks up a table's or view's columns through SQLite and caches the answer under the name as it
 * was asked for. describe() tries the candidate schemas in order and stops at the first that
 * yields columns. ConnectionCatalog passes the translator's questions on to the Database, adding
 * its own connection handle for table lookups.
 */
#include "hostdb/engine/TableDescriptions.h"

#include "hostdb/engine/Database.h"
#include "hostdb/engine/SchemaNames.h"

#include <QMutexLocker>

#include <sqlite3.h>

namespace hostdb {

namespace {

// The columns of `name` in the attached database `schema` ("temp" included); empty when it has
// no such table or view.
QVector<ColumnInfo> columnsOf(sqlite3* db, const QString& schema, const QString& name) {
    QVector<ColumnInfo> columns;
    sqlite3_stmt* stmt = nullptr;
    static const char* const sql = "SELECT name, type FROM pragma_table_info(?1, ?2)";
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK) {
        sqlite3_finalize(stmt);
        return columns;
    }
    const QByteArray table = name.toUtf8();
    const QByteArray attached = schema.toUtf8();
    // SQLITE_STATIC means SQLite does not copy the text: both byte arrays must live until the
    // statement is finalized.
    sqlite3_bind_text(stmt, 1, table.constData(), static_cast<int>(table.size()), SQLITE_STATIC);
    sqlite3_bind_text(stmt, 2, attached.constData(), static_cast<int>(attached.size()),
                      SQLITE_STATIC);
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        const auto* column = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        const auto* type = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1));
        columns.append(
            ColumnInfo{QString::fromUtf8(column), DeclaredType::parse(QString::fromUtf8(type))});
    }
    sqlite3_finalize(stmt);
    return columns;
}

}  // namespace

std::optional<TableInfo> TableDescriptions::describe(sqlite3* db, const Database& database,
                                                     const QString& schema, const QString& name) {
    // A name asked for without a schema gets its own entry, such as ".EMP", apart from
    // "SALES.EMP".
    const QString key = schema + u'.' + name;
    {
        QMutexLocker lock(&mutex_);
        // A stored nullopt is an answer too, so a name that was not found is not looked up again
        // until clear().
        if (auto it = cache_.constFind(key); it != cache_.constEnd()) return *it;
    }
    std::optional<TableInfo> found;
    QStringList candidates;
    if (schema.isEmpty()) {
        // The empty candidate stands for the session-private tables and comes first, so they hide
        // a schema's table of the same name.
        candidates << QString() << schemaNames();
    } else {
        candidates << schema;
    }
    for (const QString& candidate : candidates) {
        const bool privateTable =
            candidate.isEmpty()
                ? database.isSessionPrivateTable(QString(), name) || name == QLatin1String("DUAL")
                : database.isSessionPrivateTable(candidate, name);
        // Without this, an ordinary table would be looked up under an empty schema name.
        if (candidate.isEmpty() && !privateTable) continue;
        const QVector<ColumnInfo> columns =
            columnsOf(db, privateTable ? QStringLiteral("temp") : candidate, name);
        if (columns.isEmpty()) continue;
        TableInfo info;
        info.schema = privateTable ? database.privateTableSchema(name, candidate) : candidate;
        info.name = name;
        info.sessionPrivate = privateTable;
        info.columns = columns;
        found = info;
        break;
    }
    // The lock is not held while SQLite is read, so two threads may look up the same name at once;
    // the later insert replaces the earlier.
    QMutexLocker lock(&mutex_);
    cache_.insert(key, found);
    return found;
}

void TableDescriptions::clear() {
    QMutexLocker lock(&mutex_);
    cache_.clear();
}

std::optional<QString> ConnectionCatalog::resolveRoutine(const QStringList& nameParts) const {
    return database_.resolveRoutine(nameParts);
}

bool ConnectionCatalog::isSessionPrivateTable(const QString& schema, const QString& table) const {
    return database_.isSessionPrivateTable(schema, table);
}

std::optional<TableInfo> ConnectionCatalog::table(const QString& schema,
                                                  const QString& name) const {
    return database_.describeTable(db_, schema, name);
}

}  // namespace hostdb
