/*
 * Takes the host from settings to a working set of plug-in libraries, and back down again. open()
 * resolves the folders, prepares the sample database, exports settings to the environment and
 * connects; loadLibraries() then needs that connection to write the session rows and run each
 * DBSync. Failures in open() are thrown, while a failing library is recorded in its own entry and
 * the others still load. Shutdown goes the other way: libraries first, then the connection they
 * were given.
 */
#include "host/HostSession.h"

#include "host/SessionRows.h"
#include "hostdb/core/OracleError.h"
#include "hostdb/driver/QtDriver.h"
#include "hostdb/engine/Connection.h"
#include "hostdb/engine/Database.h"
#include "hostdb/schema/SampleDatabase.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QStandardPaths>

#include <exception>
#include <stdexcept>
#include <utility>

namespace host {

namespace {
// ORA-01017: invalid username/password.
constexpr int kInvalidLogon = 1017;
}  // namespace

// Only stores the options; nothing is read, created or connected until open().
HostSession::HostSession(Options options) : options_(std::move(options)) {}

// Libraries go before the connection because they were handed it in DBSync. LibExit errors are
// dropped here; a caller that wants them calls unloadLibraries() itself, after which both steps
// find nothing left to do.
HostSession::~HostSession() {
    unloadLibraries();
    close();
}

// addDatabase and removeDatabase must use the same name, so both take it from here.
QString HostSession::connectionName() {
    return QStringLiteral("orvek-host");
}

QString HostSession::defaultDatabaseFolder() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
        .filePath(QStringLiteral("sampledb"));
}

// Resolved from the executable's folder, not the working directory: a host in /opt/x/bin gives
// /opt/x/libs once cleanPath has folded the "..".
QString HostSession::defaultLibraryFolder() {
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../libs"));
}

// The steps depend on each other: the settings supply the passwords and the library folder, the
// database must exist before the connection opens, and the role is enabled on the open connection.
void HostSession::open() {
    const QString settingsFile =
        options_.settingsFile.isEmpty() ? HostSettings::defaultFilePath() : options_.settingsFile;
    settings_ = HostSettings::loadOrCreate(settingsFile);

    databaseFolder_ =
        options_.databaseFolder.isEmpty() ? defaultDatabaseFolder() : options_.databaseFolder;
    // Made absolute so that the path still holds if the working directory changes; it also serves
    // as the database name and as the server name in the session rows.
    databaseFolder_ = QFileInfo(databaseFolder_).absoluteFilePath();
    // The first non-empty value wins: the option, then the settings (where the environment
    // variable has already overridden the file), then the default.
    libraryFolder_ = options_.libraryFolder;
    if (libraryFolder_.isEmpty()) libraryFolder_ = settings_.libraryFolder;
    if (libraryFolder_.isEmpty()) libraryFolder_ = defaultLibraryFolder();

    if (!QDir().mkpath(databaseFolder_))
        throw std::runtime_error(
            QStringLiteral("não foi possível criar a pasta do banco de dados %1")
                .arg(databaseFolder_)
                .toStdString());
    // The passwords of a database's users are set when it is created; an existing database
    // keeps its own unless asked to take the settings' ones.
    const QString resetHint =
        QStringLiteral(" (as senhas de %1 não são as do banco; --reset-passwords as define)")
            .arg(settings_.filePath);
    try {
        // Resets only a database that already exists, and does so before createSampleDatabase uses
        // the settings. A new database takes its passwords from the settings as it is created.
        if (options_.resetPasswords && hostdb::Database::exists(databaseFolder_))
            hostdb::setSamplePasswords(databaseFolder_, settings_.database);
        databaseCreated_ = hostdb::createSampleDatabase(databaseFolder_, settings_.database);
    } catch (const hostdb::OracleError& error) {
        // The reset hint is added for error 1017 alone; with other codes %3 becomes empty. The
        // three-argument arg() fills the placeholders in one pass, so a percent sign in the path
        // or error text is not taken for a placeholder.
        throw std::runtime_error(
            QStringLiteral("não foi possível preparar o banco de dados de exemplo em %1: %2%3")
                .arg(databaseFolder_, error.text(),
                     error.code() == kInvalidLogon ? resetHint : QString())
                .toStdString());
    } catch (const std::exception& error) {
        throw std::runtime_error(
            QStringLiteral("não foi possível preparar o banco de dados de exemplo em %1: %2")
                .arg(databaseFolder_, QString::fromUtf8(error.what()))
                .toStdString());
    }

    // The libraries read the role password from the host's installation settings when they
    // open connections of their own (a re-login, the checkout).
    if (!qEnvironmentVariableIsSet("ORVEK_SETTINGS"))
        qputenv("ORVEK_SETTINGS", QFile::encodeName(settings_.filePath));
    // Passes the host's role password override on to the libraries under the variable name they
    // use. A value already set for them takes precedence.
    if (qEnvironmentVariableIsSet("HOSTDB_ROLE_PASSWORD") &&
        !qEnvironmentVariableIsSet("ORVEK_ROLE_PASSWORD"))
        qputenv("ORVEK_ROLE_PASSWORD", qgetenv("HOSTDB_ROLE_PASSWORD"));

    // The driver has to be registered before addDatabase looks it up by name.
    hostdb::registerQtDriver();
    database_ =
        QSqlDatabase::addDatabase(QString::fromLatin1(hostdb::kQtDriverName), connectionName());
    database_.setDatabaseName(databaseFolder_);
    database_.setUserName(settings_.userName);
    database_.setPassword(settings_.userPassword());
    if (!database_.open())
        throw std::runtime_error(
            QStringLiteral("não foi possível conectar a %1 como %2: %3")
                .arg(databaseFolder_, settings_.userName, database_.lastError().text())
                .toStdString());
    // The host works with the role its users hold, as the libraries do on their connections.
    try {
        // Runs on the connection beneath the Qt handle, so the role applies to that session and
        // would have to be enabled again on a new one.
        hostdb::connectionOf(database_)->enableRole(QString::fromLatin1(hostdb::kUserRole),
                                                    settings_.database.rolePassword);
    } catch (const std::exception& error) {
        throw std::runtime_error(
            QStringLiteral("não foi possível habilitar o papel %1: %2")
                .arg(QString::fromLatin1(hostdb::kUserRole), QString::fromUtf8(error.what()))
                .toStdString());
    }
}

// Gathers the values anew on each call, so the rows follow the current settings and database
// folder.
void HostSession::writeSessionRows() {
    SessionParameters parameters;
    parameters.serverName = databaseFolder_;
    parameters.userName = settings_.userName;
    parameters.password = settings_.userPassword();
    parameters.language = settings_.language;
    parameters.company = settings_.company;
    parameters.driverName = QString::fromLatin1(hostdb::kQtDriverName);
    // The host:: qualifier is required: inside the class the plain name finds this member
    // function, which takes no arguments.
    host::writeSessionRows(database_, parameters);
}

// Tries two places and returns the first that exists: for "orderdesk", liborderdesk.so in the
// folder itself, then orderdesk/liborderdesk.so. An empty string means neither was found.
QString HostSession::findLibraryFile(const KnownLibrary& known) const {
    // The build puts each library in a folder of its own; an installation puts them together.
    const QDir folder(libraryFolder_);
    for (const QString& candidate :
         {folder.filePath(known.fileName()),
          folder.filePath(known.name + QLatin1Char('/') + known.fileName())}) {
        if (QFileInfo::exists(candidate)) return candidate;
    }
    return {};
}

void HostSession::loadLibraries() {
    // A second call does nothing, which keeps references to the existing entries valid. After
    // unloadLibraries() the list is empty and loading can start again.
    if (!libraries_.empty()) return;
    for (const KnownLibrary& known : knownLibraries()) {
        LoadedLibrary entry;
        entry.known = &known;
        const QString path = findLibraryFile(known);
        // A library that is missing or fails to open still gets an entry, so the window can show
        // its note and its disabled menu.
        if (path.isEmpty()) {
            entry.note =
                QStringLiteral("%1 não encontrada em %2.").arg(known.fileName(), libraryFolder_);
            libraries_.push_back(std::move(entry));
            continue;
        }
        QString error;
        entry.library = PluginLibrary::open(path, &error);
        if (!entry.library) {
            entry.note =
                QStringLiteral("%1 não pôde ser carregada: %2").arg(known.fileName(), error);
            libraries_.push_back(std::move(entry));
            continue;
        }
        try {
            // A failure here is stored as a DBSync error: the library stays loaded but is not
            // usable(), and unloadLibraries() still calls its LibExit.
            writeSessionRows();
        } catch (const std::exception& failure) {
            entry.dbSyncError = QString::fromStdString(failure.what());
        }
        // DBSync is skipped when the session rows could not be written, since it reads them.
        if (entry.dbSyncError.isEmpty() && entry.library->dbSync(database_) == ORVEK_FAILED) {
            entry.dbSyncError = entry.library->lastErrorText();
            // usable() judges by this text being empty, so a failure without a message must be
            // given one.
            if (entry.dbSyncError.isEmpty()) entry.dbSyncError = QStringLiteral("DBSync falhou.");
        }
        if (!entry.dbSyncError.isEmpty()) {
            try {
                // After a failure the rows may still be there unread, so they are removed before
                // the next library's turn.
                clearSessionRows(database_);
            } catch (const std::exception&) {
                // The connection itself failed; the private session rows go with it.
            }
        }
        entry.note =
            entry.dbSyncError.isEmpty()
                ? QStringLiteral("%1 carregada de %2.").arg(known.fileName(), path)
                : QStringLiteral("%1: DBSync falhou: %2").arg(known.fileName(), entry.dbSyncError);
        libraries_.push_back(std::move(entry));
    }
}

QStringList HostSession::unloadLibraries() {
    QStringList errors;
    for (auto it = libraries_.rbegin(); it != libraries_.rend(); ++it) {
        if (!it->library) continue;
        // The error text comes from the library itself, so it is fetched before reset() releases
        // it.
        if (it->library->libExit() == ORVEK_FAILED)
            errors << QStringLiteral("%1: %2").arg(it->known->fileName(),
                                                   it->library->lastErrorText());
        it->library.reset();
    }
    // Invalidates references and pointers to the entries, including those held by the main
    // window's menu handlers.
    libraries_.clear();
    return errors;
}

void HostSession::close() {
    // Makes repeated calls harmless: the handle is invalid before open() and again after the first
    // close().
    if (!database_.isValid()) return;
    database_.close();
    // Qt expects no QSqlDatabase handle to remain when a connection is removed, so the member is
    // emptied first.
    database_ = QSqlDatabase();
    QSqlDatabase::removeDatabase(connectionName());
}

}  // namespace host
