// hostdb-sql as a user runs it: a folder that holds no database is refused, changes wait in a
// transaction until COMMIT or ROLLBACK, and leaving the shell keeps them.

#include "TestDatabase.h"

#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace hostdb::test {
namespace {

// What one run of the program left behind. An exit code of -1 means that it did not end normally,
// so a crash cannot pass for an exit code of 0 or 1.
struct ShellRun {
    int exitCode = -1;
    QString output;
    QString errorOutput;
};

// Runs the real program on the directory, feeds it the whole input at once and waits for it to
// end. The user, password and role password travel through the environment, on top of the
// inherited one, so they do not appear among the arguments.
ShellRun runShell(const QString& directory, const QString& input, const QStringList& extra = {}) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOSTDB_USER"), TestCredentials::user());
    env.insert(QStringLiteral("HOSTDB_PASSWORD"), TestCredentials::password());
    // As an installation's settings hold it: the shell enables the role ORVEK_USER with it.
    env.insert(QStringLiteral("HOSTDB_ROLE_PASSWORD"), TestCredentials::rolePassword());
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(HOSTDB_SQL_PROGRAM), QStringList{directory} + extra);
    // EXPECT and not ASSERT, since ASSERT needs a function that returns void.
    EXPECT_TRUE(process.waitForStarted(30000));
    process.write(input.toUtf8());
    // Signals the end of the input. Scripts without exit depend on it: the shell would otherwise
    // go on waiting for statements until the time limit below.
    process.closeWriteChannel();
    EXPECT_TRUE(process.waitForFinished(60000));
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

// Counts through a connection of its own, so it shows what another session sees and not what the
// shell still holds pending. value(0) falls back to a default for a missing row or column, which
// makes the count 0.
int orderCount(TestDatabase& db) {
    Binds binds;
    const ResultSet result =
        db.connect()->run(QStringLiteral("SELECT COUNT(*) FROM ORVEK_VEN.ITEM_PEDIDO_LOTE"), binds);
    return result.rows.value(0).value(0).toInt();
}

TEST(ShellTest, AFolderWithoutADatabaseIsRefused) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const QString& folder :
         {dir.filePath(QStringLiteral("missing")), dir.path() /* exists, but empty */}) {
        SCOPED_TRACE(folder.toStdString());
        // The query would print a result if it ran, so the empty output below shows that the
        // folder is refused before any statement is executed.
        const ShellRun run = runShell(folder, QStringLiteral("SELECT 1 FROM DUAL;\n"));
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.errorOutput.trimmed(),
                  QStringLiteral("no database at %1; use --create-sample to make one").arg(folder));
        EXPECT_TRUE(run.output.isEmpty());
    }
    // Looks at the disk as well as the message: the missing folder must not have been made, and
    // the empty one must hold no files.
    EXPECT_FALSE(QDir(dir.filePath(QStringLiteral("missing"))).exists())
        << "nothing is created for a refused folder";
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

TEST(ShellTest, RollbackUndoesAndCommitKeepsChanges) {
    struct Case {
        const char* name;
        QString script;
        QString lastMessage;  // what the shell says to the ending statement
        bool deleted;         // the orders are gone for another session afterwards
    };
    const QString remove = QStringLiteral("DELETE FROM ORVEK_VEN.ITEM_PEDIDO_LOTE;\n");
    // The two cases without a final statement expect no message, only the committed result. In the
    // last case ROLLBACK reports success but has nothing left to undo, so the rows stay deleted.
    const std::vector<Case> cases = {
        {"ROLLBACK undoes the deletes", remove + QStringLiteral("ROLLBACK;\n"),
         QStringLiteral("Rollback complete."), false},
        {"COMMIT keeps them", remove + QStringLiteral("COMMIT;\n"),
         QStringLiteral("Commit complete."), true},
        {"leaving commits them", remove + QStringLiteral("exit\n"), QString(), true},
        {"the end of the input commits them", remove, QString(), true},
        {"only what follows the last COMMIT is undone",
         remove + QStringLiteral("COMMIT;\nROLLBACK;\n"), QStringLiteral("Rollback complete."),
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new database for each case, because most of them commit the delete and would leave the
        // next one without rows.
        TestDatabase db;
        // Without rows at the start, a count of 0 afterwards would prove nothing about the delete.
        ASSERT_GT(orderCount(db), 0);
        const ShellRun run = runShell(db.directory(), c.script);
        EXPECT_EQ(run.exitCode, 0) << run.errorOutput.toStdString();
        EXPECT_TRUE(run.output.contains(QStringLiteral("row(s) affected.")))
            << run.output.toStdString();
        if (!c.lastMessage.isEmpty()) {
            EXPECT_TRUE(run.output.trimmed().endsWith(c.lastMessage)) << run.output.toStdString();
        }
        // Read after the shell process has ended, so it tests what was really kept. A case passes
        // when an empty table and the deleted flag agree, in either direction.
        EXPECT_EQ(orderCount(db) == 0, c.deleted) << run.output.toStdString();
    }
}

TEST(ShellTest, TheShellSeesItsOwnPendingChanges) {
    TestDatabase db;
    const int before = orderCount(db);
    ASSERT_GT(before, 0);
    // The shell's own query sees its pending delete; after ROLLBACK the rows are back.
    const ShellRun run = runShell(
        db.directory(), QStringLiteral("DELETE FROM ORVEK_VEN.ITEM_PEDIDO_LOTE;\n"
                                       "SELECT COUNT(*) AS N FROM ORVEK_VEN.ITEM_PEDIDO_LOTE;\n"
                                       "ROLLBACK;\n"
                                       "SELECT COUNT(*) AS N FROM ORVEK_VEN.ITEM_PEDIDO_LOTE;\n"));
    EXPECT_EQ(run.exitCode, 0) << run.errorOutput.toStdString();
    // Keeps only lines made of digits, which drops the header, the dashes and the row messages.
    // The column is as wide as the longer of N and its value, so the counts carry no padding and
    // compare directly with 0 and the starting count.
    const QStringList counts = run.output.split(QLatin1Char('\n'))
                                   .filter(QRegularExpression(QStringLiteral("^\\s*\\d+$")));
    EXPECT_EQ(counts, (QStringList{QStringLiteral("0"), QString::number(before)}))
        << run.output.toStdString();
    EXPECT_EQ(orderCount(db), before);
}

}  // namespace
}  // namespace hostdb::test
