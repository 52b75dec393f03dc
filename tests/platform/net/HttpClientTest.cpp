#include "platform/net/HttpClient.h"
#include "platform/net/PercentEncoding.h"
#include "platform/net/testing/LoopbackServer.h"
#include "platform/net/testing/TestCertificates.h"

#include <QElapsedTimer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace platform::net {
namespace {

using testing::LoopbackServer;
using testing::RecordedRequest;
using testing::ScriptedReply;
using testing::TestCertificates;

class HttpClientTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(server.start()) << server.errorText().toStdString(); }

    HttpRequest request(HttpMethod method, const QString& path) {
        HttpRequest r;
        r.method = method;
        r.url = server.baseUrl() + path;
        r.connectTimeoutMs = 5000;
        r.readTimeoutMs = 5000;
        return r;
    }
    RecordedRequest onlyRequest() {
        const QList<RecordedRequest> all = server.requests();
        EXPECT_EQ(all.size(), 1);
        return all.value(0);
    }

    LoopbackServer server;
};

TEST_F(HttpClientTest, EveryMethodSendsItsBodyWithItsContentType) {
    const struct {
        HttpMethod method;
        QByteArray name;
    } cases[] = {{HttpMethod::Get, "GET"},
                 {HttpMethod::Post, "POST"},
                 {HttpMethod::Put, "PUT"},
                 {HttpMethod::Delete, "DELETE"},
                 {HttpMethod::Patch, "PATCH"}};
    server.route("*", "/recurso", ScriptedReply::json(200, R"({"ok":true})"));
    for (const auto& c : cases) {
        server.clearRequests();
        HttpRequest r = request(c.method, QStringLiteral("/recurso"));
        r.body = QByteArray(R"({"b":"2","a":"1"})");
        r.contentType = "application/json";
        const HttpResponse response = send(r);
        ASSERT_TRUE(response.replied()) << response.transportError.toStdString();
        EXPECT_EQ(response.status, 200);
        EXPECT_EQ(response.body, QByteArray(R"({"ok":true})"));
        EXPECT_EQ(response.header("content-type"), QByteArray("application/json"));
        const RecordedRequest seen = onlyRequest();
        EXPECT_EQ(seen.method, c.name);
        EXPECT_EQ(seen.body, QByteArray(R"({"b":"2","a":"1"})")) << c.name.constData();
        EXPECT_EQ(seen.header("Content-Type"), QByteArray("application/json"))
            << c.name.constData();
    }
}

TEST_F(HttpClientTest, AGetWithoutBodySendsNoBodyAndTheHeadersOfItsOwnRequestOnly) {
    server.route("GET", "/a", ScriptedReply::text(200, "x"));
    HttpRequest first = request(HttpMethod::Get, QStringLiteral("/a"));
    first.headers.append(qMakePair(QByteArray("grupo"), QByteArray("7")));
    ASSERT_TRUE(send(first).succeeded());
    ASSERT_TRUE(send(request(HttpMethod::Get, QStringLiteral("/a"))).succeeded());
    const QList<RecordedRequest> seen = server.requests();
    ASSERT_EQ(seen.size(), 2);
    EXPECT_EQ(seen[0].header("grupo"), QByteArray("7"));
    EXPECT_TRUE(seen[1].header("grupo").isEmpty());
    EXPECT_TRUE(seen[1].body.isEmpty());
    EXPECT_TRUE(seen[1].header("Content-Type").isEmpty());
    EXPECT_TRUE(seen[1].header("Authorization").isEmpty());
}

TEST_F(HttpClientTest, BasicGoesWithTheFirstRequestAndBearerCarriesTheToken) {
    // The route never challenges: the credentials must come unasked.
    server.route("*", "/auth", ScriptedReply::text(200, "ok"));
    HttpRequest basic = request(HttpMethod::Get, QStringLiteral("/auth"));
    basic.basic = BasicCredentials{QStringLiteral("usuário"), QStringLiteral("s3nh@:x")};
    ASSERT_TRUE(send(basic).succeeded());
    HttpRequest bearer = request(HttpMethod::Post, QStringLiteral("/auth"));
    bearer.bearerToken = QStringLiteral("tok-123");
    ASSERT_TRUE(send(bearer).succeeded());
    const QList<RecordedRequest> seen = server.requests();
    ASSERT_EQ(seen.size(), 2);
    EXPECT_EQ(seen[0].header("Authorization"),
              "Basic " + QStringLiteral("usuário:s3nh@:x").toUtf8().toBase64());
    EXPECT_EQ(seen[1].header("Authorization"), QByteArray("Bearer tok-123"));
}

TEST_F(HttpClientTest, AnErrorStatusComesBackWithItsBody) {
    server.route("GET", "/falha", ScriptedReply::json(404, R"({"message":"não achei"})"));
    const HttpResponse response = send(request(HttpMethod::Get, QStringLiteral("/falha")));
    EXPECT_TRUE(response.replied());
    EXPECT_FALSE(response.succeeded());
    EXPECT_EQ(response.status, 404);
    EXPECT_EQ(response.statusLine, QStringLiteral("HTTP/1.1 404 Not Found"));
    EXPECT_EQ(QString::fromUtf8(response.body), QStringLiteral(R"({"message":"não achei"})"));
}

TEST_F(HttpClientTest, TransportFailuresComeBackAsTextWithoutStatus) {
    // Refused: a port nothing listens on any more.
    LoopbackServer gone;
    ASSERT_TRUE(gone.start());
    const QString goneUrl = gone.baseUrl() + QStringLiteral("/x");
    gone.stop();
    HttpRequest refused = request(HttpMethod::Get, QString());
    refused.url = goneUrl;
    const HttpResponse r1 = send(refused);
    EXPECT_FALSE(r1.replied());
    EXPECT_EQ(r1.status, 0);
    EXPECT_FALSE(r1.transportError.isEmpty());

    // Closed without an answer.
    ScriptedReply closing;
    closing.closeWithoutReply = true;
    server.route("GET", "/fecha", closing);
    const HttpResponse r2 = send(request(HttpMethod::Get, QStringLiteral("/fecha")));
    EXPECT_FALSE(r2.replied());
    EXPECT_FALSE(r2.transportError.isEmpty());
}

TEST_F(HttpClientTest, TheReadTimeOutEndsAWaitForAnAnswer) {
    ScriptedReply slow = ScriptedReply::text(200, "tarde");
    slow.delayMs = 3000;
    server.route("GET", "/lento", slow);
    HttpRequest r = request(HttpMethod::Get, QStringLiteral("/lento"));
    r.readTimeoutMs = 200;
    QElapsedTimer clock;
    clock.start();
    const HttpResponse response = send(r);
    EXPECT_FALSE(response.replied());
    EXPECT_EQ(response.transportError, QStringLiteral("Read timed out."));
    EXPECT_LT(clock.elapsed(), 2500);

    // A reply within the time-out is read.
    slow.delayMs = 50;
    server.route("GET", "/lento", slow);
    r.readTimeoutMs = 2000;
    EXPECT_TRUE(send(r).succeeded());
}

TEST_F(HttpClientTest, RedirectsAreFollowedOnlyWhenAsked) {
    server.route("GET", "/velho", ScriptedReply::redirect(QStringLiteral("/novo?x=1")));
    server.route("GET", "/novo", ScriptedReply::text(200, "novo"));
    HttpRequest r = request(HttpMethod::Get, QStringLiteral("/velho"));
    const HttpResponse kept = send(r);
    EXPECT_EQ(kept.status, 302);
    EXPECT_EQ(kept.header("Location"), QByteArray("/novo?x=1"));
    r.followRedirects = true;
    const HttpResponse followed = send(r);
    EXPECT_EQ(followed.status, 200);
    EXPECT_EQ(followed.body, QByteArray("novo"));
    EXPECT_EQ(followed.finalUrl, server.baseUrl() + QStringLiteral("/novo?x=1"));
    EXPECT_EQ(server.requests().constLast().query, QByteArray("x=1"));
}

TEST_F(HttpClientTest, CredentialsStayWithTheFirstHostAcrossARedirect) {
    LoopbackServer elsewhere;
    ASSERT_TRUE(elsewhere.start());
    elsewhere.route("GET", "/destino", ScriptedReply::text(200, "la"));
    const QString target = QStringLiteral("http://localhost:%1/destino").arg(elsewhere.port());
    server.route("GET", "/sai", ScriptedReply::redirect(target));
    server.route("GET", "/fica", ScriptedReply::redirect(QStringLiteral("/destino")));
    server.route("GET", "/destino", ScriptedReply::text(200, "aqui"));
    for (const bool bearer : {false, true}) {
        server.clearRequests();
        elsewhere.clearRequests();
        HttpRequest r = request(HttpMethod::Get, QStringLiteral("/sai"));
        r.followRedirects = true;
        if (bearer) {
            r.bearerToken = QStringLiteral("segredo");
        } else {
            r.basic = BasicCredentials{QStringLiteral("u"), QStringLiteral("p")};
        }
        EXPECT_EQ(send(r).body, QByteArray("la"));
        ASSERT_EQ(elsewhere.requests().size(), 1);
        EXPECT_TRUE(elsewhere.requests()[0].header("Authorization").isEmpty()) << bearer;
        EXPECT_FALSE(server.requests()[0].header("Authorization").isEmpty());
        // The same host keeps them.
        r.url = server.baseUrl() + QStringLiteral("/fica");
        EXPECT_EQ(send(r).body, QByteArray("aqui"));
        EXPECT_FALSE(server.requests().constLast().header("Authorization").isEmpty()) << bearer;
    }
}

TEST_F(HttpClientTest, RedirectsLeadOnlyToHttpAndHttpsAndNotForever) {
    server.route("GET", "/ftp", ScriptedReply::redirect(QStringLiteral("ftp://127.0.0.1/x")));
    server.route("GET", "/laco", ScriptedReply::redirect(QStringLiteral("/laco")));
    HttpRequest r = request(HttpMethod::Get, QStringLiteral("/ftp"));
    r.followRedirects = true;
    EXPECT_FALSE(send(r).replied());
    r.url = server.baseUrl() + QStringLiteral("/laco");
    r.maxRedirects = 3;
    EXPECT_FALSE(send(r).replied());
    EXPECT_EQ(server.requests().size(), 1 + 4);
}

TEST_F(HttpClientTest, EncodedValuesArriveWhole) {
    const QString value = QStringLiteral("a b&c=d/é#?+%");
    EXPECT_EQ(encodeQueryValue(value), QStringLiteral("a%20b%26c%3Dd%2F%C3%A9%23%3F%2B%25"));
    EXPECT_EQ(encodePathSegment(QStringLiteral("../x y")), QStringLiteral("..%2Fx%20y"));
    EXPECT_EQ(encodeQueryValue(QStringLiteral("AZaz09-._~")), QStringLiteral("AZaz09-._~"));
    server.route("GET", "/q", ScriptedReply::text(200, "ok"));
    HttpRequest r = request(HttpMethod::Get, QStringLiteral("/q?v=") + encodeQueryValue(value) +
                                                 QStringLiteral("&w=2"));
    ASSERT_TRUE(send(r).succeeded());
    const RecordedRequest seen = onlyRequest();
    EXPECT_EQ(seen.queryValue(QStringLiteral("v")), value);
    EXPECT_EQ(seen.queryValue(QStringLiteral("w")), QStringLiteral("2"));
}

class HttpsTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        folder = new QTemporaryDir;
        certificates = new TestCertificates(TestCertificates::create(folder->path()));
    }
    static void TearDownTestSuite() {
        delete certificates;
        delete folder;
    }
    static HttpResponse get(const LoopbackServer& server, const QString& caFile,
                            const QString& host = QStringLiteral("127.0.0.1")) {
        HttpRequest r;
        r.url = QStringLiteral("https://%1:%2/seguro").arg(host).arg(server.port());
        r.caFile = caFile;
        r.connectTimeoutMs = 5000;
        r.readTimeoutMs = 5000;
        return send(r);
    }
    static inline QTemporaryDir* folder = nullptr;
    static inline TestCertificates* certificates = nullptr;
};

TEST_F(HttpsTest, ThePeerAndItsHostNameAreVerified) {
    LoopbackServer server(
        LoopbackServer::Tls{certificates->serverCertificate, certificates->serverKey});
    ASSERT_TRUE(server.start()) << server.errorText().toStdString();
    EXPECT_TRUE(server.baseUrl().startsWith(QStringLiteral("https://")));
    server.route("GET", "/seguro", ScriptedReply::text(200, "cifrado"));

    const HttpResponse trusted = get(server, certificates->caFile);
    ASSERT_TRUE(trusted.replied()) << trusted.transportError.toStdString();
    EXPECT_EQ(trusted.body, QByteArray("cifrado"));
    EXPECT_TRUE(get(server, certificates->caFile, QStringLiteral("localhost")).succeeded());

    const HttpResponse otherAuthority = get(server, certificates->unrelatedCaFile);
    EXPECT_FALSE(otherAuthority.replied());
    EXPECT_FALSE(otherAuthority.transportError.isEmpty());
    // The system's store does not know the throw-away authority.
    EXPECT_FALSE(get(server, QString()).replied());
    EXPECT_EQ(server.requests().size(), 2);
}

TEST_F(HttpsTest, ACertificateForAnotherHostIsRefused) {
    LoopbackServer server(
        LoopbackServer::Tls{certificates->otherHostCertificate, certificates->otherHostKey});
    ASSERT_TRUE(server.start());
    server.route("GET", "/seguro", ScriptedReply::text(200, "x"));
    const HttpResponse response = get(server, certificates->caFile);
    EXPECT_FALSE(response.replied());
    EXPECT_TRUE(server.requests().isEmpty());
}

}  // namespace
}  // namespace platform::net
