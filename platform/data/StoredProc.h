#pragma once

#include "platform/data/Param.h"

namespace platform::data {

class Database;

// A stored procedure of the host ("ORVEK_VEN.ATUALIZA_HIST_CREDITO_CLIENTE") called with its
// parameters in the order they were created: input, output and input-output; a parameter of
// type ptResult receives a function's result. ExecProc sends
// "BEGIN NAME(:P1, :P2); END;" (or "BEGIN :R := NAME(...); END;") and reads the output
// values back into the parameters.
class StoredProc {
  public:
    StoredProc() = default;
    StoredProc(const StoredProc&) = delete;
    StoredProc& operator=(const StoredProc&) = delete;

    const QString& StoredProcName() const { return name_; }
    void SetStoredProcName(const QString& name) { name_ = name; }
    const QString& DatabaseName() const { return databaseName_; }
    void SetDatabaseName(const QString& name) { databaseName_ = name; }
    void SetDatabase(class Database* database) { database_ = database; }

    data::Params& Params() { return params_; }
    Param& ParamByName(const QString& name) { return params_.ParamByName(name); }
    int ParamCount() const { return params_.Count(); }

    void Prepare() { statementText(); }
    void ExecProc();
    // The block ExecProc sends; raises when the procedure's name is not a plain dotted name.
    QString statementText() const;

  private:
    QString name_;
    QString databaseName_;
    class Database* database_ = nullptr;
    data::Params params_;
};

}  // namespace platform::data
