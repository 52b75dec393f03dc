#pragma once

#include <functional>

namespace platform::data {

class Database;

// One unit of work in a transaction: the scope joins the transaction open on the database, or
// starts one; Commit ends it; leaving the scope without Commit (an error unwinding it) rolls it
// back. A rollback that fails is not reported: the error that ended the work is the one the
// caller sees.
//
// A transaction that was already open belongs to whoever opened it: the scope neither commits
// nor rolls it back, unless it takes it over (a record editor's save commits, or rolls back,
// the transaction its caller opened too).
class TransactionScope {
  public:
    enum class Joined { LeftToItsOpener, TakenOver };

    explicit TransactionScope(Database& database, Joined joined = Joined::LeftToItsOpener);
    ~TransactionScope();
    TransactionScope(const TransactionScope&) = delete;
    TransactionScope& operator=(const TransactionScope&) = delete;

    // Commits the transaction the scope ends (none when it joined one it leaves to its opener,
    // or when nothing is open any more).
    void Commit();
    // Whether the scope started the transaction itself.
    bool Started() const { return started_; }

    // Runs after the rollback of a scope left without Commit, to put the work's data back as
    // the user had it; an error it raises is not reported either.
    std::function<void()> AfterRollback;

  private:
    bool endsTransaction() const;

    Database& database_;
    bool started_ = false;
    bool takenOver_ = false;
    bool committed_ = false;
};

}  // namespace platform::data
