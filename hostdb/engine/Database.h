#pragma once

#include "hostdb/core/PackageRegistry.h"
#include "hostdb/engine/Privileges.h"
#include "hostdb/engine/SequenceStore.h"
#include "hostdb/engine/TableDescriptions.h"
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

class DatabaseFiles;

// A session-private table (Oracle's global temporary table): declared once for the database,
// created empty in every connection's temp schema.
struct PrivateTable {
    QString schema;              // upper case
    QString table;               // upper case
    QString columnsSql;          // the parenthesised column list, SQLite text
    bool deleteOnCommit = true;  // ON COMMIT DELETE ROWS: emptied when a transaction ends
};

// One database directory: a SQLite file per host schema, the catalog file of users, roles
// and session-private tables, and the main file that makes commits across schemas atomic
// (DatabaseFiles.h). Every connection to one directory shares one Database object (looked up
// by canonical path), so they share the routine registry, the translator and its cache, the
// private-table list and the clock.
class Database : public TranslationCatalog, public std::enable_shared_from_this<Database> {
  public:
    enum class OpenMode {
        Existing,         // the directory must hold a database
        CreateWhenEmpty,  // a directory without any of its files gets a new, empty database
    };

    // Opens the database in `directory`. Every file is checked when the process first opens
    // it (PRAGMA quick_check). Throws OracleError: ORA-01157 naming a missing schema file or
    // catalog, ORA-01578 naming a damaged one, ORA-01034 when the directory cannot be used.
    static std::shared_ptr<Database> open(const QString& directory,
                                          OpenMode mode = OpenMode::Existing);
    // Whether `directory` holds a database (its catalog file), without creating anything.
    static bool exists(const QString& directory);

    ~Database() override;
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    const QString& directory() const { return directory_; }
    // Path of a schema's file (schema in any case).
    QString schemaFile(const QString& schema) const;
    // Path of the file every connection opens as SQLite's main database.
    QString mainFile() const;

    PackageRegistry& packages() { return packages_; }
    // Translation through the shared cache; safe from several threads. With a catalog, tables
    // are described as that catalog (a connection's) sees them.
    Translation translate(const QString& oracleSql);
    Translation translate(const QString& oracleSql, const TranslationCatalog& catalog);
    // A table or view with its columns' declarations, read through `db` (a connection's
    // handle) and remembered until invalidateCaches().
    std::optional<TableInfo> describeTable(sqlite3* db, const QString& schema,
                                           const QString& name) const;
    // The schema a session-private table was declared in ("SYS" for DUAL); `schema` as
    // written, empty when the statement named none.
    QString privateTableSchema(const QString& table, const QString& schema) const;
    // Drops cached translations and makes every connection re-read what it caches about the
    // database (private tables, routines, prepared statements) before its next statement.
    void invalidateCaches();
    // Grows whenever invalidateCaches() runs.
    quint64 generation() const { return generation_.load(); }

    // TranslationCatalog
    std::optional<QString> resolveRoutine(const QStringList& nameParts) const override;
    bool isSessionPrivateTable(const QString& schema, const QString& table) const override;

    void declarePrivateTable(const PrivateTable& table);
    // schema empty: the first private table of that name. ORA-00942 when there is none.
    void dropPrivateTable(const QString& schema, const QString& table);
    QVector<PrivateTable> privateTables() const;

    SequenceStore& sequences() { return *sequences_; }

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
    void revokeRole(const QString& user, const QString& role);
    bool userExists(const QString& name) const;
    // ALTER USER ... IDENTIFIED BY: ORA-01918 when the user is unknown.
    void changePassword(const QString& user, const QString& password);

    // The catalog's owner (the user the database was created with) grants and revokes, and
    // changes any user's password; every other user only his own.
    void setOwner(const QString& user);
    bool isOwner(const QString& user) const;
    bool hasOwner() const;

    // Object and schema privileges of users and roles (`grantee` in any case). Throws
    // ORA-01917 when the grantee is neither a user nor a role.
    void grantPrivilege(const ObjectPrivilege& privilege, const QString& grantee);
    void revokePrivilege(const ObjectPrivilege& privilege, const QString& grantee);
    // What the grantees (a user and his enabled roles, upper case) hold together.
    PrivilegeSet privilegesOf(const QStringList& grantees) const;
    // Grows whenever a grant, a revoke or the owner changes: connections then re-read what
    // they hold and prepare their statements again.
    quint64 accessGeneration() const { return accessGeneration_.load(); }

    // The database clock that SYSDATE reads (seconds precision); tests set a fixed time.
    void setClock(std::function<QDateTime()> clock);
    QDateTime now() const;

  private:
    Database(const QString& directory, OpenMode mode);
    void prepareFiles(OpenMode mode);
    void loadPrivateTables();
    // Opens the sequence store; sequences an older layout kept in the schema files
    // (`legacySequences`: schema, name, last number, increment) move into it once.
    void openSequences(const DatabaseFiles& files, sqlite3* catalog,
                       const QVector<QVariantList>& legacySequences);
    void execCatalog(const QString& sql, const QVariantList& args = {}) const;
    QVector<QVariantList> queryCatalog(const QString& sql, const QVariantList& args) const;

    QString directory_;
    PackageRegistry packages_;
    std::unique_ptr<Translator> translator_;
    QMutex translatorMutex_;
    mutable TableDescriptions descriptions_;

    mutable QMutex stateMutex_;
    QHash<QString, PrivateTable> privateTables_;  // key "SCHEMA.TABLE"
    std::function<QDateTime()> clock_;

    mutable QMutex catalogMutex_;
    sqlite3* catalog_ = nullptr;
    std::unique_ptr<SequenceStore> sequences_;
    std::atomic<quint64> generation_{1};
    std::atomic<quint64> accessGeneration_{1};
};

}  // namespace hostdb
