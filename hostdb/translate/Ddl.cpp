#include "hostdb/translate/Ddl.h"

#include "hostdb/translate/TextRewrite.h"

namespace hostdb::translate {

namespace {

using Edits = TokenEdits;

QString applyEdits(const QString& sql, const Tokens& tokens, std::size_t end, const Edits& edits) {
    return rewriteAsWritten(sql, tokens, 0, end, edits);
}

std::size_t skipParenthesized(const Tokens& tokens, std::size_t i, std::size_t end) {
    int depth = 0;
    for (; i < end; ++i) {
        if (tokens[i].isSymbol("(")) ++depth;
        if (tokens[i].isSymbol(")") && --depth == 0) return i + 1;
    }
    return end;
}

// Index of the token after a dotted name starting at i.
std::size_t nameEnd(const Tokens& tokens, std::size_t i, std::size_t end) {
    ++i;
    while (i + 1 < end && tokens[i].isSymbol(".")) i += 2;
    return i;
}

QString lastPart(const QString& sql, const Tokens& tokens, std::size_t nameEndIndex) {
    const Token& t = tokens[nameEndIndex - 1];
    return t.type == Token::Type::QuotedName ? sql.mid(t.begin, t.end - t.begin) : t.text;
}

void tableClauses(const Tokens& tokens, std::size_t from, std::size_t end, Edits& edits) {
    for (std::size_t i = from; i < end; ++i) {
        const Token& t = tokens[i];
        if (t.isWord("DEFAULT") && i + 1 < end) {
            const Token& value = tokens[i + 1];
            if (value.isWord("SYSDATE") || value.isWord("SYSTIMESTAMP"))
                edits[i + 1] = {i + 2, QStringLiteral("(SYSDATE())")};
            else if (value.isWord("USER"))
                edits[i + 1] = {i + 2, QStringLiteral("(ORA_USER())")};
        } else if (t.isWord("TABLESPACE") && i + 1 < end) {
            edits[i] = {i + 2, QString()};
        } else if (t.isWord("STORAGE") && i + 1 < end && tokens[i + 1].isSymbol("(")) {
            edits[i] = {skipParenthesized(tokens, i + 1, end), QString()};
        } else if (t.isWord("USING") && i + 1 < end && tokens[i + 1].isWord("INDEX")) {
            edits[i] = {i + 2, QString()};
        } else if (t.isWord("ENABLE") || t.isWord("LOGGING") || t.isWord("NOLOGGING") ||
                   t.isWord("NOCOMPRESS")) {
            edits[i] = {i + 1, QString()};
        } else if (t.isWord("ON") && i + 1 < end && tokens[i + 1].isWord("COMMIT")) {
            edits[i] = {std::min(i + 4, end), QString()};  // ON COMMIT PRESERVE|DELETE ROWS
        }
    }
}

}  // namespace

QString translateDdl(const QString& sql, const Tokens& tokens, std::size_t end,
                     const std::function<QString(std::size_t from)>& translateQuery) {
    Edits edits;
    std::size_t i = 1;  // after CREATE
    // Remarks on tables and columns are documentation only.
    if (tokens[0].isWord("COMMENT")) return QString();
    if (tokens[0].isWord("DROP")) {
        // DROP TABLE t [CASCADE CONSTRAINTS] [PURGE]: SQLite drops without either.
        for (std::size_t k = 1; k < end; ++k) {
            if (tokens[k].isWord("PURGE")) edits[k] = {k + 1, QString()};
            if (tokens[k].isWord("CASCADE") && k + 1 < end && tokens[k + 1].isWord("CONSTRAINTS"))
                edits[k] = {k + 2, QString()};
        }
        return applyEdits(sql, tokens, end, edits);
    }
    if (!tokens[0].isWord("CREATE")) return rewriteAsWritten(sql, tokens, 0, end);
    if (i + 1 < end && tokens[i].isWord("OR") && tokens[i + 1].isWord("REPLACE")) i += 2;
    if (i < end && (tokens[i].isWord("FORCE") || tokens[i].isWord("NOFORCE"))) ++i;

    if (i + 2 < end && tokens[i].isWord("GLOBAL") && tokens[i + 1].isWord("TEMPORARY") &&
        tokens[i + 2].isWord("TABLE")) {
        const std::size_t name = i + 3;
        const std::size_t after = nameEnd(tokens, name, end);
        edits[0] = {after, QStringLiteral("CREATE TEMP TABLE ") + lastPart(sql, tokens, after)};
        tableClauses(tokens, after, end, edits);
        return applyEdits(sql, tokens, end, edits);
    }
    if (i < end && tokens[i].isWord("TABLE")) {
        // CREATE TABLE t [(columns)] AS SELECT ...: the query is translated.
        const std::size_t name = i + 1 < end ? nameEnd(tokens, i + 1, end) : end;
        std::size_t k = name;
        if (k < end && tokens[k].isSymbol("(") && k + 1 < end &&
            tokens[k + 1].type == Token::Type::Word && k + 2 < end &&
            (tokens[k + 2].isSymbol(",") || tokens[k + 2].isSymbol(")")))
            k = skipParenthesized(tokens, k, end);
        if (k < end && tokens[k].isWord("AS")) {
            const QString head = rewriteAsWritten(sql, tokens, 0, name);
            if (k == name) return head + QStringLiteral(" AS ") + translateQuery(k + 1);
            // SQLite takes no column list here; a common table expression names the columns.
            return head + QStringLiteral(" AS WITH HOSTDB_CTAS") +
                   rewriteAsWritten(sql, tokens, name, k) + QStringLiteral(" AS (") +
                   translateQuery(k + 1) + QStringLiteral(") SELECT * FROM HOSTDB_CTAS");
        }
        tableClauses(tokens, i + 1, end, edits);
        return applyEdits(sql, tokens, end, edits);
    }
    if (i < end && (tokens[i].isWord("UNIQUE") || tokens[i].isWord("BITMAP"))) ++i;
    if (i < end && tokens[i].isWord("INDEX")) {
        // SQLite names the index with its schema and the table without one.
        const std::size_t indexName = i + 1;
        const std::size_t on = nameEnd(tokens, indexName, end);
        if (on < end && tokens[on].isWord("ON") && on + 1 < end) {
            const std::size_t tableEnd = nameEnd(tokens, on + 1, end);
            edits[on + 1] = {tableEnd, lastPart(sql, tokens, tableEnd)};
            if (tokens[1].isWord("BITMAP")) edits[1] = {2, QString()};
            tableClauses(tokens, tableEnd, end, edits);
        }
        return applyEdits(sql, tokens, end, edits);
    }
    if (i < end && tokens[i].isWord("VIEW")) {
        const std::size_t name = i + 1;
        std::size_t k = nameEnd(tokens, name, end);
        if (k < end && tokens[k].isSymbol("(")) k = skipParenthesized(tokens, k, end);
        if (k < end && tokens[k].isWord("AS")) {
            return QStringLiteral("CREATE VIEW ") + rewriteAsWritten(sql, tokens, name, k) +
                   QStringLiteral(" AS ") + translateQuery(k + 1);
        }
    }
    return rewriteAsWritten(sql, tokens, 0, end);
}

}  // namespace hostdb::translate
