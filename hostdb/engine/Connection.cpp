#include "hostdb/engine/Connection.h"

#include "hostdb/core/OracleError.h"
#include "hostdb/engine/Cursor.h"
#include "hostdb/engine/PreparedStatement.h"
#include "hostdb/engine/SchemaNames.h"
#include "hostdb/engine/SqliteErrors.h"
#include "hostdb/engine/SqliteStatement.h"
#include "hostdb/engine/StatementText.h"
#include "hostdb/engine/ValueCodec.h"
#include "hostdb/functions/OracleFunctions.h"
#include "hostdb/plsql/BlockRunner.h"

#include <QRegularExpression>

#include <optional>
#include <sqlite3.h>

namespace hostdb {

using Kind = Translation::Kind;

namespace {

constexpr int kMaxCachedStatements = 512;
constexpr int kMaxRecursiveLevels = 50;
constexpr int kMaxCachedInternalStatements = 64;
// Each schema file keeps up to this many KiB of pages in memory: a transaction's changes stay
// there instead of reaching the file (and locking out readers) before its commit.
constexpr int kCacheKibPerSchema = 16384;

// FOR UPDATE NOWAIT waits not at all, WAIT n n seconds, plain FOR UPDATE the lock time-out.
std::optional<std::chrono::milliseconds> lockWait(const Translation& translation) {
    if (translation.lockWaitSeconds < 0) return std::nullopt;
    return std::chrono::seconds(translation.lockWaitSeconds);
}

FailingStatement failingStatement(Kind kind) {
    switch (kind) {
        case Kind::Select:
            return FailingStatement::Query;
        case Kind::Insert:
        case Kind::Merge:
            return FailingStatement::Insert;
        case Kind::Update:
            return FailingStatement::Update;
        case Kind::Delete:
            return FailingStatement::Delete;
        default:
            return FailingStatement::Other;
    }
}

bool isDml(Kind kind) {
    return kind == Kind::Insert || kind == Kind::Update || kind == Kind::Delete ||
           kind == Kind::Merge;
}

bool onlyBlanks(const char* tail) {
    for (; tail && *tail; ++tail) {
        if (*tail != ';' && !QChar::isSpace(static_cast<unsigned char>(*tail))) return false;
    }
    return true;
}

// Prepares SQLite text that must hold exactly one statement.
sqlite3_stmt* prepareOne(sqlite3* db, const QString& text, FailingStatement what, bool persistent) {
    const QByteArray utf8 = text.toUtf8();
    sqlite3_stmt* stmt = nullptr;
    const char* tail = nullptr;
    const int rc = sqlite3_prepare_v3(db, utf8.constData(), static_cast<int>(utf8.size()),
                                      persistent ? SQLITE_PREPARE_PERSISTENT : 0, &stmt, &tail);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(stmt);
        throw oracleErrorFromSqlite(db, rc, what);
    }
    if (!stmt) throw OracleError(ora::InvalidSqlStatement, QStringLiteral("invalid SQL statement"));
    if (!onlyBlanks(tail)) {
        sqlite3_finalize(stmt);
        throw OracleError(933, QStringLiteral("SQL command not properly ended"));
    }
    return stmt;
}

void describe(PreparedStatement& statement) {
    sqlite3_stmt* stmt = statement.stmt;
    const int columns = sqlite3_column_count(stmt);
    statement.columns.clear();
    for (int c = 0; c < columns; ++c) {
        const char* declared = sqlite3_column_decltype(stmt, c);
        statement.columns.append(Column{QString::fromUtf8(sqlite3_column_name(stmt, c)),
                                        columnTypeFromDeclared(declared),
                                        numberScaleFromDeclared(declared)});
    }
    statement.parameterNames.clear();
    const int parameters = sqlite3_bind_parameter_count(stmt);
    for (int p = 1; p <= parameters; ++p) {
        const char* name = sqlite3_bind_parameter_name(stmt, p);
        statement.parameterNames.append(name ? QString::fromUtf8(name + 1).toUpper()
                                             : QString::number(p));
    }
}

std::optional<QVariant> findBind(const Binds& binds, const QString& name) {
    if (binds.contains(name)) return binds.value(name);
    const QList<QString> keys = binds.keys();
    for (const QString& candidate : keys) {
        QString key = candidate;
        if (key.startsWith(QLatin1Char(':'))) key.remove(0, 1);
        if (key.compare(name, Qt::CaseInsensitive) == 0) return binds.value(candidate);
    }
    return std::nullopt;
}

// Marks a cached statement busy while it steps; a nested run of the same text then prepares
// a statement of its own.
class StepGuard {
  public:
    StepGuard(sqlite3_stmt* stmt, bool* inUse) : stmt_(stmt), inUse_(inUse) {
        if (inUse_) *inUse_ = true;
    }
    ~StepGuard() {
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
        if (inUse_) *inUse_ = false;
    }
    StepGuard(const StepGuard&) = delete;
    StepGuard& operator=(const StepGuard&) = delete;

  private:
    sqlite3_stmt* stmt_;
    bool* inUse_;
};

// The hidden parameter that numbers the runs of a statement naming NEXTVAL.
const QString kStatementRun = QStringLiteral("HOSTDB_STATEMENT");

// GRANT, REVOKE and ALTER USER change the catalog, never a schema.
bool isAccessStatement(const QString& body) {
    static const QRegularExpression accessWord(QStringLiteral("^(GRANT|REVOKE|ALTER\\s+USER)\\b"),
                                               QRegularExpression::CaseInsensitiveOption);
    return accessWord.match(body).hasMatch();
}

class DepthGuard {
  public:
    explicit DepthGuard(int& depth) : depth_(depth) { ++depth_; }
    ~DepthGuard() { --depth_; }
    DepthGuard(const DepthGuard&) = delete;
    DepthGuard& operator=(const DepthGuard&) = delete;

  private:
    int& depth_;
};

}  // namespace

std::unique_ptr<Connection> Connection::open(const QString& directory, const QString& user,
                                             const QString& password) {
    return std::make_unique<Connection>(Database::open(directory), user, password);
}

Connection::Connection(std::shared_ptr<Database> database, const QString& user,
                       const QString& password)
    : database_(std::move(database)) {
    const auto userId = database_->authenticate(user, password);
    if (!userId) {
        throw OracleError(ora::InvalidUserPassword,
                          QStringLiteral("invalid username/password; logon denied"));
    }
    state_.userName = user.trimmed().toUpper();
    state_.userId = *userId;
    Database* clockOwner = database_.get();
    state_.clock = [clockOwner] { return clockOwner->now(); };

    // The main file holds no data; opening it as SQLite's main database (not ":memory:") is
    // what makes SQLite commit several schema files atomically.
    const int rc = sqlite3_open_v2(database_->mainFile().toUtf8().constData(), &db_,
                                   SQLITE_OPEN_READWRITE, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_close(db_);
        db_ = nullptr;
        throw OracleError(1034, QStringLiteral("ORACLE not available"));
    }
    try {
        sqlite3_busy_handler(db_, &Connection::waitForLock, this);
        // "X" is an identifier in Oracle, never a string.
        sqlite3_db_config(db_, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
        sqlite3_db_config(db_, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
        attachSchemas();
        // Oracle's LIKE tells upper from lower case. Set before our functions are installed,
        // since the pragma re-registers SQLite's own LIKE.
        SqliteStatement::execScript(db_, QStringLiteral("PRAGMA foreign_keys = ON;"
                                                        "PRAGMA case_sensitive_like = ON;"));
        createSessionObjects();
        installOracleFunctions(db_, *this);
        refreshRoutines();
        generation_ = database_->generation();
        refreshPrivileges();
        sqlite3_set_authorizer(db_, &Connection::authorize, this);
    } catch (...) {
        sqlite3_close_v2(db_);
        db_ = nullptr;
        throw;
    }
}

Connection::~Connection() {
    const QList<Cursor*> open = cursors_;
    for (Cursor* cursor : open) cursor->disconnect();
    cache_.clear();
    internalCache_.clear();
    if (db_) sqlite3_close_v2(db_);
}

void Connection::attachSchemas() {
    SqliteStatement attach(db_, QStringLiteral("ATTACH DATABASE ? AS ?"));
    // A rollback journal per file and FULL syncs: a commit is whole after a crash or a power
    // cut, across every file it wrote (DatabaseFiles.h).
    QString pragmas = QStringLiteral(
        "PRAGMA main.journal_mode = DELETE;"
        "PRAGMA main.synchronous = FULL;");
    for (const QString& schema : schemaNames()) {
        attach.run({database_->schemaFile(schema), schema});
        pragmas += QStringLiteral("PRAGMA %1.journal_mode = DELETE;").arg(schema);
        pragmas += QStringLiteral("PRAGMA %1.synchronous = FULL;").arg(schema);
        pragmas +=
            QStringLiteral("PRAGMA %1.cache_size = -%2;").arg(schema).arg(kCacheKibPerSchema);
        // Reads through a memory map instead of a read call per page.
        pragmas += QStringLiteral("PRAGMA %1.mmap_size = 268435456;").arg(schema);
    }
    SqliteStatement::execScript(db_, pragmas);
}

void Connection::createSessionObjects() {
    SqliteStatement::execScript(db_, QStringLiteral("CREATE TABLE temp.DUAL(DUMMY VARCHAR2(1));"
                                                    "INSERT INTO temp.DUAL VALUES ('X');"));
    syncWithDatabase();
}

// Creates the private tables declared since the last statement, and forgets what was
// prepared against an older state of the database.
void Connection::syncWithDatabase() {
    const quint64 generation = database_->generation();
    if (generation == generation_) return;
    cache_.clear();
    QStringList declared;
    for (const PrivateTable& table : database_->privateTables()) {
        const QString key = table.schema + QLatin1Char('.') + table.table;
        declared.append(key);
        if (createdPrivateTables_.contains(key)) continue;
        SqliteStatement::execScript(db_,
                                    QStringLiteral("CREATE TABLE IF NOT EXISTS temp.%1 %2")
                                        .arg(quoteSqliteIdentifier(table.table), table.columnsSql));
        createdPrivateTables_.append(key);
    }
    // A table dropped since goes from this session too.
    for (const QString& key : QStringList(createdPrivateTables_)) {
        if (declared.contains(key)) continue;
        SqliteStatement::execScript(db_, QStringLiteral("DROP TABLE IF EXISTS temp.%1")
                                             .arg(quoteSqliteIdentifier(key.section(u'.', 1))));
        createdPrivateTables_.removeAll(key);
    }
    generation_ = generation;
}

void Connection::refreshRoutines() {
    const qsizetype count = database_->packages().names().size();
    if (count == installedRoutines_) return;
    installHostRoutines(db_, *this);
    if (installedRoutines_ >= 0) database_->invalidateCaches();
    installedRoutines_ = count;
}

ResultSet Connection::query(const QString& oracleSql, const Binds& binds) {
    Binds copy = binds;
    return run(oracleSql, copy);
}

qint64 Connection::execute(const QString& oracleSql, const Binds& binds) {
    Binds copy = binds;
    return run(oracleSql, copy).rowsAffected;
}

ResultSet Connection::run(const QString& oracleSql, Binds& binds) {
    // Statements nest through blocks and routines that run statements; text that nests them
    // without end stops here, as Oracle stops recursive SQL.
    if (depth_ >= kMaxRecursiveLevels) {
        throw OracleError(36, QStringLiteral("maximum number of recursive SQL levels (%1) exceeded")
                                  .arg(kMaxRecursiveLevels));
    }
    readAheadOpenCursors();
    const bool outermost = depth_ == 0;
    ResultSet result;
    try {
        DepthGuard depth(depth_);
        result = runStatement(oracleSql, binds);
    } catch (...) {
        if (outermost) finishCall(false);
        throw;
    }
    if (outermost) finishCall(true);
    return result;
}

ResultSet Connection::runStatement(const QString& oracleSql, Binds& binds) {
    syncWithDatabase();
    refreshPrivileges();
    // GRANT, REVOKE and ALTER USER go to the catalog; a text prepared before is none of them.
    if (!cache_.contains(oracleSql) && isAccessStatement(withoutLeadingComments(oracleSql))) {
        if (depth_ == 1 && inTransaction()) commit();  // as DDL does
        runAccessStatement(oracleSql);
        return {};
    }

    const std::shared_ptr<PreparedStatement> statement = statementFor(oracleSql);
    const Translation& translation = statement->translation;
    switch (translation.kind) {
        case Kind::Select:
            // FOR UPDATE waits for the lock another session's transaction holds, and keeps it
            // to the end of its own transaction (in autocommit mode, of this call).
            if (translation.forUpdate) takeWriteLock(lockWait(translation));
            return runPrepared(statement, binds);
        case Kind::Insert:
        case Kind::Update:
        case Kind::Delete:
        case Kind::Merge:
            return runDml(statement, binds);
        case Kind::Block:
            plsql::runBlock(*this, translation.text, binds);
            return {};
        case Kind::SetRole:
            setRole(translation.text);
            return {};
        case Kind::Commit:
        case Kind::Rollback:
        case Kind::Savepoint:
            transactionControl(translation.text);
            return {};
        case Kind::Ddl:
            runDdl(translation);
            return {};
        case Kind::Other:
            break;
    }
    throw OracleError(ora::InvalidSqlStatement, QStringLiteral("invalid SQL statement"));
}

std::shared_ptr<PreparedStatement> Connection::statementFor(const QString& oracleSql) {
    // What a stored routine prepares with its owner's rights is no statement of the session's.
    const QString key = state_.definerRights > 0 ? QStringLiteral("\u0001") + oracleSql : oracleSql;
    if (auto cached = cache_.value(key)) return cached;
    refreshRoutines();
    syncWithDatabase();
    auto statement = prepare(oracleSql);
    if (cache_.size() >= kMaxCachedStatements) cache_.clear();
    cache_.insert(key, statement);
    return statement;
}

sqlite3_stmt* Connection::prepareChecked(const QString& sqliteText, FailingStatement what,
                                         bool persistent) {
    checkingAccess_ = true;
    denial_.reset();
    tableBeingCreated_.clear();
    tableBeingAltered_.clear();
    try {
        sqlite3_stmt* stmt = prepareOne(db_, sqliteText, what, persistent);
        checkingAccess_ = false;
        return stmt;
    } catch (...) {
        checkingAccess_ = false;
        if (denial_) throw takeDenial();
        throw;
    }
}

OracleError Connection::takeDenial() {
    const OracleError refusal = *denial_;
    denial_.reset();
    return refusal;
}

std::shared_ptr<PreparedStatement> Connection::prepare(const QString& oracleSql) {
    auto statement = std::make_shared<PreparedStatement>();
    statement->translation = database_->translate(oracleSql, ConnectionCatalog(*database_, db_));
    const Kind kind = statement->translation.kind;
    if (kind == Kind::Select || isDml(kind)) {
        statement->stmt = prepareChecked(statement->translation.text, failingStatement(kind), true);
        describe(*statement);
    }
    return statement;
}

std::shared_ptr<PreparedStatement> Connection::available(
    const std::shared_ptr<PreparedStatement>& statement) {
    if (!statement->inUse) return statement;
    auto own = std::make_shared<PreparedStatement>();
    own->translation = statement->translation;
    own->stmt = prepareChecked(statement->translation.text,
                               failingStatement(statement->translation.kind), false);
    describe(*own);
    return own;
}

void Connection::bindAll(PreparedStatement& statement, const Binds& binds) {
    for (int p = 0; p < statement.parameterNames.size(); ++p) {
        if (statement.parameterNames[p] == kStatementRun) {
            statement.execution = ++executions_;
            sqlite3_bind_int64(statement.stmt, p + 1, statement.execution);
            continue;
        }
        const std::optional<QVariant> value = findBind(binds, statement.parameterNames[p]);
        if (!value) {
            throw OracleError(ora::NotAllVariablesBound, QStringLiteral("not all variables bound"));
        }
        const int rc = bindValue(statement.stmt, p + 1, *value);
        if (rc != SQLITE_OK)
            throw oracleErrorFromSqlite(db_, rc, failingStatement(statement.translation.kind));
    }
}

std::unique_ptr<Cursor> Connection::openCursor(const QString& oracleSql, const Binds& binds) {
    readAheadOpenCursors();
    syncWithDatabase();
    refreshPrivileges();
    if (!cache_.contains(oracleSql) && isAccessStatement(withoutLeadingComments(oracleSql)))
        return nullptr;
    const std::shared_ptr<PreparedStatement> cached = statementFor(oracleSql);
    if (cached->translation.kind != Kind::Select) return nullptr;
    if (cached->translation.forUpdate) {
        takeWriteLock(lockWait(cached->translation));
        // In autocommit mode the lock is the call's, and the call ends here.
        if (depth_ == 0) finishCall(true);
    }
    std::unique_ptr<Cursor> cursor(new Cursor(*this, available(cached)));
    bindAll(*cursor->statement_, binds);
    cursor->start();
    return cursor;
}

void Connection::readAheadOpenCursors() {
    if (cursors_.isEmpty()) return;
    const QList<Cursor*> open = cursors_;
    for (Cursor* cursor : open) {
        // One stepping now is running the statement that got here; it reads on by itself.
        if (!cursor->stepping_) cursor->readAhead();
    }
}

ResultSet Connection::runPrepared(const std::shared_ptr<PreparedStatement>& statement,
                                  const Binds& binds) {
    const FailingStatement what = failingStatement(statement->translation.kind);
    // A nested run of a statement that is stepping right now gets a statement of its own.
    const std::shared_ptr<PreparedStatement> active = available(statement);
    sqlite3_stmt* stmt = active->stmt;
    StepGuard guard(stmt, &active->inUse);
    const bool writes = statement->translation.kind != Kind::Select;
    DepthGuard writing(writes ? activeWrites_ : unusedCounter_);
    bindAll(*active, binds);
    // The values of its sequences for the row it was at go with the statement's run.
    struct ForgetSequenceRows {
        SessionState& state;
        qlonglong run;
        ~ForgetSequenceRows() {
            if (run != 0) state.sequenceRows.remove(run);
        }
    } forget{state_, active->execution};

    ResultSet result;
    result.columns = active->columns;
    const int columnCount = static_cast<int>(result.columns.size());
    QVector<ColumnType> declared(columnCount);
    for (int c = 0; c < columnCount; ++c) declared[c] = result.columns[c].type;

    for (;;) {
        const int rc = sqlite3_step(stmt);
        if (rc == SQLITE_DONE) break;
        if (rc != SQLITE_ROW) throw oracleErrorFromSqlite(db_, rc, what);
        QVariantList row;
        row.reserve(columnCount);
        for (int c = 0; c < columnCount; ++c) row.append(readValue(stmt, c, declared[c]));
        result.rows.append(std::move(row));
    }
    if (statement->translation.kind != Kind::Select) {
        result.rowsAffected = sqlite3_changes64(db_);
    }
    // Columns without a declared type (expressions) take the type of their first value.
    for (int c = 0; c < columnCount; ++c) {
        if (result.columns[c].type != ColumnType::Unknown) continue;
        for (const QVariantList& row : result.rows) {
            const ColumnType type = columnTypeOfValue(row[c]);
            if (type != ColumnType::Unknown) {
                result.columns[c].type = type;
                break;
            }
        }
    }
    return result;
}

// DML runs inside a savepoint of its own: when it fails, also what nested statements changed
// on its behalf (sequence numbers aside) is undone.
ResultSet Connection::runDml(const std::shared_ptr<PreparedStatement>& statement,
                             const Binds& binds) {
    // SQLite opens no savepoint while a write statement runs. A statement nested in one (a
    // routine called by an INSERT ... SELECT) is undone with it, as SQLite nests their
    // statement journals; and it undoes itself when it fails alone.
    if (activeWrites_ > 0) return runPrepared(statement, binds);
    takeWriteLock();
    const QString name = QStringLiteral("HOSTDB_STMT_%1").arg(depth_);
    internal(QStringLiteral("SAVEPOINT ") + name);
    try {
        ResultSet result = runPrepared(statement, binds);
        internalNoThrow(QStringLiteral("RELEASE ") + name);
        return result;
    } catch (...) {
        internalNoThrow(QStringLiteral("ROLLBACK TO ") + name);
        internalNoThrow(QStringLiteral("RELEASE ") + name);
        throw;
    }
}

void Connection::checkSchema(const QString& schema) const {
    if (!schema.isEmpty() && !schemaNames().contains(schema))
        throw OracleError(1918, QStringLiteral("user '%1' does not exist").arg(schema));
}

void Connection::runDdl(const Translation& translation) {
    const DdlAction& ddl = translation.ddl;
    if (ddl.kind == DdlAction::Kind::Nothing) return;
    if (ddl.creates) checkSchema(ddl.schema);
    // What the engine does itself needs the rights the authorizer asks of a script.
    switch (ddl.kind) {
        case DdlAction::Kind::CreateSequence:
        case DdlAction::Kind::DeclarePrivateTable:
        case DdlAction::Kind::DropPrivateTable:
            requireCreateIn(ddl.schema.isEmpty() ? catalogSchema() : ddl.schema);
            break;
        case DdlAction::Kind::DropSequence:
            requireCreateIn(
                sequenceKey(ddl.schema.isEmpty() ? ddl.name : ddl.schema + u'.' + ddl.name)
                    .section(u'.', 0, 0));
            break;
        default:
            break;
    }
    if (depth_ == 1 && inTransaction()) commit();  // DDL commits, as in Oracle
    switch (ddl.kind) {
        case DdlAction::Kind::Script:
            takeWriteLock();
            runScript(translation.text);
            break;
        case DdlAction::Kind::CreateSequence:
            database_->sequences().create(ddl.schema, ddl.name, ddl.start, ddl.increment);
            return;
        case DdlAction::Kind::DropSequence: {
            const QString key =
                sequenceKey(ddl.schema.isEmpty() ? ddl.name : ddl.schema + u'.' + ddl.name);
            database_->sequences().drop(key.section(u'.', 0, 0), key.section(u'.', 1));
            return;
        }
        case DdlAction::Kind::DeclarePrivateTable: {
            if (database_->isSessionPrivateTable(ddl.schema, ddl.name) ||
                database_->describeTable(db_, ddl.schema, ddl.name))
                throw OracleError(955,
                                  QStringLiteral("name is already used by an existing object"));
            // Check the column list on this connection before the database records it.
            const QString probe = QStringLiteral("HOSTDB_PROBE_") + ddl.name;
            SqliteStatement::execScript(
                db_, QStringLiteral("CREATE TABLE temp.%1 %2; DROP TABLE temp.%1;")
                         .arg(quoteSqliteIdentifier(probe), ddl.columnsSql));
            database_->declarePrivateTable(
                PrivateTable{ddl.schema, ddl.name, ddl.columnsSql, ddl.deleteOnCommit});
            syncWithDatabase();
            return;
        }
        case DdlAction::Kind::DropPrivateTable:
            database_->dropPrivateTable(ddl.schema, ddl.name);
            syncWithDatabase();
            return;
        case DdlAction::Kind::Nothing:
            return;
    }
    // Translations read the tables' declarations: every connection starts over.
    database_->invalidateCaches();
    cache_.clear();
}

void Connection::runScript(const QString& sqliteText) {
    const QByteArray utf8 = sqliteText.toUtf8();
    const char* next = utf8.constData();
    while (next && *next) {
        sqlite3_stmt* stmt = nullptr;
        const char* tail = nullptr;
        // The script is what one DDL statement became; each part is checked as the session's.
        checkingAccess_ = true;
        denial_.reset();
        tableBeingCreated_.clear();
        tableBeingAltered_.clear();
        int rc = sqlite3_prepare_v2(db_, next, -1, &stmt, &tail);
        checkingAccess_ = false;
        if (rc != SQLITE_OK) {
            sqlite3_finalize(stmt);
            if (denial_) throw takeDenial();
            throw oracleErrorFromSqlite(db_, rc, FailingStatement::Other);
        }
        if (stmt) {
            while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            }
            if (rc != SQLITE_DONE) {
                const OracleError error = oracleErrorFromSqlite(db_, rc, FailingStatement::Other);
                sqlite3_finalize(stmt);
                throw error;
            }
            sqlite3_finalize(stmt);
        }
        next = tail;
    }
}

QString Connection::sequenceKey(const QString& written) {
    const QStringList parts = written.trimmed().toUpper().split(u'.');
    SequenceStore& store = database_->sequences();
    if (parts.size() == 2 && store.exists(parts[0], parts[1])) return parts.join(u'.');
    if (parts.size() == 1) {
        for (const QString& schema : schemaNames())
            if (store.exists(schema, parts[0])) return schema + u'.' + parts[0];
    }
    throw OracleError(ora::SequenceDoesNotExist, QStringLiteral("sequence does not exist"));
}

qlonglong Connection::nextSequenceValue(const QString& key) {
    const auto value = database_->sequences().next(key.section(u'.', 0, 0), key.section(u'.', 1));
    if (!value)
        throw OracleError(ora::SequenceDoesNotExist, QStringLiteral("sequence does not exist"));
    return *value;
}

void Connection::endOfTransaction() {
    for (const PrivateTable& table : database_->privateTables()) {
        if (!table.deleteOnCommit) continue;
        if (!createdPrivateTables_.contains(table.schema + u'.' + table.table)) continue;
        internal(QStringLiteral("DELETE FROM temp.") + quoteSqliteIdentifier(table.table));
    }
}

void Connection::setRole(const QString& oracleSql) {
    static const QRegularExpression setRole(
        QStringLiteral("^\\s*SET\\s+ROLE\\s+(\"[^\"]+\"|[A-Za-z_][A-Za-z0-9_$#]*)"
                       "(?:\\s+IDENTIFIED\\s+BY\\s+(\"[^\"]*\"|[^\\s;]+))?[\\s;]*$"),
        QRegularExpression::CaseInsensitiveOption);
    const auto m = setRole.match(withoutLeadingComments(oracleSql));
    if (!m.hasMatch())
        throw OracleError(ora::InvalidSqlStatement, QStringLiteral("invalid SQL statement"));
    QString role = m.captured(1);
    role = role.startsWith(QLatin1Char('"')) ? role.mid(1, role.size() - 2) : role.toUpper();
    if (role.compare(QLatin1String("NONE"), Qt::CaseInsensitive) == 0 && m.captured(2).isEmpty()) {
        disableRoles();
        return;
    }
    QString password = m.captured(2);
    if (password.startsWith(QLatin1Char('"'))) password = password.mid(1, password.size() - 2);
    enableRole(role, password);
}

void Connection::internal(const QString& sqliteText) {
    readAheadOpenCursors();
    auto statement = internalCache_.value(sqliteText);
    if (!statement) {
        statement = std::make_shared<PreparedStatement>();
        statement->stmt = prepareOne(db_, sqliteText, FailingStatement::Other, true);
        // Savepoint names of blocks differ every time: the cache keeps the recent ones.
        if (internalCache_.size() >= kMaxCachedInternalStatements) internalCache_.clear();
        internalCache_.insert(sqliteText, statement);
    }
    sqlite3_stmt* stmt = statement->stmt;
    const int rc = sqlite3_step(stmt);
    sqlite3_reset(stmt);
    if (rc != SQLITE_DONE && rc != SQLITE_ROW) {
        throw oracleErrorFromSqlite(db_, rc, FailingStatement::Other);
    }
}

bool Connection::internalNoThrow(const QString& sqliteText) {
    try {
        internal(sqliteText);
        return true;
    } catch (const OracleError&) {
        return false;
    }
}

}  // namespace hostdb
