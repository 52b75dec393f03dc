#include "hostdb/plsql/Lexer.h"

#include "hostdb/plsql/PlsqlErrors.h"

namespace hostdb::plsql {

namespace {

bool isWordStart(QChar c) {
    return c.isLetter() || c == u'_';
}
bool isWordPart(QChar c) {
    return c.isLetterOrNumber() || c == u'_' || c == u'$' || c == u'#';
}

class Scanner {
  public:
    explicit Scanner(const QString& text) : text_(text) {}

    Tokens run() {
        Tokens tokens;
        while (true) {
            skipBlanksAndComments();
            if (pos_ >= text_.size()) break;
            tokens.push_back(next());
        }
        Token end;
        end.begin = end.end = text_.size();
        end.line = line_;
        end.column = column();
        tokens.push_back(end);
        return tokens;
    }

  private:
    QChar at(qsizetype i) const { return i < text_.size() ? text_[i] : QChar(); }

    int column() const { return static_cast<int>(pos_ - lineStart_) + 1; }

    void advance() {
        if (text_[pos_] == u'\n') {
            ++line_;
            lineStart_ = pos_ + 1;
        }
        ++pos_;
    }

    [[noreturn]] void fail(const QString& what) const {
        throw syntaxError(line_, column(), what, QStringLiteral("a complete block"));
    }

    void skipBlanksAndComments() {
        while (pos_ < text_.size()) {
            const QChar c = text_[pos_];
            if (c.isSpace()) {
                advance();
            } else if (c == u'-' && at(pos_ + 1) == u'-') {
                while (pos_ < text_.size() && text_[pos_] != u'\n') advance();
            } else if (c == u'/' && at(pos_ + 1) == u'*') {
                const int startLine = line_;
                advance();
                advance();
                while (pos_ < text_.size() && !(text_[pos_] == u'*' && at(pos_ + 1) == u'/'))
                    advance();
                if (pos_ >= text_.size())
                    throw syntaxError(startLine, 1, QStringLiteral("end-of-file"),
                                      QStringLiteral("the end of a comment (*/)"));
                advance();
                advance();
            } else {
                return;
            }
        }
    }

    Token next() {
        Token t;
        t.begin = pos_;
        t.line = line_;
        t.column = column();
        const QChar c = text_[pos_];
        if (isWordStart(c)) {
            while (pos_ < text_.size() && isWordPart(text_[pos_])) advance();
            t.type = Token::Type::Word;
            t.text = text_.mid(t.begin, pos_ - t.begin);
            t.upper = t.text.toUpper();
        } else if (c.isDigit() || (c == u'.' && at(pos_ + 1).isDigit())) {
            scanNumber();
            t.type = Token::Type::Number;
            t.text = text_.mid(t.begin, pos_ - t.begin);
            t.upper = t.text.toUpper();
        } else if (c == u'\'') {
            advance();
            QString value;
            while (true) {
                if (pos_ >= text_.size()) fail(QStringLiteral("end-of-file"));
                if (text_[pos_] == u'\'') {
                    if (at(pos_ + 1) == u'\'') {
                        value += u'\'';
                        advance();
                        advance();
                        continue;
                    }
                    advance();
                    break;
                }
                value += text_[pos_];
                advance();
            }
            t.type = Token::Type::String;
            t.text = value;
        } else if (c == u'"') {
            advance();
            const qsizetype start = pos_;
            while (pos_ < text_.size() && text_[pos_] != u'"') advance();
            if (pos_ >= text_.size()) fail(QStringLiteral("end-of-file"));
            t.type = Token::Type::QuotedName;
            t.text = text_.mid(start, pos_ - start);
            t.upper = t.text;
            advance();
        } else if (c == u':' && (isWordPart(at(pos_ + 1)))) {
            advance();
            const qsizetype start = pos_;
            while (pos_ < text_.size() && isWordPart(text_[pos_])) advance();
            t.type = Token::Type::Bind;
            t.text = text_.mid(t.begin, pos_ - t.begin);
            t.upper = text_.mid(start, pos_ - start).toUpper();
        } else {
            static const char* const twoChar[] = {":=", "=>", "..", "||", "<=", ">=", "<>",
                                                  "!=", "^=", "~=", "**", "<<", ">>"};
            t.type = Token::Type::Symbol;
            for (const char* op : twoChar) {
                if (c == QLatin1Char(op[0]) && at(pos_ + 1) == QLatin1Char(op[1])) {
                    advance();
                    advance();
                    t.text = QString::fromLatin1(op);
                    break;
                }
            }
            if (t.text.isEmpty()) {
                static const QString single = QStringLiteral("()+-*/=<>,;.%@|&!^~[]{}?");
                if (!single.contains(c)) fail(QString(c));
                advance();
                t.text = QString(c);
            }
            t.upper = t.text;
        }
        t.end = pos_;
        return t;
    }

    void scanNumber() {
        while (pos_ < text_.size() && text_[pos_].isDigit()) advance();
        // "1..10" is a range, not the number "1." followed by ".10".
        if (at(pos_) == u'.' && at(pos_ + 1) != u'.') {
            advance();
            while (pos_ < text_.size() && text_[pos_].isDigit()) advance();
        }
        if ((at(pos_) == u'e' || at(pos_) == u'E') &&
            (at(pos_ + 1).isDigit() ||
             ((at(pos_ + 1) == u'+' || at(pos_ + 1) == u'-') && at(pos_ + 2).isDigit()))) {
            advance();
            advance();
            while (pos_ < text_.size() && text_[pos_].isDigit()) advance();
        }
    }

    const QString& text_;
    qsizetype pos_ = 0;
    qsizetype lineStart_ = 0;
    int line_ = 1;
};

}  // namespace

Tokens tokenize(const QString& text) {
    return Scanner(text).run();
}

}  // namespace hostdb::plsql
