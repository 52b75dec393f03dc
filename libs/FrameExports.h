#pragma once

// The exports every library has, defined once for all: the hand-over of the host's connection
// (DBSync), shut-down (LibExit) and the text of the last error. A library's FrameExports.cpp
// names its start-up list in one line:
//
//     ORVEK_FRAME_EXPORTS(frame::kObjetosPedidos)
//
// The library's start-up runs on the first DBSync, inside the host's running application
// (static initialisers of a freshly loaded library give no such promise).

#include "frame/exports/ExportBoundary.h"
#include "libs/assembly/LibraryStartup.h"
#include "orvek/Exports.h"

#include <QSqlDatabase>

#include <stdexcept>
#include <type_traits>

#define ORVEK_FRAME_EXPORTS(objetos)                                                              \
    ORVEK_EXPORT OrvekStatus DBSync(void*, void* hostDatabase, void*) {                           \
        return frame::RunExport([hostDatabase] {                                                  \
            if (!hostDatabase) throw std::invalid_argument("DBSync: no host database was given"); \
            frame::DBSync(*static_cast<const QSqlDatabase*>(hostDatabase), objetos);              \
        });                                                                                       \
    }                                                                                             \
    ORVEK_EXPORT OrvekStatus LibExit(void) {                                                      \
        return frame::RunExport([] { frame::LibExit(); });                                        \
    }                                                                                             \
    ORVEK_EXPORT const char* LibLastErrorText(void) {                                             \
        return frame::LastErrorTextUtf8();                                                        \
    }                                                                                             \
    static_assert(std::is_same_v<decltype(&DBSync), OrvekDBSyncFn>);                              \
    static_assert(std::is_same_v<decltype(&LibExit), OrvekLibExitFn>);                            \
    static_assert(std::is_same_v<decltype(&LibLastErrorText), OrvekLastErrorTextFn>);
