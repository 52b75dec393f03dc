// A block is atomic: an unhandled error undoes its work; COMMIT and ROLLBACK inside it act on
// the connection's transaction.
#include "BlockTestSupport.h"

namespace hostdb::test {
namespace {

// Runs blocks on one connection and compares what that connection sees with what a second one
// sees, so pending work can be told from committed work. The base class builds the tables first,
// then SetUp opens the second connection, which committed() reads through. Tests that never call
// beginTransaction() show how a block ends its own transaction; those that call it show how a
// block shares the caller's. Row states are compared as text such as "1A,2A,3F", each id followed
// by its SITUACAO in id order.
class BlockTransactionsTest : public BlockTest {
  protected:
    void SetUp() override {
        BlockTest::SetUp();
        // Opened after the base SetUp has created and filled the tables; committed() dereferences
        // this pointer, so it must be set before a test body runs.
        other = db.connect();
    }
    // The orders as another connection sees them: only committed work.
    QString committed() {
        // LISTAGG without GROUP BY returns one row even from an empty table, so rows[0][0] exists
        // whatever a block has deleted.
        return other
            ->query(QStringLiteral("SELECT LISTAGG(ID || SITUACAO, ',') WITHIN GROUP (ORDER BY "
                                   "ID) FROM ORVEK_VEN.BLOCO_PEDIDO"))
            .rows[0][0]
            .toString();
    }
    // Owned by the fixture; googletest builds a new fixture object for each test, so no
    // transaction state passes from one test to the next.
    std::unique_ptr<Connection> other;
};

TEST_F(BlockTransactionsTest, AFailedBlockLeavesNothingChanged) {
    struct Case {
        const char* name;
        const char* block;
    };
    // Each block changes rows before it fails, so there is something to undo. In the cursor loop,
    // orders 1 and 2 are already 'L' when r.ID = 2 raises, and order 3 is never reached.
    const Case cases[] = {
        {"raised error",
         "BEGIN UPDATE ORVEK_VEN.BLOCO_PEDIDO SET SITUACAO = 'X'; INSERT INTO "
         "ORVEK_VEN.BLOCO_PEDIDO (ID, SITUACAO) VALUES (9, 'N'); RAISE_APPLICATION_ERROR(-20001, "
         "'falhou'); END;"},
        {"failing statement",
         "BEGIN DELETE ORVEK_VEN.BLOCO_PEDIDO WHERE ID = 3; INSERT INTO ORVEK_VEN.BLOCO_PEDIDO "
         "(ID) VALUES (1); END;"},
        {"error re-raised by a handler",
         "BEGIN UPDATE ORVEK_VEN.BLOCO_PEDIDO SET SITUACAO = 'X'; SELECT 1 INTO :R FROM DUAL WHERE "
         "1 = 0; EXCEPTION WHEN OTHERS THEN UPDATE ORVEK_VEN.BLOCO_PEDIDO SET SITUACAO = 'Y'; "
         "RAISE; END;"},
        {"error inside a cursor loop",
         "BEGIN FOR r IN (SELECT ID FROM ORVEK_VEN.BLOCO_PEDIDO ORDER BY ID) LOOP UPDATE "
         "ORVEK_VEN.BLOCO_PEDIDO SET SITUACAO = 'L' WHERE ID = r.ID; IF r.ID = 2 THEN "
         "RAISE_APPLICATION_ERROR(-20001, 'parou'); END IF; END LOOP; END;"},
        {"error from a procedure after its changes",
         "BEGIN ORVEK.PKG_ORVEK.SET_EMPRESA(1); DELETE ORVEK_VEN.BLOCO_ITEM; "
         "ORVEK.PKG_ORVEK.SET_EMPRESA('abc'); END;"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // New binds for each case, so that the check for R at the end cannot see an entry left by
        // an earlier block.
        Binds binds;
        EXPECT_THROW(run(QString::fromUtf8(c.block), binds), OracleError);
        // No transaction was begun by the caller, so the failing block must not leave one open.
        EXPECT_FALSE(conn().inTransaction());
        // The cases share one database, so this starting state must hold again before the next
        // case runs.
        EXPECT_EQ(situacoes(), QStringLiteral("1A,2A,3F"));
        EXPECT_EQ(committed(), QStringLiteral("1A,2A,3F"));
        // This matters for the last case, whose DELETE removes both items before the second
        // SET_EMPRESA call fails.
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM ORVEK_VEN.BLOCO_ITEM")).toInt(), 2);
        // The re-raising case names :R as the target of a SELECT INTO that finds no row; a failed
        // block must not add the entry to the caller's binds.
        EXPECT_FALSE(binds.contains(QStringLiteral("R")));
    }
}

TEST_F(BlockTransactionsTest, ASuccessfulBlockCommitsUnderAutocommit) {
    run(QStringLiteral(
        "BEGIN UPDATE ORVEK_VEN.BLOCO_PEDIDO SET SITUACAO = 'X' WHERE ID = 1; END;"));
    // The caller began no transaction, so the end of the block commits its work and closes the
    // transaction.
    EXPECT_FALSE(conn().inTransaction());
    EXPECT_EQ(committed(), QStringLiteral("1X,2A,3F"));
}

TEST_F(BlockTransactionsTest, HandledErrorsKeepTheWorkBeforeThem) {
    // Only the failing statement is undone; the handler decides about the rest.
    run(
        QStringLiteral("BEGIN UPDATE ORVEK_VEN.BLOCO_PEDIDO SET SITUACAO = 'X' WHERE ID = 1; "
                       "INSERT INTO ORVEK_VEN.BLOCO_PEDIDO (ID) VALUES (2); EXCEPTION WHEN "
                       "DUP_VAL_ON_INDEX THEN UPDATE ORVEK_VEN.BLOCO_PEDIDO SET SITUACAO = 'D' "
                       "WHERE ID = 2; END;"));
    // Order 1 keeps the 'X' set before the duplicate key error, and the handler's 'D' on order 2
    // is committed with it.
    EXPECT_EQ(committed(), QStringLiteral("1X,2D,3F"));
}

TEST_F(BlockTransactionsTest, CommitInsideTheBlockKeepsTheCommittedPart) {
    const OracleError e = errorOf(QStringLiteral(
        "BEGIN UPDATE ORVEK_VEN.BLOCO_PEDIDO SET SITUACAO = 'C' WHERE ID = 1; COMMIT; UPDATE "
        "ORVEK_VEN.BLOCO_PEDIDO SET SITUACAO = 'C' WHERE ID = 2; RAISE_APPLICATION_ERROR(-20001, "
        "'depois do commit'); END;"));
    // The block raises -20001, but code() holds the number without its sign.
    EXPECT_EQ(e.code(), 20001);
    EXPECT_FALSE(conn().inTransaction());
    EXPECT_EQ(situacoes(), QStringLiteral("1C,2A,3F"));
    // Both connections agree: order 1 was committed before the error, and the 'C' on order 2 was
    // undone, not left pending.
    EXPECT_EQ(committed(), QStringLiteral("1C,2A,3F"));
}

TEST_F(BlockTransactionsTest, CommitEndsTheCallersTransaction) {
    // The caller's transaction has a pending delete of item 10 when the two blocks below run.
    conn().beginTransaction();
    conn().execute(QStringLiteral("DELETE ORVEK_VEN.BLOCO_ITEM WHERE ID = 10"));
    // :ID is not bound: the block fails before its DELETE, and the caller's work stays pending.
    EXPECT_EQ(errorOf(QStringLiteral(" begin\n DELETE FROM orvek_ven.bloco_pedido\n  WHERE id  = "
                                     ":id ;\n commit;\n end;\n"))
                  .code(),
              1008);
    EXPECT_TRUE(conn().inTransaction());
    // With :ID bound to 3 the same block runs to its COMMIT, which ends the transaction the caller
    // began and makes both deletes permanent.
    Binds binds{{"ID", 3}};
    run(QStringLiteral(" begin\n DELETE FROM orvek_ven.bloco_pedido\n  WHERE id  = :id ;\n "
                       "commit;\n end;\n"),
        binds);
    EXPECT_FALSE(conn().inTransaction());
    EXPECT_EQ(committed(), QStringLiteral("1A,2A"));
    // Counted through the other connection, because only there does the drop from two items to one
    // prove that the caller's delete was committed too.
    EXPECT_EQ(other->query(QStringLiteral("SELECT COUNT(*) FROM ORVEK_VEN.BLOCO_ITEM"))
                  .rows[0][0]
                  .toInt(),
              1);
}

TEST_F(BlockTransactionsTest, WithoutCommitTheBlockJoinsTheCallersTransaction) {
    conn().beginTransaction();
    run(QStringLiteral(
        "BEGIN UPDATE ORVEK_VEN.BLOCO_PEDIDO SET SITUACAO = 'J' WHERE ID = 2; END;"));
    // The block succeeded, but it must not commit a transaction it did not begin.
    EXPECT_TRUE(conn().inTransaction());
    EXPECT_EQ(situacoes(), QStringLiteral("1A,2J,3F"));
    EXPECT_EQ(committed(), QStringLiteral("1A,2A,3F"));
    // A failing block undoes only its own work, not the caller's.
    EXPECT_THROW(run(QStringLiteral("BEGIN UPDATE ORVEK_VEN.BLOCO_PEDIDO SET SITUACAO = 'K'; "
                                    "RAISE NO_DATA_FOUND; END;")),
                 OracleError);
    EXPECT_TRUE(conn().inTransaction());
    // The failing block had set all three orders to 'K'; undoing it returns order 2 to the
    // caller's pending 'J', not to the committed 'A'.
    EXPECT_EQ(situacoes(), QStringLiteral("1A,2J,3F"));
    // Takes back the first block's 'J' as well, which shows that its work belonged to the caller's
    // transaction.
    conn().rollback();
    EXPECT_EQ(situacoes(), QStringLiteral("1A,2A,3F"));
}

TEST_F(BlockTransactionsTest, RollbackInsideTheBlock) {
    conn().beginTransaction();
    conn().execute(QStringLiteral("DELETE ORVEK_VEN.BLOCO_ITEM"));
    run(
        QStringLiteral("BEGIN UPDATE ORVEK_VEN.BLOCO_PEDIDO SET SITUACAO = 'R'; ROLLBACK; UPDATE "
                       "ORVEK_VEN.BLOCO_PEDIDO SET SITUACAO = 'Z' WHERE ID = 3; END;"));
    // ROLLBACK ended the caller's transaction, so the update after it is committed at the end of
    // the block as if the caller had begun none.
    EXPECT_FALSE(conn().inTransaction());
    EXPECT_EQ(committed(), QStringLiteral("1A,2A,3Z"));
    // Both items are back, because the ROLLBACK inside the block also undid the caller's DELETE.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM ORVEK_VEN.BLOCO_ITEM")).toInt(), 2);
}

TEST_F(BlockTransactionsTest, SavepointsInsideTheBlock) {
    run(
        QStringLiteral("BEGIN UPDATE ORVEK_VEN.BLOCO_PEDIDO SET SITUACAO = 'S' WHERE ID = 1; "
                       "SAVEPOINT antes; UPDATE ORVEK_VEN.BLOCO_PEDIDO SET SITUACAO = 'S' WHERE "
                       "ID = 2; ROLLBACK TO antes; END;"));
    // ROLLBACK TO undoes only the update of order 2, made after the savepoint; order 1 is
    // committed when the block ends.
    EXPECT_EQ(committed(), QStringLiteral("1S,2A,3F"));
}

TEST_F(BlockTransactionsTest, CommitByANestedBlockOfARoutine) {
    // A host routine that runs a block of its own ending in COMMIT, as host packages do.
    conn().packages().addProcedure(
        QStringLiteral("ORVEK_VEN.PKG_TESTE_BLOCO.GRAVA"), [](Session& s, QVariantList& args) {
            // The nested block runs in the session of the calling block, so its COMMIT covers the
            // caller's pending work too. Here :ID is the routine's first argument, 2.
            s.execute(QStringLiteral("BEGIN UPDATE ORVEK_VEN.BLOCO_PEDIDO SET SITUACAO = 'G' "
                                     "WHERE ID = :ID; COMMIT; END;"),
                      {{QStringLiteral("ID"), args.at(0)}});
        });
    const OracleError e = errorOf(QStringLiteral(
        "BEGIN UPDATE ORVEK_VEN.BLOCO_PEDIDO SET SITUACAO = 'X' WHERE ID = 1; "
        "ORVEK_VEN.PKG_TESTE_BLOCO.GRAVA(2); UPDATE ORVEK_VEN.BLOCO_PEDIDO SET SITUACAO = 'X' "
        "WHERE ID = 3; RAISE_APPLICATION_ERROR(-20001, 'depois'); END;"));
    EXPECT_EQ(e.code(), 20001);
    EXPECT_FALSE(conn().inTransaction());
    // The routine's COMMIT made the work before it permanent; the work after it is undone.
    EXPECT_EQ(committed(), QStringLiteral("1X,2G,3F"));
    EXPECT_EQ(situacoes(), QStringLiteral("1X,2G,3F"));
}

TEST_F(BlockTransactionsTest, BlocksRunThroughTheConnection) {
    // R is not bound beforehand: the block's assignment to :R adds it to the binds passed to
    // run().
    Binds binds{{"ID", 2}};
    conn().run(QStringLiteral("BEGIN UPDATE ORVEK_VEN.BLOCO_PEDIDO SET SITUACAO = 'E' WHERE ID "
                              "= :ID; :R := SQL%ROWCOUNT; END;"),
               binds);
    EXPECT_EQ(binds.value("R").toLongLong(), 1);
    EXPECT_EQ(committed(), QStringLiteral("1A,2E,3F"));
    try {
        // execute() takes a block as well as a plain statement, and its errors arrive as the same
        // OracleError type.
        conn().execute(
            QStringLiteral("BEGIN RAISE_APPLICATION_ERROR(-20001, 'via conexao'); END;"));
        ADD_FAILURE() << "no error";
    } catch (const OracleError& e) {
        EXPECT_EQ(e.text(), QStringLiteral("ORA-20001: via conexao"));
    }
}

}  // namespace
}  // namespace hostdb::test
