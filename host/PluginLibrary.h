#pragma once

#include "orvek/Exports.h"

#include <QSqlDatabase>
#include <QString>

#include <memory>

namespace host {

// One plug-in library loaded with dlopen, as a host holds it. LibExit runs before dlclose:
// explicitly through libExit(), or when the object goes.
class PluginLibrary {
  public:
    // Loads `path`; on failure returns nullptr and sets `error` (dlerror's text, or the export
    // that is missing).
    static std::unique_ptr<PluginLibrary> open(const QString& path, QString* error);
    ~PluginLibrary();
    PluginLibrary(const PluginLibrary&) = delete;
    PluginLibrary& operator=(const PluginLibrary&) = delete;

    const QString& path() const { return path_; }
    bool hasExport(const QString& symbol) const;

    // The export calls; each returns the library's status. lastErrorText() is the library's
    // text for the last ORVEK_FAILED.
    OrvekStatus dbSync(QSqlDatabase& hostDatabase);
    OrvekStatus callScreen(const QString& symbol, bool modal);
    // A print export: `formVariable` is the address of the host's variable holding its form.
    OrvekStatus callPrint(const QString& symbol, void* formVariable);
    OrvekStatus libExit();
    QString lastErrorText() const;
    bool exited() const { return exited_; }

  private:
    PluginLibrary(void* handle, QString path);
    void* symbol(const QString& name) const;

    void* handle_;
    QString path_;
    OrvekDBSyncFn dbSync_ = nullptr;
    OrvekLibExitFn libExit_ = nullptr;
    OrvekLastErrorTextFn lastError_ = nullptr;
    bool exited_ = false;
};

}  // namespace host
