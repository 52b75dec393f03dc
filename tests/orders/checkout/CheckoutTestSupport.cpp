/*
 * Builds the world the checkout tests share: a fixed clock, a local checkout server, and an
 * integration, species, client, product and order in the test database. SetUp has to run in order,
 * since the integration stores the server's address and the order refers to the client and
 * species. TearDown undoes the process-wide changes, and the remaining helpers add rows, read
 * results and print the received requests as stable text.
 */
#include "CheckoutTestSupport.h"

#include "hostdb/schema/SatelliteBuilders.h"
#include "platform/core/Clock.h"

namespace orders::test {

using host::standins::CheckoutStandIn;
using hostdb::SatelliteBuilders;

void CheckoutTest::SetUp() {
    OrdersTest::SetUp();
    // The installation's role password, which the checkout's own connection enables.
    qputenv("ORVEK_ROLE_PASSWORD", hostdb::test::TestCredentials::rolePassword().toUtf8());
    platform::core::Clock::set([] { return QDateTime(QDate(2026, 12, 3), QTime(9, 30)); });
    // The server must be running before baseUrl() is stored below.
    ASSERT_TRUE(checkout.start());
    // The trailing "/" and the spaces around the client id are deliberate: tests check that both
    // are cut on reading. With no token and no expiry, the first operation has to fetch one.
    SatelliteBuilders::integration(sess(), kIntegracao, checkout.baseUrl() + QLatin1Char('/'),
                                   QStringLiteral(" cliente-id "),
                                   QStringLiteral("segredo-do-cliente"), QString(), QVariant());
    // Tests refer to these ids directly, and the names mix upper and lower case to exercise
    // matching without case.
    recurso(1, QStringLiteral("Token"), CheckoutStandIn::tokenPath());
    recurso(2, QStringLiteral("CRIARLINKPAGAMENTO"), CheckoutStandIn::productsPath());
    recurso(3, QStringLiteral("ExcluirLinkPagamento"), CheckoutStandIn::productsPath());
    recurso(4, QStringLiteral("consultarpagamentoidlink"), CheckoutStandIn::productsPath());
    recurso(5, QStringLiteral("CancelarTransacao"), CheckoutStandIn::ordersPath());
    // The 1 marks the species as usable for this checkout, and the final 10 raises the charged
    // total by 10 percent.
    SatelliteBuilders::paymentSpecies(sess(), kEspecie, QStringLiteral("CT"), 1, kIntegracao, 10);
    SatelliteBuilders::Client c;
    c.codigo = 201;
    c.cgc = QStringLiteral("11222333000181");
    SatelliteBuilders::client(sess(), c);
    SatelliteBuilders::Product carne;
    carne.id = 301;
    carne.descricao = QStringLiteral("PICANHA BOVINA RESFRIADA");
    carne.pesoLiquido = 1.25;
    SatelliteBuilders::product(sess(), carne);
    pedido(kPedido, kEspecie);
    SatelliteBuilders::Item item;
    item.id = 80011;
    item.pedido = kPedido;
    item.produto = 301;
    item.quantidade = 20;
    item.valorUnitario = 45.5;
    SatelliteBuilders::item(sess(), item);
    // The same object is reused, so the order and product carry over from the first item.
    item.id = 80012;
    item.quantidade = 4;
    item.valorUnitario = 10;
    item.tipoUnidadeMedida = QStringLiteral("U");
    SatelliteBuilders::item(sess(), item);
}

void CheckoutTest::TearDown() {
    // A test may already have stopped the server itself, so this can be a second stop.
    checkout.stop();
    platform::core::Clock::reset();
    qunsetenv("ORVEK_ROLE_PASSWORD");
    OrdersTest::TearDown();
}

void CheckoutTest::recurso(int id, const QString& nome, const QString& caminho) {
    SatelliteBuilders::integrationResource(sess(), id, kIntegracao, nome, caminho);
}

void CheckoutTest::pedido(int id, int especie) {
    SatelliteBuilders::Order o;
    o.id = id;
    o.numero = id + 100000;
    o.cliente = 201;
    o.especie = especie;
    o.dataEntrega = QDateTime(QDate(2026, 12, 10), QTime(0, 0));
    SatelliteBuilders::order(sess(), o);
}

QVariant CheckoutTest::scalar(const QString& sql) {
    // With no rows this gives an invalid QVariant instead of reading out of range.
    return sess().query(sql).rows.value(0).value(0);
}

QVariantList CheckoutTest::row(const QString& sql) {
    // With no rows the list is empty, so indexing the result needs a row to exist.
    return sess().query(sql).rows.value(0);
}

QString CheckoutTest::requests() {
    QString text;
    const QString token = checkout.lastToken();
    for (const auto& r : checkout.server().requests()) {
        QString authorization = QString::fromUtf8(r.header("Authorization"));
        if (authorization.startsWith(QLatin1String("Basic ")))
            authorization = QStringLiteral("Basic <usuario:senha da integração>");
        // The empty check matters: replacing an empty text would insert "<token>" between all the
        // characters. Only the latest token is masked.
        if (!token.isEmpty()) authorization.replace(token, QStringLiteral("<token>"));
        text += QString::fromUtf8(r.method + ' ' + r.target) + QLatin1Char('\n');
        text += QStringLiteral("Authorization: ") + authorization + QLatin1Char('\n');
        text += QStringLiteral("Content-Type: ") + QString::fromUtf8(r.header("Content-Type")) +
                QLatin1Char('\n');
        text += QString::fromUtf8(r.body) + QStringLiteral("\n\n");
    }
    return text;
}

}  // namespace orders::test
