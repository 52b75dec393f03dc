#pragma once

#include "hostdb/core/OracleError.h"

struct sqlite3;

namespace hostdb {

// What the failing statement was doing; SQLite reports a foreign-key failure without saying
// whether a parent was missing or a child was left behind.
enum class FailingStatement { Query, Insert, Update, Delete, Other };

// The Oracle error that stands for SQLite's last error on `db` (result code `rc`):
// constraint failures, unknown tables and columns, syntax errors, and the "ORA-nnnnn: text"
// that SQL functions raise.
OracleError oracleErrorFromSqlite(sqlite3* db, int rc, FailingStatement what);

// The same, for a message text alone.
OracleError oracleErrorFromMessage(int rc, const QString& message, FailingStatement what);

}  // namespace hostdb
