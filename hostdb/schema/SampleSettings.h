#pragma once

#include <QString>
#include <QVector>

namespace hostdb {

// What the sample database of the stand-in host is created with: its users and the password
// of the role ORVEK_USER. These are settings of the installation (an INI file and/or the
// environment), never values written in code.
struct SampleSettings {
    struct User {
        QString name;
        QString password;
        QString fullName;  // shown as the employee's name; the user name when empty
    };
    QVector<User> users;
    QString rolePassword;
    // Whether the database gets the orders order entry lists (SampleOrderList.h): the
    // installation's sample does (load), tests start without them and make the rows each case
    // needs.
    bool orderEntryOrders = false;

    // Reads the INI file (when it exists), then the environment on top of it:
    //   [role]  password=...
    //   [users] size=N, 1\name=..., 1\password=..., 1\fullName=...
    //   HOSTDB_USER, HOSTDB_PASSWORD (one more user, or the password of that user),
    //   HOSTDB_ROLE_PASSWORD.
    static SampleSettings load(const QString& iniPath = {});

    // Throws std::invalid_argument naming what is missing (no user, an empty password...).
    void validate() const;
};

}  // namespace hostdb
