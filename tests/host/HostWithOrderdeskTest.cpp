// The host with the built liborderdesk.so: the library is loaded, consumes the session rows
// through DBSync on the host's connection, shows up in the menus, and LibExit leaves the host's
// connection open.

#include "HostTestSupport.h"

#include "host/MainWindow.h"

#include <QAction>
#include <QFileInfo>
#include <QLabel>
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

class HostWithOrderdesk : public ::testing::Test {
  protected:
    void SetUp() override {
        testApplication();
        session.open();
        session.loadLibraries();
        for (LoadedLibrary& library : session.libraries())
            if (library.known->name == QLatin1String("orderdesk")) orderdesk = &library;
        ASSERT_NE(orderdesk, nullptr);
    }

    TestInstallation installation;
    HostSession session{
        installation.options(QFileInfo(QStringLiteral(ORDERDESK_LIBRARY_PATH)).absolutePath())};
    LoadedLibrary* orderdesk = nullptr;
};

TEST_F(HostWithOrderdesk, DBSyncConsumesTheSessionRowsAndLibExitKeepsTheConnection) {
    ASSERT_TRUE(orderdesk->usable()) << orderdesk->note.toStdString();
    EXPECT_TRUE(orderdesk->note.contains(QStringLiteral("carregada")))
        << orderdesk->note.toStdString();
    EXPECT_EQ(
        count(session.database(),
              QStringLiteral("SELECT COUNT(*) FROM ORVEK.ORVEK_SESSION WHERE NAME LIKE '*BDE*%'")),
        0);

    EXPECT_TRUE(session.unloadLibraries().isEmpty());
    EXPECT_TRUE(session.libraries().empty());
    ASSERT_TRUE(session.database().isOpen());
    EXPECT_EQ(count(session.database(), QStringLiteral("SELECT COUNT(*) FROM DUAL")), 1);

    // Loaded again, the library takes the connection again from fresh rows.
    session.loadLibraries();
    EXPECT_EQ(
        count(session.database(),
              QStringLiteral("SELECT COUNT(*) FROM ORVEK.ORVEK_SESSION WHERE NAME LIKE '*BDE*%'")),
        0);
}

TEST_F(HostWithOrderdesk, MenusOfferWhatTheLibrariesExportAndTheStatusBarTheSession) {
    MainWindow window(session);
    for (const LoadedLibrary& library : session.libraries()) {
        for (const KnownExport& entry : library.known->exports) {
            SCOPED_TRACE(entry.symbol.toStdString());
            QAction* action = window.exportAction(entry.symbol);
            ASSERT_NE(action, nullptr);
            const bool exported = library.usable() && library.library->hasExport(entry.symbol);
            // Screens open when the library has them; documents need the host's own forms.
            EXPECT_EQ(action->isEnabled(), entry.kind == ExportKind::Screen && exported);
        }
    }
    QStringList status;
    for (const QLabel* label : window.findChildren<QLabel*>(QStringLiteral("status")))
        status << label->text();
    EXPECT_EQ(status,
              (QStringList{QStringLiteral("Banco: ") + session.databaseFolder(),
                           QStringLiteral("Usuário: VENDEDOR"), QStringLiteral("Empresa: 1"),
                           QStringLiteral("Idioma: Português")}));
}

}  // namespace
}  // namespace host::test
