/*
 * Gathers the users and the role password from an INI file and then from the environment, which
 * wins where both give a value. Loading accepts incomplete settings without complaint; validate()
 * is the separate step that refuses them, so callers run it before using the result.
 */
#include "hostdb/schema/SampleSettings.h"

#include <QFileInfo>
#include <QSettings>

#include <algorithm>
#include <stdexcept>

namespace hostdb {

SampleSettings SampleSettings::load(const QString& iniPath) {
    SampleSettings settings;
    settings.orderEntryOrders = true;
    if (!iniPath.isEmpty() && QFileInfo::exists(iniPath)) {
        QSettings ini(iniPath, QSettings::IniFormat);
        settings.rolePassword = ini.value(QStringLiteral("role/password")).toString();
        const int count = ini.beginReadArray(QStringLiteral("users"));
        for (int i = 0; i < count; ++i) {
            ini.setArrayIndex(i);
            settings.users.append(User{ini.value(QStringLiteral("name")).toString(),
                                       ini.value(QStringLiteral("password")).toString(),
                                       ini.value(QStringLiteral("fullName")).toString()});
        }
        ini.endArray();
    }
    const QString user = qEnvironmentVariable("HOSTDB_USER");
    const QString password = qEnvironmentVariable("HOSTDB_PASSWORD");
    if (!user.isEmpty()) {
        // The name is matched without regard to case, so HOSTDB_USER=maria finds a file user MARIA
        // and keeps the file's spelling. An unmatched user goes to the end, leaving the file's
        // first user first, and that one owns the catalog.
        auto it = std::find_if(settings.users.begin(), settings.users.end(), [&](const User& u) {
            return u.name.compare(user, Qt::CaseInsensitive) == 0;
        });
        if (it != settings.users.end()) {
            // An empty HOSTDB_PASSWORD keeps the password from the file.
            if (!password.isEmpty()) it->password = password;
        } else {
            settings.users.append(User{user, password, QString()});
        }
    }
    // Tests for set, not for non-empty: a variable set to nothing replaces the file's role
    // password with an empty one, which validate() then refuses.
    if (qEnvironmentVariableIsSet("HOSTDB_ROLE_PASSWORD")) {
        settings.rolePassword = qEnvironmentVariable("HOSTDB_ROLE_PASSWORD");
    }
    return settings;
}

void SampleSettings::validate() const {
    if (users.isEmpty()) {
        throw std::invalid_argument(
            "no database user configured (settings file [users] or "
            "HOSTDB_USER/HOSTDB_PASSWORD)");
    }
    for (const User& user : users) {
        if (user.name.trimmed().isEmpty()) throw std::invalid_argument("a user without name");
        if (user.password.isEmpty()) {
            throw std::invalid_argument("user " + user.name.toStdString() + " has no password");
        }
    }
    if (rolePassword.isEmpty()) {
        throw std::invalid_argument(
            "no password for the role ORVEK_USER (settings file "
            "[role] password or HOSTDB_ROLE_PASSWORD)");
    }
}

}  // namespace hostdb
