#include "hostdb/driver/QtDriver.h"

#include "hostdb/driver/HostDbDriver.h"

#include <QSqlDriverCreator>

#include <cstdlib>
#include <mutex>

namespace hostdb {

void registerQtDriver() {
    static std::once_flag once;
    std::call_once(once, [] {
        QSqlDatabase::registerSqlDriver(QString::fromLatin1(kQtDriverName),
                                        new QSqlDriverCreator<HostDbDriver>);
        // Qt frees registered creators only when a QCoreApplication ends; a process without
        // one (a test) would leave ours behind. Registering none under the name frees it,
        // and does nothing when Qt freed it already.
        std::atexit(
            [] { QSqlDatabase::registerSqlDriver(QString::fromLatin1(kQtDriverName), nullptr); });
    });
}

Connection* connectionOf(const QSqlDatabase& database) {
    auto* driver = qobject_cast<HostDbDriver*>(database.driver());
    return driver ? driver->connection() : nullptr;
}

}  // namespace hostdb
