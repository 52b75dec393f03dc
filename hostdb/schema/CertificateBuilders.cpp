/*
 * Fills the sales, billing, fleet and batch tables with linked rows. Keys that other rows need are
 * read first, through a sequence or the highest key in use, then bound into the inserts and handed
 * back, so a caller can pass the key of a client, product or load list on to an order. Writing an
 * order is the deepest path: the order row comes first, then an invoice, then its items with their
 * invoice lines and batches. Nothing is kept between calls; the tables and sequences hold the
 * state, and a statement takes effect on the session it is given.
 */
#include "hostdb/schema/CertificateBuilders.h"

#include "hostdb/core/Session.h"

namespace hostdb {

namespace {

// The next value of a sequence; `sequence` is one of this file's names.
qlonglong next(Session& s, const char* sequence) {
    // An object name cannot be a bind variable in Oracle, so the sequence name is put into the
    // statement text. NEXTVAL advances the sequence even if the transaction is rolled back later,
    // so the keys may have gaps.
    const ResultSet row =
        s.query(QStringLiteral("SELECT %1.NEXTVAL FROM DUAL").arg(QString::fromLatin1(sequence)));
    // value(0) gives a default value when there is no such row or column, so an empty result would
    // come out as 0 here.
    return row.rows.value(0).value(0).toLongLong();
}

// One above the highest key of a table without a sequence; both names are this file's.
qlonglong nextKey(Session& s, const char* table, const char* column) {
    // NVL covers the empty table, where MAX is NULL: the first key is then 0 + 1 = 1, and with a
    // highest key of 41 the next is 42. Nothing is reserved, so the row must be inserted before
    // the key is asked for again, or the same number comes back.
    const ResultSet row =
        s.query(QStringLiteral("SELECT NVL(MAX(%2), 0) + 1 FROM %1")
                    .arg(QString::fromLatin1(table), QString::fromLatin1(column)));
    return row.rows.value(0).value(0).toLongLong();
}

}  // namespace

// Updates the columns in place, so the company's other data stays as it was. An empty
// `estabelecimentoOrigem` is bound as NULL and clears a value set by an earlier call.
void CertificateBuilders::inspectionData(Session& s, int codigoEmpresa, const QString& cidade,
                                         const QString& uf, int sif,
                                         const QString& estabelecimentoOrigem) {
    s.execute(QStringLiteral("UPDATE ORVEK_FIS.EMPRESA SET CIDADE = :CIDADE, UF = :UF, SIF = :SIF, "
                             "ESTABELECIMENTO_ORIGEM = :ORIGEM WHERE CODIGO_EMPRESA = :EMPRESA"),
              {{QStringLiteral("CIDADE"), cidade},
               {QStringLiteral("UF"), uf},
               {QStringLiteral("SIF"), sif},
               {QStringLiteral("ORIGEM"),
                estabelecimentoOrigem.isEmpty() ? QVariant() : QVariant(estabelecimentoOrigem)},
               {QStringLiteral("EMPRESA"), codigoEmpresa}});
}

// Deletes and inserts instead of updating, so it works whether or not the company has a row, and
// repeated calls leave one row from this method. The price is that the other columns lose their
// values: a FRETE_PADRAO of 1 set through OrderListBuilders::salesParameters is 0 again after this
// call, so call this one first when a case needs both.
void CertificateBuilders::printParameters(Session& s, int codigoEmpresa,
                                          int imprimeDadosCertificado) {
    const Binds empresa{{QStringLiteral("EMPRESA"), codigoEmpresa}};
    s.execute(QStringLiteral("DELETE FROM ORVEK_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :EMPRESA"),
              empresa);
    s.execute(QStringLiteral("INSERT INTO ORVEK_VEN.PARAMETROS (CODIGO_EMPRESA, "
                             "IMPRIME_DADOS_CERTIFICADO, SOMA_FRETE_NOTA, FRETE_PADRAO) VALUES "
                             "(:EMPRESA, :DADOS, 0, 0)"),
              {{QStringLiteral("EMPRESA"), codigoEmpresa},
               {QStringLiteral("DADOS"), imprimeDadosCertificado}});
}

// The trade name is the company name cut to its first 60 characters. The key is the highest one in
// use plus one, so it follows on from clients inserted with a chosen code.
qlonglong CertificateBuilders::client(Session& s, const QString& razaoSocial, const QString& cidade,
                                      const QString& uf) {
    const qlonglong codigo = nextKey(s, "ORVEK_FIN.CLIENTE", "CODIGO_CLIENTE");
    s.execute(QStringLiteral("INSERT INTO ORVEK_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, "
                             "NOME_FANTASIA, CIDADE, UF) VALUES (:CODIGO, :RAZAO, :FANTASIA, "
                             ":CIDADE, :UF)"),
              {{QStringLiteral("CODIGO"), codigo},
               {QStringLiteral("RAZAO"), razaoSocial},
               {QStringLiteral("FANTASIA"), razaoSocial.left(60)},
               {QStringLiteral("CIDADE"), cidade},
               {QStringLiteral("UF"), uf}});
    return codigo;
}

// The key comes from nextKey, as for clients and products. Pass the returned value to loadList as
// `veiculo` to tie a load list to this vehicle.
qlonglong CertificateBuilders::vehicle(Session& s, const QString& descricao, const QString& placa) {
    const qlonglong codigo = nextKey(s, "ORVEK_FRO.EQUIPAMENTO", "CODIGO_EQUIPAMENTO");
    s.execute(QStringLiteral("INSERT INTO ORVEK_FRO.EQUIPAMENTO (CODIGO_EQUIPAMENTO, DESCRICAO, "
                             "PLACA) VALUES (:CODIGO, :DESCRICAO, :PLACA)"),
              {{QStringLiteral("CODIGO"), codigo},
               {QStringLiteral("DESCRICAO"), descricao},
               {QStringLiteral("PLACA"), placa}});
    return codigo;
}

// `saida` fills two columns: its date alone becomes DATA_ROMANEIO, and the full date and time
// DATA_SAIDA. A `veiculo` of 0 means no fleet vehicle and is stored as NULL, while the plate is
// stored either way.
qlonglong CertificateBuilders::loadList(Session& s, int codigoEmpresa, int numero,
                                        const QString& placa, const QStringList& carretas,
                                        const QString& numeroLacre, const QDateTime& saida,
                                        qlonglong veiculo) {
    const qlonglong id = next(s, "ORVEK_VEN.SQ_ROMANEIO");
    // QStringList::value returns an empty string past the end of the list, so short lists need no
    // check. With one plate in `carretas`, PLACA_CARRETA gets it and PLACA_CARRETA2 is NULL; with
    // an empty list both are NULL. Plates from the third on are ignored.
    s.execute(QStringLiteral("INSERT INTO ORVEK_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, "
                             "NUMERO_ROMANEIO, CODIGO_EMPRESA, DATA_ROMANEIO, DATA_SAIDA, "
                             "CODIGO_VEICULO, PLACA_VEICULO, PLACA_CARRETA, PLACA_CARRETA2, "
                             "NUMERO_LACRE) VALUES (:ID, :NUMERO, :EMPRESA, :DATA, :SAIDA, "
                             ":VEICULO, :PLACA, :CARRETA, :CARRETA2, :LACRE)"),
              {{QStringLiteral("ID"), id},
               {QStringLiteral("NUMERO"), numero},
               {QStringLiteral("EMPRESA"), codigoEmpresa},
               {QStringLiteral("DATA"), saida.date()},
               {QStringLiteral("SAIDA"), saida},
               {QStringLiteral("VEICULO"), veiculo ? QVariant(veiculo) : QVariant()},
               {QStringLiteral("PLACA"), placa},
               {QStringLiteral("CARRETA"),
                carretas.value(0).isEmpty() ? QVariant() : QVariant(carretas.value(0))},
               {QStringLiteral("CARRETA2"),
                carretas.value(1).isEmpty() ? QVariant() : QVariant(carretas.value(1))},
               {QStringLiteral("LACRE"), numeroLacre}});
    return id;
}

// The returned key is what Item::produto and composition expect, not `codigo`, which is just the
// printed code. An omitted `sif` is an invalid QVariant and is stored as NULL.
qlonglong CertificateBuilders::product(Session& s, const QString& codigo, const QString& descricao,
                                       const QString& especieVolume, bool comestivel,
                                       const QVariant& sif) {
    const qlonglong id = nextKey(s, "ORVEK_VEN.PRODUTO", "SEQUENCIAL_PRODUTO");
    // :DESCRICAO stands twice in the statement but has one entry in the binds, so the billing and
    // the certificate descriptions are the same text.
    s.execute(QStringLiteral("INSERT INTO ORVEK_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, "
                             "DESCRICAO_FATURAMENTO, DESCRICAO_CERTIFICADO, ESPECIE_VOLUME, "
                             "COMESTIVEL, SIF) VALUES (:ID, :CODIGO, :DESCRICAO, :DESCRICAO, "
                             ":ESPECIE, :COMESTIVEL, :SIF)"),
              {{QStringLiteral("ID"), id},
               {QStringLiteral("CODIGO"), codigo},
               {QStringLiteral("DESCRICAO"), descricao},
               {QStringLiteral("ESPECIE"), especieVolume},
               {QStringLiteral("COMESTIVEL"), comestivel ? 1 : 0},
               {QStringLiteral("SIF"), sif}});
    return id;
}

// Call it once for each line; calls add rows and do not replace earlier ones. The key is drawn
// inside the statement because no caller needs it.
void CertificateBuilders::composition(Session& s, qlonglong produto, const QString& descricao,
                                      double quantidade, double percentual) {
    s.execute(QStringLiteral("INSERT INTO ORVEK_VEN.COMPOSICAO_CERTIFICADO "
                             "(ID_COMPOSICAO_CERTIFICADO, SEQUENCIAL_PRODUTO, DESCRICAO, "
                             "QUANTIDADE, PERCENTUAL) VALUES "
                             "(ORVEK_VEN.SQ_COMPOSICAO_CERTIFICADO.NEXTVAL, :PRODUTO, :DESCRICAO, "
                             ":QUANTIDADE, :PERCENTUAL)"),
              {{QStringLiteral("PRODUTO"), produto},
               {QStringLiteral("DESCRICAO"), descricao},
               {QStringLiteral("QUANTIDADE"), quantidade},
               {QStringLiteral("PERCENTUAL"), percentual}});
}

namespace {

// A default QDate is invalid, so batch dates that a case leaves out become NULL.
QVariant dateOrNull(const QDate& date) {
    return date.isValid() ? QVariant(date) : QVariant();
}

// An invoice of the order; returns SEQUENCIAL_NOTA_SAIDA.
qlonglong insertInvoice(Session& s, const CertificateBuilders::Order& pedido, qlonglong idPedido,
                        int numero, qlonglong cliente, const QString& situacao,
                        const QDate& emissao) {
    // Number, client, situation and issue date are parameters because they differ between the
    // order's own invoice and the further ones; company, load list and brand are taken from the
    // order for both kinds. The key is read beforehand because the invoice's lines need it.
    const qlonglong nota = next(s, "ORVEK_MAT.SQ_NOTA_SAIDA");
    s.execute(
        QStringLiteral("INSERT INTO ORVEK_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, "
                       "NOTA_SAIDA, CODIGO_EMPRESA, CODIGO_CLIENTE, SEQUENCIAL_PEDIDO, "
                       "SEQUENCIAL_ROMANEIO, DATA_EMISSAO, SITUACAO, MARCA) VALUES "
                       "(:ID, :NUMERO, :EMPRESA, :CLIENTE, :PEDIDO, :ROMANEIO, "
                       ":EMISSAO, :SITUACAO, :MARCA)"),
        {{QStringLiteral("ID"), nota},
         {QStringLiteral("NUMERO"), numero},
         {QStringLiteral("EMPRESA"), pedido.empresa},
         {QStringLiteral("CLIENTE"), cliente},
         {QStringLiteral("PEDIDO"), idPedido},
         {QStringLiteral("ROMANEIO"), pedido.romaneio ? QVariant(pedido.romaneio) : QVariant()},
         {QStringLiteral("EMISSAO"), emissao},
         {QStringLiteral("SITUACAO"), situacao},
         {QStringLiteral("MARCA"), pedido.marca}});
    return nota;
}

// The order's item, its line on the invoice (when there is one) and its batches.
void insertItem(Session& s, int empresa, qlonglong idPedido, qlonglong nota,
                const CertificateBuilders::Item& item) {
    // The batch links below refer to this order item, so its key must be known before they are
    // written.
    const qlonglong itemPedido = next(s, "ORVEK_VEN.SQ_ITEM_PEDIDO");
    s.execute(QStringLiteral("INSERT INTO ORVEK_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, "
                             "SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE, PESO) VALUES "
                             "(:ID, :PEDIDO, :PRODUTO, :QUANTIDADE, :PESO)"),
              {{QStringLiteral("ID"), itemPedido},
               {QStringLiteral("PEDIDO"), idPedido},
               {QStringLiteral("PRODUTO"), item.produto},
               {QStringLiteral("QUANTIDADE"), item.quantidade},
               {QStringLiteral("PESO"), item.peso}});
    // A `nota` of 0 marks an order that is not invoiced: the item and its batches are still
    // written, but no invoice line.
    if (nota != 0) {
        // :QUANTIDADE is used twice, so NUMERO_VOLUMES equals the quantity: an item of 10 goes out
        // as 10 volumes.
        s.execute(QStringLiteral("INSERT INTO ORVEK_VEN.ITEM_SAIDA_PRODUTO "
                                 "(SEQUENCIAL_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, "
                                 "SEQUENCIAL_PRODUTO, QUANTIDADE, PESO, NUMERO_VOLUMES) VALUES "
                                 "(ORVEK_VEN.SQ_ITEM_SAIDA_PRODUTO.NEXTVAL, :NOTA, :PRODUTO, "
                                 ":QUANTIDADE, :PESO, :QUANTIDADE)"),
                  {{QStringLiteral("NOTA"), nota},
                   {QStringLiteral("PRODUTO"), item.produto},
                   {QStringLiteral("QUANTIDADE"), item.quantidade},
                   {QStringLiteral("PESO"), item.peso}});
    }
    // Each batch carries the item's full quantity and weight, not a share. An item of 10 with two
    // entries in `lotes` gets two links of 10 each. An empty list writes no batch.
    for (const QString& sif : item.lotes) {
        // The link row and the batch row hold each other's key, so both keys are drawn before
        // either row is inserted.
        const qlonglong link = next(s, "ORVEK_VEN.SQ_ITEM_PEDIDO_LOTE");
        const qlonglong lote = next(s, "ORVEK_PCP.SQ_LOTE_ENTRADA");
        s.execute(QStringLiteral("INSERT INTO ORVEK_VEN.ITEM_PEDIDO_LOTE "
                                 "(ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, "
                                 "ID_LOTE_ENTRADA, QUANTIDADE, PESO) VALUES (:ID, :ITEM, "
                                 ":LOTE, :QUANTIDADE, :PESO)"),
                  {{QStringLiteral("ID"), link},
                   {QStringLiteral("ITEM"), itemPedido},
                   {QStringLiteral("LOTE"), lote},
                   {QStringLiteral("QUANTIDADE"), item.quantidade},
                   {QStringLiteral("PESO"), item.peso}});
        // The batch number is made from its own key, so it differs from batch to batch: key 57
        // gives L57.
        s.execute(QStringLiteral("INSERT INTO ORVEK_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, "
                                 "ID_ITEM_PEDIDO_LOTE, CODIGO_EMPRESA, NUMERO_LOTE, "
                                 "CODIGO_SIF, DATA_PRODUCAO, DATA_VALIDADE) VALUES (:ID, :LINK, "
                                 ":EMPRESA, :NUMERO, :SIF, :PRODUCAO, :VALIDADE)"),
                  {{QStringLiteral("ID"), lote},
                   {QStringLiteral("LINK"), link},
                   {QStringLiteral("EMPRESA"), empresa},
                   {QStringLiteral("NUMERO"), QStringLiteral("L%1").arg(lote)},
                   {QStringLiteral("SIF"), sif},
                   {QStringLiteral("PRODUCAO"), dateOrNull(item.producao)},
                   {QStringLiteral("VALIDADE"), dateOrNull(item.validade)}});
    }
}

}  // namespace

// The order row goes in before everything else, since invoices and items carry its key.
// DATA_PEDIDO and DATA_ENTREGA both take `entrega`.
qlonglong CertificateBuilders::order(Session& s, const Order& pedido) {
    const qlonglong id = next(s, "ORVEK_VEN.SQ_PEDIDO");
    s.execute(
        QStringLiteral("INSERT INTO ORVEK_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, "
                       "CODIGO_EMPRESA, CODIGO_CLIENTE, SEQUENCIAL_ROMANEIO, DATA_PEDIDO, "
                       "DATA_ENTREGA, SITUACAO, OBSERVACAO_CERTIFICADO) VALUES (:ID, :NUMERO, "
                       ":EMPRESA, :CLIENTE, :ROMANEIO, :ENTREGA, :ENTREGA, 'A', :OBSERVACAO)"),
        {{QStringLiteral("ID"), id},
         {QStringLiteral("NUMERO"), pedido.numero},
         {QStringLiteral("EMPRESA"), pedido.empresa},
         {QStringLiteral("CLIENTE"), pedido.cliente},
         {QStringLiteral("ROMANEIO"), pedido.romaneio ? QVariant(pedido.romaneio) : QVariant()},
         {QStringLiteral("ENTREGA"), pedido.entrega},
         {QStringLiteral("OBSERVACAO"), pedido.observacaoCertificado.isEmpty()
                                            ? QVariant()
                                            : QVariant(pedido.observacaoCertificado)}});
    // 0 is passed on to insertItem as "no invoice". Otherwise the order's own invoice goes to the
    // order's client in situation I; another situation or client needs an entry in `notas`.
    const qlonglong nota = pedido.notaSaida == 0
                               ? 0
                               : insertInvoice(s, pedido, id, pedido.notaSaida, pedido.cliente,
                                               QStringLiteral("I"), pedido.emissao);
    for (const Item& item : pedido.itens) insertItem(s, pedido.empresa, id, nota, item);
    // insertItem also writes an order item for these, so the items of further invoices add to the
    // order. One item in `itens` and two invoices with one item each give three order items, and
    // three invoice lines, or two when `notaSaida` is 0. Do not list the same item in both places
    // unless the order should hold it twice.
    for (const Invoice& outra : pedido.notas) {
        const qlonglong idNota = insertInvoice(s, pedido, id, outra.numero,
                                               outra.cliente ? outra.cliente : pedido.cliente,
                                               outra.situacao, outra.emissao);
        for (const Item& item : outra.itens) insertItem(s, pedido.empresa, id, idNota, item);
    }
    return id;
}

}  // namespace hostdb
