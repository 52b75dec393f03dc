/*
 * Text tools for composing SQL: literal replacement in a text or in a query's lines, joining of
 * lines, quoting of values and a check on names. Values belong in SqlLiteral, while names, which
 * cannot be quoted that way, are tested with IsSqlIdentifier.
 */
#include "frame/global/SqlText.h"

#include "platform/core/Text.h"
#include "platform/data/Query.h"

#include <QRegularExpression>

namespace frame {

QString SubstituiTexto(const QString& texto, const QString& de, const QString& para) {
    // An empty search text would match without advancing and the loop would never end.
    if (de.isEmpty()) return texto;
    QString result;
    qsizetype from = 0;
    while (true) {
        const qsizetype at = texto.indexOf(de, from, Qt::CaseSensitive);
        if (at < 0) break;
        result += texto.mid(from, at - from);
        result += para;
        // The search goes on in the source text, not in the result: replacing "a" by "aa" in "aba"
        // gives "aabaa".
        from = at + de.size();
    }
    result += texto.mid(from);
    return result;
}

// Works line by line, so a match that spans two lines is not found.
void SubstituiTextoSQL(platform::data::Query& query, const QString& de, const QString& para) {
    platform::data::TextLines& lines = query.SQL();
    for (int i = 0; i < lines.Count(); ++i)
        lines.SetStrings(i, SubstituiTexto(lines.Strings(i), de, para));
}

QString JuntaLinhas(const QString& texto) {
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\n|\r"));
    if (texto.isEmpty()) return QString();
    QStringList lines = texto.split(lineBreak);
    // An empty line in the middle still adds its separator: "A", "" and "B" are joined with two
    // blanks.
    for (QString& line : lines) line = platform::core::Trim(line);
    return platform::core::Trim(lines.join(QLatin1Char(' ')));
}

QString SqlLiteral(const QString& value) {
    return platform::core::QuotedStr(value);
}

bool IsSqlIdentifier(const QString& name, bool dotted) {
    static const QRegularExpression part(QStringLiteral("^[A-Za-z][A-Za-z0-9_$#]{0,29}$"));
    if (name.isEmpty()) return false;
    const QStringList parts = dotted ? name.split(QLatin1Char('.')) : QStringList{name};
    // A dotted name may have up to three parts; an empty part, as in "A..B", fails the pattern.
    if (parts.size() > 3) return false;
    for (const QString& p : parts)
        if (!part.match(p).hasMatch()) return false;
    return true;
}

}  // namespace frame
