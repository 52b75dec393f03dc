/*
 * Gathers the installation's settings in two layers, first the INI file and then the environment
 * variables, which win. Nothing is cached, so each Load sees the current file and environment. No
 * value is checked here: a setting found in neither place stays empty, and callers must be ready
 * for that.
 */
#include "frame/settings/InstallationSettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace frame {

namespace {

void overrideFromEnvironment(QString& value, const char* variable) {
    // A variable that is set but empty still counts and clears the value from the file.
    if (qEnvironmentVariableIsSet(variable)) value = qEnvironmentVariable(variable);
}

}  // namespace

QString InstallationSettings::SettingsFilePath() {
    // The fallback relies on the application object, so one must exist before the first call.
    if (qEnvironmentVariableIsSet("ORVEK_SETTINGS")) return qEnvironmentVariable("ORVEK_SETTINGS");
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("orvek.ini"));
}

InstallationSettings InstallationSettings::Load() {
    InstallationSettings settings;
    const QString path = SettingsFilePath();
    // A missing file is no error; the environment alone can then supply the settings.
    if (QFileInfo::exists(path)) {
        const QSettings file(path, QSettings::IniFormat);
        // QSettings writes a key as "section/key", so this is `driver` under [connection].
        settings.driverName = file.value(QStringLiteral("connection/driver")).toString();
        settings.serverName = file.value(QStringLiteral("connection/server")).toString();
        settings.userName = file.value(QStringLiteral("connection/user")).toString();
        settings.password = file.value(QStringLiteral("connection/password")).toString();
        settings.rolePassword = file.value(QStringLiteral("role/password")).toString();
        settings.caFile = file.value(QStringLiteral("tls/ca_file")).toString();
        settings.sifHollendor = file.value(QStringLiteral("certificates/sif_hollendor")).toString();
        settings.sifMelcastro = file.value(QStringLiteral("certificates/sif_melcastro")).toString();
    }
    // Must follow the file reading, which would otherwise overwrite these values.
    overrideFromEnvironment(settings.driverName, "ORVEK_DB_DRIVER");
    overrideFromEnvironment(settings.serverName, "ORVEK_DB_SERVER");
    overrideFromEnvironment(settings.userName, "ORVEK_DB_USER");
    overrideFromEnvironment(settings.password, "ORVEK_DB_PASSWORD");
    overrideFromEnvironment(settings.rolePassword, "ORVEK_ROLE_PASSWORD");
    overrideFromEnvironment(settings.caFile, "ORVEK_CA_FILE");
    overrideFromEnvironment(settings.sifHollendor, "ORVEK_SIF_HOLLENDOR");
    overrideFromEnvironment(settings.sifMelcastro, "ORVEK_SIF_MELCASTRO");
    return settings;
}

}  // namespace frame
