// SELECT ... INTO, cursors (inline, declared, with parameters, OPEN/FETCH/CLOSE) and the
// implicit cursor's attributes.
#include "BlockTestSupport.h"

namespace hostdb::test {
namespace {

// Each block leaves its answer in :R, which is compared as text; numbers therefore have to be
// written as Oracle converts them, such as 10.5 or 20.
struct ResultCase {
    const char* block;
    Binds binds;
    const char* expected;
};

class QueryBlocksTest : public BlockTest {
  protected:
    // A mismatch does not stop the loop, and the trace names the block that failed, so one run
    // reports all the wrong cases.
    void check(const std::vector<ResultCase>& cases) {
        for (const ResultCase& c : cases) {
            SCOPED_TRACE(c.block);
            EXPECT_EQ(result(QString::fromUtf8(c.block), c.binds), QString::fromUtf8(c.expected));
        }
    }
};

TEST_F(QueryBlocksTest, SelectInto) {
    // SQL%ROWCOUNT is 1 after SELECT MAX because an aggregate without GROUP BY gives one row. In
    // the V_ID case the name is no column of the table, so it is read as the variable: 2 + 1
    // selects order 3, whose status is F. Inside a handler NO_DATA_FOUND has SQLCODE 100, not the
    // 1403 that a caller sees.
    check({
        {"DECLARE v_sit VARCHAR2(1); v_val NUMBER; BEGIN SELECT SITUACAO, VALOR INTO v_sit, "
         "v_val FROM ORVEK_VEN.BLOCO_PEDIDO WHERE ID = :ID; :R := v_sit || '/' || v_val; END;",
         {{"ID", 1}},
         "A/10.5"},
        {"BEGIN SELECT COUNT(*) INTO :R FROM ORVEK_VEN.BLOCO_ITEM WHERE ID_PEDIDO = 1; END;",
         {},
         "2"},
        {"DECLARE r ORVEK_VEN.BLOCO_PEDIDO%ROWTYPE; BEGIN SELECT * INTO r FROM "
         "ORVEK_VEN.BLOCO_PEDIDO WHERE ID = 3; :R := r.ID || r.SITUACAO || r.ORDEM; END;",
         {},
         "3F3"},
        {"DECLARE d DATE; BEGIN SELECT DATA INTO d FROM ORVEK_VEN.BLOCO_PEDIDO WHERE ID = 1; "
         ":R := TO_CHAR(d + 1, 'DD/MM/YYYY'); END;",
         {},
         "16/03/2024"},
        {"DECLARE v NUMBER; BEGIN SELECT MAX(ORDEM) INTO v FROM ORVEK_VEN.BLOCO_PEDIDO; :R := "
         "SQL%ROWCOUNT || ':' || v; END;",
         {},
         "1:3"},
        {"DECLARE V_ID NUMBER := 2; v VARCHAR2(1); BEGIN SELECT P.SITUACAO INTO v FROM "
         "ORVEK_VEN.BLOCO_PEDIDO P WHERE P.ID = V_ID + 1; :R := v; END;",
         {},
         "F"},
        {"DECLARE v NUMBER; BEGIN SELECT VALOR INTO v FROM ORVEK_VEN.BLOCO_PEDIDO WHERE ID = "
         "99; EXCEPTION WHEN NO_DATA_FOUND THEN :R := 'nenhum ' || SQLCODE || ' ' || SQL%ROWCOUNT; "
         "END;",
         {},
         "nenhum 100 0"},
        {"DECLARE v NUMBER; BEGIN SELECT VALOR INTO v FROM ORVEK_VEN.BLOCO_PEDIDO; EXCEPTION "
         "WHEN TOO_MANY_ROWS THEN :R := SQLERRM; END;",
         {},
         "ORA-01422: exact fetch returns more than requested number of rows"},
    });
}

TEST_F(QueryBlocksTest, SelectIntoErrors) {
    struct Case {
        const char* block;
        int code;
        const char* message;  // part of the message
    };
    // The first three blocks compile and fail while running, so they carry their own codes. The
    // other three fail earlier with 6550, and the SQL error that caused it appears only inside the
    // message.
    const Case cases[] = {
        {"DECLARE v NUMBER; BEGIN SELECT VALOR INTO v FROM ORVEK_VEN.BLOCO_PEDIDO WHERE ID = 9; "
         "END;",
         1403, "no data found"},
        {"DECLARE v NUMBER; BEGIN SELECT VALOR INTO v FROM ORVEK_VEN.BLOCO_PEDIDO; END;", 1422,
         "exact fetch"},
        // ID is the table's column, not the variable: P.ID = P.ID + 1 holds for no row.
        {"DECLARE ID NUMBER := 2; v VARCHAR2(1); BEGIN SELECT P.SITUACAO INTO v FROM "
         "ORVEK_VEN.BLOCO_PEDIDO P WHERE P.ID = ID + 1; END;",
         1403, "no data found"},
        // Found when the block is compiled.
        {"DECLARE v NUMBER; BEGIN SELECT ID, VALOR INTO v FROM ORVEK_VEN.BLOCO_PEDIDO WHERE ID = "
         "1; END;",
         6550, "ORA-00913: too many values"},
        {"DECLARE v NUMBER; BEGIN SELECT NADA INTO v FROM ORVEK_VEN.BLOCO_PEDIDO WHERE ID = 1; "
         "END;",
         6550, "ORA-00904: \"NADA\": invalid identifier"},
        {"DECLARE v NUMBER; BEGIN SELECT 1 INTO v FROM ORVEK_VEN.TABELA_NENHUMA; END;", 6550,
         "ORA-00942: table or view does not exist"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.block);
        const OracleError e = errorOf(QString::fromUtf8(c.block));
        EXPECT_EQ(e.code(), c.code);
        // Only a part is compared, since a 6550 message wraps the inner ORA- text in more text.
        EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.message))) << e.text().toStdString();
    }
}

TEST_F(QueryBlocksTest, Cursors) {
    // The totals follow from the base rows: 10.5 + 20 + 30 = 60.5 for the orders, and item
    // quantities 5 and 7 give 0 * 10 + 5 = 5, then 5 * 10 + 7 = 57, which also proves the row
    // order. For c('A', 15) only order 2, with 20, is above 15. In the FETCH loop the exit test
    // comes before the append, so the last id is not added twice, and the failed fetch leaves
    // c%ROWCOUNT at 3. The nested loops give 200: order 1 has two items and the others none.
    check({
        {"DECLARE v NUMBER := 0; BEGIN FOR r IN (SELECT ID, VALOR FROM ORVEK_VEN.BLOCO_PEDIDO "
         "ORDER BY ID) LOOP v := v + r.VALOR; END LOOP; :R := v; END;",
         {},
         "60.5"},
        {"DECLARE v VARCHAR2(100); BEGIN FOR r IN (SELECT ID FROM ORVEK_VEN.BLOCO_PEDIDO WHERE "
         "SITUACAO = :S ORDER BY ID DESC) LOOP v := v || r.id || ';'; END LOOP; :R := v; END;",
         {{"S", "A"}},
         "2;1;"},
        {"DECLARE v NUMBER := 0; BEGIN FOR r IN (SELECT ID FROM ORVEK_VEN.BLOCO_PEDIDO WHERE 1 = "
         "0) LOOP v := v + 1; END LOOP; :R := v; END;",
         {},
         "0"},
        {"DECLARE CURSOR c IS SELECT ID, QUANTIDADE FROM ORVEK_VEN.BLOCO_ITEM ORDER BY ID; v "
         "NUMBER := 0; BEGIN FOR reg IN c LOOP v := v * 10 + reg.QUANTIDADE; END LOOP; :R := v; "
         "END;",
         {},
         "57"},
        {"DECLARE CURSOR c (p_sit VARCHAR2, p_min NUMBER DEFAULT 0) IS SELECT COUNT(*) N FROM "
         "ORVEK_VEN.BLOCO_PEDIDO WHERE SITUACAO = p_sit AND VALOR > p_min; BEGIN FOR reg IN "
         "c('A', 15) LOOP :R := reg.N; END LOOP; END;",
         {},
         "1"},
        {"DECLARE CURSOR c IS SELECT ID FROM ORVEK_VEN.BLOCO_PEDIDO ORDER BY ID; v_id NUMBER; "
         "v VARCHAR2(50); BEGIN OPEN c; LOOP FETCH c INTO v_id; EXIT WHEN c%NOTFOUND; v := v || "
         "v_id; END LOOP; v := v || '/' || c%ROWCOUNT; CLOSE c; :R := v; END;",
         {},
         "123/3"},
        {"DECLARE CURSOR c IS SELECT * FROM ORVEK_VEN.BLOCO_PEDIDO WHERE ID = 2; r c%ROWTYPE; "
         "BEGIN OPEN c; FETCH c INTO r; IF c%FOUND AND c%ISOPEN THEN :R := r.VALOR; END IF; "
         "CLOSE c; END;",
         {},
         "20"},
        {"BEGIN FOR r IN (SELECT ID FROM ORVEK_VEN.BLOCO_PEDIDO ORDER BY ID) LOOP FOR i IN (SELECT "
         "COUNT(*) N FROM ORVEK_VEN.BLOCO_ITEM WHERE ID_PEDIDO = r.ID) LOOP :R := :R || i.N; END "
         "LOOP; END LOOP; END;",
         {{"R", ""}},
         "200"},
    });
}

TEST_F(QueryBlocksTest, CursorErrors) {
    struct Case {
        const char* block;
        int code;
    };
    // A cursor must be open before FETCH or CLOSE, otherwise 1001, and must not be open already at
    // OPEN, otherwise 6511. The last case is different: r has only the field X, so r.Y is refused
    // at compile time with 6550 and the loop never starts.
    const Case cases[] = {
        {"DECLARE CURSOR c IS SELECT 1 FROM DUAL; v NUMBER; BEGIN FETCH c INTO v; END;", 1001},
        {"DECLARE CURSOR c IS SELECT 1 FROM DUAL; BEGIN OPEN c; OPEN c; END;", 6511},
        {"DECLARE CURSOR c IS SELECT 1 FROM DUAL; BEGIN CLOSE c; END;", 1001},
        {"BEGIN FOR r IN (SELECT 1 X FROM DUAL) LOOP :R := r.Y; END LOOP; END;", 6550},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.block);
        // Only the code is compared here, so the wording of these messages can change without
        // breaking the test.
        EXPECT_EQ(errorOf(QString::fromUtf8(c.block)).code(), c.code);
    }
}

}  // namespace
}  // namespace hostdb::test
