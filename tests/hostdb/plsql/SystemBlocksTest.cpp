// The statement forms of the blocks the system sends, run on tables shaped like the ones they
// work on: session settings, preferences, order closing and cancelling with COMMIT, item
// cuts with the replication switch, load-list reordering, key lists, batch marking.
#include "BlockTestSupport.h"

namespace hostdb::test {
namespace {

// The handlers registered here stand for the host packages the blocks call. Some do real work on
// the test tables, others do nothing and matter only through the record of their calls.
class SystemBlocksTest : public BlockTest {
  protected:
    void SetUp() override {
        BlockTest::SetUp();
        PackageRegistry& registry = conn().packages();
        // The two switches have empty bodies; tests check that they were called and in which
        // order, not an effect.
        registry.addProcedure(QStringLiteral("ORVEK.PKG_TESTE_RPL.ENABLE_REPLICATION_MODE"),
                              [](Session&, QVariantList&) {});
        registry.addProcedure(QStringLiteral("ORVEK.PKG_TESTE_RPL.DISABLE_REPLICATION_MODE"),
                              [](Session&, QVariantList&) {});
        // Takes the order id and the date from the first two arguments. A third one, the reason,
        // is not used here but is still recorded, which is how the cancelling test checks it.
        registry.addProcedure(
            QStringLiteral("ORVEK_VEN.PKG_TESTE_PEDIDO.CANCELAR"),
            [](Session& s, QVariantList& args) {
                s.execute(QStringLiteral("UPDATE ORVEK_VEN.BLOCO_PEDIDO SET "
                                         "SITUACAO = 'C', DATA = :D WHERE ID = "
                                         ":ID"),
                          {{QStringLiteral("ID"), args.at(0)}, {QStringLiteral("D"), args.at(1)}});
            });
        // Returns a message for an order without items and NULL otherwise. In the base rows order
        // 1 has items 10 and 11, while orders 2 and 3 have none.
        registry.addFunction(QStringLiteral("ORVEK_VEN.PKG_TESTE_PEDIDO.VALIDAR_PEDIDO"),
                             [](Session& s, const QVariantList& args) -> QVariant {
                                 const ResultSet rs = s.query(
                                     QStringLiteral("SELECT COUNT(*) FROM ORVEK_VEN.BLOCO_ITEM "
                                                    "WHERE ID_PEDIDO = :ID"),
                                     {{QStringLiteral("ID"), args.at(0)}});
                                 // COUNT(*) without GROUP BY gives exactly one row, so rows[0][0]
                                 // exists even when the order has no items.
                                 if (rs.rows[0][0].toLongLong() == 0)
                                     return QStringLiteral("Atenção! Pedido sem itens.");
                                 return {};
                             });
        registry.addProcedure(QStringLiteral("ORVEK_VEN.PKG_TESTE_PEDIDO.GERA_DISTRIBUICAO"),
                              [](Session&, QVariantList&) {});
        // Recording starts with an empty list, so calls() shows just what the test itself caused.
        registry.setRecording(true);
        registry.clearRecordedCalls();
    }

    // Gives the recorded names in call order, cut to the part after the last dot:
    // ORVEK.PKG_TESTE_RPL.ENABLE_REPLICATION_MODE becomes ENABLE_REPLICATION_MODE. Procedures of
    // the same name in two packages would look alike here.
    QStringList calls() {
        QStringList names;
        for (const auto& c : conn().packages().recordedCalls())
            names.append(c.name.section(u'.', -1));
        return names;
    }
};

TEST_F(SystemBlocksTest, SessionSetupBlocks) {
    run(QStringLiteral("BEGIN ORVEK.SET_NLS_PARAMETERS; END;"));
    Binds binds{{"EMPRESA", 3.0}};
    run(QStringLiteral("BEGIN ORVEK.PKG_ORVEK.SET_EMPRESA(:empresa); END;"), binds);
    // The value set by the block is read by a separate query, so package state has to outlive the
    // block on the same connection. The bind went in as the double 3.0 and must come back as 3.
    EXPECT_EQ(scalar(QStringLiteral("SELECT ORVEK.PKG_ORVEK.GET_EMPRESA FROM DUAL")).toLongLong(),
              3);
    // GET_EMPRESA is in the list although it was called from a plain SELECT: function calls made
    // by SQL are recorded too.
    EXPECT_EQ(calls(), (QStringList{"SET_NLS_PARAMETERS", "SET_EMPRESA", "GET_EMPRESA"}));
}

TEST_F(SystemBlocksTest, PreferenceUpsert) {
    // SQL%NOTFOUND refers to the UPDATE just before it, so no other SQL statement may come between
    // the two. :FORM and :PREFERENCIA each occur twice but are bound once, by name.
    const QString block = QStringLiteral(
        "BEGIN\n  UPDATE ORVEK.PREFERENCIA_USUARIO SET PREFERENCIA = :PREFERENCIA\n   WHERE "
        "USERNAME = USER AND FORM = :FORM;\n  IF SQL%NOTFOUND THEN\n    INSERT INTO "
        "ORVEK.PREFERENCIA_USUARIO (ID_PREFERENCIA_USUARIO, USERNAME, FORM, PREFERENCIA)\n    "
        "VALUES (ORVEK.SQ_PREFERENCIA_USUARIO.NEXTVAL, USER, :FORM, :PREFERENCIA);\n  END "
        "IF;\nEND;");
    // The first pass finds no row and inserts; the second finds that row and updates it. One row
    // holding "segunda" is therefore proof that both branches ran.
    for (const char* value : {"primeira", "segunda"}) {
        Binds binds{{"FORM", QStringLiteral("F_DigitacaoPedido")},
                    {"PREFERENCIA", QByteArray(value)}};
        run(block, binds);
    }
    const ResultSet rs = conn().query(
        QStringLiteral("SELECT USERNAME, PREFERENCIA FROM ORVEK.PREFERENCIA_USUARIO WHERE FORM = "
                       "'F_DigitacaoPedido'"));
    ASSERT_EQ(rs.rows.size(), 1);
    EXPECT_EQ(rs.rows[0][0].toString(), TestCredentials::user());
    EXPECT_EQ(rs.rows[0][1].toByteArray(), QByteArray("segunda"));
}

TEST_F(SystemBlocksTest, ClosingAnOrderValidatesThenCommits) {
    // The validation runs in the declaration, before any statement of the body, and its text is
    // raised ahead of the UPDATE. A refused order is thus neither changed nor passed to
    // GERA_DISTRIBUICAO.
    const QString block = QStringLiteral(
        "DECLARE\n  V_ERRO VARCHAR2(250) := "
        "ORVEK_VEN.PKG_TESTE_PEDIDO.VALIDAR_PEDIDO(:SEQUENCIAL_PEDIDO);\nBEGIN\n  IF V_ERRO IS "
        "NOT NULL THEN\n    RAISE_APPLICATION_ERROR(-20001, V_ERRO);\n  END IF;\n  UPDATE "
        "ORVEK_VEN.BLOCO_PEDIDO SET SITUACAO = 'F' WHERE ID = :SEQUENCIAL_PEDIDO;\n  "
        "ORVEK_VEN.PKG_TESTE_PEDIDO.GERA_DISTRIBUICAO(:SEQUENCIAL_PEDIDO);\n  COMMIT;\nEND;");
    // Order 1 has items, so V_ERRO is NULL and the block runs through to its COMMIT.
    Binds ok{{"SEQUENCIAL_PEDIDO", 1}};
    run(block, ok);
    EXPECT_EQ(situacoes(), QStringLiteral("1F,2A,3F"));
    EXPECT_EQ(calls(), (QStringList{"VALIDAR_PEDIDO", "GERA_DISTRIBUICAO"}));

    // Order 2 has no items. The code -20001 comes out as ORA-20001, and the statuses stay as the
    // first, committed run left them.
    const OracleError e = errorOf(block, {{"SEQUENCIAL_PEDIDO", 2}});
    EXPECT_EQ(e.text(), QStringLiteral("ORA-20001: Atenção! Pedido sem itens."));
    EXPECT_EQ(situacoes(), QStringLiteral("1F,2A,3F"));
}

TEST_F(SystemBlocksTest, CancellingAnOrderWithTheProgramComment) {
    Binds binds{{"SEQUENCIAL_PEDIDO", 2},
                {"DATA", QDateTime(QDate(2024, 6, 1), QTime(14, 5, 9))},
                {"SEQUENCIAL_MOTIVO", 4}};
    run(QStringLiteral("/*PRG# 0263*/ begin\n  orvek_ven.pkg_teste_pedido.cancelar(:sequencial_"
                       "pedido, :data, :sequencial_motivo );\n  commit;\nend;"),
        binds);
    EXPECT_EQ(situacoes(), QStringLiteral("1A,2C,3F"));
    // The time of day must survive the way through bind, argument and UPDATE, down to the 9
    // seconds.
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT DATA FROM ORVEK_VEN.BLOCO_PEDIDO WHERE ID = 2")).toDateTime(),
        QDateTime(QDate(2024, 6, 1), QTime(14, 5, 9)));
    const auto recorded = conn().packages().recordedCalls();
    ASSERT_EQ(recorded.size(), 1);
    // value(2) gives an empty QVariant if the list is too short, so a lost argument fails the
    // comparison instead of hitting an out-of-range access.
    EXPECT_EQ(recorded[0].args.value(2).toLongLong(), 4);
}

TEST_F(SystemBlocksTest, CutWithTheReplicationSwitchAroundIt) {
    // The inner block has its own handler so that DISABLE_REPLICATION_MODE runs on both paths. The
    // bare RAISE then passes the same error on, which keeps the outer COMMIT from being reached
    // after a failure.
    const QString block = QStringLiteral(
        "BEGIN\n  UPDATE /*PRG #8960*/ ORVEK_VEN.BLOCO_ITEM SET\n    QUANTIDADE = :QUANTIDADE\n  "
        "WHERE ID = :ID;\n  BEGIN\n    ORVEK.PKG_TESTE_RPL.ENABLE_REPLICATION_MODE;\n    UPDATE "
        "ORVEK_VEN.BLOCO_PEDIDO SET\n      DATA = SYSDATE,\n      VALOR = VALOR / :DIVISOR\n    "
        "WHERE ID = (SELECT ID_PEDIDO FROM ORVEK_VEN.BLOCO_ITEM WHERE ID = :ID);\n    "
        "ORVEK.PKG_TESTE_RPL.DISABLE_REPLICATION_MODE;\n  EXCEPTION\n    WHEN OTHERS THEN\n      "
        "ORVEK.PKG_TESTE_RPL.DISABLE_REPLICATION_MODE;\n      RAISE;\n  END;\n  COMMIT;\nEND;");
    // Dereferencing the temporary unique_ptr gives a Binds lvalue that lives until the end of this
    // statement, long enough for the call. Item 10 belongs to order 1, so that order's value
    // becomes 10.5 / 2 = 5.25.
    run(block, *std::make_unique<Binds>(Binds{{"QUANTIDADE", 3}, {"ID", 10}, {"DIVISOR", 2}}));
    EXPECT_EQ(calls(), (QStringList{"ENABLE_REPLICATION_MODE", "DISABLE_REPLICATION_MODE"}));
    EXPECT_EQ(scalar(QStringLiteral("SELECT QUANTIDADE FROM ORVEK_VEN.BLOCO_ITEM WHERE ID = 10"))
                  .toDouble(),
              3.0);
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT VALOR FROM ORVEK_VEN.BLOCO_PEDIDO WHERE ID = 1")).toDouble(),
        5.25);

    // A failure between the switches still turns replication back on, and the whole block,
    // the first UPDATE included, is undone.
    conn().packages().clearRecordedCalls();
    // The zero divisor raises 1476 in the second UPDATE, after ENABLE_REPLICATION_MODE and after
    // item 11 was set to 1.
    const OracleError e = errorOf(block, {{"QUANTIDADE", 1}, {"ID", 11}, {"DIVISOR", 0}});
    EXPECT_EQ(e.code(), 1476);
    // The list equals that of the good run, but here the second call comes from the handler, since
    // the one in the body was skipped.
    EXPECT_EQ(calls(), (QStringList{"ENABLE_REPLICATION_MODE", "DISABLE_REPLICATION_MODE"}));
    // Still 7, the base quantity, so the change to 1 was taken back.
    EXPECT_EQ(scalar(QStringLiteral("SELECT QUANTIDADE FROM ORVEK_VEN.BLOCO_ITEM WHERE ID = 11"))
                  .toDouble(),
              7.0);
}

TEST_F(SystemBlocksTest, LoadListReorderReversesThePositions) {
    // The loop writes the column it is sorted by, so its rows must be fixed when the cursor opens;
    // otherwise the updates could change the order midway. Orders 3, 2 and 1 come in that sequence
    // and get positions 1, 2 and 3. No order has status X, so all take part.
    run(QStringLiteral(
            "DECLARE\n  V_ORDEM NUMBER := 0;\nBEGIN\n  FOR R IN (SELECT ID FROM "
            "ORVEK_VEN.BLOCO_PEDIDO\n             WHERE SITUACAO <> :p_situacao\n             "
            "ORDER BY ORDEM DESC) LOOP\n    V_ORDEM := V_ORDEM + 1;\n    UPDATE "
            "ORVEK_VEN.BLOCO_PEDIDO SET ORDEM = V_ORDEM WHERE ID = R.ID;\n  END LOOP;\n  "
            "COMMIT;\nEND;"),
        *std::make_unique<Binds>(Binds{{"P_SITUACAO", "X"}}));
    EXPECT_EQ(scalar(QStringLiteral("SELECT LISTAGG(ID || ':' || ORDEM, ',') WITHIN GROUP (ORDER "
                                    "BY ID) FROM ORVEK_VEN.BLOCO_PEDIDO"))
                  .toString(),
              QStringLiteral("1:3,2:2,3:1"));
}

TEST_F(SystemBlocksTest, KeyListDrivesTheUpdate) {
    // The id list is passed as rows under a key instead of as binds. Only item 11 is listed, so
    // item 10 has to keep its 5.
    conn().execute(QStringLiteral("INSERT INTO ORVEK.CLAUSULA_IN (CHAVE, NUMERO) VALUES (19, 11)"));
    run(
        QStringLiteral("BEGIN UPDATE /*PRG #8959*/ ORVEK_VEN.BLOCO_ITEM SET QUANTIDADE = 0 WHERE "
                       "ID IN (SELECT NUMERO FROM ORVEK.CLAUSULA_IN WHERE CHAVE = 19); COMMIT; "
                       "END;"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT LISTAGG(ID || ':' || QUANTIDADE, ',') WITHIN GROUP "
                                    "(ORDER BY ID) FROM ORVEK_VEN.BLOCO_ITEM"))
                  .toString(),
              QStringLiteral("10:5,11:0"));
}

TEST_F(SystemBlocksTest, RecoveryLoopUpdatesOrInserts) {
    // For each item under the key: add to the order's item of the same product or create one.
    conn().execute(QStringLiteral("INSERT INTO ORVEK.CLAUSULA_IN (CHAVE, NUMERO) VALUES (19, 10)"));
    conn().execute(QStringLiteral("INSERT INTO ORVEK.CLAUSULA_IN (CHAVE, NUMERO) VALUES (19, 11)"));
    // Item 12 of order 2, with quantity 1, is the row the first pass will find; there is no item
    // 13 for the second.
    conn().execute(QStringLiteral("INSERT INTO ORVEK_VEN.BLOCO_ITEM VALUES (12, 2, 1)"));
    // For item 10 the UPDATE hits item 10 + 2 = 12 and DECODE adds 5, giving 6. For item 11 it
    // looks for item 13, finds nothing, and the INSERT copies quantity 7 to order 2. The new row's
    // id, 100, comes from the sequence.
    run(QStringLiteral(
            "DECLARE\n  CURSOR C_ITENS IS\n    SELECT I.ID, I.QUANTIDADE FROM ORVEK_VEN.BLOCO_ITEM "
            "I\n     WHERE I.ID IN (SELECT NUMERO FROM ORVEK.CLAUSULA_IN WHERE CHAVE = 19)\n     "
            "ORDER BY I.ID;\nBEGIN\n  FOR REG IN C_ITENS LOOP\n    UPDATE ORVEK_VEN.BLOCO_ITEM "
            "SET QUANTIDADE = QUANTIDADE + DECODE(REG.ID, 10, REG.QUANTIDADE, 0)\n     WHERE "
            "ID_PEDIDO = :SEQUENCIAL_PEDIDO AND ID = REG.ID + 2;\n    IF SQL%NOTFOUND THEN\n      "
            "INSERT INTO ORVEK_VEN.BLOCO_ITEM (ID, ID_PEDIDO, QUANTIDADE)\n      VALUES "
            "(ORVEK_VEN.SQ_BLOCO_ITEM.NEXTVAL, :SEQUENCIAL_PEDIDO, REG.QUANTIDADE);\n    END "
            "IF;\n  END LOOP;\n  COMMIT;\nEND;"),
        *std::make_unique<Binds>(Binds{{"SEQUENCIAL_PEDIDO", 2}}));
    EXPECT_EQ(scalar(QStringLiteral("SELECT LISTAGG(ID || ':' || ID_PEDIDO || ':' || QUANTIDADE, "
                                    "',') WITHIN GROUP (ORDER BY ID) FROM ORVEK_VEN.BLOCO_ITEM"))
                  .toString(),
              QStringLiteral("10:1:5,11:1:7,12:2:6,100:2:7"));
}

TEST_F(SystemBlocksTest, BatchMarkingWithoutCommitJoinsTheTransaction) {
    // The transaction is opened outside the block, which has no COMMIT of its own, so the caller
    // keeps the decision to keep or drop the changes.
    conn().beginTransaction();
    Binds binds{{"SEQUENCIAL_PEDIDO", 1}, {"TIPO_DOCUMENTO", "G"}, {"NUMERO_DOCUMENTO", 77}};
    // Order 1 has position 1 and two items, so the loop runs twice. Both items get 77, which makes
    // the sum 154, and the order is set to G on each pass.
    run(QStringLiteral(
            "BEGIN\nFOR REG IN (SELECT /*PRG# 6111*/ I.ID\n              FROM "
            "ORVEK_VEN.BLOCO_PEDIDO P,\n                   ORVEK_VEN.BLOCO_ITEM I\n             "
            "WHERE P.ID = I.ID_PEDIDO\n               AND TO_CHAR(P.ORDEM) = '1'\n             "
            "  AND I.ID_PEDIDO = :SEQUENCIAL_PEDIDO)\n LOOP\n   UPDATE ORVEK_VEN.BLOCO_ITEM\n  "
            "    SET QUANTIDADE = :NUMERO_DOCUMENTO\n    WHERE ID = REG.ID;\n   UPDATE "
            "ORVEK_VEN.BLOCO_PEDIDO SET SITUACAO = :TIPO_DOCUMENTO WHERE ID = "
            ":SEQUENCIAL_PEDIDO;\n END LOOP;\nEND;"),
        binds);
    // A block that ends without error must not commit or close a transaction it did not start.
    EXPECT_TRUE(conn().inTransaction());
    EXPECT_EQ(scalar(QStringLiteral("SELECT SUM(QUANTIDADE) FROM ORVEK_VEN.BLOCO_ITEM")).toInt(),
              154);
    EXPECT_EQ(situacoes(), QStringLiteral("1G,2A,3F"));
    // The rollback must also undo what the block did, bringing order 1 back to A.
    conn().rollback();
    EXPECT_EQ(situacoes(), QStringLiteral("1A,2A,3F"));
}

TEST_F(SystemBlocksTest, BlocksJoinedWithoutLineBreaks) {
    // Registered in mixed case on purpose of the lookup: the call below uses the same spelling,
    // yet the recorded name is upper case.
    conn().packages().addProcedure(
        QStringLiteral("ORVEK_FIS.PKG_TESTE_CONTABIL.zera_inconsistencia"),
        [](Session&, QVariantList&) {});
    // END follows the semicolon with no space, and DELETE has no FROM, which Oracle allows; the
    // parser has to accept both.
    run(
        QStringLiteral("BEGIN  ORVEK_FIS.PKG_TESTE_CONTABIL.zera_inconsistencia;  DELETE "
                       "ORVEK_FIS.INCONSISTENCIA_CONTABILIZACAO;END;"));
    EXPECT_EQ(calls(), QStringList{"ZERA_INCONSISTENCIA"});
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM ORVEK_FIS.INCONSISTENCIA_CONTABILIZACAO"))
                  .toInt(),
              0);
}

}  // namespace
}  // namespace hostdb::test
