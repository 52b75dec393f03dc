// The host with the three built libraries in the build's library folder: each is found in its
// own folder, loaded, handed the connection through DBSync (consuming its own session rows) and
// shut down with LibExit, the host's connection staying open.

#include "HostTestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>

#include <gtest/gtest.h>

namespace host::test {
namespace {

int count(QSqlDatabase& db, const QString& sql) {
    QSqlQuery query(db);
    if (!query.exec(sql) || !query.next()) {
        ADD_FAILURE() << sql.toStdString() << ": " << query.lastError().text().toStdString();
        return -1;
    }
    return query.value(0).toInt();
}

TEST(HostWithAllLibraries, LoadsAllThreeWithDBSyncAndShutsThemDownWithLibExit) {
    testApplication();
    TestInstallation installation;
    // The build puts each library in a folder of its own under libs/.
    const QString folder =
        QFileInfo(QStringLiteral(ORDERDESK_LIBRARY_PATH)).absoluteDir().absolutePath() +
        QStringLiteral("/..");
    HostSession session(installation.options(QDir::cleanPath(folder)));
    session.open();
    session.loadLibraries();
    ASSERT_EQ(session.libraries().size(), 3U);
    const char* expected[] = {"orderdesk", "commissiondesk", "reportdesk"};
    for (size_t i = 0; i < 3; ++i) {
        const LoadedLibrary& library = session.libraries()[i];
        SCOPED_TRACE(expected[i]);
        EXPECT_EQ(library.known->name, QLatin1String(expected[i]));
        EXPECT_TRUE(library.usable()) << library.note.toStdString();
        EXPECT_TRUE(library.note.contains(QStringLiteral("carregada de")))
            << library.note.toStdString();
        EXPECT_TRUE(library.dbSyncError.isEmpty()) << library.dbSyncError.toStdString();
    }
    // Every DBSync consumed the rows the host wrote for it.
    EXPECT_EQ(
        count(session.database(),
              QStringLiteral("SELECT COUNT(*) FROM ORVEK.ORVEK_SESSION WHERE NAME LIKE '*BDE*%'")),
        0);

    EXPECT_TRUE(session.unloadLibraries().isEmpty());
    EXPECT_TRUE(session.libraries().empty());
    ASSERT_TRUE(session.database().isOpen());
    EXPECT_EQ(count(session.database(), QStringLiteral("SELECT COUNT(*) FROM DUAL")), 1);
}

}  // namespace
}  // namespace host::test
