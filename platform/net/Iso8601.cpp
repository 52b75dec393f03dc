/*
 * Writes date-times as ISO 8601 text and reads such text back. The two formatters share one
 * wall-clock layout with three millisecond digits and differ in the suffix they add. The parser
 * takes its fields from a single anchored pattern, which checks only the shape; QDate, QTime and
 * an explicit offset test then check the ranges, and the result is converted to UTC.
 */
#include "platform/net/Iso8601.h"

#include <QRegularExpression>
#include <QTimeZone>

namespace platform::net {

namespace {

QString wallClock(const QDateTime& value) {
    return value.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
}

// The sign is taken before the absolute value, so -12600 gives 210 minutes and then "-03:30".
QString offsetText(int seconds) {
    const QChar sign = seconds < 0 ? QLatin1Char('-') : QLatin1Char('+');
    const int minutes = std::abs(seconds) / 60;
    return QStringLiteral("%1%2:%3")
        .arg(sign)
        .arg(minutes / 60, 2, 10, QLatin1Char('0'))
        .arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

}  // namespace

QString formatIso8601(const QDateTime& value) {
    if (value.timeSpec() == Qt::UTC) return wallClock(value) + QLatin1Char('Z');
    return wallClock(value) + offsetText(value.offsetFromUtc());
}

QString formatIso8601AsUtc(const QDateTime& value) {
    return wallClock(value) + QLatin1Char('Z');
}

std::optional<QDateTime> parseIso8601(const QString& text) {
    static const QRegularExpression pattern(
        QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})"
                       "(?:[Tt ](\\d{2}):(\\d{2})(?::(\\d{2})(?:[.,](\\d{1,9}))?)?)?"
                       "(Z|z|[+-]\\d{2}(?::?\\d{2})?)?$"));
    const QRegularExpressionMatch m = pattern.match(text.trimmed());
    if (!m.hasMatch()) return std::nullopt;
    const QDate date(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    if (!date.isValid()) return std::nullopt;
    int millis = 0;
    // Pads, then cuts to three digits: "5" becomes 500 and "1239" becomes 123, so finer digits are
    // dropped rather than rounded.
    if (m.hasCaptured(7)) millis = (m.captured(7) + QStringLiteral("00")).left(3).toInt();
    QTime time(0, 0);
    if (m.hasCaptured(4)) {
        time = QTime(m.captured(4).toInt(), m.captured(5).toInt(),
                     m.hasCaptured(6) ? m.captured(6).toInt() : 0, millis);
        if (!time.isValid()) return std::nullopt;
    }
    int offsetSeconds = 0;
    const QString zone = m.captured(8);
    if (!zone.isEmpty() && zone.compare(QLatin1String("Z"), Qt::CaseInsensitive) != 0) {
        const QString digits = QString(zone).remove(QLatin1Char(':'));
        const int hours = digits.mid(1, 2).toInt();
        // Without the colon "+0530" has its minutes at index 3; "+05" ends there and gets 0.
        const int minutes = digits.size() > 3 ? digits.mid(3, 2).toInt() : 0;
        if (hours > 23 || minutes > 59) return std::nullopt;
        offsetSeconds =
            (hours * 3600 + minutes * 60) * (digits.startsWith(QLatin1Char('-')) ? -1 : 1);
    }
    const QDateTime written(date, time, Qt::OffsetFromUTC, offsetSeconds);
    return written.toUTC();
}

}  // namespace platform::net
