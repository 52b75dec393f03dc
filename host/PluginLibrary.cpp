#include "host/PluginLibrary.h"

#include <QFile>

#include <dlfcn.h>

#include <stdexcept>
#include <utility>

namespace host {

namespace {

template <typename Fn>
Fn exportOf(void* handle, const char* name) {
    // dlsym hands back an object pointer; POSIX guarantees it converts to the function.
    return reinterpret_cast<Fn>(dlsym(handle, name));
}

}  // namespace

std::unique_ptr<PluginLibrary> PluginLibrary::open(const QString& path, QString* error) {
    // A library takes its Qt objects off the application in LibExit, so dlclose may unmap it.
    void* handle = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        if (error) *error = QString::fromLocal8Bit(dlerror());
        return nullptr;
    }
    std::unique_ptr<PluginLibrary> library(new PluginLibrary(handle, path));
    library->dbSync_ = exportOf<OrvekDBSyncFn>(handle, ORVEK_EXPORT_DBSYNC);
    library->libExit_ = exportOf<OrvekLibExitFn>(handle, ORVEK_EXPORT_LIBEXIT);
    library->lastError_ = exportOf<OrvekLastErrorTextFn>(handle, ORVEK_EXPORT_LAST_ERROR);
    if (!library->dbSync_ || !library->libExit_ || !library->lastError_) {
        if (error)
            *error = QStringLiteral("%1 does not export %2, %3 and %4")
                         .arg(path, QLatin1String(ORVEK_EXPORT_DBSYNC),
                              QLatin1String(ORVEK_EXPORT_LIBEXIT),
                              QLatin1String(ORVEK_EXPORT_LAST_ERROR));
        // Never started, so nothing to shut down.
        library->exited_ = true;
        return nullptr;
    }
    return library;
}

PluginLibrary::PluginLibrary(void* handle, QString path)
    : handle_(handle), path_(std::move(path)) {}

PluginLibrary::~PluginLibrary() {
    if (!exited_) libExit();
    dlclose(handle_);
}

void* PluginLibrary::symbol(const QString& name) const {
    return dlsym(handle_, name.toLatin1().constData());
}

bool PluginLibrary::hasExport(const QString& symbolName) const {
    return symbol(symbolName) != nullptr;
}

OrvekStatus PluginLibrary::dbSync(QSqlDatabase& hostDatabase) {
    return dbSync_(nullptr, &hostDatabase, nullptr);
}

OrvekStatus PluginLibrary::callScreen(const QString& symbolName, bool modal) {
    const auto screen = reinterpret_cast<OrvekScreenFn>(symbol(symbolName));
    if (!screen) throw std::logic_error("a biblioteca não exporta " + symbolName.toStdString());
    return screen(nullptr, modal ? 1 : 0);
}

OrvekStatus PluginLibrary::callPrint(const QString& symbolName, void* formVariable) {
    const auto print = reinterpret_cast<OrvekPrintFn>(symbol(symbolName));
    if (!print) throw std::logic_error("a biblioteca não exporta " + symbolName.toStdString());
    return print(formVariable);
}

OrvekStatus PluginLibrary::libExit() {
    exited_ = true;
    return libExit_();
}

QString PluginLibrary::lastErrorText() const {
    const char* text = lastError_();
    return text ? QString::fromUtf8(text) : QString();
}

}  // namespace host
