// Loads each built library as a host does and hands it a connection of the embedded database:
// the library reads and consumes the host's session rows on that connection, shuts down and
// unloads without a word on Qt's log.

#include "TestDatabase.h"
#include "orvek/Exports.h"

#include <QApplication>
#include <QMutex>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <memory>
#include <string>

namespace {

using hostdb::test::TestDatabase;

// QApplication keeps references to argc and argv, so they are static. The object is created on the
// first call, shared by the cases of this process and not deleted.
QApplication& hostApplication() {
    static int argc = 1;
    static char name[] = "orvek-e2e";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

// Every message Qt's log receives while a library is loaded, used and unloaded.
QStringList loggedMessages;
// Guards loggedMessages, since Qt may call the message handler from whichever thread logs.
QMutex loggedMessagesLock;

// Ignores the severity, so even a debug message makes the final check for an empty log fail.
void keepMessage(QtMsgType, const QMessageLogContext&, const QString& message) {
    QMutexLocker locker(&loggedMessagesLock);
    loggedMessages << message;
}

// Ties a loaded library to a scope. If loading fails, all pointers stay null and the destructor
// does nothing; otherwise the function pointers are valid until the destructor closes the handle.
struct Library {
    void* handle = nullptr;
    OrvekDBSyncFn dbSync = nullptr;
    OrvekLibExitFn libExit = nullptr;
    OrvekLastErrorTextFn lastError = nullptr;

    explicit Library(const char* path) {
        // RTLD_NOW resolves all undefined functions at once, so a missing one fails here and not
        // at a later call. RTLD_LOCAL keeps the library's symbols from serving libraries loaded
        // after it.
        handle = dlopen(path, RTLD_NOW | RTLD_LOCAL);
        if (!handle) return;
        dbSync = reinterpret_cast<OrvekDBSyncFn>(dlsym(handle, ORVEK_EXPORT_DBSYNC));
        libExit = reinterpret_cast<OrvekLibExitFn>(dlsym(handle, ORVEK_EXPORT_LIBEXIT));
        lastError = reinterpret_cast<OrvekLastErrorTextFn>(dlsym(handle, ORVEK_EXPORT_LAST_ERROR));
    }
    ~Library() {
        if (handle) dlclose(handle);
    }
};

// Returns the first column of the first row. A failure is recorded and gives -1, which no COUNT
// can equal, so the caller's comparison fails too.
int count(const QSqlDatabase& db, const QString& sql) {
    QSqlQuery query(db);
    if (!query.exec(sql) || !query.next()) {
        ADD_FAILURE() << sql.toStdString() << ": " << query.lastError().text().toStdString();
        return -1;
    }
    return query.value(0).toInt();
}

// A failed ASSERT leaves this helper alone; the test that called it runs on with the failure
// recorded.
void insertSessionRow(QSqlDatabase& db, const QString& name, int order, const QString& value) {
    QSqlQuery query(db);
    ASSERT_TRUE(query.prepare(QStringLiteral(
        "INSERT INTO ORVEK.ORVEK_SESSION (NAME, N_VALUE, C_VALUE) VALUES (?, ?, ?)")));
    query.addBindValue(name);
    query.addBindValue(order);
    query.addBindValue(value);
    ASSERT_TRUE(query.exec()) << query.lastError().text().toStdString();
}

// The name becomes the suffix of the test's name, so it must be unique and made of characters
// GoogleTest accepts there.
struct BuiltLibrary {
    const char* name;
    const char* path;
};

class LibraryLoadTest : public ::testing::TestWithParam<BuiltLibrary> {};

TEST_P(LibraryLoadTest, LoadsTakesTheHostConnectionAndUnloads) {
    hostApplication();
    TestDatabase db;
    QSqlDatabase host = db.openQt(QStringLiteral("e2e_host"));
    ASSERT_TRUE(host.isOpen()) << host.lastError().text().toStdString();
    insertSessionRow(host, QStringLiteral("*BDE*SERVER NAME"), 1, db.directory());
    insertSessionRow(host, QStringLiteral("*BDE*USER NAME"), 2, QStringLiteral("TESTE"));
    insertSessionRow(host, QStringLiteral("*BDE*LANGUAGE"), 3, QStringLiteral("1"));
    insertSessionRow(host, QStringLiteral("*BDE*DEFAULT COMPANY"), 4, QStringLiteral("1"));

    {
        // The list is global and shared by the parameterised cases, so each one empties it before
        // installing its handler.
        const QMutexLocker locker(&loggedMessagesLock);
        loggedMessages.clear();
    }
    const QtMessageHandler previous = qInstallMessageHandler(&keepMessage);
    {
        // Lives in an inner block so that it is unloaded before the previous handler returns;
        // messages logged during the unload are caught as well.
        Library library(GetParam().path);
        ASSERT_NE(library.handle, nullptr) << dlerror();
        ASSERT_NE(library.dbSync, nullptr);
        ASSERT_NE(library.libExit, nullptr);
        ASSERT_NE(library.lastError, nullptr);
        // Only the exports are visible: the framework inside stays private to the library.
        EXPECT_EQ(dlsym(library.handle, "_ZN5frame6DBSyncERK12QSqlDatabase"), nullptr);
        EXPECT_EQ(dlsym(library.handle, "_ZN5frame7LibExitEv"), nullptr);

        // A null connection must be refused with an error text. The successful call further down
        // then has to clear that text.
        EXPECT_EQ(library.dbSync(nullptr, nullptr, nullptr), ORVEK_FAILED);
        EXPECT_STRNE(library.lastError(), "");

        ASSERT_EQ(library.dbSync(nullptr, &host, nullptr), ORVEK_OK) << library.lastError();
        EXPECT_STREQ(library.lastError(), "");
        // The library's own query read and deleted the rows on the host's connection.
        EXPECT_EQ(
            count(host, QStringLiteral(
                            "SELECT COUNT(*) FROM ORVEK.ORVEK_SESSION WHERE NAME LIKE '*BDE*%'")),
            0);

        // A connection the host has closed: the library's read fails with the database's text.
        QSqlDatabase closed = db.openQt(QStringLiteral("e2e_closed"));
        closed.close();
        // Fails on a different connection, after one success, to show that the library reports the
        // error and can still take the host's connection again.
        EXPECT_EQ(library.dbSync(nullptr, &closed, nullptr), ORVEK_FAILED);
        EXPECT_STRNE(library.lastError(), "");

        // The session rows were consumed by the first successful call, so this one has to succeed
        // without them.
        EXPECT_EQ(library.dbSync(nullptr, &host, nullptr), ORVEK_OK) << library.lastError();
        EXPECT_EQ(library.libExit(), ORVEK_OK) << library.lastError();
        // Shutting down must not close the connection, which belongs to the host; the same is
        // asked again after the unload.
        EXPECT_TRUE(host.isOpen());
    }
    qInstallMessageHandler(previous);
    // Evaluated after the unload, so it covers load, use, shutdown and unload together.
    EXPECT_TRUE(loggedMessages.isEmpty()) << loggedMessages.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(host.isOpen());
    EXPECT_EQ(count(host, QStringLiteral("SELECT COUNT(*) FROM DUAL")), 1);
}

INSTANTIATE_TEST_SUITE_P(Libraries, LibraryLoadTest,
                         ::testing::Values(BuiltLibrary{"orderdesk", ORDERDESK_LIBRARY_PATH},
                                           BuiltLibrary{"commissiondesk",
                                                        COMMISSIONDESK_LIBRARY_PATH},
                                           BuiltLibrary{"reportdesk", REPORTDESK_LIBRARY_PATH}),
                         [](const auto& parameter) { return std::string(parameter.param.name); });

}  // namespace
