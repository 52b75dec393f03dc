#pragma once

#include "hostdb/translate/DeclaredType.h"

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
    // The table or view a name stands for, with its columns' declarations: schema and name
    // in upper case; an empty schema searches as an unqualified name is found (session-private
    // tables, then the schemas in order). nullopt when there is none or it is not known.
    virtual std::optional<TableInfo> table(const QString& schema, const QString& name) const {
        Q_UNUSED(schema);
        Q_UNUSED(name);
        return std::nullopt;
    }
};

// What a DDL statement asks of the engine besides running SQLite text.
struct DdlAction {
    enum class Kind {
        Script,               // run the translation's text (one or more SQLite statements)
        Nothing,              // COMMENT ON: documentation only
        CreateSequence,       // schema, name, start, increment
        DropSequence,         // schema (empty: found as an unqualified name is), name
        DeclarePrivateTable,  // schema, name, columnsSql, deleteOnCommit
        DropPrivateTable,     // schema, name
    };
    Kind kind = Kind::Script;
    bool creates = false;  // creates an object in `schema`, which must exist
    QString schema;        // upper case; the schema the object was created in or is dropped from
    QString name;          // upper case unless quoted
    qlonglong start = 1;
    qlonglong increment = 1;
    QString columnsSql;  // a private table's parenthesised column list, SQLite text
    bool deleteOnCommit = true;
};

// Tables, views and sequences created without a schema are created in this one.
inline const QString& defaultCreationSchema() {
    static const QString schema = QStringLiteral("ORVEK");
    return schema;
}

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
    DdlAction ddl;  // Ddl: what the engine does with it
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
    // The same with another catalog for what is not cached yet (one that also describes tables
    // as a connection sees them). Translations depend only on the database's schema, so the
    // cache serves every catalog of one database.
    Translation translate(const QString& oracleSql, const TranslationCatalog& catalog);
    // Drops cached translations (after the routines or the private tables changed).
    void clearCache();

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace hostdb
