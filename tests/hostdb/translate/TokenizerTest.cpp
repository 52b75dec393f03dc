/*
 * Checks how Oracle text is cut into tokens. describe() turns the tokens into short tagged
 * strings, so a case reads as the expected split; the refusal cases compare the Oracle code
 * thrown, and the last test removes comments without touching literals.
 */
#include "hostdb/core/OracleError.h"
#include "hostdb/translate/Tokenizer.h"

#include <QStringList>

#include <gtest/gtest.h>

using hostdb::OracleError;
using hostdb::translate::Token;
using hostdb::translate::tokenize;
using hostdb::translate::withoutComments;

namespace {

// Words and binds are shown in upper case, quoted names, strings and numbers by their own text:
// :codigo gives B:CODIGO, while "Nome X" stays Q:Nome X. The end token is left out.
QStringList describe(const QString& sql) {
    QStringList out;
    for (const Token& t : tokenize(sql)) {
        switch (t.type) {
            case Token::Type::Word:
                out << QStringLiteral("W:") + t.upper;
                break;
            case Token::Type::QuotedName:
                out << QStringLiteral("Q:") + t.text;
                break;
            case Token::Type::String:
                out << QStringLiteral("S:") + t.text;
                break;
            case Token::Type::Number:
                out << QStringLiteral("N:") + t.text;
                break;
            case Token::Type::Bind:
                out << QStringLiteral("B:") + t.upper;
                break;
            case Token::Type::OuterMarker:
                out << QStringLiteral("(+)");
                break;
            case Token::Type::Symbol:
                out << t.text;
                break;
            case Token::Type::End:
                break;
        }
    }
    return out;
}

TEST(Tokenizer, SplitsOracleLexicalUnits) {
    struct Case {
        QString sql;
        QStringList tokens;
    };
    // Lookalikes are set side by side: ( + ) is the outer marker even with blanks inside, but (+1)
    // is a parenthesis, a sign and a number. A doubled quote stands for one, and the n before a
    // literal disappears.
    const std::vector<Case> cases = {
        {"select a.b_1$, \"Nome X\" from t",
         {"W:SELECT", "W:A", ".", "W:B_1$", ",", "Q:Nome X", "W:FROM", "W:T"}},
        {"'it''s' || ''", {"S:it's", "||", "S:"}},
        {"x = :codigo and y = :1", {"W:X", "=", "B:CODIGO", "W:AND", "W:Y", "=", "B:1"}},
        {"1.5e3 .5 10", {"N:1.5e3", "N:.5", "N:10"}},
        {"a.x(+) = b.x and c.y( + )=1",
         {"W:A", ".", "W:X", "(+)", "=", "W:B", ".", "W:X", "W:AND", "W:C", ".", "W:Y", "(+)", "=",
          "N:1"}},
        {"f(+1)", {"W:F", "(", "+", "N:1", ")"}},
        {"SELECT /*PRG# 0263*/ 1 -- fim\n FROM dual", {"W:SELECT", "N:1", "W:FROM", "W:DUAL"}},
        {"a<=b<>c!=d>=e^=f",
         {"W:A", "<=", "W:B", "<>", "W:C", "!=", "W:D", ">=", "W:E", "^=", "W:F"}},
        {"v := 'joão'", {"W:V", ":=", "S:joão"}},
        {"n'abc' || nome", {"S:abc", "||", "W:NOME"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql.toStdString());
        EXPECT_EQ(describe(c.sql), c.tokens);
    }
}

TEST(Tokenizer, RefusesUnterminatedText) {
    struct Case {
        QString sql;
        int code;
    };
    // An open literal gives 1756, as an open comment does here; an open quoted name gives 1740, an
    // empty one 1741, and a character foreign to SQL 911.
    const std::vector<Case> cases = {
        {"select 'abc from dual", 1756},
        {"select \"abc from dual", 1740},
        {"select 1 /* open", 1756},
        {"select \"\" from dual", 1741},
        {"select 1 from dual where a = \\x", 911},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql.toStdString());
        try {
            tokenize(c.sql);
            ADD_FAILURE() << "no error";
        } catch (const OracleError& e) {
            EXPECT_EQ(e.code(), c.code);
        }
    }
}

TEST(Tokenizer, WithoutCommentsKeepsLiterals) {
    // A comment leaves one blank, so the words around it stay apart: with the blanks on both
    // sides, three follow BEGIN. The line break after a -- comment stays.
    EXPECT_EQ(withoutComments("BEGIN /*PRG# 1*/ x := '/* no */ -- no'; -- yes\nEND;"),
              QStringLiteral("BEGIN   x := '/* no */ -- no';  \nEND;"));
}

}  // namespace
