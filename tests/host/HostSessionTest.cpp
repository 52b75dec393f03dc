// The host's start-up without libraries: the sample database is created on the first run and
// reused later, the host connects as the configured user, writes the session rows, and notes
// libraries it cannot load.

#include "HostTestSupport.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <gtest/gtest.h>

#include <stdexcept>
#include <utility>
#include <vector>

namespace host::test {
namespace {

// Returns the first column of the first row. A failed statement or an empty result is recorded as
// a failure and gives an invalid QVariant, whose text is empty, so the test goes on and reports
// its own comparison too.
QVariant scalar(QSqlDatabase& db, const QString& sql) {
    QSqlQuery query(db);
    if (!query.exec(sql) || !query.next()) {
        ADD_FAILURE() << sql.toStdString() << ": " << query.lastError().text().toStdString();
        return {};
    }
    return query.value(0);
}

TEST(HostSession, FirstRunCreatesTheSampleDatabaseAndLaterRunsReuseIt) {
    TestInstallation installation;
    QString rolePassword;
    {
        // The inner block ends this session before the second one opens the same settings file and
        // database folder, as two separate runs of the program would.
        HostSession session(installation.options(installation.path(QStringLiteral("libs"))));
        session.open();
        EXPECT_TRUE(session.settings().createdNow);
        EXPECT_TRUE(session.databaseCreatedNow());
        EXPECT_TRUE(QDir(installation.databaseFolder()).exists());
        ASSERT_TRUE(session.database().isOpen());
        // Asks the database itself who is logged on, which shows that the connection belongs to
        // the configured user and not to some other account used during the set-up.
        EXPECT_EQ(scalar(session.database(), QStringLiteral("SELECT USER FROM DUAL")).toString(),
                  session.settings().userName);
        // Copied out because the session and its settings end with the block.
        rolePassword = session.settings().database.rolePassword;
        // Something a person did in the sample database must still be there next time.
        QSqlQuery query(session.database());
        ASSERT_TRUE(
            query.exec(QStringLiteral("UPDATE ORVEK_FIS.EMPRESA SET NOME_FANTASIA = 'EMPRESA DO "
                                      "TESTE' WHERE CODIGO_EMPRESA = 2")))
            << query.lastError().text().toStdString();
    }
    HostSession again(installation.options(installation.path(QStringLiteral("libs"))));
    again.open();
    EXPECT_FALSE(again.settings().createdNow);
    EXPECT_FALSE(again.databaseCreatedNow());
    // An equal role password shows that the settings were read back and not generated again.
    EXPECT_EQ(again.settings().database.rolePassword, rolePassword);
    EXPECT_EQ(scalar(again.database(),
                     QStringLiteral(
                         "SELECT NOME_FANTASIA FROM ORVEK_FIS.EMPRESA WHERE CODIGO_EMPRESA = 2"))
                  .toString(),
              QStringLiteral("EMPRESA DO TESTE"));
}

TEST(HostSession, TheSettingsFileNeverRewritesAnExistingDatabasesPasswords) {
    TestInstallation installation;
    const QString libs = installation.path(QStringLiteral("libs"));
    {
        // Creates the settings file and the database together, so at this point their passwords
        // agree.
        HostSession first(installation.options(libs));
        first.open();
    }
    // The settings file is replaced (a new installation beside an old database): its fresh
    // passwords are not the database's, and starting does not change the database's.
    ASSERT_TRUE(QFile::remove(installation.settingsFile()));
    // Kept in a variable because the last part of the test repeats the start with the same paths
    // and only resetPasswords changed.
    HostSession::Options options = installation.options(libs);
    {
        HostSession refused(options);
        try {
            refused.open();
            // Reached only when open() returns without throwing, which would mean that the
            // database accepted a password it was never given.
            ADD_FAILURE() << "the new settings' password logged on";
        } catch (const std::runtime_error& error) {
            // The message has to carry both halves: the option that resolves the situation and the
            // database's own logon error, ORA-01017.
            const QString text = QString::fromUtf8(error.what());
            EXPECT_TRUE(text.contains(QStringLiteral("--reset-passwords"))) << error.what();
            EXPECT_TRUE(text.contains(QStringLiteral("ORA-01017"))) << error.what();
        }
    }
    // Asked for explicitly, the database takes the settings' passwords and keeps its data.
    options.resetPasswords = true;
    HostSession reset(options);
    reset.open();
    // Tells a reset from a new database: taking the settings' passwords must not be done by
    // creating the database again, which would lose its data.
    EXPECT_FALSE(reset.databaseCreatedNow());
    EXPECT_EQ(scalar(reset.database(), QStringLiteral("SELECT USER FROM DUAL")).toString(),
              reset.settings().userName);
}

TEST(HostSession, SessionRowsCarryTheConnectionInReadingOrder) {
    TestInstallation installation;
    // Set after the TestInstallation, whose constructor clears these variables. They are removed
    // again once open() has returned, so the rows written later must use the values read by then,
    // and later tests do not inherit them.
    qputenv("ORVEK_HOST_COMPANY", "2");
    qputenv("ORVEK_HOST_LANGUAGE", "3");
    HostSession session(installation.options({}));
    session.open();
    qunsetenv("ORVEK_HOST_COMPANY");
    qunsetenv("ORVEK_HOST_LANGUAGE");

    // Written twice: the second call replaces rows no DBSync consumed.
    session.writeSessionRows();
    session.writeSessionRows();
    // Listed in the order in which the rows must be read. Company 2 and language 3 differ from
    // each other and from the default of 1, so a swapped or ignored value shows up.
    const std::vector<std::pair<QString, QString>> expected = {
        {QStringLiteral("*BDE*SERVER NAME"), session.databaseFolder()},
        {QStringLiteral("*BDE*USER NAME"), session.settings().userName},
        {QStringLiteral("*BDE*PASSWORD"), session.settings().userPassword()},
        {QStringLiteral("*BDE*LANGUAGE"), QStringLiteral("3")},
        {QStringLiteral("*BDE*DEFAULT COMPANY"), QStringLiteral("2")},
        {QStringLiteral("*BDE*DRIVER NAME"), QStringLiteral("HOSTDB")},
    };
    QSqlQuery query(session.database());
    // N_VALUE gives the reading order, so the rows are sorted by it before they are compared one
    // by one with the expected list.
    ASSERT_TRUE(query.exec(
        QStringLiteral("SELECT NAME, C_VALUE, N_VALUE FROM ORVEK.ORVEK_SESSION ORDER BY N_VALUE")))
        << query.lastError().text().toStdString();
    size_t row = 0;
    // Each N_VALUE must be greater than the one before, starting above 0. Values such as 1, 2, 2
    // fail, because a tie would leave the order of two rows open.
    double previous = 0;
    while (query.next()) {
        // Stops before expected is read past its end. If the second writeSessionRows() had added
        // rows instead of replacing them, the seventh row would arrive with row at 6, and 6 < 6
        // ends the test here.
        ASSERT_LT(row, expected.size());
        SCOPED_TRACE(expected[row].first.toStdString());
        EXPECT_EQ(query.value(0).toString(), expected[row].first);
        EXPECT_EQ(query.value(1).toString(), expected[row].second);
        EXPECT_GT(query.value(2).toDouble(), previous);
        previous = query.value(2).toDouble();
        ++row;
    }
    // The loop alone would accept too few rows, even none; this check catches that.
    EXPECT_EQ(row, expected.size());
}

TEST(HostSession, LibrariesThatAreMissingOrBrokenAreNotedAndSkipped) {
    TestInstallation installation;
    const QString folder = installation.path(QStringLiteral("libs"));
    ASSERT_TRUE(QDir().mkpath(folder));
    {
        // The file has the name of a known library but is no shared object, so it is found and
        // then fails to load. That gives a different note from the libraries that are not there at
        // all. The block closes the file before the host looks at it.
        QFile broken(folder + QStringLiteral("/libreportdesk.so"));
        ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
        broken.write("not a shared object");
    }
    HostSession session(installation.options(folder));
    session.open();
    session.loadLibraries();
    // A library that could not be loaded keeps its entry, so there is one entry for each known
    // library and the note has a place to be kept.
    ASSERT_EQ(session.libraries().size(), knownLibraries().size());
    for (const LoadedLibrary& library : session.libraries()) {
        SCOPED_TRACE(library.known->name.toStdString());
        EXPECT_EQ(library.library, nullptr);
        EXPECT_FALSE(library.usable());
        EXPECT_TRUE(library.note.startsWith(library.known->fileName()))
            << library.note.toStdString();
        // The broken file must be reported as not loadable, and the absent ones as not found
        // together with the folder that was searched.
        if (library.known->name == QLatin1String("reportdesk"))
            EXPECT_TRUE(library.note.contains(QStringLiteral("não pôde ser carregada")));
        else
            EXPECT_TRUE(library.note.contains(QStringLiteral("não encontrada em ") + folder));
    }
    // Unloading must also work when nothing was loaded, and it leaves the host's connection alone.
    EXPECT_TRUE(session.unloadLibraries().isEmpty());
    EXPECT_TRUE(session.database().isOpen());
}

TEST(ExportCatalog, NamesEveryExportOnceUnderItsLibrary) {
    const auto& libraries = knownLibraries();
    // Fatal on purpose: the loop below uses the same index for the three entries of expected.
    ASSERT_EQ(libraries.size(), 3);
    struct Expected {
        const char* library;
        const char* screen;
        int documents;
    };
    const Expected expected[] = {{"orderdesk", "Ex_F_DigitacaoPedido", 38},
                                 {"commissiondesk", "ex_tipo_comissao", 2},
                                 {"reportdesk", "Ex_F_RConferenciaComissaoTabelaPreco", 5}};
    // Declared outside the loop, so a symbol listed under two different libraries is caught as
    // well as one repeated within a library.
    QSet<QString> seen;
    for (int i = 0; i < libraries.size(); ++i) {
        SCOPED_TRACE(expected[i].library);
        EXPECT_EQ(libraries[i].name, QLatin1String(expected[i].library));
        int documents = 0;
        QStringList screens;
        for (const KnownExport& entry : libraries[i].exports) {
            EXPECT_FALSE(seen.contains(entry.symbol)) << entry.symbol.toStdString();
            seen.insert(entry.symbol);
            // Whatever is not a screen counts as a document, so an export of a further kind would
            // raise the document count.
            if (entry.kind == ExportKind::Screen)
                screens << entry.symbol;
            else
                ++documents;
        }
        // Comparing whole lists asks for exactly one screen per library and for the right name in
        // one step.
        EXPECT_EQ(screens, QStringList{QLatin1String(expected[i].screen)});
        EXPECT_EQ(documents, expected[i].documents);
    }
}

}  // namespace
}  // namespace host::test
