// A library whose DBSync fails: the host wrote the session rows before the call, keeps the
// library's error text for the message box, offers none of its screens, and still calls
// LibExit before unloading it.

#include "HostTestSupport.h"

#include "host/MainWindow.h"

#include <QAction>
#include <QFileInfo>
#include <QSqlQuery>

#include <dlfcn.h>

#include <gtest/gtest.h>

namespace host::test {
namespace {

TEST(HostWithFailingLibrary, KeepsTheErrorDisablesTheScreensAndStillCallsLibExit) {
    TestInstallation installation;
    // The test holds the library too, so its counters survive the host's dlclose.
    void* handle = dlopen(FAKE_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(handle, nullptr) << dlerror();
    const auto rowsSeen = reinterpret_cast<int (*)()>(dlsym(handle, "FakeSessionRowsSeen"));
    const auto exitCalls = reinterpret_cast<int (*)()>(dlsym(handle, "FakeLibExitCalls"));
    ASSERT_NE(rowsSeen, nullptr);
    ASSERT_NE(exitCalls, nullptr);

    HostSession session(
        installation.options(QFileInfo(QStringLiteral(FAKE_LIBRARY_PATH)).absolutePath()));
    session.open();
    session.loadLibraries();
    const LoadedLibrary* failing = nullptr;
    for (const LoadedLibrary& library : session.libraries())
        if (library.known->fileName() == QFileInfo(QStringLiteral(FAKE_LIBRARY_PATH)).fileName())
            failing = &library;
    ASSERT_NE(failing, nullptr);
    ASSERT_NE(failing->library, nullptr) << failing->note.toStdString();
    EXPECT_EQ(rowsSeen(), 6);
    EXPECT_EQ(failing->dbSyncError, QStringLiteral("ORA-20001: falha de teste"));
    EXPECT_TRUE(failing->note.contains(QStringLiteral("DBSync falhou: ORA-20001")));
    EXPECT_FALSE(failing->usable());
    // The rows the failed library left (the password among them) are gone.
    QSqlQuery rows(session.database());
    ASSERT_TRUE(rows.exec(
        QStringLiteral("SELECT COUNT(*) FROM ORVEK.ORVEK_SESSION WHERE NAME LIKE '*BDE*%'")));
    ASSERT_TRUE(rows.next());
    EXPECT_EQ(rows.value(0).toInt(), 0);
    {
        MainWindow window(session);
        for (const KnownExport& entry : failing->known->exports) {
            SCOPED_TRACE(entry.symbol.toStdString());
            ASSERT_NE(window.exportAction(entry.symbol), nullptr);
            EXPECT_FALSE(window.exportAction(entry.symbol)->isEnabled());
        }
    }
    EXPECT_EQ(exitCalls(), 0);
    EXPECT_TRUE(session.unloadLibraries().isEmpty());
    EXPECT_EQ(exitCalls(), 1);
    EXPECT_TRUE(session.database().isOpen());
    dlclose(handle);
}

}  // namespace
}  // namespace host::test
