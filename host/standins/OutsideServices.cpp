/*
 * Runs a registration consultation and a card checkout on loopback and writes the database rows
 * that direct a company's integrations to them. The same credentials go to each service and into
 * its settings, so both sides agree. A start opens the services, loads sample replies and then
 * runs the SQL, which needs the live port and addresses. A service or statement that fails closes
 * both services again; stopping leaves the database rows as written.
 */
#include "host/standins/OutsideServices.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <QVariant>

namespace host::standins {

namespace {

// A random UUID in Id128 form is 32 hexadecimal digits without braces or hyphens, new at each
// call.
QString madeUp() {
    return QUuid::createUuid().toString(QUuid::Id128);
}

// Values bind to the question marks by position, so their order must follow the SQL text. On
// success `error` keeps what it held, which lets writeSettings chain calls and report the one that
// failed.
bool run(QSqlDatabase& database, const QString& sql, const QVariantList& values, QString& error) {
    QSqlQuery query(database);
    if (!query.prepare(sql)) {
        error = query.lastError().text();
        return false;
    }
    for (const QVariant& value : values) query.addBindValue(value);
    if (!query.exec()) {
        error = query.lastError().text();
        return false;
    }
    return true;
}

}  // namespace

// Members initialize in the order the class declares them, not the order written here. The
// credential strings must stay declared above the service pointers, because the services are
// constructed from them. They last as long as this object, so a stop followed by a start uses the
// same ones.
OutsideServices::OutsideServices()
    : middlewareUser_(QStringLiteral("orvek-nfe")),
      middlewarePassword_(madeUp()),
      checkoutUser_(madeUp()),
      checkoutPassword_(madeUp()),
      middleware_(std::make_unique<MiddlewareStandIn>(middlewareUser_, middlewarePassword_)),
      checkout_(std::make_unique<CheckoutStandIn>(checkoutUser_, checkoutPassword_)) {}

OutsideServices::~OutsideServices() {
    stop();
}

QString OutsideServices::middlewareAddress() const {
    return middleware_->server().baseUrl();
}

QString OutsideServices::checkoutAddress() const {
    return checkout_->baseUrl();
}

bool OutsideServices::start(QSqlDatabase& database, int empresa, QString& error) {
    // While running, a further call writes no settings, even for another database or company; call
    // stop first to change either.
    if (running_) return true;
    if (!middleware_->start() || !checkout_->start()) {
        error = QStringLiteral("Não foi possível abrir os serviços de teste em 127.0.0.1.");
        stop();
        return false;
    }
    middleware_->addSampleReplies();
    addRepliesForTheSampleClients();
    if (!writeSettings(database, empresa, error)) {
        stop();
        return false;
    }
    running_ = true;
    return true;
}

void OutsideServices::stop() {
    middleware_->stop();
    checkout_->stop();
    running_ = false;
}

void OutsideServices::addRepliesForTheSampleClients() {
    // The sample database's clients as they are written there: one enabled, one not enabled,
    // one with several registrations and one the middleware fails on; the others are no
    // taxpayers in their state.
    const auto entry = [](const QString& cnpj, const QString& ie, const QString& cSit,
                          const QString& nome) {
        RegistrationEntry e;
        // Keeps digits only, so 12.345.678/0001-90 becomes 12345678000190 in the XML, while the
        // calls below hand setReply the punctuated text.
        e.cnpj = QString(cnpj).remove(QRegularExpression(QStringLiteral("[^0-9]")));
        e.ie = ie;
        e.cSit = cSit;
        e.xNome = nome;
        e.xLgr = QStringLiteral("RUA DAS PALMEIRAS");
        e.nro = QStringLiteral("120");
        e.xBairro = QStringLiteral("CENTRO");
        e.cMun = QStringLiteral("3550308");
        e.xMun = QStringLiteral("SAO PAULO");
        e.cep = QStringLiteral("01001000");
        return e;
    };
    const QString uma = QStringLiteral("Consulta cadastro com uma ocorrência");
    middleware_->setReply(
        QStringLiteral("12.345.678/0001-90"), QStringLiteral("SP"),
        registrationReplyXml(
            QStringLiteral("111"), uma,
            {entry(QStringLiteral("12.345.678/0001-90"), QStringLiteral("110001"),
                   QStringLiteral("1"), QStringLiteral("SUPERMERCADOS BOA VISTA LTDA"))}));
    middleware_->setReply(
        QStringLiteral("23.456.789/0001-01"), QStringLiteral("PR"),
        registrationReplyXml(QStringLiteral("111"), uma,
                             {entry(QStringLiteral("23.456.789/0001-01"), QStringLiteral("220002"),
                                    QStringLiteral("0"),
                                    QStringLiteral("DISTRIBUIDORA DE CARNES SERRA AZUL LTDA"))}));
    // Both entries share one CNPJ and differ in registration number and cSit. The one with cSit 0
    // comes first, so a client that looks no further sees a company not enabled.
    middleware_->setReply(
        QStringLiteral("34.567.890/0001-12"), QStringLiteral("SC"),
        registrationReplyXml(QStringLiteral("112"),
                             QStringLiteral("Consulta cadastro com mais de uma ocorrência"),
                             {entry(QStringLiteral("34.567.890/0001-12"), QStringLiteral("330003"),
                                    QStringLiteral("0"), QStringLiteral("NOVA ERA EIRELI")),
                              entry(QStringLiteral("34.567.890/0001-12"), QStringLiteral("330004"),
                                    QStringLiteral("1"), QStringLiteral("NOVA ERA EIRELI"))}));
    // The failure shows in the body alone: the HTTP status is 200 and the text is not XML, so a
    // client must read the body to notice it.
    middleware_->setReply(
        QStringLiteral("67.890.123/0001-45"), QStringLiteral("SP"),
        platform::net::testing::ScriptedReply::text(
            200, "EspdManNFeException|Tempo esgotado na comunicacao com a SEFAZ;"));
}

bool OutsideServices::writeSettings(QSqlDatabase& database, int empresa, QString& error) {
    const QVariantList company{empresa};
    const QString port = QString::number(middleware_->port());
    const int api = kIntegracao;
    // The && chain stops at the first statement that fails, and `error` then describes that one. A
    // DELETE ahead of its INSERT makes a repeated start replace the rows instead of adding a
    // second set. Resource rows are deleted before the integration they refer to. The NVL updates
    // fill nulls and keep values already present; the client update has no WHERE and covers the
    // whole table.
    const bool ok =
        // The middleware of the company, and its tax id when it has none.
        run(database, QStringLiteral("DELETE FROM ORVEK_NFE.PARAMETROS WHERE CODIGO_EMPRESA = ?"),
            company, error) &&
        run(database,
            QStringLiteral("INSERT INTO ORVEK_NFE.PARAMETROS (CODIGO_EMPRESA, EDOC_HOST, "
                           "EDOC_PORTA, EDOC_GRUPO, EDOC_USUARIO, EDOC_SENHA) VALUES (?, ?, ?, ?, "
                           "?, ?)"),
            {empresa, QStringLiteral("127.0.0.1"), port, QStringLiteral("ORVEK"), middlewareUser_,
             middlewarePassword_},
            error) &&
        run(database,
            QStringLiteral("UPDATE ORVEK_FIS.EMPRESA SET CGC = NVL(CGC, '00111222000133') WHERE "
                           "CODIGO_EMPRESA = ?"),
            company, error) &&
        // The sample clients are companies known by their tax id.
        run(database,
            QStringLiteral("UPDATE ORVEK_FIN.CLIENTE SET CGC = NVL(CGC, CPF_CNPJ), TIPO_PESSOA = "
                           "NVL(TIPO_PESSOA, 'J'), NOME_FANTAZIA = NVL(NOME_FANTAZIA, "
                           "NOME_FANTASIA)"),
            {}, error) &&
        // The checkout integration with its resources, and a card species that uses it.
        run(database,
            QStringLiteral("DELETE FROM ORVEK_MAT.INTEGRACAO_RECURSO WHERE ID_INTEGRACAO_API = ?"),
            {api}, error) &&
        run(database,
            QStringLiteral("DELETE FROM ORVEK_MAT.INTEGRACAO_API WHERE ID_INTEGRACAO_API = ?"),
            {api}, error) &&
        run(database,
            QStringLiteral("INSERT INTO ORVEK_MAT.INTEGRACAO_API (ID_INTEGRACAO_API, NOME, URL, "
                           "USUARIO, SENHA) VALUES (?, 'Checkout Cielo (teste local)', ?, ?, ?)"),
            {api, checkout_->baseUrl(), checkoutUser_, checkoutPassword_}, error);
    if (!ok) return false;
    const struct {
        const char* name;
        QString path;
    } resources[] = {{"Token", CheckoutStandIn::tokenPath()},
                     {"CriarLinkPagamento", CheckoutStandIn::productsPath()},
                     {"ExcluirLinkPagamento", CheckoutStandIn::productsPath()},
                     {"ConsultarPagamentoIDLink", CheckoutStandIn::productsPath()},
                     {"CancelarTransacao", CheckoutStandIn::ordersPath()}};
    // Resource ids follow from the integration id: 900 * 10 gives 9000, and the increment before
    // use yields 9001 for Token up to 9005 for CancelarTransacao.
    int id = api * 10;
    for (const auto& r : resources) {
        if (!run(database,
                 QStringLiteral("INSERT INTO ORVEK_MAT.INTEGRACAO_RECURSO (ID_INTEGRACAO_RECURSO, "
                                "ID_INTEGRACAO_API, NOME_RECURSO, STORED_PROCEDURE) VALUES (?, ?, "
                                "?, ?)"),
                 {++id, api, QString::fromLatin1(r.name), r.path}, error))
            return false;
    }
    // The card species comes last, when the integration it points to has been written.
    return run(database,
               QStringLiteral("DELETE FROM ORVEK_FIN.ESPECIE_COBRANCA WHERE ID_ESPECIE_COBRANCA = "
                              "?"),
               {kEspecieCartao}, error) &&
           run(database,
               QStringLiteral("INSERT INTO ORVEK_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, "
                              "DESCRICAO, TIPO, TIPO_INTEGRACAO_API, ID_INTEGRACAO_API, "
                              "PERC_PRE_AUTORIZACAO) VALUES (?, 'CARTAO DE CREDITO (LINK)', 'CT', "
                              "1, ?, 10)"),
               {kEspecieCartao, api}, error);
}

}  // namespace host::standins
