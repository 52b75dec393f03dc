#pragma once

#include <QSqlDatabase>
#include <QString>

namespace hostdb {

class Connection;

// Name under which the embedded database's Qt SQL driver is registered.
inline constexpr const char* kQtDriverName = "HOSTDB";

// Registers the driver with Qt (once per process; later calls do nothing). Afterwards
// QSqlDatabase::addDatabase("HOSTDB", name) with databaseName = the database directory,
// userName and password opens a connection to it.
//
// Errors reach Qt as QSqlError with nativeErrorCode() = the Oracle code as a number ("942")
// and databaseText() = the full Oracle text ("ORA-00942: table or view does not exist");
// driverText() stays empty, so QSqlError::text() is the Oracle text alone.
void registerQtDriver();

// The engine connection behind an open QSqlDatabase of this driver, or nullptr (another
// driver, or not open). Tests use it to reach the session (clock, routines, state).
Connection* connectionOf(const QSqlDatabase& database);

}  // namespace hostdb
