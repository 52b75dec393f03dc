/*
 * Works out where the files of one database directory lie, closes them to other users, and opens
 * and checks them for the engine. The path methods only build names from the stored directory,
 * while the presence checks and restrictAccess() look at the disk again on each call. Trouble
 * surfaces as OracleError: 1034 for what cannot be used or opened, 1157 for a missing file, 1578
 * for damage. openDatabaseFile() returns a raw handle that the caller must close, and
 * checkFileIntegrity() is a separate step because SQLite opens a file without reading its
 * contents.
 */
#include "hostdb/engine/DatabaseFiles.h"

#include "hostdb/core/OracleError.h"
#include "hostdb/engine/SchemaNames.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <sqlite3.h>

namespace hostdb {

namespace {

const char* const kMainFile = "HOSTDB_MAIN.sqlite";
const char* const kCatalogFile = "HOSTDB_CATALOG.sqlite";
const char* const kSequenceFile = "HOSTDB_SEQUENCES.sqlite";
const char* const kSchemaSuffix = ".sqlite";
constexpr int kOpenBusyTimeoutMs = 10000;

constexpr mode_t kPrivateDirectory = S_IRWXU;       // 0700
constexpr mode_t kPrivateFile = S_IRUSR | S_IWUSR;  // 0600

OracleError notAvailable(const QString& what) {
    return OracleError(1034, QStringLiteral("ORACLE not available (%1)").arg(what));
}

void requireFile(const QString& file) {
    if (!QFileInfo::exists(file)) {
        throw OracleError(
            1157,
            QStringLiteral("cannot identify/lock data file %1 - the file is missing").arg(file));
    }
}

}  // namespace

DatabaseFiles::DatabaseFiles(const QString& directory) : directory_(directory) {}

QString DatabaseFiles::mainFile() const {
    return QDir(directory_).filePath(QLatin1String(kMainFile));
}

QString DatabaseFiles::catalogFile() const {
    return QDir(directory_).filePath(QLatin1String(kCatalogFile));
}

// Upper-casing makes orvek_ven and ORVEK_VEN name the same ORVEK_VEN.sqlite, also on a
// case-sensitive file system.
QString DatabaseFiles::schemaFile(const QString& schema) const {
    return QDir(directory_).filePath(schema.toUpper() + QLatin1String(kSchemaSuffix));
}

QString DatabaseFiles::sequenceFile() const {
    return QDir(directory_).filePath(QLatin1String(kSequenceFile));
}

QStringList DatabaseFiles::requiredFiles() const {
    QStringList files{catalogFile()};
    for (const QString& schema : schemaNames()) files << schemaFile(schema);
    return files;
}

// One schema file is enough to make the answer false, but a directory with only the main or the
// sequence file still counts as empty.
bool DatabaseFiles::empty() const {
    for (const QString& file : requiredFiles()) {
        if (QFileInfo::exists(file)) return false;
    }
    return true;
}

void DatabaseFiles::restrictAccess() const {
    // mkpath() also succeeds when the directory already exists.
    if (directory_.isEmpty() || !QDir().mkpath(directory_))
        throw notAvailable(QStringLiteral("cannot use directory %1").arg(directory_));
    if (::chmod(QFile::encodeName(directory_).constData(), kPrivateDirectory) != 0)
        throw notAvailable(
            QStringLiteral("cannot restrict access to directory %1").arg(directory_));
    const QDir dir(directory_);
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden)) {
        // A file another user owns (it should not be there) is left alone; SQLite opening it
        // reports what is wrong.
        ::chmod(QFile::encodeName(dir.filePath(name)).constData(), kPrivateFile);
    }
}

void DatabaseFiles::createPrivateFile(const QString& path) {
    // The mode is passed to open() itself, so a new file never exists with wider permissions.
    // Without O_TRUNC, a file that is already there keeps its contents.
    const int fd =
        ::open(QFile::encodeName(path).constData(), O_CREAT | O_WRONLY | O_CLOEXEC, kPrivateFile);
    if (fd < 0) throw notAvailable(QStringLiteral("cannot create %1").arg(path));
    ::close(fd);
}

void DatabaseFiles::requireComplete() const {
    for (const QString& file : requiredFiles()) requireFile(file);
}

void DatabaseFiles::requireSequenceFile() const {
    requireFile(sequenceFile());
}

sqlite3* openDatabaseFile(const QString& path, bool create) {
    if (create && !QFileInfo::exists(path)) DatabaseFiles::createPrivateFile(path);
    sqlite3* db = nullptr;
    // SQLITE_OPEN_CREATE is left out, so SQLite does not make a missing file with its own default
    // mode. The empty file made above is a valid empty database to it.
    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    if (rc != SQLITE_OK) {
        // SQLite usually returns a handle even when opening fails. It carries the message, which
        // must be copied before the handle is closed.
        const QString message = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString();
        sqlite3_close(db);
        throw notAvailable(QStringLiteral("%1: %2").arg(path, message));
    }
    sqlite3_busy_timeout(db, kOpenBusyTimeoutMs);
    return db;
}

void checkFileIntegrity(sqlite3* db, const QString& path) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &stmt, nullptr);
    QString problem;
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(stmt);
        if (rc == SQLITE_ROW) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
            const QString first = text ? QString::fromUtf8(text) : QString();
            // A sound file yields the single row "ok"; otherwise each row describes a problem, and
            // only the first is reported.
            if (first != QLatin1String("ok")) problem = first;
        } else {
            problem = QString::fromUtf8(sqlite3_errmsg(db));
        }
    } else {
        problem = QString::fromUtf8(sqlite3_errmsg(db));
    }
    sqlite3_finalize(stmt);
    if (!problem.isEmpty()) {
        throw OracleError(
            1578, QStringLiteral("ORACLE data block corrupted (file %1: %2)").arg(path, problem));
    }
}

}  // namespace hostdb
