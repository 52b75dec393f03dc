// NVL, NVL2, COALESCE, NULLIF, DECODE, GREATEST, LEAST.
#include "hostdb/functions/FunctionGroups.h"

namespace hostdb::functions {

std::optional<int> compareArgs(const Args& args, int a, int b) {
    if (args.isNull(a) || args.isNull(b)) return std::nullopt;
    if (args.isDate(a) || args.isDate(b)) {
        // A text compared with a date is read as a date (by the session's date format).
        const QDateTime x = *args.date(a);
        const QDateTime y = *args.date(b);
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    if (args.isNumeric(a) || args.isNumeric(b)) {
        const double x = *args.number(a);
        const double y = *args.number(b);
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    const QString x = *args.text(a);
    const QString y = *args.text(b);
    const int c = x.compare(y, Qt::CaseSensitive);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

namespace {

// ORA_CMP(a, b): -1, 0 or 1 as Oracle compares a with b; NULL when either is NULL.
void oracleCompare(Args& a) {
    const auto c = compareArgs(a, 0, 1);
    if (!c) return a.resultNull();
    a.resultInteger(*c);
}

void nvl(Args& a) {
    a.resultCopy(a.isNull(0) ? 1 : 0);
}

void nvl2(Args& a) {
    a.resultCopy(a.isNull(0) ? 2 : 1);
}

void coalesce(Args& a) {
    for (int i = 0; i < a.size(); ++i) {
        if (!a.isNull(i)) {
            a.resultCopy(i);
            return;
        }
    }
    a.resultNull();
}

void nullif(Args& a) {
    const auto c = compareArgs(a, 0, 1);
    if (c && *c == 0) {
        a.resultNull();
    } else {
        a.resultCopy(0);
    }
}

// DECODE(expr, search1, result1, ..., [default]); NULL matches NULL. A search that cannot be
// compared with the expression (a text that is no number against a number) does not match.
void decode(Args& a) {
    for (int i = 1; i + 1 < a.size(); i += 2) {
        bool match = false;
        if (a.isNull(0) || a.isNull(i)) {
            match = a.isNull(0) && a.isNull(i);
        } else {
            try {
                const auto c = compareArgs(a, 0, i);
                match = c && *c == 0;
            } catch (const OracleError&) {
                match = false;
            }
        }
        if (match) {
            a.resultCopy(i + 1);
            return;
        }
    }
    if ((a.size() - 1) % 2 == 1) {
        a.resultCopy(a.size() - 1);
    } else {
        a.resultNull();
    }
}

template <int Sign>
void extreme(Args& a) {
    for (int i = 0; i < a.size(); ++i) {
        if (a.isNull(i)) {
            a.resultNull();
            return;
        }
    }
    int best = 0;
    for (int i = 1; i < a.size(); ++i) {
        // The first argument decides how the others compare: as numbers when it is one.
        std::optional<int> c;
        if (a.isNumeric(0)) {
            const double x = *a.number(i);
            const double y = *a.number(best);
            c = x < y ? -1 : (x > y ? 1 : 0);
        } else {
            const int t = a.text(i)->compare(*a.text(best));
            c = t < 0 ? -1 : (t > 0 ? 1 : 0);
        }
        if (*c * Sign > 0) best = i;
    }
    if (a.isNumeric(0) && !a.isNumeric(best)) {
        a.resultNumber(*a.number(best));
    } else {
        a.resultCopy(best);
    }
}

}  // namespace

void installNullFunctions(sqlite3* db, Session& s) {
    define<oracleCompare>(db, s, "ORA_CMP", 2, 2, Purity::Volatile);
    define<nvl>(db, s, "NVL", 2, 2);
    define<nvl2>(db, s, "NVL2", 3, 3);
    define<coalesce>(db, s, "COALESCE", 2, kAnyCount);
    define<nullif>(db, s, "NULLIF", 2, 2);
    define<decode>(db, s, "DECODE", 3, kAnyCount);
    define<extreme<1>>(db, s, "GREATEST", 1, kAnyCount);
    define<extreme<-1>>(db, s, "LEAST", 1, kAnyCount);
}

}  // namespace hostdb::functions
