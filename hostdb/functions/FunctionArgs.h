#pragma once

#include "hostdb/core/OracleError.h"
#include "hostdb/core/Session.h"

#include <sqlite3.h>

#include <QDateTime>
#include <QString>
#include <QVariant>

#include <optional>

namespace hostdb::functions {

// The arguments and the result of one call of an SQL function, seen as Oracle sees them:
// an empty text is NULL, texts and numbers convert into each other implicitly, and a number in
// the date range (OracleDate.h) is a date. Conversions that fail throw OracleError.
class Args {
  public:
    Args(sqlite3_context* context, int count, sqlite3_value** values)
        : context_(context), count_(count), values_(values) {}

    int size() const { return count_; }
    sqlite3_value* raw(int i) const { return values_[i]; }
    // The session registered as the function's user data (functions registered by define()).
    Session& session() const;
    sqlite3* db() const { return sqlite3_context_db_handle(context_); }
    sqlite3_context* context() const { return context_; }

    bool isNull(int i) const;
    bool isDate(int i) const;     // a number in the date range
    bool isNumeric(int i) const;  // stored as INTEGER or REAL
    std::optional<QString> text(int i) const;
    std::optional<double> number(int i) const;
    std::optional<qlonglong> integer(int i) const;  // number truncated toward zero
    std::optional<QDateTime> date(int i) const;
    // The argument as a host routine receives it (dates decoded, '' as NULL).
    QVariant variant(int i) const;

    void resultNull();
    void resultText(const QString& value);  // empty -> NULL
    void resultNumber(double value);        // integral values as INTEGER
    void resultInteger(qlonglong value);
    void resultDate(const QDateTime& value);
    void resultCopy(int i);  // argument i unchanged ('' still becomes NULL)
    void resultVariant(const QVariant& value);

  private:
    sqlite3_context* context_;
    int count_;
    sqlite3_value** values_;
};

// Conversions shared by the functions and by the routines' glue.
QString numberToText(double value, Session* session);
std::optional<double> textToNumber(const QString& text);   // nullopt when not a number
std::optional<QDateTime> textToDate(const QString& text);  // ISO and dd/mm/yyyy forms
QString dateToText(const QDateTime& value, Session* session);
// Rounds x*10^places to an integer after removing binary noise (2.675 -> 2.68 at 2 places).
double roundDecimal(double value, int places);
double truncDecimal(double value, int places);

// Error messages handed to sqlite3_result_error are the full Oracle text, "ORA-01476: divisor
// is equal to zero"; the engine reads the code back from the leading "ORA-nnnnn: ".
void reportError(sqlite3_context* context, const OracleError& error);

using Body = void (*)(Args&);

// Wraps a body so that OracleError and any other exception become SQLite errors.
template <Body body>
void trampoline(sqlite3_context* context, int count, sqlite3_value** values) {
    Args args(context, count, values);
    try {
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

// Registers `body` as `name` with `argCount` arguments (-1: any), Session* as user data.
template <Body body>
void define(sqlite3* db, Session& session, const char* name, int argCount,
            Purity purity = Purity::Pure) {
    int flags = SQLITE_UTF8;
    if (purity == Purity::Pure) flags |= SQLITE_DETERMINISTIC;
    if (purity != Purity::Writing) flags |= SQLITE_INNOCUOUS;
    const int rc = sqlite3_create_function_v2(db, name, argCount, flags, &session,
                                              &trampoline<body>, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        throw OracleError(600,
                          QStringLiteral("cannot register function %1: %2")
                              .arg(QString::fromUtf8(name), QString::fromUtf8(sqlite3_errmsg(db))));
    }
}

}  // namespace hostdb::functions
