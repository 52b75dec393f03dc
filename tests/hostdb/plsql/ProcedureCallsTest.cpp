// Calls of host procedures from blocks: arguments, IN OUT write-back, errors.
#include "BlockTestSupport.h"

namespace hostdb::test {
namespace {

// Each test starts with four procedures and one function newly registered, then calls them from
// blocks and checks the recorded calls, the value left in :R or the rows changed.
class ProcedureCallsTest : public BlockTest {
  protected:
    void SetUp() override {
        BlockTest::SetUp();
        // A procedure's handler gets the argument list by non-const reference, so what it stores
        // in args[i] is the OUT or IN OUT value the block gets back. A function's handler gets a
        // const list and can answer only through its return value.
        PackageRegistry& registry = conn().packages();
        // (valor IN, dobro OUT): dobro := valor * 2
        registry.addProcedure(
            QStringLiteral("ORVEK_VEN.PKG_TESTE_BLOCO.DOBRA"),
            [](Session&, QVariantList& args) { args[1] = QVariant(args.at(0).toLongLong() * 2); });
        // (texto IN OUT): texto := texto || '+'
        registry.addProcedure(
            QStringLiteral("ORVEK_VEN.PKG_TESTE_BLOCO.MARCA"),
            [](Session&, QVariantList& args) { args[0] = QVariant(args.at(0).toString() + u'+'); });
        // (id IN): changes the order through the session, as host packages do
        registry.addProcedure(QStringLiteral("ORVEK_VEN.PKG_TESTE_BLOCO.FECHA"),
                              [](Session& s, QVariantList& args) {
                                  s.execute(QStringLiteral("UPDATE ORVEK_VEN.BLOCO_PEDIDO SET "
                                                           "SITUACAO = 'F' WHERE ID = :ID"),
                                            {{QStringLiteral("ID"), args.at(0)}});
                              });
        registry.addFunction(QStringLiteral("ORVEK_VEN.PKG_TESTE_BLOCO.VALIDAR"),
                             [](Session&, const QVariantList& args) -> QVariant {
                                 // Only id 3 is refused. The empty QVariant for other ids reaches
                                 // the block as NULL, the usual sign of "no error" in these
                                 // validations.
                                 if (args.at(0).toLongLong() == 3)
                                     return QStringLiteral("Pedido fechado");
                                 return {};
                             });
        registry.addProcedure(QStringLiteral("ORVEK_VEN.PKG_TESTE_BLOCO.NADA"),
                              [](Session&, QVariantList&) {});
        // The list is cleared last, so index 0 in recordedCalls() is the first call a test makes.
        registry.setRecording(true);
        registry.clearRecordedCalls();
    }
};

TEST_F(ProcedureCallsTest, CallsAreMadeWithTheirArguments) {
    // The keys are upper case while the block writes :sequencial_pedido and :data, so this also
    // checks that bind names match without regard to case.
    Binds binds{{"SEQUENCIAL_PEDIDO", 7}, {"DATA", QDateTime(QDate(2024, 1, 2), QTime(9, 0))}};
    run(QStringLiteral("/*PRG# 0263*/ begin orvek_ven.pkg_teste_bloco.nada(:sequencial_pedido, "
                       ":data, 'x' || 'y', 1 + 1 ); ORVEK_VEN.PKG_TESTE_BLOCO.NADA; commit; end;"),
        binds);
    const auto calls = conn().packages().recordedCalls();
    // ASSERT stops the test here, because the lines below index into the list. The COMMIT is not
    // counted as a call.
    ASSERT_EQ(calls.size(), 2);
    EXPECT_EQ(calls[0].name, QStringLiteral("ORVEK_VEN.PKG_TESTE_BLOCO.NADA"));
    ASSERT_EQ(calls[0].args.size(), 4);
    EXPECT_EQ(calls[0].args[0].toLongLong(), 7);
    EXPECT_EQ(calls[0].args[1].toDateTime(), QDateTime(QDate(2024, 1, 2), QTime(9, 0)));
    // Arguments are recorded after evaluation: 'x' || 'y' arrives as xy and 1 + 1 as 2.
    EXPECT_EQ(calls[0].args[2].toString(), QStringLiteral("xy"));
    EXPECT_EQ(calls[0].args[3].toLongLong(), 2);
    EXPECT_TRUE(calls[1].args.isEmpty());
}

TEST_F(ProcedureCallsTest, OutArgumentsGoBackToVariablesAndBinds) {
    struct Case {
        const char* block;
        Binds binds;
        const char* expected;
    };
    // The targets differ: a local variable, a bind, a variable passed twice, a bind through a name
    // without its schema, and a record field. With MARCA(t) called twice, 'a' becomes 'a+' and
    // then 'a++', which holds only if the first result is written back before the second call
    // reads t. The last case calls a function from a declaration's initial value.
    const std::vector<Case> cases = {
        {"DECLARE v NUMBER; BEGIN ORVEK_VEN.PKG_TESTE_BLOCO.DOBRA(21, v); :R := v; END;", {}, "42"},
        {"BEGIN ORVEK_VEN.PKG_TESTE_BLOCO.DOBRA(:A, :R); END;",
         {{"A", 5}, {"R", QVariant()}},
         "10"},
        {"DECLARE t VARCHAR2(5) := 'a'; BEGIN ORVEK_VEN.PKG_TESTE_BLOCO.MARCA(t); "
         "ORVEK_VEN.PKG_TESTE_BLOCO.MARCA(t); :R := t; END;",
         {},
         "a++"},
        {"BEGIN :R := 'b'; PKG_TESTE_BLOCO.MARCA(:R); END;", {}, "b+"},
        {"DECLARE r ORVEK_VEN.BLOCO_PEDIDO%ROWTYPE; BEGIN ORVEK_VEN.PKG_TESTE_BLOCO.DOBRA(4, "
         "r.ORDEM); :R := r.ORDEM; END;",
         {},
         "8"},
        {"DECLARE v_erro VARCHAR2(250) := ORVEK_VEN.PKG_TESTE_BLOCO.VALIDAR(:ID); BEGIN :R := "
         "NVL(v_erro, 'ok'); END;",
         {{"ID", 3}},
         "Pedido fechado"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.block);
        EXPECT_EQ(result(QString::fromUtf8(c.block), c.binds), QString::fromUtf8(c.expected));
    }
    // An OUT value too long for its variable is a value error, as in Oracle.
    EXPECT_EQ(errorOf(QStringLiteral("DECLARE t VARCHAR2(1) := 'a'; BEGIN "
                                     "ORVEK_VEN.PKG_TESTE_BLOCO.MARCA(t); END;"))
                  .code(),
              6502);
}

TEST_F(ProcedureCallsTest, ProceduresWorkOnTheSameSession) {
    // Order 1 goes from A to F; order 3 was already F, so only the first entry of the list differs
    // from the starting data.
    run(QStringLiteral("BEGIN ORVEK_VEN.PKG_TESTE_BLOCO.FECHA(1); END;"));
    EXPECT_EQ(situacoes(), QStringLiteral("1F,2A,3F"));
}

TEST_F(ProcedureCallsTest, ProcedureErrorsCanBeHandled) {
    // The error stays set for both blocks below. The first catches it and reads SQLERRM, the
    // second has no handler, and both must show the same text.
    conn().packages().setError(QStringLiteral("ORVEK_VEN.PKG_TESTE_BLOCO.NADA"), 20010,
                               QStringLiteral("recusado"));
    EXPECT_EQ(result(QStringLiteral("BEGIN ORVEK_VEN.PKG_TESTE_BLOCO.NADA; EXCEPTION WHEN OTHERS "
                                    "THEN :R := SQLERRM; END;")),
              QStringLiteral("ORA-20010: recusado"));
    const OracleError e = errorOf(QStringLiteral("BEGIN ORVEK_VEN.PKG_TESTE_BLOCO.NADA; END;"));
    EXPECT_EQ(e.text(), QStringLiteral("ORA-20010: recusado"));
}

TEST_F(ProcedureCallsTest, FunctionsAreNotStatements) {
    // The call is refused when the block is compiled, so VALIDAR never runs and the recorded list
    // stays empty.
    EXPECT_EQ(errorOf(QStringLiteral("BEGIN ORVEK_VEN.PKG_TESTE_BLOCO.VALIDAR(1); END;")).code(),
              6550);
    EXPECT_TRUE(conn().packages().recordedCalls().isEmpty());
}

}  // namespace
}  // namespace hostdb::test
