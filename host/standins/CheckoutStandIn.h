#pragma once

#include "platform/net/testing/LoopbackServer.h"

#include <QHash>
#include <QString>

#include <memory>
#include <mutex>

namespace host::standins {

// The card acquirer's checkout on loopback, as far as order entry uses it:
//   POST   <base>/api/public/v2/token                    Basic -> access_token, expires_in
//   POST   <base>/api/public/v1/products                  a payment link for the body
//   DELETE <base>/api/public/v1/products/{id}             deletes it
//   GET    <base>/api/public/v1/products/{id}/payments    the payments made through it
//   PUT    <base>/api/public/v2/orders/{n}/void[?amount=]  voids the payment
// Every call but the token's needs the bearer token it handed out; links and payments live in
// memory. Scripted routes of the server answer before these.
class CheckoutStandIn {
  public:
    CheckoutStandIn(const QString& clientId, const QString& clientSecret);
    ~CheckoutStandIn();

    bool start();
    void stop();
    platform::net::testing::LoopbackServer& server() { return *server_; }
    QString baseUrl() const { return server_->baseUrl(); }

    // The payment the next payments query of a link reports (status as the service writes it,
    // e.g. "Paid", "Denied"); without one a link has no payment yet.
    void setPayment(const QString& linkId, const QString& status, qint64 priceCents,
                    const QString& orderNumber);
    // How long the tokens it hands out last.
    void setTokenLifetime(int seconds);
    QString lastToken() const;

    // The resource paths of the integration tables for this stand-in.
    static QString tokenPath() { return QStringLiteral("api/public/v2/token"); }
    static QString productsPath() { return QStringLiteral("api/public/v1/products"); }
    static QString ordersPath() { return QStringLiteral("api/public/v2/orders"); }

  private:
    platform::net::testing::ScriptedReply answer(
        const platform::net::testing::RecordedRequest& request);

    struct Payment {
        QString status;
        qint64 price = 0;
        QString orderNumber;
    };
    QString clientId_;
    QString clientSecret_;
    std::unique_ptr<platform::net::testing::LoopbackServer> server_;
    mutable std::mutex mutex_;
    QString token_;
    int tokenLifetime_ = 1200;
    int nextLink_ = 1;
    QHash<QString, qint64> links_;  // id -> price
    QHash<QString, Payment> payments_;
};

}  // namespace host::standins
