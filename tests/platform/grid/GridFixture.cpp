/*
 * Builds the five-order dataset in memory that the grid tests share. The constructor defines the
 * fields and creates the dataset, add() appends and posts one record, and MakeOrders() fills in
 * the rows and moves back to the first one.
 */
#include "GridFixture.h"

#include "platform/data/Field.h"

namespace gridtest {

Orders::Orders() {
    data.SetName(QStringLiteral("MainTable"));
    data.FieldDefs().Add(QStringLiteral("SEQUENCIAL_PEDIDO"), platform::data::ftInteger);
    data.FieldDefs().Add(QStringLiteral("CLIENTE"), platform::data::ftString, 40);
    data.FieldDefs().Add(QStringLiteral("SITUACAO_PED"), platform::data::ftString, 1);
    data.FieldDefs().Add(QStringLiteral("VALOR_TOTAL"), platform::data::ftFloat);
    data.FieldDefs().Add(QStringLiteral("DATA_ENTREGA"), platform::data::ftDate);
    data.FieldDefs().Add(QStringLiteral("SELECIONA"), platform::data::ftInteger);
    // The field definitions have to be in place before this call creates the dataset from them.
    data.CreateDataSet();
}

void Orders::add(const OrderRow& row) {
    data.Append();
    data.FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO")).SetValue(row.seq);
    data.FieldByName(QStringLiteral("CLIENTE")).SetValue(row.cliente);
    data.FieldByName(QStringLiteral("SITUACAO_PED")).SetValue(row.situacao);
    data.FieldByName(QStringLiteral("VALOR_TOTAL")).SetValue(row.valor);
    data.FieldByName(QStringLiteral("DATA_ENTREGA"))
        .SetAsDateTime(QDateTime(row.entrega, QTime(0, 0)));
    data.FieldByName(QStringLiteral("SELECIONA")).SetValue(row.seleciona);
    data.Post();
}

std::unique_ptr<Orders> MakeOrders() {
    // On the heap, the source's pointer to data stays valid while ownership moves to the caller.
    auto orders = std::make_unique<Orders>();
    const QDate base(2026, 3, 1);
    orders->add({10, QStringLiteral("Beta"), QStringLiteral("A"), 150.50, base.addDays(1), 0});
    orders->add({20, QStringLiteral("Alfa"), QStringLiteral("F"), 1200.0, base.addDays(2), 0});
    orders->add({30, QStringLiteral("Gama"), QStringLiteral("A"), 99.90, base.addDays(3), 0});
    orders->add({40, QStringLiteral("Alfa"), QStringLiteral("C"), 0.0, base.addDays(4), 0});
    orders->add({50, QStringLiteral("Beta"), QStringLiteral("F"), 2000.25, base.addDays(5), 0});
    // Appending leaves the cursor on the last order; tests count on starting at record 1.
    orders->data.First();
    return orders;
}

}  // namespace gridtest
