#pragma once

#include "hostdb/core/Values.h"

#include <QMetaType>
#include <QSqlResult>
#include <QVector>

#include <memory>

namespace hostdb {

class Cursor;
class OracleError;
class HostDbDriver;

// One statement of the driver: prepared with named placeholders (":NAME", any case), run
// through the engine. A scrollable query has every row fetched at once (so size() is known);
// a forward-only one is read from the engine's cursor row by row, and its record() tells the
// types of the rows read so far. OUT and IN OUT bind values are written back after an
// anonymous block.
class HostDbResult : public QSqlResult {
  public:
    explicit HostDbResult(const HostDbDriver* driver);
    ~HostDbResult() override;

  protected:
    QVariant data(int field) override;
    bool isNull(int field) override;
    bool reset(const QString& query) override;
    bool prepare(const QString& query) override;
    bool exec() override;
    bool fetch(int row) override;
    bool fetchNext() override;
    bool fetchFirst() override;
    bool fetchLast() override;
    int size() override;
    int numRowsAffected() override;
    QSqlRecord record() const override;
    void detachFromResultSet() override;

  private:
    HostDbDriver* hostDriver() const;
    bool run(bool withBinds);
    QMetaType typeOf(int field) const;
    void reportError(const OracleError& error);
    void clearResult();

    QString sql_;
    ResultSet rows_;
    std::unique_ptr<Cursor> cursor_;  // a forward-only query being read
    // The field type of each column, decided once per result (a NULL value is returned as a
    // null of its column's type).
    QVector<QMetaType> fieldTypes_;
};

}  // namespace hostdb
