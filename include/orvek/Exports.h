#pragma once

// The contract between a host and the plug-in libraries (liborderdesk.so, libcommissiondesk.so,
// libreportdesk.so). A host loads a library with dlopen, writes its connection parameters as
// "*BDE*" rows of ORVEK.ORVEK_SESSION, calls DBSync with its open connection, calls screen and
// print exports, and calls LibExit before dlclose. All calls come from the host's GUI thread,
// one at a time, inside the host's running QApplication.
//
// Errors: no C++ exception crosses an export. Every export returns an OrvekStatus:
//   ORVEK_OK      the call did its work;
//   ORVEK_ABORTED the call ended quietly on a refused action (the user was already told);
//   ORVEK_FAILED  the call failed; LibLastErrorText() gives the error's text, with a database
//                 error's own code ("ORA-20001: ..."). The host decides how to show it.
// Inside a screen's modal loop, errors of event handlers are shown by the library's error form
// and do not end the call.

#ifdef __cplusplus
extern "C" {
#endif

typedef int OrvekStatus;
#define ORVEK_OK 0
#define ORVEK_ABORTED 1
#define ORVEK_FAILED 2

// `hostDatabase` points at the host's open QSqlDatabase; the library adopts (copies) the handle
// and never closes the host's connection. The first and third arguments are ignored.
typedef OrvekStatus (*OrvekDBSyncFn)(void* ignored1, void* hostDatabase, void* ignored3);
// Frees what start-up created; call once before unloading the library.
typedef OrvekStatus (*OrvekLibExitFn)(void);
// The text of the error that made the last export call return ORVEK_FAILED, UTF-8; empty after
// a call that did not fail. Valid until the next call into the library.
typedef const char* (*OrvekLastErrorTextFn)(void);
// Screen exports: the first argument is ignored, the second is the modal flag.
typedef OrvekStatus (*OrvekScreenFn)(void* ignored, int modal);
// Print exports: the address of the host's variable that holds the host's own form.
typedef OrvekStatus (*OrvekPrintFn)(void* hostFormVariable);

#ifdef __cplusplus
}
#endif

// Marks a library's definition of an export: C linkage, visible from the shared object.
#ifdef __cplusplus
#define ORVEK_EXPORT extern "C" __attribute__((visibility("default")))
#else
#define ORVEK_EXPORT __attribute__((visibility("default")))
#endif

// Exported symbol names common to every library.
#define ORVEK_EXPORT_DBSYNC "DBSync"
#define ORVEK_EXPORT_LIBEXIT "LibExit"
#define ORVEK_EXPORT_LAST_ERROR "LibLastErrorText"
