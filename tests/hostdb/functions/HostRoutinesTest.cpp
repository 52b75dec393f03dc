/*
 * Tests that C++ routines kept in a package registry can be called from SQL. The fixture registers
 * functions, a table function and a procedure, then installHostRoutines publishes the functions to
 * the database under names whose dots become double underscores. A call in SQL runs the registered
 * lambda with the session and the arguments, and its value, rows or error come back through the
 * statement. Overrides set in the registry take effect at once, but a new routine needs another
 * install.
 */
#include "CaseTable.h"

#include "hostdb/functions/OracleFunctions.h"

namespace hostdb::testing {
namespace {

class HostRoutines : public ::testing::Test {
  protected:
    void SetUp() override {
        PackageRegistry& r = s.packages();
        r.addFunction(QStringLiteral("ORVEK_VEN.PKG_TABELA_PRECO.VALOR_UNITARIO_TABELA"),
                      [](Session&, const QVariantList& args) -> QVariant {
                          // value() gives a null QVariant for a missing argument, where args[0]
                          // would read past the list.
                          if (args.value(0).isNull() || args.value(1).isNull()) return {};
                          return args[0].toDouble() * args[1].toDouble();
                      });
        r.addFunction(QStringLiteral("ORVEK.TIPO_ARGUMENTO"),
                      [](Session&, const QVariantList& args) -> QVariant {
                          if (args.isEmpty()) return QStringLiteral("none");
                          if (args[0].isNull()) return QStringLiteral("null");
                          return QString::fromLatin1(args[0].typeName());
                      });
        r.addFunction(QStringLiteral("ORVEK.VESPERA"), [](Session&, const QVariantList& args) {
            return QVariant(args[0].toDateTime().addDays(-1));
        });
        // The return type must be written out, since a body that only throws would deduce void.
        r.addFunction(QStringLiteral("ORVEK.FALHA"), [](Session&, const QVariantList&) -> QVariant {
            throw OracleError(20001, QStringLiteral("Pedido bloqueado"));
        });
        // Reads the table the outer statement is reading.
        r.addFunction(
            QStringLiteral("ORVEK.CONTA_ITENS"), [](Session& session, const QVariantList& args) {
                const ResultSet rs =
                    session.query(QStringLiteral("SELECT COUNT(*) FROM ITEM WHERE PEDIDO = :P"),
                                  {{QStringLiteral("P"), args.value(0)}});
                // COUNT(*) without GROUP BY gives one row, so the indexes are valid even for an
                // order with no items.
                return rs.rows[0][0];
            });
        r.addTableFunction(
            QStringLiteral("ORVEK_VEN.PKG_PEDIDO.VENCIMENTOS"),
            {QStringLiteral("parcela"), QStringLiteral("VENCIMENTO"), QStringLiteral("VALOR")},
            [](Session&, const QVariantList& args) {
                QVector<QVariantList> rows;
                // A null or missing count becomes 0, so the loop does not run and the division by
                // n is not reached.
                const int n = args.value(0).toInt();
                const QDateTime first = args.value(1).toDateTime();
                for (int i = 1; i <= n; ++i) {
                    // Dates count from the first one, not from the previous row: from 31 January,
                    // row 2 falls on 29 February and row 3 is back on 31 March.
                    rows.append(
                        {qlonglong{i}, first.addMonths(i - 1), args.value(2).toDouble() / n});
                }
                return rows;
            });
        r.addProcedure(QStringLiteral("ORVEK.SO_PROCEDIMENTO"), [](Session&, QVariantList&) {});
        // Registration comes before the install, since a routine added later stays unknown to SQL
        // until the next one.
        installHostRoutines(s.db(), s);
        s.execute(QStringLiteral("CREATE TABLE ITEM(PEDIDO INTEGER, N INTEGER)"));
        s.execute(QStringLiteral("INSERT INTO ITEM VALUES (1, 1), (1, 2), (2, 1)"));
    }
    // googletest builds a new fixture for each test, so overrides and added routines do not carry
    // over.
    RawSession s;
};

TEST_F(HostRoutines, ScalarFunctionsRunUnderTheirSqlNames) {
    // An empty text reaches the routine as null, so the price is NULL and TIPO_ARGUMENTO answers
    // null instead of QString.
    expectValues(s, {
                        {"ORVEK_VEN__PKG_TABELA_PRECO__VALOR_UNITARIO_TABELA(2, 3.5)", number(7)},
                        {"ORVEK_VEN__PKG_TABELA_PRECO__VALOR_UNITARIO_TABELA(2, '')", null},
                        {"ORVEK__TIPO_ARGUMENTO(" + D("01/01/2024") + ")", text("QDateTime")},
                        {"ORVEK__TIPO_ARGUMENTO(5)", text("qlonglong")},
                        {"ORVEK__TIPO_ARGUMENTO(5.5)", text("double")},
                        {"ORVEK__TIPO_ARGUMENTO('x')", text("QString")},
                        {"ORVEK__TIPO_ARGUMENTO('')", text("null")},
                        {"ORVEK__TIPO_ARGUMENTO()", text("none")},
                        {"ORVEK__VESPERA(" + D("01/03/2024") + ")", date(2024, 2, 29)},
                    });
    // The thrown code and text come back joined, and a procedure has no SQL function at all.
    expectErrors(s, {{"ORVEK__FALHA()", "ORA-20001: Pedido bloqueado"},
                     {"ORVEK__SO_PROCEDIMENTO()", "ORA-00900: no such function"}});
}

TEST_F(HostRoutines, RoutinesMayQueryDuringTheOuterStatement) {
    // The inner count runs on the same session while the outer SELECT on ITEM is still open.
    const ResultSet rs = s.query(QStringLiteral(
        "SELECT PEDIDO, ORVEK__CONTA_ITENS(PEDIDO) FROM ITEM GROUP BY PEDIDO ORDER BY PEDIDO"));
    ASSERT_EQ(rs.rows.size(), 2);
    EXPECT_EQ(rs.rows[0], (QVariantList{qlonglong{1}, qlonglong{2}}));
    EXPECT_EQ(rs.rows[1], (QVariantList{qlonglong{2}, qlonglong{1}}));
}

TEST_F(HostRoutines, TableFunctionsYieldRows) {
    const Binds binds{{QStringLiteral("D"), QDateTime(QDate(2024, 1, 31), QTime(0, 0))}};
    const ResultSet rs = s.query(
        QStringLiteral("SELECT * FROM ORVEK_VEN__PKG_PEDIDO__VENCIMENTOS(3, :D, 300)"), binds);
    ASSERT_EQ(rs.columns.size(), 3);
    EXPECT_EQ(rs.columns[0].name, QStringLiteral("PARCELA"));
    ASSERT_EQ(rs.rows.size(), 3);
    EXPECT_EQ(differs(rs.rows[1][1], date(2024, 2, 29)), QString());
    EXPECT_EQ(differs(rs.rows[2][2], number(100)), QString());

    const ResultSet filtered = s.query(
        QStringLiteral("SELECT V.PARCELA FROM ORVEK_VEN__PKG_PEDIDO__VENCIMENTOS(4, :D, 100) V "
                       "WHERE V.PARCELA > 2 ORDER BY V.PARCELA DESC"),
        binds);
    ASSERT_EQ(filtered.rows.size(), 2);
    EXPECT_EQ(filtered.rows[0][0], QVariant(qlonglong{4}));
}

TEST_F(HostRoutines, TableFunctionArgumentsMayComeFromAnotherTable) {
    // The function's first argument is I.N + 1, so it runs anew for each ITEM row; order 2 has one
    // item with N = 1 and gets 2 rows.
    const ResultSet rs = s.query(QStringLiteral(
        "SELECT I.PEDIDO, COUNT(*) FROM ITEM I, ORVEK_VEN__PKG_PEDIDO__VENCIMENTOS(I.N + 1, "
        "SYSDATE(), 10) V GROUP BY I.PEDIDO ORDER BY I.PEDIDO"));
    ASSERT_EQ(rs.rows.size(), 2);
    EXPECT_EQ(rs.rows[0], (QVariantList{qlonglong{1}, qlonglong{5}}));  // 2 + 3 rows
    EXPECT_EQ(rs.rows[1], (QVariantList{qlonglong{2}, qlonglong{2}}));
}

TEST_F(HostRoutines, OverridesReachSql) {
    PackageRegistry& r = s.packages();
    // No new install follows: SQL sees the overrides through the registry. The real function would
    // give 1 for (1, 1), so 42.25 can come only from the override.
    r.setFixedRows(QStringLiteral("ORVEK_VEN.PKG_PEDIDO.VENCIMENTOS"),
                   {{qlonglong{9}, QVariant(), 1.5}});
    r.setFixedResult(QStringLiteral("ORVEK_VEN.PKG_TABELA_PRECO.VALOR_UNITARIO_TABELA"), 42.25);
    const ResultSet rs =
        s.query(QStringLiteral("SELECT PARCELA, VALOR FROM ORVEK_VEN__PKG_PEDIDO__VENCIMENTOS(1)"));
    ASSERT_EQ(rs.rows.size(), 1);
    EXPECT_EQ(rs.rows[0], (QVariantList{qlonglong{9}, 1.5}));
    expectValues(s, {{"ORVEK_VEN__PKG_TABELA_PRECO__VALOR_UNITARIO_TABELA(1, 1)", number(42.25)}});
    // The error wins over the fixed rows set above for the same routine.
    r.setError(QStringLiteral("ORVEK_VEN.PKG_PEDIDO.VENCIMENTOS"), 20002,
               QStringLiteral("sem prazo"));
    try {
        s.query(QStringLiteral("SELECT * FROM ORVEK_VEN__PKG_PEDIDO__VENCIMENTOS(1)"));
        ADD_FAILURE() << "no error";
    } catch (const OracleError& e) {
        EXPECT_EQ(e.code(), 20002);
        EXPECT_EQ(e.message(), QStringLiteral("sem prazo"));
    }
}

TEST_F(HostRoutines, InstallingAgainAddsNewRoutines) {
    s.packages().addFunction(QStringLiteral("ORVEK.NOVA"),
                             [](Session&, const QVariantList&) { return QVariant(7); });
    EXPECT_TRUE(
        s.errorOf(QStringLiteral("ORVEK__NOVA()")).contains(QStringLiteral("no such function")));
    installHostRoutines(s.db(), s);
    expectValues(s, {{"ORVEK__NOVA()", number(7)},
                     {"(SELECT COUNT(*) FROM ORVEK_VEN__PKG_PEDIDO__VENCIMENTOS(2, SYSDATE(), 1))",
                      number(2)}});
}

// A routine that adds another routine and installs it while its own statement is running.
TEST(HostRoutinesNested, InstallingDuringAStatementKeepsRunning) {
    // The fixture is not needed, and googletest does not let TEST and TEST_F share a suite name,
    // hence the separate one.
    RawSession s;
    s.packages().addFunction(QStringLiteral("ORVEK.INSTALA"), [](Session& session,
                                                                 const QVariantList&) {
        session.packages().addFunction(QStringLiteral("ORVEK.DEPOIS"),
                                       [](Session&, const QVariantList&) { return QVariant(5); });
        // The cast holds because the session running the routine is the RawSession declared above.
        auto& raw = static_cast<RawSession&>(session);
        // SQLite refuses to replace an existing function while a statement is running, so this
        // install has to get past ORVEK.INSTALA, which is registered and in use.
        installHostRoutines(raw.db(), raw);
        return session.query(QStringLiteral("SELECT ORVEK__DEPOIS()")).rows[0][0];
    });
    installHostRoutines(s.db(), s);
    expectValues(s, {{"ORVEK__INSTALA()", number(5)}});
}

}  // namespace
}  // namespace hostdb::testing
