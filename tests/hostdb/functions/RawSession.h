#pragma once

#include "hostdb/core/PackageRegistry.h"
#include "hostdb/core/Session.h"

#include <QString>
#include <QVariant>

#include <sqlite3.h>

namespace hostdb::testing {

// A session straight on an in-memory sqlite3 handle: statements run as written (no
// translation), with Oracle's functions, the frame's routines and a fixed clock installed.
// Function errors come back as OracleError read from the "ORA-nnnnn: " message, as the
// engine reads them.
class RawSession : public Session {
  public:
    RawSession();
    ~RawSession() override;
    RawSession(const RawSession&) = delete;
    RawSession& operator=(const RawSession&) = delete;

    sqlite3* db() const { return db_; }

    ResultSet query(const QString& sql, const Binds& binds = {}) override;
    qint64 execute(const QString& sql, const Binds& binds = {}) override;
    bool inTransaction() const override;
    void commit() override;
    void rollback() override;
    void savepoint(const QString& name) override;
    void rollbackToSavepoint(const QString& name) override;
    void releaseSavepoint(const QString& name) override;
    SessionState& state() override { return state_; }
    PackageRegistry& packages() override { return registry_; }
    // Sequences in each attached schema's HOSTDB_SEQUENCE table (NAME, LAST_NUMBER,
    // INCREMENT_BY), the main database's last.
    QString sequenceKey(const QString& written) override;
    qlonglong nextSequenceValue(const QString& key) override;
    // A raw session has no users: it may run every routine.
    void requireExecute(const QString&) override {}

    // SELECT <expression>: its single value (dates decoded to QDateTime).
    QVariant value(const QString& expression, const Binds& binds = {});
    // The Oracle text of the error SELECT <expression> raises, or "" when it succeeds.
    QString errorOf(const QString& expression, const Binds& binds = {});
    // Attaches an empty in-memory schema with a sequence table.
    void attachSchema(const QString& name);

  private:
    sqlite3* db_ = nullptr;
    SessionState state_;
    PackageRegistry registry_;
};

// 2024-03-15 10:30:45, the clock every RawSession starts with.
QDateTime fixedNow();

// Compares a result with what a case expects: numbers by value (1e-9), texts exactly,
// dates to the second, NULL with NULL. Returns an explanation when they differ.
QString differs(const QVariant& actual, const QVariant& expected);

}  // namespace hostdb::testing
