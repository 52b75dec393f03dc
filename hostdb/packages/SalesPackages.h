#pragma once

namespace hostdb {

class PackageRegistry;

// The order package's card-payment routines:
//   ORVEK_VEN.PKG_PEDIDO.ATUALIZA_PERC_PRE_AUTORIZACAO(order)
//        recomputes the amount to pre-authorize on the card: the order's item values (each
//        QUANTIDADE x VALOR_UNITARIO rounded to cents) plus the payment species'
//        PERC_PRE_AUTORIZACAO percent, rounded to cents, into PEDIDO.VALOR_PRE_AUTORIZACAO
//   ORVEK_VEN.PKG_PEDIDO.BUSCA_VALOR_PRE_AUTORIZACAO(order)
//        that amount (NULL while it was never computed or for an unknown order)
//   ORVEK_VEN.PKG_PEDIDO.INSERIR_NOTIFICACAO_LINK_PGTO(order)
//        queues the notification of the order's payment link (ORVEK_VEN.NOTIFICACAO_LINK_PGTO)
// The invoice package's billing date:
//   ORVEK_VEN.PKG_NOTA_SAIDA.DATA_FATURAMENTO(company)
//        the date the company bills on: today on the database's clock (NULL for a NULL
//        company); tests set other answers (a date, NULL, an error) through the registry
// None commits: the caller's transaction decides.
void registerSalesPackages(PackageRegistry& registry);

}  // namespace hostdb
