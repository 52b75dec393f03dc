// The exports every library has: the hand-over of the host's connection, shut-down, and the
// text of the last error. The library's start-up runs on the first DBSync, inside the host's
// running application (static initialisers of a freshly loaded library give no such promise).

#include "frame/exports/ExportBoundary.h"
#include "libs/assembly/LibraryStartup.h"
#include "orvek/Exports.h"

#include <QSqlDatabase>

#include <stdexcept>
#include <type_traits>

ORVEK_EXPORT OrvekStatus DBSync(void*, void* hostDatabase, void*) {
    return frame::RunExport([hostDatabase] {
        if (!hostDatabase) throw std::invalid_argument("DBSync: no host database was given");
        frame::DBSync(*static_cast<const QSqlDatabase*>(hostDatabase));
    });
}

ORVEK_EXPORT OrvekStatus LibExit(void) {
    return frame::RunExport([] { frame::LibExit(); });
}

ORVEK_EXPORT const char* LibLastErrorText(void) {
    return frame::LastErrorTextUtf8();
}

static_assert(std::is_same_v<decltype(&DBSync), OrvekDBSyncFn>);
static_assert(std::is_same_v<decltype(&LibExit), OrvekLibExitFn>);
static_assert(std::is_same_v<decltype(&LibLastErrorText), OrvekLastErrorTextFn>);
