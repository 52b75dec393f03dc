#include "TestDatabase.h"

#include "hostdb/core/OracleError.h"

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace hostdb::test {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

class LockingTest : public HostDbTest {
  protected:
    void SetUp() override {
        conn().execute(QStringLiteral(
            "CREATE TABLE ORVEK_VEN.CONTADOR (ID NUMBER(5) PRIMARY KEY, N NUMBER(10))"));
        conn().execute(QStringLiteral("INSERT INTO ORVEK_VEN.CONTADOR VALUES (1, 0)"));
        conn().execute(QStringLiteral("INSERT INTO ORVEK_VEN.CONTADOR VALUES (2, 0)"));
    }
    static qlonglong counter(Connection& c, int id = 1) {
        return c
            .query(QStringLiteral("SELECT N FROM ORVEK_VEN.CONTADOR WHERE ID = :ID"),
                   {{QStringLiteral("ID"), id}})
            .rows[0][0]
            .toLongLong();
    }
    static qlonglong lockAndRead(Connection& c, const QString& lockClause = QString()) {
        return c
            .query(QStringLiteral("SELECT N FROM ORVEK_VEN.CONTADOR WHERE ID = 1 FOR UPDATE ") +
                   lockClause)
            .rows[0][0]
            .toLongLong();
    }
};

// The second session's FOR UPDATE waits while the first holds the row, then reads what the
// first committed; reading without FOR UPDATE never waits.
TEST_F(LockingTest, ForUpdateWaitsForTheHolderThenProceeds) {
    conn().beginTransaction();
    EXPECT_EQ(lockAndRead(conn()), 0);
    conn().execute(QStringLiteral("UPDATE ORVEK_VEN.CONTADOR SET N = 10 WHERE ID = 1"));

    std::atomic<qlonglong> seenByWaiter{-1};
    std::atomic<long long> waitedMs{-1};
    std::atomic<int> waiterError{0};
    std::atomic<bool> waiterStarted{false};
    std::thread waiter([&] {
        try {
            auto other = db.connect();
            // A plain read answers at once, with what is committed.
            const auto before = Clock::now();
            EXPECT_EQ(counter(*other), 0);
            EXPECT_LT(Clock::now() - before, 2s);
            other->beginTransaction();
            waiterStarted = true;
            const auto start = Clock::now();
            seenByWaiter = lockAndRead(*other);
            waitedMs =
                std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
            other->execute(QStringLiteral("UPDATE ORVEK_VEN.CONTADOR SET N = N + 1 WHERE ID = 1"));
            other->commit();
        } catch (const OracleError& e) {
            waiterError = e.code();
        }
    });
    while (!waiterStarted) std::this_thread::sleep_for(1ms);
    std::this_thread::sleep_for(400ms);
    conn().commit();
    waiter.join();

    EXPECT_EQ(waiterError, 0);
    EXPECT_GE(waitedMs, 300);
    EXPECT_EQ(seenByWaiter, 10);
    EXPECT_EQ(counter(conn()), 11);
}

// A session that cannot get the lock within its time-out gets ORA-00054 and keeps its own
// work; NOWAIT does not wait at all, WAIT n waits n seconds. An UPDATE waits as FOR UPDATE does.
TEST_F(LockingTest, ResourceBusyAfterTheLockTimeout) {
    conn().beginTransaction();
    lockAndRead(conn());

    auto other = db.connect();
    other->setLockTimeout(300ms);
    struct Case {
        const char* name;
        std::function<void()> attempt;
        std::chrono::milliseconds atLeast;
        std::chrono::milliseconds below;
    };
    const Case cases[] = {
        {"FOR UPDATE", [&] { lockAndRead(*other); }, 300ms, 5s},
        {"FOR UPDATE NOWAIT", [&] { lockAndRead(*other, QStringLiteral("NOWAIT")); }, 0ms, 250ms},
        {"FOR UPDATE WAIT 1", [&] { lockAndRead(*other, QStringLiteral("WAIT 1")); }, 1000ms, 6s},
        {"UPDATE",
         [&] {
             other->execute(QStringLiteral("UPDATE ORVEK_VEN.CONTADOR SET N = 5 WHERE ID = 2"));
         },
         300ms, 5s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        other->beginTransaction();
        const auto start = Clock::now();
        EXPECT_EQ(oracleErrorCode(c.attempt), 54);
        const auto waited = Clock::now() - start;
        EXPECT_GE(waited, c.atLeast);
        EXPECT_LT(waited, c.below);
        other->rollback();
    }
    conn().commit();
    // Free again: the same statements go through.
    other->beginTransaction();
    EXPECT_EQ(lockAndRead(*other, QStringLiteral("NOWAIT")), 0);
    other->execute(QStringLiteral("UPDATE ORVEK_VEN.CONTADOR SET N = 5 WHERE ID = 2"));
    other->commit();
    EXPECT_EQ(counter(conn(), 2), 5);
}

// Four sessions increment one counter at once, each in transactions that read and then
// update: through FOR UPDATE and a value written back, and through a plain read followed by
// N = N + 1. No increment is lost and none fails.
TEST_F(LockingTest, FourWritersReadThenUpdateOneCounter) {
    constexpr int kWriters = 4;
    constexpr int kRounds = 60;
    std::atomic<int> failures{0};
    std::atomic<int> firstError{0};
    std::vector<std::thread> writers;
    for (int w = 0; w < kWriters; ++w) {
        writers.emplace_back([&, w] {
            std::unique_ptr<Connection> c;
            try {
                c = db.connect();
            } catch (const OracleError& e) {
                ++failures;
                firstError = e.code();
                return;
            }
            for (int round = 0; round < kRounds; ++round) {
                try {
                    c->beginTransaction();
                    if ((round + w) % 2 == 0) {
                        const qlonglong n = lockAndRead(*c);
                        c->execute(QStringLiteral("UPDATE ORVEK_VEN.CONTADOR SET N = :N "
                                                  "WHERE ID = 1"),
                                   {{QStringLiteral("N"), n + 1}});
                    } else {
                        counter(*c);  // read first, as a screen does before saving
                        c->execute(
                            QStringLiteral("UPDATE ORVEK_VEN.CONTADOR SET N = N + 1 WHERE ID = 1"));
                    }
                    c->commit();
                } catch (const OracleError& e) {
                    ++failures;
                    firstError = e.code();
                    c->rollback();
                }
            }
        });
    }
    for (std::thread& t : writers) t.join();
    EXPECT_EQ(failures, 0) << "first error ORA-" << firstError;
    EXPECT_EQ(counter(conn()), kWriters * kRounds);
}

}  // namespace
}  // namespace hostdb::test
