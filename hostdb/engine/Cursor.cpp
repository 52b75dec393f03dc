/*
 * Steps a prepared SQLite statement on demand and hands its rows out through next(), toLast() and
 * value(). While the cursor is reading, values are decoded straight from the statement.
 * readAhead() copies the rest into memory and gives the statement back, and the same calls are
 * then answered from that list. Column types and fractions that the statement does not declare are
 * settled from the rows as they are stepped over. release() ends the hold on statement and
 * connection, whether at the end, on an error or on destruction.
 */
#include "hostdb/engine/Cursor.h"

#include "hostdb/engine/Connection.h"
#include "hostdb/engine/PreparedStatement.h"
#include "hostdb/engine/SqliteErrors.h"
#include "hostdb/engine/ValueCodec.h"

namespace hostdb {

namespace {

constexpr int kNotConnected = 3114;

OracleError notConnected() {
    return OracleError(kNotConnected, QStringLiteral("not connected to ORACLE"));
}

bool needsFraction(const Column& column) {
    return column.type == ColumnType::Number && column.scale == NumberScale::Unknown;
}

}  // namespace

Cursor::Cursor(Connection& connection, std::shared_ptr<PreparedStatement> statement)
    : connection_(&connection), statement_(std::move(statement)) {
    statement_->inUse = true;
    // The connection holds a bare pointer to this cursor, so release() has to take it off the list
    // before the object goes away.
    connection_->cursors_.append(this);
    columns_ = statement_->columns;
    const int count = static_cast<int>(columns_.size());
    declared_.resize(count);
    fraction_.fill(false, count);
    for (int c = 0; c < count; ++c) {
        // Values are decoded by the declared type throughout, even after learn() has changed the
        // type in columns_.
        declared_[c] = columns_[c].type;
        if (columns_[c].type == ColumnType::Unknown || needsFraction(columns_[c]))
            undecided_.append(c);
    }
}

Cursor::~Cursor() {
    release();
}

void Cursor::release() {
    // The entry is keyed by the statement's execution number, so it goes before statement_ is
    // reset below.
    if (statement_ && connection_ && statement_->execution != 0)
        connection_->state_.sequenceRows.remove(statement_->execution);
    // Both pointers are tested and then cleared, so a second call, such as the destructor's after
    // next() reached the end, does nothing.
    if (statement_) {
        sqlite3_reset(statement_->stmt);
        sqlite3_clear_bindings(statement_->stmt);
        statement_->inUse = false;
        statement_.reset();
    }
    if (connection_) connection_->cursors_.removeOne(this);
    connection_ = nullptr;
}

void Cursor::disconnect() {
    release();
    // Rows already in memory outlive the connection, so a cursor in another mode keeps it.
    if (mode_ == Mode::Reading) mode_ = Mode::Disconnected;
}

void Cursor::start() {
    onRow_ = step();
    handedOut_ = false;
    // An empty result gives the statement back at once, and the first next() returns false.
    if (!onRow_) {
        release();
        mode_ = Mode::Finished;
    }
}

bool Cursor::step() {
    sqlite3* db = connection_->db_;
    stepping_ = true;
    ++connection_->depth_;  // statements a SQL function runs now are nested in this one
    const int rc = sqlite3_step(statement_->stmt);
    --connection_->depth_;
    stepping_ = false;
    // In autocommit mode what a function wrote for this row (a sequence, a routine) is its
    // own call, committed or undone now.
    const bool endsCall = connection_->depth_ == 0 && connection_->holdsWriteLock();
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
        // The error is built before finishCall(), because SQLite keeps its message only until a
        // later call on the same handle.
        const OracleError error = oracleErrorFromSqlite(db, rc, FailingStatement::Query);
        if (endsCall) connection_->finishCall(false);
        throw error;
    }
    if (endsCall) connection_->finishCall(true);
    if (rc == SQLITE_ROW) {
        if (!undecided_.isEmpty()) learnFromStatement();
        return true;
    }
    return false;
}

bool Cursor::next() {
    switch (mode_) {
        case Mode::Reading:
            // start() has already stepped onto the first row, so the first next() just marks it as
            // handed out; the second one steps to row two.
            if (onRow_ && !handedOut_) {
                handedOut_ = true;
                return true;
            }
            try {
                onRow_ = step();
            } catch (...) {
                onRow_ = false;
                release();
                mode_ = Mode::Finished;
                throw;
            }
            if (onRow_) {
                handedOut_ = true;
                return true;
            }
            release();
            mode_ = Mode::Finished;
            return false;
        case Mode::InMemory:
            if (aheadAt_ + 1 < ahead_.size()) {
                ++aheadAt_;
                return true;
            }
            // Standing past the end makes value() return NULL. A stored error is thrown once,
            // after the rows that came before it, and later calls return false.
            aheadAt_ = ahead_.size();
            if (aheadError_) {
                const OracleError error = *aheadError_;
                aheadError_.reset();
                throw error;
            }
            return false;
        case Mode::Finished:
            return false;
        case Mode::Disconnected:
            throw notConnected();
    }
    return false;
}

qsizetype Cursor::toLast() {
    if (mode_ == Mode::Reading) readAhead();
    if (mode_ == Mode::Disconnected) throw notConnected();
    if (mode_ != Mode::InMemory) return -1;
    if (aheadError_) {
        aheadAt_ = ahead_.size();
        const OracleError error = *aheadError_;
        aheadError_.reset();
        throw error;
    }
    if (ahead_.isEmpty() || aheadAt_ >= ahead_.size()) return -1;
    // With five rows in memory, a cursor at index 1 moves 5 - 1 - 1 = 3 rows; one before the first
    // row (-1) moves 5.
    const qsizetype moved = ahead_.size() - 1 - aheadAt_;
    aheadAt_ = ahead_.size() - 1;
    return moved;
}

QVariant Cursor::value(int column) const {
    if (column < 0 || column >= columns_.size()) return {};
    if (mode_ == Mode::Reading) {
        if (!onRow_ || !handedOut_) return {};
        return readValue(statement_->stmt, column, declared_[column]);
    }
    if (mode_ == Mode::InMemory && aheadAt_ >= 0 && aheadAt_ < ahead_.size())
        return ahead_[aheadAt_].value(column);
    return {};
}

bool Cursor::isNull(int column) const {
    return !value(column).isValid();  // NULL, and '' as Oracle reads it
}

QVariantList Cursor::currentRow() const {
    QVariantList row;
    row.reserve(columns_.size());
    for (int c = 0; c < columns_.size(); ++c)
        row.append(readValue(statement_->stmt, c, declared_[c]));
    return row;
}

void Cursor::learnFromStatement() {
    sqlite3_stmt* stmt = statement_->stmt;
    // Loops over a copy, because learn() removes columns from undecided_.
    const QVector<int> columns = undecided_;
    for (const int c : columns) {
        const int storage = sqlite3_column_type(stmt, c);
        // A NULL tells nothing about the column, which stays undecided for a later row.
        if (storage == SQLITE_NULL) continue;
        const ColumnType type = columns_[c].type == ColumnType::Unknown
                                    ? columnTypeOfValue(readValue(stmt, c, declared_[c]))
                                    : columns_[c].type;
        learn(c, type, storage == SQLITE_FLOAT && type == ColumnType::Number);
    }
}

void Cursor::learnFromRow(const QVariantList& row) {
    const QVector<int> columns = undecided_;
    for (const int c : columns) {
        const QVariant& value = row[c];
        learn(c, columnTypeOfValue(value), value.typeId() == QMetaType::Double);
    }
}

void Cursor::learn(int column, ColumnType valueType, bool fraction) {
    Column& described = columns_[column];
    if (described.type == ColumnType::Unknown) {
        if (valueType == ColumnType::Unknown) return;
        described.type = valueType;
    }
    // A whole number does not settle a NUMBER of unknown scale. For 1, 2, 2.5 the column stays
    // undecided until 2.5 sets the fraction flag.
    if (needsFraction(described) && !fraction) return;
    fraction_[column] = fraction;
    undecided_.removeOne(column);
}

void Cursor::readAhead() {
    if (mode_ != Mode::Reading) return;
    ahead_.clear();
    aheadAt_ = -1;
    if (onRow_) {
        // The current row is copied before step() moves the statement off it. If next() had handed
        // it out, the cursor stands at index 0, otherwise at -1 so that next() still returns it.
        ahead_.append(currentRow());
        if (handedOut_) aheadAt_ = 0;
    }
    try {
        while (step()) ahead_.append(currentRow());
    } catch (const OracleError& error) {
        // The rows read before the failure stay usable; the error waits for next() or toLast().
        aheadError_ = error;
    }
    onRow_ = false;
    release();
    mode_ = Mode::InMemory;
}

}  // namespace hostdb
