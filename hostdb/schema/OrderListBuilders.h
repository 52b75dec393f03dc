#pragma once

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

namespace hostdb {

class Session;

// Column values of one row, in order. Names are plain SQL names (checked).
using Columns = QList<QPair<QString, QVariant>>;

// Rows for the order list: orders with everything they refer to, with sensible values for
// every column a case does not care about. Each builder runs on the given session under its
// commit mode.
struct OrderListBuilders {
    // One row of a table.
    static void row(Session& s, const QString& table, const Columns& columns);
    // Sets columns of a company's sales parameters (ORVEK_VEN.PARAMETROS), making its row first
    // when the company has none.
    static void salesParameters(Session& s, int empresa, const Columns& columns = {});

    // An agent (representative) and its entity (id and code `entidade`, the agent's code when
    // 0).
    static void agent(Session& s, qlonglong codigo, const QString& nome, qlonglong entidade = 0);
    // A client and its entity (id and code `entidade`, 100000 + the client's code when 0).
    struct Client {
        qlonglong codigo = 0;
        QString razaoSocial;
        QString nomeFantasia;  // NULL when empty
        QString cgc;
        QString uf = QStringLiteral("SP");
        QString tipoPessoa = QStringLiteral("J");
        QString cidade = QStringLiteral("SAO PAULO");
        QString cep = QStringLiteral("01001-000");
        qlonglong entidade = 0;
        qlonglong situacao = kSituacaoCliente;  // ORVEK_FIN.SITUACAO_CLIENTE
        QVariant setor;                         // ORVEK_VEN.SETOR_VENDA
    };
    static void client(Session& s, const Client& row);
    static void region(Session& s, qlonglong id, const QString& nome);
    static void userRegion(Session& s, const QString& usuario, qlonglong regiao);
    static void salesTeam(Session& s, qlonglong id, qlonglong codigo, const QString& descricao,
                          int empresa);
    static void teamMember(Session& s, qlonglong equipe, const QString& username,
                           bool seesTheTeamsOrders);
    struct PriceTable {
        qlonglong id = 0;
        qlonglong numero = 0;  // 0: the id
        QString descricao;
        QString tipoQtdeNegociada;  // NULL when empty
        int variacaoUnidadeVendida = 0;
        QVariant indiceMoeda;
    };
    static void priceTable(Session& s, const PriceTable& row);
    static void paymentCondition(Session& s, qlonglong id, const QString& codigo,
                                 const QString& descricao);
    // The agent may sell with the species; `minimo` is its smallest order value.
    static void agentSpecies(Session& s, qlonglong agente, qlonglong especie, double minimo);
    static void clientSpecies(Session& s, qlonglong cliente, qlonglong especie);

    // The keys of the registers commercialSetting makes.
    static constexpr qlonglong kCliente = 901;
    static constexpr qlonglong kAgente = 901;
    static constexpr qlonglong kTabela = 901;
    static constexpr qlonglong kCondicao = 901;
    static constexpr int kCategoria = 901;
    static constexpr qlonglong kEspecie = 901;
    static constexpr qlonglong kRegiao = 901;
    static constexpr qlonglong kSituacaoCliente = 901;
    static constexpr qlonglong kProdutoPeso = 901;     // sold by weight
    static constexpr qlonglong kProdutoUnidade = 902;  // sold by unit, 2.5 KG each

    // Everything an order refers to, under the keys above (made once per database), and the
    // company `empresa` (made when missing) with its sales parameters, which `username` may
    // use; `username` becomes an employee who sees every order when it is none yet.
    static void commercialSetting(Session& s, int empresa, const QString& username);

    // What an order header needs of the registers above for `username` to enter an order for
    // the default client and agent: their link, the agent's region open to the user, the
    // client's region and complete address, and one category, price table, payment condition and
    // payment species to propose.
    static void orderHeaderSetting(Session& s, const QString& username);

    struct Order {
        qlonglong id = 0;
        qlonglong numero = 0;  // 0: the id
        int empresa = 1;
        QString situacao = QStringLiteral("E");
        int fechado = 1;
        QDate emissao;  // null: today
        QVariant faturamento;
        QVariant entrega;
        qlonglong cliente = kCliente;
        qlonglong agente = kAgente;
        qlonglong tabela = kTabela;
        qlonglong condicao = kCondicao;
        qlonglong categoria = kCategoria;
        qlonglong especie = kEspecie;
        qlonglong regiao = kRegiao;
        QVariant romaneio;
        QVariant equipe;           // ID_EQUIPE_VENDA
        QString usuarioDigitacao;  // NULL when empty
        Columns more;              // any other columns of ORVEK_VEN.PEDIDO
    };
    static void order(Session& s, const Order& row);

    struct Item {
        qlonglong id = 0;
        qlonglong pedido = 0;
        qlonglong produto = kProdutoPeso;
        double quantidade = 0;
        double valorUnitario = 0;
        QString tipoUnidadeMedida = QStringLiteral("P");  // 'U' sold by unit
        bool expedido = false;
        QVariant quantidadePeso;
        QVariant quantidadeExpedido;
        QVariant pesoMedioEstoque;
        Columns more;
    };
    static void item(Session& s, const Item& row);

    // An outgoing invoice of an order; `situacaoNfe` NULL when empty (no electronic invoice).
    static void invoice(Session& s, qlonglong id, qlonglong pedido, qlonglong numero,
                        const QString& situacaoNfe);
    // A load list, dispatched or not.
    static void loadList(Session& s, qlonglong id, int empresa, bool expedido);
};

}  // namespace hostdb
