/*
 * Drives TLumenoCheckoutConn against a scripted HTTP server and the test database. Requests go
 * through chama, and the tests then compare the returned text, the out-parameters status and
 * retorno, and the rows left in INTEGRACAO_LOG. The base fixture supplies the integration, its
 * resources and a fixed clock; the SetUp here adds a stored token and two addresses, one that
 * fails and one that succeeds. A later call can resolve the pending log row of an earlier one, so
 * the order of calls inside a test is part of what it checks.
 */
#include "CheckoutTestSupport.h"

#include "orders/checkout/TLumenoCheckoutConn.h"
#include "platform/net/Json.h"

namespace orders {
namespace {

using platform::net::JsonObject;
using platform::net::testing::ScriptedReply;

class CheckoutConn : public test::CheckoutTest {
  protected:
    void SetUp() override {
        CheckoutTest::SetUp();
        // The spaces around the token show whether it is trimmed before use. The expiry is NULL
        // and the token still goes out as "Bearer tok", so RequestJson sends what is stored and
        // leaves renewal to the operations built on it.
        sess().execute(
            QStringLiteral("UPDATE ORVEK_MAT.INTEGRACAO_API SET TOKEN = ' tok ', "
                           "VALIDADE_TOKEN = NULL"));
        checkout.server().route("*", "/falha", ScriptedReply::json(500, R"({"erro":1})"));
        checkout.server().route("*", "/certo", ScriptedReply::json(200, R"({"ok":1})"));
    }
    // One call of resource `recurso`, path `caminho`, key `chave`, operation `letra`.
    QString chama(const QString& recurso, const QString& caminho, const QString& chave,
                  const QString& letra = QStringLiteral("I")) {
        // A new connection object for each call: whatever a call must know of an earlier one, such
        // as a pending row, has to come from the database.
        TLumenoCheckoutConn conexao(nullptr);
        status = 0;
        // "b" stands before "a" and holds text where "a" holds a number, so the body sent and
        // logged must keep both order and types: {"b":"2","a":1}.
        return conexao.RequestJson(QString::number(kIntegracao), letra, caminho, recurso, chave,
                                   JsonObject{{QStringLiteral("b"), "2"}, {QStringLiteral("a"), 1}},
                                   QString(), status, retorno, letra, TAutenticacao::OAUTH2, false,
                                   true);
    }
    QVector<QVariantList> log() {
        return sess()
            .query(QStringLiteral("SELECT ID_INTEGRACAO_LOG, SITUACAO, RESOLVE_INTEGRACAO, "
                                  "NVL(ID_RESOLVE_INTEGRACAO, 0) FROM ORVEK_MAT.INTEGRACAO_LOG "
                                  "ORDER BY ID_INTEGRACAO_LOG"))
            .rows;
    }
    QVariantList ponteiro() {
        return row(
            QStringLiteral("SELECT NVL(PONTEIRO_INTEGRACAO, '-'), NVL(ULTIMA_MENSAGEM, '-') "
                           "FROM ORVEK_MAT.INTEGRACAO_RECURSO WHERE ID_INTEGRACAO_RECURSO = "
                           "2"));
    }
    // Out-parameters of the last chama call. status is zeroed before each call, while retorno
    // keeps its earlier text until RequestJson writes it.
    int status = 0;
    QString retorno;
};

// The resource is stored as CRIARLINKPAGAMENTO and called here under two other spellings, so the
// rows link up only if names match without regard to case.
TEST_F(CheckoutConn, AFailedCallIsResolvedByTheNextOfTheSameResourceWordAndKey) {
    const QString falha =
        chama(QStringLiteral("criarlinkpagamento"), QStringLiteral("falha"), QStringLiteral("1"));
    // The errorCode is "404" although the server answered 500. The real code comes through status
    // and the raw reply through retorno.
    EXPECT_EQ(
        falha,
        QStringLiteral(
            R"({"errorCode":"404","status":"Erro","message":"Erro ao executar {\"erro\":1}"})"));
    EXPECT_EQ(status, 500);
    EXPECT_EQ(retorno, QStringLiteral(R"({"erro":1})"));
    // Nothing pending before: the resource's pointer moves.
    EXPECT_EQ(ponteiro(), (QVariantList{"03/12/2026 09:30:00", "Integração com pendências"}));
    // Another key and another word resolve nothing.
    chama(QStringLiteral("CriarLinkPagamento"), QStringLiteral("falha"), QStringLiteral("2"));
    chama(QStringLiteral("CriarLinkPagamento"), QStringLiteral("falha"), QStringLiteral("1"),
          QStringLiteral("U"));
    // A second failure resolves the first and stays pending itself.
    chama(QStringLiteral("CriarLinkPagamento"), QStringLiteral("falha"), QStringLiteral("1"));
    // A success resolves the second; the pointer stays as it was.
    sess().execute(
        QStringLiteral("UPDATE ORVEK_MAT.INTEGRACAO_RECURSO SET PONTEIRO_INTEGRACAO = "
                       "'antes', ULTIMA_MENSAGEM = 'antes'"));
    EXPECT_EQ(
        chama(QStringLiteral("CriarLinkPagamento"), QStringLiteral("certo"), QStringLiteral("1")),
        QStringLiteral("OK"));
    EXPECT_EQ(retorno, QStringLiteral(R"({"ok":1})"));
    const auto rows = log();
    ASSERT_EQ(rows.size(), 5);
    // Ids come from the database, so the links are compared by position. Of the five calls, row 0
    // must point to row 3 and row 3 to row 4, while rows 1 and 2, with another key or letter, stay
    // pending with RESOLVE_INTEGRACAO at 1. A resolved row keeps its pending text in SITUACAO; the
    // flag drops to 0 and the link is filled.
    const auto id = [&rows](int i) { return rows[i][0].toLongLong(); };
    EXPECT_EQ(rows[0], (QVariantList{id(0), "Integração Pendente (Servidor)", 0, id(3)}));
    EXPECT_EQ(rows[1][2].toInt(), 1);
    EXPECT_EQ(rows[2][2].toInt(), 1);
    EXPECT_EQ(rows[3], (QVariantList{id(3), "Integração Pendente (Servidor)", 0, id(4)}));
    EXPECT_EQ(rows[4], (QVariantList{id(4), "Integração Concluida", 0, 0}));
    EXPECT_EQ(ponteiro(), (QVariantList{"antes", "antes"}));
    // The body and the reply are kept.
    EXPECT_EQ(row(QStringLiteral("SELECT JSON_ENVIO, JSON_RETORNO, MENSAGEM_RETORNO, CHAVE, "
                                 "TIMESTAMP_LOG FROM ORVEK_MAT.INTEGRACAO_LOG WHERE "
                                 "ID_INTEGRACAO_LOG = %1")
                      .arg(id(4))),
              (QVariantList{R"({"b":"2","a":1})", R"({"ok":1})", R"({"ok":1})", "1",
                            "03/12/2026 09:30:00"}));
}

TEST_F(CheckoutConn, OutcomesByStatus) {
    // The codes probe the edges of the ranges: 414 still counts as a client failure and 415 does
    // not, 511 still counts as a server failure and 512 does not. Unknown outcomes stay pending as
    // well.
    const struct {
        int status;
        const char* situacao;
        int pendente;
    } cases[] = {
        {201, "Integração Concluida", 0},           {302, "Integração Pendente (Cliente)", 1},
        {414, "Integração Pendente (Cliente)", 1},  {415, "ERRO DESCONHECIDO", 1},
        {511, "Integração Pendente (Servidor)", 1}, {512, "ERRO DESCONHECIDO", 1}};
    int chave = 100;
    for (const auto& c : cases) {
        checkout.server().route("*", "/s", ScriptedReply::json(c.status, "{}"));
        // Keys 101 to 106, one for each case, keep a call from resolving the row of the case
        // before it.
        chama(QStringLiteral("CriarLinkPagamento"), QStringLiteral("s"), QString::number(++chave));
        EXPECT_EQ(status, c.status);
        EXPECT_EQ(log().constLast()[1], QVariant(QString::fromUtf8(c.situacao))) << c.status;
        EXPECT_EQ(log().constLast()[2].toInt(), c.pendente) << c.status;
    }
    // No reply at all: status 0, unknown error, the bare message.
    checkout.stop();
    EXPECT_EQ(
        chama(QStringLiteral("CriarLinkPagamento"), QStringLiteral("s"), QStringLiteral("x")),
        QStringLiteral(R"({"errorCode":"404","status":"Erro","message":"Erro ao executar "})"));
    EXPECT_EQ(status, 0);
    EXPECT_EQ(log().constLast()[1], QVariant("ERRO DESCONHECIDO"));
}

TEST_F(CheckoutConn, AddressCredentialsAndResourceNames) {
    TLumenoCheckoutConn conexao(nullptr);
    const QString id = QString::number(kIntegracao);
    EXPECT_TRUE(conexao.RecursoHabilitado(id, QStringLiteral("criarLINKpagamento")));
    EXPECT_FALSE(conexao.RecursoHabilitado(id, QStringLiteral("Inexistente")));
    EXPECT_FALSE(conexao.RecursoHabilitado(QStringLiteral("99"), QStringLiteral("Token")));
    EXPECT_EQ(conexao.RetornaNomeServico(id, QStringLiteral("token")),
              QStringLiteral("api/public/v2/token"));
    // An unknown resource gives back its own name, not an empty text.
    EXPECT_EQ(conexao.RetornaNomeServico(id, QStringLiteral("Inexistente")),
              QStringLiteral("Inexistente"));
    const auto dados = conexao.LeDadosAPI(id);
    EXPECT_EQ(dados.url, checkout.baseUrl());  // the trailing "/" cut
    // Stored with a space on each side, which reading removes.
    EXPECT_EQ(dados.usuario, QStringLiteral("cliente-id"));
    EXPECT_EQ(dados.token, QStringLiteral("tok"));

    // The bearer token trimmed, the body with its type on a GET too.
    chama(QStringLiteral("ConsultarPagamentoIDLink"), QStringLiteral("/certo"), QStringLiteral("1"),
          QStringLiteral("G"));
    const auto r = checkout.server().requests().constLast();
    EXPECT_EQ(r.method, QByteArray("GET"));
    EXPECT_EQ(r.target, QByteArray("/certo"));
    EXPECT_EQ(r.header("Authorization"), QByteArray("Bearer tok"));
    EXPECT_EQ(r.header("Content-Type"), QByteArray("application/json"));
    EXPECT_EQ(r.body, QByteArray(R"({"b":"2","a":1})"));

    // The checkout follows redirects.
    checkout.server().route("*", "/velho", ScriptedReply::redirect(QStringLiteral("/certo"), 307));
    // "x" is not a configured resource and the call still succeeds, so RequestJson does not depend
    // on RecursoHabilitado. A 307 redirect keeps the method and body.
    EXPECT_EQ(chama(QStringLiteral("x"), QStringLiteral("velho"), QStringLiteral("1")),
              QStringLiteral("OK"));

    // A resource logged under no name writes nothing.
    const qsizetype before = log().size();
    chama(QString(), QStringLiteral("certo"), QStringLiteral("1"));
    EXPECT_EQ(log().size(), before);

    // An integration without address.
    sess().execute(QStringLiteral("UPDATE ORVEK_MAT.INTEGRACAO_API SET URL = NULL"));
    const QString semUrl =
        QStringLiteral(R"({"errorCode":"404","status":"Erro","message":"URL API não informado."})");
    EXPECT_EQ(
        chama(QStringLiteral("CriarLinkPagamento"), QStringLiteral("certo"), QStringLiteral("9")),
        semUrl);
    // No server sent this 500: it is set locally, the same error text fills the return value and
    // retorno, and the log classes the call as a server failure.
    EXPECT_EQ(status, 500);
    EXPECT_EQ(retorno, semUrl);
    EXPECT_EQ(log().constLast()[1], QVariant("Integração Pendente (Servidor)"));
}

}  // namespace
}  // namespace orders
