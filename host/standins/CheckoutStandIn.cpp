/*
 * Answers HTTP requests from a loopback server through one handler, which checks the token first
 * and then picks the route by path and method. A client posts its credentials for a token, creates
 * a link with it and then queries or deletes that link. What a payments query reports is planted
 * from outside with setPayment, since no route here makes a payment. One mutex guards the token,
 * the links and the payments, which both the handler and the public setters and getters touch.
 */
#include "host/standins/CheckoutStandIn.h"

#include "platform/net/Iso8601.h"
#include "platform/net/Json.h"

#include <QDateTime>
#include <QUuid>

namespace host::standins {

namespace {

namespace net = platform::net;
using platform::net::testing::RecordedRequest;
using platform::net::testing::ScriptedReply;

ScriptedReply jsonReply(int status, const net::JsonObject& body) {
    return ScriptedReply::json(status, net::toJson(body));
}

ScriptedReply error(int status, const QString& message) {
    return jsonReply(status, net::JsonObject{{QStringLiteral("message"), message}});
}

QString nowIso() {
    return net::formatIso8601(QDateTime::currentDateTimeUtc());
}

}  // namespace

CheckoutStandIn::CheckoutStandIn(const QString& clientId, const QString& clientSecret)
    : clientId_(clientId),
      clientSecret_(clientSecret),
      server_(std::make_unique<platform::net::testing::LoopbackServer>()) {
    server_->setHandler([this](const RecordedRequest& request) { return answer(request); });
}

// The handler holds this object's pointer, and the mutex and the hashes are declared after
// server_, so they are destroyed before it. Stopping first keeps a late request from reaching
// members that are already gone.
CheckoutStandIn::~CheckoutStandIn() {
    stop();
}

bool CheckoutStandIn::start() {
    return server_->start();
}

void CheckoutStandIn::stop() {
    server_->stop();
}

void CheckoutStandIn::setPayment(const QString& linkId, const QString& status, qint64 priceCents,
                                 const QString& orderNumber) {
    std::lock_guard lock(mutex_);
    // A second call for the same link replaces the first. The link is not looked up here, but a
    // payments query answers 404 until a link with that id exists.
    payments_.insert(linkId, Payment{status, priceCents, orderNumber});
}

void CheckoutStandIn::setTokenLifetime(int seconds) {
    std::lock_guard lock(mutex_);
    tokenLifetime_ = seconds;
}

QString CheckoutStandIn::lastToken() const {
    std::lock_guard lock(mutex_);
    return token_;
}

ScriptedReply CheckoutStandIn::answer(const RecordedRequest& request) {
    // Held for the whole answer. The mutex is not recursive, so nothing called from here may use
    // setPayment, setTokenLifetime or lastToken.
    std::lock_guard lock(mutex_);
    const QString path = QString::fromUtf8(request.path);
    if (path == QLatin1Char('/') + tokenPath()) {
        // Client "id" with secret "pw" must send "Basic aWQ6cHc=", the Base64 form of "id:pw".
        const QByteArray expected =
            "Basic " + (clientId_ + QLatin1Char(':') + clientSecret_).toUtf8().toBase64();
        if (request.method != "POST" || request.header("Authorization") != expected)
            return error(401, QStringLiteral("invalid_client"));
        // Only the newest token is kept, so a client still using an earlier one gets 401 from here
        // on.
        token_ = QUuid::createUuid().toString(QUuid::WithoutBraces);
        return jsonReply(200, net::JsonObject{{QStringLiteral("access_token"), token_},
                                              {QStringLiteral("token_type"), "bearer"},
                                              {QStringLiteral("expires_in"), tokenLifetime_}});
    }
    // Before the first token is handed out, token_ is empty and a bare "Bearer " would match it;
    // the empty check refuses that. The lifetime is only reported to the client, not measured
    // here.
    if (token_.isEmpty() || request.header("Authorization") != "Bearer " + token_.toUtf8())
        return error(401, QStringLiteral("Unauthorized"));

    const QString products = QLatin1Char('/') + productsPath();
    const QString orders = QLatin1Char('/') + ordersPath();
    if (path == products && request.method == "POST") {
        const std::optional<net::JsonValue> body = net::parseJson(request.body);
        if (!body || !body->isObject()) return error(400, QStringLiteral("invalid body"));
        // A body without a price, or with one that does not read as an integer, gives a link of
        // price 0 instead of an error.
        const qint64 price =
            body->toObject().find(QStringLiteral("price"))
                ? body->toObject().find(QStringLiteral("price"))->toInteger().value_or(0)
                : 0;
        // The counter never goes back, so after link-1 is deleted the next link is still link-2.
        const QString id = QStringLiteral("link-%1").arg(nextLink_++);
        links_.insert(id, price);
        return jsonReply(
            201, net::JsonObject{
                     {QStringLiteral("id"), id},
                     {QStringLiteral("shortUrl"), QStringLiteral("https://checkout.example/") + id},
                     {QStringLiteral("type"), "Asset"},
                     {QStringLiteral("price"), price},
                     {QStringLiteral("expirationDate"),
                      net::formatIso8601(QDateTime::currentDateTimeUtc().addDays(15))}});
    }
    if (path.startsWith(products + QLatin1Char('/'))) {
        // For "/api/public/v1/products/link-3/payments" the rest is "link-3/payments", and
        // chopping the suffix leaves the id "link-3".
        QString rest = path.mid(products.size() + 1);
        const bool paymentsQuery = rest.endsWith(QStringLiteral("/payments"));
        if (paymentsQuery) rest.chop(QStringLiteral("/payments").size());
        if (!links_.contains(rest)) return ScriptedReply::json(404, QByteArray());
        if (request.method == "DELETE" && !paymentsQuery) {
            links_.remove(rest);
            payments_.remove(rest);
            return ScriptedReply::json(204, QByteArray());
        }
        if (request.method == "GET" && paymentsQuery) {
            net::JsonArray list;
            // A link without a planted payment still gets 200, with an empty orders list. The
            // price reported is the payment's own, which may differ from the link's.
            const auto found = payments_.constFind(rest);
            if (found != payments_.constEnd()) {
                const net::JsonObject payment{{QStringLiteral("price"), found->price},
                                              {QStringLiteral("numberOfPayments"), 1},
                                              {QStringLiteral("createdDate"), nowIso()},
                                              {QStringLiteral("status"), found->status}};
                list.append(net::JsonObject{{QStringLiteral("orderNumber"), found->orderNumber},
                                            {QStringLiteral("createdDate"), nowIso()},
                                            {QStringLiteral("payment"), payment}});
            }
            return jsonReply(200, net::JsonObject{{QStringLiteral("productId"), rest},
                                                  {QStringLiteral("createdDate"), nowIso()},
                                                  {QStringLiteral("orders"), list}});
        }
    }
    // The order number is not looked up and stored payments stay as they are, so a later payments
    // query reports the same status as before.
    if (path.startsWith(orders + QLatin1Char('/')) && path.endsWith(QStringLiteral("/void")) &&
        request.method == "PUT") {
        return jsonReply(
            200, net::JsonObject{{QStringLiteral("status"), 5},
                                 {QStringLiteral("returnCode"), "9"},
                                 {QStringLiteral("returnMessage"), "Operation Successful"}});
    }
    return error(404, QStringLiteral("Not found"));
}

}  // namespace host::standins
