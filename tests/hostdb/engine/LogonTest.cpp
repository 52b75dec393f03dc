/*
 * These tests cover who may log on, what the session then reports about its user, how passwords
 * are kept on disk, and how a role is enabled. Logon and SET ROLE are checked through tables of
 * inputs and expected error codes, where 0 means success. The role test also looks into the
 * session state, because a statement's code alone does not show whether the role was enabled.
 */
#include "TestDatabase.h"

#include "hostdb/core/OracleError.h"

#include <QDir>
#include <QFile>
#include "hostdb/schema/SampleDatabase.h"

namespace hostdb::test {
namespace {

using LogonTest = HostDbTest;

TEST_F(LogonTest, ChecksUserAndPassword) {
    struct Case {
        QString user;
        QString password;
        int expectedCode;  // 0: logged on
    };
    // User names match in either case, but passwords are case-sensitive, so the test password must
    // contain a lower-case letter for the toUpper() case to differ. An unknown user gets the same
    // answer as a wrong password.
    const Case cases[] = {
        {TestCredentials::user(), TestCredentials::password(), 0},
        {TestCredentials::user().toLower(), TestCredentials::password(), 0},
        {TestCredentials::otherUser(), TestCredentials::otherPassword(), 0},
        {TestCredentials::user(), TestCredentials::password().toUpper(), 1017},
        {TestCredentials::user(), TestCredentials::otherPassword(), 1017},
        {TestCredentials::user(), QString(), 1017},
        {QStringLiteral("NINGUEM"), TestCredentials::password(), 1017},
        {QString(), QString(), 1017},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.user + QLatin1Char('/') + c.password).toStdString());
        const QString text = oracleErrorText([&] { db.connect(c.user, c.password); });
        if (c.expectedCode == 0) {
            EXPECT_TRUE(text.isEmpty()) << text.toStdString();
        } else {
            // Any nonzero expectedCode leads to this one text, so a case with another code would
            // need its own comparison.
            EXPECT_EQ(text, QStringLiteral("ORA-01017: invalid username/password; logon denied"));
        }
    }
}

TEST_F(LogonTest, UserAnswersTheConnectedUserInUpperCase) {
    // Logging on in lower case shows that the upper case in the answer comes from the engine and
    // not from what was typed.
    auto other =
        db.connect(TestCredentials::otherUser().toLower(), TestCredentials::otherPassword());
    const ResultSet mine = conn().query(QStringLiteral("SELECT USER AS U, UID AS I FROM DUAL"));
    const ResultSet theirs = other->query(QStringLiteral("SELECT USER AS U, UID AS I FROM DUAL"));
    EXPECT_EQ(mine.rows[0][0].toString(), TestCredentials::user().toUpper());
    EXPECT_EQ(theirs.rows[0][0].toString(), TestCredentials::otherUser().toUpper());
    EXPECT_NE(mine.rows[0][1].toLongLong(), theirs.rows[0][1].toLongLong());
}

TEST_F(LogonTest, PasswordsAreNotStoredInClear) {
    QByteArray bytes;
    const QDir dir(db.directory());
    // All files directly in the directory are joined into one buffer, so the checks below cover
    // each of them, whatever it is for.
    for (const QString& name : dir.entryList(QDir::Files)) {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        bytes += file.readAll();
    }
    ASSERT_TRUE(bytes.contains("TESTE"));  // the user name is there, so the files were read
    EXPECT_FALSE(bytes.contains(TestCredentials::password().toUtf8()));
    EXPECT_FALSE(bytes.contains(TestCredentials::rolePassword().toUtf8()));
}

TEST_F(LogonTest, SetRoleNeedsTheRolePassword) {
    // This role exists with a known password but is not granted to the user, so even the right
    // password must give 1924, the same code as for a role that does not exist.
    db.database().createRole(QStringLiteral("SEM_CONCESSAO"), QStringLiteral("x1"));
    struct Case {
        QString statement;
        int expectedCode;
    };
    const QString role = QString::fromLatin1(kUserRole);
    // A missing password counts as a wrong one (1979). The password may be quoted, and keywords
    // and role name may be in lower case.
    const Case cases[] = {
        {QStringLiteral("SET ROLE %1 IDENTIFIED BY %2").arg(role, TestCredentials::rolePassword()),
         0},
        {QStringLiteral("set role %1 identified by \"%2\"")
             .arg(role.toLower(), TestCredentials::rolePassword()),
         0},
        {QStringLiteral("SET ROLE %1 IDENTIFIED BY errada").arg(role), 1979},
        {QStringLiteral("SET ROLE %1").arg(role), 1979},
        {QStringLiteral("SET ROLE SEM_CONCESSAO IDENTIFIED BY x1"), 1924},
        {QStringLiteral("SET ROLE INEXISTENTE IDENTIFIED BY x"), 1924},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.statement.toStdString());
        // A role enabled by an earlier case would otherwise still be in the set and fail the check
        // on the refused ones.
        conn().state().enabledRoles.clear();
        EXPECT_EQ(oracleErrorCode([&] { conn().execute(c.statement); }), c.expectedCode);
        // The set holds the name as in kUserRole, even when the statement spelled it in lower
        // case.
        EXPECT_EQ(conn().state().enabledRoles.contains(role), c.expectedCode == 0);
    }
}

}  // namespace
}  // namespace hostdb::test
