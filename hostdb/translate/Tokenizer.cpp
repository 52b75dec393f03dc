/*
 * Cuts Oracle SQL into tokens in a single pass from left to right. The Lexer alternates between
 * skipping blanks and comments and reading one token, both moving the shared position i_ forward.
 * Comment spans are noted while skipping, which lets withoutComments reuse the same pass and tell
 * a real comment from "--" inside a literal. Input that cannot be lexed throws OracleError from
 * either public function.
 */
#include "hostdb/translate/Tokenizer.h"

#include "hostdb/core/OracleError.h"

namespace hostdb::translate {

namespace {

bool isNameStart(QChar c) {
    return c.isLetter() || c == u'_';
}
// Digits, "$" and "#" may continue a name but not start a word. Bind names are tested with this
// alone, which admits ":1".
bool isNamePart(QChar c) {
    return c.isLetterOrNumber() || c == u'_' || c == u'$' || c == u'#';
}

class Lexer {
  public:
    explicit Lexer(const QString& sql) : s_(sql) {}

    Tokens run() {
        Tokens out;
        for (;;) {
            skipBlanksAndComments();
            if (i_ >= s_.size()) break;
            out.push_back(next());
        }
        Token end;
        end.begin = end.end = s_.size();
        out.push_back(end);
        return out;
    }

    // Comment spans found while lexing, as [begin, end) pairs.
    std::vector<std::pair<qsizetype, qsizetype>> comments;

  private:
    // Gives a null character past the end, so lookahead needs no bounds check of its own.
    QChar at(qsizetype k) const { return k < s_.size() ? s_[k] : QChar(); }

    void skipBlanksAndComments() {
        while (i_ < s_.size()) {
            const QChar c = s_[i_];
            if (c.isSpace()) {
                ++i_;
            } else if (c == u'-' && at(i_ + 1) == u'-') {
                const qsizetype from = i_;
                while (i_ < s_.size() && s_[i_] != u'\n') ++i_;
                comments.emplace_back(from, i_);
            } else if (c == u'/' && at(i_ + 1) == u'*') {
                const qsizetype from = i_;
                const qsizetype close = s_.indexOf(QLatin1String("*/"), i_ + 2);
                if (close < 0) throw OracleError(1756, QStringLiteral("comment not terminated"));
                i_ = close + 2;
                comments.emplace_back(from, i_);
            } else {
                break;
            }
        }
    }

    // Takes i_ as the token's end, so the caller must have moved past the token first. Quoted
    // names and strings get no upper text, and a Bind has its own set by next().
    Token make(Token::Type type, qsizetype from, QString text) {
        Token t;
        t.type = type;
        t.begin = from;
        t.end = i_;
        t.text = std::move(text);
        if (type == Token::Type::Word || type == Token::Type::Symbol) t.upper = t.text.toUpper();
        return t;
    }

    Token next() {
        const qsizetype from = i_;
        const QChar c = s_[i_];
        // Must be tested before names, or the N would become a word of its own. The token's start
        // is then moved back to take in the N.
        if ((c == u'N' || c == u'n') && at(i_ + 1) == u'\'') {
            // N'text': a national-character literal is an ordinary text here.
            ++i_;
            Token t = quoted(i_, u'\'', Token::Type::String, 1756,
                             QStringLiteral("quoted string not properly terminated"));
            t.begin = from;
            return t;
        }
        if (isNameStart(c)) {
            while (i_ < s_.size() && isNamePart(s_[i_])) ++i_;
            return make(Token::Type::Word, from, s_.mid(from, i_ - from));
        }
        if (c.isDigit() || (c == u'.' && at(i_ + 1).isDigit())) return number(from);
        if (c == u'\'')
            return quoted(from, u'\'', Token::Type::String, 1756,
                          QStringLiteral("quoted string not properly terminated"));
        if (c == u'"')
            return quoted(from, u'"', Token::Type::QuotedName, 1740,
                          QStringLiteral("missing double quote in identifier"));
        // ":=" is left to the operators below, and a colon with no name after it becomes a plain
        // symbol.
        if (c == u':' && at(i_ + 1) != u'=') {
            qsizetype k = i_ + 1;
            if (isNamePart(at(k))) {
                while (k < s_.size() && isNamePart(s_[k])) ++k;
                i_ = k;
                Token t = make(Token::Type::Bind, from, s_.mid(from, i_ - from));
                t.upper = t.text.mid(1).toUpper();
                return t;
            }
        }
        if (c == u'(') {
            // (+) marks the outer side of an old-style join; blanks may sit inside.
            qsizetype k = i_ + 1;
            while (at(k).isSpace()) ++k;
            if (at(k) == u'+') {
                ++k;
                while (at(k).isSpace()) ++k;
                if (at(k) == u')') {
                    i_ = k + 1;
                    return make(Token::Type::OuterMarker, from, QStringLiteral("(+)"));
                }
            }
        }
        // Tried before the single characters, otherwise "<=" would split into "<" and "=".
        static const char* const twoChar[] = {"||", "<=", ">=", "<>", "!=", "^=", ":=", "=>", ".."};
        for (const char* op : twoChar) {
            if (c == QLatin1Char(op[0]) && at(i_ + 1) == QLatin1Char(op[1])) {
                i_ += 2;
                return make(Token::Type::Symbol, from, QString::fromLatin1(op));
            }
        }
        static const QString single = QStringLiteral("()+-*/=<>,.;:@%[]|&?!^{}~");
        if (single.contains(c)) {
            ++i_;
            return make(Token::Type::Symbol, from, QString(c));
        }
        throw OracleError(911, QStringLiteral("invalid character"));
    }

    Token number(qsizetype from) {
        while (at(i_).isDigit()) ++i_;
        // A dot followed by another dot is a range: "1..10" gives "1", ".." and "10", not "1." and
        // ".10".
        if (at(i_) == u'.' && at(i_ + 1) != u'.') {
            ++i_;
            while (at(i_).isDigit()) ++i_;
        }
        // The "e" belongs to the number only if digits follow, with or without a sign: "1E-3" is
        // one token, "1em" is "1" and the word "em".
        if ((at(i_) == u'e' || at(i_) == u'E') &&
            (at(i_ + 1).isDigit() ||
             ((at(i_ + 1) == u'+' || at(i_ + 1) == u'-') && at(i_ + 2).isDigit()))) {
            i_ += 2;
            while (at(i_).isDigit()) ++i_;
        }
        return make(Token::Type::Number, from, s_.mid(from, i_ - from));
    }

    // Expects i_ on the opening quote. A doubled quote stands for one in the value, so 'it''s'
    // yields it's, and the token still spans the source as written.
    Token quoted(qsizetype from, char16_t quote, Token::Type type, int code, const QString& msg) {
        QString value;
        ++i_;
        for (;;) {
            if (i_ >= s_.size()) throw OracleError(code, msg);
            if (s_[i_] == quote) {
                if (at(i_ + 1) == quote) {
                    value += quote;
                    i_ += 2;
                    continue;
                }
                ++i_;
                break;
            }
            value += s_[i_++];
        }
        if (type == Token::Type::QuotedName && value.isEmpty())
            throw OracleError(1741, QStringLiteral("illegal zero-length identifier"));
        return make(type, from, value);
    }

    // Only a reference: the text must outlive the Lexer.
    const QString& s_;
    qsizetype i_ = 0;
};

}  // namespace

Tokens tokenize(const QString& sql) {
    return Lexer(sql).run();
}

QString withoutComments(const QString& sql) {
    Lexer lexer(sql);
    lexer.run();
    QString out = sql;
    for (auto it = lexer.comments.rbegin(); it != lexer.comments.rend(); ++it)
        out.replace(it->first, it->second - it->first, QStringLiteral(" "));
    return out;
}

}  // namespace hostdb::translate
