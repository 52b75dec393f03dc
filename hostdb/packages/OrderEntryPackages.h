#pragma once

namespace hostdb {

class PackageRegistry;

// The host routines the order list calls for every listed order and those the order detail
// calls:
//   ORVEK_FIN.PKG_CLIENTE.RETORNA_NOME_CLIENTE(client, company)
//        the client's name as the company shows clients: its company name (RAZAO_SOCIAL)
//        when the company's sales parameters say 'R' (TIPO_NOME_CLIENTE), otherwise its trade
//        name (the company name when it has none); NULL for an unknown client
//   ORVEK_VEN.PKG_ITEM_PRECO.CALCULA_FATOR(price table, product, quantity)
//        the quantity expressed in the price table's negotiation unit; here factor 1: the
//        quantity itself
//   ORVEK_VEN.PKG_ITEM_PEDIDO.AGUARDANDO_LIBERACAO_PRECO(order, price table, company, client,
//        payment condition, issue date, region, agent, payment species, section, planned
//        quantity)
//        the number of the order's items waiting for a price release: items with a release
//        asked for (an ITEM_PEDIDO_LOG row with LIBERACAO 0) and none granted (LIBERACAO 1)
//   ORVEK_FIN.PKG_CLIENTE.RETORNA_LOCAL_ENTREGA(client, place)
//        the delivery place's address as one text ("street, number - district - city/UF"); the
//        client's own address for place 0; NULL for an unknown place
//   ORVEK_FIN.PKG_ESPECIE_COBRANCA.ESPECIE_COBRANCA_PERMITIDA(species, payment condition)
//        1 when the payment condition admits the species: here every known species, 0 for an
//        unknown one
// Tests replace the answers through the registry's fixed results.
void registerOrderEntryPackages(PackageRegistry& registry);

}  // namespace hostdb
