#pragma once

#include "host/HostSession.h"

#include <QString>
#include <QTemporaryDir>

class QApplication;

namespace host::test {

// The application the host's windows need; created once per test binary.
QApplication& testApplication();

// A private installation: settings file, database folder and library folder in a temporary
// folder, and none of the environment variables that would override them.
class TestInstallation {
  public:
    TestInstallation();
    QString settingsFile() const { return dir_.filePath(QStringLiteral("config/host.ini")); }
    QString databaseFolder() const { return dir_.filePath(QStringLiteral("data/sampledb")); }
    QString path(const QString& name) const { return dir_.filePath(name); }
    HostSession::Options options(const QString& libraryFolder) const {
        return {settingsFile(), databaseFolder(), libraryFolder};
    }

  private:
    QTemporaryDir dir_;
};

}  // namespace host::test
