/*
 * Hands one registry to each subject's register function in turn; the order counts, because
 * PackageRegistry::resolve gives a name written without its schema to the earliest registered
 * match.
 */
#include "hostdb/packages/HostPackages.h"

#include "hostdb/packages/FiscalPackages.h"
#include "hostdb/packages/FleetPackages.h"
#include "hostdb/packages/FramePackages.h"
#include "hostdb/packages/GeneralPackages.h"
#include "hostdb/packages/OrderEntryPackages.h"
#include "hostdb/packages/SalesPackages.h"

namespace hostdb {

void registerHostPackages(PackageRegistry& registry) {
    registerFramePackages(registry);
    registerFiscalPackages(registry);
    registerGeneralPackages(registry);
    registerOrderEntryPackages(registry);
    registerSalesPackages(registry);
    registerFleetPackages(registry);
}

}  // namespace hostdb
