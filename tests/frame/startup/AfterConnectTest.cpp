/*
 * Tests what happens when the library opens its own database connection, as opposed to adopting
 * the host's. Opening enables a role with a password taken from the environment, then sets the
 * session parameters and then the company, and the tests read this back from the statement log,
 * the recorded package calls and the session itself. The password has to be in the environment
 * before Open, so each test creates a RolePassword first. Log, recorder and library objects
 * outlive a single case, so the loops clear or shut down what they reuse.
 */
#include "FrameTestSupport.h"
#include "frame/datamodule/DataModuleLibrary.h"
#include "hostdb/driver/QtDriver.h"
#include "hostdb/engine/Database.h"
#include "libs/assembly/LibraryStartup.h"
#include "platform/data/DataErrors.h"
#include "platform/data/StatementLog.h"

#include <QSqlQuery>

#include <optional>
#include <vector>

namespace frame::test {
namespace {

using hostdb::test::TestCredentials;
using platform::data::Database;

// The role password is an installation setting; the tests give it through the environment.
class RolePassword {
  public:
    // An absent password removes the variable, so a value inherited from the surrounding
    // environment can't stand in for it.
    explicit RolePassword(const std::optional<QString>& password) {
        if (password)
            qputenv("ORVEK_ROLE_PASSWORD", password->toUtf8());
        else
            qunsetenv("ORVEK_ROLE_PASSWORD");
    }
    // Runs also when an ASSERT leaves the test early. It removes the variable and doesn't bring
    // back a value set before the test.
    ~RolePassword() { qunsetenv("ORVEK_ROLE_PASSWORD"); }
};

class AfterConnectTest : public FrameTest {
  protected:
    // Database1 set up to connect by itself to the test database.
    Database& ownConnection(const std::optional<QString>& company) {
        hostdb::registerQtDriver();
        // The data module has to exist before the next line dereferences it. LibExit sets that
        // pointer to null, so each use after a shut-down has to start the library again.
        frame::IniciaBiblioteca();
        Database& database = DataModule_Library->Database1;
        QStringList lines = {QStringLiteral("DRIVER NAME=HOSTDB"),
                             QStringLiteral("SERVER NAME=") + db.directory(),
                             QStringLiteral("USER NAME=") + TestCredentials::user(),
                             QStringLiteral("PASSWORD=") + TestCredentials::password()};
        // With no company the line is left out entirely, which is a different case from a line
        // holding an unusable value.
        if (company) lines << QStringLiteral("DEFAULT COMPANY=") + *company;
        database.SetParams(lines);
        return database;
    }

    static QVariant scalar(Database& database, const QString& sql) {
        QSqlQuery query(database.connection());
        if (!query.exec(sql) || !query.next()) return {};
        return query.value(0);
    }
};

TEST_F(AfterConnectTest, EnablesTheRoleSetsTheSessionAndTheCompany) {
    struct Case {
        const char* title;
        std::optional<QString> company;
        double expected;
    };
    // Both a missing company and one that isn't a number fall back to company 1. The first row
    // uses 7 so that a value really taken from the parameters can be told from that fallback.
    const std::vector<Case> cases = {
        {"company given", QStringLiteral("7"), 7},
        {"company missing", std::nullopt, 1},
        {"company not a number", QStringLiteral("abc"), 1},
    };
    RolePassword role(TestCredentials::rolePassword());
    hostdb::PackageRegistry& packages = db.database().packages();
    packages.setRecording(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        // The checks below use fixed positions in the log, so entries from the previous case have
        // to go before Open.
        packages.clearRecordedCalls();
        platform::data::StatementLog::instance().clear();
        Database& database = ownConnection(c.company);
        database.Open();
        ASSERT_TRUE(database.Connected());
        EXPECT_FALSE(database.adopted());
        EXPECT_EQ(scalar(database, QStringLiteral("SELECT ORVEK.PKG_ORVEK.GET_EMPRESA FROM DUAL"))
                      .toDouble(),
                  c.expected);

        QStringList called;
        for (const auto& call : packages.recordedCalls()) called << call.name;
        // Presence is checked first because indexOf gives -1 for a missing name, and a missing
        // first call would then pass the order check.
        EXPECT_TRUE(called.contains(QStringLiteral("ORVEK.SET_NLS_PARAMETERS")));
        EXPECT_TRUE(called.contains(QStringLiteral("ORVEK.PKG_ORVEK.SET_EMPRESA")));
        EXPECT_LT(called.indexOf(QStringLiteral("ORVEK.SET_NLS_PARAMETERS")),
                  called.indexOf(QStringLiteral("ORVEK.PKG_ORVEK.SET_EMPRESA")));

        const QStringList sent = platform::data::StatementLog::instance().sqlTexts();
        ASSERT_GE(sent.size(), 3);
        // Only the start of the statement is compared, since the password part is kept out of the
        // log.
        EXPECT_TRUE(sent[0].startsWith(QStringLiteral("SET ROLE ORVEK_USER IDENTIFIED BY ")));
        EXPECT_EQ(sent[1], QStringLiteral("BEGIN ORVEK.SET_NLS_PARAMETERS; END;"));
        EXPECT_EQ(sent[2], QStringLiteral("BEGIN ORVEK.PKG_ORVEK.SET_EMPRESA(:empresa); END;"));
        // The role password never reaches the statement log.
        for (const QString& text : sent)
            EXPECT_FALSE(text.contains(TestCredentials::rolePassword())) << text.toStdString();
        database.Close();
        // Shuts the library down so that the next case begins with a new data module and its own
        // parameters.
        frame::LibExit();
    }
}

TEST_F(AfterConnectTest, AWrongRolePasswordEndsTheConnectionAttempt) {
    RolePassword role(QStringLiteral("not-the-role-password"));
    Database& database = ownConnection(QStringLiteral("1"));
    // A try block is used instead of EXPECT_THROW because the message has to be inspected as well:
    // the server's ORA-01979 must reach the caller. An exception of another type isn't caught here
    // and fails the test.
    try {
        database.Open();
        FAIL() << "the connection opened with a wrong role password";
    } catch (const platform::data::DatabaseError& error) {
        EXPECT_TRUE(error.Message().startsWith(QStringLiteral("ORA-01979"))) << error.what();
    }
    EXPECT_FALSE(database.Connected());
}

// Both passwords are refused before anything is sent, which the empty statement log proves. The
// error is a DataSetError, not the DatabaseError expected when the server rejects a wrong
// password.
TEST_F(AfterConnectTest, WithoutAConfiguredRolePasswordNothingConnects) {
    struct Case {
        const char* title;
        std::optional<QString> password;
    };
    const std::vector<Case> cases = {
        {"not configured", std::nullopt},
        {"a quote would end the password", QStringLiteral("a\" OR \"b")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        RolePassword role(c.password);
        platform::data::StatementLog::instance().clear();
        Database& database = ownConnection(QStringLiteral("1"));
        EXPECT_THROW(database.Open(), platform::data::DataSetError);
        EXPECT_FALSE(database.Connected());
        EXPECT_TRUE(platform::data::StatementLog::instance().sqlTexts().isEmpty());
        frame::LibExit();
    }
}

// The handed-over row asks for company 9, yet the host's session still answers 1. Adopting a
// connection therefore neither changes the company of that session nor enables the role.
TEST_F(AfterConnectTest, AdoptingTheHostConnectionDoesNotRunIt) {
    RolePassword role(TestCredentials::rolePassword());
    addSessionRow(QStringLiteral("*BDE*DEFAULT COMPANY"), 1, QStringLiteral("9"));
    handOver();
    EXPECT_EQ(hostScalar(QStringLiteral("SELECT ORVEK.PKG_ORVEK.GET_EMPRESA FROM DUAL")).toInt(),
              1);
    for (const QString& text : platform::data::StatementLog::instance().sqlTexts())
        EXPECT_FALSE(text.contains(QStringLiteral("SET ROLE"))) << text.toStdString();
}

}  // namespace
}  // namespace frame::test
