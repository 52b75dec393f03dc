#pragma once

#include "hostdb/core/PackageRegistry.h"
#include "hostdb/translate/Translator.h"

#include <QDateTime>
#include <QHash>
#include <QMutex>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>

struct sqlite3;

namespace hostdb {

// A session-private table (Oracle's global temporary table): declared once for the database,
// created empty in every connection's temp schema.
struct PrivateTable {
    QString schema;      // upper case
    QString table;       // upper case
    QString columnsSql;  // the parenthesised column list, SQLite text
};

// One database directory: a SQLite file per host schema plus the catalog file of users, roles
// and session-private tables. Every connection to one directory shares one Database object
// (looked up by canonical path), so they share the routine registry, the translator and its
// cache, the private-table list and the clock.
class Database : public TranslationCatalog, public std::enable_shared_from_this<Database> {
  public:
    // Opens (creating when missing) the database in `directory`. Throws OracleError when the
    // directory or a file cannot be opened.
    static std::shared_ptr<Database> open(const QString& directory);

    ~Database() override;
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    const QString& directory() const { return directory_; }
    // Path of a schema's file (schema in any case).
    QString schemaFile(const QString& schema) const;

    PackageRegistry& packages() { return packages_; }
    // Translation through the shared cache; safe from several threads.
    Translation translate(const QString& oracleSql);
    // Drops cached translations and makes every connection re-read what it caches about the
    // database (private tables, routines, prepared statements) before its next statement.
    void invalidateCaches();
    // Grows whenever invalidateCaches() runs.
    quint64 generation() const { return generation_.load(); }

    // TranslationCatalog
    std::optional<QString> resolveRoutine(const QStringList& nameParts) const override;
    bool isSessionPrivateTable(const QString& schema, const QString& table) const override;

    void declarePrivateTable(const PrivateTable& table);
    QVector<PrivateTable> privateTables() const;

    // Users and roles. Names are stored in upper case; passwords as salted hashes.
    void createUser(const QString& name, const QString& password);
    // The user's id, or nullopt when the name is unknown or the password is wrong.
    std::optional<int> authenticate(const QString& name, const QString& password) const;
    void createRole(const QString& name, const QString& password);
    void grantRole(const QString& user, const QString& role);
    bool roleExists(const QString& role) const;
    bool isRoleGranted(const QString& user, const QString& role) const;
    // A role created without password accepts only an empty one.
    bool checkRolePassword(const QString& role, const QString& password) const;

    // The database clock that SYSDATE reads (seconds precision); tests set a fixed time.
    void setClock(std::function<QDateTime()> clock);
    QDateTime now() const;

  private:
    explicit Database(const QString& directory);
    void prepareFiles();
    void loadPrivateTables();
    void execCatalog(const QString& sql, const QVariantList& args = {}) const;
    QVector<QVariantList> queryCatalog(const QString& sql, const QVariantList& args) const;

    QString directory_;
    PackageRegistry packages_;
    std::unique_ptr<Translator> translator_;
    QMutex translatorMutex_;

    mutable QMutex stateMutex_;
    QHash<QString, PrivateTable> privateTables_;  // key "SCHEMA.TABLE"
    std::function<QDateTime()> clock_;

    mutable QMutex catalogMutex_;
    sqlite3* catalog_ = nullptr;
    std::atomic<quint64> generation_{1};
};

}  // namespace hostdb
