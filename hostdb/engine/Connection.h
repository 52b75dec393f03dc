#pragma once

#include "hostdb/core/OracleError.h"
#include "hostdb/core/Session.h"
#include "hostdb/engine/Database.h"
#include "hostdb/engine/Privileges.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <chrono>
#include <memory>
#include <optional>

struct sqlite3;
struct sqlite3_stmt;

namespace hostdb {

class Cursor;
struct PreparedStatement;
enum class FailingStatement;

// One connection to a database directory: a SQLite handle with every schema attached, DUAL
// and the session-private tables in its temp schema, the Oracle functions and host routines
// installed, logged on as one user.
//
// Statements are Oracle text. Queries and DML run as prepared SQLite statements cached per
// text; blocks go to the block runner; DDL, SET ROLE and transaction control are handled here.
// The commit mode is autocommit until beginTransaction(): each call (a statement with all it
// runs nested, a block as a whole) then commits when it succeeds and undoes its work when it
// fails. A statement that fails changes nothing. Statements may nest: SQL functions (NEXTVAL,
// host routines) call back into query()/execute() while an outer statement runs on the same
// handle.
//
// Locks. A transaction takes the database's write lock at its first change (DML, DDL, a
// SELECT ... FOR UPDATE) and holds it until it ends; another session's change waits for it
// up to the lock time-out and then fails with ORA-00054. Reads never wait for a writer's
// transaction and see what was committed when they run (until the session's own first change,
// after which no one else can commit). See the README for what this trades.
//
// Privileges. Every statement of the session is prepared under SQLite's authorizer: a table of
// a schema is reached with a privilege the user or his enabled role holds (ORA-00942 when he
// holds none on it, ORA-01031 when not the one the statement uses); ATTACH, DETACH, PRAGMA
// and SQLite's functions that reach files are refused. Stored routines need EXECUTE and run
// their statements with their owner's rights.
//
// Not thread-safe: one thread uses a connection at a time.
class Connection : public Session {
  public:
    // Logs on to the database in `directory` (created when missing). A wrong user or password
    // throws ORA-01017.
    static std::unique_ptr<Connection> open(const QString& directory, const QString& user,
                                            const QString& password);
    Connection(std::shared_ptr<Database> database, const QString& user, const QString& password);
    ~Connection() override;
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    ResultSet query(const QString& oracleSql, const Binds& binds = {}) override;
    qint64 execute(const QString& oracleSql, const Binds& binds = {}) override;
    // Runs any statement; bind variables that a block assigns are written back into `binds`.
    ResultSet run(const QString& oracleSql, Binds& binds);
    // Opens a query to be read row by row; nullptr when the statement is not a query (run
    // it with run()). Errors of the statement and of its first row are thrown here.
    std::unique_ptr<Cursor> openCursor(const QString& oracleSql, const Binds& binds = {});

    // Starts an explicit transaction; autocommit resumes after commit() or rollback().
    void beginTransaction();
    // How long a change waits for another session's transaction before ORA-00054.
    void setLockTimeout(std::chrono::milliseconds timeout) { lockTimeout_ = timeout; }
    std::chrono::milliseconds lockTimeout() const { return lockTimeout_; }
    bool inTransaction() const override;
    void commit() override;
    void rollback() override;
    void savepoint(const QString& name) override;
    void rollbackToSavepoint(const QString& name) override;
    void releaseSavepoint(const QString& name) override;

    SessionState& state() override { return state_; }
    PackageRegistry& packages() override { return database_->packages(); }
    QString sequenceKey(const QString& written) override;
    qlonglong nextSequenceValue(const QString& key) override;
    void requireExecute(const QString& canonicalName) override;

    // SET ROLE role IDENTIFIED BY password: ORA-01924 when the role is not the user's,
    // ORA-01979 for a wrong password.
    void enableRole(const QString& role, const QString& password);
    void disableRoles();

    Database& database() { return *database_; }
    const std::shared_ptr<Database>& sharedDatabase() const { return database_; }
    sqlite3* handle() const { return db_; }

    // Makes routines added to the registry since the last call callable from SQL. Runs by
    // itself before a statement that was not prepared before.
    void refreshRoutines();

  private:
    friend class Cursor;

    void attachSchemas();
    void createSessionObjects();
    void syncWithDatabase();
    std::shared_ptr<PreparedStatement> statementFor(const QString& oracleSql);
    std::shared_ptr<PreparedStatement> prepare(const QString& oracleSql);
    std::shared_ptr<PreparedStatement> available(
        const std::shared_ptr<PreparedStatement>& statement);
    void bindAll(PreparedStatement& statement, const Binds& binds);
    void readAheadOpenCursors();
    ResultSet runPrepared(const std::shared_ptr<PreparedStatement>& statement, const Binds& binds);
    ResultSet runDml(const std::shared_ptr<PreparedStatement>& statement, const Binds& binds);
    void runDdl(const Translation& translation);
    void runScript(const QString& sqliteText);
    void checkSchema(const QString& schema) const;
    // Empties the session-private tables declared ON COMMIT DELETE ROWS once the transaction
    // that filled them has ended.
    void endOfTransaction();
    void setRole(const QString& oracleSql);
    // Prepares the session's own text under the authorizer; a refusal throws its ORA error.
    sqlite3_stmt* prepareChecked(const QString& sqliteText, FailingStatement what, bool persistent);
    // The authorizer's refusal of the last prepare, cleared.
    OracleError takeDenial();
    static int authorize(void* connection, int action, const char* first, const char* second,
                         const char* database, const char* inner);
    std::optional<OracleError> refusalOf(int action, const char* first, const char* second,
                                         const char* database, const char* inner) const;
    std::optional<OracleError> tableRefusal(Privilege privilege, const QString& schema,
                                            const QString& table, const char* inner) const;
    std::optional<OracleError> ddlRefusal(const QString& schema) const;
    void requireCreateIn(const QString& schema);
    void refreshPrivileges();
    bool runAccessStatement(const QString& oracleSql);
    void transactionControl(const QString& oracleSql);
    void internal(const QString& sqliteText);
    bool internalNoThrow(const QString& sqliteText);
    ResultSet runStatement(const QString& oracleSql, Binds& binds);
    // The database's write lock for this transaction (and the savepoints taken before it);
    // `wait` replaces the lock time-out for this one attempt (FOR UPDATE NOWAIT / WAIT n).
    void takeWriteLock(std::optional<std::chrono::milliseconds> wait = std::nullopt);
    bool holdsWriteLock() const;
    // At the end of an outermost call: in autocommit mode, commits what it wrote when it
    // succeeded, undoes it when it failed.
    void finishCall(bool succeeded);
    static int waitForLock(void* connection, int attempts);

    std::shared_ptr<Database> database_;
    sqlite3* db_ = nullptr;
    SessionState state_;
    QHash<QString, std::shared_ptr<PreparedStatement>> cache_;
    QHash<QString, std::shared_ptr<PreparedStatement>> internalCache_;
    quint64 generation_ = 0;
    qsizetype installedRoutines_ = -1;
    QStringList createdPrivateTables_;
    // Savepoints of the transaction, oldest first. Those taken before the write lock exist
    // only here (nothing was written since), the first `materializedSavepoints_` in SQLite too.
    QStringList savepoints_;
    qsizetype materializedSavepoints_ = 0;
    bool explicitTransaction_ = false;
    PrivilegeSet privileges_;
    quint64 accessGeneration_ = 0;
    bool owner_ = false;
    bool checkingAccess_ = false;
    std::optional<OracleError> denial_;
    mutable QString tableBeingCreated_;  // while a CREATE TABLE is prepared
    mutable QString tableBeingAltered_;  // while an ALTER TABLE is prepared
    std::chrono::milliseconds lockTimeout_{10000};
    std::optional<std::chrono::milliseconds> currentWait_;
    std::chrono::steady_clock::time_point waitStarted_;
    QList<Cursor*> cursors_;  // open cursors still reading from their statement
    int depth_ = 0;           // statements running now, nested ones included
    int activeWrites_ = 0;    // DML statements stepping now
    int unusedCounter_ = 0;
    qlonglong executions_ = 0;  // tells one run of a statement that names NEXTVAL from another
};

}  // namespace hostdb
