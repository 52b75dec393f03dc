#pragma once

#include <QMutex>
#include <QString>

#include <optional>

struct sqlite3;

namespace hostdb {

// The database's sequences, in a file of their own beside the schemas' files. Each number is
// taken in a short transaction of the store's own, committed at once: a number handed out is
// never handed out again, whatever becomes of the transaction that asked for it, and asking
// never waits for another session's transaction on the schemas (only, for a moment, for
// another session taking a number). Shared by every connection to the database; several
// processes on one directory take turns through SQLite's file locks.
class SequenceStore {
  public:
    // Opens (creating when missing) the store in `path`. Throws OracleError.
    explicit SequenceStore(const QString& path);
    ~SequenceStore();
    SequenceStore(const SequenceStore&) = delete;
    SequenceStore& operator=(const SequenceStore&) = delete;

    // ORA-00955 when the schema already has a sequence of that name.
    void create(const QString& schema, const QString& name, qlonglong start, qlonglong increment);
    // Adds a sequence carried over from an older layout unless the store has it already.
    void adopt(const QString& schema, const QString& name, qlonglong lastNumber,
               qlonglong increment);
    // ORA-02289 when there is none.
    void drop(const QString& schema, const QString& name);
    bool exists(const QString& schema, const QString& name) const;
    // The next number, taken for good; nullopt when there is no such sequence.
    std::optional<qlonglong> next(const QString& schema, const QString& name);

  private:
    mutable QMutex mutex_;
    sqlite3* db_ = nullptr;
};

}  // namespace hostdb
