#include "hostdb/core/OracleDate.h"

#include <cmath>

namespace hostdb {

namespace {
const QDate kHostEpoch(1899, 12, 30);
constexpr double kSecondsPerDay = 86400.0;
}  // namespace

bool looksLikeDate(double stored) { return stored >= kDateMin && stored <= kDateMax; }

bool looksLikeDate(const QVariant& stored) {
    if (stored.typeId() != QMetaType::Double) return false;
    return looksLikeDate(stored.toDouble());
}

double encodeDate(const QDateTime& value) {
    const qint64 days = kHostEpoch.daysTo(value.date());
    const int seconds = value.time().isValid() ? value.time().msecsSinceStartOfDay() / 1000 : 0;
    return kDateOffset + static_cast<double>(days) + seconds / kSecondsPerDay;
}

double encodeDate(const QDate& value) { return encodeDate(QDateTime(value, QTime(0, 0))); }

std::optional<QDateTime> decodeDate(double stored) {
    if (!looksLikeDate(stored)) return std::nullopt;
    const double days = stored - kDateOffset;
    double whole = std::floor(days);
    // Round to the second: the offset costs some bits of the fraction.
    qint64 seconds = std::llround((days - whole) * kSecondsPerDay);
    if (seconds >= static_cast<qint64>(kSecondsPerDay)) {
        whole += 1.0;
        seconds -= static_cast<qint64>(kSecondsPerDay);
    }
    const QDate date = kHostEpoch.addDays(static_cast<qint64>(whole));
    return QDateTime(date, QTime(0, 0).addSecs(static_cast<int>(seconds)));
}

}  // namespace hostdb
