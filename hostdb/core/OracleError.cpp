/*
 * Builds the "ORA-" text twice from the same code and message: once as the std::string behind
 * what(), and again as a QString in text(). The code is zero-padded to five digits, so 942 gives
 * ORA-00942.
 */
#include "hostdb/core/OracleError.h"

namespace hostdb {

OracleError::OracleError(int code, const QString& message)
    : std::runtime_error(QStringLiteral("ORA-%1: %2")
                             .arg(code, 5, 10, QLatin1Char('0'))
                             .arg(message)
                             .toStdString()),
      code_(code),
      message_(message) {}

QString OracleError::text() const {
    return QStringLiteral("ORA-%1: %2").arg(code_, 5, 10, QLatin1Char('0')).arg(message_);
}

}  // namespace hostdb
