/*
 * Skips blanks and any run of block and line comments at the start of a statement, returning the
 * rest unchanged.
 */
#include "hostdb/engine/StatementText.h"

namespace hostdb {

QString withoutLeadingComments(const QString& sql) {
    qsizetype i = 0;
    for (;;) {
        while (i < sql.size() && sql[i].isSpace()) ++i;
        if (sql.mid(i, 2) == QLatin1String("/*")) {
            const qsizetype end = sql.indexOf(QLatin1String("*/"), i + 2);
            // A comment that never ends leaves no statement text, so callers see an empty string.
            if (end < 0) return QString();
            i = end + 2;
        } else if (sql.mid(i, 2) == QLatin1String("--")) {
            const qsizetype end = sql.indexOf(QLatin1Char('\n'), i);
            if (end < 0) return QString();
            i = end + 1;
        } else {
            return sql.mid(i);
        }
    }
}

}  // namespace hostdb
