/*
 * Turns numbers and dates into Brazilian texts and back, and converts between QDateTime and day
 * numbers. Masks are applied by platform/core, while parsing is done here with patterns that must
 * match the whole text. A text that cannot be read is reported through the result, so raising an
 * error is left to the caller.
 */
#include "platform/data/LocalFormat.h"

#include "platform/core/DateTime.h"
#include "platform/core/FormatDateTime.h"
#include "platform/core/FormatFloat.h"

#include <QRegularExpression>
#include <QStringList>

#include <cmath>

namespace platform::data::format {

namespace {

const QChar kDecimal = QLatin1Char(',');

}  // namespace

QString formatFloat(const QString& mask, double value) {
    return core::FormatFloat(mask, value);
}

QString floatToText(double value) {
    return core::FloatToStr(value);
}

bool textToFloat(const QString& text, double* value) {
    // Neither pattern accepts a comma and a point together: "1234,5" matches this one, "1234.5"
    // the next, "1.234,5" none. Thousands points must be removed before the call.
    static const QRegularExpression brazilian(
        QStringLiteral("^\\s*[-+]?(\\d+(,\\d*)?|,\\d+)([eE][-+]?\\d+)?\\s*$"));
    static const QRegularExpression plain(
        QStringLiteral("^\\s*[-+]?(\\d+(\\.\\d*)?|\\.\\d+)([eE][-+]?\\d+)?\\s*$"));
    QString candidate;
    if (brazilian.match(text).hasMatch()) {
        candidate = text.trimmed();
        candidate.replace(kDecimal, QLatin1Char('.'));
    } else if (plain.match(text).hasMatch()) {
        candidate = text.trimmed();
    } else {
        return false;
    }
    bool ok = false;
    const double result = candidate.toDouble(&ok);
    // The target is written only on success and may be null. A text such as "1e999" passes the
    // pattern but overflows, so the result is false.
    if (ok && value) *value = result;
    return ok;
}

QString formatDateTime(const QString& mask, const QDateTime& value) {
    if (!value.isValid()) return QString();
    return core::FormatDateTime(mask, core::DateTimeFromQt(value));
}

QString dateTimeToText(const QDateTime& value) {
    if (!value.isValid()) return QString();
    if (value.time() == QTime(0, 0)) return formatDateTime(QStringLiteral("dd/mm/yyyy"), value);
    return formatDateTime(QStringLiteral("dd/mm/yyyy hh:nn:ss"), value);
}

QDateTime textToDateTime(const QString& text) {
    static const QRegularExpression pattern(
        QStringLiteral("^\\s*(\\d{1,2})/(\\d{1,2})/"
                       "(\\d{2}|\\d{4})(\\s+(\\d{1,2}):(\\d{1,2})(:(\\d{1,2}))?)?\\s*$"));
    const QRegularExpressionMatch m = pattern.match(text);
    if (!m.hasMatch()) return QDateTime();
    int year = m.captured(3).toInt();
    // Two-digit years pivot at 50: "49" is 2049 and "50" is 1950. The length of the text decides,
    // so "0049" stays the year 49.
    if (m.captured(3).size() == 2) year += year < 50 ? 2000 : 1900;
    const QDate date(year, m.captured(2).toInt(), m.captured(1).toInt());
    QTime time(0, 0);
    // A missing seconds group is empty and converts to 0, so "14:30" becomes 14:30:00.
    if (!m.captured(4).isEmpty())
        time = QTime(m.captured(5).toInt(), m.captured(6).toInt(), m.captured(8).toInt());
    // The pattern checks only digit counts; impossible values such as "31/02/2024" or "25:00" are
    // caught here.
    if (!date.isValid() || !time.isValid()) return QDateTime();
    return QDateTime(date, time);
}

// Gives 1.25 for 1899-12-31 06:00 and -1.25 for 1899-12-29 06:00.
double dateTimeToDays(const QDateTime& value) {
    static const QDate epoch(1899, 12, 30);
    const double days = static_cast<double>(epoch.daysTo(value.date()));
    const double fraction = value.time().msecsSinceStartOfDay() / 86400000.0;
    // Before the epoch the fraction counts away from zero, as the host's date numbers do.
    return days < 0 ? days - fraction : days + fraction;
}

QDateTime daysToDateTime(double days) {
    static const QDate epoch(1899, 12, 30);
    const double whole = std::trunc(days);
    // Truncation goes toward zero and the sign is dropped, so -1.25 splits into day -1 and 0.25,
    // which is 06:00 on 1899-12-29.
    const double fraction = std::fabs(days - whole);
    qint64 msecs = std::llround(fraction * 86400000.0);
    qint64 dayCount = static_cast<qint64>(whole);
    // Rounding can fill a whole day: 2.9999999999 gives 86400000 ms, more than a QTime can hold,
    // and becomes midnight of day 3.
    if (msecs >= 86400000) {
        msecs -= 86400000;
        dayCount += days < 0 ? -1 : 1;
    }
    return QDateTime(epoch.addDays(dayCount),
                     QTime::fromMSecsSinceStartOfDay(static_cast<int>(msecs)));
}

}  // namespace platform::data::format
