#pragma once

#include "platform/data/TextLines.h"

#include <QSqlDatabase>
#include <QString>

#include <functional>
#include <vector>

namespace platform::data {

class DataSet;

// The database component every query names: a name ("Data_Base") that datasets find it by,
// without regard to case; name=value parameter lines; a connection that is either adopted from
// the host (a copy of the host's QSqlDatabase, which shares the host's connection and is never
// closed here) or opened from the parameter lines; transactions.
class Database {
  public:
    Database();
    explicit Database(const QString& name);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    const QString& DatabaseName() const { return name_; }
    void SetDatabaseName(const QString& name) { name_ = name; }
    // The first Database of the process with that name (without regard to case); nullptr.
    static Database* FindDatabase(const QString& name);
    // Whether `database` still exists (datasets given one directly check before using it).
    static bool exists(const Database* database);

    TextLines& Params() { return params_; }
    const TextLines& Params() const { return params_; }
    void SetParams(const QStringList& lines) { params_ = lines; }

    // Qt driver for a connection of its own when the parameter lines name none
    // ("DRIVER NAME=...").
    const QString& DriverName() const { return driverName_; }
    void SetDriverName(const QString& driver) { driverName_ = driver; }

    // Takes the host's open connection. Opens nothing and runs no AfterConnect.
    void adopt(const QSqlDatabase& host);
    // Lets go of an adopted connection without closing it; the datasets are closed first.
    void release();
    bool adopted() const { return adopted_; }

    // Opens a connection of its own from the parameter lines: "DRIVER NAME" (else DriverName),
    // "SERVER NAME" (the database the driver opens), "USER NAME", "PASSWORD", then runs
    // AfterConnect; an error there closes the connection again and is raised.
    void Open();
    // Closes the datasets, then closes an own connection or releases an adopted one.
    void Close();
    bool Connected() const;
    void SetConnected(bool connected);
    std::function<void(Database&)> AfterConnect;

    void StartTransaction();
    void Commit();
    void Rollback();
    bool InTransaction() const { return inTransaction_; }

    void CloseDataSets();
    int DataSetCount() const { return static_cast<int>(dataSets_.size()); }
    DataSet* DataSets(int index) const { return dataSets_.at(static_cast<size_t>(index)); }

    // The connection the datasets run on (the host's or its own); invalid when not connected.
    QSqlDatabase connection() const { return connection_; }

    // Datasets that opened on this database tell it, so that it can close them.
    void attachDataSet(DataSet* dataSet);
    void detachDataSet(DataSet* dataSet);

  private:
    void logTransaction(const QString& step);

    QString name_;
    TextLines params_;
    QString driverName_;
    QSqlDatabase connection_;
    QString ownConnectionName_;  // set while a connection of its own is open
    bool adopted_ = false;
    bool inTransaction_ = false;
    std::vector<DataSet*> dataSets_;
};

}  // namespace platform::data
