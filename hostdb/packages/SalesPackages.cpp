/*
 * Registers the routines that compute, store and read an order's pre-authorization amount, queue
 * its payment link notification and give the billing date. They pass data on through the database:
 * the update routine writes the amount into the order row and the lookup only reads that column,
 * so after a change to the items the update must run again before the lookup shows it. Statements
 * run in the caller's session.
 */
#include "hostdb/packages/SalesPackages.h"

#include "hostdb/core/PackageRegistry.h"
#include "hostdb/core/Session.h"
#include "hostdb/packages/RoutineArguments.h"

#include <cmath>

namespace hostdb {

namespace {

const QString kPackage = QStringLiteral("ORVEK_VEN.PKG_PEDIDO.");

Binds orderBinds(const QVariant& order) {
    Binds binds;
    binds.insert(QStringLiteral("PEDIDO"), order);
    return binds;
}

// Rounds to two decimals, halves away from zero: 0.125 becomes 12.5, then 13, then 0.13.
double cents(double value) {
    return std::round(value * 100.0) / 100.0;
}

// NULL when no row came back; converted to a number, that NULL counts as 0, which the percentage
// below relies on.
QVariant firstValue(const ResultSet& rs) {
    if (rs.rows.isEmpty()) return {};
    return rs.rows[0].value(0);
}

}  // namespace

void registerSalesPackages(PackageRegistry& registry) {
    registry.addProcedure(
        kPackage + QStringLiteral("ATUALIZA_PERC_PRE_AUTORIZACAO"),
        [](Session& s, QVariantList& args) {
            const QString routine = QStringLiteral("ATUALIZA_PERC_PRE_AUTORIZACAO");
            expectArguments(args, 1, routine);
            const Binds binds = orderBinds(wholeNumber(args[0], routine));
            const ResultSet items = s.query(
                QStringLiteral("SELECT NVL(QUANTIDADE, 0), NVL(VALOR_UNITARIO, 0) "
                               "FROM ORVEK_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = :PEDIDO"),
                binds);
            double total = 0;
            // Each item is rounded before adding, so the order of steps shows in the total: two
            // items of 0.5 x 0.25 give 0.13 + 0.13 = 0.26, while rounding only the sum would give
            // 0.25.
            for (const QVariantList& item : items.rows)
                total += cents(item.value(0).toDouble() * item.value(1).toDouble());
            const QVariant percent = firstValue(
                s.query(QStringLiteral("SELECT NVL(EC.PERC_PRE_AUTORIZACAO, 0) "
                                       "FROM ORVEK_VEN.PEDIDO PD, ORVEK_FIN.ESPECIE_COBRANCA EC "
                                       "WHERE EC.ID_ESPECIE_COBRANCA = PD.ID_ESPECIE_COBRANCA "
                                       "AND PD.SEQUENCIAL_PEDIDO = :PEDIDO"),
                        binds));
            Binds update = binds;
            // The percent is a surcharge on the total: 200.00 with 15 percent stores 230.00. An
            // order without items stores 0, not NULL.
            update.insert(QStringLiteral("VALOR"),
                          cents(total * (1.0 + percent.toDouble() / 100.0)));
            s.execute(QStringLiteral("UPDATE ORVEK_VEN.PEDIDO SET VALOR_PRE_AUTORIZACAO = :VALOR "
                                     "WHERE SEQUENCIAL_PEDIDO = :PEDIDO"),
                      update);
        });

    registry.addFunction(
        kPackage + QStringLiteral("BUSCA_VALOR_PRE_AUTORIZACAO"),
        [](Session& s, const QVariantList& args) -> QVariant {
            const QString routine = QStringLiteral("BUSCA_VALOR_PRE_AUTORIZACAO");
            expectArguments(args, 1, routine);
            // Returns the stored value without recomputing it, so an amount from before the last
            // item change comes back unchanged.
            return firstValue(
                s.query(QStringLiteral("SELECT VALOR_PRE_AUTORIZACAO FROM ORVEK_VEN.PEDIDO "
                                       "WHERE SEQUENCIAL_PEDIDO = :PEDIDO"),
                        orderBinds(wholeNumber(args[0], routine))));
        });

    registry.addProcedure(
        kPackage + QStringLiteral("INSERIR_NOTIFICACAO_LINK_PGTO"),
        [](Session& s, QVariantList& args) {
            const QString routine = QStringLiteral("INSERIR_NOTIFICACAO_LINK_PGTO");
            expectArguments(args, 1, routine);
            Binds binds = orderBinds(wholeNumber(args[0], routine));
            const QVariant link =
                firstValue(s.query(QStringLiteral("SELECT URL_LINK FROM ORVEK_VEN.PEDIDO "
                                                  "WHERE SEQUENCIAL_PEDIDO = :PEDIDO"),
                                   binds));
            // The id is drawn from the sequence first and then bound, so the insert sets its own
            // key; sequence numbers are not given back on rollback, which can leave gaps.
            binds.insert(QStringLiteral("ID"),
                         firstValue(s.query(QStringLiteral(
                             "SELECT ORVEK_VEN.SQ_NOTIFICACAO_LINK_PGTO.NEXTVAL FROM DUAL"))));
            // Copies the link as it stands now; a later change to the order's URL_LINK does not
            // reach a notification already queued. An order without a link binds NULL.
            binds.insert(QStringLiteral("URL"), link);
            s.execute(
                QStringLiteral("INSERT INTO ORVEK_VEN.NOTIFICACAO_LINK_PGTO "
                               "(ID_NOTIFICACAO_LINK_PGTO, SEQUENCIAL_PEDIDO, URL_LINK, DATA) "
                               "VALUES (:ID, :PEDIDO, :URL, SYSDATE)"),
                binds);
        });

    registry.addFunction(
        QStringLiteral("ORVEK_VEN.PKG_NOTA_SAIDA.DATA_FATURAMENTO"),
        [](Session& s, const QVariantList& args) -> QVariant {
            const QString routine = QStringLiteral("DATA_FATURAMENTO");
            expectArguments(args, 1, routine);
            if (args[0].isNull()) return {};
            // Called only for its check: a company that is not a number raises an error, and the
            // converted value is dropped because the date is the same for every company.
            wholeNumber(args[0], routine);
            // TRUNC removes the time of day, so calls made at 08:00 and 17:00 on one day return
            // the same value.
            return firstValue(s.query(QStringLiteral("SELECT TRUNC(SYSDATE) FROM DUAL")));
        });
}

}  // namespace hostdb
