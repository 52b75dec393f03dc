#pragma once
// A small order list in memory for the grid tests.

#include "platform/data/DataSource.h"
#include "platform/data/MemoryDataset.h"

#include <QDate>
#include <QString>

#include <memory>

namespace gridtest {

struct OrderRow {
    int seq;
    QString cliente;
    QString situacao;
    double valor;
    QDate entrega;
    int seleciona;
};

struct Orders {
    platform::data::MemoryDataset data;
    platform::data::DataSource source{&data};

    Orders();
    void add(const OrderRow& row);
};

// Five orders: 10 "Beta" A 150,50 · 20 "Alfa" F 1.200 · 30 "Gama" A 99,90 · 40 "Alfa" C 0 ·
// 50 "Beta" F 2.000,25 (deliveries on 2026-03-01 + n days).
std::unique_ptr<Orders> MakeOrders();

}  // namespace gridtest
