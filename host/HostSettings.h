#pragma once

#include "hostdb/schema/SampleSettings.h"

#include <QString>

namespace host {

// The installation settings of the stand-in host: the sample database's users and the role
// password (the [users] and [role] groups hostdb reads), which user the host connects as, the
// company and language it hands to the libraries, and the folder the libraries are loaded from.
//
// The file is created on first run with freshly generated random passwords, readable by its
// owner only. Environment variables override it: HOSTDB_USER / HOSTDB_PASSWORD /
// HOSTDB_ROLE_PASSWORD (as hostdb reads them), ORVEK_HOST_LIBRARY_DIR, ORVEK_HOST_COMPANY,
// ORVEK_HOST_LANGUAGE. Passwords are never logged or shown.
struct HostSettings {
    QString filePath;
    bool createdNow = false;  // the file did not exist and was written by this load

    hostdb::SampleSettings database;
    QString userName;  // the user the host connects as
    int company = 1;
    int language = 1;
    QString libraryFolder;  // empty: the default folder beside the host

    // The password of `userName` in `database` (empty when the user is unknown).
    QString userPassword() const;

    // Reads `path`, creating it first when it does not exist. Throws std::runtime_error when
    // the file cannot be written or the settings are incomplete.
    static HostSettings loadOrCreate(const QString& path);
    // ~/.config/orvek-host/host.ini (the application's configuration folder).
    static QString defaultFilePath();
};

// A random password of `length` letters and digits from the system's secure generator.
QString generatePassword(int length = 24);

}  // namespace host
