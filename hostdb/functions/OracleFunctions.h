#pragma once

#include <sqlite3.h>

namespace hostdb {

class Session;

// Registers Oracle's scalar and aggregate functions on a connection, overriding SQLite's
// built-ins of the same name where Oracle differs (SUBSTR, INSTR, TRIM, UPPER, ROUND...).
// The session is each function's user data; it must outlive the sqlite3 handle's use.
//
// Error convention: a function that fails reports sqlite3_result_error with the full Oracle
// text, e.g. "ORA-01476: divisor is equal to zero". The message of the failing step therefore
// starts with "ORA-" followed by five digits and ": "; the engine reads the code from there
// and rethrows it as OracleError(code, rest of the text).
//
// Functions the translator targets besides Oracle's own names: ORA_CONCAT(a, b),
// ORA_ADD(a, b), ORA_SUB(a, b), ORA_MUL(a, b) (NUMBER and DATE arithmetic),
// ORA_DIV(a, b), ORA_NEXTVAL('[SCHEMA.]SEQ'), ORA_CURRVAL('[SCHEMA.]SEQ'), SYSDATE(),
// ORA_USER(), ORA_UID(), ORA_LISTAGG(x, sep, key, descending), ORA_EXTRACT('YEAR', d),
// ORA_TRIM('LEADING'|'TRAILING'|'BOTH', c, s), ORA_CAST(x, 'NUMBER'|'VARCHAR2'|'DATE'|...).
//
// Sequence numbers come from the session (Session::nextSequenceValue), which takes them
// outside its transaction.
void installOracleFunctions(sqlite3* db, Session& s);

// Registers the host routines of s.packages(): each function as a variadic SQL function
// named PackageRegistry::sqlName(name), each pipelined function as an eponymous virtual table
// of that name whose columns are the routine's columns followed by hidden argument columns,
// so that SELECT * FROM ORVEK_VEN__PKG__F(1, 'x') yields its rows. Procedures are called by
// the block runner through the registry, not from SQL. Calling it again registers routines
// added since, and may be done while a statement runs: a routine already registered keeps its
// registration (bodies are looked up by name at each call, so replacing one in the registry
// takes effect at once; a table function's columns are fixed when it is first registered).
void installHostRoutines(sqlite3* db, Session& s);

}  // namespace hostdb
