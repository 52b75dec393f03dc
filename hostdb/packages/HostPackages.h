#pragma once

namespace hostdb {

class PackageRegistry;

// Registers every host routine the embedded database offers: the frame's packages and those of
// each subject (one file per subject in this folder, each with its own register function).
void registerHostPackages(PackageRegistry& registry);

}  // namespace hostdb
