#include "platform/net/Iso8601.h"

#include <QTimeZone>

#include <gtest/gtest.h>

namespace platform::net {
namespace {

TEST(Iso8601Test, ReadsTheFormsTheServicesWriteIntoUtc) {
    const QDateTime utc1405(QDate(2026, 12, 3), QTime(14, 5, 9, 120), Qt::UTC);
    const struct {
        const char* text;
        QDateTime expected;
    } cases[] = {
        {"2026-12-03T14:05:09.120Z", utc1405},
        {"2026-12-03T14:05:09.12Z", utc1405},
        {"2026-12-03T14:05:09.120000Z", utc1405},
        {"2026-12-03T11:05:09.120-03:00", utc1405},
        {"2026-12-03T11:05:09.120-0300", utc1405},
        {"2026-12-03T17:05:09.120+03", utc1405},
        // Without an offset the time is taken as UTC.
        {"2026-12-03T14:05:09.120", utc1405},
        {"2026-12-03T14:05", QDateTime(QDate(2026, 12, 3), QTime(14, 5), Qt::UTC)},
        {"2026-12-03", QDateTime(QDate(2026, 12, 3), QTime(0, 0), Qt::UTC)},
        {"2026-12-03 14:05:09Z", QDateTime(QDate(2026, 12, 3), QTime(14, 5, 9), Qt::UTC)},
    };
    for (const auto& c : cases) {
        const std::optional<QDateTime> read = parseIso8601(QString::fromLatin1(c.text));
        ASSERT_TRUE(read) << c.text;
        EXPECT_EQ(*read, c.expected) << c.text;
        EXPECT_EQ(read->timeSpec(), Qt::UTC) << c.text;
    }
    for (const char* bad : {"", "03/12/2026", "2026-13-01", "2026-02-30T10:00Z",
                            "2026-12-03T25:00Z", "2026-12-03T10:00+25:00", "2026-12-03Tx"}) {
        EXPECT_FALSE(parseIso8601(QString::fromLatin1(bad))) << bad;
    }
}

TEST(Iso8601Test, WritesUtcWithZAndOtherZonesWithTheirOffset) {
    const QDateTime utc(QDate(2026, 1, 2), QTime(3, 4, 5, 6), Qt::UTC);
    EXPECT_EQ(formatIso8601(utc), QStringLiteral("2026-01-02T03:04:05.006Z"));
    const QDateTime saoPaulo(QDate(2026, 1, 2), QTime(3, 4, 5, 6), Qt::OffsetFromUTC, -3 * 3600);
    EXPECT_EQ(formatIso8601(saoPaulo), QStringLiteral("2026-01-02T03:04:05.006-03:00"));
    // The wall clock marked as UTC, whatever the zone.
    EXPECT_EQ(formatIso8601AsUtc(saoPaulo), QStringLiteral("2026-01-02T03:04:05.006Z"));
    EXPECT_EQ(parseIso8601(formatIso8601(saoPaulo)), saoPaulo.toUTC());
}

}  // namespace
}  // namespace platform::net
