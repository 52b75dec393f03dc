#pragma once

#include <QString>

namespace platform::net {

// A value for a query string or one path segment: every byte of its UTF-8 form other than
// the unreserved characters (A-Z a-z 0-9 - . _ ~) becomes %XX, so that no value can add a
// parameter, a segment or a fragment of its own.
QString encodeQueryValue(const QString& value);
QString encodePathSegment(const QString& segment);

}  // namespace platform::net
