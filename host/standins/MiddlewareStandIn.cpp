/*
 * Plays a registration lookup service on loopback: setReply stores a ready reply under CNPJ and
 * UF, and answer() returns it to a request asking for that pair. Requests pass the credentials
 * check, then the path check, then the lookup; a pair with no stored reply gets a generated
 * rejection. registrationReplyXml builds the XML for that rejection and for the samples. The
 * replies are shared between the setters and the request handler under one mutex.
 */
#include "host/standins/MiddlewareStandIn.h"

#include <QDateTime>

namespace host::standins {

namespace {

using platform::net::testing::RecordedRequest;
using platform::net::testing::ScriptedReply;

QString escaped(const QString& text) {
    return text.toHtmlEscaped();
}

// An empty value leaves the whole element out instead of writing an empty one. Both arguments go
// into a single arg() call, so a "%1" inside the value stays as text and is not replaced in its
// turn.
QString element(const QString& tag, const QString& value) {
    if (value.isEmpty()) return {};
    return QStringLiteral("<%1>%2</%1>").arg(tag, escaped(value));
}

// Used for storing and for lookup alike, so "sp" and "SP" meet under "11222333000181/SP". The CNPJ
// is taken as it comes: the same number with punctuation is another key.
QString key(const QString& cnpj, const QString& uf) {
    return cnpj + QLatin1Char('/') + uf.toUpper();
}

ScriptedReply xmlReply(const QString& xml) {
    ScriptedReply reply;
    reply.status = 200;
    // The declared charset must match the UTF-8 encoding of the body below, or accented names
    // would be misread.
    reply.headers.append(
        qMakePair(QByteArray("Content-Type"), QByteArray("application/xml; charset=utf-8")));
    reply.body = xml.toUtf8();
    return reply;
}

}  // namespace

// With no entries the result is only the header with status and reason, which is how a rejection
// is written. UF, cUF and the consultation time are fixed, so equal arguments give equal text, and
// an entry's own uf appears only inside its infCad.
QString registrationReplyXml(const QString& cStat, const QString& xMotivo,
                             const QList<RegistrationEntry>& entries) {
    QString xml = QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><retConsCad versao=\"2.00\">"
        "<infCons><verAplic>SP_NFE_PL009_V4</verAplic>");
    xml += element(QStringLiteral("cStat"), cStat);
    xml += element(QStringLiteral("xMotivo"), xMotivo);
    xml += QStringLiteral("<UF>SP</UF><dhCons>2026-12-03T10:00:00-03:00</dhCons><cUF>35</cUF>");
    for (const RegistrationEntry& e : entries) {
        xml += QStringLiteral("<infCad>");
        xml += element(QStringLiteral("IE"), e.ie) + element(QStringLiteral("CNPJ"), e.cnpj) +
               element(QStringLiteral("UF"), e.uf) + element(QStringLiteral("cSit"), e.cSit) +
               QStringLiteral("<indCredNFe>1</indCredNFe><indCredCTe>4</indCredCTe>") +
               element(QStringLiteral("xNome"), e.xNome) +
               element(QStringLiteral("xFant"), e.xFant) +
               element(QStringLiteral("xRegApur"), e.xRegApur) +
               element(QStringLiteral("CNAE"), e.cnae);
        // The address element is written even when all its fields are empty; only its children
        // drop out.
        xml += QStringLiteral("<ender>") + element(QStringLiteral("xLgr"), e.xLgr) +
               element(QStringLiteral("nro"), e.nro) + element(QStringLiteral("xCpl"), e.xCpl) +
               element(QStringLiteral("xBairro"), e.xBairro) +
               element(QStringLiteral("cMun"), e.cMun) + element(QStringLiteral("xMun"), e.xMun) +
               element(QStringLiteral("CEP"), e.cep) + QStringLiteral("</ender>");
        xml += QStringLiteral("</infCad>");
    }
    xml += QStringLiteral("</infCons></retConsCad>");
    return xml;
}

MiddlewareStandIn::MiddlewareStandIn(const QString& user, const QString& password)
    : user_(user),
      password_(password),
      server_(std::make_unique<platform::net::testing::LoopbackServer>()) {
    server_->setHandler([this](const RecordedRequest& request) { return answer(request); });
}

// The handler holds this object's pointer, so the server stops before the members go.
MiddlewareStandIn::~MiddlewareStandIn() {
    stop();
}

bool MiddlewareStandIn::start() {
    return server_->start();
}

void MiddlewareStandIn::stop() {
    server_->stop();
}

// Wraps the text as a 200 XML reply. Another status or a body that is not XML needs the other
// overload.
void MiddlewareStandIn::setReply(const QString& cnpj, const QString& uf, const QString& xml) {
    setReply(cnpj, uf, xmlReply(xml));
}

void MiddlewareStandIn::setReply(const QString& cnpj, const QString& uf,
                                 const ScriptedReply& reply) {
    std::lock_guard lock(mutex_);
    // A later reply for the same pair replaces the earlier one.
    replies_.insert(key(cnpj, uf), reply);
}

void MiddlewareStandIn::clearReplies() {
    std::lock_guard lock(mutex_);
    replies_.clear();
}

ScriptedReply MiddlewareStandIn::answer(const RecordedRequest& request) {
    const QByteArray expected =
        "Basic " + (user_ + QLatin1Char(':') + password_).toUtf8().toBase64();
    // Credentials come before the path, so a wrong password gives 401 even for an unknown service.
    if (request.header("Authorization") != expected)
        return ScriptedReply::text(401, "EspdManNFeException|Usuario ou senha invalidos;");
    if (request.path != "/ManagerAPIWeb/nfe/conscad")
        return ScriptedReply::text(404, "EXCEPTION|Servico inexistente;");
    const QString cnpj = request.queryValue(QStringLiteral("CNPJConsCad"));
    const QString uf = request.queryValue(QStringLiteral("UF"));
    {
        // The lock lasts until the stored reply has been copied into the return value, so a
        // concurrent clearReplies cannot pull it away. The rejection below needs no shared state
        // and is built after the lock is released.
        std::lock_guard lock(mutex_);
        const auto found = replies_.constFind(key(cnpj, uf));
        if (found != replies_.constEnd()) return *found;
    }
    // An unknown pair is a business rejection, not a transport error: HTTP 200 with cStat 259 and
    // no entries.
    return xmlReply(registrationReplyXml(
        QStringLiteral("259"),
        QStringLiteral("Rejeição: CNPJ da consulta não cadastrado como contribuinte na UF"), {}));
}

// Stores one reply for each of four CNPJs, all under SP: one registration, one with cSit 0, two
// registrations together, and a service error. Calling it again rewrites the same four keys.
void MiddlewareStandIn::addSampleReplies() {
    RegistrationEntry habilitado;
    habilitado.ie = QStringLiteral("110042490114");
    habilitado.cnpj = QStringLiteral("11222333000181");
    habilitado.xNome = QStringLiteral("MERCADO BOM PREÇO LTDA");
    habilitado.xFant = QStringLiteral("BOM PRECO");
    habilitado.xLgr = QStringLiteral("RUA DAS FLORES");
    habilitado.nro = QStringLiteral("100");
    habilitado.xBairro = QStringLiteral("CENTRO");
    habilitado.cMun = QStringLiteral("3550308");
    habilitado.xMun = QStringLiteral("SAO PAULO");
    habilitado.cep = QStringLiteral("01001000");
    setReply(
        habilitado.cnpj, QStringLiteral("SP"),
        registrationReplyXml(QStringLiteral("111"),
                             QStringLiteral("Consulta cadastro com uma ocorrência"), {habilitado}));

    // Starts as a copy, so the address and trade name are those of the first sample; only the
    // fields set below differ.
    RegistrationEntry baixado = habilitado;
    baixado.ie = QStringLiteral("110042490220");
    baixado.cnpj = QStringLiteral("44555666000172");
    baixado.cSit = QStringLiteral("0");
    baixado.xNome = QStringLiteral("FRIGORIFICO INATIVO S/A");
    setReply(
        baixado.cnpj, QStringLiteral("SP"),
        registrationReplyXml(QStringLiteral("111"),
                             QStringLiteral("Consulta cadastro com uma ocorrência"), {baixado}));

    // Both entries share one CNPJ and differ in IE and cSit. The one with cSit 0 comes first, so a
    // caller that simply takes the first entry misses the one with cSit 1.
    RegistrationEntry primeira = habilitado;
    primeira.cnpj = QStringLiteral("77888999000155");
    primeira.ie = QStringLiteral("110042490336");
    primeira.cSit = QStringLiteral("0");
    RegistrationEntry segunda = primeira;
    segunda.ie = QStringLiteral("110042490441");
    segunda.cSit = QStringLiteral("1");
    setReply(primeira.cnpj, QStringLiteral("SP"),
             registrationReplyXml(QStringLiteral("112"),
                                  QStringLiteral("Consulta cadastro com mais de uma ocorrência"),
                                  {primeira, segunda}));

    // The failure arrives with HTTP 200 and plain text, so a caller has to look at the body to
    // notice it.
    setReply(QStringLiteral("99888777000166"), QStringLiteral("SP"),
             ScriptedReply::text(200, "EspdManNFeException|Falha de comunicacao com a SEFAZ;"));
}

}  // namespace host::standins
