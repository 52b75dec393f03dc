#pragma once

namespace hostdb {

class PackageRegistry;

// General host routines:
//   ORVEK.SO_NUMERO(text)                    the digits of the text, in order (NULL when none)
//   ORVEK.PKG_RPL.ENABLE_REPLICATION_MODE    marks the session's following changes as
//   ORVEK.PKG_RPL.DISABLE_REPLICATION_MODE   replicated from elsewhere, and stops it again
//   ORVEK.PKG_RPL.REPLICATION_MODE           1 while the session is in replication mode, else 0
void registerGeneralPackages(PackageRegistry& registry);

namespace packagestate {
inline const char* const kReplicationMode = "ORVEK.PKG_RPL.REPLICATION_MODE";
}  // namespace packagestate

}  // namespace hostdb
