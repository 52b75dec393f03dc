#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

namespace platform::net {

// "2026-12-03T14:05:09.120Z" for a time in UTC, "...+hh:mm" for one with another offset; a
// local time is written with the workstation's offset.
QString formatIso8601(const QDateTime& value);

// The wall clock of `value` written as if it were UTC ("...Z"), whatever its zone.
QString formatIso8601AsUtc(const QDateTime& value);

// Reads "yyyy-MM-dd", "yyyy-MM-ddTHH:mm", "...:ss" and "...:ss.fraction", followed by "Z",
// "+hh:mm", "+hhmm", "+hh" (or "-") or nothing. The result is in UTC; a time written without
// an offset is taken as UTC. Nothing for any other text.
std::optional<QDateTime> parseIso8601(const QString& text);

}  // namespace platform::net
