/*
 * Starts a transaction only when none is open, and lets Commit or the destructor end it only if
 * the scope started it or took it over.
 */
#include "platform/data/TransactionScope.h"

#include "platform/data/Database.h"

namespace platform::data {

TransactionScope::TransactionScope(Database& database, Joined joined)
    : database_(database), takenOver_(joined == Joined::TakenOver) {
    if (database_.InTransaction()) return;
    database_.StartTransaction();
    started_ = true;
}

bool TransactionScope::endsTransaction() const {
    // The work may have ended the transaction itself, so the database is asked again.
    return (started_ || takenOver_) && database_.InTransaction();
}

void TransactionScope::Commit() {
    if (endsTransaction()) database_.Commit();
    // Not reached when the database's Commit throws, so the destructor then tries the rollback.
    committed_ = true;
}

TransactionScope::~TransactionScope() {
    if (committed_) return;
    try {
        if (endsTransaction()) database_.Rollback();
        if (AfterRollback) AfterRollback();
    } catch (...) {
        // The work's own error is the one to report.
    }
}

}  // namespace platform::data
