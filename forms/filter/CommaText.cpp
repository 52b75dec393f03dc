/*
 * Turns a list of names into one comma-separated text and back. Writing quotes an item only where
 * reading would otherwise misread or lose it, so the two functions must change together. For
 * example, the items A and B,C become A,"B,C" and are read back as the same two.
 */
#include "forms/filter/CommaText.h"

namespace forms {

QString ToCommaText(const QStringList& items) {
    QStringList written;
    for (const QString& item : items) {
        // An empty item is written as "", which keeps a list of one empty item apart from an empty
        // list.
        const bool quote = item.isEmpty() || item.contains(QLatin1Char(' ')) ||
                           item.contains(QLatin1Char(',')) || item.contains(QLatin1Char('"'));
        if (!quote) {
            written << item;
            continue;
        }
        QString inner = item;
        inner.replace(QLatin1Char('"'), QStringLiteral("\"\""));
        written << QLatin1Char('"') + inner + QLatin1Char('"');
    }
    return written.join(QLatin1Char(','));
}

QStringList FromCommaText(const QString& text) {
    QStringList items;
    if (text.trimmed().isEmpty()) return items;
    QString current;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            if (c == QLatin1Char('"')) {
                // Two quotes in a row inside quotes stand for one; the extra step skips the
                // second.
                if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('"')) {
                    current += QLatin1Char('"');
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                current += c;
            }
        } else if (c == QLatin1Char('"')) {
            quoted = true;
        } else if (c == QLatin1Char(',')) {
            items << current;
            current.clear();
        } else {
            current += c;
        }
    }
    // No comma follows the last item, so it is added here; "A," therefore gives A and an empty
    // item.
    items << current;
    return items;
}

}  // namespace forms
