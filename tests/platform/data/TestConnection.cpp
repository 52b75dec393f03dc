/*
 * Opens, fills and closes the databases the dataset tests run on, using the host's engine or
 * SQLite as ORVEK_DATA_TESTS_ON_HOSTDB decides at compile time. Each connection gets a name from a
 * counter, data_test_1 and onwards, and a database of its own. SetUp creates the client table
 * directly on the connection before a Database adopts it, and TearDown releases the two in the
 * opposite order.
 */
#include "TestConnection.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#ifdef ORVEK_DATA_TESTS_ON_HOSTDB
#include "TestDatabase.h"
#include "hostdb/driver/QtDriver.h"

#include <map>
#endif

namespace platform::data::testing {

#ifdef ORVEK_DATA_TESTS_ON_HOSTDB

// The tests run on the host's database engine: each connection gets a fresh sample database.
namespace {
// Keeps the sample database of each open connection alive, filed under its connection name, until
// closeTestConnection erases the entry.
std::map<QString, std::unique_ptr<hostdb::test::TestDatabase>>& testDatabases() {
    static std::map<QString, std::unique_ptr<hostdb::test::TestDatabase>> databases;
    return databases;
}
}  // namespace

QString testDriverName() {
    return QString::fromLatin1(hostdb::kQtDriverName);
}

QSqlDatabase openTestConnection() {
    static int counter = 0;
    const QString name = QStringLiteral("data_test_%1").arg(++counter);
    auto database = std::make_unique<hostdb::test::TestDatabase>();
    QSqlDatabase connection = database->openQt(name);
    EXPECT_TRUE(connection.isOpen()) << connection.lastError().text().toStdString();
    testDatabases()[name] = std::move(database);
    return connection;
}

void closeTestConnection(QSqlDatabase& connection) {
    // Read before the handle is replaced, because an empty QSqlDatabase no longer knows the name.
    const QString name = connection.connectionName();
    connection.close();
    connection = QSqlDatabase();
    testDatabases().erase(name);  // removes the connection from Qt's list
}

#else

QString testDriverName() {
    return QStringLiteral("QSQLITE");
}

QSqlDatabase openTestConnection() {
    // One folder serves the whole run and is removed with its files when this static is destroyed
    // at exit.
    static QTemporaryDir folder;
    static int counter = 0;
    const QString name = QStringLiteral("data_test_%1").arg(++counter);
    QSqlDatabase connection = QSqlDatabase::addDatabase(testDriverName(), name);
    // A file, so that a second connection can reach the same database.
    connection.setDatabaseName(folder.filePath(name + QStringLiteral(".db")));
    EXPECT_TRUE(connection.open()) << connection.lastError().text().toStdString();
    // The one-row table the host's database has, so that statements read alike on both.
    execDirect(connection, QStringLiteral("CREATE TABLE DUAL (DUMMY VARCHAR(1))"));
    execDirect(connection, QStringLiteral("INSERT INTO DUAL VALUES ('X')"));
    return connection;
}

void closeTestConnection(QSqlDatabase& connection) {
    const QString name = connection.connectionName();
    connection.close();
    // Lets go of this handle first: Qt warns that a connection is still in use if it is removed
    // while a handle to it exists.
    connection = QSqlDatabase();
    QSqlDatabase::removeDatabase(name);
}

#endif

bool onHostDatabase() {
    return testDriverName() == QLatin1String("HOSTDB");
}

// SERVER NAME carries the connection's database name, which in the SQLite build is the path of its
// file.
QStringList ownConnectionParams(const QSqlDatabase& connection) {
    return {QStringLiteral("DRIVER NAME=") + testDriverName(),
            QStringLiteral("SERVER NAME=") + connection.databaseName(),
            QStringLiteral("USER NAME=") + connection.userName(),
            QStringLiteral("PASSWORD=") + connection.password()};
}

void execDirect(const QSqlDatabase& connection, const QString& sql) {
    QSqlQuery query(connection);
    // EXPECT rather than ASSERT: a failed statement marks the test as failed, but the test runs
    // on.
    EXPECT_TRUE(query.exec(sql)) << sql.toStdString() << ": "
                                 << query.lastError().text().toStdString();
}

QVariant scalarDirect(const QSqlDatabase& connection, const QString& sql) {
    QSqlQuery query(connection);
    EXPECT_TRUE(query.exec(sql)) << sql.toStdString() << ": "
                                 << query.lastError().text().toStdString();
    // After exec the query stands before the first row, so next has to be called before value can
    // be read.
    return query.next() ? query.value(0) : QVariant();
}

void DataTest::SetUp() {
    host_ = openTestConnection();
    exec(
        QStringLiteral("CREATE TABLE CLIENTE (CODIGO INTEGER NOT NULL PRIMARY KEY, "
                       "NOME VARCHAR(40), CIDADE VARCHAR(30), LIMITE NUMERIC(12,2))"));
    // Tests count on these rows, among them the total of five and the two Chapecó clients with
    // limits on either side of 2000. A change here has to be matched in their expectations.
    exec(QStringLiteral("INSERT INTO CLIENTE VALUES (1, 'Ana Souza', 'Chapecó', 1500.5)"));
    exec(QStringLiteral("INSERT INTO CLIENTE VALUES (2, 'Bruno Lima', 'Concórdia', 0)"));
    exec(QStringLiteral("INSERT INTO CLIENTE VALUES (3, 'Carla Dias', 'Chapecó', 250000)"));
    exec(QStringLiteral("INSERT INTO CLIENTE VALUES (4, 'Davi Rocha', 'Xanxerê', NULL)"));
    exec(QStringLiteral("INSERT INTO CLIENTE VALUES (5, 'Elisa Melo', 'Concórdia', 99.99)"));
    database_ = std::make_unique<Database>(QStringLiteral("Data_Base"));
    database_->adopt(host_);
    // The log is one shared instance, so entries of earlier tests have to go as well.
    log().clear();
}

void DataTest::TearDown() {
    // The Database works on the adopted connection, so it goes before that connection is closed
    // and removed.
    database_.reset();
    closeTestConnection(host_);
}

std::unique_ptr<Query> DataTest::query(const QString& sql) {
    auto q = std::make_unique<Query>();
    // Spelled in lower case although the Database is called Data_Base; the lookup ignores case.
    q->SetDatabaseName(QStringLiteral("data_base"));
    q->SQL().SetText(sql);
    return q;
}

}  // namespace platform::data::testing
