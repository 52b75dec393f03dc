// The host routines and views the order list reads for every listed order, through a real
// connection, on rows made by the order-list builders.
#include "TestDatabase.h"
#include "hostdb/core/PackageRegistry.h"
#include "hostdb/schema/Builders.h"
#include "hostdb/schema/OrderListBuilders.h"
#include "hostdb/schema/SampleDatabase.h"

#include <QTemporaryDir>

namespace hostdb::test {
namespace {

using B = OrderListBuilders;

// Works with company 7, whose commercial setting for the connected user is made before each test.
// The helpers wrap one host routine each, so the tests vary just the values that matter to them.
class OrderEntryRoutines : public HostDbTest {
  protected:
    void SetUp() override { B::commercialSetting(conn(), 7, TestCredentials::user()); }
    // No row and a null column both come back as a null QVariant, so a test that expects null
    // cannot tell the two apart.
    QVariant value(const QString& sql, const Binds& binds = {}) {
        return conn().query(sql, binds).rows.value(0).value(0);
    }
    QVariant clientName(qlonglong cliente, int empresa) {
        return value(QStringLiteral("SELECT ORVEK_FIN.PKG_CLIENTE.RETORNA_NOME_CLIENTE(:C, :E) "
                                    "FROM DUAL"),
                     {{QStringLiteral("C"), cliente}, {QStringLiteral("E"), empresa}});
    }
    // Only the order changes between calls. The other arguments are fixed, so a different count
    // must come from the order's items and their log rows.
    QVariant awaitingRelease(qlonglong pedido) {
        return value(QStringLiteral("SELECT ORVEK_VEN.PKG_ITEM_PEDIDO.AGUARDANDO_LIBERACAO_PRECO("
                                    ":P, 1, 7, 1, 1, SYSDATE, 1, 1, 1, NULL, 0) FROM DUAL"),
                     {{QStringLiteral("P"), pedido}});
    }
    // Writes one log row for an item: liberacao 0 records that a release was asked for, 1 that it
    // was granted. The id has to differ for each row, also when two rows concern the same item.
    void log(qlonglong id, qlonglong item, int liberacao) {
        B::row(conn(), QStringLiteral("ORVEK_VEN.ITEM_PEDIDO_LOG"),
               {{QStringLiteral("ID_ITEM_PEDIDO_LOG"), id},
                {QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"), item},
                {QStringLiteral("LIBERACAO"), liberacao}});
    }
};

TEST_F(OrderEntryRoutines, ClientNameFollowsTheCompanysChoiceOfName) {
    // This client gets a company name and no trade name, to exercise the fallback.
    B::Client semFantasia;
    semFantasia.codigo = 950;
    semFantasia.razaoSocial = QStringLiteral("SO RAZAO LTDA");
    B::client(conn(), semFantasia);
    // No choice: the trade name, the company name when there is none.
    EXPECT_EQ(clientName(B::kCliente, 7), QVariant(QStringLiteral("MERCADO CENTRAL")));
    EXPECT_EQ(clientName(950, 7), QVariant(QStringLiteral("SO RAZAO LTDA")));
    // With 'R' company 7 asks for the company name, so the same client changes from MERCADO
    // CENTRAL to MERCADO CENTRAL LTDA.
    B::salesParameters(conn(), 7, {{QStringLiteral("TIPO_NOME_CLIENTE"), QStringLiteral("R")}});
    EXPECT_EQ(clientName(B::kCliente, 7), QVariant(QStringLiteral("MERCADO CENTRAL LTDA")));
    // An unknown client gives null and raises no error.
    EXPECT_TRUE(clientName(999999, 7).isNull());
    // The fixed result comes last because it replaces the routine's own answer for the calls that
    // follow.
    conn().packages().setFixedResult(QStringLiteral("ORVEK_FIN.PKG_CLIENTE.RETORNA_NOME_CLIENTE"),
                                     QStringLiteral("NOME DO TESTE"));
    EXPECT_EQ(clientName(B::kCliente, 7), QVariant(QStringLiteral("NOME DO TESTE")));
}

TEST_F(OrderEntryRoutines, FactorIsTheQuantityUntilATestSetsIt) {
    // The third argument, 12.5, is the quantity, and it comes back unchanged as the factor until a
    // fixed result replaces it.
    const QString sql =
        QStringLiteral("SELECT ORVEK_VEN.PKG_ITEM_PRECO.CALCULA_FATOR(1, 901, 12.5) FROM DUAL");
    EXPECT_DOUBLE_EQ(value(sql).toDouble(), 12.5);
    conn().packages().setFixedResult(QStringLiteral("ORVEK_VEN.PKG_ITEM_PRECO.CALCULA_FATOR"), 3);
    EXPECT_DOUBLE_EQ(value(sql).toDouble(), 3);
}

TEST_F(OrderEntryRoutines, AwaitingReleaseCountsItemsAskedAndNotGranted) {
    B::Order order;
    order.id = 700;
    order.empresa = 7;
    B::order(conn(), order);
    for (qlonglong id : {701, 702, 703}) {
        B::Item item;
        item.id = id;
        item.pedido = 700;
        item.quantidade = 10;
        B::item(conn(), item);
    }
    // Items without any log row do not count, so three fresh items give 0.
    EXPECT_EQ(awaitingRelease(700).toInt(), 0);
    log(1, 701, 0);  // asked
    log(2, 702, 0);  // asked and granted
    log(3, 702, 1);
    log(4, 703, 1);  // granted without asking
    // Item 701 was asked for and not granted, so it counts. Item 702 has a grant after its request
    // and 703 has no request, so both drop out and 1 remains. The count is of items, not of the
    // four log rows.
    EXPECT_EQ(awaitingRelease(700).toInt(), 1);
    conn().packages().setFixedResult(
        QStringLiteral("ORVEK_VEN.PKG_ITEM_PEDIDO.AGUARDANDO_LIBERACAO_PRECO"), 4);
    EXPECT_EQ(awaitingRelease(700).toInt(), 4);
}

TEST_F(OrderEntryRoutines, PermittedCompaniesAreTheCurrentUsers) {
    const QString sql =
        QStringLiteral("SELECT COUNT(*) FROM ORVEK.EMPRESAS_PERMITIDAS WHERE CODIGO_EMPRESA = 7");
    EXPECT_EQ(value(sql).toInt(), 1);
    // The same statement runs on a second connection under another user, so a different count can
    // come only from who is connected.
    auto other = db.connect(TestCredentials::otherUser(), TestCredentials::otherPassword());
    EXPECT_EQ(other->query(sql).rows.value(0).value(0).toInt(), 0);
    // The link is written through the first connection and read through the second, so the view
    // must pick up new links without a reconnect.
    Builders::userCompany(conn(), TestCredentials::otherUser(), 7);
    EXPECT_EQ(other->query(sql).rows.value(0).value(0).toInt(), 1);
}

// The stand-in host's sample database lists one order in each situation for company 1.
TEST(OrderEntrySample, SampleOrdersCoverEverySituation) {
    // Declared before the connection so that it is destroyed after it: the connection closes
    // before the directory with the database files is removed.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    SampleSettings settings = TestCredentials::settings();
    // Must be set before the database is created, because the settings are read while the sample
    // rows are written.
    settings.orderEntryOrders = true;
    ASSERT_TRUE(createSampleDatabase(dir.path(), settings));
    auto conn = Connection::open(dir.path(), TestCredentials::user(), TestCredentials::password());
    enableUserRole(*conn);
    // The range covers eight order numbers and the expected groups add up to eight (3 + 1 + 1 + 1
    // + 1 + 1), so a missing order would show. The sorting makes the list below comparable as a
    // whole.
    const ResultSet rows = conn->query(QStringLiteral(
        "SELECT SITUACAO, FECHADO, COUNT(*) FROM ORVEK_VEN.PEDIDO WHERE CODIGO_EMPRESA = 1 "
        "AND SEQUENCIAL_PEDIDO BETWEEN 20001 AND 20008 GROUP BY SITUACAO, FECHADO "
        "ORDER BY SITUACAO, FECHADO"));
    // Each group becomes one short text of SITUACAO, FECHADO, 'x' and the count: 'A1x3' means
    // three orders with situation A and FECHADO 1.
    QStringList seen;
    for (const QVariantList& row : rows.rows)
        seen << row[0].toString() + row[1].toString() + QLatin1Char('x') + row[2].toString();
    EXPECT_EQ(seen, (QStringList{QStringLiteral("A1x3"), QStringLiteral("C1x1"),
                                 QStringLiteral("E0x1"), QStringLiteral("E1x1"),
                                 QStringLiteral("F1x1"), QStringLiteral("R1x1")}));
}

}  // namespace
}  // namespace hostdb::test
