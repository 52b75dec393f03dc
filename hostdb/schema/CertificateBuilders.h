#pragma once

// Rows for the cases of the inspection certificates and transit guides: companies with their
// inspection data and print parameter, clients, load lists on a truck with its trailers,
// products (edible or not) and orders with one invoice, their items and the production batches
// delivered on each item, under the company's inspection number or another's. Each builder
// runs on the given session under its commit mode and takes its keys from the tables'
// sequences (products and clients from the highest key in use).

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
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
    // A load list of the company on a truck and up to two trailers; returns its key.
    static qlonglong loadList(Session& s, int codigoEmpresa, int numero, const QString& placa,
                              const QStringList& carretas, const QString& numeroLacre,
                              const QDateTime& saida);
    // A product; returns SEQUENCIAL_PRODUTO.
    static qlonglong product(Session& s, const QString& codigo, const QString& descricao,
                             const QString& especieVolume, bool comestivel);

    struct Item {
        qlonglong produto;
        double quantidade;
        double peso;
        // One batch per inspection number (LOTE_ENTRADA.CODIGO_SIF) delivered on the item.
        QStringList lotes;
    };
    struct Order {
        int numero;  // NUMERO_PEDIDO
        int empresa = 1;
        qlonglong cliente = 1;
        qlonglong romaneio = 0;  // 0: on no load list
        QDate entrega;
        QString observacaoCertificado;
        int notaSaida = 0;  // the invoice's number; 0: the order is not invoiced
        QDate emissao;
        QString marca = QStringLiteral("ORVEK");
        QVector<Item> itens;
    };
    // The order, its invoice and items, and their batches; returns SEQUENCIAL_PEDIDO.
    static qlonglong order(Session& s, const Order& pedido);
};

}  // namespace hostdb
