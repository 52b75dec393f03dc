// The stand-in host's installation settings: created on first run with generated passwords in
// a file only its owner reads, kept on later runs, overridden by the environment.

#include "HostTestSupport.h"

#include "host/HostSettings.h"

#include <QFile>
#include <QSet>
#include <QSettings>

#include <gtest/gtest.h>

#include <stdexcept>

namespace host::test {
namespace {

// Mask for the read and write bits of group and others; execute bits are not part of it. A file
// with mode 0600 gives 0 under the mask, while 0604 leaves ReadOther and fails.
constexpr QFileDevice::Permissions kOthers = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                             QFileDevice::ReadOther | QFileDevice::WriteOther;

TEST(HostSettings, FirstRunWritesGeneratedPasswordsReadableByTheOwnerOnly) {
    TestInstallation installation;
    const HostSettings settings = HostSettings::loadOrCreate(installation.settingsFile());
    EXPECT_TRUE(settings.createdNow);
    ASSERT_TRUE(QFile::exists(installation.settingsFile()));
    EXPECT_EQ(QFile::permissions(installation.settingsFile()) & kOthers, 0);

    // Fatal because first() is called on the list further down, and because one user alone would
    // say little about passwords being different.
    ASSERT_GE(settings.database.users.size(), 2);
    // A set drops duplicates, so its size shows whether the passwords differ: with two users and
    // the role it reaches 3 only when all three are distinct.
    QSet<QString> passwords{settings.database.rolePassword};
    for (const auto& user : settings.database.users) {
        SCOPED_TRACE(user.name.toStdString());
        EXPECT_EQ(user.password.size(), 24);
        passwords.insert(user.password);
    }
    // Every password is drawn on its own.
    EXPECT_EQ(passwords.size(), settings.database.users.size() + 1);
    // Without a choice in the file or the environment, the first user in the list is the one that
    // connects.
    EXPECT_EQ(settings.userName, settings.database.users.first().name);
    EXPECT_EQ(settings.userPassword(), settings.database.users.first().password);
    EXPECT_EQ(settings.company, 1);
    EXPECT_EQ(settings.language, 1);
    EXPECT_TRUE(settings.libraryFolder.isEmpty());

    // A second installation gets passwords of its own: none comes from the program.
    TestInstallation other;
    // Loaded from a separate temporary folder, so it cannot pick up the first installation's file.
    const HostSettings second = HostSettings::loadOrCreate(other.settingsFile());
    EXPECT_NE(second.database.rolePassword, settings.database.rolePassword);
    EXPECT_NE(second.userPassword(), settings.userPassword());
}

TEST(HostSettings, LaterRunsKeepTheFileAndTightenItsPermissions) {
    TestInstallation installation;
    const HostSettings first = HostSettings::loadOrCreate(installation.settingsFile());
    // Opens the file to others the way a careless copy might. The next load has to take that
    // permission away again without generating new passwords.
    QFile::setPermissions(installation.settingsFile(),
                          QFile::permissions(installation.settingsFile()) | QFile::ReadOther);

    const HostSettings again = HostSettings::loadOrCreate(installation.settingsFile());
    EXPECT_FALSE(again.createdNow);
    EXPECT_EQ(again.database.rolePassword, first.database.rolePassword);
    EXPECT_EQ(again.userName, first.userName);
    EXPECT_EQ(again.userPassword(), first.userPassword());
    EXPECT_EQ(QFile::permissions(installation.settingsFile()) & kOthers, 0);
}

TEST(HostSettings, TheSampleInspectionNumbersAreAddedAndAnOwnNumberStays) {
    TestInstallation installation;
    // Called only for the file it writes; the returned settings are not needed.
    HostSettings::loadOrCreate(installation.settingsFile());
    {
        // QSettings may hold changes back until it is destroyed. The block makes sure that they
        // are in the file before loadOrCreate reads it again.
        QSettings ini(installation.settingsFile(), QSettings::IniFormat);
        EXPECT_EQ(ini.value(QStringLiteral("certificates/sif_hollendor")).toString(), "4521");
        EXPECT_EQ(ini.value(QStringLiteral("certificates/sif_melcastro")).toString(), "3867");
        // A file made before the settings existed, and a number the installation set.
        ini.remove(QStringLiteral("certificates/sif_hollendor"));
        ini.setValue(QStringLiteral("certificates/sif_melcastro"), QStringLiteral("7788"));
    }
    // Has to fill in only what is missing: the removed sif_hollendor comes back as 4521, while
    // sif_melcastro keeps the 7788 set above.
    HostSettings::loadOrCreate(installation.settingsFile());
    const QSettings ini(installation.settingsFile(), QSettings::IniFormat);
    EXPECT_EQ(ini.value(QStringLiteral("certificates/sif_hollendor")).toString(), "4521");
    EXPECT_EQ(ini.value(QStringLiteral("certificates/sif_melcastro")).toString(), "7788");
    // Checked again because the file has been rewritten since it was created, and a rewrite must
    // not leave it readable by others.
    EXPECT_EQ(QFile::permissions(installation.settingsFile()) & kOthers, 0);
}

TEST(HostSettings, FileAndEnvironmentChooseUserCompanyLanguageAndLibraryFolder) {
    // A null fileKey leaves the file as created, and a null variable leaves the environment alone.
    // With both set, the case shows which one wins.
    struct Case {
        const char* name;
        const char* fileKey;
        const char* fileValue;
        const char* variable;
        const char* variableValue;
        QString expectedUser;
        int expectedCompany;
        int expectedLanguage;
        QString expectedFolder;
    };
    const QString first = QStringLiteral("VENDEDOR");
    const QString second = QStringLiteral("SUPERVISOR");
    // The environment goes before the file, and the file before the default: company 2 in the file
    // with 3 in the environment gives 3. Text that is no number gives 1, whether it comes from the
    // environment ("abc") or from the file ("x").
    const Case cases[] = {
        {"file user", "session/user", "SUPERVISOR", nullptr, nullptr, second, 1, 1, {}},
        {"environment user", nullptr, nullptr, "HOSTDB_USER", "SUPERVISOR", second, 1, 1, {}},
        {"file company", "session/company", "2", nullptr, nullptr, first, 2, 1, {}},
        {"environment company", "session/company", "2", "ORVEK_HOST_COMPANY", "3", first, 3, 1, {}},
        {"company not a number", nullptr, nullptr, "ORVEK_HOST_COMPANY", "abc", first, 1, 1, {}},
        {"file language", "session/language", "3", nullptr, nullptr, first, 1, 3, {}},
        {"environment language", nullptr, nullptr, "ORVEK_HOST_LANGUAGE", "2", first, 1, 2, {}},
        {"language not a number", "session/language", "x", nullptr, nullptr, first, 1, 1, {}},
        {"file folder", "libraries/folder", "/opt/orvek/lib", nullptr, nullptr, first, 1, 1,
         QStringLiteral("/opt/orvek/lib")},
        {"environment folder", "libraries/folder", "/opt/orvek/lib", "ORVEK_HOST_LIBRARY_DIR",
         "/srv/libs", first, 1, 1, QStringLiteral("/srv/libs")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new installation for each case, so a key written for one case cannot reach the next.
        TestInstallation installation;
        // The file must exist with its generated users and passwords before a key is changed;
        // otherwise the edit would leave a file holding that key alone.
        HostSettings::loadOrCreate(installation.settingsFile());
        if (c.fileKey) {
            QSettings ini(installation.settingsFile(), QSettings::IniFormat);
            ini.setValue(QString::fromLatin1(c.fileKey), QString::fromLatin1(c.fileValue));
        }
        // Set for this one load only and removed right after it, before the checks, so no case
        // leaves its variable to the following ones.
        if (c.variable) qputenv(c.variable, c.variableValue);
        const HostSettings settings = HostSettings::loadOrCreate(installation.settingsFile());
        if (c.variable) qunsetenv(c.variable);
        EXPECT_EQ(settings.userName, c.expectedUser);
        // The password has to follow the chosen user, so switching to SUPERVISOR must still find
        // one.
        EXPECT_FALSE(settings.userPassword().isEmpty());
        EXPECT_EQ(settings.company, c.expectedCompany);
        EXPECT_EQ(settings.language, c.expectedLanguage);
        EXPECT_EQ(settings.libraryFolder, c.expectedFolder);
    }
}

TEST(HostSettings, AUserWithoutPasswordIsRefused) {
    TestInstallation installation;
    HostSettings::loadOrCreate(installation.settingsFile());
    {
        QSettings ini(installation.settingsFile(), QSettings::IniFormat);
        // NINGUEM is not among the users of the file, so there is no password to connect with and
        // loading must throw.
        ini.setValue(QStringLiteral("session/user"), QStringLiteral("NINGUEM"));
    }
    EXPECT_THROW(HostSettings::loadOrCreate(installation.settingsFile()), std::runtime_error);
    {
        QSettings ini(installation.settingsFile(), QSettings::IniFormat);
        // Puts a valid user back, so that the missing role password is the only remaining reason
        // for the second load to throw.
        ini.setValue(QStringLiteral("session/user"), QStringLiteral("VENDEDOR"));
        ini.remove(QStringLiteral("role/password"));
    }
    EXPECT_THROW(HostSettings::loadOrCreate(installation.settingsFile()), std::exception);
}

}  // namespace
}  // namespace host::test
