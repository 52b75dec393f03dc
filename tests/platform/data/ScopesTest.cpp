/*
 * Tests two helpers that have to leave the database or the cursor in a known state even when an
 * exception passes through them. The transaction tests rename a client inside a TransactionScope,
 * leave it by Commit or by a throw, then compare the stored name and the logged transaction steps.
 * The walk test counts scroll and link notifications while walkRowsQuietly visits the rows, and
 * checks the cursor afterwards.
 */
#include "TestConnection.h"
#include "platform/data/DataErrors.h"
#include "platform/data/DataSource.h"
#include "platform/data/QuietWalk.h"
#include "platform/data/TransactionScope.h"

#include <stdexcept>

namespace platform::data::testing {
namespace {

using Joined = TransactionScope::Joined;

class TransactionScopeTest : public DataTest {
  protected:
    // Goes through a Query on the fixture's Database, so the update belongs to whatever
    // transaction that database has open.
    void rename(int code, const QString& name) {
        auto q = query(QStringLiteral("UPDATE CLIENTE SET NOME = :NOME WHERE CODIGO = :CODIGO"));
        q->ParamByName("NOME").SetAsString(name);
        q->ParamByName("CODIGO").SetAsInteger(code);
        q->ExecSQL();
    }
    QString nameOf(int code) {
        return scalar(QStringLiteral("SELECT NOME FROM CLIENTE WHERE CODIGO = %1").arg(code))
            .toString();
    }
    // Keeps the log entries of kind Transaction in their order and drops the updates, so a test
    // can compare the exact sequence, such as START TRANSACTION, COMMIT.
    QStringList transactionSteps() {
        QStringList steps;
        for (const LoggedStatement& entry : log().entries())
            if (entry.kind == LoggedStatement::Transaction) steps << entry.sql;
        return steps;
    }
};

TEST_F(TransactionScopeTest, StartsAndCommitsATransactionOfItsOwn) {
    log().clear();
    {
        TransactionScope transaction(*database_);
        EXPECT_TRUE(transaction.Started());
        EXPECT_TRUE(database_->InTransaction());
        rename(1, "Ana");
        transaction.Commit();
    }
    // The block has ended, so the scope's destructor has run. After Commit it must not add a
    // ROLLBACK, which the step list below would show.
    EXPECT_FALSE(database_->InTransaction());
    EXPECT_EQ(nameOf(1), "Ana");
    EXPECT_EQ(transactionSteps(), (QStringList{"START TRANSACTION", "COMMIT"}));
}

// An error unwinding the scope rolls its work back; the caller sees the error itself.
TEST_F(TransactionScopeTest, AnErrorRollsBackAndIsTheOneReported) {
    const QString before = nameOf(1);
    int afterRollback = 0;
    try {
        TransactionScope transaction(*database_);
        // This hook throws while the DataSetError is already unwinding the stack. The scope has to
        // catch that second exception itself: one that escaped a destructor at this point would
        // end the process through std::terminate.
        transaction.AfterRollback = [&] {
            ++afterRollback;
            throw std::runtime_error("the undo failed too");
        };
        rename(1, "Ana");
        throw DataSetError(QStringLiteral("the save failed"));
    } catch (const DataSetError& e) {
        EXPECT_EQ(e.Message(), "the save failed");
    }
    EXPECT_EQ(afterRollback, 1);
    EXPECT_FALSE(database_->InTransaction());
    EXPECT_EQ(nameOf(1), before);
    EXPECT_EQ(transactionSteps().last(), "ROLLBACK");
}

// A transaction the caller opened is the caller's: the scope neither commits nor rolls it back
// unless it takes it over.
TEST_F(TransactionScopeTest, AJoinedTransactionIsLeftToItsOpenerUnlessTakenOver) {
    // One row for each pairing of join mode and outcome. openAfter tells whether the caller's
    // transaction is still open once the scope is gone. lastStep is compared for the taken-over
    // cases; for the others the step list has to be empty.
    struct Case {
        Joined joined;
        bool fails;
        bool openAfter;
        const char* lastStep;
    };
    const Case cases[] = {
        {Joined::LeftToItsOpener, false, true, "START TRANSACTION"},
        {Joined::LeftToItsOpener, true, true, "START TRANSACTION"},
        {Joined::TakenOver, false, false, "COMMIT"},
        {Joined::TakenOver, true, false, "ROLLBACK"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "taken over " << (c.joined == Joined::TakenOver) << ", fails " << c.fails);
        const QString before = nameOf(2);
        database_->StartTransaction();
        // Clearing after StartTransaction leaves only the steps that the scope itself causes.
        log().clear();
        int afterRollback = 0;
        try {
            TransactionScope transaction(*database_, c.joined);
            EXPECT_FALSE(transaction.Started());
            transaction.AfterRollback = [&] { ++afterRollback; };
            rename(2, "Bruno Joined");
            // The throw skips Commit. AfterRollback is then expected to run once in both modes,
            // even where the transaction stays open for its opener.
            if (c.fails) throw DataSetError(QStringLiteral("the save failed"));
            transaction.Commit();
        } catch (const DataSetError&) {
        }
        EXPECT_EQ(database_->InTransaction(), c.openAfter);
        EXPECT_EQ(afterRollback, c.fails ? 1 : 0);
        const QStringList steps = transactionSteps();
        if (c.joined == Joined::LeftToItsOpener) {
            EXPECT_TRUE(steps.isEmpty()) << steps.join(", ").toStdString();
            // The rename is still pending in the caller's transaction, also when the scope was
            // committed, so this rollback brings the old name back before it is compared.
            database_->Rollback();
        } else {
            EXPECT_EQ(steps, QStringList{QString::fromLatin1(c.lastStep)});
        }
        EXPECT_EQ(nameOf(2), c.joined == Joined::TakenOver && !c.fails ? "Bruno Joined" : before);
        // Resets the row for the next case, which matters after the taken-over commit, where the
        // new name was really stored.
        rename(2, before);
    }
}

// Walking the rows tells neither the data-aware controls nor the scroll handlers, and the
// cursor goes back to its row, also when the walk fails.
using QuietWalkTest = DataTest;

TEST_F(QuietWalkTest, TellsNobodyAndPutsTheCursorBack) {
    auto clientes = query(QStringLiteral("SELECT CODIGO FROM CLIENTE ORDER BY CODIGO"));
    clientes->Open();
    DataSource source(clientes.get());
    DataLink link;
    int refreshes = 0;
    link.onDataChanged = [&] { ++refreshes; };
    link.SetDataSource(&source);
    int scrolls = 0;
    clientes->BeforeScroll = [&](DataSet&) { ++scrolls; };
    clientes->AfterScroll = [&](DataSet&) { ++scrolls; };
    // Starting on row 3 proves that the walk begins at the first row and returns afterwards. The
    // counters are reset because this move may itself have raised them.
    clientes->SetRecNo(3);
    scrolls = 0;
    refreshes = 0;

    QList<int> codes;
    walkRowsQuietly(*clientes, [&] {
        EXPECT_TRUE(clientes->ControlsDisabled());
        codes << static_cast<int>(clientes->FieldByName("CODIGO").AsInteger());
    });
    EXPECT_EQ(codes, (QList<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(scrolls, 0);
    EXPECT_EQ(clientes->RecNo(), 3);
    EXPECT_FALSE(clientes->ControlsDisabled());

    // The walk stops on row 4, so finding the cursor on row 3 afterwards shows that it was put
    // back and did not just stay where the error struck.
    EXPECT_THROW(walkRowsQuietly(*clientes,
                                 [&] {
                                     if (clientes->RecNo() == 4)
                                         throw DataSetError(QStringLiteral("stop"));
                                 }),
                 DataSetError);
    EXPECT_EQ(clientes->RecNo(), 3);
    EXPECT_FALSE(clientes->ControlsDisabled());
    EXPECT_EQ(scrolls, 0);

    // The handlers are back: the next move is heard again.
    clientes->Next();
    // A single Next raises BeforeScroll and AfterScroll, and each adds one.
    EXPECT_EQ(scrolls, 2);
    EXPECT_GT(refreshes, 0);
}

}  // namespace
}  // namespace platform::data::testing
