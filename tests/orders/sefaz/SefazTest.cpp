#include "OrdersTestSupport.h"

#include "frame/datamodule/DataModuleLibrary.h"
#include "host/standins/MiddlewareStandIn.h"
#include "hostdb/core/PackageRegistry.h"
#include "hostdb/schema/SatelliteBuilders.h"
#include "orders/sefaz/TF_SEFAZ.h"
#include "platform/net/testing/TestCertificates.h"

#include <QTemporaryDir>

#include <memory>

namespace orders {
namespace {

using host::standins::MiddlewareStandIn;
using host::standins::RegistrationEntry;
using host::standins::registrationReplyXml;
using hostdb::SatelliteBuilders;
using platform::net::testing::LoopbackServer;
using platform::net::testing::RecordedRequest;
using platform::net::testing::ScriptedReply;

const QString kCnpj = QStringLiteral("11222333000181");
const QString kUsuario = QStringLiteral("nfe");
// Holds characters with a meaning of their own in addresses and in user:password pairs, so the
// header test also shows that they arrive unchanged.
const QString kSenha = QStringLiteral("s3nh@:x");

// Builds an entry in which the registration number and the situation vary. The number is repeated
// in both names so that entries can be told apart, and the ampersand makes the reply depend on XML
// escaping.
RegistrationEntry entry(const QString& ie, const QString& cSit) {
    RegistrationEntry e;
    e.ie = ie;
    e.cnpj = kCnpj;
    e.cSit = cSit;
    e.xNome = QStringLiteral("Açougue & Cia ") + ie;
    e.xFant = QStringLiteral("Fantasia ") + ie;
    e.xLgr = QStringLiteral("Rua A");
    e.nro = QStringLiteral("10");
    e.xBairro = QStringLiteral("Centro");
    e.cMun = QStringLiteral("3550308");
    e.xMun = QStringLiteral("SAO PAULO");
    e.cep = QStringLiteral("01001000");
    return e;
}

class SefazTest : public test::OrdersTest {
  protected:
    void SetUp() override {
        OrdersTest::SetUp();
        ASSERT_TRUE(middleware.start());
        parametros(QStringLiteral("127.0.0.1"), middleware.port());
        sefaz = std::make_unique<TF_SEFAZ>(nullptr);
    }
    void TearDown() override {
        sefaz.reset();
        middleware.stop();
        OrdersTest::TearDown();
    }
    // Replaces the settings instead of adding to them, so a case can call it again to point the
    // query at another host or port.
    void parametros(const QString& host, quint16 port) {
        sess().execute(QStringLiteral("DELETE FROM ORVEK_NFE.PARAMETROS"));
        SatelliteBuilders::nfeParameters(
            sess(), {1, QStringLiteral("00111222000133"), host, QString::number(port),
                     QStringLiteral("G1"), kUsuario, kSenha});
    }
    int consulta(const QString& cnpj = kCnpj, const QString& uf = QStringLiteral("SP")) {
        return sefaz->ConsultaCNPJ(cnpj, uf, 1);
    }
    qsizetype requests() { return middleware.server().requests().size(); }
    QVariant scalar(const QString& sql) { return sess().query(sql).rows.value(0).value(0); }

    MiddlewareStandIn middleware{kUsuario, kSenha};
    std::unique_ptr<TF_SEFAZ> sefaz;
};

TEST_F(SefazTest, AnswersByStatusAndDecidingEntry) {
    SatelliteBuilders::Client cliente;
    // This client has the CNPJ asked for, and its registration is written with dots. It must still
    // match the entry 222222222, so the comparison works on digits.
    cliente.codigo = 10;
    cliente.cgc = QStringLiteral("11.222.333/0001-81");
    cliente.inscricaoEstadual = QStringLiteral("222.222.222");
    SatelliteBuilders::client(sess(), cliente);
    const QString one = QStringLiteral("Consulta cadastro com uma ocorrência");
    const QString many = QStringLiteral("Consulta cadastro com mais de uma ocorrência");
    // With status 112 the entries are walked in order until one is enabled or is the client's own
    // registration; failing both, the last one decides. In the fifth case the walk stops at
    // 222222222 with situation 0, so the enabled entry 102 behind it is not reached and the result
    // is 1. Status 112 without entries still gives 0, with an empty situation.
    const struct {
        const char* name;
        QString xml;
        int result;
        QString situacaoRetorno;
        QString situacaoCadastro;
        QString ie;
    } cases[] = {
        {"111 enabled", registrationReplyXml("111", one, {entry("100", "1")}), 0, "111", "1",
         "100"},
        {"111 not enabled", registrationReplyXml("111", one, {entry("100", "0")}), 1, "111", "0",
         "100"},
        {"112 second enabled stops there",
         registrationReplyXml("112", many,
                              {entry("100", "0"), entry("101", "1"), entry("102", "1")}),
         0, "112", "1", "101"},
        {"112 none enabled ends on the last",
         registrationReplyXml("112", many,
                              {entry("100", "0"), entry("101", "0"), entry("102", "0")}),
         1, "112", "0", "102"},
        {"112 the client's registration stops the walk",
         registrationReplyXml("112", many,
                              {entry("100", "0"), entry("222222222", "0"), entry("102", "1")}),
         1, "112", "0", "222222222"},
        {"112 without entries", registrationReplyXml("112", many, {}), 0, "112", "", ""},
        {"259 another status",
         registrationReplyXml("259", "Rejeição: CNPJ da consulta não cadastrado", {}), -1, "259",
         "", ""},
        {"prefixed elements",
         QStringLiteral("<ns:retConsCad><ns:cStat>111</ns:cStat><ns:infCad><ns:cSit>1</ns:cSit>"
                        "</ns:infCad></ns:retConsCad>"),
         -1, "", "", ""},
    };
    for (const auto& c : cases) {
        // Without this the second case would be answered from the first one's cached reply.
        sess().execute(QStringLiteral("DELETE FROM ORVEK.CACHE_CADASTRO"));
        middleware.setReply(kCnpj, QStringLiteral("SP"), c.xml);
        EXPECT_EQ(consulta(), c.result) << c.name;
        // The raw reply is kept whatever the result, even for the prefixed elements, of which
        // nothing is recognised.
        EXPECT_EQ(sefaz->XMLCadastro.XML, c.xml) << c.name;
        EXPECT_EQ(sefaz->XMLCadastro.SituacaoRetorno, c.situacaoRetorno) << c.name;
        EXPECT_EQ(sefaz->XMLCadastro.SituacaoCadastro, c.situacaoCadastro) << c.name;
        EXPECT_EQ(sefaz->XMLCadastro.IE, c.ie) << c.name;
        EXPECT_FALSE(sefaz->SemParametrosNFe());
    }
}

TEST_F(SefazTest, EntryFieldsAreDecodedAndThePostalCodeFormatted) {
    RegistrationEntry e = entry("100", "1");
    // The complement is joined to the street with a comma, giving "Rua A, Sala 2 & 3", while the
    // house number stays in a field of its own.
    e.xCpl = QStringLiteral("Sala 2 & 3");
    e.xNome = QStringLiteral("Frigorífico \"Boi\" & Filhos");
    middleware.setReply(kCnpj, QStringLiteral("SP"),
                        registrationReplyXml("111", QStringLiteral("Uma ocorrência"), {e}));
    ASSERT_EQ(consulta(), 0);
    const TXMLCadastro& c = sefaz->XMLCadastro;
    EXPECT_EQ(c.MotivoRetorno, QStringLiteral("Uma ocorrência"));
    EXPECT_EQ(c.Nome, QStringLiteral("Frigorífico \"Boi\" & Filhos"));
    EXPECT_EQ(c.Fantasia, QStringLiteral("Fantasia 100"));
    EXPECT_EQ(c.CNPJ, kCnpj);
    EXPECT_EQ(c.Endereco, QStringLiteral("Rua A, Sala 2 & 3"));
    EXPECT_EQ(c.Numero, QStringLiteral("10"));
    EXPECT_EQ(c.Bairro, QStringLiteral("Centro"));
    EXPECT_EQ(c.Cidade, QStringLiteral("SAO PAULO"));
    // The entry carries 01001000; the hyphen is put in after the fifth digit.
    EXPECT_EQ(c.CEP, QStringLiteral("01001-000"));
    EXPECT_EQ(c.UF, QStringLiteral("SP"));
    EXPECT_EQ(c.RegimeApuracao, QStringLiteral("NORMAL - REGIME PERIÓDICO DE APURAÇÃO"));
    EXPECT_EQ(c.CNAE, QStringLiteral("1011201"));

    // A written postal code is reduced to digits first; an empty one stays empty.
    for (const auto& [cep, expected] :
         {std::pair{QStringLiteral("01001-000"), QStringLiteral("01001-000")},
          std::pair{QString(), QString()}}) {
        sess().execute(QStringLiteral("DELETE FROM ORVEK.CACHE_CADASTRO"));
        e.cep = cep;
        middleware.setReply(kCnpj, QStringLiteral("SP"), registrationReplyXml("111", "x", {e}));
        ASSERT_EQ(consulta(), 0);
        EXPECT_EQ(sefaz->XMLCadastro.CEP, expected);
    }
}

TEST_F(SefazTest, TheTownComesFromTheIbgeCodeWhenTheReplyHasNone) {
    // Both towns have the same code on purpose, so the look-up gives the right name just when it
    // also uses the state.
    SatelliteBuilders::town(sess(), 1, QStringLiteral("São Paulo"), QStringLiteral("SP"), 3550308);
    SatelliteBuilders::town(sess(), 2, QStringLiteral("Outra"), QStringLiteral("RJ"), 3550308);
    // An empty name and a single hyphen both count as no town, and a name in the reply wins over
    // the table.
    const struct {
        QString xMun;
        QString uf;
        QString cidade;
    } cases[] = {
        {QStringLiteral("-"), QStringLiteral("SP"), QStringLiteral("São Paulo")},
        {QString(), QStringLiteral("SP"), QStringLiteral("São Paulo")},
        {QString(), QStringLiteral("RJ"), QStringLiteral("Outra")},
        {QStringLiteral("CAMPINAS"), QStringLiteral("SP"), QStringLiteral("CAMPINAS")},
        // A quote in the reply's state cannot change the look-up's condition.
        {QStringLiteral("-"), QStringLiteral("S' OR '1'='1"), QString()},
    };
    for (const auto& c : cases) {
        sess().execute(QStringLiteral("DELETE FROM ORVEK.CACHE_CADASTRO"));
        RegistrationEntry e = entry("100", "1");
        e.xMun = c.xMun;
        // This is the state inside the reply; the query itself still asks for SP. The RJ case thus
        // shows that the look-up follows the reply and not the question.
        e.uf = c.uf;
        middleware.setReply(kCnpj, QStringLiteral("SP"), registrationReplyXml("111", "x", {e}));
        EXPECT_EQ(consulta(), 0);
        EXPECT_EQ(sefaz->XMLCadastro.Cidade, c.cidade) << c.uf.toStdString();
    }
}

TEST_F(SefazTest, FailuresEndInMinusOneWithTheirReason) {
    // The middleware reports its own failures as text in a reply with HTTP status 200. The word
    // exception in either case, the class name, the bars and the semicolons drop out, which leaves
    // "Falha na SEFAZ tente depois".
    ScriptedReply excecao = ScriptedReply::text(
        200, "EspdManNFeException|Falha na SEFAZ; EXCEPTION|tente depois;|exception");
    middleware.setReply(kCnpj, QStringLiteral("SP"), excecao);
    EXPECT_EQ(consulta(), -1);
    EXPECT_EQ(sefaz->XMLCadastro.MotivoRetorno, QStringLiteral("Falha na SEFAZ tente depois"));
    EXPECT_TRUE(sefaz->XMLCadastro.SituacaoRetorno.isEmpty());
    EXPECT_EQ(
        sefaz->XMLCadastro.XML,
        QStringLiteral("EspdManNFeException|Falha na SEFAZ; EXCEPTION|tente depois;|exception"));

    // The body looks like a good answer, but with HTTP status 500 it must not be read; the status
    // line becomes the reason and no XML is kept.
    middleware.setReply(kCnpj, QStringLiteral("SP"),
                        ScriptedReply::text(500, "<cStat>111</cStat>"));
    EXPECT_EQ(consulta(), -1);
    EXPECT_EQ(sefaz->XMLCadastro.MotivoRetorno,
              QStringLiteral("HTTP/1.1 500 Internal Server Error"));
    EXPECT_TRUE(sefaz->XMLCadastro.XML.isEmpty());

    // Wrong credentials: the middleware refuses with 401.
    parametros(QStringLiteral("127.0.0.1"), middleware.port());
    sess().execute(QStringLiteral("UPDATE ORVEK_NFE.PARAMETROS SET EDOC_SENHA = 'errada'"));
    EXPECT_EQ(consulta(), -1);
    EXPECT_EQ(sefaz->XMLCadastro.MotivoRetorno, QStringLiteral("HTTP/1.1 401 Unauthorized"));

    // Nobody listening.
    LoopbackServer gone;
    // Starting and stopping a server yields a port number that was free a moment ago, so the
    // connection is refused without relying on a fixed port.
    ASSERT_TRUE(gone.start());
    const quint16 port = gone.port();
    gone.stop();
    parametros(QStringLiteral("127.0.0.1"), port);
    EXPECT_EQ(consulta(), -1);
    // The wording of a connection failure is left open; it just must not be empty.
    EXPECT_FALSE(sefaz->XMLCadastro.MotivoRetorno.isEmpty());
    EXPECT_TRUE(sefaz->XMLCadastro.SituacaoRetorno.isEmpty());
    EXPECT_FALSE(sefaz->SemParametrosNFe());

    // No settings for the current company: nothing is asked.
    sess().execute(QStringLiteral("DELETE FROM ORVEK_NFE.PARAMETROS"));
    // Earlier steps of this case have already sent requests, so the count is compared with its
    // value here and not with zero.
    const qsizetype before = requests();
    EXPECT_EQ(consulta(), -1);
    EXPECT_EQ(sefaz->XMLCadastro.MotivoRetorno,
              QStringLiteral("Parametros NFE não configurado para a empresa"));
    // The flag sets missing settings apart from the other failures, which return -1 as well; it
    // was still false after the refused connection above.
    EXPECT_TRUE(sefaz->SemParametrosNFe());
    EXPECT_EQ(requests(), before);
}

TEST_F(SefazTest, DatabaseErrors) {
    // Reading the settings fails: nothing is kept of the consultation.
    middleware.setReply(kCnpj, QStringLiteral("SP"),
                        registrationReplyXml("112", "x", {entry("1", "1")}));
    // An error at this point is caught by the query: it gives -1 with an empty reason, and the
    // request is not sent.
    db.database().packages().setError(QStringLiteral("ORVEK.PKG_ORVEK.GET_EMPRESA"), 20001,
                                      QStringLiteral("ORA-20001: sem empresa"));
    EXPECT_EQ(consulta(), -1);
    EXPECT_TRUE(sefaz->XMLCadastro.XML.isEmpty());
    EXPECT_TRUE(sefaz->XMLCadastro.MotivoRetorno.isEmpty());
    EXPECT_EQ(requests(), 0);
    db.database().packages().clearOverride(QStringLiteral("ORVEK.PKG_ORVEK.GET_EMPRESA"));

    // Reading the client's registration for a several-entries answer: the caller gets it.
    db.database().packages().setError(QStringLiteral("ORVEK.SO_NUMERO"), 20002,
                                      QStringLiteral("ORA-20002: falhou"));
    // The single entry is enabled, yet the client's registration is still read for status 112, so
    // the error comes up. It is not turned into -1 as the one above was.
    EXPECT_ANY_THROW(consulta());
    db.database().packages().clearOverride(QStringLiteral("ORVEK.SO_NUMERO"));
}

TEST_F(SefazTest, RepliesAreCachedForADay) {
    const QString xml = registrationReplyXml("111", "x", {entry("100", "1")});
    middleware.setReply(kCnpj, QStringLiteral("SP"), xml);
    EXPECT_EQ(consulta(), 0);
    EXPECT_EQ(requests(), 1);
    // The reply is stored as received, under the pair of CNPJ and state.
    EXPECT_EQ(scalar(QStringLiteral("SELECT XML FROM ORVEK.CACHE_CADASTRO WHERE CNPJ = '") + kCnpj +
                     QStringLiteral("' AND UF = 'SP'")),
              QVariant(xml));
    // A hit: the same answer without a request, also when the service would answer otherwise.
    middleware.setReply(kCnpj, QStringLiteral("SP"),
                        registrationReplyXml("111", "x", {entry("100", "0")}));
    EXPECT_EQ(consulta(), 0);
    EXPECT_EQ(requests(), 1);
    // Another state is another consultation.
    EXPECT_EQ(consulta(kCnpj, QStringLiteral("RJ")), -1);
    // No reply is scripted for RJ, hence the -1, but the request was made: the SP row did not
    // answer for it.
    EXPECT_EQ(requests(), 2);
    // Older than a day: asked again, and the new reply replaces the old row.
    sess().execute(QStringLiteral("UPDATE ORVEK.CACHE_CADASTRO SET DATA = SYSDATE - 1.5"));
    // The row is now 36 hours old. The answer changes from 0 to 1 because the reply scripted
    // above, with situation 0, is fetched at last.
    EXPECT_EQ(consulta(), 1);
    EXPECT_EQ(requests(), 3);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM ORVEK.CACHE_CADASTRO WHERE UF = 'SP'")),
              QVariant(1));
    // A cached text without a status is ignored.
    sess().execute(QStringLiteral("UPDATE ORVEK.CACHE_CADASTRO SET XML = '<cStat></cStat>'"));
    // The row is recent but has an empty status, so it doesn't count as a hit and a fourth request
    // goes out.
    EXPECT_EQ(consulta(), 1);
    EXPECT_EQ(requests(), 4);
    // Rows stored two days back or earlier go when a reply is stored.
    sess().execute(
        QStringLiteral("INSERT INTO ORVEK.CACHE_CADASTRO (CNPJ, UF, XML, DATA) VALUES "
                       "('1', 'MG', '<cStat>111</cStat>', TRUNC(SYSDATE) - 2)"));
    // Removes the current row so that the next query misses the cache and stores a reply, which is
    // what triggers the clean-up. The old row has CNPJ 1 and is not touched by this statement.
    sess().execute(QStringLiteral("DELETE FROM ORVEK.CACHE_CADASTRO WHERE CNPJ = '") + kCnpj +
                   QLatin1Char('\''));
    EXPECT_EQ(consulta(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM ORVEK.CACHE_CADASTRO WHERE CNPJ = '1'")),
              QVariant(0));
}

TEST_F(SefazTest, OnlyRepliesOfAtMost4000CharactersWithAStatusAreCached) {
    const QString base = registrationReplyXml("111", "x", {entry("100", "1")});
    // The limit itself and one character above it: the first reply is stored, the second is not.
    for (const int length : {4000, 4001}) {
        sess().execute(QStringLiteral("DELETE FROM ORVEK.CACHE_CADASTRO"));
        // Trailing blanks bring the reply to the wanted length without changing what is read from
        // it.
        const QString xml = base + QString(length - base.size(), QLatin1Char(' '));
        ASSERT_EQ(xml.size(), length);
        middleware.setReply(kCnpj, QStringLiteral("SP"), xml);
        EXPECT_EQ(consulta(), 0) << length;
        // A reply too long for the cache still reaches the caller whole.
        EXPECT_EQ(sefaz->XMLCadastro.XML, xml);
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM ORVEK.CACHE_CADASTRO")),
                  QVariant(length == 4000 ? 1 : 0));
    }
    sess().execute(QStringLiteral("DELETE FROM ORVEK.CACHE_CADASTRO"));
    // A short reply with an empty status: the length would allow storing it, but the missing
    // status does not.
    middleware.setReply(kCnpj, QStringLiteral("SP"), registrationReplyXml("", "x", {}));
    EXPECT_EQ(consulta(), -1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM ORVEK.CACHE_CADASTRO")), QVariant(0));
}

TEST_F(SefazTest, TheCacheRowJoinsTheCallersTransaction) {
    middleware.setReply(kCnpj, QStringLiteral("SP"),
                        registrationReplyXml("111", "x", {entry("100", "1")}));
    // The transaction is opened on the library's own connection, the one the query is expected to
    // write its cache row through.
    platform::data::Database& database = *frame::libraryDatabase();
    database.StartTransaction();
    EXPECT_EQ(consulta(), 0);
    // If the query committed by itself, the row would outlive this rollback and the count below
    // would be 1.
    database.Rollback();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM ORVEK.CACHE_CADASTRO")), QVariant(0));
    database.StartTransaction();
    // The rollback took the row away, so this call misses the cache again and stores a new one,
    // which the commit then keeps.
    EXPECT_EQ(consulta(), 0);
    database.Commit();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM ORVEK.CACHE_CADASTRO")), QVariant(1));
}

TEST_F(SefazTest, TheRequestAsTheMiddlewareReceivesIt) {
    middleware.setReply(kCnpj, QStringLiteral("SP"),
                        registrationReplyXml("111", "x", {entry("1", "1")}));
    ASSERT_EQ(consulta(), 0);
    ASSERT_EQ(requests(), 1);
    const RecordedRequest r = middleware.server().requests().first();
    // Basic authentication: user and password joined by a colon, as UTF-8 and then in base64.
    EXPECT_EQ(r.header("Authorization"),
              "Basic " + (kUsuario + QLatin1Char(':') + kSenha).toUtf8().toBase64());
    QString text = QString::fromLatin1(r.method + ' ' + r.target) + QLatin1Char('\n');
    // The query's values travel as request headers, so they are read from there and not from the
    // address.
    for (const QByteArray& name : {QByteArray("encode"), QByteArray("cnpj"), QByteArray("grupo")})
        text += QString::fromLatin1(name + ": " + r.header(name)) + QLatin1Char('\n');
    // The golden text gets a fixed line in place of the header, whose real value was compared
    // above, so the file doesn't depend on the credentials.
    text += QStringLiteral("Authorization: Basic <edoc_usuario:edoc_senha>\n");
    test::ExpectGolden(QStringLiteral("sefaz_request"), text);
}

TEST_F(SefazTest, TheAddressKeepsHttpsAndGetsHttpWithoutScheme) {
    QTemporaryDir folder;
    const auto certificates = platform::net::testing::TestCertificates::create(folder.path());
    LoopbackServer tls(LoopbackServer::Tls{certificates.serverCertificate, certificates.serverKey});
    ASSERT_TRUE(tls.start());
    tls.route(
        "GET", "/ManagerAPIWeb/nfe/conscad",
        ScriptedReply::text(200, registrationReplyXml("111", "x", {entry("1", "1")}).toUtf8()));
    // Names the authority the client should trust. The variable is changed between two queries
    // below, so it has to be read again for each of them.
    qputenv("ORVEK_CA_FILE", certificates.caFile.toLocal8Bit());
    // The scheme is part of the stored host and must be kept when the address is put together.
    parametros(QStringLiteral("https://localhost"), tls.port());
    EXPECT_EQ(consulta(), 0);
    EXPECT_EQ(tls.requests().size(), 1);
    // The unrelated authority is not trusted: the consultation fails.
    sess().execute(QStringLiteral("DELETE FROM ORVEK.CACHE_CADASTRO"));
    // The cache was emptied just before; otherwise the first reply would answer and hide the
    // failed connection.
    qputenv("ORVEK_CA_FILE", certificates.unrelatedCaFile.toLocal8Bit());
    EXPECT_EQ(consulta(), -1);
    // Still one: the connection broke off before a request was sent.
    EXPECT_EQ(tls.requests().size(), 1);
    // The variable belongs to the whole process and would otherwise affect later tests.
    qunsetenv("ORVEK_CA_FILE");

    // Without a scheme the middleware is reached over http.
    middleware.setReply(kCnpj, QStringLiteral("SP"),
                        registrationReplyXml("111", "x", {entry("1", "1")}));
    parametros(QStringLiteral("localhost"), middleware.port());
    sess().execute(QStringLiteral("DELETE FROM ORVEK.CACHE_CADASTRO"));
    EXPECT_EQ(consulta(), 0);
    EXPECT_EQ(requests(), 1);
}

TEST_F(SefazTest, EveryConsultationStartsFromAnEmptyRecord) {
    middleware.setReply(kCnpj, QStringLiteral("SP"),
                        registrationReplyXml("111", "x", {entry("1", "1")}));
    // Fills the record first, so there is something that the next query could wrongly leave
    // behind.
    ASSERT_EQ(consulta(), 0);
    ASSERT_FALSE(sefaz->XMLCadastro.XML.isEmpty());
    sess().execute(QStringLiteral("DELETE FROM ORVEK_NFE.PARAMETROS"));
    // Without settings the query ends early, yet the record must have been emptied by then.
    EXPECT_EQ(consulta(QStringLiteral("99999999000199")), -1);
    EXPECT_TRUE(sefaz->XMLCadastro.XML.isEmpty());
    EXPECT_TRUE(sefaz->XMLCadastro.Nome.isEmpty());
    // The number asked for is noted even when the query fails.
    EXPECT_EQ(sefaz->Documento, QStringLiteral("99999999000199"));
}

}  // namespace
}  // namespace orders
