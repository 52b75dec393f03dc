#pragma once

#include "OrdersTestSupport.h"
#include "hostdb/schema/OrderListBuilders.h"
#include "orders/digitacao/TF_DigitacaoPedido.h"

#include <QDate>
#include <QList>
#include <QString>

#include <memory>

namespace orders::test {

using B = hostdb::OrderListBuilders;

// Order entry on a fresh database: the commercial registers of company 1, the server's clock
// fixed on Monday 4 March 2024 at 10:00, and the order list created (not shown yet).
class DigitacaoTest : public OrdersTest {
  protected:
    static QDate hoje() { return QDate(2024, 3, 4); }

    void SetUp() override;
    void TearDown() override;

    // The list form, created on first use.
    TF_DigitacaoPedido& lista();
    // Shows the list (its first show lists nothing).
    TF_DigitacaoPedido& mostra();

    // An order of company 1 issued today unless told otherwise.
    void pedido(qlonglong id, const QString& situacao, int fechado = 1,
                const QDate& emissao = QDate(), const hostdb::Columns& mais = {});
    // An item of an order: quantity and unit price, sold by weight unless `unidade`.
    void item(qlonglong id, qlonglong pedido, double quantidade, double valor, bool unidade = false,
              bool expedido = false, const hostdb::Columns& mais = {});

    // Runs the search as a user does: field, operator and text, then the Localiza button.
    void busca(int campo, const QString& operador, const QString& texto);
    // The listed orders' ids, in the list's order.
    QList<qlonglong> listados();
    // The text of the last statement that opened the list.
    QString ultimaListagem() const;
    // A column of the listed order.
    QVariant valor(qlonglong id, const QString& campo);

  private:
    std::unique_ptr<TF_DigitacaoPedido, platform::ui::FreeDeleter> lista_;
};

}  // namespace orders::test
