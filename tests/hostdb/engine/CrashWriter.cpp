// hostdb_crash_writer DIR KILL_AT
//
// Writes one row into ORVEK_VEN.CRASH_PROBE and one into ORVEK_FIN.CRASH_PROBE of the database
// in DIR in one transaction and commits it, counting every change the transaction makes to a
// file (a write, a truncation, a sync, a deletion). At change number KILL_AT the process kills
// itself with SIGKILL instead of making that change, as a crash at that moment would. When it
// gets through, it prints the number of changes the transaction made and exits with 0.
#include "TestCredentials.h"

#include "hostdb/core/OracleError.h"
#include "hostdb/engine/Connection.h"

#include <QCoreApplication>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <iostream>

#include <sqlite3.h>

namespace {

// The default file system as it was before the counting one took its place; forwarded opens and
// deletions go to it. Set once, by installCountingVfs().
sqlite3_vfs* realVfs = nullptr;
// True from just before the transaction begins until its commit has returned, so changes made
// while opening the database, enabling the role or closing are neither counted nor killed.
bool armed = false;
long changes = 0;
long killAt = 0;

// One change to a file is about to be made.
void change() {
    if (!armed) return;
    // Counts first and then compares, so the numbers start at 1. With killAt 3 two changes reach
    // the file and the third does not, because the callers forward a change only after this
    // returns. SIGKILL cannot be caught, so no destructor or rollback runs on the way out.
    if (++changes == killAt) std::raise(SIGKILL);
}

// `base` has to stay the first member: SQLite knows the file only as a sqlite3_file*, and real()
// casts that pointer back to this type.
struct CountingFile {
    sqlite3_file base;
    sqlite3_file* real;
};

sqlite3_file* real(sqlite3_file* file) {
    return reinterpret_cast<CountingFile*>(file)->real;
}

int fileClose(sqlite3_file* f) {
    // Closes the wrapped file only; the memory of wrapper and wrapped file is one block that
    // SQLite allocated and frees.
    return real(f)->pMethods->xClose(real(f));
}
int fileRead(sqlite3_file* f, void* buffer, int amount, sqlite3_int64 offset) {
    return real(f)->pMethods->xRead(real(f), buffer, amount, offset);
}
int fileWrite(sqlite3_file* f, const void* buffer, int amount, sqlite3_int64 offset) {
    change();
    return real(f)->pMethods->xWrite(real(f), buffer, amount, offset);
}
int fileTruncate(sqlite3_file* f, sqlite3_int64 size) {
    change();
    return real(f)->pMethods->xTruncate(real(f), size);
}
int fileSync(sqlite3_file* f, int flags) {
    change();
    return real(f)->pMethods->xSync(real(f), flags);
}
int fileSize(sqlite3_file* f, sqlite3_int64* size) {
    return real(f)->pMethods->xFileSize(real(f), size);
}
int fileLock(sqlite3_file* f, int level) {
    return real(f)->pMethods->xLock(real(f), level);
}
int fileUnlock(sqlite3_file* f, int level) {
    return real(f)->pMethods->xUnlock(real(f), level);
}
int fileCheckReservedLock(sqlite3_file* f, int* out) {
    return real(f)->pMethods->xCheckReservedLock(real(f), out);
}
int fileControl(sqlite3_file* f, int op, void* arg) {
    return real(f)->pMethods->xFileControl(real(f), op, arg);
}
int fileSectorSize(sqlite3_file* f) {
    return real(f)->pMethods->xSectorSize(real(f));
}
int fileDeviceCharacteristics(sqlite3_file* f) {
    return real(f)->pMethods->xDeviceCharacteristics(real(f));
}
int fileShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
    return real(f)->pMethods->xShmMap(real(f), region, size, extend, out);
}
int fileShmLock(sqlite3_file* f, int offset, int n, int flags) {
    return real(f)->pMethods->xShmLock(real(f), offset, n, flags);
}
void fileShmBarrier(sqlite3_file* f) {
    real(f)->pMethods->xShmBarrier(real(f));
}
int fileShmUnmap(sqlite3_file* f, int deleteFlag) {
    return real(f)->pMethods->xShmUnmap(real(f), deleteFlag);
}
int fileFetch(sqlite3_file* f, sqlite3_int64 offset, int amount, void** out) {
    return real(f)->pMethods->xFetch(real(f), offset, amount, out);
}
int fileUnfetch(sqlite3_file* f, sqlite3_int64 offset, void* page) {
    return real(f)->pMethods->xUnfetch(real(f), offset, page);
}

// Version 3 tells SQLite that the shared-memory and fetch entries are filled in. The entries are
// positional, so their order must match the fields of sqlite3_io_methods.
const sqlite3_io_methods countingMethods = {3,
                                            fileClose,
                                            fileRead,
                                            fileWrite,
                                            fileTruncate,
                                            fileSync,
                                            fileSize,
                                            fileLock,
                                            fileUnlock,
                                            fileCheckReservedLock,
                                            fileControl,
                                            fileSectorSize,
                                            fileDeviceCharacteristics,
                                            fileShmMap,
                                            fileShmLock,
                                            fileShmBarrier,
                                            fileShmUnmap,
                                            fileFetch,
                                            fileUnfetch};

int vfsOpen(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags) {
    auto* counting = reinterpret_cast<CountingFile*>(file);
    // The wrapped file lives directly behind this struct, in the extra room that
    // installCountingVfs() asked for through szOsFile.
    counting->real = reinterpret_cast<sqlite3_file*>(counting + 1);
    // The real open gets its own file system, not the counting one that SQLite passed in.
    const int rc = realVfs->xOpen(realVfs, name, counting->real, flags, outFlags);
    // SQLite closes a file whose pMethods is set even when its open failed, so the wrapper has
    // methods exactly when the wrapped file has them.
    counting->base.pMethods = counting->real->pMethods ? &countingMethods : nullptr;
    return rc;
}

int vfsDelete(sqlite3_vfs*, const char* name, int syncDirectory) {
    change();
    return realVfs->xDelete(realVfs, name, syncDirectory);
}

// The default file system with the changes counted; every other call goes straight through.
sqlite3_vfs countingVfs;

void installCountingVfs() {
    // Looked up before registering: afterwards the default would be the counting one, and
    // forwarding would call itself without end.
    realVfs = sqlite3_vfs_find(nullptr);
    std::memcpy(&countingVfs, realVfs, sizeof countingVfs);
    // SQLite allocates this many bytes for each open file: the wrapper plus what the real file
    // system needs.
    countingVfs.szOsFile = static_cast<int>(sizeof(CountingFile)) + realVfs->szOsFile;
    countingVfs.zName = "counting";
    countingVfs.xOpen = vfsOpen;
    countingVfs.xDelete = vfsDelete;
    // The 1 makes it the default, which a later open that names no file system picks up; hence
    // main() installs it before opening the database.
    sqlite3_vfs_register(&countingVfs, 1);
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::cerr << "usage: hostdb_crash_writer DIR KILL_AT\n";
        return 2;
    }
    // Text that is no number gives 0, which the count cannot equal, so such a run gets through and
    // prints its changes.
    killAt = std::atol(argv[2]);
    installCountingVfs();
    try {
        using hostdb::test::TestCredentials;
        auto connection = hostdb::Connection::open(
            QString::fromLocal8Bit(argv[1]), TestCredentials::user(), TestCredentials::password());
        connection->enableRole(QStringLiteral("ORVEK_USER"), TestCredentials::rolePassword());
        armed = true;
        connection->beginTransaction();
        connection->execute(QStringLiteral("INSERT INTO ORVEK_VEN.CRASH_PROBE VALUES (1)"));
        connection->execute(QStringLiteral("INSERT INTO ORVEK_FIN.CRASH_PROBE VALUES (1)"));
        connection->commit();
        armed = false;
    } catch (const hostdb::OracleError& error) {
        std::cerr << error.text().toStdString() << '\n';
        return 1;
    }
    std::cout << changes << '\n';
    return 0;
}
