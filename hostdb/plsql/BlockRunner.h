#pragma once

#include "hostdb/core/Session.h"
#include "hostdb/core/Values.h"

#include <QString>

namespace hostdb::plsql {

// Runs an Oracle anonymous block (BEGIN ... END; or DECLARE ... BEGIN ... EXCEPTION ... END;)
// on the session. Bind variables (:NAME) are read from `binds`; those the block assigns are
// written back into it when the block succeeds.
//
// The block is atomic as in Oracle: it runs under a savepoint of its own; an error it does
// not handle rolls back everything it did since its start (or since its last COMMIT/ROLLBACK)
// and leaves as OracleError. COMMIT and ROLLBACK inside the block end the session's
// transaction. Syntax errors and undeclared names are found before anything runs
// (ORA-06550 with the PLS message).
void runBlock(Session& session, const QString& oracleBlock, Binds& binds);

}  // namespace hostdb::plsql
