#pragma once

namespace hostdb {

class PackageRegistry;

// The host's accounting routines the libraries call:
//   ORVEK_FIS.PKG_INCONSISTENCIA_CONTABIL.GRAVA_INCONSISTENCIA
//        copies the problems the online accounting logged for the current user
//        (ORVEK_FIS.LOG_CONTABILIZACAO_ONLINE) into the session's
//        ORVEK_FIS.INCONSISTENCIA_CONTABILIZACAO
//   ORVEK_FIS.PKG_INCONSISTENCIA_CONTABIL.ZERA_INCONSISTENCIA
//        removes the current user's logged problems once they were listed
// Neither commits: the caller's transaction decides.
void registerFiscalPackages(PackageRegistry& registry);

}  // namespace hostdb
