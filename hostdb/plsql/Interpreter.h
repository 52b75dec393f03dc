#pragma once

#include "hostdb/core/Session.h"
#include "hostdb/plsql/Ast.h"

#include <QSet>

#include <functional>

namespace hostdb::plsql {

// Runs a parsed block on a session. Bind variables are read from and written to `binds`;
// the names the block assigned are collected in assignedBinds(). COMMIT and ROLLBACK go to
// the callbacks, which own the block's savepoint. Errors leave as OracleError.
class Interpreter {
  public:
    struct TransactionHooks {
        std::function<void()> commit;
        std::function<void()> rollback;
        // After a host procedure returned: it may have ended the transaction itself.
        std::function<void()> afterRoutine;
    };

    Interpreter(Session& session, const Program& program, Binds& binds, TransactionHooks hooks);
    ~Interpreter();
    Interpreter(const Interpreter&) = delete;
    Interpreter& operator=(const Interpreter&) = delete;

    void run();
    const QSet<QString>& assignedBinds() const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace hostdb::plsql
