/*
 * Gives a test its own copy of a ready sample database. The constructor copies the template's
 * files into a private temporary folder before it opens the main connection, which works on that
 * folder. connect() and openQt() both pass through enableUserRole(), so either way of logging on
 * gives the same rights. The destructor takes the Qt connections out of Qt's list, then closes the
 * main one; dir_ is the first member, so the folder goes last.
 */
#include "TestDatabase.h"

#include "hostdb/core/OracleError.h"
#include "hostdb/driver/QtDriver.h"
#include "hostdb/schema/SampleDatabase.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <mutex>
#include <stdexcept>

namespace hostdb::test {

namespace {

// The sample database every TestDatabase starts from: made once by the build (its commits
// sync to disk, which costs seconds), or on first use when the build's copy is missing.
const QString& templateDirectory() {
    static const QString built = QStringLiteral(HOSTDB_TEST_TEMPLATE_DIRECTORY);
    // The catalog file alone decides: when it exists, the build's folder is taken as complete and
    // no database is made here.
    if (QFile::exists(QDir(built).filePath(QStringLiteral("HOSTDB_CATALOG.sqlite")))) return built;
    static QTemporaryDir dir;
    static std::once_flag once;
    // An exception leaves the flag unset, so a later call runs the lambda again.
    std::call_once(once, [] {
        if (!dir.isValid()) throw std::runtime_error("no temporary folder for the test database");
        createSampleDatabase(dir.path(), TestCredentials::settings());
    });
    static const QString path = dir.path();
    return path;
}

void copyFiles(const QString& from, const QString& to) {
    const QDir source(from);
    for (const QString& name : source.entryList(QDir::Files)) {
        // QFile::copy does not overwrite; a name already present in the target counts as a
        // failure.
        if (!QFile::copy(source.filePath(name), QDir(to).filePath(name))) {
            throw std::runtime_error("cannot copy the template database file " +
                                     name.toStdString());
        }
    }
}

}  // namespace

TestDatabase::TestDatabase() {
    if (!dir_.isValid()) throw std::runtime_error("no temporary folder for the test database");
    directory_ = dir_.path();
    copyFiles(templateDirectory(), directory_);
    conn_ = connect();
}

TestDatabase::~TestDatabase() {
    for (const QString& name : qtConnections_) {
        {
            // The handle must be gone before removeDatabase(), hence the inner scope; false keeps
            // Qt from opening a closed connection again.
            QSqlDatabase db = QSqlDatabase::database(name, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(name);
    }
    conn_.reset();
}

std::unique_ptr<Connection> TestDatabase::connect(const QString& user,
                                                  const QString& password) const {
    auto connection = Connection::open(directory_, user, password);
    enableUserRole(*connection);
    return connection;
}

void enableUserRole(Connection& connection) {
    // A user made by a test without the role connects without it.
    const QString role = QString::fromLatin1(kUserRole);
    if (!connection.database().isRoleGranted(connection.state().userName, role)) return;
    connection.enableRole(role, TestCredentials::rolePassword());
}

int oracleErrorCode(const std::function<void()>& action) {
    try {
        action();
    } catch (const OracleError& error) {
        return error.code();
    }
    // Reached when the action ends normally; exceptions of other types pass on to the test.
    return 0;
}

QString oracleErrorText(const std::function<void()>& action) {
    try {
        action();
    } catch (const OracleError& error) {
        return error.text();
    }
    return {};
}

QSqlDatabase TestDatabase::openQt(const QString& name, const QString& user,
                                  const QString& password) {
    registerQtDriver();
    QSqlDatabase db = QSqlDatabase::addDatabase(QString::fromLatin1(kQtDriverName), name);
    // Noted before open(), so a connection whose log-on fails is also removed by the destructor.
    qtConnections_.append(name);
    db.setDatabaseName(directory_);
    db.setUserName(user);
    db.setPassword(password);
    // The role, as the host's frame enables it on connect.
    if (db.open()) enableUserRole(*connectionOf(db));
    return db;
}

}  // namespace hostdb::test
