#pragma once

#include "hostdb/core/Values.h"

#include <QDateTime>
#include <QSet>
#include <QString>

#include <functional>

namespace hostdb {

class PackageRegistry;

// The value of a sequence for the row a statement is at: every NEXTVAL (and CURRVAL) the
// statement names gives that value until one of them comes round again, on the next row.
struct SequenceRow {
    qlonglong value = 0;
    QSet<int> served;  // the statement's occurrences that gave the value already
};

// What one connection knows about itself: the state Oracle keeps per session.
struct SessionState {
    QString userName;            // upper case, as USER answers it
    int userId = 0;              // UID
    QSet<QString> enabledRoles;  // upper case role names
    // Above zero while a stored routine runs: its statements run with the routine owner's
    // rights, not the caller's.
    int definerRights = 0;
    QHash<QString, qlonglong> sequenceCurrval;  // "SCHEMA.SEQUENCE" -> last NEXTVAL
    // Per execution of a statement that names NEXTVAL: "SCHEMA.SEQUENCE" -> its row's value.
    QHash<qlonglong, QHash<QString, SequenceRow>> sequenceRows;
    // Package variables kept per session, e.g. "ORVEK.PKG_ORVEK.EMPRESA".
    QHash<QString, QVariant> packageState;
    // The database clock (SYSDATE); tests inject a fixed time.
    std::function<QDateTime()> clock;
};

// One connection of the embedded database, as package code and the block interpreter use it.
// Every statement is written in Oracle's dialect and translated on the way in. Errors are
// thrown as OracleError. A statement that fails changes nothing.
class Session {
  public:
    virtual ~Session() = default;

    // Runs a query (or any statement) and returns every row.
    virtual ResultSet query(const QString& oracleSql, const Binds& binds = {}) = 0;
    // Runs a statement (DML, DDL, an anonymous block, SET ROLE, COMMIT...) and returns the
    // number of rows it changed (0 for blocks and DDL).
    virtual qint64 execute(const QString& oracleSql, const Binds& binds = {}) = 0;

    // Transaction control as a block's COMMIT/ROLLBACK and the statement-level rollback need.
    virtual bool inTransaction() const = 0;
    virtual void commit() = 0;                        // no-op outside a transaction
    virtual void rollback() = 0;                      // no-op outside a transaction
    virtual void savepoint(const QString& name) = 0;  // opens a transaction when none is open
    virtual void rollbackToSavepoint(const QString& name) = 0;
    virtual void releaseSavepoint(const QString& name) = 0;

    virtual SessionState& state() = 0;
    virtual PackageRegistry& packages() = 0;

    // Sequences, named as SQL names them ("SQ_PEDIDO", "ORVEK_VEN.SQ_PEDIDO", any case): the
    // canonical "SCHEMA.NAME" of the sequence, ORA-02289 when there is none.
    virtual QString sequenceKey(const QString& written) = 0;
    // The sequence's next number (by its canonical name), taken for good: no rollback gives it
    // back, and it never waits for another session's transaction.
    virtual qlonglong nextSequenceValue(const QString& key) = 0;

    // Throws OracleError when the session may not run the stored routine (canonical name).
    virtual void requireExecute(const QString& canonicalName) = 0;
};

}  // namespace hostdb
