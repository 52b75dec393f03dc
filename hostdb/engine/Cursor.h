#pragma once

#include "hostdb/core/OracleError.h"
#include "hostdb/core/Values.h"

#include <memory>
#include <optional>

namespace hostdb {

class Connection;
struct PreparedStatement;

// A query's rows read from SQLite one at a time, as the reader asks for them, instead of
// fetched whole into a ResultSet first: a forward-only reader then holds each value once.
//
// The connection stays usable while a cursor is open. Before it runs any other statement or
// transaction control, it reads the rest of every open cursor into memory, so what other
// statements see and when work is committed are as if the rows had been fetched at once.
// An error met in a later row is thrown by next(), when that row is reached. After the
// connection is gone, next() on a cursor that was still reading throws ORA-03114.
class Cursor {
  public:
    ~Cursor();
    Cursor(const Cursor&) = delete;
    Cursor& operator=(const Cursor&) = delete;

    // The columns. One the statement does not declare takes the type of its first non-NULL
    // value read so far.
    const QVector<Column>& columns() const { return columns_; }
    // Whether a NUMBER column without a declared scale held a fraction in a row read so far.
    bool fractionSeen(int column) const { return fraction_.value(column); }

    // Moves to the next row; false after the last one. Throws OracleError.
    bool next();
    // Moves to the final row, reading the rest into memory: how many rows it moved, or -1
    // when there is no row left to stand on.
    qsizetype toLast();
    // A value of the current row (NULL when not on a row), decoded as ResultSet holds it.
    QVariant value(int column) const;
    bool isNull(int column) const;

  private:
    friend class Connection;
    enum class Mode { Reading, InMemory, Finished, Disconnected };

    Cursor(Connection& connection, std::shared_ptr<PreparedStatement> statement);
    void start();  // steps onto the first row; throws
    bool step();   // one sqlite3_step: true on a row; throws
    QVariantList currentRow() const;
    void learnFromStatement();
    void learnFromRow(const QVariantList& row);
    void learn(int column, ColumnType valueType, bool fraction);
    void readAhead();   // every row left into memory; the statement is given back
    void disconnect();  // the connection is closing
    void release();     // resets the statement and gives it back to the connection

    Connection* connection_;
    std::shared_ptr<PreparedStatement> statement_;
    QVector<ColumnType> declared_;
    QVector<Column> columns_;
    QVector<bool> fraction_;
    QVector<int> undecided_;  // columns whose type or fraction is not known yet
    Mode mode_ = Mode::Reading;
    bool onRow_ = false;      // the statement stands on a row...
    bool handedOut_ = false;  // ...that next() has moved to
    bool stepping_ = false;   // inside sqlite3_step (a nested statement must not read ahead)
    QVector<QVariantList> ahead_;
    qsizetype aheadAt_ = -1;
    std::optional<OracleError> aheadError_;
};

}  // namespace hostdb
