/*
 * Pins down two text helpers of TCieloCheckout with tables of input and expected output, without a
 * database or server. One finds a field by name inside a JSON reply, the other turns a payment
 * status text into a numeric code. Both answer unusable input with a neutral value, an empty
 * string or 0, instead of failing.
 */
#include "orders/checkout/TCieloCheckout.h"

#include <gtest/gtest.h>

namespace orders {
namespace {

TEST(CheckoutJsonTest, GetCamposJsonStringSearchesDepthFirst) {
    TCieloCheckout cielo(nullptr);
    // Names in the JSON are trimmed and matched without case, but the key asked for is not
    // trimmed. An empty value lets the search go on, as with "D4", whereas an array that is empty
    // or holds plain numbers ends it. Each accented letter comes back as one "?".
    const struct {
        const char* json;
        const char* key;
        const char* value;
    } cases[] = {
        {R"({"orders":[{"orderNumber":"A1","payment":{"status":"Paid"}}]})", "orderNumber", "A1"},
        {R"({"orders":[{"orderNumber":"A1"}]})", " ORDERNUMBER ", ""},
        {R"({"orders":[{"orderNumber":"A1"}]})", "ordernumber", "A1"},
        {R"({" orderNumber ":"B2"})", "orderNumber", "B2"},
        {R"({"orders":[],"orderNumber":"C3"})", "orderNumber", ""},
        {R"({"orders":[1,2],"orderNumber":"C3"})", "orderNumber", ""},
        {R"({"orderNumber":{"x":"1"}})", "orderNumber", ""},
        {R"({"a":{"orderNumber":""},"orderNumber":"D4"})", "orderNumber", "D4"},
        {R"({"a":{"orderNumber":"E5"},"orderNumber":"F6"})", "orderNumber", "E5"},
        {R"({"price":12345,"ok":true})", "price", "12345"},
        {R"({"ok":true})", "ok", "true"},
        {R"({"n":null,"m":"x"})", "n", ""},
        {R"({"nome":"Ação"})", "nome", "A??o"},
        {R"([{"orderNumber":"A1"}])", "orderNumber", ""},
        {"não é json", "orderNumber", ""},
        {"", "orderNumber", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(cielo.getCamposJsonString(QString::fromUtf8(c.json), QString::fromUtf8(c.key)),
                  QString::fromUtf8(c.value))
            << c.json << " / " << c.key;
    }
}

TEST(CheckoutJsonTest, StatusTextsAndTheirCodes) {
    // Case is folded for plain letters only: "NÃO FINALIZADO" gives 6 but "Não Finalizado" gives
    // 0. Spaces are not trimmed, so " PAID" is unknown.
    const struct {
        const char* text;
        int code;
    } cases[] = {
        {"PENDENTE", 1},   {"pending", 1},        {"Pago", 2},           {"PAID", 2},
        {"paid", 2},       {"Negado", 3},         {"denied", 3},         {"EXPIRADO", 4},
        {"Expired", 4},    {"cancelado", 5},      {"Canceled", 5},       {"anulado", 5},
        {"Voided", 5},     {"NÃO FINALIZADO", 6}, {"Não Finalizado", 0}, {"not finished", 6},
        {"Autorizado", 7}, {"AUTHORIZED", 7},     {"chargeback", 8},     {"", 0},
        {"Cancelled", 0},  {" PAID", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TCieloCheckout::StatusTransacaoCodigo(QString::fromUtf8(c.text)), c.code)
            << c.text;
    }
}

}  // namespace
}  // namespace orders
