/*
 * Fills the order list with a fixed set of orders and items held in two constant tables. The
 * registers and load lists go in first, then the orders that refer to them, then the items and one
 * invoice, tied together by the order ids in the tables. Dates are computed from `hoje`, so the
 * sample looks recent whenever it is made.
 */
#include "hostdb/schema/SampleOrderList.h"

#include "hostdb/schema/OrderListBuilders.h"

namespace hostdb {

namespace {

using B = OrderListBuilders;

struct SampleOrder {
    qlonglong id;
    const char* situacao;
    int fechado;
    int diasAtras;
    qlonglong romaneio;  // 0: none
};

// Each order's items: product, quantity, unit price, expedited and the weight weighed.
struct SampleItem {
    qlonglong pedido;
    qlonglong produto;
    double quantidade;
    double valorUnitario;
    bool expedido;
    double pesado;  // 0: nothing weighed
};

// The ids are repeated in kItems and in the invoice call at the end, and the load list numbers in
// the loadList calls, so a change here has to be made there too.
constexpr SampleOrder kOrders[] = {
    {20001, "E", 1, 0, 0},     // pending
    {20002, "E", 0, 0, 0},     // incomplete: not closed
    {20003, "A", 1, 0, 9001},  // in dispatch
    {20004, "A", 1, 1, 9002},  // dispatched
    {20005, "A", 1, 0, 0},     // approved
    {20006, "C", 1, 2, 0},     // cancelled
    {20007, "F", 1, 3, 9002},  // invoiced
    {20008, "R", 1, 0, 0},     // refused
};

constexpr SampleItem kItems[] = {
    {20001, B::kProdutoPeso, 120, 38.9, false, 0},
    {20001, B::kProdutoUnidade, 40, 21.5, false, 0},
    {20002, B::kProdutoPeso, 60, 39.9, false, 0},
    {20003, B::kProdutoPeso, 200, 37.5, true, 198.4},
    {20003, B::kProdutoUnidade, 80, 22.0, false, 0},
    {20004, B::kProdutoPeso, 150, 36.9, true, 151.2},
    {20005, B::kProdutoPeso, 90, 39.5, false, 0},
    {20005, B::kProdutoUnidade, 24, 21.0, false, 0},
    {20006, B::kProdutoPeso, 30, 40.0, false, 0},
    {20007, B::kProdutoPeso, 75, 38.0, true, 74.6},
    {20008, B::kProdutoUnidade, 12, 23.0, false, 0},
};

}  // namespace

void seedSampleOrderList(Session& s, const QString& username, const QDate& hoje) {
    // Makes the registers under the default keys of B::Order, which the orders below leave
    // untouched; orderHeaderSetting then builds on them.
    B::commercialSetting(s, 1, username);
    B::orderHeaderSetting(s, username);
    B::loadList(s, 9001, 1, false);
    B::loadList(s, 9002, 1, true);
    for (const SampleOrder& o : kOrders) {
        B::Order order;
        order.id = o.id;
        order.situacao = QString::fromLatin1(o.situacao);
        order.fechado = o.fechado;
        order.emissao = hoje.addDays(-o.diasAtras);
        // Delivery falls two days after issue: order 20007, issued three days ago, was due
        // yesterday, while 20001, issued today, is due the day after tomorrow.
        order.entrega = QDateTime(hoje.addDays(2 - o.diasAtras), QTime(0, 0));
        if (o.romaneio) order.romaneio = o.romaneio;
        order.usuarioDigitacao = username.toUpper();
        if (QLatin1String(o.situacao) == QLatin1String("F"))
            order.faturamento = QDateTime(hoje.addDays(-o.diasAtras), QTime(16, 0));
        B::order(s, order);
    }
    // Items are numbered 20001 to 20011 in table order, apart from the order ids that look alike,
    // so a row added in the middle of kItems shifts the ids after it.
    qlonglong itemId = 20001;
    for (const SampleItem& i : kItems) {
        B::Item item;
        item.id = itemId++;
        item.pedido = i.pedido;
        item.produto = i.produto;
        item.quantidade = i.quantidade;
        item.valorUnitario = i.valorUnitario;
        item.tipoUnidadeMedida =
            i.produto == B::kProdutoUnidade ? QStringLiteral("U") : QStringLiteral("P");
        item.expedido = i.expedido;
        // Without a weighing the column stays null instead of holding a weight of 0.
        if (i.pesado > 0) item.quantidadePeso = i.pesado;
        B::item(s, item);
    }
    B::invoice(s, 20001, 20007, 7001, QStringLiteral("I"));
}

}  // namespace hostdb
