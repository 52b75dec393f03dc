// ORA_LISTAGG(x, separator[, key, descending]): LISTAGG(x, sep) WITHIN GROUP (ORDER BY key).
#include "hostdb/functions/FunctionGroups.h"

#include <algorithm>
#include <deque>
#include <vector>

namespace hostdb::functions {

namespace {

struct Item {
    QVariant key;                 // NULL, double or QString
    std::optional<QString> text;  // rows with a NULL value stay, so a window can drop them
};

struct ListState {
    std::deque<Item> items;  // in arrival order
    QString separator;
    bool separatorSeen = false;
    bool descending = false;
};

// Oracle orders NULL keys last when ascending and first when descending.
bool keyLess(const QVariant& x, const QVariant& y) {
    if (!x.isValid() || !y.isValid()) return x.isValid() && !y.isValid();
    const bool xNumber = x.typeId() == QMetaType::Double;
    const bool yNumber = y.typeId() == QMetaType::Double;
    if (xNumber != yNumber) return xNumber;  // numbers before texts, as SQLite sorts them
    if (xNumber) return x.toDouble() < y.toDouble();
    return x.toString() < y.toString();
}

void listStep(Args& a) {
    // Holds the state behind a pointer: SQLite's aggregate memory is raw and zero-filled.
    auto** slot =
        static_cast<ListState**>(sqlite3_aggregate_context(a.context(), sizeof(ListState*)));
    if (!slot) throw OracleError(4030, QStringLiteral("out of process memory"));
    ListState*& state = *slot;
    if (!state) state = new ListState;
    if (!state->separatorSeen && a.size() > 1) {
        state->separator = a.text(1).value_or(QString());
        state->separatorSeen = true;
    }
    if (a.size() > 3) state->descending = a.integer(3).value_or(0) != 0;
    Item item;
    item.text = a.text(0);
    if (a.size() > 2 && !a.isNull(2)) {
        item.key = a.isNumeric(2) ? QVariant(sqlite3_value_double(a.raw(2))) : QVariant(*a.text(2));
    }
    state->items.push_back(std::move(item));
}

QString joined(const ListState& state) {
    std::vector<const Item*> items;
    for (const Item& item : state.items) {
        if (item.text) items.push_back(&item);
    }
    std::stable_sort(items.begin(), items.end(),
                     [desc = state.descending](const Item* x, const Item* y) {
                         return desc ? keyLess(y->key, x->key) : keyLess(x->key, y->key);
                     });
    QString out;
    for (size_t i = 0; i < items.size(); ++i) {
        if (i > 0) out += state.separator;
        out += *items[i]->text;
    }
    return out;
}

ListState* existingState(sqlite3_context* context) {
    auto** slot = static_cast<ListState**>(sqlite3_aggregate_context(context, 0));
    return slot ? *slot : nullptr;
}

void listFinal(sqlite3_context* context) {
    auto** slot = static_cast<ListState**>(sqlite3_aggregate_context(context, 0));
    ListState* state = slot ? *slot : nullptr;
    Args result(context, 0, nullptr);
    result.resultText(state ? joined(*state) : QString());
    delete state;
    if (slot) *slot = nullptr;
}

// As a window function (LISTAGG ... OVER): the current frame's list, and rows leaving it.
void listValue(sqlite3_context* context) {
    const ListState* state = existingState(context);
    Args result(context, 0, nullptr);
    result.resultText(state ? joined(*state) : QString());
}

void listInverse(sqlite3_context* context, int, sqlite3_value**) {
    ListState* state = existingState(context);
    if (state && !state->items.empty()) state->items.pop_front();
}

}  // namespace

void installListAgg(sqlite3* db, Session& s) {
    // ORA_LISTAGG(x, separator[, key[, descending]])
    for (int count = 2; count <= 4; ++count) {
        // On failure SQLite runs the destructor itself.
        auto* context = new FunctionContext{&s, 2, 4};
        const int rc = sqlite3_create_window_function(
            db, "ORA_LISTAGG", count, SQLITE_UTF8 | SQLITE_INNOCUOUS, context,
            &trampoline<listStep>, &listFinal, &listValue, &listInverse,
            [](void* p) { delete static_cast<FunctionContext*>(p); });
        if (rc != SQLITE_OK) throw OracleError(600, QStringLiteral("cannot register ORA_LISTAGG"));
    }
}

}  // namespace hostdb::functions
