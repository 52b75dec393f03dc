#pragma once

#include <QString>

#include <vector>

namespace hostdb::plsql {

// One lexical unit of a PL/SQL block. Offsets point into the block text as written, so that
// embedded SQL can be cut out of the text with its spacing and comments intact.
struct Token {
    enum class Type {
        Word,        // unquoted identifier or keyword; `upper` holds it upper-cased
        QuotedName,  // "Name" (text without the quotes)
        String,      // 'text' (text unescaped)
        Number,
        Bind,    // :NAME or :1 (`upper` holds the name without colon, upper-cased)
        Symbol,  // operators and punctuation, `upper` equals the text
        End,
    };

    Type type = Type::End;
    QString text;
    QString upper;
    qsizetype begin = 0;
    qsizetype end = 0;
    int line = 1;
    int column = 1;

    bool isWord(const char* word) const {
        return type == Type::Word && upper == QLatin1String(word);
    }
    bool isSymbol(const char* symbol) const {
        return type == Type::Symbol && text == QLatin1String(symbol);
    }
};

using Tokens = std::vector<Token>;

// Splits a block into tokens, skipping blanks and comments. The list always ends with a Token
// of type End. Throws OracleError(6550) on an unterminated literal or comment and on
// characters PL/SQL does not use.
Tokens tokenize(const QString& text);

}  // namespace hostdb::plsql
