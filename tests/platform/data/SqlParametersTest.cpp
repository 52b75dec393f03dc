/*
 * Checks the text handling beneath the dataset layer, with no database involved. parseStatement
 * splits SQL into parameter names and an executable text, TextLines holds lines and looks up
 * NAME=value pairs in them, and the statement log masks secrets. The tests feed in literal text
 * and compare the result exactly, so they also fix details such as line breaks, letter case and
 * spacing.
 */
#include "platform/data/SqlParameters.h"
#include "platform/data/StatementLog.h"
#include "platform/data/TextLines.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

namespace platform::data {
namespace {

// A statement with its expected result; what labels the case in a failure message.
struct ParseCase {
    const char* what;
    QString sql;
    QStringList names;
    QString executable;
};

TEST(SqlParameters, FindsNamedParametersOutsideQuotesAndComments) {
    // The name list keeps the spelling of the first use, while the executable text has names in
    // upper case, so :Chave and :CHAVE become the same placeholder. Quoted text, := and :: pass
    // through unchanged. Inside comments a colon, an apostrophe or an opening bracket turns into
    // one blank, so the length stays the same: "10:30 don't" becomes "10 30 don t".
    const std::vector<ParseCase> cases = {
        {"plain",
         "SELECT * FROM T WHERE A = :codigo",
         {"codigo"},
         "SELECT * FROM T WHERE A = :CODIGO"},
        {"name used twice in two cases binds once",
         "WHERE A = :Chave OR B = :CHAVE",
         {"Chave"},
         "WHERE A = :CHAVE OR B = :CHAVE"},
        {"numbered parameter",
         "WHERE K = :1 AND (X > :2)",
         {"1", "2"},
         "WHERE K = :1 AND (X > :2)"},
        {"quoted text", "WHERE A = ':nao' AND B = :sim", {"sim"}, "WHERE A = ':nao' AND B = :SIM"},
        {"doubled quote inside text",
         "WHERE A = 'it''s :x' AND B = :y",
         {"y"},
         "WHERE A = 'it''s :x' AND B = :Y"},
        {"quoted identifier",
         "SELECT \"A:B\" FROM T WHERE C = :c",
         {"c"},
         "SELECT \"A:B\" FROM T WHERE C = :C"},
        {"assignment in a block",
         "BEGIN v := 1; :saida := v; END;",
         {"saida"},
         "BEGIN v := 1; :SAIDA := v; END;"},
        {"line comment",
         "SELECT 1 -- hora 10:30 don't\nFROM DUAL WHERE X = :p",
         {"p"},
         "SELECT 1 -- hora 10 30 don t\nFROM DUAL WHERE X = :P"},
        {"block comment",
         "SELECT /*PRG# 0263 :x [a]*/ A FROM T WHERE B = :b",
         {"b"},
         "SELECT /*PRG# 0263  x  a]*/ A FROM T WHERE B = :B"},
        {"double colon", "SELECT a::text FROM t", {}, "SELECT a::text FROM t"},
        {"names with digits and underscores",
         "VALUES (:OLD_ID_TIPO, :p_2)",
         {"OLD_ID_TIPO", "p_2"},
         "VALUES (:OLD_ID_TIPO, :P_2)"},
    };
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(c.what);
        const ParsedStatement parsed = parseStatement(c.sql);
        EXPECT_EQ(parsed.names, c.names);
        EXPECT_EQ(parsed.executable, c.executable);
        EXPECT_FALSE(parsed.blank);
    }
}

TEST(SqlParameters, StatementsOfOnlyCommentsAreBlank) {
    EXPECT_TRUE(parseStatement("").blank);
    EXPECT_TRUE(parseStatement("  /* nada a gravar */ \n -- nem aqui\n").blank);
    // One real word after a comment is enough to make the statement count as not blank.
    EXPECT_FALSE(parseStatement("/* x */ DELETE T").blank);
}

TEST(TextLines, TextJoinsWithLineBreaksAndSetTextSplitsAnyBreak) {
    TextLines lines;
    // Each of the three kinds of break ends one line, and the break after the last line adds no
    // empty fifth one.
    lines.SetText("SELECT *\r\nFROM T\nWHERE 1 = 1\rORDER BY 1\r\n");
    EXPECT_EQ(lines.Count(), 4);
    EXPECT_EQ(lines.Strings(3), "ORDER BY 1");
    // Text closes each line with a carriage return and line feed, the last included, whatever the
    // input used. joined puts a bare line feed between lines and none at the end.
    EXPECT_EQ(lines.Text(), "SELECT *\r\nFROM T\r\nWHERE 1 = 1\r\nORDER BY 1\r\n");
    EXPECT_EQ(lines.joined(), "SELECT *\nFROM T\nWHERE 1 = 1\nORDER BY 1");
    lines.Clear();
    EXPECT_EQ(lines.Text(), "");
}

TEST(TextLines, ValuesMatchNamesWithoutCaseAndTheFirstLineCounts) {
    TextLines params{"SERVER NAME=ORVEK", "user name=vendas", "LANGUAGE=3", "LANGUAGE=1",
                     "PASSWORD="};
    EXPECT_EQ(params.Values("Server Name"), "ORVEK");
    EXPECT_EQ(params.Values("USER NAME"), "vendas");
    // LANGUAGE stands twice. The first line, at index 2, supplies the value 3, and SetValues below
    // changes that same line.
    EXPECT_EQ(params.Values("language"), "3");
    EXPECT_EQ(params.Values("PASSWORD"), "");
    // An empty value and a missing name both read as empty text, so Values cannot tell them apart.
    EXPECT_EQ(params.Values("MISSING"), "");
    params.SetValues("LANGUAGE", "2");
    EXPECT_EQ(params.Strings(2), "LANGUAGE=2");
    EXPECT_EQ(params.Names(1), "user name");
    EXPECT_EQ(params.ValueFromIndex(0), "ORVEK");
}

TEST(StatementLog, MasksRolePasswords) {
    EXPECT_EQ(maskSecrets("SET ROLE ORVEK_USER IDENTIFIED BY segredo123"),
              "SET ROLE ORVEK_USER IDENTIFIED BY ***");
    // The keywords match in lower case too. A quoted password is masked whole, with its blank and
    // its quotes, and the semicolon after it stays.
    EXPECT_EQ(maskSecrets("set role r identified by \"a b\";"), "set role r identified by ***;");
    EXPECT_EQ(maskSecrets("SELECT 1 FROM DUAL"), "SELECT 1 FROM DUAL");
}

TEST(StatementLog, MasksTheValuesOfSecretParameters) {
    StatementLog log;
    LoggedStatement entry;
    entry.sql = QStringLiteral("UPDATE T SET TOKEN = :TOKEN, SENHA = :p_senha WHERE ID = :ID");
    // Masking goes by parameter name: TOKEN and p_senha are hidden and ID keeps its 7. PASSWORD
    // has a null value, which has to stay null, so the log still shows that no value was given.
    entry.params = {{QStringLiteral("TOKEN"), QStringLiteral("abc")},
                    {QStringLiteral("p_senha"), QStringLiteral("x")},
                    {QStringLiteral("ID"), 7},
                    {QStringLiteral("PASSWORD"), QVariant()}};
    log.record(entry);
    const LoggedStatement& kept = log.entries().constLast();
    EXPECT_EQ(kept.param(QStringLiteral("TOKEN")), QVariant(QStringLiteral("***")));
    // Found although the entry was recorded as p_senha, since param ignores case.
    EXPECT_EQ(kept.param(QStringLiteral("P_SENHA")), QVariant(QStringLiteral("***")));
    EXPECT_EQ(kept.param(QStringLiteral("ID")), QVariant(7));
    EXPECT_TRUE(kept.param(QStringLiteral("PASSWORD")).isNull());
}

}  // namespace
}  // namespace platform::data
