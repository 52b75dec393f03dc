// INSERT/UPDATE/DELETE inside blocks with PL/SQL names turned into bind values, and
// SQL%FOUND / SQL%NOTFOUND / SQL%ROWCOUNT after them.
#include "BlockTestSupport.h"

namespace hostdb::test {
namespace {

// Runs blocks that change the order and item tables, then checks both the value left in :R and the
// rows themselves. The table of successful statements shares one database, so its loop rebuilds
// the starting rows before each block. The error cases need no such step, since a failed block
// must leave the rows as they were, and that is checked after each one.
class DmlBlocksTest : public BlockTest {};

TEST_F(DmlBlocksTest, StatementsAndImplicitCursorAttributes) {
    struct Case {
        const char* block;
        const char* expected;   // :R
        const char* situacoes;  // the orders afterwards
    };
    // SQL%ROWCOUNT describes the latest statement only: the cursor loop updates two orders one at
    // a time and ends with 1, while INSERT ... SELECT adds two rows at once and gives 2. Before
    // any statement it is NULL. In the INSERT case, ID in the column list is the column, and ID in
    // VALUES is the variable, 4.
    const Case cases[] = {
        {"BEGIN UPDATE ORVEK_VEN.BLOCO_PEDIDO SET SITUACAO = 'C' WHERE SITUACAO = 'A'; :R := "
         "SQL%ROWCOUNT; END;",
         "2", "1C,2C,3F"},
        {"BEGIN UPDATE ORVEK_VEN.BLOCO_PEDIDO SET SITUACAO = 'C' WHERE ID = 9; IF SQL%NOTFOUND "
         "THEN :R := 'nada'; END IF; END;",
         "nada", "1A,2A,3F"},
        {"BEGIN DELETE ORVEK_VEN.BLOCO_PEDIDO WHERE ID = 3; IF SQL%FOUND THEN :R := "
         "SQL%ROWCOUNT; END IF; END;",
         "1", "1A,2A"},
        {"DECLARE v_sit VARCHAR2(1) := 'X'; v_id NUMBER := 2; BEGIN UPDATE "
         "ORVEK_VEN.BLOCO_PEDIDO SET SITUACAO = v_sit WHERE ID = v_id; :R := SQL%ROWCOUNT; END;",
         "1", "1A,2X,3F"},
        {"DECLARE SITUACAO VARCHAR2(1) := 'Y'; BEGIN UPDATE ORVEK_VEN.BLOCO_PEDIDO P SET "
         "SITUACAO = SITUACAO WHERE P.ID = 1; :R := SQL%ROWCOUNT; END;",
         "1", "1A,2A,3F"},  // SITUACAO is the column on both sides: the row keeps its value
        {"DECLARE ID NUMBER := 4; BEGIN INSERT INTO ORVEK_VEN.BLOCO_PEDIDO (ID, SITUACAO) VALUES "
         "(ID, 'N'); :R := SQL%ROWCOUNT; END;",
         "1", "1A,2A,3F,4N"},
        {"BEGIN FOR r IN (SELECT ID FROM ORVEK_VEN.BLOCO_PEDIDO WHERE SITUACAO = 'A') LOOP "
         "UPDATE ORVEK_VEN.BLOCO_PEDIDO SET SITUACAO = 'B' WHERE ID = r.ID; END LOOP; :R := "
         "SQL%ROWCOUNT; END;",
         "1", "1B,2B,3F"},
        {"BEGIN INSERT INTO ORVEK_VEN.BLOCO_PEDIDO (ID, SITUACAO) SELECT ID + 10, 'K' FROM "
         "ORVEK_VEN.BLOCO_PEDIDO WHERE ID < 3; :R := SQL%ROWCOUNT; END;",
         "2", "1A,2A,3F,11K,12K"},
        {"DECLARE v NUMBER; BEGIN v := SQL%ROWCOUNT; IF v IS NULL THEN :R := 'sem comando'; END "
         "IF; END;",
         "sem comando", "1A,2A,3F"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.block);
        // Removes the rows added by an earlier case, such as 4, 11 and 12, so that each block
        // starts from "1A,2A,3F".
        conn().execute(QStringLiteral("DELETE FROM ORVEK_VEN.BLOCO_PEDIDO WHERE ID > 3"));
        // DECODE gives 'F' to order 3 and 'A' to the others, the states the base SetUp inserted.
        conn().execute(
            QStringLiteral("UPDATE ORVEK_VEN.BLOCO_PEDIDO SET SITUACAO = DECODE(ID, 3, 'F', 'A')"));
        // One case deletes order 3, which the UPDATE above cannot bring back, so it is inserted
        // again when absent.
        if (scalar(QStringLiteral("SELECT COUNT(*) FROM ORVEK_VEN.BLOCO_PEDIDO WHERE ID = 3"))
                .toInt() == 0)
            conn().execute(QStringLiteral(
                "INSERT INTO ORVEK_VEN.BLOCO_PEDIDO (ID, SITUACAO, VALOR, ORDEM) VALUES (3, 'F', "
                "30, 3)"));
        EXPECT_EQ(result(QString::fromUtf8(c.block)), QString::fromUtf8(c.expected));
        // Must come after result(), which is the call that runs the block.
        EXPECT_EQ(situacoes(), QString::fromUtf8(c.situacoes));
    }
}

TEST_F(DmlBlocksTest, SequencesAndDatesInsideStatements) {
    // A time of day is included on purpose: a bind cut down to its date would fail the comparison
    // below.
    Binds binds{{"DATA", QDateTime(QDate(2024, 5, 2), QTime(8, 30))}};
    run(QStringLiteral(
            "DECLARE v_id NUMBER; BEGIN INSERT INTO ORVEK_VEN.BLOCO_ITEM (ID, ID_PEDIDO, "
            "QUANTIDADE) VALUES (ORVEK_VEN.SQ_BLOCO_ITEM.NEXTVAL, 2, 1); SELECT "
            "ORVEK_VEN.SQ_BLOCO_ITEM.CURRVAL INTO v_id FROM DUAL; UPDATE ORVEK_VEN.BLOCO_PEDIDO "
            "SET DATA = :DATA, ORDEM = v_id WHERE ID = 2; :R := v_id; END;"),
        binds);
    // The sequence starts with 100 and this is its first NEXTVAL. CURRVAL returns the value last
    // drawn in the same session, so both statements of the block must share one.
    EXPECT_EQ(binds.value("R").toLongLong(), 100);
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT DATA FROM ORVEK_VEN.BLOCO_PEDIDO WHERE ID = 2")).toDateTime(),
        QDateTime(QDate(2024, 5, 2), QTime(8, 30)));
    // v_id went from SELECT INTO to the later UPDATE as a bind value, so the column holds the same
    // 100 as :R.
    EXPECT_EQ(scalar(QStringLiteral("SELECT ORDEM FROM ORVEK_VEN.BLOCO_PEDIDO WHERE ID = 2"))
                  .toLongLong(),
              100);
}

TEST_F(DmlBlocksTest, DatabaseErrorsComeOutWithTheirCodes) {
    struct Case {
        const char* block;
        int code;
        const char* message;  // part of the message
    };
    // The first three fail while running and keep the code of the database error: duplicate key,
    // NULL in the key, and a two-character text for a column of one. The others fail at
    // compilation, so their code is 6550 and the original ORA number appears only inside the
    // message.
    const Case cases[] = {
        {"BEGIN INSERT INTO ORVEK_VEN.BLOCO_PEDIDO (ID) VALUES (1); END;", 1, "unique"},
        {"BEGIN INSERT INTO ORVEK_VEN.BLOCO_PEDIDO (SITUACAO) VALUES ('A'); END;", 1400, "NULL"},
        {"BEGIN INSERT INTO ORVEK_VEN.BLOCO_PEDIDO (ID, SITUACAO) VALUES (9, 'AB'); END;", 12899,
         "\"SITUACAO\" (actual: 2, maximum: 1)"},
        // Missing tables and columns are found when the block is compiled.
        {"BEGIN UPDATE ORVEK_VEN.NAO_EXISTE SET A = 1; END;", 6550, "ORA-00942"},
        {"BEGIN UPDATE ORVEK_VEN.BLOCO_PEDIDO SET NAO_EXISTE = 1; END;", 6550,
         "ORA-00904: \"NAO_EXISTE\""},
        {"BEGIN INSERT INTO ORVEK_VEN.BLOCO_PEDIDO (ID, NAO_EXISTE) VALUES (9, 1); END;", 6550,
         "ORA-00904: \"NAO_EXISTE\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.block);
        const OracleError e = errorOf(QString::fromUtf8(c.block));
        EXPECT_EQ(e.code(), c.code);
        // Only part of the message is compared; the full text is printed when the part is not
        // found.
        EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.message))) << e.text().toStdString();
        EXPECT_EQ(situacoes(), QStringLiteral("1A,2A,3F"));
    }
}

}  // namespace
}  // namespace hostdb::test
