/*
 * Inserts rows for clients, orders, products, invoicing parameters, integrations and card
 * transactions, filling in plain values for what the caller leaves out. The methods hold no state:
 * they run on the session passed in, and rows are tied together by ids the caller chooses, so the
 * same id has to be given to the methods on both sides of a reference. Most are bare inserts;
 * product and the company part of nfeParameters look for an existing row first. Optional texts
 * pass through nullIfEmpty, while values typed QVariant are bound as given.
 */
#include "hostdb/schema/SatelliteBuilders.h"

#include "hostdb/core/Session.h"

namespace hostdb {

namespace {

// Turns an empty text into an invalid QVariant, which is bound as NULL, so that a field left at
// its default reads as having no value.
QVariant nullIfEmpty(const QString& text) {
    return text.isEmpty() ? QVariant() : QVariant(text);
}

// True when the query returns at least one row; the values selected do not matter, which is why
// the callers select the constant 1.
bool exists(Session& s, const QString& sql, const Binds& binds) {
    return !s.query(sql, binds).rows.isEmpty();
}

}  // namespace

// One bind can feed several columns: CGC goes to both CGC and CPF_CNPJ, and nomeFantazia fills
// NOME_FANTASIA as well as NOME_FANTAZIA. An empty razaoSocial becomes a name made from the code,
// so client 7 is called "Cliente 7".
void SatelliteBuilders::client(Session& s, const Client& row) {
    s.execute(QStringLiteral("INSERT INTO ORVEK_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, "
                             "NOME_FANTASIA, CGC, CPF_CNPJ, UF, TIPO_PESSOA, NOME_FANTAZIA, "
                             "INSCRICAO_ESTADUAL) VALUES (:CODIGO, :RAZAO, :FANTASIA, :CGC, :CGC, "
                             ":UF, :TIPO, :FANTAZIA, :IE)"),
              {{QStringLiteral("CODIGO"), row.codigo},
               {QStringLiteral("RAZAO"), row.razaoSocial.isEmpty()
                                             ? QStringLiteral("Cliente %1").arg(row.codigo)
                                             : row.razaoSocial},
               {QStringLiteral("FANTASIA"), nullIfEmpty(row.nomeFantazia)},
               {QStringLiteral("CGC"), nullIfEmpty(row.cgc)},
               {QStringLiteral("UF"), nullIfEmpty(row.uf)},
               {QStringLiteral("TIPO"), nullIfEmpty(row.tipoPessoa)},
               {QStringLiteral("FANTAZIA"), nullIfEmpty(row.nomeFantazia)},
               {QStringLiteral("IE"), nullIfEmpty(row.inscricaoEstadual)}});
}

// The id doubles as the list's number, and the date is the database's current time, so a case that
// depends on another date has to update the row afterwards.
void SatelliteBuilders::loadList(Session& s, qlonglong id, int empresa,
                                 const QString& localExpedicao) {
    s.execute(QStringLiteral("INSERT INTO ORVEK_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, "
                             "NUMERO_ROMANEIO, CODIGO_EMPRESA, DATA_ROMANEIO, LOCAL_EXPEDICAO) "
                             "VALUES (:ID, :ID, :EMPRESA, SYSDATE, :LOCAL)"),
              {{QStringLiteral("ID"), id},
               {QStringLiteral("EMPRESA"), empresa},
               {QStringLiteral("LOCAL"), nullIfEmpty(localExpedicao)}});
}

// The description is derived from the id ("Categoria 3" for 3). `consulta` is bound untouched, so
// a caller can tell NULL apart from 0.
void SatelliteBuilders::category(Session& s, qlonglong id, const QVariant& consulta) {
    s.execute(QStringLiteral("INSERT INTO ORVEK_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, "
                             "DESCRICAO, CONSULTA_SIT_CLIENTE_SEFAZ) VALUES (:ID, :DESCRICAO, "
                             ":CONSULTA)"),
              {{QStringLiteral("ID"), id},
               {QStringLiteral("DESCRICAO"), QStringLiteral("Categoria %1").arg(id)},
               {QStringLiteral("CONSULTA"), consulta}});
}

// A numero of 0 means the id is used: id 500 with numero 0 is stored as order number 500. The
// issue date is the database's current time, while the delivery date comes from the row. Client,
// category, load list and payment species are stored as bare keys; none of those rows is made
// here.
void SatelliteBuilders::order(Session& s, const Order& row) {
    s.execute(QStringLiteral("INSERT INTO ORVEK_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, "
                             "CODIGO_EMPRESA, CODIGO_CLIENTE, SEQUENCIAL_CATEGORIA_PEDIDO, "
                             "SEQUENCIAL_ROMANEIO, LOCAL_EXPEDICAO, ID_ESPECIE_COBRANCA, "
                             "DATA_PEDIDO, DATA_ENTREGA) VALUES (:ID, :NUMERO, :EMPRESA, "
                             ":CLIENTE, :CATEGORIA, :ROMANEIO, :LOCAL, :ESPECIE, SYSDATE, "
                             ":ENTREGA)"),
              {{QStringLiteral("ID"), row.id},
               {QStringLiteral("NUMERO"), row.numero ? row.numero : row.id},
               {QStringLiteral("EMPRESA"), row.empresa},
               {QStringLiteral("CLIENTE"), row.cliente},
               {QStringLiteral("CATEGORIA"), row.categoria},
               {QStringLiteral("ROMANEIO"), row.romaneio},
               {QStringLiteral("LOCAL"), nullIfEmpty(row.localExpedicao)},
               {QStringLiteral("ESPECIE"), row.especie},
               {QStringLiteral("ENTREGA"), row.dataEntrega}});
}

// Can be called repeatedly for one product, so several items may share it. The first call wins:
// when the id is there already, the method returns without comparing or updating, and a different
// description or weight in `row` is ignored.
void SatelliteBuilders::product(Session& s, const Product& row) {
    const Binds key{{QStringLiteral("ID"), row.id}};
    if (exists(s, QStringLiteral("SELECT 1 FROM ORVEK_VEN.PRODUTO WHERE SEQUENCIAL_PRODUTO = :ID"),
               key))
        return;
    // The product code is the id written as text, and one description serves both description
    // columns, falling back to "Produto 12" for id 12.
    s.execute(QStringLiteral("INSERT INTO ORVEK_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, "
                             "DESCRICAO_FATURAMENTO, DESCRICAO, PESO_LIQUIDO, "
                             "CODIGO_UNIDADE_MEDIDA, CODIGO_UNIDADE_PESO) VALUES (:ID, :CODIGO, "
                             ":DESCRICAO, :DESCRICAO, :PESO, :UNIDADE, :UNIDADE_PESO)"),
              {{QStringLiteral("ID"), row.id},
               {QStringLiteral("CODIGO"), QString::number(row.id)},
               {QStringLiteral("DESCRICAO"),
                row.descricao.isEmpty() ? QStringLiteral("Produto %1").arg(row.id) : row.descricao},
               {QStringLiteral("PESO"), row.pesoLiquido},
               {QStringLiteral("UNIDADE"), nullIfEmpty(row.unidadeMedida)},
               {QStringLiteral("UNIDADE_PESO"), nullIfEmpty(row.unidadePeso)}});
}

// The unit value is written to VALOR_UNITARIO and PRECO_UNITARIO alike, so the two agree in rows
// made here. Weight, dispatched quantity and average stock weight are bound as given, which lets
// an unset one stay NULL and remain distinct from a measured 0. The order and the product are not
// created here.
void SatelliteBuilders::item(Session& s, const Item& row) {
    s.execute(QStringLiteral("INSERT INTO ORVEK_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, "
                             "SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE, VALOR_UNITARIO, "
                             "PRECO_UNITARIO, TIPO_UNIDADE_MEDIDA, EMBALAGEM, EXPEDIDO, "
                             "QUANTIDADE_PESO, QUANTIDADE_EXPEDIDO, PESO_MEDIO_ESTOQUE) VALUES "
                             "(:ID, :PEDIDO, :PRODUTO, :QUANTIDADE, :VALOR, :VALOR, :TIPO, "
                             ":EMBALAGEM, :EXPEDIDO, :PESO, :EXPEDIDA, :MEDIO)"),
              {{QStringLiteral("ID"), row.id},
               {QStringLiteral("PEDIDO"), row.pedido},
               {QStringLiteral("PRODUTO"), row.produto},
               {QStringLiteral("QUANTIDADE"), row.quantidade},
               {QStringLiteral("VALOR"), row.valorUnitario},
               {QStringLiteral("TIPO"), nullIfEmpty(row.tipoUnidadeMedida)},
               {QStringLiteral("EMBALAGEM"), nullIfEmpty(row.embalagem)},
               {QStringLiteral("EXPEDIDO"), row.expedido ? 1 : 0},
               {QStringLiteral("PESO"), row.quantidadePeso},
               {QStringLiteral("EXPEDIDA"), row.quantidadeExpedido},
               {QStringLiteral("MEDIO"), row.pesoMedioEstoque}});
}

// Works in three steps: make the company when it is missing, set its CGC, then insert its
// invoicing parameters. The last step is a plain insert without a lookup, so the method is meant
// to be called once for a company.
void SatelliteBuilders::nfeParameters(Session& s, const NfeParameters& row) {
    const Binds company{{QStringLiteral("EMPRESA"), row.empresa},
                        {QStringLiteral("CGC"), nullIfEmpty(row.cgc)}};
    // The company may have been made by another builder; its row is then kept and only its CGC
    // changes below.
    if (!exists(s,
                QStringLiteral("SELECT 1 FROM ORVEK_FIS.EMPRESA WHERE CODIGO_EMPRESA = :EMPRESA"),
                {{QStringLiteral("EMPRESA"), row.empresa}})) {
        s.execute(QStringLiteral("INSERT INTO ORVEK_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) "
                                 "VALUES (:EMPRESA, 'Empresa')"),
                  {{QStringLiteral("EMPRESA"), row.empresa}});
    }
    // Runs for new and existing companies alike, which is why the insert above leaves CGC out. An
    // empty row.cgc overwrites a stored one with NULL.
    s.execute(QStringLiteral("UPDATE ORVEK_FIS.EMPRESA SET CGC = :CGC "
                             "WHERE CODIGO_EMPRESA = :EMPRESA"),
              company);
    // Connection fields left empty are stored as NULL, which lets a case set up a company whose
    // parameters are incomplete.
    s.execute(QStringLiteral("INSERT INTO ORVEK_NFE.PARAMETROS (CODIGO_EMPRESA, EDOC_HOST, "
                             "EDOC_PORTA, EDOC_GRUPO, EDOC_USUARIO, EDOC_SENHA) VALUES (:EMPRESA, "
                             ":HOST, :PORTA, :GRUPO, :USUARIO, :SENHA)"),
              {{QStringLiteral("EMPRESA"), row.empresa},
               {QStringLiteral("HOST"), nullIfEmpty(row.host)},
               {QStringLiteral("PORTA"), nullIfEmpty(row.porta)},
               {QStringLiteral("GRUPO"), nullIfEmpty(row.grupo)},
               {QStringLiteral("USUARIO"), nullIfEmpty(row.usuario)},
               {QStringLiteral("SENHA"), nullIfEmpty(row.senha)}});
}

// Name and state are bound as they come, without the empty-to-NULL step, so the caller should pass
// both. The IBGE code may be a null QVariant for a town that has none.
void SatelliteBuilders::town(Session& s, qlonglong id, const QString& descricao, const QString& uf,
                             const QVariant& codigoIbge) {
    s.execute(QStringLiteral("INSERT INTO ORVEK_FIN.CIDADE (CODIGO_CIDADE, DESCRICAO, UF, "
                             "CODIGO_MUNICIPIO_IBGE) VALUES (:ID, :DESCRICAO, :UF, :IBGE)"),
              {{QStringLiteral("ID"), id},
               {QStringLiteral("DESCRICAO"), descricao},
               {QStringLiteral("UF"), uf},
               {QStringLiteral("IBGE"), codigoIbge}});
}

// The time comes from the caller and not from the database clock, so several entries of one client
// can be put in a chosen order. USER records the account the session is logged on as; the reason
// text and its type are the same in the rows made here.
void SatelliteBuilders::blockHistory(Session& s, qlonglong id, qlonglong cliente,
                                     const QDateTime& data, const QString& tipo) {
    s.execute(
        QStringLiteral("INSERT INTO ORVEK_FIN.HISTORICO_BLOQUEIO_CLIENTE "
                       "(ID_HISTORICO_BLOQUEIO, CODIGO_CLIENTE, DATA, TIPO, MOTIVO, USUARIO, "
                       "TIPO_MOTIVO) VALUES (:ID, :CLIENTE, :DATA, :TIPO, 'Manual', USER, 1)"),
        {{QStringLiteral("ID"), id},
         {QStringLiteral("CLIENTE"), cliente},
         {QStringLiteral("DATA"), data},
         {QStringLiteral("TIPO"), tipo}});
}

// `integracao` is the id given to integration(), and a null one leaves the species without an
// integration. The percentage is a plain double, so it is stored as a number, 0 included, and
// never as NULL.
void SatelliteBuilders::paymentSpecies(Session& s, qlonglong id, const QString& tipo,
                                       const QVariant& tipoIntegracao, const QVariant& integracao,
                                       double percPreAutorizacao) {
    s.execute(QStringLiteral("INSERT INTO ORVEK_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, "
                             "DESCRICAO, TIPO, TIPO_INTEGRACAO_API, ID_INTEGRACAO_API, "
                             "PERC_PRE_AUTORIZACAO) VALUES (:ID, :DESCRICAO, :TIPO, :TIPO_API, "
                             ":API, :PERC)"),
              {{QStringLiteral("ID"), id},
               {QStringLiteral("DESCRICAO"), QStringLiteral("Espécie %1").arg(id)},
               {QStringLiteral("TIPO"), nullIfEmpty(tipo)},
               {QStringLiteral("TIPO_API"), tipoIntegracao},
               {QStringLiteral("API"), integracao},
               {QStringLiteral("PERC"), percPreAutorizacao}});
}

// Address, credentials and token become NULL when empty, so an integration that has not obtained a
// token yet is made by passing an empty `token` and a null `validadeToken`. The name is derived
// from the id.
void SatelliteBuilders::integration(Session& s, qlonglong id, const QString& url,
                                    const QString& usuario, const QString& senha,
                                    const QString& token, const QVariant& validadeToken) {
    s.execute(QStringLiteral("INSERT INTO ORVEK_MAT.INTEGRACAO_API (ID_INTEGRACAO_API, NOME, URL, "
                             "USUARIO, SENHA, TOKEN, VALIDADE_TOKEN) VALUES (:ID, :NOME, :URL, "
                             ":USUARIO, :SENHA, :TOKEN, :VALIDADE)"),
              {{QStringLiteral("ID"), id},
               {QStringLiteral("NOME"), QStringLiteral("Integração %1").arg(id)},
               {QStringLiteral("URL"), nullIfEmpty(url)},
               {QStringLiteral("USUARIO"), nullIfEmpty(usuario)},
               {QStringLiteral("SENHA"), nullIfEmpty(senha)},
               {QStringLiteral("TOKEN"), nullIfEmpty(token)},
               {QStringLiteral("VALIDADE"), validadeToken}});
}

// `integracao` has to be the id used in integration(). The path is kept in the column
// STORED_PROCEDURE, so look there when searching for where `caminho` ends up.
void SatelliteBuilders::integrationResource(Session& s, qlonglong id, qlonglong integracao,
                                            const QString& nome, const QString& caminho) {
    s.execute(QStringLiteral("INSERT INTO ORVEK_MAT.INTEGRACAO_RECURSO (ID_INTEGRACAO_RECURSO, "
                             "ID_INTEGRACAO_API, NOME_RECURSO, STORED_PROCEDURE) VALUES (:ID, "
                             ":API, :NOME, :CAMINHO)"),
              {{QStringLiteral("ID"), id},
               {QStringLiteral("API"), integracao},
               {QStringLiteral("NOME"), nome},
               {QStringLiteral("CAMINHO"), nullIfEmpty(caminho)}});
}

// Makes two rows under the same id, because the order is recorded in the relationship table and
// not in the receivable itself. With id 70 and order 500, the receivable 70 holds the value and
// the link row pairs 70 with 500.
void SatelliteBuilders::receivable(Session& s, qlonglong id, qlonglong pedido, double valor) {
    s.execute(QStringLiteral("INSERT INTO ORVEK_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, "
                             "VALOR) VALUES (:ID, :VALOR)"),
              {{QStringLiteral("ID"), id}, {QStringLiteral("VALOR"), valor}});
    // Comes second so that the receivable it points to is already there.
    s.execute(
        QStringLiteral("INSERT INTO ORVEK_FIN.RELACIONAMENTO_TITULO_RECEBER "
                       "(SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_PEDIDO) VALUES (:ID, :PEDIDO)"),
        {{QStringLiteral("ID"), id}, {QStringLiteral("PEDIDO"), pedido}});
}

// One row is one event of an order's card transaction, so a longer course is built by calling this
// repeatedly with the same `pedido` and new ids. Apart from `operacao`, which becomes NULL when
// empty, the fields are bound exactly as the caller set them, including the three dates; nothing
// is taken from the database clock.
void SatelliteBuilders::cardHistory(Session& s, const CardHistory& row) {
    s.execute(QStringLiteral("INSERT INTO ORVEK_VEN.HISTORICO_TRANSACAO_CARTAO "
                             "(ID_HISTORICO_TRANSACAO_CARTAO, SEQUENCIAL_PEDIDO, OPERACAO, DATA, "
                             "DATA_EVENTO, VIGENCIA_AUTORIZACAO, VALOR, STATUS, MOTIVO) VALUES "
                             "(:ID, :PEDIDO, :OPERACAO, :DATA, :EVENTO, :VIGENCIA, :VALOR, "
                             ":STATUS, :MOTIVO)"),
              {{QStringLiteral("ID"), row.id},
               {QStringLiteral("PEDIDO"), row.pedido},
               {QStringLiteral("OPERACAO"), nullIfEmpty(row.operacao)},
               {QStringLiteral("DATA"), row.data},
               {QStringLiteral("EVENTO"), row.dataEvento},
               {QStringLiteral("VIGENCIA"), row.vigencia},
               {QStringLiteral("VALOR"), row.valor},
               {QStringLiteral("STATUS"), row.status},
               {QStringLiteral("MOTIVO"), row.motivo}});
}

}  // namespace hostdb
