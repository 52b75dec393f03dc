#pragma once

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace hostdb {

// What the translator needs to know about the database it translates for.
class TranslationCatalog {
  public:
    virtual ~TranslationCatalog() = default;
    // Canonical name of a host routine for a dotted name as written (see PackageRegistry).
    virtual std::optional<QString> resolveRoutine(const QStringList& nameParts) const = 0;
    // True for tables that are private to each connection (Oracle's global temporary tables),
    // named by schema and table in upper case; an empty schema (a reference without one)
    // matches such a table of any schema. References to them become temp.TABLE.
    virtual bool isSessionPrivateTable(const QString& schema, const QString& table) const = 0;
};

struct Translation {
    enum class Kind {
        Select,
        Insert,
        Update,
        Delete,
        Merge,
        Ddl,      // CREATE/ALTER/DROP/COMMENT/TRUNCATE, run by the engine
        Block,    // BEGIN ... END; / DECLARE ... END; (text is the Oracle block);
                  // CALL p(args) comes as the block BEGIN p(args); END;
        SetRole,  // SET ROLE r IDENTIFIED BY p (text is the Oracle statement)
        Commit,
        Rollback,
        Savepoint,
        Other,  // ALTER SESSION, SET TRANSACTION, LOCK TABLE...: text as written
    };

    Kind kind = Kind::Other;
    // SQLite text for Select/Insert/Update/Delete/Merge/Ddl; the original (comment-stripped)
    // Oracle text for Block and SetRole. Bind parameters appear as :NAME in upper case.
    QString text;
    // Distinct parameter names (upper case, no colon) in order of first appearance.
    QStringList parameters;
    // SELECT ... FOR UPDATE: the query locks what it reads for the session's transaction,
    // waiting for another session's lock up to `lockWaitSeconds` (NOWAIT: 0, WAIT n: n,
    // -1: the session's lock time-out).
    bool forUpdate = false;
    int lockWaitSeconds = -1;
};

// Translates statements of Oracle's dialect into SQLite's, caching the result per text.
// Throws OracleError for SQL it cannot read (ORA-00900 and friends), never crashes.
class Translator {
  public:
    explicit Translator(const TranslationCatalog& catalog);
    ~Translator();
    Translator(const Translator&) = delete;
    Translator& operator=(const Translator&) = delete;

    Translation translate(const QString& oracleSql);
    // Drops cached translations (after the routines or the private tables changed).
    void clearCache();

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace hostdb
