#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>

namespace hostdb {

class Session;

// Rows for the registration check, the dispatch-time client check and the card checkout, with
// sensible values for every column a case does not care about.
struct SatelliteBuilders {
    struct Client {
        qlonglong codigo = 0;
        QString razaoSocial;
        QString cgc;
        QString uf = QStringLiteral("SP");
        QString tipoPessoa = QStringLiteral("J");
        QString nomeFantazia;  // NULL when empty
        QString inscricaoEstadual;
    };
    static void client(Session& s, const Client& row);

    // A load list of company `empresa`; `localExpedicao` NULL when empty.
    static void loadList(Session& s, qlonglong id, int empresa, const QString& localExpedicao);

    // A category; `consulta` NULL leaves CONSULTA_SIT_CLIENTE_SEFAZ empty (counts as 1).
    static void category(Session& s, qlonglong id, const QVariant& consulta);

    struct Order {
        qlonglong id = 0;
        qlonglong numero = 0;  // 0: the id
        int empresa = 1;
        qlonglong cliente = 0;
        QVariant categoria;
        QVariant romaneio;
        QString localExpedicao;  // NULL when empty
        QVariant especie;        // ORVEK_FIN.ESPECIE_COBRANCA
        QVariant dataEntrega;
    };
    static void order(Session& s, const Order& row);

    // A product (created once per id) and an item of an order.
    struct Product {
        qlonglong id = 0;
        QString descricao;
        QVariant pesoLiquido;
        QString unidadeMedida = QStringLiteral("KG");
        QString unidadePeso;  // NULL when empty
    };
    static void product(Session& s, const Product& row);
    struct Item {
        qlonglong id = 0;
        qlonglong pedido = 0;
        qlonglong produto = 0;
        double quantidade = 0;
        double valorUnitario = 0;
        QString tipoUnidadeMedida = QStringLiteral("P");
        QString embalagem;  // NULL when empty
        bool expedido = false;
        QVariant quantidadePeso;
        QVariant quantidadeExpedido;
        QVariant pesoMedioEstoque;
    };
    static void item(Session& s, const Item& row);

    // The NF-e middleware's settings of a company (and its tax id, EMPRESA.CGC).
    struct NfeParameters {
        int empresa = 1;
        QString cgc;
        QString host;
        QString porta;
        QString grupo;
        QString usuario;
        QString senha;
    };
    static void nfeParameters(Session& s, const NfeParameters& row);

    static void town(Session& s, qlonglong id, const QString& descricao, const QString& uf,
                     const QVariant& codigoIbge);

    // A block-history row of a client.
    static void blockHistory(Session& s, qlonglong id, qlonglong cliente, const QDateTime& data,
                             const QString& tipo);

    static void paymentSpecies(Session& s, qlonglong id, const QString& tipo,
                               const QVariant& tipoIntegracao, const QVariant& integracao,
                               double percPreAutorizacao = 0);
    static void integration(Session& s, qlonglong id, const QString& url, const QString& usuario,
                            const QString& senha, const QString& token,
                            const QVariant& validadeToken);
    static void integrationResource(Session& s, qlonglong id, qlonglong integracao,
                                    const QString& nome, const QString& caminho);
    // A receivable title invoiced for an order.
    static void receivable(Session& s, qlonglong id, qlonglong pedido, double valor);
    // A card-transaction history row.
    struct CardHistory {
        qlonglong id = 0;
        qlonglong pedido = 0;
        QString operacao;
        QVariant data;
        QVariant dataEvento;
        QVariant vigencia;
        QVariant valor;
        QVariant status;
        QVariant motivo;
    };
    static void cardHistory(Session& s, const CardHistory& row);
};

}  // namespace hostdb
