/*
 * Checks the functions that build a look-up's SQL text: the change of case, the comparison, the
 * WHERE line and the statement around the inner query. That statement carries marker comments, and
 * a search or a sort is placed on the line after its marker. Results are compared as whole
 * strings, trailing blanks included.
 */
#include "forms/lookup/LookupStatement.h"

#include <gtest/gtest.h>

#include <vector>

namespace forms {
namespace {

// Accented letters pass unchanged, so "joão" becomes "JOãO", where QString::toUpper would give
// "JOÃO".
TEST(LookupStatementTest, OnlyTheLettersAToZChangeCase) {
    EXPECT_EQ(AsciiUpperCase(QStringLiteral("joão d'ávila 12z")),
              QStringLiteral("JOãO D'áVILA 12Z"));
    EXPECT_EQ(AsciiLowerCase(QStringLiteral("JOÃO D'ÁVILA 12Z")),
              QStringLiteral("joÃo d'Ávila 12z"));
}

TEST(LookupStatementTest, PredicatesQuoteTheTrimmedValue) {
    struct Case {
        QString operador;
        QString valor;
        QString predicate;
    };
    // Outer blanks are dropped and each single quote is doubled, so O'Hara becomes O''Hara and two
    // quotes in a row become four. An empty value still gives a valid pattern, '%%'.
    const std::vector<Case> cases = {
        {"Contendo", "abc", "LIKE '%abc%' "},
        {"Iniciado", "abc", "LIKE 'abc%' "},
        {"Finalizado", "abc", "LIKE '%abc' "},
        {"=", " abc ", "= 'abc' "},
        {"<", "10", "< '10' "},
        {"<=", "10", "<= '10' "},
        {">", "10", "> '10' "},
        {">=", "10", ">= '10' "},
        {"<>", "O'Hara", "<> 'O''Hara' "},
        {"Contendo", "a'' or ''x", "LIKE '%a'''' or ''''x%' "},
        {"Contendo", "", "LIKE '%%' "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.operador + QLatin1Char(' ') + c.valor).toStdString());
        EXPECT_EQ(LookupPredicate(c.operador, c.valor), c.predicate);
    }
}

// Column and value are converted the same way, or they could not match; Identico leaves both
// alone. A double quote inside a column name is doubled.
TEST(LookupStatementTest, TheWhereLineFollowsTheCaseMode) {
    EXPECT_EQ(LookupWhereLine("Fantasia", "Contendo", "abc", LookupCaseMode::Maiusculas),
              QStringLiteral("WHERE Upper(\"Fantasia\") LIKE '%ABC%' "));
    EXPECT_EQ(LookupWhereLine("Fantasia", "=", "ABC", LookupCaseMode::Minusculas),
              QStringLiteral("WHERE Lower(\"Fantasia\") = 'abc' "));
    EXPECT_EQ(LookupWhereLine("Nome \"x\"", "Iniciado", "aBc", LookupCaseMode::Identico),
              QStringLiteral("WHERE \"Nome \"\"x\"\"\" LIKE 'aBc%' "));
}

TEST(LookupStatementTest, SearchesAndSortsReplaceTheLinesAfterTheirMarkers) {
    platform::data::TextLines sql = ComposeLookupStatement("SELECT 1 \"A\" FROM DUAL", {});
    EXPECT_EQ(sql, (QStringList{"SELECT * FROM (", "SELECT 1 \"A\" FROM DUAL", ")",
                                "/* Clausula WHERE */", "/* Clausula ORDER BY */"}));
    // The ORDER BY marker is at index 4, so index 5 is the sort line, with the blanks around the
    // name removed.
    EXPECT_EQ(ComposeLookupStatement("x", " Nome ").value(5), QStringLiteral("ORDER BY \"Nome\""));

    // Repeated calls replace the earlier line instead of adding another. The last search comes
    // after a sort and must leave "B" in place.
    ReplaceLookupWhere(sql, "WHERE 1");
    ReplaceLookupWhere(sql, "WHERE 2");
    ReplaceLookupOrderBy(sql, "A");
    ReplaceLookupOrderBy(sql, "B");
    ReplaceLookupWhere(sql, "WHERE 3");
    EXPECT_EQ(sql, (QStringList{"SELECT * FROM (", "SELECT 1 \"A\" FROM DUAL", ")",
                                "/* Clausula WHERE */", "WHERE 3", "/* Clausula ORDER BY */",
                                "ORDER BY \"B\""}));
}

}  // namespace
}  // namespace forms
