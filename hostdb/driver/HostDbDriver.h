#pragma once

#include "hostdb/core/Values.h"

#include <QSqlDriver>
#include <QSqlError>

#include <functional>
#include <memory>

namespace hostdb {

class Connection;

// Qt SQL driver over one engine Connection. Copies of a QSqlDatabase share the driver and so
// the connection; close() ends it for all of them, as with every Qt driver.
class HostDbDriver : public QSqlDriver {
    Q_OBJECT
  public:
    explicit HostDbDriver(QObject* parent = nullptr);
    ~HostDbDriver() override;

    bool hasFeature(DriverFeature feature) const override;
    bool open(const QString& db, const QString& user, const QString& password, const QString& host,
              int port, const QString& options) override;
    void close() override;
    QSqlResult* createResult() const override;

    bool beginTransaction() override;
    bool commitTransaction() override;
    bool rollbackTransaction() override;

    QStringList tables(QSql::TableType type) const override;
    QSqlRecord record(const QString& tableName) const override;
    QString escapeIdentifier(const QString& identifier, IdentifierType type) const override;
    QVariant handle() const override;

    Connection* connection() const { return connection_.get(); }
    // Stores an error of the driver (Oracle text, code as native code).
    void reportError(const QString& oracleText, int code, QSqlError::ErrorType type);

    // Sees every statement run through this driver, as sent and with its bound values, before
    // it runs: what the host and the libraries sharing its connection sent (tests read it). The
    // texts may hold a role's password ("SET ROLE ... IDENTIFIED BY"): an observer keeps them
    // in memory only.
    using StatementObserver = std::function<void(const QString& sql, const Binds& binds)>;
    void setStatementObserver(StatementObserver observer) { observer_ = std::move(observer); }
    void observe(const QString& sql, const Binds& binds) const {
        if (observer_) observer_(sql, binds);
    }

  private:
    std::unique_ptr<Connection> connection_;
    StatementObserver observer_;
};

}  // namespace hostdb
