#include "hostdb/functions/FunctionArgs.h"

#include "hostdb/core/OracleDate.h"
#include "hostdb/functions/FormatMasks.h"

#include <QRegularExpression>

#include <cmath>
#include <limits>

namespace hostdb::functions {

namespace {

QString rawText(sqlite3_value* v) {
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

std::optional<QString> Args::text(int i) const {
    if (isNull(i)) return std::nullopt;
    sqlite3_value* v = raw(i);
    switch (sqlite3_value_type(v)) {
        case SQLITE_INTEGER:
            if (isDate(i)) return dateToText(*decodeDate(sqlite3_value_double(v)), &session());
            return QString::number(sqlite3_value_int64(v));
        case SQLITE_FLOAT:
            if (isDate(i)) return dateToText(*decodeDate(sqlite3_value_double(v)), &session());
            return numberToText(sqlite3_value_double(v), &session());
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
        default: {
            const auto n = textToNumber(rawText(v));
            if (!n) throw invalidNumber();
            return n;
        }
    }
}

std::optional<qlonglong> Args::integer(int i) const {
    if (!isNull(i) && sqlite3_value_type(raw(i)) == SQLITE_INTEGER)
        return sqlite3_value_int64(raw(i));
    const auto n = number(i);
    if (!n) return std::nullopt;
    if (!std::isfinite(*n) || std::fabs(*n) > 9.2e18) throw invalidNumber();
    return static_cast<qlonglong>(std::trunc(*n));
}

std::optional<QDateTime> Args::date(int i) const {
    if (isNull(i)) return std::nullopt;
    sqlite3_value* v = raw(i);
    if (isNumeric(i)) {
        const auto d = decodeDate(sqlite3_value_double(v));
        if (!d) {
            throw OracleError(932,
                              QStringLiteral("inconsistent datatypes: expected DATE got NUMBER"));
        }
        return d;
    }
    const QString t = rawText(v);
    if (auto d = textToDate(t)) return d;
    const QVariant fmt = session().state().packageState.value(QStringLiteral("NLS_DATE_FORMAT"));
    if (fmt.isValid()) return parseDateMask(t, fmt.toString());
    throw OracleError(ora::LiteralDoesNotMatchFormat,
                      QStringLiteral("literal does not match format string"));
}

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
    sqlite3_result_text(context_, utf8.constData(), static_cast<int>(utf8.size()),
                        SQLITE_TRANSIENT);
}

void Args::resultNumber(double value) {
    if (!std::isfinite(value)) {
        throw OracleError(ora::NumericOrValueError, QStringLiteral("numeric or value error"));
    }
    if (value == std::trunc(value) && std::fabs(value) < 9.0e15) {
        sqlite3_result_int64(context_, static_cast<sqlite3_int64>(value));
    } else {
        sqlite3_result_double(context_, value);
    }
}

void Args::resultInteger(qlonglong value) {
    sqlite3_result_int64(context_, value);
}

void Args::resultDate(const QDateTime& value) {
    if (!value.isValid()) {
        sqlite3_result_null(context_);
        return;
    }
    sqlite3_result_double(context_, encodeDate(value));
}

void Args::resultCopy(int i) {
    if (isNull(i)) {
        sqlite3_result_null(context_);
    } else {
        sqlite3_result_value(context_, raw(i));
    }
}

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

QString numberToText(double value, Session* session) {
    if (value == std::trunc(value) && std::fabs(value) < 1e15) {
        return QString::number(static_cast<qlonglong>(value));
    }
    QString s = QString::number(value, 'g', 15);
    if (s.contains(QLatin1Char('e'))) {
        s = s.toUpper();
    } else {
        // Oracle writes 0.5 as ".5".
        if (s.startsWith(QStringLiteral("0."))) s.remove(0, 1);
        if (s.startsWith(QStringLiteral("-0."))) s.remove(1, 1);
    }
    QChar decimal = QLatin1Char('.');
    if (session) {
        const QString nls = session->state()
                                .packageState.value(QStringLiteral("NLS_NUMERIC_CHARACTERS"))
                                .toString();
        if (!nls.isEmpty()) decimal = nls.at(0);
    }
    if (decimal != QLatin1Char('.')) s.replace(QLatin1Char('.'), decimal);
    return s;
}

std::optional<double> textToNumber(const QString& text) {
    QString t = text.trimmed();
    if (t.isEmpty()) return std::nullopt;
    // Either separator is read as the decimal one: texts written under Brazilian settings
    // ("17,5") and those written by code ("17.5") both arrive here.
    if (t.contains(QLatin1Char(','))) {
        if (t.contains(QLatin1Char('.')) || t.count(QLatin1Char(',')) > 1) return std::nullopt;
        t.replace(QLatin1Char(','), QLatin1Char('.'));
    }
    static const QRegularExpression number(
        QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?$"));
    if (!number.match(t).hasMatch()) return std::nullopt;
    bool ok = false;
    const double d = t.toDouble(&ok);
    if (!ok) return std::nullopt;
    return d;
}

std::optional<QDateTime> textToDate(const QString& text) {
    const QString t = text.trimmed();
    static const char* const forms[] = {
        "yyyy-MM-dd HH:mm:ss",     "yyyy-MM-ddTHH:mm:ss", "yyyy-MM-dd HH:mm:ss.zzz",
        "yyyy-MM-ddTHH:mm:ss.zzz", "yyyy-MM-dd HH:mm",    "yyyy-MM-dd",
        "d/M/yyyy H:mm:ss",        "d/M/yyyy H:mm",       "d/M/yyyy"};
    for (const char* f : forms) {
        QDateTime d = QDateTime::fromString(t, QString::fromLatin1(f));
        if (d.isValid()) return d;
    }
    return std::nullopt;
}

QString dateToText(const QDateTime& value, Session* session) {
    QString mask = QStringLiteral("DD/MM/YYYY HH24:MI:SS");
    if (session) {
        const QString nls =
            session->state().packageState.value(QStringLiteral("NLS_DATE_FORMAT")).toString();
        if (!nls.isEmpty()) mask = nls;
    }
    return formatDateMask(value, mask);
}

namespace {
double scaled(double value, int places) {
    // 15 significant digits drop the noise of binary fractions (267.49999999999997 -> 267.5).
    return QString::number(value * std::pow(10.0, places), 'g', 15).toDouble();
}
}  // namespace

double roundDecimal(double value, int places) {
    if (places > 15 || places < -15) return places > 15 ? value : 0.0;
    const double r = std::round(scaled(value, places));  // halves away from zero, as Oracle
    return QString::number(r / std::pow(10.0, places), 'g', 15).toDouble();
}

double truncDecimal(double value, int places) {
    if (places > 15 || places < -15) return places > 15 ? value : 0.0;
    const double r = std::trunc(scaled(value, places));
    return QString::number(r / std::pow(10.0, places), 'g', 15).toDouble();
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
    if (purity != Purity::Writing) flags |= SQLITE_INNOCUOUS;
    const bool counted = maxArgs != kAnyCount && maxArgs - minArgs < kLongestCountedRange;
    const int first = counted ? minArgs : -1;
    const int last = counted ? maxArgs : -1;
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

void reportError(sqlite3_context* context, const OracleError& error) {
    const QByteArray text = error.text().toUtf8();
    sqlite3_result_error(context, text.constData(), static_cast<int>(text.size()));
}

}  // namespace hostdb::functions
