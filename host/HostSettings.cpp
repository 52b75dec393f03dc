/*
 * Creates the settings file when it is absent and turns it, together with environment overrides,
 * into one HostSettings value. loadOrCreate drives everything: write the seed file, add the sample
 * numbers, restrict the permissions, load the database part, then choose user, company, language
 * and library folder. Each helper opens its own QSettings on the same path, so a helper's changes
 * must reach the disk before the next step reads them; going out of scope does that. What is
 * returned has a non-empty password for the chosen user, or an exception is thrown.
 */
#include "host/HostSettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSettings>
#include <QStandardPaths>

#include <algorithm>
#include <stdexcept>
#include <sys/stat.h>

namespace host {

namespace {

// Names of the users a fresh installation gets; their passwords are generated.
struct SeedUser {
    const char* name;
    const char* fullName;
};
// The first entry also becomes session/user in a new file, so the order decides who the host
// connects as by default.
constexpr SeedUser kSeedUsers[] = {
    {"VENDEDOR", "Vendedor de demonstração"},
    {"SUPERVISOR", "Supervisor de demonstração"},
};

constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// Creates the settings file with owner-only permissions from the first byte on.
void writeNewSettingsFile(const QString& path) {
    const QFileInfo info(path);
    if (!QDir().mkpath(info.absolutePath()))
        throw std::runtime_error(QStringLiteral("não foi possível criar a pasta %1")
                                     .arg(info.absolutePath())
                                     .toStdString());
    // With mask 0077 a file requested as 0666 is created as 0600. The mask belongs to the whole
    // process, so it is put back on the error path as well as on the normal one.
    const mode_t previousMask = ::umask(0077);
    {
        // The inner block ends the life of ini before the old mask returns, so a write from its
        // destructor is still covered by the strict mask.
        QSettings ini(path, QSettings::IniFormat);
        ini.setValue(QStringLiteral("role/password"), generatePassword());
        ini.beginWriteArray(QStringLiteral("users"));
        int index = 0;
        for (const SeedUser& user : kSeedUsers) {
            // QSettings numbers array entries from 1 in the file: index 0 is stored as
            // users/1/name, index 1 as users/2/name. endArray() then writes the size.
            ini.setArrayIndex(index++);
            ini.setValue(QStringLiteral("name"), QString::fromUtf8(user.name));
            ini.setValue(QStringLiteral("password"), generatePassword());
            ini.setValue(QStringLiteral("fullName"), QString::fromUtf8(user.fullName));
        }
        ini.endArray();
        ini.setValue(QStringLiteral("session/user"), QString::fromUtf8(kSeedUsers[0].name));
        ini.setValue(QStringLiteral("session/company"), 1);
        ini.setValue(QStringLiteral("session/language"), 1);
        // Left empty on purpose: the key is visible for editing, while an empty value lets
        // HostSession fall back to its default folder.
        ini.setValue(QStringLiteral("libraries/folder"), QString());
        // Forces the write now; without it status() could not yet report that the file is
        // unwritable.
        ini.sync();
        if (ini.status() != QSettings::NoError) {
            ::umask(previousMask);
            throw std::runtime_error(
                QStringLiteral("não foi possível gravar o arquivo de configuração %1")
                    .arg(path)
                    .toStdString());
        }
    }
    ::umask(previousMask);
}

// The sample plants' federal inspection numbers, which the Hollendor and Melcastro guides
// print; a file made before they were settings gets them too, and a number already set stays.
void addSampleInspectionNumbers(const QString& path) {
    QSettings ini(path, QSettings::IniFormat);
    const std::pair<const char*, const char*> samples[] = {{"certificates/sif_hollendor", "4521"},
                                                           {"certificates/sif_melcastro", "3867"}};
    for (const auto& [key, value] : samples) {
        // Tests for the key, not its value, so a number someone has blanked out stays blank.
        if (!ini.contains(QString::fromLatin1(key)))
            ini.setValue(QString::fromLatin1(key), QString::fromLatin1(value));
    }
}

// Trims and parses: " 3 " gives 3, while "", "abc", "0", "-2" and a number too large for int all
// give the fallback.
int positiveNumber(const QString& text, int fallback) {
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok && value > 0 ? value : fallback;
}

}  // namespace

// The alphabet has 57 characters and omits I, O, l, 0 and 1, which are easily misread. At the
// default 24 characters that makes about 140 bits of randomness.
QString generatePassword(int length) {
    static const QString alphabet =
        QStringLiteral("ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz23456789");
    QString password;
    password.reserve(length);
    for (int i = 0; i < length; ++i)
        password += alphabet.at(QRandomGenerator::system()->bounded(alphabet.size()));
    return password;
}

QString HostSettings::defaultFilePath() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation))
        .filePath(QStringLiteral("host.ini"));
}

// Ignores case, so "vendedor" finds VENDEDOR. An unknown user and a user with an empty password
// look the same to the caller.
QString HostSettings::userPassword() const {
    for (const auto& user : database.users)
        if (user.name.compare(userName, Qt::CaseInsensitive) == 0) return user.password;
    return {};
}

HostSettings HostSettings::loadOrCreate(const QString& path) {
    HostSettings settings;
    settings.filePath = path;
    if (!QFileInfo::exists(path)) {
        writeNewSettingsFile(path);
        settings.createdNow = true;
    }
    // Has to come before the load below, and runs for new and existing files alike.
    addSampleInspectionNumbers(path);
    // The file holds passwords: keep it private even when someone loosened it.
    QFile::setPermissions(path, kOwnerOnly);

    settings.database = hostdb::SampleSettings::load(path);
    settings.database.validate();

    const QSettings ini(path, QSettings::IniFormat);
    // An environment variable that is set but empty counts as absent here, so the file's user is
    // tried next and then the first user in the list.
    settings.userName = qEnvironmentVariable("HOSTDB_USER");
    if (settings.userName.isEmpty())
        settings.userName = ini.value(QStringLiteral("session/user")).toString();
    if (settings.userName.isEmpty()) settings.userName = settings.database.users.first().name;
    // Stops a mistyped user name here, with the file and user named, before a connection is
    // attempted.
    if (settings.userPassword().isEmpty())
        throw std::runtime_error(
            QStringLiteral("o arquivo de configuração %1 não tem a senha do usuário %2")
                .arg(path, settings.userName)
                .toStdString());

    // Unlike the user name, a variable that is set wins even if unusable: with
    // ORVEK_HOST_COMPANY="abc" and 5 in the file the result is 1, not 5. The language follows the
    // same rule.
    settings.company = positiveNumber(qEnvironmentVariableIsSet("ORVEK_HOST_COMPANY")
                                          ? qEnvironmentVariable("ORVEK_HOST_COMPANY")
                                          : ini.value(QStringLiteral("session/company")).toString(),
                                      1);
    settings.language =
        positiveNumber(qEnvironmentVariableIsSet("ORVEK_HOST_LANGUAGE")
                           ? qEnvironmentVariable("ORVEK_HOST_LANGUAGE")
                           : ini.value(QStringLiteral("session/language")).toString(),
                       1);
    // Empty counts as unset again. If the file has no folder either, the field stays empty and
    // HostSession supplies the default.
    settings.libraryFolder = qEnvironmentVariable("ORVEK_HOST_LIBRARY_DIR");
    if (settings.libraryFolder.isEmpty())
        settings.libraryFolder = ini.value(QStringLiteral("libraries/folder")).toString();
    return settings;
}

}  // namespace host
