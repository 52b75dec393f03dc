// A plug-in library that plays a failing one for the host's tests: DBSync counts the session
// rows the host wrote and then fails with a database error; the test reads what happened
// through the Fake* exports.

#include "orvek/Exports.h"

#include <QSqlDatabase>
#include <QSqlQuery>

namespace {
int sessionRowsSeen = -1;
int libExitCalls = 0;
const char* lastError = "";
}  // namespace

ORVEK_EXPORT OrvekStatus DBSync(void*, void* hostDatabase, void*) {
    QSqlQuery query(*static_cast<QSqlDatabase*>(hostDatabase));
    if (query.exec(
            QStringLiteral("SELECT COUNT(*) FROM ORVEK.ORVEK_SESSION WHERE NAME LIKE '*BDE*%'")) &&
        query.next())
        sessionRowsSeen = query.value(0).toInt();
    lastError = "ORA-20001: falha de teste";
    return ORVEK_FAILED;
}

ORVEK_EXPORT OrvekStatus LibExit(void) {
    ++libExitCalls;
    lastError = "";
    return ORVEK_OK;
}

ORVEK_EXPORT const char* LibLastErrorText(void) {
    return lastError;
}

ORVEK_EXPORT int FakeSessionRowsSeen(void) {
    return sessionRowsSeen;
}
ORVEK_EXPORT int FakeLibExitCalls(void) {
    return libExitCalls;
}
