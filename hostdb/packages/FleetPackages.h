#pragma once

namespace hostdb {

class PackageRegistry;

// The fleet's routines the documents call:
//   ORVEK_FRO.DESCRICAO_EQUIPAMENTO(codigo)
//        the description of the vehicle or trailer with that code (ORVEK_FRO.EQUIPAMENTO),
//        NULL for an unknown code or NULL; tests set other answers through the registry.
void registerFleetPackages(PackageRegistry& registry);

}  // namespace hostdb
