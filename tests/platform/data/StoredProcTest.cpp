/*
 * Checks how a StoredProc turns its name and parameters into a PL/SQL block, and how values and
 * errors come back from a call. The text test needs no connection and is part of both builds. The
 * tests on the host engine, compiled only with ORVEK_DATA_TESTS_ON_HOSTDB, register a C++ handler
 * as a package procedure, call it through ExecProc and read the results from the same parameters.
 */
#include "TestConnection.h"

#include "platform/data/DataErrors.h"
#include "platform/data/StoredProc.h"

#ifdef ORVEK_DATA_TESTS_ON_HOSTDB
#include "hostdb/core/OracleError.h"
#include "hostdb/core/PackageRegistry.h"
#include "hostdb/driver/QtDriver.h"
#include "hostdb/engine/Connection.h"
#endif

namespace platform::data::testing {
namespace {

TEST(StoredProcText, CallsTheProcedureWithItsParametersInOrder) {
    StoredProc proc;
    proc.SetStoredProcName("ORVEK_VEN.ATUALIZA_HIST_CREDITO_CLIENTE");
    proc.Params().CreateParam(ftFloat, "P_CODIGO_CLIENTE", ptInput);
    proc.Params().CreateParam(ftFloat, "P_ATUALIZOU", ptInputOutput);
    proc.Params().CreateParam(ftFloat, "P_EMPRESA_LOCAL", ptInput);
    // Arguments follow the order of creation, and the block does not show their direction: the
    // input-output one looks like the others.
    EXPECT_EQ(proc.statementText(),
              "BEGIN ORVEK_VEN.ATUALIZA_HIST_CREDITO_CLIENTE(:P_CODIGO_CLIENTE, :P_ATUALIZOU, "
              ":P_EMPRESA_LOCAL); END;");

    StoredProc function;
    function.SetStoredProcName("ORVEK.PKG_ORVEK.GET_EMPRESA");
    // A ptResult parameter goes to the left of the assignment. With no other parameters the call
    // has no parentheses at all.
    function.Params().CreateParam(ftFloat, "RESULT", ptResult);
    EXPECT_EQ(function.statementText(), "BEGIN :RESULT := ORVEK.PKG_ORVEK.GET_EMPRESA; END;");

    // The name becomes statement text: anything but a dotted name is refused.
    for (const char* bad : {"X; DROP TABLE Y", "A.B.C.D", "", "P(1)"}) {
        SCOPED_TRACE(bad);
        StoredProc wrong;
        wrong.SetStoredProcName(bad);
        // Setting the bad name is accepted; the error comes when the text is built. Two and three
        // dotted parts passed above, but four parts or an empty name do not.
        EXPECT_THROW(wrong.statementText(), DataSetError);
    }
}

#ifdef ORVEK_DATA_TESTS_ON_HOSTDB

class StoredProcOnHost : public DataTest {
  protected:
    // The registry belongs to the engine connection behind host_, which database_ has adopted, so
    // a routine added here can be called by a StoredProc on that database.
    hostdb::PackageRegistry& routines() { return hostdb::connectionOf(host_)->packages(); }
};

TEST_F(StoredProcOnHost, ReadsOutputAndInputOutputValuesBack) {
    QVariantList received;
    routines().addProcedure("ORVEK_VEN.TESTE_HIST_CREDITO",
                            [&received](hostdb::Session&, QVariantList& args) {
                                // Copied before the handler writes to args, so received keeps the
                                // values as they were passed in.
                                received = args;
                                args[1] = 1;                        // IN OUT
                                args[3] = args[0].toDouble() * 10;  // OUT
                            });
    StoredProc proc;
    proc.SetDatabaseName("DATA_BASE");
    proc.SetStoredProcName("ORVEK_VEN.TESTE_HIST_CREDITO");
    proc.Params().CreateParam(ftFloat, "P_CODIGO_CLIENTE", ptInput).SetAsFloat(42);
    proc.Params().CreateParam(ftFloat, "P_ATUALIZOU", ptInputOutput).SetAsFloat(0);
    proc.Params().CreateParam(ftFloat, "P_EMPRESA_LOCAL", ptInput).SetAsFloat(1);
    proc.Params().CreateParam(ftFloat, "P_TOTAL", ptOutput);
    proc.ExecProc();
    // P_TOTAL was never given a value, yet it takes its place as the fourth argument: an output
    // parameter needs none.
    ASSERT_EQ(received.size(), 4);
    EXPECT_DOUBLE_EQ(received[0].toDouble(), 42);
    EXPECT_DOUBLE_EQ(received[2].toDouble(), 1);
    EXPECT_DOUBLE_EQ(proc.ParamByName("P_ATUALIZOU").AsFloat(), 1);
    // The handler wrote 42 * 10 = 420 into the fourth argument.
    EXPECT_DOUBLE_EQ(proc.ParamByName("p_total").AsFloat(), 420);
    const LoggedStatement sent = log().statements().last();
    EXPECT_EQ(sent.sql, proc.statementText());
    EXPECT_DOUBLE_EQ(sent.param("P_CODIGO_CLIENTE").toDouble(), 42);
}

TEST_F(StoredProcOnHost, AnApplicationErrorKeepsItsCodeAndText) {
    // The error is thrown inside the engine and has to leave ExecProc as a DatabaseError with the
    // same number, its text now led by the ORA- code.
    routines().addProcedure("ORVEK_VEN.TESTE_RECUSA", [](hostdb::Session&, QVariantList&) {
        throw hostdb::OracleError(20001, "Cliente bloqueado");
    });
    StoredProc proc;
    proc.SetDatabaseName("Data_Base");
    proc.SetStoredProcName("ORVEK_VEN.TESTE_RECUSA");
    try {
        proc.ExecProc();
        FAIL() << "no error";
    } catch (const DatabaseError& e) {
        EXPECT_EQ(e.errorCode(), 20001);
        EXPECT_TRUE(e.Message().startsWith("ORA-20001: Cliente bloqueado"))
            << e.Message().toStdString();
    }
}

#endif

}  // namespace
}  // namespace platform::data::testing
