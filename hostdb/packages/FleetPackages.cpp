/*
 * Registers a single lookup function that checks its argument count, answers NULL for a NULL code
 * without a query, and otherwise reads the description through the calling session.
 */
#include "hostdb/packages/FleetPackages.h"

#include "hostdb/core/OracleError.h"
#include "hostdb/core/PackageRegistry.h"
#include "hostdb/core/Session.h"

namespace hostdb {

void registerFleetPackages(PackageRegistry& registry) {
    registry.addFunction(
        QStringLiteral("ORVEK_FRO.DESCRICAO_EQUIPAMENTO"),
        [](Session& s, const QVariantList& args) -> QVariant {
            if (args.size() != 1) {
                throw OracleError(ora::IdentifierMustBeDeclared,
                                  QStringLiteral("PLS-00306: wrong number or types of arguments "
                                                 "in call to 'DESCRICAO_EQUIPAMENTO'"));
            }
            // Comes after the count check, which makes at(0) valid.
            if (args.at(0).isNull()) return {};
            Binds binds;
            binds.insert(QStringLiteral("CODIGO"), args.at(0));
            const ResultSet found =
                s.query(QStringLiteral("SELECT DESCRICAO FROM ORVEK_FRO.EQUIPAMENTO "
                                       "WHERE CODIGO_EQUIPAMENTO = :CODIGO"),
                        binds);
            // No row gives an invalid QVariant, which stands for NULL; with several rows the first
            // one counts.
            return found.rows.isEmpty() ? QVariant() : found.rows.first().value(0);
        });
}

}  // namespace hostdb
