/*
 * Runs the four checkout operations, which create, query, void and delete a payment link, from the
 * order in the database through HTTP to the rows they leave behind. The helpers call an operation
 * by order number and read back the order's card columns and its transaction history, and the
 * tests compare these with the requests the local server received. State builds up within a test:
 * the link id stored by a creation is what the query and deletion use, and the order number and
 * paid amount stored by a query are what the void uses. Refusals are checked by their message and,
 * in several tests, by the absence of any request.
 */
#include "CheckoutTestSupport.h"

#include "frame/datamodule/DataModuleLibrary.h"
#include "hostdb/core/PackageRegistry.h"
#include "hostdb/schema/SatelliteBuilders.h"
#include "orders/checkout/TCieloCheckout.h"
#include "platform/net/Json.h"

namespace orders {
namespace {

using hostdb::SatelliteBuilders;
using platform::net::testing::ScriptedReply;

class CheckoutOperations : public test::CheckoutTest {
  protected:
    QString criar(int pedido = kPedido) { return op(&TCieloCheckout::CriarLinkPagamento, pedido); }
    QString excluir(int pedido = kPedido) {
        return op(&TCieloCheckout::ExcluirLinkPagamento, pedido);
    }
    QString consultar(int pedido = kPedido) {
        return op(&TCieloCheckout::ConsultarPagamentoIDLink, pedido);
    }
    QString cancelar(int pedido = kPedido) {
        return op(&TCieloCheckout::CancelarTransacao, pedido);
    }
    // Takes the operation as a member pointer so that one helper serves all four. Each call gets a
    // new TCieloCheckout, so nothing carries over in memory, and retorno starts as "anterior" so
    // that an operation which leaves it untouched can be told from one that clears it.
    QString op(QString (TCieloCheckout::*operacao)(const QString&, QString&), int pedido) {
        TCieloCheckout cielo(nullptr);
        retorno = QStringLiteral("anterior");
        return (cielo.*operacao)(QString::number(pedido), retorno);
    }
    QVariantList pedidoCartao(int pedido = kPedido) {
        // The column order matters to callers that index the result: [0] is the link id and [4] is
        // CARTAO_SITUACAO. NULL reads as "-".
        return row(QStringLiteral("SELECT NVL(ID_LINK, '-'), NVL(URL_LINK, '-'), "
                                  "NVL(ORDER_NUMBER_LINK, '-'), NVL(SITUACAO, '-'), "
                                  "NVL(CARTAO_SITUACAO, '-') FROM ORVEK_VEN.PEDIDO WHERE "
                                  "SEQUENCIAL_PEDIDO = %1")
                       .arg(pedido));
    }
    // The history rows of the order: operation, amount, status, link.
    QVector<QVariantList> historico(int pedido = kPedido) {
        // Ordered by id, so constLast() is the newest row provided that rows inserted by hand have
        // lower ids. A NULL amount reads as -1, which keeps it apart from a real amount of 0.
        return sess()
            .query(QStringLiteral("SELECT OPERACAO, NVL(VALOR, -1), STATUS, "
                                  "NVL(LINK_PREAUTORIZACAO, '-') FROM "
                                  "ORVEK_VEN.HISTORICO_TRANSACAO_CARTAO WHERE SEQUENCIAL_PEDIDO = "
                                  "%1 ORDER BY ID_HISTORICO_TRANSACAO_CARTAO")
                       .arg(pedido))
            .rows;
    }
    // The reply text of the last operation, also printed when an assertion on its result fails.
    QString retorno;
};

TEST_F(CheckoutOperations, ALinkIsCreatedPaidVoidedAndDeleted) {
    // Recording has to start before the first operation, because the replication check further
    // down reads the calls of the whole test.
    db.database().packages().setRecording(true);
    // ASSERT rather than EXPECT: every later step needs the link created here.
    ASSERT_EQ(criar(), QStringLiteral("OK")) << retorno.toStdString();
    EXPECT_TRUE(retorno.contains(QStringLiteral("\"id\":\"link-1\"")));
    EXPECT_EQ(pedidoCartao(),
              (QVariantList{"link-1", "https://checkout.example/link-1", "-", "E", "P"}));
    ASSERT_EQ(historico().size(), 1);
    // The amount is the item total plus 10 percent: 20 x 45.50 + 4 x 10 = 950, and 950 x 1.10 =
    // 1045.
    EXPECT_EQ(historico()[0], (QVariantList{"A", 1045.0, 1, "https://checkout.example/link-1"}));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM ORVEK_VEN.NOTIFICACAO_LINK_PGTO WHERE "
                                    "SEQUENCIAL_PEDIDO = 8001")),
              QVariant(1));
    // The token came with Basic and was stored with its expiry.
    EXPECT_EQ(row(QStringLiteral("SELECT TOKEN, TO_CHAR(VALIDADE_TOKEN, 'DD/MM/YYYY HH24:MI') "
                                 "FROM ORVEK_MAT.INTEGRACAO_API WHERE ID_INTEGRACAO_API = 7")),
              (QVariantList{checkout.lastToken(), "03/12/2026 09:50"}));

    // The payment is given in cents and differs from the order's 1045 on purpose: the history must
    // show 100100 / 100 = 1001, the amount in the reply, not one recalculated from the items.
    checkout.setPayment(QStringLiteral("link-1"), QStringLiteral("Paid"), 100100,
                        QStringLiteral("ORD-77"));
    ASSERT_EQ(consultar(), QStringLiteral("OK")) << retorno.toStdString();
    EXPECT_EQ(pedidoCartao(),
              (QVariantList{"link-1", "https://checkout.example/link-1", "ORD-77", "A", "A"}));
    EXPECT_EQ(historico().constLast(), (QVariantList{"P", 1001.0, 2, "-"}));

    ASSERT_EQ(cancelar(), QStringLiteral("OK")) << retorno.toStdString();
    // The void has no titles to add up here, so its history row repeats the paid amount of 1001.
    // Only the card status is checked, at index 4.
    EXPECT_EQ(pedidoCartao()[4], QVariant("C"));
    EXPECT_EQ(historico().constLast(), (QVariantList{"C", 1001.0, 5, "-"}));

    ASSERT_EQ(excluir(), QStringLiteral("OK")) << retorno.toStdString();
    // Deleting clears the link id and address but keeps the order number and both statuses. Its
    // history row carries no amount, hence the -1.
    EXPECT_EQ(pedidoCartao(), (QVariantList{"-", "-", "ORD-77", "A", "C"}));
    EXPECT_EQ(historico().constLast(), (QVariantList{"C", -1.0, 5, "-"}));
    EXPECT_EQ(historico().size(), 4);

    // The payments query ran in the host's replication mode.
    QStringList replicacao;
    // Other package calls are recorded too, so only those of the replication package are kept. One
    // enable followed by one disable across all four operations means that a single operation
    // switches the mode, and switches it back.
    for (const auto& call : db.database().packages().recordedCalls()) {
        if (call.name.startsWith(QLatin1String("ORVEK.PKG_RPL."))) replicacao << call.name;
    }
    EXPECT_EQ(replicacao, (QStringList{"ORVEK.PKG_RPL.ENABLE_REPLICATION_MODE",
                                       "ORVEK.PKG_RPL.DISABLE_REPLICATION_MODE"}));
    // Compares the whole traffic, in order, with a stored text. requests() masks the credentials
    // and the token, which would otherwise differ from run to run.
    test::ExpectGolden(QStringLiteral("checkout_requests"), requests());

    // Every call is logged except the token's, each resolved as it went.
    const auto log = sess().query(QStringLiteral(
        "SELECT R.NOME_RECURSO, L.IDENTIFICADOR, L.CHAVE, L.SITUACAO, L.RESOLVE_INTEGRACAO FROM "
        "ORVEK_MAT.INTEGRACAO_LOG L, ORVEK_MAT.INTEGRACAO_RECURSO R WHERE "
        "R.ID_INTEGRACAO_RECURSO = L.ID_INTEGRACAO_RECURSO ORDER BY L.ID_INTEGRACAO_LOG"));
    // The resource names appear as stored in the table, not as the code spells them, and
    // IDENTIFICADOR is the word for the kind of operation. A 0 in the last column means that
    // nothing is left pending.
    EXPECT_EQ(log.rows,
              (QVector<QVariantList>{
                  {"CRIARLINKPAGAMENTO", "INCLUSÃO", "8001", "Integração Concluida", 0},
                  {"consultarpagamentoidlink", "CONSULTA", "8001", "Integração Concluida", 0},
                  {"CancelarTransacao", "ALTERAÇÃO", "8001", "Integração Concluida", 0},
                  {"ExcluirLinkPagamento", "EXCLUSÃO", "8001", "Integração Concluida", 0}}));
    // The log never holds the token.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM ORVEK_MAT.INTEGRACAO_LOG WHERE "
                                    "JSON_RETORNO LIKE '%access_token%'")),
              QVariant(0));
}

// Fixes the order of the checks: the order must exist, then its species must be set up for this
// checkout, then a link must be present. A number of 0 and a text that is not a number both count
// as an order not found.
TEST_F(CheckoutOperations, TheOrderAndItsSpeciesAreCheckedFirst) {
    EXPECT_EQ(op(&TCieloCheckout::CriarLinkPagamento, 0),
              QStringLiteral("Pedido não foi encontrado, Verifique."));
    TCieloCheckout cielo(nullptr);
    QString r;
    EXPECT_EQ(cielo.ConsultarPagamentoIDLink(QStringLiteral("abc"), r),
              QStringLiteral("Pedido não foi encontrado, Verifique."));
    // Differs from the fixture's own species in the fourth argument, 2 instead of 1, which is
    // enough for it to be refused.
    SatelliteBuilders::paymentSpecies(sess(), 31, QStringLiteral("CT"), 2, kIntegracao);
    pedido(8002, 31);
    // Order 8002 has no link either, so the species message from the deletion and the query shows
    // that the species is checked before the link.
    for (auto operacao :
         {&TCieloCheckout::CriarLinkPagamento, &TCieloCheckout::ExcluirLinkPagamento,
          &TCieloCheckout::ConsultarPagamentoIDLink, &TCieloCheckout::CancelarTransacao}) {
        EXPECT_EQ(op(operacao, 8002),
                  QStringLiteral("Espécie de Cobrança não configurada para Checkout Cielo, "
                                 "Verifique."));
    }
    EXPECT_EQ(excluir(), QStringLiteral("ID Link Checkout Cielo não localizado, Verifique."));
    EXPECT_EQ(consultar(), QStringLiteral("ID Link Checkout Cielo não localizado, Verifique."));
    // Not even a token was requested, though none is stored at this point.
    EXPECT_TRUE(checkout.server().requests().isEmpty());
}

TEST_F(CheckoutOperations, TheVoidSendsTheInvoiceTotalWhenItIsSmaller) {
    sess().execute(
        QStringLiteral("UPDATE ORVEK_VEN.PEDIDO SET ORDER_NUMBER_LINK = 'ORD 9/1', "
                       "CARTAO_SITUACAO = 'A' WHERE SEQUENCIAL_PEDIDO = 8001"));
    SatelliteBuilders::CardHistory h;
    h.id = 0;  // below every id the sequence hands out
    h.pedido = kPedido;
    h.operacao = QStringLiteral("P");
    h.valor = 1001.0;
    h.status = 2;
    SatelliteBuilders::cardHistory(sess(), h);
    // The two titles add up to 750.25, below the 1001 paid, so the void asks for 75025 cents. The
    // "/" in the order number must be encoded, or it would split the path into another segment.
    SatelliteBuilders::receivable(sess(), 1, kPedido, 600);
    SatelliteBuilders::receivable(sess(), 2, kPedido, 150.25);
    ASSERT_EQ(cancelar(), QStringLiteral("OK")) << retorno.toStdString();
    // A value from a reply goes into the path encoded.
    EXPECT_EQ(checkout.server().requests().constLast().target,
              QByteArray("/api/public/v2/orders/ORD%209%2F1/void?amount=75025"));
    EXPECT_EQ(historico().constLast(), (QVariantList{"C", 750.25, 5, "-"}))
        << historico().constLast()[0].toString().toStdString() << " "
        << historico().constLast()[1].toString().toStdString() << " "
        << historico().constLast()[2].toString().toStdString();

    // A larger invoice total, and a cancelled transaction, are refused before any request.
    const qsizetype before = checkout.server().requests().size();
    // The void above left the status at 'C', which would trigger the other refusal first. With the
    // third title the total is 1750.25, more than the 1001 paid.
    sess().execute(QStringLiteral("UPDATE ORVEK_VEN.PEDIDO SET CARTAO_SITUACAO = 'A'"));
    SatelliteBuilders::receivable(sess(), 3, kPedido, 1000);
    EXPECT_EQ(cancelar(), QStringLiteral("O Valor Total da Nota Fiscal é maior que o Valor enviado "
                                         "para Pagamento Cartão de Crédito, Verifique."));
    // The total is still too large here, so getting this message shows that the cancelled status
    // is checked before the amounts.
    sess().execute(QStringLiteral("UPDATE ORVEK_VEN.PEDIDO SET CARTAO_SITUACAO = 'C'"));
    EXPECT_EQ(cancelar(),
              QStringLiteral("A Transação já está cancelado no sistema Cielo, Verifique."));
    EXPECT_EQ(checkout.server().requests().size(), before);
}

TEST_F(CheckoutOperations, AVoidWithoutTitlesOrOrderNumberSendsTheBarePath) {
    SatelliteBuilders::CardHistory h;
    h.id = 0;  // below every id the sequence hands out
    h.pedido = kPedido;
    h.operacao = QStringLiteral("P");
    h.valor = 10.0;
    h.status = 2;
    SatelliteBuilders::cardHistory(sess(), h);
    ASSERT_EQ(cancelar(), QStringLiteral("OK")) << retorno.toStdString();
    // With no order number the path segment stays empty, and with no titles the amount parameter
    // is left out altogether, although the history holds a paid amount of 10.
    EXPECT_EQ(checkout.server().requests().constLast().target,
              QByteArray("/api/public/v2/orders//void"));
}

TEST_F(CheckoutOperations, ALinkThatNoLongerExistsReadsAsExpiredUnlessTheAuthorizationIsCurrent) {
    // The delivery date set here and the validity set below, 2 December at 10:00, both lie before
    // the fixed clock of 3 December at 09:30, so the authorization has run out.
    sess().execute(
        QStringLiteral("UPDATE ORVEK_VEN.PEDIDO SET ID_LINK = 'sumiu', "
                       "ORDER_NUMBER_LINK = 'ORD-1', DATA_ENTREGA = TO_DATE("
                       "'01/12/2026', 'DD/MM/YYYY') WHERE SEQUENCIAL_PEDIDO = 8001"));
    SatelliteBuilders::CardHistory h;
    h.id = 0;  // below every id the sequence hands out
    h.pedido = kPedido;
    h.operacao = QStringLiteral("A");
    h.valor = 1001.0;
    h.status = 1;
    h.vigencia = QDateTime(QDate(2026, 12, 2), QTime(10, 0));
    SatelliteBuilders::cardHistory(sess(), h);
    // The stand-in answers 404 with an empty body for a link it does not know.
    ASSERT_EQ(consultar(), QStringLiteral("OK")) << retorno.toStdString();
    // This reply is built locally, with the clock's time as its dates, and then handled like a
    // real one: "EXPIRED" gives code 4 and price "0" gives an amount of 0. Its empty order number
    // does not overwrite the stored ORD-1.
    EXPECT_EQ(retorno, QStringLiteral(
                           R"({"$id":"1","productId":"","createdDate":"2026-12-03T09:30:00.000Z",)"
                           R"("orders":[{"$id":"2","orderNumber":"","createdDate":)"
                           R"("2026-12-03T09:30:00.000Z","payment":{"$id":"3","price":"0",)"
                           R"("numberOfPayments":"1","createdDate":"2026-12-03T09:30:00.000Z",)"
                           R"("status":"EXPIRED"}}]})"));
    EXPECT_EQ(pedidoCartao(), (QVariantList{"sumiu", "-", "ORD-1", "C", "C"}));
    EXPECT_EQ(historico().constLast(), (QVariantList{"C", 0.0, 4, "-"}))
        << historico().constLast()[0].toString().toStdString() << " "
        << historico().constLast()[1].toString().toStdString() << " "
        << historico().constLast()[2].toString().toStdString() << " " << historico().size();
    // The operation returned OK, but the log keeps the HTTP outcome, and a 404 is a client
    // failure.
    EXPECT_EQ(scalar(QStringLiteral("SELECT SITUACAO FROM ORVEK_MAT.INTEGRACAO_LOG WHERE "
                                    "IDENTIFICADOR = 'CONSULTA'")),
              QVariant(QStringLiteral("Integração Pendente (Cliente)")));

    // While the authorization is still current the same reply is an error.
    sess().execute(
        QStringLiteral("UPDATE ORVEK_VEN.HISTORICO_TRANSACAO_CARTAO SET "
                       "VIGENCIA_AUTORIZACAO = TO_DATE('05/12/2099', 'DD/MM/YYYY')"));
    // The update above has no WHERE, so it also moves the validity of the row the first query
    // added. The count must then stay the same, since an error stores nothing.
    const int antes = historico().size();
    EXPECT_EQ(
        consultar(),
        QStringLiteral(R"({"errorCode":"404","status":"Erro","message":"Erro ao executar "})"));
    EXPECT_EQ(historico().size(), antes);
}

TEST_F(CheckoutOperations, StatusesThatStoreNothingAndRefusals) {
    ASSERT_EQ(criar(), QStringLiteral("OK"));
    // The row counts are cumulative and start from the one written by the creation, so the order
    // of the cases matters. Pending, the unrecognised "Não Finalizado" and the recognised "NÃO
    // FINALIZADO" add no row and leave the status of the previous case; Denied and Chargeback each
    // add one.
    const struct {
        const char* status;
        int historyRows;
        const char* cartao;
    } cases[] = {{"paid", 2, "A"},           {"Não Finalizado", 2, "A"}, {"Pending", 2, "A"},
                 {"NÃO FINALIZADO", 2, "A"}, {"Denied", 3, "R"},         {"Chargeback", 4, "C"}};
    for (const auto& c : cases) {
        checkout.setPayment(QStringLiteral("link-1"), QString::fromUtf8(c.status), 500,
                            QStringLiteral("ORD-1"));
        EXPECT_EQ(consultar(), QStringLiteral("OK")) << c.status;
        EXPECT_EQ(historico().size(), c.historyRows) << c.status;
        EXPECT_EQ(pedidoCartao()[4], QVariant(c.cartao)) << c.status;
    }
}

TEST_F(CheckoutOperations, UnconfiguredResources) {
    // Resources 2 to 5 are the four operations; the token's, number 1, stays, so the results below
    // do not come from a missing token service.
    sess().execute(
        QStringLiteral("DELETE FROM ORVEK_MAT.INTEGRACAO_RECURSO WHERE "
                       "ID_INTEGRACAO_RECURSO IN (2, 3, 4, 5)"));
    sess().execute(
        QStringLiteral("UPDATE ORVEK_VEN.PEDIDO SET ID_LINK = 'link-9', URL_LINK = "
                       "'u', CARTAO_SITUACAO = 'P'"));
    const QString vazio = QStringLiteral("Retorno da API vazio. Por favor verifique.");
    EXPECT_EQ(criar(), vazio);
    EXPECT_EQ(consultar(), vazio);
    EXPECT_EQ(cancelar(), vazio);
    EXPECT_TRUE(historico().isEmpty());
    // The deletion clears the link here and records it.
    EXPECT_EQ(excluir(), QStringLiteral("OK"));
    // The initial "anterior" is gone, so the deletion clears retorno even when it calls no
    // service.
    EXPECT_TRUE(retorno.isEmpty());
    EXPECT_EQ(pedidoCartao(), (QVariantList{"-", "-", "-", "A", "C"}));
    EXPECT_EQ(historico(), (QVector<QVariantList>{{"C", -1.0, 5, "-"}}));
    // The first deletion removed the link id, so a second one stops at the link check and adds no
    // history.
    EXPECT_EQ(excluir(), QStringLiteral("ID Link Checkout Cielo não localizado, Verifique."));
    EXPECT_TRUE(checkout.server().requests().isEmpty());
}

TEST_F(CheckoutOperations, TheTokenIsRenewedOnlyWhenItExpired) {
    // A current token is used as stored.
    sess().execute(
        QStringLiteral("UPDATE ORVEK_MAT.INTEGRACAO_API SET TOKEN = 'velho', "
                       "VALIDADE_TOKEN = TO_DATE('04/12/2026', 'DD/MM/YYYY')"));
    EXPECT_NE(criar(), QStringLiteral("OK"));  // the stand-in never handed it out
    // A single request means that no token was asked for: the stored expiry, 4 December, is later
    // than the fixed clock.
    ASSERT_EQ(checkout.server().requests().size(), 1);
    EXPECT_EQ(checkout.server().requests()[0].header("Authorization"), QByteArray("Bearer velho"));

    // An expired one, with the token service failing: the operation goes on with the old one.
    sess().execute(
        QStringLiteral("UPDATE ORVEK_MAT.INTEGRACAO_API SET VALIDADE_TOKEN = "
                       "TO_DATE('01/12/2026', 'DD/MM/YYYY')"));
    // A failed renewal is not fatal. The creation still goes out with "velho", and the error text
    // comes from that request being rejected.
    checkout.server().route("POST", "/api/public/v2/token", ScriptedReply::json(500, "{}"));
    EXPECT_TRUE(criar().contains(QStringLiteral("Erro ao executar")));
    EXPECT_EQ(checkout.server().requests().constLast().header("Authorization"),
              QByteArray("Bearer velho"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT TOKEN FROM ORVEK_MAT.INTEGRACAO_API")),
              QVariant("velho"));

    // A token service answering outside 200..299 without failing, or not configured at all.
    checkout.server().route("POST", "/api/public/v2/token", ScriptedReply::json(101, "{}"));
    // Unlike the 500 above, this answer stops the operation, because the request itself did not
    // fail and yet brought no token.
    EXPECT_EQ(criar(), QStringLiteral("Falha ao gerar o Token de Autenticação."));
    sess().execute(
        QStringLiteral("DELETE FROM ORVEK_MAT.INTEGRACAO_RECURSO WHERE NOME_RECURSO = "
                       "'Token'"));
    EXPECT_EQ(criar(), QStringLiteral("Falha ao gerar o Token de Autenticação."));
}

TEST_F(CheckoutOperations, MalformedRepliesEndWithAFailureAndStoreNothing) {
    // Every reply has status 200, so the failure comes from reading the body. In order: the root
    // is an array, price is missing, price is not a whole number, and the date cannot be parsed.
    const struct {
        QByteArray body;
        const char* fragment;
    } cases[] = {
        {"[1,2]", "não é um objeto JSON"},
        {R"({"id":"x","shortUrl":"u"})", "\"price\""},
        {R"({"id":"x","shortUrl":"u","price":"doze"})", "\"price\" não inteiro"},
        {R"({"id":"x","shortUrl":"u","price":1,"expirationDate":"ontem"})", "expirationDate"},
    };
    for (const auto& c : cases) {
        checkout.server().route("POST", "/api/public/v1/products",
                                ScriptedReply::json(200, c.body));
        EXPECT_TRUE(criar().contains(QString::fromUtf8(c.fragment))) << c.body.constData();
        // The id and shortUrl are readable in the last three cases, but neither the link nor a
        // history row may remain when a later field is bad.
        EXPECT_TRUE(historico().isEmpty());
        EXPECT_EQ(pedidoCartao()[0], QVariant("-"));
    }
}

TEST_F(CheckoutOperations, AWrongSessionPasswordGivesTheDatabasesMessage) {
    // The operations connect with the library's parameters and not through sess(), so only their
    // login fails. The database error comes back as the result text instead of leaving the
    // operation as an exception.
    frame::libraryDatabase()->Params().SetValues(QStringLiteral("PASSWORD"),
                                                 QStringLiteral("nao-e-esta"));
    const QString resultado = criar();
    EXPECT_TRUE(resultado.startsWith(QStringLiteral("ORA-01017"))) << resultado.toStdString();
    EXPECT_TRUE(checkout.server().requests().isEmpty());
}

TEST_F(CheckoutOperations, TheLinkBodyCountsCentsAndGramsAndCutsTheDescription) {
    // Sixty items: the description is cut at 512 characters, the link still made.
    for (int i = 0; i < 60; ++i) {
        // Ids from 81000 to 81059 stay clear of the fixture's two items, 80011 and 80012.
        hostdb::SatelliteBuilders::Item item;
        item.id = 81000 + i;
        item.pedido = kPedido;
        item.produto = 301;
        item.quantidade = 1;
        item.valorUnitario = 1;
        hostdb::SatelliteBuilders::item(sess(), item);
    }
    ASSERT_EQ(criar(), QStringLiteral("OK")) << retorno.toStdString();
    // The last request is the link's creation; the one for the token came before it.
    const auto request = checkout.server().requests().constLast();
    const auto body = platform::net::parseJson(request.body)->toObject();
    const QString descricao = body.find(QStringLiteral("description"))->toText();
    // Cut at 512 with the joining commas, then every "|," made "|".
    EXPECT_LT(descricao.size(), 512);
    // There are 62 items with the fixture's two, so at most 61 joining commas can be dropped after
    // the cut at 512.
    EXPECT_GT(descricao.size(), 512 - 62);
    EXPECT_FALSE(descricao.contains(QStringLiteral("|,")));
    // The product name is cut to its first 20 characters, so "RESFRIADA" ends as "RESFR".
    EXPECT_TRUE(descricao.startsWith(QStringLiteral("PICANHA BOVINA RESFR - ")));
    // In kilograms, 20 + 4 x 1.25 + 60 = 85, or 85000 grams: only the item with unit "U" is
    // multiplied by the product's net weight.
    EXPECT_EQ(body.find(QStringLiteral("weight"))->toText(), QStringLiteral("85000"));
    // The items add up to 910 + 40 + 60 = 1010, and 10 percent more makes 1111.00, or 111100
    // cents.
    EXPECT_EQ(body.find(QStringLiteral("price"))->toText(), QStringLiteral("111100"));
}

}  // namespace
}  // namespace orders
