/*
 * Passes one connection and session to the installer of each function group in turn; an installer
 * that throws stops those after it, while groups already registered stay registered.
 */
#include "hostdb/functions/OracleFunctions.h"

#include "hostdb/functions/FunctionGroups.h"

namespace hostdb {

void installOracleFunctions(sqlite3* db, Session& s) {
    using namespace functions;
    installNullFunctions(db, s);
    installTextFunctions(db, s);
    installRegexpFunctions(db, s);
    installNumberFunctions(db, s);
    installDateFunctions(db, s);
    installConversionFunctions(db, s);
    installSessionFunctions(db, s);
    installListAgg(db, s);
    installDecimalAggregates(db, s);
    installStoreFunctions(db, s);
}

}  // namespace hostdb
