/*
 * Converts dates to and from the REAL form they are stored in and guards its range. Both
 * encodeDate overloads add the day count and day fraction to kDateOffset, and decodeDate takes
 * them apart again. looksLikeDate is the test that decodeDate and requireDateRange share, while
 * dateRangeCheck writes the same two bounds into SQL text.
 */
#include "hostdb/core/OracleDate.h"

#include "hostdb/core/OracleError.h"

#include <cmath>

namespace hostdb {

namespace {
const QDate kHostEpoch(1899, 12, 30);
constexpr double kSecondsPerDay = 86400.0;
}  // namespace

bool looksLikeDate(double stored) {
    return stored >= kDateMin && stored <= kDateMax;
}

void requireDateRange(double stored) {
    if (looksLikeDate(stored)) return;
    throw OracleError(1841, QStringLiteral("(full) year must be between -4713 and +9999, and not "
                                           "be 0"));
}

// Eight decimals suffice for the upper bound: doubles near 1e9 lie about 1.2e-7 apart, so the text
// reads back as the same double.
QString dateRangeCheck(const QString& quotedColumn) {
    // Dates are REAL values; a column may also hold text or NULL, which the engine reads
    // itself.
    return QStringLiteral("CONSTRAINT %1 CHECK (typeof(%2) <> 'real' OR %2 BETWEEN %3 AND %4)")
        .arg(QString::fromLatin1(kDateRangeConstraint), quotedColumn,
             QString::number(kDateMin, 'f', 0), QString::number(kDateMax, 'f', 8));
}

bool looksLikeDate(const QVariant& stored) {
    // A whole number (LongLong) is no date, even inside the range.
    if (stored.typeId() != QMetaType::Double) return false;
    return looksLikeDate(stored.toDouble());
}

double encodeDate(const QDateTime& value) {
    const qint64 days = kHostEpoch.daysTo(value.date());
    const int seconds = value.time().isValid() ? value.time().msecsSinceStartOfDay() / 1000 : 0;
    // 1900-01-01 06:00 is 2 days and 21600 seconds: 1000000002.25.
    return kDateOffset + static_cast<double>(days) + seconds / kSecondsPerDay;
}

double encodeDate(const QDate& value) {
    return encodeDate(QDateTime(value, QTime(0, 0)));
}

std::optional<QDateTime> decodeDate(double stored) {
    if (!looksLikeDate(stored)) return std::nullopt;
    const double days = stored - kDateOffset;
    // floor, not truncation, keeps the fraction positive before the epoch: -0.25 becomes day -1
    // and 64800 seconds, 1899-12-29 18:00.
    double whole = std::floor(days);
    // Round to the second: the offset costs some bits of the fraction.
    qint64 seconds = std::llround((days - whole) * kSecondsPerDay);
    // Rounding can reach 86400; addSecs would wrap to 00:00 of the same day, so the day is carried
    // here.
    if (seconds >= static_cast<qint64>(kSecondsPerDay)) {
        whole += 1.0;
        seconds -= static_cast<qint64>(kSecondsPerDay);
    }
    const QDate date = kHostEpoch.addDays(static_cast<qint64>(whole));
    return QDateTime(date, QTime(0, 0).addSecs(static_cast<int>(seconds)));
}

}  // namespace hostdb
