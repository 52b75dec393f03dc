/*
 * Registers two procedures that move and clear the accounting log of the session's user. Each
 * checks that it got no arguments, then runs a single statement on the session it is called with,
 * limited to that user through the USUARIO bind. GRAVA_INCONSISTENCIA has to run before
 * ZERA_INCONSISTENCIA, which deletes the rows it copies from.
 */
#include "hostdb/packages/FiscalPackages.h"

#include "hostdb/core/OracleError.h"
#include "hostdb/core/PackageRegistry.h"
#include "hostdb/core/Session.h"
#include "hostdb/packages/RoutineArguments.h"

namespace hostdb {

namespace {

// Ends with the dot, since the routine names are appended directly.
const QString kPackage = QStringLiteral("ORVEK_FIS.PKG_INCONSISTENCIA_CONTABIL.");

// Read at call time, so a registration serves whichever user the session has then.
Binds currentUser(Session& s) {
    Binds binds;
    binds.insert(QStringLiteral("USUARIO"), s.state().userName);
    return binds;
}

}  // namespace

void registerFiscalPackages(PackageRegistry& registry) {
    registry.addProcedure(
        kPackage + QStringLiteral("GRAVA_INCONSISTENCIA"), [](Session& s, QVariantList& args) {
            expectArguments(args, 0, QStringLiteral("GRAVA_INCONSISTENCIA"));
            s.execute(QStringLiteral(
                          "INSERT INTO ORVEK_FIS.INCONSISTENCIA_CONTABILIZACAO (CODIGO_EMPRESA, "
                          "DATA, CHAVE, ESPECIE, DOCUMENTO, DESCRICAO_ERRO) "
                          "SELECT CODIGO_EMPRESA, DATA, CHAVE, ESPECIE, DOCUMENTO, DESCRICAO_ERRO "
                          "FROM ORVEK_FIS.LOG_CONTABILIZACAO_ONLINE WHERE USUARIO = :USUARIO "
                          "ORDER BY ID_LOG"),
                      currentUser(s));
        });
    registry.addProcedure(
        kPackage + QStringLiteral("ZERA_INCONSISTENCIA"), [](Session& s, QVariantList& args) {
            expectArguments(args, 0, QStringLiteral("ZERA_INCONSISTENCIA"));
            s.execute(QStringLiteral("DELETE FROM ORVEK_FIS.LOG_CONTABILIZACAO_ONLINE "
                                     "WHERE USUARIO = :USUARIO"),
                      currentUser(s));
        });
}

}  // namespace hostdb
