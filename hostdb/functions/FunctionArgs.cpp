/*
 * Converts between SQLite's values and Oracle's view of them, and registers C++ bodies as SQL
 * functions. registerFunction() gives SQLite a FunctionContext as user data, and session() reads
 * it back at each call, so the readers that need the session's formats work only in functions
 * registered that way. The readers test isNull() first and return nullopt for NULL, while input
 * that does not convert throws OracleError. The result writers apply the same rules in reverse:
 * empty text becomes NULL, whole numbers become INTEGER and dates become numbers in the date
 * range.
 */
#include "hostdb/functions/FunctionArgs.h"

#include "hostdb/core/OracleDate.h"
#include "hostdb/functions/FormatMasks.h"

#include <cmath>
#include <limits>

namespace hostdb::functions {

namespace {

// The bytes of a text or blob read as UTF-8. A blob is read as a blob: asking SQLite for its
// text would give the value a text form too, and from then on it reports itself as TEXT (an
// empty blob then looks like '', which is NULL), so one call would see two different values.
QString rawText(sqlite3_value* v) {
    if (sqlite3_value_type(v) == SQLITE_BLOB) {
        const auto* bytes = static_cast<const char*>(sqlite3_value_blob(v));
        return QString::fromUtf8(bytes, sqlite3_value_bytes(v));
    }
    // The text is fetched before its length: the call may convert the value to UTF-8, and the byte
    // count must belong to that converted form.
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_value_text(v));
    return QString::fromUtf8(bytes, sqlite3_value_bytes(v));
}

OracleError invalidNumber() {
    return OracleError(ora::InvalidNumber, QStringLiteral("invalid number"));
}

}  // namespace

OracleError wrongArgumentCount() {
    return OracleError(909, QStringLiteral("invalid number of arguments"));
}

sqlite3_value* Args::raw(int i) const {
    if (i < 0 || i >= count_) throw wrongArgumentCount();
    return values_[i];
}

Session& Args::session() const {
    return *static_cast<const FunctionContext*>(sqlite3_user_data(context_))->session;
}

// Only a text of zero bytes counts as NULL besides NULL itself; a blob of zero bytes is a value.
// The readers below rely on this check to keep SQLITE_NULL out of their switches.
bool Args::isNull(int i) const {
    sqlite3_value* v = raw(i);
    const int type = sqlite3_value_type(v);
    if (type == SQLITE_NULL) return true;
    if (type == SQLITE_TEXT) return sqlite3_value_bytes(v) == 0;
    return false;
}

bool Args::isNumeric(int i) const {
    const int type = sqlite3_value_type(raw(i));
    return type == SQLITE_INTEGER || type == SQLITE_FLOAT;
}

bool Args::isDate(int i) const {
    return isNumeric(i) && looksLikeDate(sqlite3_value_double(raw(i)));
}

// The date test comes before the number formatting, so a number in the date range reads as a date
// text. decodeDate() is dereferenced unchecked, which requires it to accept every number
// looksLikeDate() accepts.
std::optional<QString> Args::text(int i) const {
    if (isNull(i)) return std::nullopt;
    sqlite3_value* v = raw(i);
    switch (sqlite3_value_type(v)) {
        case SQLITE_INTEGER:
            if (isDate(i)) return dateToText(*decodeDate(sqlite3_value_double(v)), formats());
            // Printed from the 64-bit integer, not through a double, which would lose digits above
            // 2^53: 9007199254740993 keeps its final 3.
            return QString::number(sqlite3_value_int64(v));
        case SQLITE_FLOAT:
            if (isDate(i)) return dateToText(*decodeDate(sqlite3_value_double(v)), formats());
            return numberToText(sqlite3_value_double(v), formats());
        default:
            return rawText(v);
    }
}

std::optional<double> Args::number(int i) const {
    if (isNull(i)) return std::nullopt;
    sqlite3_value* v = raw(i);
    switch (sqlite3_value_type(v)) {
        case SQLITE_INTEGER:
        case SQLITE_FLOAT:
            return sqlite3_value_double(v);
        default:
            // decimal() cannot return nullopt here, as NULL has already left and unreadable text
            // throws.
            return decimal(i)->toDouble();
    }
}

std::optional<Decimal> Args::decimal(int i) const {
    if (isNull(i)) return std::nullopt;
    sqlite3_value* v = raw(i);
    switch (sqlite3_value_type(v)) {
        case SQLITE_INTEGER:
            return Decimal::fromInteger(sqlite3_value_int64(v));
        case SQLITE_FLOAT: {
            const auto d = Decimal::fromDouble(sqlite3_value_double(v));
            if (!d) throw invalidNumber();
            return d;
        }
        default: {
            const auto d = textToDecimal(rawText(v), formats());
            if (!d) throw invalidNumber();
            return d;
        }
    }
}

// An INTEGER is returned as stored. Anything else goes through decimal() and loses its fraction:
// REAL 2.7 gives 2 and -2.7 gives -2. A truncated value that toInteger() cannot return is reported
// as an invalid number, not clipped.
std::optional<qlonglong> Args::integer(int i) const {
    if (!isNull(i) && sqlite3_value_type(raw(i)) == SQLITE_INTEGER)
        return sqlite3_value_int64(raw(i));
    const auto n = decimal(i);
    if (!n) return std::nullopt;
    const auto whole = n->truncated(0).toInteger();
    if (!whole) throw invalidNumber();
    return whole;
}

std::optional<QDateTime> Args::date(int i) const {
    if (isNull(i)) return std::nullopt;
    sqlite3_value* v = raw(i);
    // Numbers are decoded without the session's date format; only text depends on it. A number
    // that is no date is an error, so that callers can take nullopt to mean NULL.
    if (isNumeric(i)) {
        const auto d = decodeDate(sqlite3_value_double(v));
        if (!d) {
            throw OracleError(932,
                              QStringLiteral("inconsistent datatypes: expected DATE got NUMBER"));
        }
        return d;
    }
    // A blob is never read as a date, whatever its bytes spell.
    if (sqlite3_value_type(v) == SQLITE_BLOB) {
        throw OracleError(932, QStringLiteral("inconsistent datatypes: expected DATE got BLOB"));
    }
    const QDateTime d = textToDate(rawText(v), formats());
    if (!d.isValid()) {
        throw OracleError(932, QStringLiteral("inconsistent datatypes: expected DATE got CHAR"));
    }
    return d;
}

// Needs neither the session nor the context, so it also works for Args built without a
// FunctionContext. Only a REAL is decoded to a date; an INTEGER is passed on as a whole number,
// even one that isDate() accepts.
QVariant Args::variant(int i) const {
    if (isNull(i)) return QVariant();
    sqlite3_value* v = raw(i);
    switch (sqlite3_value_type(v)) {
        case SQLITE_INTEGER:
            return QVariant(static_cast<qlonglong>(sqlite3_value_int64(v)));
        case SQLITE_FLOAT: {
            const double d = sqlite3_value_double(v);
            if (looksLikeDate(d)) return QVariant(*decodeDate(d));
            return QVariant(d);
        }
        case SQLITE_BLOB:
            // QByteArray copies the bytes, because SQLite's buffer need not outlive the call.
            return QVariant(QByteArray(static_cast<const char*>(sqlite3_value_blob(v)),
                                       sqlite3_value_bytes(v)));
        default:
            return QVariant(rawText(v));
    }
}

void Args::resultNull() {
    sqlite3_result_null(context_);
}

void Args::resultText(const QString& value) {
    if (value.isEmpty()) {
        sqlite3_result_null(context_);
        return;
    }
    const QByteArray utf8 = value.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes before utf8 is destroyed on return.
    sqlite3_result_text(context_, utf8.constData(), static_cast<int>(utf8.size()),
                        SQLITE_TRANSIENT);
}

void Args::resultNumber(double value) {
    if (!std::isfinite(value)) {
        throw OracleError(ora::NumericOrValueError, QStringLiteral("numeric or value error"));
    }
    // Below 9.0e15, just under 2^53, a whole double converts to an integer exactly, so 42.0 is
    // stored as INTEGER 42. Larger values and fractions such as 2.5 take the decimal path.
    if (value == std::trunc(value) && std::fabs(value) < 9.0e15) {
        sqlite3_result_int64(context_, static_cast<sqlite3_int64>(value));
    } else {
        resultDecimal(*Decimal::fromDouble(value));
    }
}

// A value that toInteger() cannot return, having a fraction or being too large, is stored as REAL.
// Only one too large for a double as well is an overflow.
void Args::resultDecimal(const Decimal& value) {
    if (const auto whole = value.toInteger()) {
        sqlite3_result_int64(context_, *whole);
        return;
    }
    const double d = value.toDouble();
    if (!std::isfinite(d)) {
        throw OracleError(1426, QStringLiteral("numeric overflow"));
    }
    sqlite3_result_double(context_, d);
}

void Args::resultInteger(qlonglong value) {
    sqlite3_result_int64(context_, value);
}

void Args::resultDate(const QDateTime& value) {
    if (!value.isValid()) {
        sqlite3_result_null(context_);
        return;
    }
    const double stored = encodeDate(value);
    // Checked before the result is set: a number outside the date range would be read back as a
    // plain number, no longer as a date.
    requireDateRange(stored);
    sqlite3_result_double(context_, stored);
}

void Args::resultCopy(int i) {
    if (isNull(i)) {
        sqlite3_result_null(context_);
    } else {
        sqlite3_result_value(context_, raw(i));
    }
}

// The type held by the variant picks the writer. A QDate becomes midnight of that day, a bool
// becomes 1 or 0, and types not listed go through their text, where an empty one gives NULL.
void Args::resultVariant(const QVariant& value) {
    if (!value.isValid() || value.isNull()) {
        resultNull();
        return;
    }
    switch (value.typeId()) {
        case QMetaType::QDateTime:
            resultDate(value.toDateTime());
            return;
        case QMetaType::QDate:
            resultDate(QDateTime(value.toDate(), QTime(0, 0)));
            return;
        case QMetaType::Bool:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Long:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
            resultInteger(value.toLongLong());
            return;
        case QMetaType::Double:
        case QMetaType::Float:
            // Written directly, not through resultNumber(), so a whole double such as 5.0 stays
            // REAL.
            sqlite3_result_double(context_, value.toDouble());
            return;
        case QMetaType::QByteArray: {
            const QByteArray b = value.toByteArray();
            sqlite3_result_blob(context_, b.constData(), static_cast<int>(b.size()),
                                SQLITE_TRANSIENT);
            return;
        }
        default:
            resultText(value.toString());
    }
}

namespace {

// SQLite takes each short range count by count: up to this many counts per name.
constexpr int kLongestCountedRange = 8;

void destroyContext(void* context) {
    delete static_cast<FunctionContext*>(context);
}

}  // namespace

void registerFunction(sqlite3* db, Session& session, const char* name, int minArgs, int maxArgs,
                      Purity purity, void (*call)(sqlite3_context*, int, sqlite3_value**)) {
    int flags = SQLITE_UTF8;
    if (purity == Purity::Pure) flags |= SQLITE_DETERMINISTIC;
    // Without this flag SQLite can refuse the function in views, triggers and defaults, depending
    // on the connection's trusted-schema setting.
    if (purity != Purity::Writing) flags |= SQLITE_INNOCUOUS;
    // Arguments 2 to 4 give three registrations, for 2, 3 and 4. Arguments 1 to 9 differ by 8, so
    // one registration with -1 takes any count and trampoline() checks it. kAnyCount must be
    // tested first: being -1, it would pass the range test and leave the loop nothing to register.
    const bool counted = maxArgs != kAnyCount && maxArgs - minArgs < kLongestCountedRange;
    const int first = counted ? minArgs : -1;
    const int last = counted ? maxArgs : -1;
    // Each count gets its own FunctionContext, because SQLite runs the destructor once per
    // registration; a shared one would be deleted repeatedly.
    for (int count = first; count <= last; ++count) {
        // On failure SQLite runs the destructor itself.
        auto* context = new FunctionContext{&session, minArgs, maxArgs};
        const int rc = sqlite3_create_function_v2(db, name, count, flags, context, call, nullptr,
                                                  nullptr, &destroyContext);
        if (rc != SQLITE_OK) {
            throw OracleError(
                600, QStringLiteral("cannot register function %1: %2")
                         .arg(QString::fromUtf8(name), QString::fromUtf8(sqlite3_errmsg(db))));
        }
    }
}

// SQLite copies the message before returning, so the local buffer may go out of scope.
void reportError(sqlite3_context* context, const OracleError& error) {
    const QByteArray text = error.text().toUtf8();
    sqlite3_result_error(context, text.constData(), static_cast<int>(text.size()));
}

}  // namespace hostdb::functions
