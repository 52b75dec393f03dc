#include "hostdb/plsql/BlockRunner.h"

#include "hostdb/core/OracleError.h"
#include "hostdb/plsql/Interpreter.h"
#include "hostdb/plsql/Parser.h"
#include "hostdb/plsql/SessionCatalog.h"

#include <atomic>

namespace hostdb::plsql {

namespace {

// Counts the COMMITs and ROLLBACKs of blocks on this thread, so that a block learns when a
// block it ran through a host routine ended the transaction (and with it its savepoint).
thread_local quint64 transactionEnds = 0;

// Savepoint names must differ between a block and the blocks it runs through host routines.
QString nextSavepointName() {
    static std::atomic<quint64> counter{0};
    return QStringLiteral("HDB_BLOCK_%1").arg(++counter);
}

}  // namespace

void runBlock(Session& session, const QString& oracleBlock, Binds& binds) {
    const SessionCatalog catalog(session);
    const Program program = parseBlock(oracleBlock, catalog);

    const QString savepoint = nextSavepointName();
    session.savepoint(savepoint);
    bool open = true;
    quint64 seenEnds = transactionEnds;
    auto endTransaction = [&](bool commit) {
        open = false;
        ++transactionEnds;
        if (commit)
            session.commit();
        else
            session.rollback();
        session.savepoint(savepoint);
        seenEnds = transactionEnds;
        open = true;
    };
    // What follows a COMMIT made by a routine is again the block's own work, to be undone on
    // error: it gets a fresh savepoint.
    auto afterRoutine = [&] {
        if (seenEnds == transactionEnds && session.inTransaction()) return;
        open = false;
        session.savepoint(savepoint);
        seenEnds = transactionEnds;
        open = true;
    };
    auto undo = [&] {
        if (!open) return;
        open = false;
        try {
            session.rollbackToSavepoint(savepoint);
            session.releaseSavepoint(savepoint);
        } catch (const OracleError&) {
            // The savepoint is gone already (a routine the block called ended the
            // transaction); there is nothing left to undo.
        }
    };

    Binds working = binds;
    Interpreter interpreter(
        session, program, working,
        Interpreter::TransactionHooks{[&] { endTransaction(true); }, [&] { endTransaction(false); },
                                      afterRoutine});
    try {
        interpreter.run();
        if (open) {
            session.releaseSavepoint(savepoint);
            open = false;
        }
    } catch (...) {
        undo();
        throw;
    }
    for (const QString& name : interpreter.assignedBinds()) binds.insert(name, working.value(name));
}

}  // namespace hostdb::plsql
