#pragma once

#include "TestCredentials.h"
#include "hostdb/engine/Connection.h"
#include "hostdb/engine/Database.h"

#include <QSqlDatabase>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace hostdb::test {

// A fresh sample database (schema and seed data) in a temporary folder, removed at the end,
// with an open connection as TestCredentials::user(). The schema is built once per test
// binary into a template folder; each TestDatabase copies its files, so creating one is cheap.
class TestDatabase {
  public:
    TestDatabase();
    ~TestDatabase();
    TestDatabase(const TestDatabase&) = delete;
    TestDatabase& operator=(const TestDatabase&) = delete;

    const QString& directory() const { return directory_; }
    Database& database() { return conn_->database(); }
    // The connection opened with the database.
    Connection& conn() { return *conn_; }

    // Another connection to the same database with the role ORVEK_USER enabled, as the host
    // connects (throws OracleError on a wrong password; a user without the role connects
    // without it).
    // Connection::open gives one without the role.
    std::unique_ptr<Connection> connect(
        const QString& user = TestCredentials::user(),
        const QString& password = TestCredentials::password()) const;

    // A QSqlDatabase of the HOSTDB driver on this database, opened with the role enabled (check
    // isOpen() and lastError() when testing a failing log-on). `name` is the Qt connection name;
    // the connection is removed from Qt's list when the TestDatabase ends.
    QSqlDatabase openQt(const QString& name, const QString& user = TestCredentials::user(),
                        const QString& password = TestCredentials::password());

  private:
    QTemporaryDir dir_;
    QString directory_;
    std::unique_ptr<Connection> conn_;
    QStringList qtConnections_;
};

// SET ROLE ORVEK_USER with the tests' role password, when the user holds the role.
void enableUserRole(Connection& connection);

// The Oracle code of the OracleError `action` throws; 0 when it throws none.
int oracleErrorCode(const std::function<void()>& action);
// The whole error text ("ORA-00942: ..."); empty when `action` throws none.
QString oracleErrorText(const std::function<void()>& action);

// GoogleTest fixture holding a TestDatabase.
class HostDbTest : public ::testing::Test {
  protected:
    TestDatabase db;
    Connection& conn() { return db.conn(); }
};

}  // namespace hostdb::test
