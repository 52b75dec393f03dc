/*
 * Gathers script text line by line and cuts it into statements. addLine() appends to the buffer
 * and, after each line, looks at the whole text so far to decide whether a statement is complete.
 * A true result means take() should be called before the next line, since take() is what empties
 * the buffer. split() drives that cycle over a whole script and also takes an unterminated last
 * statement.
 */
#include "hostdb/engine/SqlScript.h"

#include "hostdb/engine/StatementText.h"

#include <QRegularExpression>

namespace hostdb {

namespace {

// True when `line` ends with a semicolon that is outside quotes and comments, given the text
// before it.
bool endsWithSemicolon(const QString& text) {
    bool inQuote = false;
    bool inIdentifier = false;
    bool inBlockComment = false;
    // Characters inside quotes count as code, so a semicolon in a literal still open is ruled out
    // by the flags in the final test. A doubled quote needs no case of its own: the first closes
    // the literal and the second opens it again.
    qsizetype lastCode = -1;  // index of the last character outside comments and blanks
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        const QChar next = i + 1 < text.size() ? text[i + 1] : QChar();
        if (inBlockComment) {
            if (c == QLatin1Char('*') && next == QLatin1Char('/')) {
                inBlockComment = false;
                ++i;
            }
            continue;
        }
        if (inQuote) {
            if (c == QLatin1Char('\'')) inQuote = false;
            lastCode = i;
            continue;
        }
        if (inIdentifier) {
            if (c == QLatin1Char('"')) inIdentifier = false;
            lastCode = i;
            continue;
        }
        if (c == QLatin1Char('-') && next == QLatin1Char('-')) {
            const qsizetype end = text.indexOf(QLatin1Char('\n'), i);
            if (end < 0) break;
            // Lands on the newline, which the loop's increment then steps over.
            i = end;
            continue;
        }
        if (c == QLatin1Char('/') && next == QLatin1Char('*')) {
            inBlockComment = true;
            ++i;
            continue;
        }
        if (c == QLatin1Char('\'')) inQuote = true;
        if (c == QLatin1Char('"')) inIdentifier = true;
        if (!c.isSpace()) lastCode = i;
    }
    return !inQuote && !inIdentifier && lastCode >= 0 && text[lastCode] == QLatin1Char(';');
}

}  // namespace

bool SqlScript::isBlock() const {
    static const QRegularExpression block(
        QStringLiteral("^(BEGIN|DECLARE|CREATE\\s+(OR\\s+REPLACE\\s+)?"
                       "(PROCEDURE|FUNCTION|PACKAGE|TRIGGER|TYPE))\\b"),
        QRegularExpression::CaseInsensitiveOption);
    return block.match(withoutLeadingComments(buffer_)).hasMatch();
}

bool SqlScript::pending() const {
    return !withoutLeadingComments(buffer_).trimmed().isEmpty();
}

bool SqlScript::addLine(const QString& line) {
    // The slash itself is never stored. After nothing but blanks or comments it completes nothing,
    // and the buffer stays as it was.
    if (line.trimmed() == QLatin1String("/")) return pending();
    if (!buffer_.isEmpty()) buffer_ += QLatin1Char('\n');
    buffer_ += line;
    // Comments alone are kept in the buffer, so they travel with the statement that follows them.
    if (!pending()) return false;
    return !isBlock() && endsWithSemicolon(buffer_);
}

QString SqlScript::take() {
    QString statement = buffer_.trimmed();
    buffer_.clear();
    if (!withoutLeadingComments(statement).isEmpty()) {
        static const QRegularExpression block(QStringLiteral("^(BEGIN|DECLARE)\\b"),
                                              QRegularExpression::CaseInsensitiveOption);
        const bool keepSemicolon = block.match(withoutLeadingComments(statement)).hasMatch() ||
                                   statement.contains(QRegularExpression(
                                       QStringLiteral("^\\s*CREATE\\s+(OR\\s+REPLACE\\s+)?"
                                                      "(PROCEDURE|FUNCTION|PACKAGE|TRIGGER|TYPE)"),
                                       QRegularExpression::CaseInsensitiveOption));
        // All semicolons at the very end go, so "COMMIT;;" becomes "COMMIT".
        if (!keepSemicolon) {
            while (statement.endsWith(QLatin1Char(';'))) statement.chop(1);
            statement = statement.trimmed();
        }
    }
    return statement;
}

QStringList SqlScript::split(const QString& script) {
    SqlScript reader;
    QStringList statements;
    for (const QString& line : script.split(QLatin1Char('\n'))) {
        QString text = line;
        // Splitting at the line feed leaves the carriage return of a CRLF ending on the line.
        if (text.endsWith(QLatin1Char('\r'))) text.chop(1);
        if (reader.addLine(text)) statements.append(reader.take());
    }
    if (reader.pending()) statements.append(reader.take());
    return statements;
}

}  // namespace hostdb
