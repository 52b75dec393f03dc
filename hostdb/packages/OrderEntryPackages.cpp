/*
 * Registers lookups for orders and clients as lambdas that mostly run one query in the caller's
 * session and return its first value. Each checks its argument count first and then turns the
 * arguments it uses into whole numbers, so a bad call fails before SQL runs. Nothing is kept
 * between calls and nothing is written.
 */
#include "hostdb/packages/OrderEntryPackages.h"

#include "hostdb/core/PackageRegistry.h"
#include "hostdb/core/Session.h"
#include "hostdb/packages/RoutineArguments.h"

namespace hostdb {

namespace {

// Turns a query without rows into NULL, which is how the lookups below answer for an unknown key;
// a COUNT query still yields its row, so it answers 0 instead.
QVariant firstValue(const ResultSet& rs) {
    if (rs.rows.isEmpty()) return {};
    return rs.rows[0].value(0);
}

}  // namespace

void registerOrderEntryPackages(PackageRegistry& registry) {
    registry.addFunction(
        QStringLiteral("ORVEK_FIN.PKG_CLIENTE.RETORNA_NOME_CLIENTE"),
        [](Session& s, const QVariantList& args) -> QVariant {
            const QString routine = QStringLiteral("RETORNA_NOME_CLIENTE");
            expectArguments(args, 2, routine);
            Binds binds;
            // Fractions are cut off before binding, so client 7.9 looks up client 7, and a NULL
            // argument is bound as NULL, which equals no row.
            binds.insert(QStringLiteral("CLIENTE"), wholeNumber(args[0], routine));
            binds.insert(QStringLiteral("EMPRESA"), wholeNumber(args[1], routine));
            // The parameters are read in a scalar subquery and not in a join, so a company without
            // a parameters row still gets a name: the subquery is NULL, DECODE finds no 'R' and
            // falls to the trade name branch.
            return firstValue(
                s.query(QStringLiteral(
                            "SELECT DECODE((SELECT P.TIPO_NOME_CLIENTE FROM ORVEK_VEN.PARAMETROS P "
                            "WHERE P.CODIGO_EMPRESA = :EMPRESA), 'R', C.RAZAO_SOCIAL, "
                            "NVL(C.NOME_FANTASIA, C.RAZAO_SOCIAL)) FROM ORVEK_FIN.CLIENTE C "
                            "WHERE C.CODIGO_CLIENTE = :CLIENTE"),
                        binds));
        });

    // Gives the quantity back exactly as passed, without wholeNumber, so 2.5 stays 2.5 and NULL
    // stays NULL. Price table and product count for the argument check only.
    registry.addFunction(QStringLiteral("ORVEK_VEN.PKG_ITEM_PRECO.CALCULA_FATOR"),
                         [](Session&, const QVariantList& args) -> QVariant {
                             expectArguments(args, 3, QStringLiteral("CALCULA_FATOR"));
                             return args[2];
                         });

    registry.addFunction(
        QStringLiteral("ORVEK_VEN.PKG_ITEM_PEDIDO.AGUARDANDO_LIBERACAO_PRECO"),
        [](Session& s, const QVariantList& args) -> QVariant {
            const QString routine = QStringLiteral("AGUARDANDO_LIBERACAO_PRECO");
            // The full argument list is demanded although only the order is read; the other ten
            // values are neither converted nor checked.
            expectArguments(args, 11, routine);
            Binds binds;
            binds.insert(QStringLiteral("PEDIDO"), wholeNumber(args[0], routine));
            // Counts items, not log rows. With item 1 logged 0, item 2 logged 0 and 1, and item 3
            // without log rows, the result is 1: item 2 fails NOT EXISTS and item 3 fails EXISTS.
            // Two open requests for the same item still count once.
            return firstValue(
                s.query(QStringLiteral("SELECT COUNT(*) FROM ORVEK_VEN.ITEM_PEDIDO I "
                                       "WHERE I.SEQUENCIAL_PEDIDO = :PEDIDO "
                                       "AND EXISTS (SELECT 1 FROM ORVEK_VEN.ITEM_PEDIDO_LOG L "
                                       "WHERE L.SEQUENCIAL_ITEM_PEDIDO = I.SEQUENCIAL_ITEM_PEDIDO "
                                       "AND L.LIBERACAO = 0) "
                                       "AND NOT EXISTS (SELECT 1 FROM ORVEK_VEN.ITEM_PEDIDO_LOG L "
                                       "WHERE L.SEQUENCIAL_ITEM_PEDIDO = I.SEQUENCIAL_ITEM_PEDIDO "
                                       "AND L.LIBERACAO = 1)"),
                        binds));
        });
    registry.addFunction(
        QStringLiteral("ORVEK_FIN.PKG_CLIENTE.RETORNA_LOCAL_ENTREGA"),
        [](Session& s, const QVariantList& args) -> QVariant {
            const QString routine = QStringLiteral("RETORNA_LOCAL_ENTREGA");
            expectArguments(args, 2, routine);
            Binds binds;
            binds.insert(QStringLiteral("CLIENTE"), wholeNumber(args[0], routine));
            // A NULL place satisfies neither half of the UNION ALL below, so it gives NULL and not
            // the client's own address; only an explicit 0 reaches the second half.
            binds.insert(QStringLiteral("LOCAL"), wholeNumber(args[1], routine));
            // Place 0: the client's own address.
            return firstValue(s.query(
                QStringLiteral(
                    "SELECT ENDERECO || ', ' || NUMERO || ' - ' || BAIRRO || ' - ' || CIDADE || "
                    "'/' || UF FROM ORVEK_FIN.LOCAL_ENTREGA WHERE CODIGO_CLIENTE = :CLIENTE "
                    "AND SEQUENCIAL_LOCAL_ENTREGA = :LOCAL "
                    "UNION ALL "
                    "SELECT ENDERECO || ', ' || NUMERO || ' - ' || BAIRRO || ' - ' || CIDADE || "
                    "'/' || UF FROM ORVEK_FIN.CLIENTE WHERE CODIGO_CLIENTE = :CLIENTE "
                    "AND :LOCAL = 0"),
                binds));
        });

    registry.addFunction(
        QStringLiteral("ORVEK_FIN.PKG_ESPECIE_COBRANCA.ESPECIE_COBRANCA_PERMITIDA"),
        [](Session& s, const QVariantList& args) -> QVariant {
            const QString routine = QStringLiteral("ESPECIE_COBRANCA_PERMITIDA");
            // The payment condition must be passed but is not looked at, not even for being a
            // number.
            expectArguments(args, 2, routine);
            Binds binds;
            binds.insert(QStringLiteral("ESPECIE"), wholeNumber(args[0], routine));
            // Every payment condition takes every species the host knows.
            return firstValue(
                s.query(QStringLiteral("SELECT COUNT(*) FROM ORVEK_FIN.ESPECIE_COBRANCA "
                                       "WHERE ID_ESPECIE_COBRANCA = :ESPECIE"),
                        binds));
        });
}

}  // namespace hostdb
