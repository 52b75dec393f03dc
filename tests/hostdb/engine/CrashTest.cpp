#include "TestDatabase.h"

#include "hostdb/core/OracleError.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <iostream>

namespace hostdb::test {
namespace {

// What a database copy holds after a writer was killed: the probe rows of both schemas.
struct Outcome {
    qlonglong ven = -1;
    qlonglong fin = -1;
};

Outcome probeRows(const QString& directory) {
    // Opening checks every file (quick_check) and rolls back what a hot journal holds.
    auto connection =
        Connection::open(directory, TestCredentials::user(), TestCredentials::password());
    enableUserRole(*connection);
    Outcome outcome;
    outcome.ven = connection->query(QStringLiteral("SELECT COUNT(*) FROM ORVEK_VEN.CRASH_PROBE"))
                      .rows[0][0]
                      .toLongLong();
    outcome.fin = connection->query(QStringLiteral("SELECT COUNT(*) FROM ORVEK_FIN.CRASH_PROBE"))
                      .rows[0][0]
                      .toLongLong();
    return outcome;
}

void copyDatabase(const QString& from, const QString& to) {
    const QDir source(from);
    for (const QString& name : source.entryList(QDir::Files))
        ASSERT_TRUE(QFile::copy(source.filePath(name), QDir(to).filePath(name)));
}

// A transaction that wrote to two schema files, killed before each change it makes to a file
// (every journal and data write, sync, truncation and deletion of its commit), leaves after
// reopening both rows or neither; the run that is not killed leaves both.
TEST(CrashTest, TwoSchemaCommitKilledAtEachWriteIsWholeOrAbsent) {
    TestDatabase db;
    db.conn().execute(QStringLiteral("CREATE TABLE ORVEK_VEN.CRASH_PROBE (ID NUMBER(5))"));
    db.conn().execute(QStringLiteral("CREATE TABLE ORVEK_FIN.CRASH_PROBE (ID NUMBER(5))"));

    int killed = 0;
    int whole = 0;
    int absent = 0;
    long changesOfTheCommit = -1;
    for (long killAt = 1; killAt < 1000 && changesOfTheCommit < 0; ++killAt) {
        SCOPED_TRACE("killed at change " + std::to_string(killAt));
        QTemporaryDir copy;
        ASSERT_TRUE(copy.isValid());
        copyDatabase(db.directory(), copy.path());

        QProcess writer;
        writer.start(QStringLiteral(HOSTDB_CRASH_WRITER), {copy.path(), QString::number(killAt)});
        ASSERT_TRUE(writer.waitForFinished(60000));
        if (writer.exitStatus() == QProcess::NormalExit) {
            ASSERT_EQ(writer.exitCode(), 0) << writer.readAllStandardError().toStdString();
            changesOfTheCommit = writer.readAllStandardOutput().trimmed().toLong();
        } else {
            ++killed;
        }

        const Outcome outcome = probeRows(copy.path());
        EXPECT_EQ(outcome.ven, outcome.fin) << "one schema committed, the other not";
        if (outcome.ven == 1 && outcome.fin == 1) ++whole;
        if (outcome.ven == 0 && outcome.fin == 0) ++absent;
        if (changesOfTheCommit >= 0) {
            EXPECT_EQ(outcome.ven, 1);
        }
    }
    // The writer got through once it was no longer killed, after being killed at each of its
    // changes; kills before the commit point undid both rows, kills after it kept both.
    std::cout << "commit made " << changesOfTheCommit << " changes; killed " << killed
              << " times: " << absent << " left neither row, " << whole - 1 << " both\n";
    EXPECT_GT(changesOfTheCommit, 10);
    EXPECT_EQ(killed, changesOfTheCommit);
    EXPECT_GT(absent, 0);
    EXPECT_GT(whole, 1);
    EXPECT_EQ(whole + absent, killed + 1);
}

}  // namespace
}  // namespace hostdb::test
