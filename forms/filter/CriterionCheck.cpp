/*
 * Reads a typed criterion from left to right, one element at a time, and accepts it only if each
 * element is on a list of permitted ones. Literals, quoted names, numbers, words, parentheses and
 * operators each have a branch that either moves the position past the element or returns a
 * refusal. What no branch knows is refused at the end of the loop. It does not judge whether the
 * accepted elements form a valid expression.
 */
#include "forms/filter/CriterionCheck.h"

namespace forms {

namespace {

// These are compared with the upper-cased name, so a new entry must be in capitals; the same holds
// for the keywords below.
const QStringList kFuncoes = {
    QStringLiteral("UPPER"),   QStringLiteral("LOWER"),     QStringLiteral("TRIM"),
    QStringLiteral("NVL"),     QStringLiteral("SUBSTR"),    QStringLiteral("TRUNC"),
    QStringLiteral("TO_CHAR"), QStringLiteral("TO_NUMBER"), QStringLiteral("TO_DATE")};
const QStringList kPalavras = {QStringLiteral("LIKE"), QStringLiteral("BETWEEN"),
                               QStringLiteral("AND"),  QStringLiteral("OR"),
                               QStringLiteral("NOT"),  QStringLiteral("IN"),
                               QStringLiteral("IS"),   QStringLiteral("NULL")};

CriterionCheck refuse(const QString& reason) {
    return {false, reason};
}

bool isNameStart(QChar c) {
    return c.isLetter() || c == QLatin1Char('_');
}

// Allows digits, $ and # after the first character, as in Oracle names.
bool isNamePart(QChar c) {
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$') ||
           c == QLatin1Char('#');
}

// The next character that is not blank, from `i` on; a null character at the end.
QChar nextNonBlank(const QString& text, qsizetype i) {
    while (i < text.size() && text.at(i).isSpace()) ++i;
    return i < text.size() ? text.at(i) : QChar();
}

}  // namespace

// The order of the branches matters: literals come first, so that a semicolon or "--" inside
// quotes is plain text and is not refused.
CriterionCheck CheckCriterion(const QString& criterion, const QStringList& columns) {
    const QString& t = criterion;
    int depth = 0;
    qsizetype i = 0;
    while (i < t.size()) {
        const QChar c = t.at(i);
        if (c.isSpace()) {
            ++i;
            continue;
        }
        if (c == QLatin1Char('\'')) {
            // A literal ends at a quote that is not doubled.
            qsizetype j = i + 1;
            for (;;) {
                if (j >= t.size())
                    return refuse(QStringLiteral("Texto entre aspas sem fechamento."));
                if (t.at(j) == QLatin1Char('\'')) {
                    // In 'it''s' the scan jumps over the doubled quote and stops at the last one.
                    // An empty literal ends at once.
                    if (j + 1 < t.size() && t.at(j + 1) == QLatin1Char('\'')) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            i = j + 1;
            continue;
        }
        if (c == QLatin1Char('"')) {
            QString name;
            qsizetype j = i + 1;
            for (;;) {
                if (j >= t.size())
                    return refuse(QStringLiteral("Nome entre aspas duplas sem fechamento."));
                if (t.at(j) == QLatin1Char('"')) {
                    if (j + 1 < t.size() && t.at(j + 1) == QLatin1Char('"')) {
                        // The name is collected with doubled quotes reduced to one, so that it can
                        // be compared with the real column name.
                        name += QLatin1Char('"');
                        j += 2;
                        continue;
                    }
                    break;
                }
                name += t.at(j++);
            }
            // A quoted name is compared with letter case, since quotes make a name case-sensitive
            // in SQL.
            if (!columns.contains(name))
                return refuse(QStringLiteral("Campo não permitido: \"%1\".").arg(name));
            i = j + 1;
            continue;
        }
        // Accepts 12, 1.5 and .5; a sign is read separately as an operator.
        if (c.isDigit() || (c == QLatin1Char('.') && i + 1 < t.size() && t.at(i + 1).isDigit())) {
            qsizetype j = i;
            while (j < t.size() && t.at(j).isDigit()) ++j;
            if (j < t.size() && t.at(j) == QLatin1Char('.')) {
                ++j;
                while (j < t.size() && t.at(j).isDigit()) ++j;
            }
            // Refuses a number that runs into a name: "12abc" is reported as "12a", up to the
            // first wrong character.
            if (j < t.size() && isNamePart(t.at(j)))
                return refuse(QStringLiteral("Número inválido: %1.").arg(t.mid(i, j - i + 1)));
            i = j;
            continue;
        }
        if (isNameStart(c)) {
            qsizetype j = i;
            while (j < t.size() && isNamePart(t.at(j))) ++j;
            const QString name = t.mid(i, j - i);
            const QString upper = name.toUpper();
            const bool column = std::any_of(
                columns.begin(), columns.end(),
                [&](const QString& col) { return col.compare(name, Qt::CaseInsensitive) == 0; });
            // Functions are tested before columns, so a column that shares a function's name must
            // be written in double quotes unless a parenthesis follows.
            if (kFuncoes.contains(upper)) {
                if (nextNonBlank(t, j) != QLatin1Char('('))
                    return refuse(QStringLiteral("Função sem parênteses: %1.").arg(name));
            } else if (!kPalavras.contains(upper) && !column) {
                return refuse(QStringLiteral("Nome não permitido: %1.").arg(name));
            }
            i = j;
            continue;
        }
        if (c == QLatin1Char('(')) {
            ++depth;
            ++i;
            continue;
        }
        if (c == QLatin1Char(')')) {
            // Testing at each closing parenthesis refuses ")(", which a count taken only at the
            // end would accept.
            if (--depth < 0)
                return refuse(QStringLiteral("Parêntese fechado sem ter sido aberto."));
            ++i;
            continue;
        }
        // Pairs are tested before single characters. The characters - * and / are permitted alone,
        // so a comment marker would otherwise pass as two operators.
        const QString two = t.mid(i, 2);
        if (two == QLatin1String("--") || two == QLatin1String("/*") || two == QLatin1String("*/"))
            return refuse(QStringLiteral("Comentário não permitido: %1").arg(two));
        if (two == QLatin1String("<>") || two == QLatin1String("!=") ||
            two == QLatin1String("<=") || two == QLatin1String(">=") ||
            two == QLatin1String("||")) {
            i += 2;
            continue;
        }
        if (c == QLatin1Char(';')) return refuse(QStringLiteral("Ponto e vírgula não permitido."));
        // A lone "|" or "!" is missing here and is therefore refused; they count only within "||"
        // and "!=".
        if (QStringLiteral("=<>+-*/,").contains(c)) {
            ++i;
            continue;
        }
        return refuse(QStringLiteral("Caractere não permitido: %1").arg(c));
    }
    // Only unclosed parentheses can remain here, because a surplus closing one has already
    // returned.
    if (depth != 0) return refuse(QStringLiteral("Parênteses não balanceados."));
    return {};
}

}  // namespace forms
