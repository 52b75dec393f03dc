/*
 * Percent-encodes text by QUrl's default rules, so "a/b c" becomes "a%2Fb%20c" in either function.
 */
#include "platform/net/PercentEncoding.h"

#include <QUrl>

namespace platform::net {

QString encodeQueryValue(const QString& value) {
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

QString encodePathSegment(const QString& segment) {
    return QString::fromLatin1(QUrl::toPercentEncoding(segment));
}

}  // namespace platform::net
