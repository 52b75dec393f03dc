/*
 * Checks how a Database gets its connection and what follows from it. It can adopt a connection
 * the host already holds, which it leaves open when released, closed or destroyed, or open one of
 * its own from parameters, running AfterConnect each time. Queries reach it by pointer or by name,
 * through a registry that ignores case, and are closed when it gives up the connection. Further
 * tests cover transactions, read back from the statement log, and a database destroyed before its
 * query.
 */
#include "TestConnection.h"

#include "platform/data/DataErrors.h"

#include <QSqlQuery>

namespace platform::data::testing {
namespace {

using DatabaseAdoption = DataTest;

TEST_F(DatabaseAdoption, DatabasesAreFoundByNameWithoutCase) {
    EXPECT_EQ(Database::FindDatabase("DATA_BASE"), database_.get());
    EXPECT_EQ(Database::FindDatabase("data_base"), database_.get());
    EXPECT_EQ(Database::FindDatabase("Outro"), nullptr);
    {
        Database second("Login_Base");
        EXPECT_EQ(Database::FindDatabase("login_base"), &second);
    }
    // The destructor takes the name out of the registry, so a lookup cannot return a dead pointer.
    EXPECT_EQ(Database::FindDatabase("Login_Base"), nullptr);
}

TEST_F(DatabaseAdoption, AdoptingRunsNoConnectHandlerAndReleasingNeverClosesTheHost) {
    int connects = 0;
    Database lib("Lib_Base");
    lib.AfterConnect = [&connects](Database&) { ++connects; };
    lib.adopt(host_);
    EXPECT_TRUE(lib.Connected());
    EXPECT_EQ(connects, 0);
    Query q;
    q.SetDatabaseName("LIB_BASE");
    q.SQL().Add("SELECT COUNT(*) AS N FROM CLIENTE");
    q.Open();
    EXPECT_EQ(q.FieldByName("N").AsInteger(), 5);

    lib.release();
    EXPECT_FALSE(lib.Connected());
    EXPECT_FALSE(q.Active());  // its datasets were closed
    EXPECT_TRUE(host_.isOpen());
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM CLIENTE").toInt(), 5);

    // Adopt again, then destroy: the host's connection still serves.
    lib.adopt(host_);
    // The query kept its SQL and database name through the release, so it can be opened again as
    // it is.
    q.Open();
    EXPECT_EQ(connects, 0);
    lib.Close();
    EXPECT_TRUE(host_.isOpen());
    {
        Database temporary("Temp_Base");
        temporary.adopt(host_);
        Query open;
        open.SetDatabase(&temporary);
        open.SQL().Add("SELECT * FROM CLIENTE");
        open.Open();
    }
    EXPECT_TRUE(host_.isOpen());
    // Runs on the host's handle directly: isOpen alone would not show that the connection still
    // executes statements.
    QSqlQuery direct(host_);
    EXPECT_TRUE(direct.exec("UPDATE CLIENTE SET NOME = 'Ana' WHERE CODIGO = 1"));
    EXPECT_EQ(scalar("SELECT NOME FROM CLIENTE WHERE CODIGO = 1").toString(), "Ana");
}

TEST_F(DatabaseAdoption, AConnectionOfItsOwnRunsAfterConnectEachTime) {
    Database own("Login_Base");
    own.SetParams(ownConnectionParams(host_));
    own.Params().Add("DEFAULT COMPANY=3");
    QList<double> seen;
    own.AfterConnect = [&seen](Database& db) {
        // The handler runs with the connection already usable and the name registered, so a query
        // can find the database by name even before Open returns.
        Query q;
        q.SetDatabaseName("login_base");
        q.SQL().Add("SELECT :EMPRESA * 2 AS DOBRO FROM DUAL");
        q.ParamByName("EMPRESA").SetAsFloat(db.Params().Values("DEFAULT COMPANY").toDouble());
        q.Open();
        seen << q.FieldByName("DOBRO").AsFloat();
    };
    own.Open();
    EXPECT_TRUE(own.Connected());
    EXPECT_FALSE(own.adopted());
    EXPECT_EQ(own.connection().databaseName(), host_.databaseName());
    EXPECT_NE(own.connection().connectionName(), host_.connectionName());
    // The parameter text 3 is read as a number and doubled by the statement: 3 * 2 = 6.
    EXPECT_EQ(seen, QList<double>{6});
    own.Close();
    EXPECT_FALSE(own.Connected());
    own.SetConnected(true);
    EXPECT_EQ(seen.size(), 2);
    EXPECT_TRUE(host_.isOpen());
}

TEST_F(DatabaseAdoption, AnAfterConnectErrorEndsTheConnectionAttempt) {
    Database own("Login_Base");
    own.SetParams(ownConnectionParams(host_));
    own.AfterConnect = [](Database& db) {
        Query q;
        q.SetDatabase(&db);
        q.SQL().Add("SELECT * FROM TABELA_INEXISTENTE");
        q.Open();
    };
    // The handler's error passes out of Open, and the database does not stay connected.
    EXPECT_THROW(own.Open(), DatabaseError);
    EXPECT_FALSE(own.Connected());
}

TEST_F(DatabaseAdoption, AnUnknownDriverIsRefused) {
    Database own("Login_Base");
    own.SetParams({"DRIVER NAME=NO_SUCH_DRIVER", "SERVER NAME=x"});
    EXPECT_THROW(own.Open(), DataSetError);
    EXPECT_FALSE(own.Connected());
}

TEST_F(DatabaseAdoption, TransactionsCommitAndRollBack) {
    auto q = query("UPDATE CLIENTE SET LIMITE = :L WHERE CODIGO = 1");
    q->ParamByName("L").SetAsFloat(1);
    EXPECT_FALSE(database_->InTransaction());
    database_->StartTransaction();
    EXPECT_TRUE(database_->InTransaction());
    // A second start is refused but the running transaction stays open, so the rollback below
    // still undoes the update.
    EXPECT_THROW(database_->StartTransaction(), DataSetError);
    q->ExecSQL();
    database_->Rollback();
    EXPECT_FALSE(database_->InTransaction());
    EXPECT_DOUBLE_EQ(scalar("SELECT LIMITE FROM CLIENTE WHERE CODIGO = 1").toDouble(), 1500.5);
    database_->StartTransaction();
    q->ExecSQL();
    database_->Commit();
    EXPECT_DOUBLE_EQ(scalar("SELECT LIMITE FROM CLIENTE WHERE CODIGO = 1").toDouble(), 1);
    // Keeps just the transaction entries of the log; the refused second start left none.
    const QStringList steps = [&] {
        QStringList s;
        for (const LoggedStatement& e : log().entries())
            if (e.kind == LoggedStatement::Transaction) s << e.sql;
        return s;
    }();
    EXPECT_EQ(steps, (QStringList{"START TRANSACTION", "ROLLBACK", "START TRANSACTION", "COMMIT"}));
}

TEST_F(DatabaseAdoption, CloseDataSetsClosesEveryOpenQueryOfTheDatabase) {
    auto a = query("SELECT * FROM CLIENTE");
    auto b = query("SELECT CODIGO FROM CLIENTE");
    int closed = 0;
    b->AfterClose = [&closed](DataSet&) { ++closed; };
    a->Open();
    b->Open();
    EXPECT_EQ(database_->DataSetCount(), 2);
    database_->CloseDataSets();
    EXPECT_FALSE(a->Active());
    EXPECT_FALSE(b->Active());
    EXPECT_EQ(closed, 1);
    // The count covers open datasets, so it falls to 0 although both query objects still exist.
    EXPECT_EQ(database_->DataSetCount(), 0);
    EXPECT_TRUE(database_->Connected());
}

TEST_F(DatabaseAdoption, DestroyingTheDatabaseFirstLeavesQueriesClosedAndSafe) {
    auto q = query("SELECT * FROM CLIENTE");
    q->Open();
    // Destroys the database while the query is open on it. The query is closed, and opening it
    // again raises an error.
    database_.reset();
    EXPECT_FALSE(q->Active());
    EXPECT_THROW(q->Open(), DataSetError);
    EXPECT_TRUE(host_.isOpen());
}

}  // namespace
}  // namespace platform::data::testing
