#pragma once

#include <QSqlDatabase>
#include <QString>

namespace host {

// What the host tells a library about its connection before each DBSync.
struct SessionParameters {
    QString serverName;  // the database folder the HOSTDB driver opens
    QString userName;
    QString password;
    int language = 1;
    int company = 1;
    QString driverName;  // the Qt driver of the library's own connections
};

// Writes the "*BDE*" rows of ORVEK.ORVEK_SESSION on `database` (the table is private to the
// connection), numbered in N_VALUE in the order a library reads them. Rows of an earlier call
// that no DBSync consumed are replaced. Values are bound, never spliced into the SQL.
// Throws std::runtime_error with the database's text on failure.
void writeSessionRows(QSqlDatabase& database, const SessionParameters& parameters);

// Removes "*BDE*" rows no DBSync consumed (a library that failed before reading them), so the
// password does not stay in the session table.
void clearSessionRows(QSqlDatabase& database);

}  // namespace host
