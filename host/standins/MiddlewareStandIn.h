#pragma once

#include "platform/net/testing/LoopbackServer.h"

#include <QHash>
#include <QList>
#include <QString>

#include <memory>
#include <mutex>
#include <optional>

namespace host::standins {

// One registration entry of a consultation reply.
struct RegistrationEntry {
    QString ie;
    QString cnpj;
    QString uf = QStringLiteral("SP");
    QString cSit = QStringLiteral("1");
    QString xNome;
    QString xFant;
    QString xRegApur = QStringLiteral("NORMAL - REGIME PERIÓDICO DE APURAÇÃO");
    QString cnae = QStringLiteral("1011201");
    QString xLgr;
    QString nro;
    QString xCpl;
    QString xBairro;
    QString cMun;
    QString xMun;
    QString cep;
};

// The registration-consultation XML a state authority answers (retConsCad), with the given
// status, reason and entries (each an infCad with its address).
QString registrationReplyXml(const QString& cStat, const QString& xMotivo,
                             const QList<RegistrationEntry>& entries);

// The NF-e middleware's registration consultation on loopback: GET
// /ManagerAPIWeb/nfe/conscad?grupo=&cnpj=&CNPJConsCad=&UF= with Basic credentials and the
// headers "encode", "cnpj" and "grupo". Answers the reply set for the consulted CNPJ and state;
// any other one gets status 259 (not a taxpayer in that state). Wrong credentials get 401.
class MiddlewareStandIn {
  public:
    MiddlewareStandIn(const QString& user, const QString& password);
    ~MiddlewareStandIn();

    bool start();
    void stop();
    platform::net::testing::LoopbackServer& server() { return *server_; }
    quint16 port() const { return server_->port(); }

    // The reply to one CNPJ and state: an XML text (status 200) or a scripted reply.
    void setReply(const QString& cnpj, const QString& uf, const QString& xml);
    void setReply(const QString& cnpj, const QString& uf,
                  const platform::net::testing::ScriptedReply& reply);
    void clearReplies();

    // Replies for a person trying the stand-in host: an enabled company, one not enabled, one
    // with several registrations, one the middleware fails on.
    void addSampleReplies();

  private:
    platform::net::testing::ScriptedReply answer(
        const platform::net::testing::RecordedRequest& request);

    QString user_;
    QString password_;
    std::unique_ptr<platform::net::testing::LoopbackServer> server_;
    std::mutex mutex_;
    QHash<QString, platform::net::testing::ScriptedReply> replies_;
};

}  // namespace host::standins
