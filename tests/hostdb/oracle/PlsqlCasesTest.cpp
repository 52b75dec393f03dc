// PL/SQL as Oracle compiles it: inside embedded SQL a column takes precedence over a variable of
// the same name; errors found when compiling stop the block before it runs and no handler of
// the block catches them; a condition is evaluated once.
#include "OracleCases.h"

namespace hostdb::test {
namespace {

using PlsqlCasesTest = OracleCasesTest;

TEST_F(PlsqlCasesTest, ColumnsTakePrecedenceOverVariablesInEmbeddedSql) {
    // Both sides of the condition are the column, so it holds for all three rows. If the right
    // side were the variable 'ANA', the count would be 1.
    EXPECT_EQ(blockResult("DECLARE ENAME VARCHAR2(10) := 'ANA'; BEGIN "
                          "SELECT COUNT(*) INTO :R FROM ORVEK_VEN.CASO_EMP WHERE ENAME = ENAME; "
                          "END;"),
              "3");
    // The column on the right gives 800.2 + 1 = 801.2; the variable would give 1 + 1 = 2.
    EXPECT_EQ(blockResult("DECLARE SAL NUMBER := 1; BEGIN "
                          "UPDATE ORVEK_VEN.CASO_EMP SET SAL = SAL + 1 WHERE EMPNO = 10; "
                          "SELECT SAL INTO :R FROM ORVEK_VEN.CASO_EMP WHERE EMPNO = 10; END;"),
              "801.2");
    // E is no column of the table and stays a variable, while CODIGO is the column, so '7' becomes
    // '71' and not 'X1'.
    EXPECT_EQ(blockResult("DECLARE E NUMBER := 10; CODIGO VARCHAR2(6) := 'X'; BEGIN "
                          "UPDATE ORVEK_VEN.CASO_EMP SET CODIGO = CODIGO || '1' WHERE EMPNO = E; "
                          "SELECT CODIGO INTO :R FROM ORVEK_VEN.CASO_EMP WHERE EMPNO = E; END;"),
              "71");
    // A qualified column and a column of the table in a subquery are columns too.
    EXPECT_EQ(blockResult("DECLARE EMPNO NUMBER := 10; BEGIN SELECT COUNT(*) INTO :R FROM "
                          "ORVEK_VEN.CASO_EMP X WHERE X.EMPNO = EMPNO AND EXISTS (SELECT 1 FROM "
                          "ORVEK_VEN.CASO_COD C WHERE C.CODIGO <> EMPNO || 'x'); END;"),
              "3");
    // Oracle's own example: the variable named as the column deletes every row...
    EXPECT_EQ(blockResult("DECLARE EMPNO NUMBER(4) := 10; BEGIN "
                          "DELETE FROM ORVEK_VEN.CASO_LOG WHERE EMPNO = EMPNO; "
                          "DELETE FROM ORVEK_VEN.CASO_EMP WHERE EMPNO = EMPNO; "
                          ":R := SQL%ROWCOUNT; ROLLBACK; END;"),
              "3");
    // ...unless the block's label names the variable.
    EXPECT_EQ(blockResult("<<BLOCO>> DECLARE EMPNO NUMBER(4) := 10; BEGIN "
                          "DELETE FROM ORVEK_VEN.CASO_EMP WHERE EMPNO = bloco.EMPNO; "
                          ":R := SQL%ROWCOUNT; END;"),
              "1");
    // Names that are no column of the tables in scope are the block's variables.
    EXPECT_EQ(blockResult("DECLARE ENAME VARCHAR2(10) := 'DIANA'; V NUMBER := 50; BEGIN "
                          "INSERT INTO ORVEK_VEN.CASO_EMP (EMPNO, ENAME) VALUES (V, ENAME); "
                          "SELECT ENAME INTO :R FROM ORVEK_VEN.CASO_EMP WHERE EMPNO = V; END;"),
              "DIANA");
    // The variable HIREDATE is never assigned. If the cursor query picked it instead of the
    // column, the year would be missing from the result.
    EXPECT_EQ(blockResult("DECLARE HIREDATE DATE; BEGIN FOR R IN (SELECT ENAME, HIREDATE "
                          "FROM ORVEK_VEN.CASO_EMP WHERE EMPNO = 20) LOOP :R := R.ENAME || "
                          "TO_CHAR(R.HIREDATE, 'YYYY'); END LOOP; END;"),
              "BETO1981");
}

// Each block inserts into CASO_LOG before its faulty statement and ends with a WHEN OTHERS handler
// that sets :R. If the block ran at all, a row or the text 'capturado' would give it away.
TEST_F(PlsqlCasesTest, CompileErrorsStopTheBlockBeforeItRuns) {
    struct Case {
        const char* block;
        const char* message;  // part of the error text
    };
    // Lines and columns count from 1 within the block's text, so moving a line break or an indent
    // in a block changes the expected position. A wrong number of INTO targets is reported at the
    // start of the statement, column 3 after two blanks, but an unknown column at the name itself:
    // in the UPDATE, NAO_EXISTE begins at column 47.
    const Case cases[] = {
        {"BEGIN\n  INSERT INTO ORVEK_VEN.CASO_LOG VALUES (1);\n"
         "  SELECT EMPNO, ENAME INTO :R FROM ORVEK_VEN.CASO_EMP WHERE EMPNO = 10;\n"
         "EXCEPTION WHEN OTHERS THEN :R := 'capturado';\nEND;",
         "line 3, column 3:\nPL/SQL: ORA-00913: too many values"},
        {"DECLARE A NUMBER; B NUMBER;\nBEGIN\n  INSERT INTO ORVEK_VEN.CASO_LOG VALUES (1);\n"
         "  SELECT EMPNO INTO A, B FROM ORVEK_VEN.CASO_EMP WHERE EMPNO = 10;\n"
         "EXCEPTION WHEN OTHERS THEN :R := 'capturado';\nEND;",
         "line 4, column 3:\nPL/SQL: ORA-00947: not enough values"},
        {"BEGIN\n  INSERT INTO ORVEK_VEN.CASO_LOG VALUES (1);\n  X := 2;\n"
         "EXCEPTION WHEN OTHERS THEN :R := 'capturado';\nEND;",
         "line 3, column 3:\nPLS-00201: identifier 'X' must be declared"},
        {"DECLARE V NUMBER;\nBEGIN\n  INSERT INTO ORVEK_VEN.CASO_LOG VALUES (1);\n"
         "  SELECT NAO_EXISTE INTO V FROM ORVEK_VEN.CASO_EMP WHERE EMPNO = 10;\n"
         "EXCEPTION WHEN OTHERS THEN :R := 'capturado';\nEND;",
         "line 4, column 10:\nPL/SQL: ORA-00904: \"NAO_EXISTE\": invalid identifier"},
        {"DECLARE V NUMBER;\nBEGIN\n  INSERT INTO ORVEK_VEN.CASO_LOG VALUES (1);\n"
         "  UPDATE ORVEK_VEN.CASO_EMP SET SAL = V WHERE NAO_EXISTE = 1;\n"
         "EXCEPTION WHEN OTHERS THEN :R := 'capturado';\nEND;",
         "line 4, column 47:\nPL/SQL: ORA-00904: \"NAO_EXISTE\": invalid identifier"},
        {"DECLARE V NUMBER;\nBEGIN\n  INSERT INTO ORVEK_VEN.CASO_LOG VALUES (1);\n"
         "  SELECT ENAME INTO V FROM ORVEK_VEN.NAO_EXISTE;\n"
         "EXCEPTION WHEN OTHERS THEN :R := 'capturado';\nEND;",
         "PL/SQL: ORA-00942: table or view does not exist"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.block);
        // The bind starts with a known text so that a write by the handler or by the block can be
        // told from no write at all.
        Binds binds{{QStringLiteral("R"), QStringLiteral("antes")}};
        try {
            conn().run(QString::fromUtf8(c.block), binds);
            ADD_FAILURE() << "the block ran";
        } catch (const OracleError& e) {
            // The outer code is 6550 whatever the cause; the inner code, such as 904 or 942,
            // appears only in the message, hence the search in the text below.
            EXPECT_EQ(e.code(), 6550);
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.message)))
                << e.text().toStdString();
        }
        EXPECT_EQ(binds.value(QStringLiteral("R")).toString(), QStringLiteral("antes"));
        // The INSERT is valid in each block, so a count of 0 shows that nothing before the faulty
        // statement was carried out.
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM ORVEK_VEN.CASO_LOG")), "0");
    }
}

// The sequence serves as a counter: evaluating a condition takes one number, so the next number
// read outside shows how often conditions were evaluated.
TEST_F(PlsqlCasesTest, AConditionIsEvaluatedOnce) {
    const QString next = QStringLiteral("SELECT ORVEK_VEN.SQ_CASO.NEXTVAL FROM DUAL");
    EXPECT_EQ(scalar(next), "1");
    // The IF takes 2, which makes the next number 3. A second evaluation would make it 4.
    conn().execute(
        QStringLiteral("BEGIN IF ORVEK_VEN.SQ_CASO.NEXTVAL < 0 THEN NULL; END IF; END;"));
    EXPECT_EQ(scalar(next), "3");
    // N is NULL, so the first comparison is not true and control goes on to the ELSIF. The two
    // conditions take 4 and 5, leaving 6.
    conn().execute(
        QStringLiteral("DECLARE N NUMBER; BEGIN IF ORVEK_VEN.SQ_CASO.NEXTVAL < N "
                       "THEN NULL; ELSIF ORVEK_VEN.SQ_CASO.NEXTVAL > 0 THEN NULL; "
                       "END IF; END;"));
    EXPECT_EQ(scalar(next), "6");
    // The loop tests 7 and 8, which pass, and 9, which ends it. The final failing test takes a
    // number too, so the next one is 10.
    conn().execute(
        QStringLiteral("DECLARE I NUMBER := 0; BEGIN WHILE ORVEK_VEN.SQ_CASO.NEXTVAL "
                       "< 9 LOOP I := I + 1; END LOOP; END;"));
    EXPECT_EQ(scalar(next), "10");
}

}  // namespace
}  // namespace hostdb::test
