// The filter section the criteria dialog writes for each operator and field kind, and where it
// goes in a list's query.
#include "forms/filter/CriteriaSql.h"
#include "forms/filter/CriterionCheck.h"

#include <gtest/gtest.h>

#include <vector>

namespace forms {
namespace {

using Kind = CriterionFieldKind;

// NOME and CIDADE are text, CADASTRO a date, everything else a number.
Kind KindOfField(const QString& name) {
    // The third name contains a double quote, for the case that checks how a column name is
    // quoted.
    if (name == u"NOME" || name == u"CIDADE" || name == u"DONO\"X") return Kind::Text;
    if (name == u"CADASTRO") return Kind::DateTime;
    return Kind::Number;
}

// Field kinds are looked up through the callback, so these tests need no dataset.
ComposedCriteria Compose(const QList<Criterion>& criteria) {
    return ComposeCriteria(criteria, KindOfField);
}

// Composes one criterion at a time, so each result is the marker line, "WHERE " and a single
// condition; the connector "E" leaves no trace on a first line.
TEST(CriteriaSql, OneLinePerOperatorAndFieldKind) {
    struct Case {
        Criterion criterion;
        QString line;
    };
    // Values are trimmed, so "  Ana  " gives 'Ana'. DENTRO splits at commas and drops quotes
    // around an item: "Ana, 'Bruno' ,O'Brien" gives three literals, the last with its quote
    // doubled. NULO ignores both values. Dates are read day first and padded, so 1/2/2026 becomes
    // 01/02/2026.
    const std::vector<Case> cases = {
        {{"E", "NOME", "IGUAL", "  Ana  ", ""}, R"(  "NOME" = 'Ana')"},
        {{"E", "NOME", "CONTENDO", "O'Br", ""}, R"(  "NOME" LIKE '%O''Br%')"},
        {{"E", "NOME", "INICIADO", "An", ""}, R"(  "NOME" LIKE 'An%')"},
        {{"E", "NOME", "FINALIZADO", "na", ""}, R"(  "NOME" LIKE '%na')"},
        {{"E", "NOME", "DIFERENTE", "Ana", ""}, R"(  "NOME" <> 'Ana')"},
        {{"E", "NOME", "MAIOR", "B", ""}, R"(  "NOME" > 'B')"},
        {{"E", "NOME", "MAIOR IGUAL", "B", ""}, R"(  "NOME" >= 'B')"},
        {{"E", "NOME", "MENOR", "B", ""}, R"(  "NOME" < 'B')"},
        {{"E", "NOME", "MENOR IGUAL", "B", ""}, R"(  "NOME" <= 'B')"},
        {{"E", "NOME", "ENTRE", "A", "C"}, R"(  "NOME" BETWEEN 'A' AND 'C')"},
        {{"E", "NOME", "NULO", "ignorado", "também"}, R"(  "NOME" IS NULL )"},
        {{"E", "NOME", "DENTRO", "Ana, 'Bruno' ,O'Brien", ""},
         R"(  "NOME" IN ('Ana','Bruno','O''Brien'))"},
        {{"E", "LIMITE", "IGUAL", "200", ""}, R"(  "LIMITE" = 200)"},
        {{"E", "LIMITE", "MAIOR", "-1500.50", ""}, R"(  "LIMITE" > -1500.50)"},
        {{"E", "LIMITE", "ENTRE", "+1", " 9000 "}, R"(  "LIMITE" BETWEEN +1 AND 9000)"},
        {{"E", "ID", "DENTRO", "1, 3,4", ""}, R"(  "ID" IN (1,3,4))"},
        {{"E", "CADASTRO", "IGUAL", "1/2/2026", ""},
         R"(  "CADASTRO" = TO_DATE('01/02/2026', 'DD-MM-YYYY'))"},
        {{"E", "CADASTRO", "ENTRE", "01/01/2026", "31/03/2026"},
         R"(  "CADASTRO" BETWEEN TO_DATE('01/01/2026', 'DD-MM-YYYY') AND )"
         R"(TO_DATE('31/03/2026', 'DD-MM-YYYY'))"},
        {{"E", "CADASTRO", "NULO", "", ""}, R"(  "CADASTRO" IS NULL )"},
        // A name read from a dataset cannot close its quotes.
        {{"E", "DONO\"X", "IGUAL", "a", ""}, R"(  "DONO""X" = 'a')"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.criterion.campo + " " + c.criterion.operador).toStdString());
        const ComposedCriteria composed = Compose({c.criterion});
        ASSERT_EQ(composed.fault, CriteriaFault::None);
        // The comparison is exact, including the two blanks before the column and the one after IS
        // NULL.
        EXPECT_EQ(composed.lines, (QStringList{"/* Clausula WHERE */", "WHERE ", c.line}));
    }
}

// The connector belongs to the line it starts: the first "OU" is dropped, the second becomes OR
// before CIDADE, and "E" becomes AND before ID.
TEST(CriteriaSql, ConnectorsJoinTheLinesAfterTheFirst) {
    const ComposedCriteria composed = Compose({{"OU", "NOME", "IGUAL", "Ana", ""},
                                               {"OU", "CIDADE", "IGUAL", "Curitiba", ""},
                                               {"E", "ID", "MAIOR", "1", ""}});
    ASSERT_EQ(composed.fault, CriteriaFault::None);
    EXPECT_EQ(composed.lines, (QStringList{"/* Clausula WHERE */", "WHERE ", R"(  "NOME" = 'Ana')",
                                           R"(OR  "CIDADE" = 'Curitiba')", R"(AND  "ID" > 1)"}));
}

// With no criteria even the marker line is left out, and this is not a fault.
TEST(CriteriaSql, NoCriteriaGiveNoFilterSection) {
    const ComposedCriteria composed = Compose({});
    EXPECT_EQ(composed.fault, CriteriaFault::None);
    EXPECT_TRUE(composed.lines.isEmpty());
}

// Each bad criterion follows a good one, so the empty result shows that one fault discards the
// whole filter and not just its own line.
TEST(CriteriaSql, ValuesThatCannotBeWrittenAreRefused) {
    struct Case {
        Criterion criterion;
        CriteriaFault fault;
    };
    // Some values are fine in themselves and fail through the operator: "12" with CONTENDO on a
    // number, or 01/02/2026 with INICIADO on a date. Ranges and lists are checked item by item, so
    // "x" as the second bound is enough to refuse. 31/02/2026 has the right form but is no real
    // day.
    const std::vector<Case> cases = {
        {{"E", "LIMITE", "IGUAL", "abc", ""}, CriteriaFault::InvalidNumber},
        {{"E", "LIMITE", "IGUAL", "1,5", ""}, CriteriaFault::InvalidNumber},
        {{"E", "LIMITE", "IGUAL", "1 OR 1=1", ""}, CriteriaFault::InvalidNumber},
        {{"E", "LIMITE", "IGUAL", "", ""}, CriteriaFault::InvalidNumber},
        {{"E", "LIMITE", "CONTENDO", "12", ""}, CriteriaFault::InvalidNumber},
        {{"E", "LIMITE", "ENTRE", "1", "x"}, CriteriaFault::InvalidNumber},
        {{"E", "ID", "DENTRO", "1, 2) OR (1=1", ""}, CriteriaFault::InvalidNumber},
        {{"E", "CADASTRO", "IGUAL", "2026-02-01", ""}, CriteriaFault::InvalidDate},
        {{"E", "CADASTRO", "IGUAL", "31/02/2026", ""}, CriteriaFault::InvalidDate},
        {{"E", "CADASTRO", "INICIADO", "01/02/2026", ""}, CriteriaFault::InvalidDate},
        {{"E", "CADASTRO", "ENTRE", "01/02/2026", "amanhã"}, CriteriaFault::InvalidDate},
        {{"E", "NOME", "", "Ana", ""}, CriteriaFault::UnknownOperator},
        {{"E", "NOME", "PARECIDO", "Ana", ""}, CriteriaFault::UnknownOperator},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.criterion.campo + " " + c.criterion.operador + " " + c.criterion.valor1)
                         .toStdString());
        const ComposedCriteria composed = Compose({{"E", "NOME", "IGUAL", "Ana", ""}, c.criterion});
        EXPECT_EQ(composed.fault, c.fault);
        EXPECT_TRUE(composed.lines.isEmpty());
    }
}

TEST(CriteriaSql, AQuoteOrACommentInAValueStaysInsideItsLiteral) {
    struct Case {
        QString value;
        QString literal;
    };
    const std::vector<Case> cases = {
        {"x' OR '1'='1", "'x'' OR ''1''=''1'"},
        {"'; DROP TABLE T; --", "'''; DROP TABLE T; --'"},
        {"a /* Clausula ORDER BY */", "'a /' || '* Clausula ORDER BY */'"},
        {"/*/", "'/' || '*/'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value.toStdString());
        EXPECT_EQ(CriterionTextLiteral(c.value), c.literal);
        const ComposedCriteria composed = Compose({{"E", "NOME", "IGUAL", c.value, ""}});
        // Guards the access to the third line, which holds the condition.
        ASSERT_EQ(composed.lines.size(), 3);
        EXPECT_EQ(composed.lines.at(2), R"(  "NOME" = )" + c.literal);
        // Only the condition is searched, because the first line of the section is itself such a
        // marker.
        EXPECT_FALSE(composed.lines.at(2).contains("/* Clausula"));
    }
}

// Splits a list query into the part before the filter and the part from the sort marker on; an old
// filter between the two is in neither.
TEST(CriteriaSql, SectionsOfAListQuery) {
    struct Case {
        const char* name;
        QStringList sql;
        QStringList base;
        QStringList sort;
        bool hasFilterMarker;
    };
    const QStringList select = {"SELECT * FROM T", "WHERE X = :X"};
    // With two WHERE markers the last one starts the filter, and the earlier one stays in the
    // base. A marker on the first line counts as ordinary text. A WHERE marker after the ORDER BY
    // marker stays in the sort section and does not set hasFilterMarker.
    const std::vector<Case> cases = {
        {"markers without filter or sort",
         {"SELECT * FROM (SELECT A FROM T)", "/* Clausula WHERE */", "/* Clausula ORDER BY */"},
         {"SELECT * FROM (SELECT A FROM T)"},
         {"/* Clausula ORDER BY */"},
         true},
        {"old filter and sort",
         {"SELECT * FROM V", "/* Clausula WHERE */", "WHERE ", R"(  "A" = 1)",
          "/* Clausula ORDER BY */", R"(ORDER BY "A")"},
         {"SELECT * FROM V"},
         {"/* Clausula ORDER BY */", R"(ORDER BY "A")"},
         true},
        {"the last marker counts",
         {"SELECT * FROM V", "/* Clausula WHERE */", "/* Clausula WHERE */", "WHERE ",
          R"(  "A" = 1)"},
         {"SELECT * FROM V", "/* Clausula WHERE */"},
         {},
         true},
        {"no markers", select, select, {}, false},
        {"a marker on the first line is no marker",
         {"/* Clausula WHERE */ SELECT * FROM V", "/* Clausula ORDER BY */", "ORDER BY 1"},
         {"/* Clausula WHERE */ SELECT * FROM V"},
         {"/* Clausula ORDER BY */", "ORDER BY 1"},
         false},
        {"a WHERE marker inside the sort section",
         {"SELECT * FROM V", "/* Clausula ORDER BY */", "ORDER BY 1", "/* Clausula WHERE */"},
         {"SELECT * FROM V"},
         {"/* Clausula ORDER BY */", "ORDER BY 1", "/* Clausula WHERE */"},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QuerySections sections = SplitQuerySections(c.sql);
        EXPECT_EQ(sections.base, c.base);
        EXPECT_EQ(sections.sort, c.sort);
        EXPECT_EQ(sections.hasFilterMarker, c.hasFilterMarker);
    }
}

// Accepts an optional sign, digits and, after a point, at least one more digit. " 1" is refused
// because nothing is trimmed here; the composed range above accepts " 9000 " since its blanks are
// removed first.
TEST(CriteriaSql, NumberLiterals) {
    for (const char* text : {"0", "12", "-3", "+4", "1.25", "-0.5"}) {
        SCOPED_TRACE(text);
        EXPECT_TRUE(IsNumberLiteral(text));
    }
    for (const char* text : {"", "-", "1.", ".5", "1e3", "1,5", "12a", " 1", "0x10"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(IsNumberLiteral(text));
    }
}

// Checks free-text conditions against a list of column names, with operators, functions and
// literals around them.
TEST(CriterionCheck, AcceptsExpressionsOverTheColumnsOnly) {
    const QStringList columns = {"ID", "NOME", "Cidade do \"Cliente\"", "CADASTRO"};
    const char* accepted[] = {
        "",
        "ID = 1",
        "id >= -1.5 AND NOME <> 'O''Brien'",
        "(NOME LIKE 'A%' OR NOME NOT LIKE '%z') AND ID IN (1, 2, 3)",
        "ID BETWEEN 1 AND 10 OR NOME IS NOT NULL OR CADASTRO IS NULL",
        "UPPER(TRIM(NOME)) = LOWER(SUBSTR(NOME, 1, 2)) || 'x'",
        "NVL(ID, 0) * 2 + 1 / 3 - 4 != 5",
        "TRUNC(CADASTRO) = TO_DATE('01/02/2026', 'DD-MM-YYYY')",
        "TO_CHAR(ID) = '1' AND TO_NUMBER('2') < ID",
        "\"Cidade do \"\"Cliente\"\"\" = 'Curitiba'",
        "NOME = '/' || '* Clausula ORDER BY */'",
    };
    for (const char* text : accepted) {
        SCOPED_TRACE(text);
        const CriterionCheck check = CheckCriterion(QString::fromUtf8(text), columns);
        // Prints the checker's reason when an expression is refused unexpectedly.
        EXPECT_TRUE(check.accepted) << check.reason.toStdString();
    }
    // The first entry leaves out the quotes that are part of the column's name, so it matches no
    // column. The others cover an unknown column, an exponent, a lone point, a trailing keyword, a
    // comment, a subquery keyword and both kinds of parameter.
    const char* refused[] = {"\"Cidade do Cliente\" = 1",
                             "Cidade = 1",
                             "ID = 1e3",
                             ".",
                             "ID = 1 UNION",
                             "ID = 'a' -- x",
                             "EXISTS (ID)",
                             "ID = :p",
                             "ID = ?"};
    for (const char* text : refused) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(CheckCriterion(QString::fromUtf8(text), columns).accepted);
    }
}

}  // namespace
}  // namespace forms
