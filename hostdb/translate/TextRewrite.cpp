/*
 * Rebuilds statement text from tokens by copying slices of the source, so that spelling and
 * literals survive while the gaps between tokens shrink to one blank. Token ranges can be replaced
 * or dropped on the way through a map keyed by their first token. Bind names are written in the
 * same upper-cased form that bindNames reports, so the two agree.
 */
#include "hostdb/translate/TextRewrite.h"

#include <QStringList>

namespace hostdb::translate {

QString rewriteAsWritten(const QString& sql, const Tokens& tokens, std::size_t from,
                         std::size_t to) {
    return rewriteAsWritten(sql, tokens, from, to, {});
}

QString rewriteAsWritten(const QString& sql, const Tokens& tokens, std::size_t from, std::size_t to,
                         const TokenEdits& edits) {
    QString out;
    bool afterDrop = false;
    for (std::size_t i = from; i < to && tokens[i].type != Token::Type::End; ++i) {
        const Token& t = tokens[i];
        // Whatever separated the tokens (blanks, comments) becomes one blank, if anything;
        // a closing parenthesis or comma after dropped text needs none.
        const bool closes = t.isSymbol(")") || t.isSymbol(",");
        // Dropping ", b" from "(a , b )" gives "(a)": the gap before ")" is ignored because the
        // text before it went away.
        const bool blank = i > from && t.begin > tokens[i - 1].end && !(afterDrop && closes);
        const auto edit = edits.find(i);
        if (edit != edits.end()) {
            const QString& replacement = edit->second.second;
            if (!replacement.isEmpty()) {
                if (blank && !out.isEmpty()) out += u' ';
                out += replacement;
            }
            afterDrop = replacement.isEmpty();
            // Resumes at the end of the range once the loop has added one, so that end must lie
            // past the range's first token. An edit that starts inside a replaced range is not
            // applied.
            i = edit->second.first - 1;
            continue;
        }
        if (blank && !out.isEmpty()) out += u' ';
        afterDrop = false;
        switch (t.type) {
            case Token::Type::Bind:
                out += u':' + t.upper;
                break;
            case Token::Type::String:
                // The slice keeps the quotes and doubled quotes that t.text has lost.
                out +=
                    t.text.isEmpty() ? QStringLiteral("NULL") : sql.mid(t.begin, t.end - t.begin);
                break;
            default:
                out += sql.mid(t.begin, t.end - t.begin);
        }
    }
    return out;
}

QStringList bindNames(const Tokens& tokens) {
    QStringList names;
    // ":id" and ":ID" count as one name.
    for (const Token& t : tokens)
        if (t.type == Token::Type::Bind && !names.contains(t.upper)) names.append(t.upper);
    return names;
}

}  // namespace hostdb::translate
