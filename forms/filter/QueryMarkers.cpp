/*
 * Finds marker lines in a statement and quotes field names, for code that changes a query's text
 * at run time.
 */
#include "forms/filter/QueryMarkers.h"

namespace forms {

int LastMarkerLine(const QStringList& lines, const QString& marker) {
    // Stopping above index 0 makes an empty or one-line list return -1.
    for (int i = static_cast<int>(lines.size()) - 1; i > 0; --i) {
        if (lines.at(i).contains(marker)) return i;
    }
    return -1;
}

QString QuotedIdentifier(const QString& name) {
    QString quoted = name;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

}  // namespace forms
