/*
 * Pins how SqlScript::split cuts a script into statements, comparing the whole returned list so
 * that number, order and exact text of the pieces count.
 */
#include "hostdb/engine/SqlScript.h"

#include <gtest/gtest.h>

namespace hostdb {
namespace {

TEST(SqlScriptTest, SplitsStatementsAndBlocks) {
    struct Case {
        const char* script;
        QStringList expected;
    };
    // A plain statement loses its closing semicolon, a block keeps the one after END, and a slash
    // alone on its line is dropped. A comment after the semicolon keeps both in the piece.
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

}  // namespace
}  // namespace hostdb
