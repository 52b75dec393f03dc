/*
 * Builds and edits the SQL text of the look-ups line by line. ComposeLookupStatement wraps the
 * caller's statement and ends it with two marker comments; ReplaceLookupWhere and
 * ReplaceLookupOrderBy find those markers again and rewrite what follows them. LookupWhereLine
 * supplies the line for the first of the two and leaves operator and literal to LookupPredicate.
 * No state is kept here: the markers are the only memory between two searches, so each edit has to
 * put them back.
 */
#include "forms/lookup/LookupStatement.h"

#include "frame/global/SqlText.h"
#include "platform/core/Text.h"

namespace forms {

namespace {

// With 'a', 'z' and a shift of -32, 'a' (97) becomes 'A' (65); a character outside the range, such
// as 'ç', is copied as it is.
QString convertAscii(const QString& text, char from, char to, int shift) {
    QString result = text;
    for (QChar& ch : result) {
        const char16_t code = ch.unicode();
        if (code >= static_cast<char16_t>(from) && code <= static_cast<char16_t>(to))
            ch = QChar(static_cast<char16_t>(code + shift));
    }
    return result;
}

// The index of the last line holding the marker, or -1.
int lastLineWith(const platform::data::TextLines& sql, const QString& marker) {
    // Searching from the end lets the wrapper's own markers win over the same text inside the
    // caller's statement, which stands before them.
    for (int i = sql.Count() - 1; i >= 0; --i)
        if (sql.Strings(i).contains(marker)) return i;
    return -1;
}

}  // namespace

QString AsciiUpperCase(const QString& text) {
    return convertAscii(text, 'a', 'z', 'A' - 'a');
}

QString AsciiLowerCase(const QString& text) {
    return convertAscii(text, 'A', 'Z', 'a' - 'A');
}

QString QuotedColumnName(const QString& name) {
    QString quoted = name;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

platform::data::TextLines ComposeLookupStatement(const QString& sql, const QString& orderField) {
    platform::data::TextLines lines;
    lines.Add(QStringLiteral("SELECT * FROM ("));
    lines.Add(sql);
    // On its own line the parenthesis cannot be swallowed by a "--" comment that ends the caller's
    // statement.
    lines.Add(QStringLiteral(")"));
    lines.Add(kMarcaWhere);
    lines.Add(kMarcaOrderBy);
    if (!orderField.isEmpty())
        lines.Add(QStringLiteral("ORDER BY \"") + platform::core::Trim(orderField) +
                  QLatin1Char('"'));
    return lines;
}

QString LookupPredicate(const QString& operador, const QString& valor) {
    // The value is always a literal: quotes doubled by the one helper that does it.
    const QString value = platform::core::Trim(valor);
    // For " ana " Contendo gives LIKE '%ana%', Iniciado LIKE 'ana%' and Finalizado LIKE '%ana';
    // other operator text is copied unchanged, so it must already be valid SQL.
    QString predicate;
    if (operador == QLatin1String("Contendo"))
        predicate = QStringLiteral("LIKE ") +
                    frame::SqlLiteral(QLatin1Char('%') + value + QLatin1Char('%'));
    else if (operador == QLatin1String("Iniciado"))
        predicate = QStringLiteral("LIKE ") + frame::SqlLiteral(value + QLatin1Char('%'));
    else if (operador == QLatin1String("Finalizado"))
        predicate = QStringLiteral("LIKE ") + frame::SqlLiteral(QLatin1Char('%') + value);
    else
        predicate = operador + QLatin1Char(' ') + frame::SqlLiteral(value);
    return predicate + QLatin1Char(' ');
}

QString LookupWhereLine(const QString& column, const QString& operador, const QString& typed,
                        LookupCaseMode mode) {
    QString value;
    QString expression;
    // Value and column are folded alike: NOME, Iniciado and "ana" under Maiusculas give WHERE
    // Upper("NOME") LIKE 'ANA%'.
    switch (mode) {
        case LookupCaseMode::Maiusculas:
            value = AsciiUpperCase(typed);
            expression = QStringLiteral("Upper(") + QuotedColumnName(column) + QLatin1Char(')');
            break;
        case LookupCaseMode::Minusculas:
            value = AsciiLowerCase(typed);
            expression = QStringLiteral("Lower(") + QuotedColumnName(column) + QLatin1Char(')');
            break;
        case LookupCaseMode::Identico:
            value = typed;
            expression = QuotedColumnName(column);
            break;
    }
    return QStringLiteral("WHERE ") + expression + QLatin1Char(' ') +
           LookupPredicate(operador, value);
}

void ReplaceLookupWhere(platform::data::TextLines& sql, const QString& whereLine) {
    int where = lastLineWith(sql, kMarcaWhere);
    const int orderBy = lastLineWith(sql, kMarcaOrderBy);
    // Without a WHERE marker the pair goes in front of the ORDER BY marker, or at the end when
    // that is absent too.
    if (where < 0) where = orderBy >= 0 ? orderBy : sql.Count();
    // The marker and the previous search's line go; both come back below.
    if (orderBy > where)
        for (int i = 0; i < orderBy - where; ++i) sql.Delete(where);
    sql.Insert(where, kMarcaWhere);
    sql.Insert(where + 1, whereLine);
}

void ReplaceLookupOrderBy(platform::data::TextLines& sql, const QString& fieldName) {
    const int orderBy = lastLineWith(sql, kMarcaOrderBy);
    if (orderBy >= 0)
        while (sql.Count() > orderBy) sql.Delete(orderBy);
    sql.Add(kMarcaOrderBy);
    sql.Add(QStringLiteral("ORDER BY ") + QuotedColumnName(fieldName));
}

}  // namespace forms
