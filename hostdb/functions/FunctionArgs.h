#pragma once

#include "hostdb/core/Decimal.h"
#include "hostdb/core/OracleError.h"
#include "hostdb/core/Session.h"
#include "hostdb/functions/Conversions.h"

#include <QDateTime>
#include <QString>
#include <QVariant>

#include <optional>
#include <sqlite3.h>

namespace hostdb::functions {

// The arguments and the result of one call of an SQL function, seen as Oracle sees them:
// an empty text is NULL, texts and numbers convert into each other implicitly, and a number in
// the date range (OracleDate.h) is a date. Conversions that fail throw OracleError.
class Args {
  public:
    Args(sqlite3_context* context, int count, sqlite3_value** values)
        : context_(context), count_(count), values_(values) {}

    int size() const { return count_; }
    // Argument i; one the call does not have is ORA-00909, never a read past the arguments.
    sqlite3_value* raw(int i) const;
    // The session the function was registered for (functions registered by define()).
    Session& session() const;
    sqlite3* db() const { return sqlite3_context_db_handle(context_); }
    sqlite3_context* context() const { return context_; }

    bool isNull(int i) const;
    bool isDate(int i) const;     // a number in the date range
    bool isNumeric(int i) const;  // stored as INTEGER or REAL
    std::optional<QString> text(int i) const;
    std::optional<double> number(int i) const;
    // The argument as the decimal NUMBER it stands for (a text read by the session's format).
    std::optional<Decimal> decimal(int i) const;
    std::optional<qlonglong> integer(int i) const;  // number truncated toward zero
    // nullopt only for NULL; a blob, or anything else that reads as no date, is ORA-00932.
    std::optional<QDateTime> date(int i) const;
    // The argument as a host routine receives it (dates decoded, '' as NULL).
    QVariant variant(int i) const;

    void resultNull();
    void resultText(const QString& value);  // empty -> NULL
    void resultNumber(double value);        // through its decimal value, as resultDecimal
    // As SQLite keeps a NUMBER: whole values as INTEGER, others as the double of 15 digits.
    void resultDecimal(const Decimal& value);
    void resultInteger(qlonglong value);
    void resultDate(const QDateTime& value);
    void resultCopy(int i);  // argument i unchanged ('' still becomes NULL)
    void resultVariant(const QVariant& value);

    SessionFormats formats() const { return SessionFormats::of(&session()); }

  private:
    sqlite3_context* context_;
    int count_;
    sqlite3_value** values_;
};

// Error messages handed to sqlite3_result_error are the full Oracle text, "ORA-01476: divisor
// is equal to zero"; the engine reads the code back from the leading "ORA-nnnnn: ".
void reportError(sqlite3_context* context, const OracleError& error);

using Body = void (*)(Args&);

OracleError wrongArgumentCount();

// What a function registered by define() gets as its user data: the session and the argument
// counts it accepts.
struct FunctionContext {
    Session* session = nullptr;
    int minArgs = 0;
    int maxArgs = 0;  // kAnyCount: no upper limit
};
inline constexpr int kAnyCount = -1;

// Wraps a body so that a call with a count the function does not take, OracleError and any
// other exception become SQLite errors.
template <Body body>
void trampoline(sqlite3_context* context, int count, sqlite3_value** values) {
    const auto* registered = static_cast<const FunctionContext*>(sqlite3_user_data(context));
    Args args(context, count, values);
    try {
        if (count < registered->minArgs ||
            (registered->maxArgs != kAnyCount && count > registered->maxArgs))
            throw wrongArgumentCount();
        body(args);
    } catch (const OracleError& e) {
        reportError(context, e);
    } catch (const std::exception& e) {
        reportError(context, OracleError(600, QString::fromUtf8(e.what())));
    }
}

// How a function may be used: Pure ones give the same answer for the same arguments (SQLite
// may factor them out); Volatile ones read the session (clock, user) but change nothing; both
// are harmless inside views and defaults. Writing ones (sequences) are neither.
enum class Purity { Pure, Volatile, Writing };

// Registers `body` as `name` taking from `minArgs` to `maxArgs` arguments (kAnyCount: no upper
// limit). A short range is registered count by count, so that a call with another count is
// refused when its statement is prepared (ORA-00909); an open list is checked at each call.
void registerFunction(sqlite3* db, Session& session, const char* name, int minArgs, int maxArgs,
                      Purity purity, void (*call)(sqlite3_context*, int, sqlite3_value**));

template <Body body>
void define(sqlite3* db, Session& session, const char* name, int minArgs, int maxArgs,
            Purity purity = Purity::Pure) {
    registerFunction(db, session, name, minArgs, maxArgs, purity, &trampoline<body>);
}

}  // namespace hostdb::functions
