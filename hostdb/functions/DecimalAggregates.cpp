// SUM and AVG over NUMBER values as exact decimals, as aggregates and as window functions
// (SUM(x) OVER (...), frames that drop rows included). They replace SQLite's own, which add
// binary doubles: ten times 0.1 is 1 here, as in Oracle.
#include "hostdb/functions/FunctionGroups.h"

namespace hostdb::functions {

namespace {

struct Accumulator {
    qint64 whole = 0;    // the sum while every value was a whole number that fits
    Decimal decimal;     // the sum once a fraction or an overflow came along
    bool exact = false;  // decimal holds the sum
    qint64 count = 0;    // values that were not NULL
};

// SQLite's aggregate memory is raw and 8-byte aligned: it holds a pointer to the accumulator
// (whose 128-bit coefficient wants 16), created at the first value, deleted by the final call.
Accumulator** slot(sqlite3_context* context, bool create) {
    return static_cast<Accumulator**>(
        sqlite3_aggregate_context(context, create ? static_cast<int>(sizeof(Accumulator*)) : 0));
}

Accumulator* accumulator(sqlite3_context* context, bool create) {
    Accumulator** at = slot(context, create);
    if (!at) return nullptr;
    if (!*at && create) *at = new Accumulator;
    return *at;
}

void addValue(Args& a, int sign) {
    if (a.isNull(0)) return;
    if (a.isDate(0))
        throw OracleError(932, QStringLiteral("inconsistent datatypes: expected NUMBER got DATE"));
    Accumulator* acc = accumulator(a.context(), true);
    if (!acc) throw OracleError(4030, QStringLiteral("out of process memory"));
    acc->count += sign;
    if (!acc->exact && sqlite3_value_type(a.raw(0)) == SQLITE_INTEGER) {
        const qint64 value = sqlite3_value_int64(a.raw(0));
        qint64 next = 0;
        const bool overflow = sign > 0 ? __builtin_add_overflow(acc->whole, value, &next)
                                       : __builtin_sub_overflow(acc->whole, value, &next);
        if (!overflow) {
            acc->whole = next;
            return;
        }
    }
    if (!acc->exact) {
        acc->decimal = Decimal::fromInteger(acc->whole);
        acc->exact = true;
    }
    const Decimal value = *a.decimal(0);
    acc->decimal = sign > 0 ? acc->decimal + value : acc->decimal - value;
}

void addStep(Args& a) {
    addValue(a, 1);
}

void removeStep(Args& a) {
    addValue(a, -1);
}

template <bool Average>
void value(sqlite3_context* context) {
    Args out(context, 0, nullptr);
    const Accumulator* acc = accumulator(context, false);
    if (!acc || acc->count == 0) return out.resultNull();
    try {
        const Decimal sum = acc->exact ? acc->decimal : Decimal::fromInteger(acc->whole);
        if (!Average) return out.resultDecimal(sum);
        out.resultDecimal(*sum.dividedBy(Decimal::fromInteger(acc->count)));
    } catch (const OracleError& e) {
        reportError(context, e);
    }
}

template <bool Average>
void final(sqlite3_context* context) {
    value<Average>(context);
    if (Accumulator** at = slot(context, false)) {
        delete *at;
        *at = nullptr;
    }
}

template <bool Average>
void registerAggregate(sqlite3* db, Session& s, const char* name) {
    // On failure SQLite runs the destructor itself.
    auto* context = new FunctionContext{&s, 1, 1};
    const int rc = sqlite3_create_window_function(
        db, name, 1, SQLITE_UTF8 | SQLITE_INNOCUOUS | SQLITE_DETERMINISTIC, context,
        &trampoline<addStep>, &final<Average>, &value<Average>, &trampoline<removeStep>,
        [](void* p) { delete static_cast<FunctionContext*>(p); });
    if (rc != SQLITE_OK)
        throw OracleError(600, QStringLiteral("cannot register %1").arg(QString::fromLatin1(name)));
}

}  // namespace

void installDecimalAggregates(sqlite3* db, Session& s) {
    registerAggregate<false>(db, s, "SUM");
    registerAggregate<true>(db, s, "AVG");
}

}  // namespace hostdb::functions
