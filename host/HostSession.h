#pragma once

#include "host/ExportCatalog.h"
#include "host/HostSettings.h"
#include "host/PluginLibrary.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace host {

// A library of the catalog as this host run found it.
struct LoadedLibrary {
    const KnownLibrary* known = nullptr;
    std::unique_ptr<PluginLibrary> library;  // null when the file is missing or failed to load
    QString note;                            // what happened, for the main window
    QString dbSyncError;                     // LibLastErrorText of a failed DBSync

    bool usable() const { return library && dbSyncError.isEmpty(); }
};

// Everything the stand-in host does besides its windows: settings, the sample database, the
// connection, the session rows, loading the libraries and handing them the connection, and
// shutting them down before unloading.
class HostSession {
  public:
    struct Options {
        QString settingsFile;    // default: HostSettings::defaultFilePath()
        QString databaseFolder;  // default: <AppDataLocation>/sampledb
        QString libraryFolder;   // default: the settings, else <host folder>/../libs
        // Sets the passwords of an existing database's users and role to the settings' ones
        // (otherwise only a database created now takes them).
        bool resetPasswords = false;
    };

    explicit HostSession(Options options);
    ~HostSession();
    HostSession(const HostSession&) = delete;
    HostSession& operator=(const HostSession&) = delete;

    // Reads or creates the settings, creates or opens the sample database and connects.
    // Throws std::runtime_error with a Portuguese text (nothing of a password in it).
    void open();
    // Loads every library of the catalog found in the library folder and calls its DBSync,
    // each after writing the session rows. Missing or failing libraries get a note.
    void loadLibraries();
    // LibExit and dlclose for every loaded library, in reverse order; the connection stays
    // open. Returns the errors of LibExit calls that failed.
    QStringList unloadLibraries();
    // Closes the host's connection (after unloadLibraries).
    void close();

    // Writes the session rows on the host's connection (before every DBSync).
    void writeSessionRows();

    const HostSettings& settings() const { return settings_; }
    const QString& databaseFolder() const { return databaseFolder_; }
    const QString& libraryFolder() const { return libraryFolder_; }
    bool databaseCreatedNow() const { return databaseCreated_; }
    QSqlDatabase& database() { return database_; }
    std::vector<LoadedLibrary>& libraries() { return libraries_; }

    static QString defaultDatabaseFolder();
    static QString defaultLibraryFolder();
    static QString connectionName();

  private:
    QString findLibraryFile(const KnownLibrary& known) const;

    Options options_;
    HostSettings settings_;
    QString databaseFolder_;
    QString libraryFolder_;
    bool databaseCreated_ = false;
    QSqlDatabase database_;
    std::vector<LoadedLibrary> libraries_;
};

}  // namespace host
