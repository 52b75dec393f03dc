#pragma once

#include "platform/core/Exception.h"

#include <QString>

class QSqlError;

namespace platform::data {

// A misuse of a dataset or a value that does not convert: "Field 'X' not found",
// "Dataset not in edit or insert mode", "'abc' is not a valid floating point value".
class DataSetError : public core::Exception {
  public:
    explicit DataSetError(const QString& message) : core::Exception(message) {}
};

// An error the database reported. Keeps the database's own code and text, so that
// "ORA-00942: table or view does not exist" reaches the error form as the host shows it.
class DatabaseError : public DataSetError {
  public:
    DatabaseError(const QString& nativeCode, const QString& message);
    static DatabaseError fromSqlError(const QSqlError& error);

    // The driver's native code as text ("942", "ORA-00942", or whatever the driver reports).
    const QString& nativeCode() const { return nativeCode_; }
    // The numeric part of the native code (942 for "ORA-00942"); 0 when there is none.
    int errorCode() const;

  private:
    QString nativeCode_;
};

}  // namespace platform::data
