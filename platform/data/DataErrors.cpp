#include "platform/data/DataErrors.h"

#include <QRegularExpression>
#include <QSqlError>

namespace platform::data {

DatabaseError::DatabaseError(const QString& nativeCode, const QString& message)
    : DataSetError(message), nativeCode_(nativeCode) {}

DatabaseError DatabaseError::fromSqlError(const QSqlError& error) {
    // The database's own text comes first; the driver's text only when the database gave none
    // (a driver that cannot even reach the database).
    QString text = error.databaseText().trimmed();
    if (text.isEmpty()) text = error.driverText().trimmed();
    if (text.isEmpty()) text = QStringLiteral("Unknown database error");
    return DatabaseError(error.nativeErrorCode(), text);
}

int DatabaseError::errorCode() const {
    static const QRegularExpression digits(QStringLiteral("(\\d+)"));
    static const QRegularExpression oracleCode(QStringLiteral("^ORA-(\\d+)"));
    QRegularExpressionMatch match = digits.match(nativeCode_);
    if (!match.hasMatch()) match = oracleCode.match(Message());
    return match.hasMatch() ? match.captured(1).toInt() : 0;
}

}  // namespace platform::data
