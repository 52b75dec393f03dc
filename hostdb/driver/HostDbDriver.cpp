/*
 * Adapts Qt's driver interface to one engine Connection, which open() creates and close()
 * destroys. Transaction calls and the catalog queries behind tables() and record() go through that
 * connection, and statements run in the results that createResult() hands out. OracleError is
 * caught in these methods: open and the transaction calls turn it into lastError and false, while
 * the two catalog methods leave out what failed.
 */
#include "hostdb/driver/HostDbDriver.h"

#include "hostdb/core/OracleError.h"
#include "hostdb/driver/HostDbResult.h"
#include "hostdb/engine/Connection.h"
#include "hostdb/engine/SchemaNames.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlField>
#include <QSqlRecord>

namespace hostdb {

HostDbDriver::HostDbDriver(QObject* parent) : QSqlDriver(parent) {}

HostDbDriver::~HostDbDriver() = default;

// NamedPlaceholders makes Qt pass a prepared text on with its :names as written, rather than
// rewritten to question marks; HostDbResult relies on those names for its binds.
bool HostDbDriver::hasFeature(DriverFeature feature) const {
    switch (feature) {
        case Transactions:
        case QuerySize:
        case BLOB:
        case Unicode:
        case PreparedQueries:
        case NamedPlaceholders:
        case FinishQuery:
            return true;
        default:
            return false;
    }
}

void HostDbDriver::reportError(const QString& oracleText, int code, QSqlError::ErrorType type) {
    // The Oracle text goes in as the database text and the number as the native code, unpadded:
    // "942", not "00942".
    setLastError(QSqlError(QString(), oracleText, type, QString::number(code)));
}

bool HostDbDriver::open(const QString& db, const QString& user, const QString& password,
                        const QString& host, int port, const QString& options) {
    Q_UNUSED(host);
    Q_UNUSED(port);
    Q_UNUSED(options);
    // An open driver drops its old connection first, so a failed reopen leaves the driver closed
    // rather than on the previous login.
    if (isOpen()) close();
    try {
        connection_ = Connection::open(db, user, password);
    } catch (const OracleError& error) {
        reportError(error.text(), error.code(), QSqlError::ConnectionError);
        setOpenError(true);
        return false;
    }
    setOpen(true);
    setOpenError(false);
    return true;
}

void HostDbDriver::close() {
    // Results ask the driver for its connection on each run, so a statement run after this gets
    // ORA-03114.
    connection_.reset();
    setOpen(false);
    setOpenError(false);
}

QSqlResult* HostDbDriver::createResult() const {
    return new HostDbResult(this);
}

bool HostDbDriver::beginTransaction() {
    // Without a connection this returns false and leaves lastError as it was; commit and rollback
    // do the same.
    if (!connection_) return false;
    try {
        connection_->beginTransaction();
        return true;
    } catch (const OracleError& error) {
        reportError(error.text(), error.code(), QSqlError::TransactionError);
        return false;
    }
}

bool HostDbDriver::commitTransaction() {
    if (!connection_) return false;
    try {
        connection_->commit();
        return true;
    } catch (const OracleError& error) {
        reportError(error.text(), error.code(), QSqlError::TransactionError);
        return false;
    }
}

bool HostDbDriver::rollbackTransaction() {
    if (!connection_) return false;
    try {
        connection_->rollback();
        return true;
    } catch (const OracleError& error) {
        reportError(error.text(), error.code(), QSqlError::TransactionError);
        return false;
    }
}

QStringList HostDbDriver::tables(QSql::TableType type) const {
    QStringList names;
    // Views and system tables are not listed: a request without the Tables bit gets an empty list.
    if (!connection_ || !(type & QSql::Tables)) return names;
    for (const QString& schema : schemaNames()) {
        try {
            // Table names of the catalog, read with SQLite's own view of each schema.
            const ResultSet rows = connection_->query(
                QStringLiteral("SELECT NAME AS TABLE_NAME FROM %1.SQLITE_MASTER WHERE TYPE = "
                               "'table' AND NAME NOT LIKE 'HOSTDB%' ORDER BY NAME")
                    .arg(schema));
            for (const QVariantList& row : rows.rows) {
                // Names come back as SCHEMA.TABLE, a form that record() accepts.
                names.append(schema + QLatin1Char('.') + row.value(0).toString());
            }
        } catch (const OracleError&) {
            // A schema the translator cannot list is left out.
        }
    }
    return names;
}

QSqlRecord HostDbDriver::record(const QString& tableName) const {
    static const QRegularExpression name(
        QStringLiteral("^([A-Za-z_][A-Za-z0-9_$#]*\\.)?[A-Za-z_][A-Za-z0-9_$#]*$"));
    // The name is pasted into the query unquoted, so it has to be an identifier with at most one
    // schema prefix: A.B matches, while A.B.C or a quoted name gives an empty record.
    if (!connection_ || !name.match(tableName).hasMatch()) return {};
    try {
        const ResultSet result =
            connection_->query(QStringLiteral("SELECT * FROM %1 WHERE 1 = 0").arg(tableName));
        // WHERE 1 = 0 yields the columns without reading rows. With no values to look at, a Number
        // field is Double here whatever its scale, and an Unknown one is a string.
        QSqlRecord record;
        for (const Column& column : result.columns) {
            QMetaType type(QMetaType::QString);
            if (column.type == ColumnType::Date) type = QMetaType(QMetaType::QDateTime);
            if (column.type == ColumnType::Number) type = QMetaType(QMetaType::Double);
            if (column.type == ColumnType::Blob) type = QMetaType(QMetaType::QByteArray);
            record.append(QSqlField(column.name, type, tableName));
        }
        return record;
    } catch (const OracleError&) {
        return {};
    }
}

QString HostDbDriver::escapeIdentifier(const QString& identifier, IdentifierType type) const {
    Q_UNUSED(type);
    // A name already in quotes passes unchanged, so escaping twice does no harm. Otherwise inner
    // quotes are doubled: a"b becomes "a""b".
    if (identifier.startsWith(QLatin1Char('"')) && identifier.endsWith(QLatin1Char('"'))) {
        return identifier;
    }
    QString escaped = identifier;
    escaped.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + escaped + QLatin1Char('"');
}

QVariant HostDbDriver::handle() const {
    // The pointer stays owned by the driver and dangles once close() runs or the driver is
    // reopened.
    return QVariant::fromValue(static_cast<void*>(connection_.get()));
}

}  // namespace hostdb
