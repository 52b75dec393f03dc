#pragma once

#include "hostdb/core/Session.h"
#include "hostdb/functions/FunctionArgs.h"

#include <sqlite3.h>

#include <optional>

// Each group of SQL functions registers itself; installOracleFunctions calls them all.
namespace hostdb::functions {

void installNullFunctions(sqlite3* db, Session& s);        // NVL, DECODE, GREATEST...
void installTextFunctions(sqlite3* db, Session& s);        // SUBSTR, INSTR, ORA_CONCAT...
void installRegexpFunctions(sqlite3* db, Session& s);      // REGEXP_LIKE, REGEXP_REPLACE...
void installNumberFunctions(sqlite3* db, Session& s);      // ORA_DIV, TRUNC, ROUND, MOD...
void installDateFunctions(sqlite3* db, Session& s);        // SYSDATE, ADD_MONTHS...
void installConversionFunctions(sqlite3* db, Session& s);  // TO_CHAR, TO_DATE, ORA_CAST...
void installSessionFunctions(sqlite3* db, Session& s);     // ORA_USER, ORA_NEXTVAL...
void installListAgg(sqlite3* db, Session& s);              // ORA_LISTAGG
void installDecimalAggregates(sqlite3* db, Session& s);    // SUM, AVG
void installStoreFunctions(sqlite3* db, Session& s);       // ORA_STORE_NUMBER, ORA_STORE_TEXT...

// Oracle's comparison of two arguments: numbers as numbers (a text compared with a number is
// converted), dates as dates, texts by their characters. nullopt when either is NULL.
std::optional<int> compareArgs(const Args& args, int a, int b);

}  // namespace hostdb::functions
