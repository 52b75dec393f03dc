/*
 * Converts texts to numbers and dates and back under one session's settings. SessionFormats::of
 * copies the decimal separator and the date format out of the session, and the conversions then
 * take that copy as an argument. Dates go through the mask functions, numbers through Decimal. A
 * text that fits no form gives nullopt when a number is wanted, but a thrown OracleError when a
 * date is.
 */
#include "hostdb/functions/Conversions.h"

#include "hostdb/core/OracleError.h"
#include "hostdb/core/Session.h"
#include "hostdb/functions/FormatMasks.h"

#include <optional>

namespace hostdb::functions {

namespace {

const QString kDefaultDateFormat = QStringLiteral("DD/MM/YYYY HH24:MI:SS");

}  // namespace

SessionFormats SessionFormats::of(Session* session) {
    SessionFormats formats;
    formats.session_ = session;
    if (!session) return formats;
    const SessionState& state = session->state();
    const QString numeric =
        state.packageState.value(QStringLiteral("NLS_NUMERIC_CHARACTERS")).toString();
    // The first character is the decimal separator and the rest is ignored: ",." gives ','.
    if (!numeric.isEmpty()) formats.decimal = numeric.at(0);
    formats.dateFormat = state.packageState.value(QStringLiteral("NLS_DATE_FORMAT")).toString();
    return formats;
}

QDate SessionFormats::today() const {
    if (session_ && session_->state().clock) return session_->state().clock().date();
    return QDate::currentDate();
}

QString SessionFormats::effectiveDateFormat() const {
    return dateFormat.isEmpty() ? kDefaultDateFormat : dateFormat;
}

std::optional<Decimal> textToDecimal(const QString& text, const SessionFormats& formats) {
    if (auto d = Decimal::fromText(text, formats.decimal)) return d;
    const QChar other = formats.decimal == u',' ? u'.' : u',';
    // A text that holds the session's own separator gets no second try, so under ',' the text
    // "17.5" is read again with '.', while "1.234,5" is not.
    if (text.contains(formats.decimal)) return std::nullopt;
    return Decimal::fromText(text, other);
}

QString decimalToText(const Decimal& value, const SessionFormats& formats) {
    return value.withSignificantDigits(Decimal::kStoredDigits).toText(formats.decimal);
}

QString numberToText(double value, const SessionFormats& formats) {
    const auto d = Decimal::fromDouble(value);
    return d ? decimalToText(*d, formats) : QString::number(value);
}

QDateTime textToDate(const QString& text, const SessionFormats& formats) {
    // Kept so that the fixed forms below get their turn. It is thrown once they have failed too,
    // so the caller sees the error of the session's own format.
    std::optional<OracleError> formatError;
    if (!formats.dateFormat.isEmpty()) {
        try {
            return parseDateMask(text, formats.dateFormat, formats.today());
        } catch (const OracleError& e) {
            formatError = e;
        }
    }
    const QString t = text.trimmed();
    static const char* const forms[] = {
        "yyyy-MM-dd HH:mm:ss",     "yyyy-MM-ddTHH:mm:ss", "yyyy-MM-dd HH:mm:ss.zzz",
        "yyyy-MM-ddTHH:mm:ss.zzz", "yyyy-MM-dd HH:mm",    "yyyy-MM-dd",
        "d/M/yyyy H:mm:ss",        "d/M/yyyy H:mm",       "d/M/yyyy"};
    for (const char* f : forms) {
        const QDateTime d = QDateTime::fromString(t, QString::fromLatin1(f));
        // Rebuilding the time from hour, minute and second drops the milliseconds that the "zzz"
        // forms read.
        if (d.isValid())
            return QDateTime(d.date(),
                             QTime(d.time().hour(), d.time().minute(), d.time().second()));
    }
    if (formatError) throw *formatError;
    throw OracleError(ora::LiteralDoesNotMatchFormat,
                      QStringLiteral("literal does not match format string"));
}

QString dateToText(const QDateTime& value, const SessionFormats& formats) {
    return formatDateMask(value, formats.effectiveDateFormat());
}

double roundDecimal(double value, int places) {
    const auto d = Decimal::fromDouble(value);
    // A double without a decimal form comes back unchanged.
    return d ? d->rounded(places).toDouble() : value;
}

double truncDecimal(double value, int places) {
    const auto d = Decimal::fromDouble(value);
    return d ? d->truncated(places).toDouble() : value;
}

}  // namespace hostdb::functions
