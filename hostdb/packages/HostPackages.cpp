#include "hostdb/packages/HostPackages.h"

#include "hostdb/packages/FramePackages.h"

namespace hostdb {

void registerHostPackages(PackageRegistry& registry) {
    registerFramePackages(registry);
}

}  // namespace hostdb
