#include "hostdb/driver/HostDbResult.h"

#include "hostdb/core/OracleError.h"
#include "hostdb/driver/HostDbDriver.h"
#include "hostdb/engine/Connection.h"

#include <QSqlError>
#include <QSqlField>
#include <QSqlRecord>

namespace hostdb {

namespace {

QMetaType fieldType(const ResultSet& rows, int column) {
    switch (rows.columns[column].type) {
        case ColumnType::Date:
            return QMetaType(QMetaType::QDateTime);
        case ColumnType::Blob:
            return QMetaType(QMetaType::QByteArray);
        case ColumnType::Text:
            return QMetaType(QMetaType::QString);
        case ColumnType::Number: {
            // As the column is declared; without a scale (NUMBER, expressions), whole numbers
            // when every value read is one, otherwise decimals.
            if (rows.columns[column].scale == NumberScale::Whole)
                return QMetaType(QMetaType::LongLong);
            if (rows.columns[column].scale == NumberScale::Decimal)
                return QMetaType(QMetaType::Double);
            for (const QVariantList& row : rows.rows) {
                if (row[column].typeId() == QMetaType::Double) return QMetaType(QMetaType::Double);
            }
            return QMetaType(QMetaType::LongLong);
        }
        case ColumnType::Unknown:
            break;
    }
    return QMetaType(QMetaType::QString);
}

// ":empresa" -> "EMPRESA"; an unnamed (positional) value counts from 1.
QString bindName(const QString& placeholder, int index) {
    QString name = placeholder;
    if (name.startsWith(QLatin1Char(':'))) name.remove(0, 1);
    if (name.isEmpty() || name == QLatin1String("?")) name = QString::number(index + 1);
    return name.toUpper();
}

}  // namespace

HostDbResult::HostDbResult(const HostDbDriver* driver) : QSqlResult(driver) {}

HostDbResult::~HostDbResult() = default;

HostDbDriver* HostDbResult::hostDriver() const {
    // The driver that created this result; QSqlResult keeps it as const.
    return const_cast<HostDbDriver*>(static_cast<const HostDbDriver*>(driver()));
}

QVariant HostDbResult::data(int field) {
    if (at() < 0 || at() >= rows_.rows.size()) return {};
    const QVariantList& row = rows_.rows[at()];
    if (field < 0 || field >= row.size()) return {};
    const QVariant& value = row[field];
    if (!value.isValid()) return QVariant(fieldTypes_.value(field));
    return value;
}

bool HostDbResult::isNull(int field) {
    if (at() < 0 || at() >= rows_.rows.size()) return true;
    const QVariantList& row = rows_.rows[at()];
    return field < 0 || field >= row.size() || !row[field].isValid() || row[field].isNull();
}

bool HostDbResult::reset(const QString& query) {
    sql_ = query;
    return run(false);
}

bool HostDbResult::prepare(const QString& query) {
    sql_ = query;
    rows_ = {};
    fieldTypes_.clear();
    setActive(false);
    setAt(QSql::BeforeFirstRow);
    return true;
}

bool HostDbResult::exec() {
    return run(true);
}

bool HostDbResult::run(bool withBinds) {
    rows_ = {};
    fieldTypes_.clear();
    setActive(false);
    setAt(QSql::BeforeFirstRow);
    setSelect(false);
    Connection* connection = hostDriver() ? hostDriver()->connection() : nullptr;
    if (!connection) {
        setLastError(QSqlError(QString(), QStringLiteral("ORA-03114: not connected to ORACLE"),
                               QSqlError::ConnectionError, QStringLiteral("3114")));
        return false;
    }
    Binds binds;
    const int count = withBinds ? boundValueCount() : 0;
    QStringList names;
    for (int i = 0; i < count; ++i) {
        names.append(bindName(boundValueName(i), i));
        // Oracle matches names without regard to case: ":empresa" and ":Empresa" are one
        // variable, bound by whichever of Qt's placeholders received a value.
        const QVariant value = boundValue(i);
        if (value.isValid() || !binds.contains(names.last())) binds.insert(names.last(), value);
    }
    try {
        rows_ = connection->run(sql_, binds);
    } catch (const OracleError& error) {
        setLastError(QSqlError(QString(), error.text(), QSqlError::StatementError,
                               QString::number(error.code())));
        return false;
    }
    for (int i = 0; i < count; ++i) {
        if (bindValueType(i) & QSql::Out) boundValues()[i] = binds.value(names[i]);
    }
    fieldTypes_.clear();
    for (int c = 0; c < rows_.columns.size(); ++c) fieldTypes_.append(fieldType(rows_, c));
    setLastError(QSqlError());
    setSelect(!rows_.columns.isEmpty());
    setActive(true);
    return true;
}

bool HostDbResult::fetch(int row) {
    if (row < 0 || row >= rows_.rows.size()) return false;
    setAt(row);
    return true;
}

bool HostDbResult::fetchFirst() {
    return fetch(0);
}

bool HostDbResult::fetchLast() {
    return fetch(static_cast<int>(rows_.rows.size()) - 1);
}

int HostDbResult::size() {
    return isSelect() ? static_cast<int>(rows_.rows.size()) : -1;
}

int HostDbResult::numRowsAffected() {
    return static_cast<int>(rows_.rowsAffected);
}

QSqlRecord HostDbResult::record() const {
    QSqlRecord record;
    if (!isActive() || !isSelect()) return record;
    for (int c = 0; c < rows_.columns.size(); ++c) {
        record.append(QSqlField(rows_.columns[c].name, fieldTypes_.value(c)));
    }
    return record;
}

void HostDbResult::detachFromResultSet() {
    rows_.rows.clear();
    rows_.rows.squeeze();
}

}  // namespace hostdb
