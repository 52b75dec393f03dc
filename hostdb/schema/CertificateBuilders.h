#pragma once

// Rows for the cases of the inspection certificates and transit guides: companies with their
// inspection data and print parameter, clients, vehicles, load lists on a truck with its
// trailers, products (edible or not) and their certificate compositions, and orders with their
// invoices (one, or several in any situation and to other clients), their items and the
// production batches delivered on each item, under the company's inspection number or
// another's. Each builder
// runs on the given session under its commit mode and takes its keys from the tables'
// sequences (products and clients from the highest key in use).

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

namespace hostdb {

class Session;

struct CertificateBuilders {
    // The company's city, state, inspection number (SIF) and establishment of origin as the
    // documents print them; the company must exist (Builders::company).
    static void inspectionData(Session& s, int codigoEmpresa, const QString& cidade,
                               const QString& uf, int sif,
                               const QString& estabelecimentoOrigem = {});
    // The company's IMPRIME_DADOS_CERTIFICADO (ORVEK_VEN.PARAMETROS), replacing its row.
    static void printParameters(Session& s, int codigoEmpresa, int imprimeDadosCertificado);
    // A client in a city; returns CODIGO_CLIENTE.
    static qlonglong client(Session& s, const QString& razaoSocial, const QString& cidade,
                            const QString& uf);
    // A vehicle of the fleet (ORVEK_FRO.EQUIPAMENTO); returns CODIGO_EQUIPAMENTO.
    static qlonglong vehicle(Session& s, const QString& descricao, const QString& placa);
    // A load list of the company on a truck (the fleet's vehicle, when given) and up to two
    // trailers; returns its key.
    static qlonglong loadList(Session& s, int codigoEmpresa, int numero, const QString& placa,
                              const QStringList& carretas, const QString& numeroLacre,
                              const QDateTime& saida, qlonglong veiculo = 0);
    // A product, with its inspection number when given; returns SEQUENCIAL_PRODUTO.
    static qlonglong product(Session& s, const QString& codigo, const QString& descricao,
                             const QString& especieVolume, bool comestivel,
                             const QVariant& sif = {});
    // A line the product prints as on certificates: the quantity factor (0 keeps the
    // invoice's quantity) and the share of the weight in percent (0 keeps the weight).
    static void composition(Session& s, qlonglong produto, const QString& descricao,
                            double quantidade, double percentual);

    struct Item {
        qlonglong produto;
        double quantidade;
        double peso;
        // One batch per inspection number (LOTE_ENTRADA.CODIGO_SIF) delivered on the item.
        QStringList lotes;
        // The batches' production and validity dates (none when invalid).
        QDate producao = {};
        QDate validade = {};
    };
    // An invoice of the order with the order's items it delivers.
    struct Invoice {
        int numero;                              // NOTA_SAIDA
        qlonglong cliente = 0;                   // 0: the order's client
        QString situacao = QStringLiteral("I");  // 'G' generated, 'I' printed, 'C' cancelled
        QDate emissao;
        QVector<Item> itens;
    };
    struct Order {
        int numero;  // NUMERO_PEDIDO
        int empresa = 1;
        qlonglong cliente = 1;
        qlonglong romaneio = 0;  // 0: on no load list
        QDate entrega;
        QString observacaoCertificado;
        int notaSaida = 0;  // the invoice's number; 0: the order is not invoiced
        QDate emissao = {};
        QString marca = QStringLiteral("ORVEK");
        QVector<Item> itens = {};
        // Further invoices of the order, each with its own items.
        QVector<Invoice> notas = {};
    };
    // The order, its invoices and items, and their batches; returns SEQUENCIAL_PEDIDO.
    static qlonglong order(Session& s, const Order& pedido);
};

}  // namespace hostdb
