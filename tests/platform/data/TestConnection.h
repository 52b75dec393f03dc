#pragma once

#include "QtPrinters.h"
#include "platform/data/Database.h"
#include "platform/data/Query.h"
#include "platform/data/StatementLog.h"

#include <QSqlDatabase>
#include <QString>
#include <QVariant>

#include <gtest/gtest.h>

#include <memory>

namespace platform::data::testing {

// The one place the dataset tests get their connection from: a fresh, empty database of the
// engine the tests run on, opened under a connection name of its own. It stands for the
// host's open connection that the library adopts.
QSqlDatabase openTestConnection();
// Parameter lines ("DRIVER NAME", "SERVER NAME", "USER NAME", "PASSWORD") with which a
// Database opens a second connection of its own to the same database as `connection`.
QStringList ownConnectionParams(const QSqlDatabase& connection);
// Closes a connection made by openTestConnection and forgets its name.
void closeTestConnection(QSqlDatabase& connection);
// The Qt driver the tests run on.
QString testDriverName();
// True when the tests run on the host's database engine (Oracle's dialect and errors).
bool onHostDatabase();

// Runs a statement directly on a connection (outside the dataset layer); fails the test on
// error.
void execDirect(const QSqlDatabase& connection, const QString& sql);
// The first column of the first row of a query run directly; invalid when no row.
QVariant scalarDirect(const QSqlDatabase& connection, const QString& sql);

// A host connection adopted by a Database named "Data_Base", with a small client table:
// CLIENTE(CODIGO, NOME, CIDADE, LIMITE) holding clients 1 to 5.
class DataTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // A query bound to "Data_Base" with the given SQL.
    std::unique_ptr<Query> query(const QString& sql);
    void exec(const QString& sql) { execDirect(host_, sql); }
    QVariant scalar(const QString& sql) { return scalarDirect(host_, sql); }
    StatementLog& log() { return StatementLog::instance(); }

    QSqlDatabase host_;
    std::unique_ptr<Database> database_;
};

}  // namespace platform::data::testing
