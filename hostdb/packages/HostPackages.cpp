#include "hostdb/packages/HostPackages.h"

#include "hostdb/packages/FiscalPackages.h"
#include "hostdb/packages/FramePackages.h"

namespace hostdb {

void registerHostPackages(PackageRegistry& registry) {
    registerFramePackages(registry);
    registerFiscalPackages(registry);
}

}  // namespace hostdb
