#pragma once

#include "OrdersTestSupport.h"

#include "host/standins/CheckoutStandIn.h"

#include <QString>
#include <QVariant>

namespace orders::test {

// The checkout stand-in configured as integration 7 with every resource, a card payment species
// (30, integration type 1) and an order (8001) of two items paid with it.
class CheckoutTest : public OrdersTest {
  protected:
    void SetUp() override;
    void TearDown() override;

    static constexpr int kIntegracao = 7;
    static constexpr int kEspecie = 30;
    static constexpr int kPedido = 8001;

    void recurso(int id, const QString& nome, const QString& caminho);
    void pedido(int id, int especie);
    QVariant scalar(const QString& sql);
    QVariantList row(const QString& sql);
    // Every request the stand-in received, one block each: method, path and query, the
    // authorization (its secret masked), the body.
    QString requests();

    host::standins::CheckoutStandIn checkout{QStringLiteral("cliente-id"),
                                             QStringLiteral("segredo-do-cliente")};
};

}  // namespace orders::test
