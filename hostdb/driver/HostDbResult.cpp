/*
 * Runs a statement for Qt and serves its rows in one of two ways. A forward-only query reads
 * through a Cursor; otherwise, or when openCursor gives none, the whole ResultSet is held in
 * rows_. run() does the work for both reset() and exec(), and a set cursor_ afterwards tells the
 * fetch and value methods which source to use. fieldTypes_ is filled for held rows alone, since a
 * cursor's types are worked out on request. An OracleError from running or fetching ends as
 * lastError and false.
 */
#include "hostdb/driver/HostDbResult.h"

#include "hostdb/core/OracleError.h"
#include "hostdb/driver/HostDbDriver.h"
#include "hostdb/engine/Connection.h"
#include "hostdb/engine/Cursor.h"

#include <QSqlError>
#include <QSqlField>
#include <QSqlRecord>

namespace hostdb {

namespace {

// `fraction`: a NUMBER column without a declared scale held a fraction in a row read.
QMetaType fieldType(const Column& column, bool fraction) {
    switch (column.type) {
        case ColumnType::Date:
            return QMetaType(QMetaType::QDateTime);
        case ColumnType::Blob:
            return QMetaType(QMetaType::QByteArray);
        case ColumnType::Text:
            return QMetaType(QMetaType::QString);
        case ColumnType::Number:
            // As the column is declared; without a scale (NUMBER, expressions), whole numbers
            // when every value read is one, otherwise decimals.
            if (column.scale == NumberScale::Whole) return QMetaType(QMetaType::LongLong);
            // A declared scale wins over the values: a NUMBER(10,2) column is Double even when it
            // holds nothing but 5.
            if (column.scale == NumberScale::Decimal || fraction)
                return QMetaType(QMetaType::Double);
            return QMetaType(QMetaType::LongLong);
        case ColumnType::Unknown:
            break;
    }
    return QMetaType(QMetaType::QString);
}

// Goes by the variant's type, not its value: a single Double, even 3.0, turns the whole column to
// decimals. NULLs have no type and do not count.
bool holdsFraction(const ResultSet& rows, int column) {
    for (const QVariantList& row : rows.rows) {
        if (row[column].typeId() == QMetaType::Double) return true;
    }
    return false;
}

// ":empresa" -> "EMPRESA"; an unnamed (positional) value counts from 1.
QString bindName(const QString& placeholder, int index) {
    QString name = placeholder;
    if (name.startsWith(QLatin1Char(':'))) name.remove(0, 1);
    // A "?" in first place has index 0 and is bound as "1", the key that ":1" gets too.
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

QMetaType HostDbResult::typeOf(int field) const {
    if (cursor_) {
        if (field < 0 || field >= cursor_->columns().size()) return {};
        // Asked of the cursor anew each time, as fractions seen so far can depend on how many rows
        // were read.
        return fieldType(cursor_->columns()[field], cursor_->fractionSeen(field));
    }
    return fieldTypes_.value(field);
}

QVariant HostDbResult::data(int field) {
    if (cursor_) {
        QVariant value = cursor_->value(field);
        // NULL arrives as an invalid variant. The caller gets a null of the column's type instead,
        // so a NULL date is still a QDateTime variant.
        if (!value.isValid()) value = QVariant(typeOf(field));
        return value;
    }
    if (at() < 0 || at() >= rows_.rows.size()) return {};
    const QVariantList& row = rows_.rows[at()];
    if (field < 0 || field >= row.size()) return {};
    const QVariant& value = row[field];
    if (!value.isValid()) return QVariant(fieldTypes_.value(field));
    return value;
}

bool HostDbResult::isNull(int field) {
    if (cursor_) return cursor_->isNull(field);
    // Off the rows, or for a field out of range, the answer is null, matching the invalid variant
    // data() returns there.
    if (at() < 0 || at() >= rows_.rows.size()) return true;
    const QVariantList& row = rows_.rows[at()];
    return field < 0 || field >= row.size() || !row[field].isValid() || row[field].isNull();
}

// Drops what the last execution left but keeps sql_, so a prepared statement can run again.
void HostDbResult::clearResult() {
    cursor_.reset();
    rows_ = {};
    fieldTypes_.clear();
    setActive(false);
    setAt(QSql::BeforeFirstRow);
}

bool HostDbResult::reset(const QString& query) {
    sql_ = query;
    // Text run directly takes no bound values; any left from earlier are ignored.
    return run(false);
}

bool HostDbResult::prepare(const QString& query) {
    sql_ = query;
    clearResult();
    // Nothing is parsed here, so a mistake in the text shows up at exec().
    return true;
}

bool HostDbResult::exec() {
    return run(true);
}

void HostDbResult::reportError(const OracleError& error) {
    setLastError(QSqlError(QString(), error.text(), QSqlError::StatementError,
                           QString::number(error.code())));
}

bool HostDbResult::run(bool withBinds) {
    clearResult();
    // Cleared up front so that an early return leaves an inactive result that is no query.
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
        // With ":empresa" unset and ":Empresa" set to 7, EMPRESA is 7 in either order. When
        // neither is set, the first still enters the name, with an invalid value. Of two set
        // values the later wins.
        if (value.isValid() || !binds.contains(names.last())) binds.insert(names.last(), value);
    }
    // Comes before execution, so a statement that then fails has been observed as well.
    hostDriver()->observe(sql_, binds);
    try {
        if (isForwardOnly()) cursor_ = connection->openCursor(sql_, binds);
        // Also the way for a forward-only statement that openCursor returned no cursor for.
        if (!cursor_) rows_ = connection->run(sql_, binds);
    } catch (const OracleError& error) {
        reportError(error);
        return false;
    }
    setLastError(QSqlError());
    // Returns before the steps below: with a cursor, OUT values are not copied back and
    // fieldTypes_ stays empty.
    if (cursor_) {
        setSelect(true);
        setActive(true);
        return true;
    }
    for (int i = 0; i < count; ++i) {
        // InOut contains the Out bit and is copied too. names[i] holds the normalized key, so
        // placeholders that differ in case receive the same value.
        if (bindValueType(i) & QSql::Out) boundValues()[i] = binds.value(names[i]);
    }
    for (int c = 0; c < rows_.columns.size(); ++c) {
        const Column& column = rows_.columns[c];
        // The rows are scanned just for a NUMBER without a scale, where the declaration cannot
        // settle the type.
        const bool fraction = column.type == ColumnType::Number &&
                              column.scale == NumberScale::Unknown && holdsFraction(rows_, c);
        fieldTypes_.append(fieldType(column, fraction));
    }
    // Columns decide, not rows: a query that finds nothing is still a select.
    setSelect(!rows_.columns.isEmpty());
    setActive(true);
    return true;
}

bool HostDbResult::fetch(int row) {
    // A cursor moves one row at a time: from row 4, fetch(5) works while fetch(4) and fetch(7)
    // fail. BeforeFirstRow is -1, so the first row is 0 by the same rule.
    if (cursor_) return row == at() + 1 && fetchNext();
    if (row < 0 || row >= rows_.rows.size()) return false;
    setAt(row);
    return true;
}

bool HostDbResult::fetchNext() {
    if (!cursor_) return fetch(at() + 1);
    try {
        if (!cursor_->next()) return false;
    } catch (const OracleError& error) {
        reportError(error);
        return false;
    }
    // The position moves once the cursor has; at the end or on an error it stays on the last row
    // read.
    setAt(at() + 1);
    return true;
}

bool HostDbResult::fetchFirst() {
    // A cursor cannot rewind, so this works only before the first fetch.
    if (cursor_) return at() == QSql::BeforeFirstRow && fetchNext();
    return fetch(0);
}

bool HostDbResult::fetchLast() {
    // With no rows this asks for row -1, which fetch refuses.
    if (!cursor_) return fetch(static_cast<int>(rows_.rows.size()) - 1);
    try {
        const qsizetype moved = cursor_->toLast();
        if (moved < 0) return false;
        // toLast() gives the number of rows advanced: from -1, moving 10 rows lands on row 9.
        setAt(at() + static_cast<int>(moved));
    } catch (const OracleError& error) {
        reportError(error);
        return false;
    }
    return true;
}

int HostDbResult::size() {
    if (cursor_) return -1;  // not known before the last row is read
    return isSelect() ? static_cast<int>(rows_.rows.size()) : -1;
}

int HostDbResult::numRowsAffected() {
    // rows_ is empty while a cursor serves the rows, so the count is then 0.
    return static_cast<int>(rows_.rowsAffected);
}

QSqlRecord HostDbResult::record() const {
    QSqlRecord record;
    // Empty unless an active query stands behind it. Field types come from typeOf(), so they agree
    // with the nulls data() returns.
    if (!isActive() || !isSelect()) return record;
    const QVector<Column>& columns = cursor_ ? cursor_->columns() : rows_.columns;
    for (int c = 0; c < columns.size(); ++c) record.append(QSqlField(columns[c].name, typeOf(c)));
    return record;
}

void HostDbResult::detachFromResultSet() {
    cursor_.reset();
    // Frees the row memory, squeeze() giving back the capacity too, but keeps the columns and
    // rowsAffected, so numRowsAffected() still answers.
    rows_.rows.clear();
    rows_.rows.squeeze();
}

}  // namespace hostdb
