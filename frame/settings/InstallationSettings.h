#pragma once

#include <QString>

namespace frame {

// Connection settings of an installation: the server, user and password the data module uses
// when it connects by itself, and the password of the database role ORVEK_USER that every
// connection of the library enables. They are never written in code, logged or shown.
//
// Read, each time they are needed, from the settings file and then the environment on top:
//   file: $ORVEK_SETTINGS, else "orvek.ini" in the host executable's folder (INI text)
//         [connection] driver=..., server=..., user=..., password=...
//         [role]       password=...
//         [tls]        ca_file=...   (PEM file of the authorities the web services' TLS
//                                     certificates are checked against; empty: the system's)
//         [certificates] sif_hollendor=..., sif_melcastro=...  (the federal inspection numbers
//                                     the Hollendor and Melcastro guides print, four digits)
//   environment: ORVEK_DB_DRIVER, ORVEK_DB_SERVER, ORVEK_DB_USER, ORVEK_DB_PASSWORD,
//                ORVEK_ROLE_PASSWORD, ORVEK_CA_FILE, ORVEK_SIF_HOLLENDOR, ORVEK_SIF_MELCASTRO
struct InstallationSettings {
    QString driverName;
    QString serverName;
    QString userName;
    QString password;
    QString rolePassword;
    QString caFile;
    QString sifHollendor;
    QString sifMelcastro;

    static InstallationSettings Load();
    // The file Load reads (it need not exist).
    static QString SettingsFilePath();
};

}  // namespace frame
