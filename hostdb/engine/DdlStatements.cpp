/*
 * Picks CREATE SEQUENCE and CREATE GLOBAL TEMPORARY TABLE out of statement text with regular
 * expressions, and rewrites date column types for SQLite. Both parsers strip leading comments and
 * then match the head of the statement. A nullopt means it is some other statement, so a caller
 * can go on trying; an OracleError means it was recognised but cannot be accepted. Apart from the
 * compiled patterns, nothing is kept between calls.
 */
#include "hostdb/engine/DdlStatements.h"

#include "hostdb/core/OracleError.h"

#include <QRegularExpression>

namespace hostdb {

namespace {

// Follows Oracle's rule for names: item becomes ITEM, while "Item" in double quotes loses the
// quotes and keeps its case.
QString unquote(const QString& identifier) {
    if (identifier.size() >= 2 && identifier.startsWith(QLatin1Char('"')) &&
        identifier.endsWith(QLatin1Char('"'))) {
        return identifier.mid(1, identifier.size() - 2);
    }
    return identifier.toUpper();
}

// Index just past the parenthesis that closes the one at `open`, or -1.
qsizetype matchingParenthesis(const QString& text, qsizetype open) {
    // Parentheses inside quotes do not count, so DEFAULT ')' does not end the list. A doubled
    // quote closes and reopens the quoted text at once, which leaves the state right.
    int depth = 0;
    QChar quote;
    for (qsizetype i = open; i < text.size(); ++i) {
        const QChar c = text[i];
        if (!quote.isNull()) {
            if (c == quote) quote = QChar();
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            quote = c;
        } else if (c == QLatin1Char('(')) {
            ++depth;
        } else if (c == QLatin1Char(')')) {
            if (--depth == 0) return i + 1;
        }
    }
    return -1;
}

// Holds exactly one capturing group. The patterns below insert it twice and rely on group 1 being
// the schema and group 2 the name, so another group here would shift them.
const QString kIdentifier = QStringLiteral("(\"[^\"]+\"|[A-Za-z_][A-Za-z0-9_$#]*)");

}  // namespace

QString withoutLeadingComments(const QString& sql) {
    qsizetype i = 0;
    // Loops because comments and white space may alternate in front of the statement. A comment
    // that never ends leaves no statement, hence the empty string.
    for (;;) {
        while (i < sql.size() && sql[i].isSpace()) ++i;
        if (sql.mid(i, 2) == QLatin1String("/*")) {
            const qsizetype end = sql.indexOf(QLatin1String("*/"), i + 2);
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

std::optional<SequenceDefinition> parseCreateSequence(const QString& oracleSql) {
    // The lazy last group leaves trailing semicolons and white space out of the options, which may
    // span several lines.
    static const QRegularExpression head(
        QStringLiteral("^\\s*CREATE\\s+SEQUENCE\\s+(?:%1\\s*\\.\\s*)?%1(.*?)[\\s;]*$")
            .arg(kIdentifier),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    const auto m = head.match(withoutLeadingComments(oracleSql));
    if (!m.hasMatch()) return std::nullopt;
    SequenceDefinition definition;
    if (!m.captured(1).isEmpty()) definition.schema = unquote(m.captured(1));
    definition.name = unquote(m.captured(2));
    const QString options = m.captured(3);

    static const QRegularExpression start(QStringLiteral("\\bSTART\\s+WITH\\s+(-?\\d+)"),
                                          QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression increment(QStringLiteral("\\bINCREMENT\\s+BY\\s+(-?\\d+)"),
                                              QRegularExpression::CaseInsensitiveOption);
    // An option that is absent keeps the default of 1. START WITH 100 INCREMENT BY -5 gives start
    // 100 and increment -5, whatever the order of the two.
    if (const auto s = start.match(options); s.hasMatch()) {
        definition.start = s.captured(1).toLongLong();
    }
    if (const auto s = increment.match(options); s.hasMatch()) {
        definition.increment = s.captured(1).toLongLong();
        if (definition.increment == 0) {
            throw OracleError(4002, QStringLiteral("INCREMENT must be a nonzero integer"));
        }
    }
    return definition;
}

std::optional<PrivateTable> parseCreateGlobalTemporaryTable(const QString& oracleSql) {
    static const QRegularExpression head(
        QStringLiteral("^\\s*CREATE\\s+GLOBAL\\s+TEMPORARY\\s+TABLE\\s+(?:%1\\s*\\.\\s*)?%1\\s*")
            .arg(kIdentifier),
        QRegularExpression::CaseInsensitiveOption);
    const QString text = withoutLeadingComments(oracleSql);
    const auto m = head.match(text);
    if (!m.hasMatch()) return std::nullopt;
    // The head also consumes the white space after the name, so the column list must open exactly
    // here. Anything else, such as AS SELECT, ends in ORA-00906.
    const qsizetype open = m.capturedEnd(0);
    const qsizetype close =
        open < text.size() && text[open] == QLatin1Char('(') ? matchingParenthesis(text, open) : -1;
    if (close < 0) throw OracleError(906, QStringLiteral("missing left parenthesis"));

    static const QRegularExpression tail(
        QStringLiteral("^\\s*(ON\\s+COMMIT\\s+(PRESERVE|DELETE)\\s+ROWS)?[\\s;]*$"),
        QRegularExpression::CaseInsensitiveOption);
    if (!tail.match(text.mid(close)).hasMatch()) {
        throw OracleError(922, QStringLiteral("missing or invalid option"));
    }
    PrivateTable table;
    table.schema = m.captured(1).isEmpty() ? QStringLiteral("ORVEK") : unquote(m.captured(1));
    table.table = unquote(m.captured(2));
    // close is one past the closing parenthesis, so the stored text includes both parentheses.
    table.columnsSql = withDateAffinity(text.mid(open, close - open));
    return table;
}

QString withDateAffinity(const QString& sqliteDdl) {
    // A column name (or quoted name) followed by the type DATE or TIMESTAMP[(n)].
    static const QRegularExpression dateType(
        QStringLiteral("((?:\"[^\"]+\"|\\b[A-Za-z_][A-Za-z0-9_$#]*)\\s+)"
                       "(?:DATE|TIMESTAMP(?:\\s*\\(\\s*\\d+\\s*\\))?)(?![A-Za-z0-9_$#])"
                       "(?!\\s+REAL)"),
        QRegularExpression::CaseInsensitiveOption);
    QString result = sqliteDdl;
    result.replace(dateType, QStringLiteral("\\1DATE REAL"));
    return result;
}

}  // namespace hostdb
