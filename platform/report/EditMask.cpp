/*
 * Merges typed characters into the mask's first section in one left-to-right pass, with a second
 * cursor over the text that moves on only at placeholders.
 */
#include "platform/report/EditMask.h"

#include <QStringList>

namespace platform::report {
namespace {

bool IsPlaceholder(QChar c) {
    return QStringLiteral("90#AaLlCc").contains(c);
}

}  // namespace

QString FormatMaskText(const QString& mask, const QString& text) {
    const QStringList sections = mask.split(QLatin1Char(';'));
    const QString pattern = sections.value(0);
    if (pattern.isEmpty()) return text;
    const bool literalsSaved =
        sections.size() < 2 || sections.at(1).trimmed() != QLatin1String("0");
    if (literalsSaved) return text;
    const QChar blank =
        sections.size() >= 3 && !sections.at(2).isEmpty() ? sections.at(2).at(0) : QLatin1Char('_');
    QString result;
    qsizetype next = 0;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern.at(i);
        // A backslash that ends the pattern has nothing to escape, so it falls through and prints
        // as itself.
        if (c == QLatin1Char('\\') && i + 1 < pattern.size()) {
            result += pattern.at(++i);
        } else if (c == QLatin1Char('!') || c == QLatin1Char('<') || c == QLatin1Char('>')) {
            continue;  // case and blank-trimming switches print nothing
        } else if (IsPlaceholder(c)) {
            // Mask "99/99;0;_" with text "123" gives "12/3_"; characters left over after the last
            // placeholder are not printed.
            result += next < text.size() ? text.at(next++) : blank;
        } else {
            result += c;
        }
    }
    return result;
}

}  // namespace platform::report
