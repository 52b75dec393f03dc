/*
 * Exercises the registry that maps Oracle routine names to C++ bodies. The fixture registers a
 * small set of functions, procedures and table functions, and the tests resolve names against it,
 * call through it and replace bodies with fixed answers or errors. An override takes the place of
 * the body until it is cleared, and a counter in the fixture shows whether the real body ran.
 * Calls can also be recorded, which the last test uses to check that calls from several threads
 * all arrive.
 */
#include "RawSession.h"

#include "hostdb/core/OracleError.h"
#include "hostdb/core/PackageRegistry.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace hostdb::testing {
namespace {

// Each test gets its own registry and session, so overrides and recordings do not leak from one
// test to the next.
class Registry : public ::testing::Test {
  protected:
    void SetUp() override {
        r.addFunction(QStringLiteral("ORVEK.PKG_ORVEK.GET_EMPRESA"),
                      [this](Session&, const QVariantList&) {
                          ++bodyRuns;
                          return QVariant(qlonglong{1});
                      });
        // Registered in lower case on purpose, to show that the stored name is upper-cased. The
        // body echoes its first argument, which lets tests follow a value through a call, and it
        // gives null when there is none.
        r.addFunction(QStringLiteral("orvek.permissao_empresa"),
                      [](Session&, const QVariantList& a) { return a.value(0); });
        // Doubles the first argument into the second. The list is passed by reference and indexed
        // directly, so callers must supply both elements.
        r.addProcedure(QStringLiteral("ORVEK_VEN.PKG_PEDIDO.CALCULA"),
                       [this](Session&, QVariantList& a) {
                           ++bodyRuns;
                           a[1] = a[0].toLongLong() * 2;  // OUT argument
                       });
        // The column names are given in mixed case because the registry is expected to report them
        // in upper case.
        r.addTableFunction(QStringLiteral("ORVEK_VEN.PKG_PEDIDO.PARCELAS"),
                           {QStringLiteral("numero"), QStringLiteral("Valor")},
                           [](Session&, const QVariantList&) {
                               return QVector<QVariantList>{{qlonglong{1}, 10.0}};
                           });
        // The same package in two schemas: the first registered answers unqualified names.
        r.addFunction(QStringLiteral("ORVEK_FIN.PKG_COMUM.VERSAO"),
                      [](Session&, const QVariantList&) { return QVariant(1); });
        r.addFunction(QStringLiteral("ORVEK_FIS.PKG_COMUM.VERSAO"),
                      [](Session&, const QVariantList&) { return QVariant(2); });
    }
    RawSession session;
    PackageRegistry r;
    // Counts runs of the GET_EMPRESA and CALCULA bodies; the other bodies leave it alone.
    int bodyRuns = 0;
};

TEST_F(Registry, ResolvesNamesAsWritten) {
    struct Case {
        QStringList parts;
        std::optional<QString> expected;
    };
    // Case does not matter, and a schema may be left out: PKG_ORVEK.GET_EMPRESA finds
    // ORVEK.PKG_ORVEK.GET_EMPRESA. A schema that is written must be the right one, so
    // ORVEK_VEN.PKG_ORVEK.GET_EMPRESA finds nothing. A package alone, a column reference such as
    // T.CODIGO, too many parts, an empty list and an empty part also resolve to nothing, without
    // an error.
    const std::vector<Case> cases = {
        {{"ORVEK", "PKG_ORVEK", "GET_EMPRESA"}, "ORVEK.PKG_ORVEK.GET_EMPRESA"},
        {{"orvek", "pkg_orvek", "get_Empresa"}, "ORVEK.PKG_ORVEK.GET_EMPRESA"},
        {{"PKG_ORVEK", "GET_EMPRESA"}, "ORVEK.PKG_ORVEK.GET_EMPRESA"},
        {{"ORVEK", "PERMISSAO_EMPRESA"}, "ORVEK.PERMISSAO_EMPRESA"},
        {{"permissao_empresa"}, "ORVEK.PERMISSAO_EMPRESA"},
        {{"PKG_COMUM", "VERSAO"}, "ORVEK_FIN.PKG_COMUM.VERSAO"},
        {{"ORVEK_FIS", "PKG_COMUM", "VERSAO"}, "ORVEK_FIS.PKG_COMUM.VERSAO"},
        {{"GET_EMPRESA"}, std::nullopt},  // a packaged routine needs its package
        {{"ORVEK_VEN", "PKG_ORVEK", "GET_EMPRESA"}, std::nullopt},
        {{"T", "CODIGO"}, std::nullopt},
        {{"ORVEK", "PKG_ORVEK"}, std::nullopt},
        {{"A", "ORVEK", "PKG_ORVEK", "GET_EMPRESA"}, std::nullopt},
        {{}, std::nullopt},
        {{"ORVEK", ""}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.parts.join('.').toStdString());
        EXPECT_EQ(r.resolve(c.parts), c.expected);
    }
}

TEST_F(Registry, DescribesRoutines) {
    EXPECT_EQ(PackageRegistry::sqlName(QStringLiteral("orvek.pkg_orvek.get_empresa")),
              QStringLiteral("ORVEK__PKG_ORVEK__GET_EMPRESA"));
    EXPECT_EQ(r.kindOf(QStringLiteral("ORVEK.PKG_ORVEK.GET_EMPRESA")),
              PackageRegistry::Kind::Function);
    EXPECT_EQ(r.kindOf(QStringLiteral("orvek_ven.pkg_pedido.calcula")),
              PackageRegistry::Kind::Procedure);
    EXPECT_EQ(r.kindOf(QStringLiteral("ORVEK_VEN.PKG_PEDIDO.PARCELAS")),
              PackageRegistry::Kind::TableFunction);
    // An unknown name has no kind; asking for it is not an error, unlike calling it.
    EXPECT_EQ(r.kindOf(QStringLiteral("ORVEK.NADA")), std::nullopt);
    EXPECT_EQ(r.tableFunctionColumns(QStringLiteral("ORVEK_VEN.PKG_PEDIDO.PARCELAS")),
              (QStringList{"NUMERO", "VALOR"}));
    // The first name is the first one registered. Sorted by name, ORVEK.PERMISSAO_EMPRESA would
    // come before it.
    EXPECT_EQ(r.names().first(), QStringLiteral("ORVEK.PKG_ORVEK.GET_EMPRESA"));
    // The two VERSAO functions count separately because their schemas differ, which makes six
    // routines in all.
    EXPECT_EQ(r.names().size(), 6);
    // The generation must grow when a routine is added, so a holder of an older number can tell
    // that the set of routines has changed.
    const quint64 before = r.generation();
    r.addFunction(QStringLiteral("ORVEK.OUTRA"),
                  [](Session&, const QVariantList&) { return QVariant(); });
    EXPECT_GT(r.generation(), before);
}

TEST_F(Registry, CallsRunBodiesAndWriteBackArguments) {
    EXPECT_EQ(r.callFunction(QStringLiteral("orvek.pkg_orvek.get_empresa"), session, {}),
              QVariant(qlonglong{1}));
    // The second element is the empty slot for the OUT argument: 21 goes in and 42 is written back
    // into this same list.
    QVariantList args{qlonglong{21}, QVariant()};
    r.callProcedure(QStringLiteral("ORVEK_VEN.PKG_PEDIDO.CALCULA"), session, args);
    EXPECT_EQ(args[1], QVariant(qlonglong{42}));
    EXPECT_EQ(
        r.callTableFunction(QStringLiteral("ORVEK_VEN.PKG_PEDIDO.PARCELAS"), session, {}).size(),
        1);
    // The function and the procedure each add one; the table function's body does not touch the
    // counter.
    EXPECT_EQ(bodyRuns, 2);
}

TEST_F(Registry, UnknownNamesAndWrongKindsAreNotDeclared) {
    // callProcedure needs a list it can write to, so a temporary cannot be passed as in the other
    // calls.
    QVariantList none;
    // A routine called as the wrong kind must fail exactly like an unknown one, so the first call
    // uses a missing name and the others use registered routines of another kind.
    const std::vector<std::function<void()>> calls = {
        [&] { r.callFunction(QStringLiteral("ORVEK.NADA"), session, {}); },
        [&] { r.callFunction(QStringLiteral("ORVEK_VEN.PKG_PEDIDO.CALCULA"), session, {}); },
        [&] { r.callProcedure(QStringLiteral("ORVEK.PKG_ORVEK.GET_EMPRESA"), session, none); },
        [&] { r.callTableFunction(QStringLiteral("ORVEK.PKG_ORVEK.GET_EMPRESA"), session, {}); },
    };
    for (size_t i = 0; i < calls.size(); ++i) {
        SCOPED_TRACE(i);
        try {
            calls[i]();
            // Reached when the call returns normally. Without it a missing exception would pass
            // unnoticed, since the checks are in the catch block.
            ADD_FAILURE() << "no error";
        } catch (const OracleError& e) {
            EXPECT_EQ(e.code(), ora::IdentifierMustBeDeclared);
            EXPECT_TRUE(e.message().startsWith(QStringLiteral("PLS-00201")));
        }
    }
}

TEST_F(Registry, OverridesReplaceBodiesUntilCleared) {
    const QString f = QStringLiteral("ORVEK.PKG_ORVEK.GET_EMPRESA");
    r.setFixedResult(f, 7);
    EXPECT_EQ(r.callFunction(f, session, {}), QVariant(7));
    // A null fixed result on a procedure still counts as an override: the body is skipped and the
    // OUT argument stays unset, where the body would have written 2.
    r.setFixedResult(QStringLiteral("orvek_ven.pkg_pedido.calcula"), QVariant());
    QVariantList args{qlonglong{1}, QVariant()};
    r.callProcedure(QStringLiteral("ORVEK_VEN.PKG_PEDIDO.CALCULA"), session, args);
    EXPECT_FALSE(args[1].isValid());
    EXPECT_EQ(bodyRuns, 0);

    // Replaces the fixed result 7 set above on the same function; the error's text is put together
    // from the code and the message.
    r.setError(f, 20010, QStringLiteral("Empresa inválida"));
    try {
        r.callFunction(f, session, {});
        ADD_FAILURE() << "no error";
    } catch (const OracleError& e) {
        EXPECT_EQ(e.text(), QStringLiteral("ORA-20010: Empresa inválida"));
    }

    // An empty set of rows is an override too, not the absence of one, because the body itself
    // would return one row.
    r.setFixedRows(QStringLiteral("ORVEK_VEN.PKG_PEDIDO.PARCELAS"), {});
    EXPECT_TRUE(r.callTableFunction(QStringLiteral("ORVEK_VEN.PKG_PEDIDO.PARCELAS"), session, {})
                    .isEmpty());

    // After clearing, the original body answers again. This is its first run in the test, so the
    // counter goes from 0 to 1.
    r.clearOverride(f);
    EXPECT_EQ(r.callFunction(f, session, {}), QVariant(qlonglong{1}));
    EXPECT_EQ(bodyRuns, 1);
}

TEST_F(Registry, RecordsCallsWhenAsked) {
    const QString f = QStringLiteral("ORVEK.PERMISSAO_EMPRESA");
    // Made while recording is still off, so this call must not turn up in the list later.
    r.callFunction(f, session, {1});
    EXPECT_TRUE(r.recordedCalls().isEmpty());
    r.setRecording(true);
    r.callFunction(QStringLiteral("orvek.permissao_empresa"), session, {2});
    r.setError(f, 20001, QStringLiteral("x"));
    // A call that ends in an overriding error is recorded as well, so the entry cannot depend on
    // the call succeeding.
    EXPECT_THROW(r.callFunction(f, session, {3}), OracleError);
    const auto calls = r.recordedCalls();
    ASSERT_EQ(calls.size(), 2);
    // The call was written in lower case, but the record holds the registered upper-case name.
    EXPECT_EQ(calls[0].name, f);
    EXPECT_EQ(calls[0].args, QVariantList{2});
    EXPECT_EQ(calls[1].args, QVariantList{3});
    r.clearRecordedCalls();
    EXPECT_TRUE(r.recordedCalls().isEmpty());
}

TEST_F(Registry, CallsFromSeveralThreads) {
    r.setRecording(true);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        // The number t is captured by value because the loop changes it while the threads run.
        // Each thread has a session of its own, so the registry is the shared object under test.
        threads.emplace_back([this, t] {
            RawSession own;
            for (int i = 0; i < 100; ++i) {
                // Gives each call its own number: thread 0 sends 0 to 99 and thread 3 sends 3000
                // to 3099, so the ranges do not overlap.
                r.callFunction(QStringLiteral("ORVEK.PERMISSAO_EMPRESA"), own, {t * 1000 + i});
                // Changes overrides while other threads are calling. It targets another routine,
                // so the recorded calls are not affected.
                if (i % 10 == 0) r.setFixedResult(QStringLiteral("ORVEK_FIN.PKG_COMUM.VERSAO"), i);
            }
        });
    }
    // The recording is read after all threads have ended, so the count is final.
    for (auto& t : threads) t.join();
    const auto calls = r.recordedCalls();
    ASSERT_EQ(calls.size(), 400);
    QSet<int> seen;
    for (const auto& c : calls) seen.insert(c.args.value(0).toInt());
    // The size alone could hide one lost call and one recorded twice; 400 distinct arguments rule
    // that out.
    EXPECT_EQ(seen.size(), 400);
}

}  // namespace
}  // namespace hostdb::testing
