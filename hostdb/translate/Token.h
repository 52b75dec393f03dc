#pragma once

#include <QString>

#include <vector>

namespace hostdb::translate {

// One lexical unit of Oracle SQL. Offsets point into the statement text as written.
struct Token {
    enum class Type {
        Word,        // unquoted identifier or keyword; `upper` holds it upper-cased
        QuotedName,  // "Name" (text without the quotes)
        String,      // 'text' (text unescaped)
        Number,
        Bind,         // :NAME or :1 (`upper` holds the name without colon, upper-cased)
        OuterMarker,  // (+)
        Symbol,       // operators and punctuation
        End,
    };

    Type type = Type::End;
    QString text;   // as written (for String/QuotedName: the value without quotes)
    QString upper;  // upper-cased text for Word, Bind and Symbol
    qsizetype begin = 0;
    qsizetype end = 0;

    bool isWord(const char* word) const {
        return type == Type::Word && upper == QLatin1String(word);
    }
    bool isSymbol(const char* symbol) const {
        return type == Type::Symbol && text == QLatin1String(symbol);
    }
};

using Tokens = std::vector<Token>;

}  // namespace hostdb::translate
