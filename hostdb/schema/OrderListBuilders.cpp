/*
 * Writes the rows that order lists and order headers are read from, with keys chosen by the
 * caller. Most inserts go through one general method, which checks the table and column names,
 * puts them into the statement and binds the values. On top of it, commercialSetting lays down a
 * shared set of default rows under fixed keys, and orderHeaderSetting links those rows together,
 * so it has to run second. Orders and items start from default columns that a case can replace or
 * extend. Invoices copy from a stored order, so the order must be there first.
 */
#include "hostdb/schema/OrderListBuilders.h"

#include "hostdb/core/OracleError.h"
#include "hostdb/core/Session.h"
#include "hostdb/schema/Builders.h"

#include <QRegularExpression>

#include <algorithm>

namespace hostdb {

namespace {

// The defaults with the columns of `more`: a column given again replaces its default.
Columns withMore(Columns columns, const Columns& more) {
    // Names are compared without regard to case because row() turns them into upper case:
    // "situacao" beside a default SITUACAO would otherwise name the column twice, which Oracle
    // rejects. A null value in `more` also replaces its default. If `more` repeats a new column,
    // the last value wins, since the appended entry is found the next time round.
    for (const auto& extra : more) {
        auto it = std::find_if(columns.begin(), columns.end(), [&](const auto& c) {
            return c.first.compare(extra.first, Qt::CaseInsensitive) == 0;
        });
        if (it != columns.end())
            it->second = extra.second;
        else
            columns << extra;
    }
    return columns;
}

// Table and column names enter statement text, so only plain names are accepted.
QString checkedName(const QString& name, bool dotted) {
    // A letter and up to 29 further characters make 30, the classic length limit of an Oracle
    // identifier. The patterns are static so that they are compiled once.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z][A-Za-z0-9_$#]{0,29}$"));
    static const QRegularExpression schemaTable(
        QStringLiteral("^[A-Za-z][A-Za-z0-9_$#]{0,29}\\.[A-Za-z][A-Za-z0-9_$#]{0,29}$"));
    // The two forms are not interchangeable: a table must be given as schema.table, and a column
    // must have no dot.
    if (!(dotted ? schemaTable : plain).match(name).hasMatch()) {
        // Thrown before the statement is sent, with the wording Oracle uses for an unknown column,
        // so a caller handles a bad name like an error from the database.
        throw OracleError(ora::InvalidIdentifier,
                          QStringLiteral("\"%1\": invalid identifier").arg(name.toUpper()));
    }
    return name.toUpper();
}

// Oracle itself keeps an empty VARCHAR2 as NULL; binding NULL outright says so in the code.
QVariant nullIfEmpty(const QString& text) {
    return text.isEmpty() ? QVariant() : QVariant(text);
}

// Looks at whether a row came back and not at its value, so the queries can simply select 1.
bool hasRow(Session& s, const QString& sql, const Binds& binds) {
    return !s.query(sql, binds).rows.isEmpty();
}

}  // namespace

// Builds the column list and the bind list side by side, so position i in one belongs to position
// i in the other. SITUACAO and FECHADO give "(SITUACAO, FECHADO) VALUES (:V0, :V1)". `columns`
// must not be empty, as Oracle does not accept empty lists, and must not name a column twice.
void OrderListBuilders::row(Session& s, const QString& table, const Columns& columns) {
    QStringList names;
    QStringList values;
    Binds binds;
    for (int i = 0; i < columns.size(); ++i) {
        names << checkedName(columns[i].first, false);
        // Binds are numbered instead of named after their columns, because a column name may be a
        // reserved word that Oracle refuses as a bind name. The key in `binds` has no colon; the
        // statement text has it.
        const QString bind = QStringLiteral("V%1").arg(i);
        values << QLatin1Char(':') + bind;
        // A null value is inserted as an explicit NULL, which is not the same as leaving the
        // column out: an ordinary column default applies just to columns that are left out.
        binds.insert(bind, columns[i].second);
    }
    s.execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                  .arg(checkedName(table, true), names.join(QStringLiteral(", ")),
                       values.join(QStringLiteral(", "))),
              binds);
}

// Creates the company's row if there is none and then changes the given columns, so settings from
// earlier calls survive. An empty `columns` just makes sure that the row exists.
void OrderListBuilders::salesParameters(Session& s, int empresa, const Columns& columns) {
    const Binds key{{QStringLiteral("EMPRESA"), empresa}};
    if (!hasRow(
            s, QStringLiteral("SELECT 1 FROM ORVEK_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :EMPRESA"),
            key))
        row(s, QStringLiteral("ORVEK_VEN.PARAMETROS"),
            {{QStringLiteral("CODIGO_EMPRESA"), empresa}});
    // One statement runs for each column. If a later name is refused by checkedName, the columns
    // before it have already been updated on the session.
    for (const auto& [column, value] : columns) {
        Binds binds = key;
        binds.insert(QStringLiteral("VALOR"), value);
        s.execute(QStringLiteral("UPDATE ORVEK_VEN.PARAMETROS SET %1 = :VALOR "
                                 "WHERE CODIGO_EMPRESA = :EMPRESA")
                      .arg(checkedName(column, false)),
                  binds);
    }
}

// Writes two rows, the entity and the agent that points to it. Without an `entidade` the entity
// takes the agent's code as its key. The entity is inserted in both cases, so `entidade` must be a
// new key and not that of an existing entity.
void OrderListBuilders::agent(Session& s, qlonglong codigo, const QString& nome,
                              qlonglong entidade) {
    const qlonglong id = entidade ? entidade : codigo;
    row(s, QStringLiteral("ORVEK_VEN.ENTIDADE"),
        {{QStringLiteral("ID_ENTIDADE"), id},
         {QStringLiteral("CODIGO_ENTIDADE"), id},
         {QStringLiteral("NOME"), nome}});
    // The document number is ten fixed digits and the code padded to four, which gives the 14
    // digits of a CNPJ: code 7 becomes 99000000000007. It differs from agent to agent, but codes
    // above 9999 make it longer than 14.
    row(s, QStringLiteral("ORVEK_FIN.REPRESENTANTE"),
        {{QStringLiteral("CODIGO_REPRESENTANTE"), codigo},
         {QStringLiteral("ID_ENTIDADE"), id},
         {QStringLiteral("RAZAO_SOCIAL"), nome},
         {QStringLiteral("NOME_FANTASIA"), nome.left(60)},
         {QStringLiteral("CPF_CNPJ"),
          QStringLiteral("9900000000%1").arg(codigo, 4, 10, QLatin1Char('0'))}});
}

void OrderListBuilders::client(Session& s, const Client& c) {
    // The offset keeps default client entities clear of agent entities, which use the plain code:
    // client 1 gets entity 100001 and agent 1 gets entity 1. As in agent(), the entity is inserted
    // even when its key is given.
    const qlonglong entidade = c.entidade ? c.entidade : 100000 + c.codigo;
    const QString razao =
        c.razaoSocial.isEmpty() ? QStringLiteral("CLIENTE %1").arg(c.codigo) : c.razaoSocial;
    row(s, QStringLiteral("ORVEK_VEN.ENTIDADE"),
        {{QStringLiteral("ID_ENTIDADE"), entidade},
         {QStringLiteral("CODIGO_ENTIDADE"), entidade},
         {QStringLiteral("NOME"), razao}});
    // The trade name and the document number are each stored in two columns, so a query finds the
    // same value in either. The address is derived from the code, so clients can be told apart by
    // it: client 12 lives at RUA 12, number 12.
    row(s, QStringLiteral("ORVEK_FIN.CLIENTE"),
        {{QStringLiteral("CODIGO_CLIENTE"), c.codigo},
         {QStringLiteral("ID_ENTIDADE"), entidade},
         {QStringLiteral("RAZAO_SOCIAL"), razao},
         {QStringLiteral("NOME_FANTASIA"), nullIfEmpty(c.nomeFantasia)},
         {QStringLiteral("NOME_FANTAZIA"), nullIfEmpty(c.nomeFantasia)},
         {QStringLiteral("CGC"), nullIfEmpty(c.cgc)},
         {QStringLiteral("CPF_CNPJ"), nullIfEmpty(c.cgc)},
         {QStringLiteral("ENDERECO"), QStringLiteral("RUA %1").arg(c.codigo)},
         {QStringLiteral("NUMERO"), QString::number(c.codigo)},
         {QStringLiteral("BAIRRO"), QStringLiteral("CENTRO")},
         {QStringLiteral("CEP"), c.cep},
         {QStringLiteral("CIDADE"), c.cidade},
         {QStringLiteral("UF"), c.uf},
         {QStringLiteral("TIPO_PESSOA"), c.tipoPessoa},
         {QStringLiteral("SEQUENCIAL_SITUACAO_CLIENTE"), c.situacao},
         {QStringLiteral("SEQUENCIAL_SETOR_VENDA"), c.setor}});
}

void OrderListBuilders::region(Session& s, qlonglong id, const QString& nome) {
    row(s, QStringLiteral("ORVEK_FIN.REGIAO_VENDA"),
        {{QStringLiteral("SEQUENCIAL_REGIAO_VENDA"), id}, {QStringLiteral("NOME"), nome}});
}

// The user name is stored in upper case, the form in which orderHeaderSetting looks it up and in
// which Oracle keeps unquoted user names.
void OrderListBuilders::userRegion(Session& s, const QString& usuario, qlonglong regiao) {
    row(s, QStringLiteral("ORVEK_FIN.REGIAO_USUARIO"),
        {{QStringLiteral("USUARIO"), usuario.toUpper()},
         {QStringLiteral("SEQUENCIAL_REGIAO_VENDA"), regiao}});
}

void OrderListBuilders::salesTeam(Session& s, qlonglong id, qlonglong codigo,
                                  const QString& descricao, int empresa) {
    row(s, QStringLiteral("ORVEK_VEN.EQUIPE_VENDA"),
        {{QStringLiteral("ID_EQUIPE_VENDA"), id},
         {QStringLiteral("CODIGO_EQUIPE_VENDA"), codigo},
         {QStringLiteral("DESCRICAO"), descricao},
         {QStringLiteral("CODIGO_EMPRESA"), empresa}});
}

// The team is given by its key, the `id` of salesTeam, and not by its `codigo`. The flag is stored
// as 1 or 0.
void OrderListBuilders::teamMember(Session& s, qlonglong equipe, const QString& username,
                                   bool seesTheTeamsOrders) {
    row(s, QStringLiteral("ORVEK_VEN.EQUIPE_VENDA_USUARIO"),
        {{QStringLiteral("ID_EQUIPE_VENDA"), equipe},
         {QStringLiteral("USERNAME"), username.toUpper()},
         {QStringLiteral("VISUALIZA_PEDIDO_EQUIPE"), seesTheTeamsOrders ? 1 : 0}});
}

// A `numero` of 0 falls back to the key, and an empty description is made from it: table 5 becomes
// number 5, TABELA 5.
void OrderListBuilders::priceTable(Session& s, const PriceTable& t) {
    row(s, QStringLiteral("ORVEK_VEN.TABELA_PRECO"),
        {{QStringLiteral("SEQUENCIAL_TABELA_PRECO"), t.id},
         {QStringLiteral("NUMERO_TABELA"), t.numero ? t.numero : t.id},
         {QStringLiteral("DESCRICAO"),
          t.descricao.isEmpty() ? QStringLiteral("TABELA %1").arg(t.id) : t.descricao},
         {QStringLiteral("TIPO_PRECO"), QStringLiteral("UN")},
         {QStringLiteral("TIPO_QTDE_NEGOCIADA"), nullIfEmpty(t.tipoQtdeNegociada)},
         {QStringLiteral("VARIACAO_UNIDADE_VENDIDA"), t.variacaoUnidadeVendida},
         {QStringLiteral("SEQUENCIAL_INDICE_MOEDA"), t.indiceMoeda}});
}

void OrderListBuilders::paymentCondition(Session& s, qlonglong id, const QString& codigo,
                                         const QString& descricao) {
    row(s, QStringLiteral("ORVEK_VEN.CONDICAO_PAGAMENTO"),
        {{QStringLiteral("SEQUENCIAL_CONDICAO_PAGAMENTO"), id},
         {QStringLiteral("CODIGO_CONDICAO_PAGAMENTO"), codigo},
         {QStringLiteral("DESCRICAO"), descricao}});
}

// Gives the agent a billing species with its own minimum order value; orderHeaderSetting uses 0
// for the default pair.
void OrderListBuilders::agentSpecies(Session& s, qlonglong agente, qlonglong especie,
                                     double minimo) {
    row(s, QStringLiteral("ORVEK_FIN.ESPECIE_COBRANCA_REPRES"),
        {{QStringLiteral("CODIGO_REPRESENTANTE"), agente},
         {QStringLiteral("ID_ESPECIE_COBRANCA"), especie},
         {QStringLiteral("VALOR_PEDIDO_MINIMO"), minimo}});
}

void OrderListBuilders::clientSpecies(Session& s, qlonglong cliente, qlonglong especie) {
    row(s, QStringLiteral("ORVEK_FIN.ESPECIE_COBRANCA_CLIENTE"),
        {{QStringLiteral("CODIGO_CLIENTE"), cliente},
         {QStringLiteral("ID_ESPECIE_COBRANCA"), especie}});
}

// Can be called repeatedly, for further companies and users. The first part adds what this company
// and user lack; the second part writes the defaults shared by all of them, once. A case that
// wants its own company name or employee rights should insert those rows before the call, since
// existing ones are kept.
void OrderListBuilders::commercialSetting(Session& s, int empresa, const QString& username) {
    // Table and key names pass through checkedName because they enter the statement text; the
    // value itself is bound.
    const auto missing = [&s](const QString& table, const QString& key, qlonglong value) {
        return !hasRow(s,
                       QStringLiteral("SELECT 1 FROM %1 WHERE %2 = :K")
                           .arg(checkedName(table, true), checkedName(key, false)),
                       {{QStringLiteral("K"), value}});
    };
    if (missing(QStringLiteral("ORVEK_FIS.EMPRESA"), QStringLiteral("CODIGO_EMPRESA"), empresa))
        Builders::company(s, empresa, QStringLiteral("EMPRESA %1 ALIMENTOS LTDA").arg(empresa));
    if (!hasRow(s,
                QStringLiteral("SELECT 1 FROM ORVEK.USUARIO_EMPRESA WHERE USUARIO = :U "
                               "AND CODIGO_EMPRESA = :E"),
                {{QStringLiteral("U"), username.toUpper()}, {QStringLiteral("E"), empresa}}))
        Builders::userCompany(s, username, empresa);
    // Runs on every call, so it sets FRETE_PADRAO back to 1 for the company; a case that needs
    // another value must set it afterwards.
    salesParameters(s, empresa, {{QStringLiteral("FRETE_PADRAO"), 1}});
    if (!hasRow(s, QStringLiteral("SELECT 1 FROM ORVEK_RH.FUNCIONARIO WHERE USERNAME = :U"),
                {{QStringLiteral("U"), username.toUpper()}}))
        Builders::employee(s, username, {QStringLiteral("VISUALIZAR_PEDIDOS")});
    // The default agent stands for the whole block below. If it exists, nothing more is written,
    // so a case must not insert an agent under kAgente itself before the first call, or the
    // client, price table, products and the rest would be left out.
    if (!missing(QStringLiteral("ORVEK_FIN.REPRESENTANTE"), QStringLiteral("CODIGO_REPRESENTANTE"),
                 kAgente))
        return;
    row(s, QStringLiteral("ORVEK_FIN.SITUACAO_CLIENTE"),
        {{QStringLiteral("SEQUENCIAL_SITUACAO_CLIENTE"), kSituacaoCliente},
         {QStringLiteral("DESCRICAO"), QStringLiteral("ATIVO")}});
    region(s, kRegiao, QStringLiteral("CAPITAL"));
    agent(s, kAgente, QStringLiteral("AGENTE PADRAO"));
    Client padrao;
    padrao.codigo = kCliente;
    padrao.razaoSocial = QStringLiteral("MERCADO CENTRAL LTDA");
    padrao.nomeFantasia = QStringLiteral("MERCADO CENTRAL");
    padrao.cgc = QStringLiteral("11222333000181");
    client(s, padrao);
    PriceTable tabela;
    tabela.id = kTabela;
    tabela.descricao = QStringLiteral("TABELA PADRAO");
    priceTable(s, tabela);
    paymentCondition(s, kCondicao, QStringLiteral("30"), QStringLiteral("30 DIAS"));
    Builders::orderCategory(s, kCategoria, QStringLiteral("VENDA"));
    row(s, QStringLiteral("ORVEK_FIN.ESPECIE_COBRANCA"),
        {{QStringLiteral("ID_ESPECIE_COBRANCA"), kEspecie},
         {QStringLiteral("DESCRICAO"), QStringLiteral("BOLETO")},
         {QStringLiteral("TIPO"), QStringLiteral("BL")}});
    // The two products cover both ways of measuring. This one is counted in KG with a net weight
    // of 1, so its quantity is its weight.
    row(s, QStringLiteral("ORVEK_VEN.PRODUTO"),
        {{QStringLiteral("SEQUENCIAL_PRODUTO"), kProdutoPeso},
         {QStringLiteral("CODIGO_PRODUTO"), QStringLiteral("90901")},
         {QStringLiteral("DESCRICAO_FATURAMENTO"), QStringLiteral("CONTRA FILE RESFRIADO")},
         {QStringLiteral("DESCRICAO"), QStringLiteral("CONTRA FILE RESFRIADO")},
         {QStringLiteral("CODIGO_UNIDADE_MEDIDA"), QStringLiteral("KG")},
         {QStringLiteral("PESO_LIQUIDO"), 1},
         {QStringLiteral("PESO_BRUTO"), 1.1}});
    // This one is counted in pieces and has KG as its weight unit: at 2.5 net, 4 pieces weigh 10
    // KG net and 10.8 gross.
    row(s, QStringLiteral("ORVEK_VEN.PRODUTO"),
        {{QStringLiteral("SEQUENCIAL_PRODUTO"), kProdutoUnidade},
         {QStringLiteral("CODIGO_PRODUTO"), QStringLiteral("90902")},
         {QStringLiteral("DESCRICAO_FATURAMENTO"), QStringLiteral("PICANHA PECA")},
         {QStringLiteral("DESCRICAO"), QStringLiteral("PICANHA PECA")},
         {QStringLiteral("CODIGO_UNIDADE_MEDIDA"), QStringLiteral("UN")},
         {QStringLiteral("CODIGO_UNIDADE_PESO"), QStringLiteral("KG")},
         {QStringLiteral("PESO_LIQUIDO"), 2.5},
         {QStringLiteral("PESO_BRUTO"), 2.7}});
}

// Connects the default client, agent, region, price table, payment condition and billing species.
// It does not create them: commercialSetting must have run before, as the updates below change
// rows that it inserts.
void OrderListBuilders::orderHeaderSetting(Session& s, const QString& username) {
    // The link between client and agent marks the work as done, so a second call writes nothing,
    // whatever `username` is.
    if (hasRow(s,
               QStringLiteral("SELECT 1 FROM ORVEK_FIN.CLIENTE_REPRESENTANTE WHERE "
                              "CODIGO_CLIENTE = :C AND CODIGO_REPRESENTANTE = :R"),
               {{QStringLiteral("C"), kCliente}, {QStringLiteral("R"), kAgente}}))
        return;
    row(s, QStringLiteral("ORVEK_FIN.CLIENTE_REPRESENTANTE"),
        {{QStringLiteral("CODIGO_CLIENTE"), kCliente},
         {QStringLiteral("CODIGO_REPRESENTANTE"), kAgente}});
    row(s, QStringLiteral("ORVEK_FIN.REGIAO_REPRESENTANTE"),
        {{QStringLiteral("CODIGO_REPRESENTANTE"), kAgente},
         {QStringLiteral("SEQUENCIAL_REGIAO_VENDA"), kRegiao}});
    // The case may already have given the user this region through userRegion, so it is checked to
    // avoid a second row.
    if (!hasRow(s,
                QStringLiteral("SELECT 1 FROM ORVEK_FIN.REGIAO_USUARIO WHERE USUARIO = :U "
                               "AND SEQUENCIAL_REGIAO_VENDA = :R"),
                {{QStringLiteral("U"), username.toUpper()}, {QStringLiteral("R"), kRegiao}}))
        userRegion(s, username, kRegiao);
    // The city comes before the postal code that refers to it by the code 990001, which must stay
    // the same in both rows.
    row(s, QStringLiteral("ORVEK_FIN.CIDADE"),
        {{QStringLiteral("CODIGO_CIDADE"), 990001},
         {QStringLiteral("DESCRICAO"), QStringLiteral("SAO PAULO")},
         {QStringLiteral("UF"), QStringLiteral("SP")},
         {QStringLiteral("CODIGO_MUNICIPIO_IBGE"), 3550308}});
    row(s, QStringLiteral("ORVEK_FIN.CEP"),
        {{QStringLiteral("CEP"), QStringLiteral("01001-900")},
         {QStringLiteral("CODIGO_CIDADE"), 990001}});
    // The postal code must equal the one in the CEP row above, here and in the entity update
    // below, for the client's address to lead to the city. Change the literals together.
    s.execute(QStringLiteral("UPDATE ORVEK_FIN.CLIENTE SET SEQUENCIAL_REGIAO_VENDA = :R, "
                             "CEP = '01001-900' WHERE CODIGO_CLIENTE = :C"),
              {{QStringLiteral("R"), kRegiao}, {QStringLiteral("C"), kCliente}});
    // The entity is found through the client row, so this does not depend on how client() picks
    // the entity key.
    s.execute(
        QStringLiteral("UPDATE ORVEK_VEN.ENTIDADE SET CEP = '01001-900' WHERE ID_ENTIDADE = "
                       "(SELECT ID_ENTIDADE FROM ORVEK_FIN.CLIENTE WHERE CODIGO_CLIENTE = :C)"),
        {{QStringLiteral("C"), kCliente}});
    // agent() leaves FANTASIA unset, so it is filled in here, again by way of the agent's own row.
    s.execute(QStringLiteral("UPDATE ORVEK_VEN.ENTIDADE SET FANTASIA = 'AGENTE PADRAO' WHERE "
                             "ID_ENTIDADE = (SELECT ID_ENTIDADE FROM ORVEK_FIN.REPRESENTANTE "
                             "WHERE CODIGO_REPRESENTANTE = :R)"),
              {{QStringLiteral("R"), kAgente}});
    // DEFAULT is a reserved word in Oracle and has to be quoted as a column name. checkedName
    // accepts no quotes and row() would write the name bare, so this insert is spelled out.
    s.execute(QStringLiteral("INSERT INTO ORVEK_VEN.CATEGORIA_PEDIDO_REPRESENTANTE "
                             "(SEQUENCIAL_CATEGORIA_PEDIDO, CODIGO_REPRESENTANTE, \"DEFAULT\") "
                             "VALUES (:C, :R, 1)"),
              {{QStringLiteral("C"), kCategoria}, {QStringLiteral("R"), kAgente}});
    row(s, QStringLiteral("ORVEK_FIN.CLIENTE_TABELA_PRECO"),
        {{QStringLiteral("CODIGO_CLIENTE"), kCliente},
         {QStringLiteral("SEQUENCIAL_TABELA_PRECO"), kTabela},
         {QStringLiteral("PADRAO"), 1}});
    row(s, QStringLiteral("ORVEK_FIN.CONDICAO_SITUACAO"),
        {{QStringLiteral("SEQUENCIAL_SITUACAO_CLIENTE"), kSituacaoCliente},
         {QStringLiteral("SEQUENCIAL_CONDICAO_PAGAMENTO"), kCondicao},
         {QStringLiteral("PRINCIPAL"), 1}});
    // Billing species that a case has already given to the client, or below to the agent, are
    // kept. For the agent this also preserves a minimum value other than 0.
    if (!hasRow(s,
                QStringLiteral("SELECT 1 FROM ORVEK_FIN.ESPECIE_COBRANCA_CLIENTE WHERE "
                               "CODIGO_CLIENTE = :C AND ID_ESPECIE_COBRANCA = :E"),
                {{QStringLiteral("C"), kCliente}, {QStringLiteral("E"), kEspecie}}))
        clientSpecies(s, kCliente, kEspecie);
    if (!hasRow(s,
                QStringLiteral("SELECT 1 FROM ORVEK_FIN.ESPECIE_COBRANCA_REPRES WHERE "
                               "CODIGO_REPRESENTANTE = :R AND ID_ESPECIE_COBRANCA = :E"),
                {{QStringLiteral("R"), kAgente}, {QStringLiteral("E"), kEspecie}}))
        agentSpecies(s, kAgente, kEspecie, 0);
}

// Inserts one order from defaults, the fields of `o` and lastly `o.more`, which wins over both. An
// order without a `numero` uses its key as its number.
void OrderListBuilders::order(Session& s, const Order& o) {
    // A missing issue date means today, so a case that filters by date or compares dates should
    // set it.
    const QDate emissao = o.emissao.isNull() ? QDate::currentDate() : o.emissao;
    Columns columns{
        {QStringLiteral("SEQUENCIAL_PEDIDO"), o.id},
        {QStringLiteral("NUMERO_PEDIDO"), o.numero ? o.numero : o.id},
        {QStringLiteral("CODIGO_EMPRESA"), o.empresa},
        {QStringLiteral("CODIGO_CLIENTE"), o.cliente},
        {QStringLiteral("CODIGO_REPRESENTANTE"), o.agente},
        {QStringLiteral("SEQUENCIAL_TABELA_PRECO"), o.tabela},
        {QStringLiteral("SEQUENCIAL_CONDICAO_PAGAMENTO"), o.condicao},
        {QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"), o.categoria},
        {QStringLiteral("ID_ESPECIE_COBRANCA"), o.especie},
        {QStringLiteral("SEQUENCIAL_REGIAO_VENDA"), o.regiao},
        {QStringLiteral("SITUACAO"), o.situacao},
        {QStringLiteral("FECHADO"), o.fechado},
        {QStringLiteral("DATA_EMISSAO"), QDateTime(emissao, QTime(9, 0))},
        {QStringLiteral("DATA_PEDIDO"), QDateTime(emissao, QTime(9, 0))},
        {QStringLiteral("DATA_CRIACAO"), QDateTime(emissao, QTime(9, 0))},
        {QStringLiteral("DATA_FATURAMENTO"), o.faturamento},
        {QStringLiteral("DATA_ENTREGA"), o.entrega},
        {QStringLiteral("SEQUENCIAL_ROMANEIO"), o.romaneio},
        {QStringLiteral("ID_EQUIPE_VENDA"), o.equipe},
        {QStringLiteral("USUARIO_DIGITACAO"), nullIfEmpty(o.usuarioDigitacao)},
        {QStringLiteral("MERCADO"), QStringLiteral("I")},
        {QStringLiteral("TIPO_FRETE"), QStringLiteral("C")},
    };
    row(s, QStringLiteral("ORVEK_VEN.PEDIDO"), withMore(columns, o.more));
}

// The quantity and the price each fill two columns, as on an item that was not changed after
// entry. For a changed one, override one of them: quantity 10 with QUANTIDADE_ORIGINAL 12 in
// `more` stores 10 and 12.
void OrderListBuilders::item(Session& s, const Item& i) {
    Columns columns{
        {QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"), i.id},
        {QStringLiteral("SEQUENCIAL_PEDIDO"), i.pedido},
        {QStringLiteral("SEQUENCIAL_PRODUTO"), i.produto},
        {QStringLiteral("QUANTIDADE"), i.quantidade},
        {QStringLiteral("QUANTIDADE_ORIGINAL"), i.quantidade},
        {QStringLiteral("VALOR_UNITARIO"), i.valorUnitario},
        {QStringLiteral("PRECO_UNITARIO"), i.valorUnitario},
        {QStringLiteral("TIPO_UNIDADE_MEDIDA"), i.tipoUnidadeMedida},
        {QStringLiteral("EXPEDIDO"), i.expedido ? 1 : 0},
        {QStringLiteral("QUANTIDADE_PESO"), i.quantidadePeso},
        {QStringLiteral("QUANTIDADE_EXPEDIDO"), i.quantidadeExpedido},
        {QStringLiteral("PESO_MEDIO_ESTOQUE"), i.pesoMedioEstoque},
    };
    row(s, QStringLiteral("ORVEK_VEN.ITEM_PEDIDO"), withMore(columns, i.more));
}

// Takes company, client and issue date from the stored order by INSERT ... SELECT, so they cannot
// disagree with it. If the order does not exist, the SELECT yields no row and nothing is inserted,
// without an error. The issue date is the order's DATA_FATURAMENTO and stays NULL when the order
// has none.
void OrderListBuilders::invoice(Session& s, qlonglong id, qlonglong pedido, qlonglong numero,
                                const QString& situacaoNfe) {
    s.execute(QStringLiteral("INSERT INTO ORVEK_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, NOTA_SAIDA, "
                             "SERIE, CODIGO_EMPRESA, CODIGO_CLIENTE, SEQUENCIAL_PEDIDO, "
                             "DATA_EMISSAO, SITUACAO, SITUACAO_NFE, ESPECIE, "
                             "CODIGO_MODELO_DOCUMENTO) SELECT :ID, :NUMERO, '1', P.CODIGO_EMPRESA, "
                             "P.CODIGO_CLIENTE, P.SEQUENCIAL_PEDIDO, P.DATA_FATURAMENTO, 'I', "
                             ":NFE, 'NF', '55' FROM ORVEK_VEN.PEDIDO P "
                             "WHERE P.SEQUENCIAL_PEDIDO = :PEDIDO"),
              {{QStringLiteral("ID"), id},
               {QStringLiteral("NUMERO"), numero},
               {QStringLiteral("NFE"), nullIfEmpty(situacaoNfe)},
               {QStringLiteral("PEDIDO"), pedido}});
}

// The key doubles as the load list number and forms the seal number: key 42 gives number 42 and
// seal L42. Orders refer to the list by this key in SEQUENCIAL_ROMANEIO.
void OrderListBuilders::loadList(Session& s, qlonglong id, int empresa, bool expedido) {
    row(s, QStringLiteral("ORVEK_VEN.ROMANEIO"),
        {{QStringLiteral("SEQUENCIAL_ROMANEIO"), id},
         {QStringLiteral("NUMERO_ROMANEIO"), id},
         {QStringLiteral("CODIGO_EMPRESA"), empresa},
         {QStringLiteral("NUMERO_LACRE"), QStringLiteral("L%1").arg(id)},
         {QStringLiteral("EXPEDIDO"), expedido ? 1 : 0}});
}

}  // namespace hostdb
