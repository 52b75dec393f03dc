/*
 * Manages one database directory: a catalog file for accounts, privileges and private tables, a
 * file for each schema, and a sequence file. open() shares one instance per canonical directory,
 * and the constructor checks or creates the files, moves sequences out of an older layout and
 * loads the private tables. Account and privilege calls go to the catalog through queryCatalog(),
 * one at a time under its mutex. Private tables are also mirrored in a map under a second mutex,
 * and the translator has a third. Declaring or dropping a private table updates the catalog, then
 * the map, then clears the caches.
 */
#include "hostdb/engine/Database.h"

#include "hostdb/core/OracleError.h"
#include "hostdb/engine/DatabaseFiles.h"
#include "hostdb/engine/PasswordHash.h"
#include "hostdb/engine/SchemaNames.h"
#include "hostdb/engine/SqliteErrors.h"
#include "hostdb/engine/SqliteStatement.h"
#include "hostdb/packages/HostPackages.h"

#include <QDir>
#include <QFileInfo>
#include <QMutexLocker>

#include <sqlite3.h>

namespace hostdb {

namespace {

// Every open database of the process, by canonical directory, so that all connections to one
// directory share one Database.
QMutex& registryMutex() {
    static QMutex mutex;
    return mutex;
}
QHash<QString, std::weak_ptr<Database>>& openDatabases() {
    // The pointers are weak so that the registry does not keep a database open; it closes when its
    // last user lets go.
    static QHash<QString, std::weak_ptr<Database>> databases;
    return databases;
}

// Closes a file the engine opened for itself when it goes out of scope.
class FileHandle {
  public:
    explicit FileHandle(sqlite3* db) : db_(db) {}
    // sqlite3_close() accepts a null pointer, so nothing is closed here after release() has passed
    // the handle on.
    ~FileHandle() { sqlite3_close(db_); }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    sqlite3* get() const { return db_; }
    sqlite3* release() {
        sqlite3* db = db_;
        db_ = nullptr;
        return db;
    }

  private:
    sqlite3* db_;
};

// The catalog's PRAGMA user_version from which sequences have a file of their own.
constexpr int kSequencesInTheirOwnFile = 1;

// The first column of the first row as text. Without a row it is an empty string, which toInt()
// turns into 0.
QString firstValue(sqlite3* db, const QString& sql) {
    return SqliteStatement(db, sql).run().value(0).value(0).toString();
}

// OBJECT_NAME of a privilege on every object of a schema (the engine binds '' as NULL).
constexpr const char* kWholeSchema = "*";

// privilegesOf() turns the marker back into an empty name, so writing and reading must agree on
// it.
QString storedObjectName(const QString& object) {
    return object.isEmpty() ? QString::fromLatin1(kWholeSchema) : object;
}

// Schema app and table tmp_x give APP.TMP_X. Lookups without a schema search for the part from the
// dot on, so the dot belongs to the format.
QString privateKey(const QString& schema, const QString& table) {
    return schema.toUpper() + QLatin1Char('.') + table.toUpper();
}

}  // namespace

bool Database::exists(const QString& directory) {
    return !directory.isEmpty() && QFileInfo(DatabaseFiles(directory).catalogFile()).isFile();
}

std::shared_ptr<Database> Database::open(const QString& directory, OpenMode mode) {
    if (directory.isEmpty()) {
        throw OracleError(1034, QStringLiteral("ORACLE not available (no database directory)"));
    }
    // canonicalFilePath() is empty for a path that does not exist, so a missing directory is dealt
    // with first, under its absolute path.
    if (mode == OpenMode::Existing && !QFileInfo(directory).isDir()) {
        DatabaseFiles(QFileInfo(directory).absoluteFilePath()).requireComplete();
    }
    if (mode == OpenMode::CreateWhenEmpty && !QDir().mkpath(directory)) {
        throw OracleError(
            1034, QStringLiteral("ORACLE not available (cannot use directory %1)").arg(directory));
    }
    // Relative paths and symbolic links to one directory end up as the same key.
    const QString canonical = QFileInfo(directory).canonicalFilePath();
    // Held while the Database is constructed, so two threads opening one directory cannot both
    // prepare its files. If the constructor throws, nothing has been registered.
    QMutexLocker lock(&registryMutex());
    // An entry whose database is gone locks to null and is replaced by the insert below. When a
    // live one is found, mode has no further effect.
    if (auto existing = openDatabases().value(canonical).lock()) return existing;
    std::shared_ptr<Database> database(new Database(canonical, mode));
    openDatabases().insert(canonical, database);
    return database;
}

Database::Database(const QString& directory, OpenMode mode)
    : directory_(directory), translator_(std::make_unique<Translator>(*this)), clock_([] {
          // Fractions of a second are dropped, as an Oracle DATE holds whole seconds: 14:05:09.870
          // becomes 14:05:09. Date and time come from one reading, so they cannot fall on either
          // side of midnight.
          const QDateTime now = QDateTime::currentDateTime();
          return QDateTime(now.date(),
                           QTime(now.time().hour(), now.time().minute(), now.time().second()));
      }) {
    // This opens catalog_, which loadPrivateTables() then queries, so the order matters.
    prepareFiles(mode);
    loadPrivateTables();
    registerHostPackages(packages_);
}

Database::~Database() {
    sqlite3_close(catalog_);
    QMutexLocker lock(&registryMutex());
    auto& databases = openDatabases();
    auto it = databases.find(directory_);
    // Another open() may have registered a new Database for this directory after the last pointer
    // to this one went away. That entry has not expired and must stay.
    if (it != databases.end() && it->expired()) databases.erase(it);
}

QString Database::schemaFile(const QString& schema) const {
    return DatabaseFiles(directory_).schemaFile(schema);
}

QString Database::mainFile() const {
    return DatabaseFiles(directory_).mainFile();
}

void Database::prepareFiles(OpenMode mode) {
    const DatabaseFiles files(directory_);
    files.restrictAccess();
    // Decided before the main file is opened below, since that may create it and the answer has to
    // describe the directory as it was found.
    const bool create = files.empty();
    // Once there is something in the directory, the set of files has to be complete; a lost file
    // is not quietly replaced by an empty one. OpenMode::Existing asks for this even of an empty
    // directory.
    if (!create || mode == OpenMode::Existing) files.requireComplete();
    QVector<QVariantList> legacySequences;  // schema, name, last number, increment
    {
        // Holds no data; made again when lost (a commit in flight keeps its super-journal
        // beside it, not in it).
        const FileHandle main(openDatabaseFile(files.mainFile(), true));
        checkFileIntegrity(main.get(), files.mainFile());
    }
    for (const QString& schema : schemaNames()) {
        const QString path = files.schemaFile(schema);
        const FileHandle file(openDatabaseFile(path, create));
        sqlite3* db = file.get();
        checkFileIntegrity(db, path);
        // A rollback journal: SQLite's super-journal then makes a commit that wrote to several
        // schema files whole or undone on all of them (a WAL file commits on its own).
        if (firstValue(db, QStringLiteral("PRAGMA journal_mode"))
                .compare(QLatin1String("delete"), Qt::CaseInsensitive) != 0)
            SqliteStatement::execScript(db, QStringLiteral("PRAGMA journal_mode=DELETE;"));
        // Nothing here drops this table after its rows have moved, so finding it does not prove
        // they are still to be moved. The rows are just collected, and openSequences() decides by
        // the catalog's user_version.
        if (firstValue(db, QStringLiteral("SELECT COUNT(*) FROM sqlite_master "
                                          "WHERE name = 'HOSTDB_SEQUENCE'"))
                .toInt() != 0) {
            for (QVariantList row :
                 SqliteStatement(db, QStringLiteral("SELECT NAME, LAST_NUMBER, INCREMENT_BY "
                                                    "FROM HOSTDB_SEQUENCE"))
                     .run()) {
                // The schema goes in front, which gives the order openSequences() reads by index:
                // schema, name, last number, increment.
                row.prepend(schema);
                legacySequences.append(row);
            }
        }
    }
    // Stays in a FileHandle until the setup is done, so that an exception on the way closes the
    // file.
    FileHandle catalog(openDatabaseFile(files.catalogFile(), create));
    checkFileIntegrity(catalog.get(), files.catalogFile());
    // Runs at each preparation. IF NOT EXISTS leaves a table that is already there as it is, which
    // is why a column added later needs its own check below.
    SqliteStatement::execScript(
        catalog.get(),
        QStringLiteral(
            "PRAGMA journal_mode=WAL;"
            "PRAGMA synchronous=FULL;"
            "CREATE TABLE IF NOT EXISTS HOSTDB_USER(USER_ID INTEGER PRIMARY KEY, "
            "NAME TEXT NOT NULL UNIQUE, SALT BLOB NOT NULL, HASH BLOB NOT NULL, "
            "ITERATIONS INTEGER NOT NULL);"
            "CREATE TABLE IF NOT EXISTS HOSTDB_ROLE(NAME TEXT PRIMARY KEY, SALT BLOB, HASH BLOB, "
            "ITERATIONS INTEGER);"
            "CREATE TABLE IF NOT EXISTS HOSTDB_ROLE_GRANT(USER_NAME TEXT NOT NULL, "
            "ROLE_NAME TEXT NOT NULL, PRIMARY KEY(USER_NAME, ROLE_NAME));"
            "CREATE TABLE IF NOT EXISTS HOSTDB_PRIVILEGE(GRANTEE TEXT NOT NULL, "
            "PRIVILEGE TEXT NOT NULL, SCHEMA_NAME TEXT NOT NULL, OBJECT_NAME TEXT NOT NULL, "
            "PRIMARY KEY(GRANTEE, PRIVILEGE, SCHEMA_NAME, OBJECT_NAME));"
            "CREATE TABLE IF NOT EXISTS HOSTDB_OWNER(NAME TEXT PRIMARY KEY);"
            "CREATE TABLE IF NOT EXISTS HOSTDB_PRIVATE_TABLE(SCHEMA_NAME TEXT NOT NULL, "
            "TABLE_NAME TEXT NOT NULL, COLUMNS_SQL TEXT NOT NULL, "
            "PRIMARY KEY(SCHEMA_NAME, TABLE_NAME));"));
    // ON COMMIT DELETE ROWS (1) or PRESERVE ROWS (0); tables declared before the column was
    // added kept their rows.
    if (firstValue(catalog.get(), QStringLiteral("SELECT COUNT(*) FROM pragma_table_info("
                                                 "'HOSTDB_PRIVATE_TABLE') WHERE name = "
                                                 "'DELETE_ON_COMMIT'"))
            .toInt() == 0) {
        // SQLite adds a NOT NULL column only with a default that is not NULL; the 0 also fills the
        // rows already stored.
        SqliteStatement::execScript(catalog.get(),
                                    QStringLiteral("ALTER TABLE HOSTDB_PRIVATE_TABLE ADD COLUMN "
                                                   "DELETE_ON_COMMIT INTEGER NOT NULL DEFAULT 0"));
    }
    openSequences(files, catalog.get(), legacySequences);
    // From here on the destructor closes the catalog, no longer the FileHandle.
    catalog_ = catalog.release();
}

void Database::openSequences(const DatabaseFiles& files, sqlite3* catalog,
                             const QVector<QVariantList>& legacySequences) {
    // The catalog's user_version tells whether the sequences live in their own file yet
    // (kSequencesInTheirOwnFile); from then on that file is as necessary as the others.
    const bool moved = firstValue(catalog, QStringLiteral("PRAGMA user_version")).toInt() >=
                       kSequencesInTheirOwnFile;
    // Checked before the store is constructed on that path, so a lost sequence file is reported
    // instead of being taken for a new one.
    if (moved) files.requireSequenceFile();
    sequences_ = std::make_unique<SequenceStore>(files.sequenceFile());
    if (moved) return;
    // An older layout kept each schema's sequences in its own file: they move, once.
    for (const QVariantList& row : legacySequences)
        sequences_->adopt(row[0].toString(), row[1].toString().toUpper(), row[2].toLongLong(),
                          row[3].toLongLong());
    SqliteStatement::execScript(
        catalog, QStringLiteral("PRAGMA user_version = %1;").arg(kSequencesInTheirOwnFile));
}

void Database::loadPrivateTables() {
    const auto rows =
        queryCatalog(QStringLiteral("SELECT SCHEMA_NAME, TABLE_NAME, COLUMNS_SQL, DELETE_ON_COMMIT "
                                    "FROM HOSTDB_PRIVATE_TABLE"),
                     {});
    // Taken after the query has finished, so the catalog mutex and this one are not held together.
    QMutexLocker lock(&stateMutex_);
    for (const QVariantList& row : rows) {
        PrivateTable table{row[0].toString(), row[1].toString(), row[2].toString(),
                           row[3].toInt() != 0};
        privateTables_.insert(privateKey(table.schema, table.table), table);
    }
}

void Database::execCatalog(const QString& sql, const QVariantList& args) const {
    queryCatalog(sql, args);
}

QVector<QVariantList> Database::queryCatalog(const QString& sql, const QVariantList& args) const {
    // The lock is declared before the statement and so outlives it: preparing, running and
    // finalizing on the shared handle happen as one step. The rows are returned complete, and
    // callers read them without the lock.
    QMutexLocker lock(&catalogMutex_);
    SqliteStatement statement(catalog_, sql);
    return statement.run(args);
}

Translation Database::translate(const QString& oracleSql) {
    // The translator's cache is cleared under this same mutex in invalidateCaches(), so a
    // translation and a clearing cannot overlap.
    QMutexLocker lock(&translatorMutex_);
    return translator_->translate(oracleSql);
}

Translation Database::translate(const QString& oracleSql, const TranslationCatalog& catalog) {
    QMutexLocker lock(&translatorMutex_);
    return translator_->translate(oracleSql, catalog);
}

std::optional<TableInfo> Database::describeTable(sqlite3* db, const QString& schema,
                                                 const QString& name) const {
    return descriptions_.describe(db, *this, schema, name);
}

QString Database::privateTableSchema(const QString& table, const QString& schema) const {
    // DUAL is answered first, whatever schema was passed. A schema that was given is returned
    // unchecked, and only a bare name is looked up among the private tables.
    if (table == QLatin1String("DUAL")) return QStringLiteral("SYS");
    if (!schema.isEmpty()) return schema;
    QMutexLocker lock(&stateMutex_);
    // With the dot in front, ORDERS matches APP.ORDERS but not APP.OLDORDERS.
    const QString suffix = QLatin1Char('.') + table.toUpper();
    for (auto it = privateTables_.cbegin(); it != privateTables_.cend(); ++it)
        if (it.key().endsWith(suffix)) return it->schema;
    return catalogSchema();
}

void Database::invalidateCaches() {
    {
        QMutexLocker lock(&translatorMutex_);
        translator_->clearCache();
    }
    descriptions_.clear();
    // Raised after both caches have been cleared, so the new number does not appear ahead of the
    // clearing.
    ++generation_;
}

std::optional<QString> Database::resolveRoutine(const QStringList& nameParts) const {
    return packages_.resolve(nameParts);
}

bool Database::isSessionPrivateTable(const QString& schema, const QString& table) const {
    QMutexLocker lock(&stateMutex_);
    // With a schema the key is complete and one lookup is enough.
    if (!schema.isEmpty()) return privateTables_.contains(privateKey(schema, table));
    // Without a schema, a private table of any schema matches.
    const QString suffix = QLatin1Char('.') + table.toUpper();
    for (auto it = privateTables_.cbegin(); it != privateTables_.cend(); ++it) {
        if (it.key().endsWith(suffix)) return true;
    }
    return false;
}

void Database::declarePrivateTable(const PrivateTable& table) {
    // Names are put in upper case once, so that the catalog row, the map key and the struct agree;
    // dropPrivateTable() compares the struct's names directly.
    const PrivateTable normal{table.schema.toUpper(), table.table.toUpper(), table.columnsSql,
                              table.deleteOnCommit};
    // The catalog is written first: if that throws, the map still matches what is stored.
    // Declaring the same schema and table again replaces the earlier definition.
    execCatalog(QStringLiteral("INSERT OR REPLACE INTO HOSTDB_PRIVATE_TABLE"
                               "(SCHEMA_NAME, TABLE_NAME, COLUMNS_SQL, DELETE_ON_COMMIT) "
                               "VALUES (?, ?, ?, ?)"),
                {normal.schema, normal.table, normal.columnsSql, normal.deleteOnCommit ? 1 : 0});
    {
        // Released before invalidateCaches(), which takes the translator's mutex.
        QMutexLocker lock(&stateMutex_);
        privateTables_.insert(privateKey(normal.schema, normal.table), normal);
    }
    invalidateCaches();
}

void Database::dropPrivateTable(const QString& schema, const QString& table) {
    PrivateTable found;
    {
        QMutexLocker lock(&stateMutex_);
        for (auto it = privateTables_.cbegin(); it != privateTables_.cend(); ++it) {
            if (it->table == table.toUpper() &&
                (schema.isEmpty() || it->schema == schema.toUpper())) {
                // Copied, because the entry is needed after the lock has been given up and another
                // thread could remove it by then.
                found = *it;
                break;
            }
        }
    }
    // A default PrivateTable has an empty name, which here means that nothing matched.
    if (found.table.isEmpty())
        throw OracleError(ora::TableDoesNotExist, QStringLiteral("table or view does not exist"));
    // Uses the names that were found, not the arguments, since the schema argument may be empty.
    execCatalog(QStringLiteral("DELETE FROM HOSTDB_PRIVATE_TABLE WHERE SCHEMA_NAME = ? AND "
                               "TABLE_NAME = ?"),
                {found.schema, found.table});
    {
        QMutexLocker lock(&stateMutex_);
        privateTables_.remove(privateKey(found.schema, found.table));
    }
    invalidateCaches();
}

QVector<PrivateTable> Database::privateTables() const {
    QMutexLocker lock(&stateMutex_);
    // A copy, so callers can go through it without the lock while tables are declared or dropped.
    return QVector<PrivateTable>(privateTables_.cbegin(), privateTables_.cend());
}

void Database::createUser(const QString& name, const QString& password) {
    if (name.trimmed().isEmpty()) {
        throw OracleError(1935, QStringLiteral("missing user or role name"));
    }
    const PasswordHash hash = PasswordHash::make(password);
    // An existing user is updated in place and keeps its USER_ID, the value authenticate()
    // returns. INSERT OR REPLACE would delete the row and give the user a new one.
    execCatalog(QStringLiteral("INSERT INTO HOSTDB_USER(NAME, SALT, HASH, ITERATIONS) "
                               "VALUES (?, ?, ?, ?) ON CONFLICT(NAME) DO UPDATE SET "
                               "SALT = excluded.SALT, HASH = excluded.HASH, "
                               "ITERATIONS = excluded.ITERATIONS"),
                {name.trimmed().toUpper(), hash.salt, hash.hash, hash.iterations});
}

std::optional<int> Database::authenticate(const QString& name, const QString& password) const {
    // Names are trimmed and put in upper case as createUser() stores them, so " scott " finds
    // SCOTT. An unknown name and a wrong password both give nullopt.
    const auto rows = queryCatalog(
        QStringLiteral("SELECT USER_ID, SALT, HASH, ITERATIONS FROM HOSTDB_USER WHERE NAME = ?"),
        {name.trimmed().toUpper()});
    if (rows.isEmpty()) return std::nullopt;
    const QVariantList& row = rows.first();
    PasswordHash stored{row[1].toByteArray(), row[2].toByteArray(), row[3].toInt()};
    if (!stored.matches(password)) return std::nullopt;
    return row[0].toInt();
}

void Database::createRole(const QString& name, const QString& password) {
    if (name.trimmed().isEmpty()) {
        throw OracleError(1935, QStringLiteral("missing user or role name"));
    }
    // A role without a password keeps NULL in salt, hash and iterations; checkRolePassword()
    // recognizes it by the NULL hash.
    QVariantList args{name.trimmed().toUpper(), QVariant(), QVariant(), QVariant()};
    if (!password.isEmpty()) {
        const PasswordHash hash = PasswordHash::make(password);
        args = {name.trimmed().toUpper(), hash.salt, hash.hash, hash.iterations};
    }
    // Creating a role again replaces its password, or removes it when none is given. Its grants
    // are rows of another table and stay.
    execCatalog(QStringLiteral("INSERT OR REPLACE INTO HOSTDB_ROLE(NAME, SALT, HASH, ITERATIONS) "
                               "VALUES (?, ?, ?, ?)"),
                args);
}

void Database::grantRole(const QString& user, const QString& role) {
    if (!roleExists(role)) {
        throw OracleError(1919, QStringLiteral("role '%1' does not exist").arg(role.toUpper()));
    }
    // Granting a role the user already has changes nothing and is no error.
    execCatalog(QStringLiteral("INSERT OR IGNORE INTO HOSTDB_ROLE_GRANT(USER_NAME, ROLE_NAME) "
                               "VALUES (?, ?)"),
                {user.trimmed().toUpper(), role.trimmed().toUpper()});
}

bool Database::roleExists(const QString& role) const {
    return !queryCatalog(QStringLiteral("SELECT 1 FROM HOSTDB_ROLE WHERE NAME = ?"),
                         {role.trimmed().toUpper()})
                .isEmpty();
}

bool Database::isRoleGranted(const QString& user, const QString& role) const {
    return !queryCatalog(QStringLiteral("SELECT 1 FROM HOSTDB_ROLE_GRANT "
                                        "WHERE USER_NAME = ? AND ROLE_NAME = ?"),
                         {user.trimmed().toUpper(), role.trimmed().toUpper()})
                .isEmpty();
}

bool Database::checkRolePassword(const QString& role, const QString& password) const {
    const auto rows = queryCatalog(
        QStringLiteral("SELECT SALT, HASH, ITERATIONS FROM HOSTDB_ROLE WHERE NAME = ?"),
        {role.trimmed().toUpper()});
    if (rows.isEmpty()) return false;
    const QVariantList& row = rows.first();
    // A role without a password accepts just an empty one; anything else is refused.
    if (row[1].isNull()) return password.isEmpty();
    PasswordHash stored{row[0].toByteArray(), row[1].toByteArray(), row[2].toInt()};
    return stored.matches(password);
}

void Database::revokeRole(const QString& user, const QString& role) {
    execCatalog(
        QStringLiteral("DELETE FROM HOSTDB_ROLE_GRANT WHERE USER_NAME = ? AND ROLE_NAME = ?"),
        {user.trimmed().toUpper(), role.trimmed().toUpper()});
    // Goes up after the delete, even when no row matched.
    ++accessGeneration_;
}

bool Database::userExists(const QString& name) const {
    return !queryCatalog(QStringLiteral("SELECT 1 FROM HOSTDB_USER WHERE NAME = ?"),
                         {name.trimmed().toUpper()})
                .isEmpty();
}

void Database::changePassword(const QString& user, const QString& password) {
    // createUser() adds a name it does not find, so without this check changing the password of an
    // unknown user would create that user.
    if (!userExists(user)) {
        throw OracleError(1918,
                          QStringLiteral("user '%1' does not exist").arg(user.trimmed().toUpper()));
    }
    createUser(user, password);
}

void Database::setOwner(const QString& user) {
    // The table is keyed by name, so inserting alone would leave the former owner beside the new
    // one.
    execCatalog(QStringLiteral("DELETE FROM HOSTDB_OWNER"));
    execCatalog(QStringLiteral("INSERT INTO HOSTDB_OWNER(NAME) VALUES (?)"),
                {user.trimmed().toUpper()});
    ++accessGeneration_;
}

bool Database::isOwner(const QString& user) const {
    return !queryCatalog(QStringLiteral("SELECT 1 FROM HOSTDB_OWNER WHERE NAME = ?"),
                         {user.trimmed().toUpper()})
                .isEmpty();
}

bool Database::hasOwner() const {
    return !queryCatalog(QStringLiteral("SELECT 1 FROM HOSTDB_OWNER"), {}).isEmpty();
}

void Database::grantPrivilege(const ObjectPrivilege& privilege, const QString& grantee) {
    const QString name = grantee.trimmed().toUpper();
    // Users and roles share the GRANTEE column, so either kind of name will do.
    if (!userExists(name) && !roleExists(name)) {
        throw OracleError(1917, QStringLiteral("user or role '%1' does not exist").arg(name));
    }
    // The schema is stored exactly as given, and revokePrivilege() has to be passed the same
    // spelling to find the row.
    execCatalog(
        QStringLiteral("INSERT OR IGNORE INTO HOSTDB_PRIVILEGE"
                       "(GRANTEE, PRIVILEGE, SCHEMA_NAME, OBJECT_NAME) VALUES (?, ?, ?, ?)"),
        {name, privilegeName(privilege.privilege), privilege.schema,
         storedObjectName(privilege.object)});
    ++accessGeneration_;
}

void Database::revokePrivilege(const ObjectPrivilege& privilege, const QString& grantee) {
    // Deletes the one row that matches exactly: revoking a privilege on a single object leaves a
    // grant on the whole schema in place, and the other way round.
    execCatalog(QStringLiteral("DELETE FROM HOSTDB_PRIVILEGE WHERE GRANTEE = ? AND PRIVILEGE = ? "
                               "AND SCHEMA_NAME = ? AND OBJECT_NAME = ?"),
                {grantee.trimmed().toUpper(), privilegeName(privilege.privilege), privilege.schema,
                 storedObjectName(privilege.object)});
    ++accessGeneration_;
}

PrivilegeSet Database::privilegesOf(const QStringList& grantees) const {
    PrivilegeSet set;
    for (const QString& grantee : grantees) {
        // Grantees are matched as passed, so the caller supplies them in the upper case
        // grantPrivilege() stores. The rows of a user and of its roles can be gathered into one
        // set by listing them together.
        const auto rows = queryCatalog(QStringLiteral("SELECT PRIVILEGE, SCHEMA_NAME, OBJECT_NAME "
                                                      "FROM HOSTDB_PRIVILEGE WHERE GRANTEE = ?"),
                                       {grantee});
        for (const QVariantList& row : rows) {
            const auto privilege = privilegeFromName(row[0].toString());
            const QString object = row[2].toString();
            // A row whose privilege name is not recognized is skipped. The star becomes an empty
            // object name again, which stands for the whole schema.
            if (privilege)
                set.add({*privilege, row[1].toString(),
                         object == QLatin1String(kWholeSchema) ? QString() : object});
        }
    }
    return set;
}

// The function must be callable, as now() invokes it without a test.
void Database::setClock(std::function<QDateTime()> clock) {
    QMutexLocker lock(&stateMutex_);
    clock_ = std::move(clock);
}

QDateTime Database::now() const {
    std::function<QDateTime()> clock;
    {
        QMutexLocker lock(&stateMutex_);
        // Copied under the lock but called outside it, so a clock that is slow or calls back into
        // this object does not block on stateMutex_.
        clock = clock_;
    }
    return clock();
}

}  // namespace hostdb
