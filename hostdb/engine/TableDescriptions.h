#pragma once

#include "hostdb/translate/Translator.h"

#include <QHash>
#include <QMutex>

#include <optional>

struct sqlite3;

namespace hostdb {

class Database;

// The tables and views of a database with their columns' declarations, as the translator asks
// for them. Read through a connection's handle (which sees every schema, its session-private
// tables and the functions views call) and kept until the database's schema changes.
class TableDescriptions {
  public:
    // schema empty: the first of the session-private tables and the schemas, in the order
    // SQLite looks for an unqualified name.
    std::optional<TableInfo> describe(sqlite3* db, const Database& database, const QString& schema,
                                      const QString& name);
    void clear();

  private:
    mutable QMutex mutex_;
    QHash<QString, std::optional<TableInfo>> cache_;  // "SCHEMA.NAME" as asked
};

// What the translator needs to know, for one connection: the database's routines and
// session-private tables, and the tables as that connection sees them.
class ConnectionCatalog : public TranslationCatalog {
  public:
    ConnectionCatalog(Database& database, sqlite3* db) : database_(database), db_(db) {}

    std::optional<QString> resolveRoutine(const QStringList& nameParts) const override;
    bool isSessionPrivateTable(const QString& schema, const QString& table) const override;
    std::optional<TableInfo> table(const QString& schema, const QString& name) const override;

  private:
    Database& database_;
    sqlite3* db_;
};

}  // namespace hostdb
