#include "hostdb/engine/DdlStatements.h"
#include "hostdb/engine/SqlScript.h"

#include <gtest/gtest.h>

namespace hostdb {
namespace {

TEST(SqlScriptTest, SplitsStatementsAndBlocks) {
    struct Case {
        const char* script;
        QStringList expected;
    };
    const Case cases[] = {
        {"SELECT 1 FROM DUAL;\nSELECT 2 FROM DUAL;", {"SELECT 1 FROM DUAL", "SELECT 2 FROM DUAL"}},
        {"SELECT 1\nFROM DUAL\n/\n", {"SELECT 1\nFROM DUAL"}},
        {"SELECT 'a;\nb;' FROM DUAL;", {"SELECT 'a;\nb;' FROM DUAL"}},
        {"SELECT 1 FROM DUAL; -- fim\n", {"SELECT 1 FROM DUAL; -- fim"}},
        {"-- so comentario\n\n", {}},
        {"BEGIN\n  NULL;\nEND;\n/\nSELECT 1 FROM DUAL;",
         {"BEGIN\n  NULL;\nEND;", "SELECT 1 FROM DUAL"}},
        {"DECLARE x NUMBER;\nBEGIN x := 1; END;\n/", {"DECLARE x NUMBER;\nBEGIN x := 1; END;"}},
        {"/*PRG# 0263*/ BEGIN NULL; END;\n/", {"/*PRG# 0263*/ BEGIN NULL; END;"}},
        {"SELECT 1 FROM DUAL", {"SELECT 1 FROM DUAL"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        EXPECT_EQ(SqlScript::split(QString::fromUtf8(c.script)), c.expected);
    }
}

TEST(DdlStatementsTest, ReadsSequenceDefinitions) {
    struct Case {
        const char* sql;
        const char* schema;
        const char* name;
        qlonglong start;
        qlonglong increment;
    };
    const Case cases[] = {
        {"CREATE SEQUENCE S", "", "S", 1, 1},
        {"create sequence orvek_ven.sq_pedido start with 500 increment by 10 nocache;", "ORVEK_VEN",
         "SQ_PEDIDO", 500, 10},
        {"/*x*/ CREATE SEQUENCE \"Mixed\" INCREMENT BY -1 START WITH 0", "", "Mixed", 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        const auto definition = parseCreateSequence(QString::fromUtf8(c.sql));
        ASSERT_TRUE(definition.has_value());
        EXPECT_EQ(definition->schema, QString::fromUtf8(c.schema));
        EXPECT_EQ(definition->name, QString::fromUtf8(c.name));
        EXPECT_EQ(definition->start, c.start);
        EXPECT_EQ(definition->increment, c.increment);
    }
    EXPECT_FALSE(parseCreateSequence(QStringLiteral("CREATE TABLE S (X NUMBER)")).has_value());
}

TEST(DdlStatementsTest, DateColumnsGetRealAffinity) {
    struct Case {
        const char* ddl;
        const char* expected;
    };
    const Case cases[] = {
        {"CREATE TABLE T (D DATE, N NUMBER)", "CREATE TABLE T (D DATE REAL, N NUMBER)"},
        {"CREATE TABLE T (\"Quando\" date NOT NULL)",
         "CREATE TABLE T (\"Quando\" DATE REAL NOT NULL)"},
        {"CREATE TABLE T (TS TIMESTAMP(6), X VARCHAR2(10) DEFAULT 'DATE')",
         "CREATE TABLE T (TS DATE REAL, X VARCHAR2(10) DEFAULT 'DATE')"},
        {"CREATE TABLE T (DATA_DATE NUMBER)", "CREATE TABLE T (DATA_DATE NUMBER)"},
        {"ALTER TABLE T ADD ENTREGA DATE", "ALTER TABLE T ADD ENTREGA DATE REAL"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ddl);
        EXPECT_EQ(withDateAffinity(QString::fromUtf8(c.ddl)), QString::fromUtf8(c.expected));
    }
}

}  // namespace
}  // namespace hostdb
