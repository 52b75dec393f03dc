#pragma once

#include <QString>
#include <QVariant>
#include <QVector>

struct sqlite3;
struct sqlite3_stmt;

namespace hostdb {

// A statement the engine runs for itself (catalog, attachments, savepoints): SQLite text,
// positional "?" parameters, every row read back as plain values. Throws OracleError.
class SqliteStatement {
  public:
    SqliteStatement(sqlite3* db, const QString& sql);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    QVector<QVariantList> run(const QVariantList& args = {});

    // Runs a script of several statements without parameters.
    static void execScript(sqlite3* db, const QString& sql);

  private:
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
};

// "name" with embedded quotes doubled: an identifier SQLite reads as written.
QString quoteSqliteIdentifier(const QString& name);

}  // namespace hostdb
