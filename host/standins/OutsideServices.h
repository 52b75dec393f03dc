#pragma once

#include "host/standins/CheckoutStandIn.h"
#include "host/standins/MiddlewareStandIn.h"

#include <QSqlDatabase>
#include <QString>

#include <memory>

namespace host::standins {

// Both outside services on loopback for a person trying the stand-in host: the NF-e middleware
// (registration consultation) and the card checkout. Starting them points the company's
// settings in the database at them, with credentials made up for this run.
class OutsideServices {
  public:
    OutsideServices();
    ~OutsideServices();

    // Starts both and writes the settings through `database` for company `empresa`; false
    // with `error` when a service or a statement failed (nothing of a password in it).
    bool start(QSqlDatabase& database, int empresa, QString& error);
    void stop();
    bool running() const { return running_; }

    QString middlewareAddress() const;
    QString checkoutAddress() const;
    MiddlewareStandIn& middleware() { return *middleware_; }
    CheckoutStandIn& checkout() { return *checkout_; }

    // The integration and payment species the settings use.
    static constexpr int kIntegracao = 900;
    static constexpr int kEspecieCartao = 900;

  private:
    void addRepliesForTheSampleClients();
    bool writeSettings(QSqlDatabase& database, int empresa, QString& error);

    QString middlewareUser_;
    QString middlewarePassword_;
    QString checkoutUser_;
    QString checkoutPassword_;
    std::unique_ptr<MiddlewareStandIn> middleware_;
    std::unique_ptr<CheckoutStandIn> checkout_;
    bool running_ = false;
};

}  // namespace host::standins
