/*
 * Checks how a database folder is created, opened and refused, down to the files on disk. The
 * fixture copies a test database into a temporary folder; a test then loosens, removes or
 * overwrites files in that copy, and openError() tries to open the result and hands back the error
 * text, which is empty when the opening went well. Where a file is missing or damaged, the error
 * has to name it. One test turns the copy into an older layout and follows its sequences through
 * several openings.
 */
#include "TestDatabase.h"

#include "hostdb/core/OracleError.h"
#include "hostdb/engine/DatabaseFiles.h"
#include "hostdb/engine/SchemaNames.h"
#include "hostdb/engine/SqliteStatement.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sqlite3.h>
#include <sys/stat.h>

namespace hostdb::test {
namespace {

// The mask keeps the permission bits with setuid, setgid and sticky, and drops the file type. When
// stat fails the test is marked failed and the result is 0, because `info` starts zeroed.
mode_t modeOf(const QString& path) {
    struct stat info {};
    EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0) << path.toStdString();
    return info.st_mode & 07777;
}

// A copy of the test database in a folder of its own, for damaging.
class FilesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        // A subfolder rather than the temporary folder itself, so that tests can put further
        // folders beside the copy.
        directory = QDir(dir.path()).filePath(QStringLiteral("db"));
        QDir().mkpath(directory);
        const QDir source(db.directory());
        for (const QString& name : source.entryList(QDir::Files))
            ASSERT_TRUE(QFile::copy(source.filePath(name), QDir(directory).filePath(name)));
    }
    QString file(const QString& name) const { return QDir(directory).filePath(name); }
    // The connection is dropped at once, so a test can change the files again afterwards.
    QString openError() const {
        return oracleErrorText([&] {
            Connection::open(directory, TestCredentials::user(), TestCredentials::password());
        });
    }

    TestDatabase db;
    QTemporaryDir dir;
    QString directory;
};

TEST_F(FilesTest, NewDatabaseIsReadableByItsOwnerOnly) {
    // Neither `nova` nor `base` exists yet, so the opening has to create the path as well.
    const QString fresh = QDir(dir.path()).filePath(QStringLiteral("nova/base"));
    // The umask belongs to the whole process, so it is put back right after the opening. At 0 it
    // masks nothing, and the modes below must come from the database code itself.
    const mode_t previousMask = ::umask(0);  // even a lax umask gets owner-only files
    Database::open(fresh, Database::OpenMode::CreateWhenEmpty);
    ::umask(previousMask);
    EXPECT_EQ(modeOf(fresh), 0700u);
    const QStringList files = QDir(fresh).entryList(QDir::Files);
    EXPECT_EQ(files.size(), schemaNames().size() + 3);  // schemas, catalog, main, sequences
    for (const QString& name : files) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(modeOf(QDir(fresh).filePath(name)), 0600u);
    }
}

TEST_F(FilesTest, ExistingFilesAreMadeOwnerOnlyWhenOpened) {
    ::chmod(QFile::encodeName(directory).constData(), 0755);
    ::chmod(QFile::encodeName(file(QStringLiteral("HOSTDB_CATALOG.sqlite"))).constData(), 0644);
    ::chmod(QFile::encodeName(file(QStringLiteral("ORVEK_VEN.sqlite"))).constData(), 0666);
    // This opening is what tightens the modes, so it has to come before the checks.
    EXPECT_EQ(openError(), QString());
    EXPECT_EQ(modeOf(directory), 0700u);
    EXPECT_EQ(modeOf(file(QStringLiteral("HOSTDB_CATALOG.sqlite"))), 0600u);
    EXPECT_EQ(modeOf(file(QStringLiteral("ORVEK_VEN.sqlite"))), 0600u);
}

TEST_F(FilesTest, MissingFileIsAnErrorNamingIt) {
    // Tries one schema file, then the catalog, then the sequences. Renaming the file away and
    // back, instead of deleting it, gives each turn a complete database with just one file
    // missing.
    for (const char* name :
         {"ORVEK_FIN.sqlite", "HOSTDB_CATALOG.sqlite", "HOSTDB_SEQUENCES.sqlite"}) {
        SCOPED_TRACE(name);
        const QString path = file(QString::fromLatin1(name));
        ASSERT_TRUE(QFile::rename(path, path + QStringLiteral(".away")));
        const QString error = openError();
        EXPECT_TRUE(error.startsWith(QStringLiteral("ORA-01157"))) << error.toStdString();
        EXPECT_TRUE(error.contains(path)) << error.toStdString();
        // SQLite creates a missing file when it is opened for creation; an empty file here would
        // hide the loss at the next opening.
        EXPECT_FALSE(QFileInfo::exists(path)) << "made again empty";
        ASSERT_TRUE(QFile::rename(path + QStringLiteral(".away"), path));
    }
    // With the files back in place the database opens again, so the failed attempts left nothing
    // behind that blocks it.
    EXPECT_EQ(openError(), QString());
    // A folder that holds no database is no database either, and stays empty.
    const QString empty = QDir(dir.path()).filePath(QStringLiteral("vazia"));
    QDir().mkpath(empty);
    const QString error = oracleErrorText(
        [&] { Connection::open(empty, TestCredentials::user(), TestCredentials::password()); });
    EXPECT_TRUE(error.startsWith(QStringLiteral("ORA-01157"))) << error.toStdString();
    EXPECT_TRUE(QDir(empty).isEmpty());
}

// Works on a single file directly through SQLite, past the database's own opening checks, and
// closes it so that a later opening finds it free.
void runOn(const QString& path, const QString& script) {
    sqlite3* handle = openDatabaseFile(path, false);
    SqliteStatement::execScript(handle, script);
    sqlite3_close(handle);
}

// A database made when each schema's file kept its own sequences: they move to the sequence
// file when it is first opened, once; after that the sequence file is needed like the others.
TEST_F(FilesTest, SequencesOfAnOlderLayoutMoveToTheirOwnFileOnce) {
    // The pattern also takes side files that share the name, such as a journal.
    for (const QString& name : QDir(directory).entryList({QStringLiteral("HOSTDB_SEQUENCES*")}))
        ASSERT_TRUE(QFile::remove(file(name)));
    // Setting the catalog's version to 0 marks the copy as the older layout.
    runOn(file(QStringLiteral("HOSTDB_CATALOG.sqlite")),
          QStringLiteral("PRAGMA user_version = 0;"));
    // Last number 40 with a step of 2: the first NEXTVAL must give 42.
    runOn(file(QStringLiteral("ORVEK_VEN.sqlite")),
          QStringLiteral("CREATE TABLE HOSTDB_SEQUENCE(NAME TEXT PRIMARY KEY COLLATE NOCASE, "
                         "LAST_NUMBER INTEGER NOT NULL, INCREMENT_BY INTEGER NOT NULL DEFAULT 1);"
                         "INSERT INTO HOSTDB_SEQUENCE VALUES ('SQ_ANTIGA', 40, 2);"));
    // Opens a new connection for each call, so each number has to have been stored on disk by the
    // one before.
    const auto next = [&] {
        auto c = Connection::open(directory, TestCredentials::user(), TestCredentials::password());
        return c->query(QStringLiteral("SELECT ORVEK_VEN.SQ_ANTIGA.NEXTVAL FROM DUAL"))
            .rows.value(0)
            .value(0)
            .toLongLong();
    };
    EXPECT_EQ(next(), 42);
    // Had the second opening moved the sequence again from the schema file, it would start from 40
    // and give 42 once more.
    EXPECT_EQ(next(), 44);
    // After the drop, a repeated move would bring the sequence back; ORA-02289 shows that it stays
    // gone.
    Connection::open(directory, TestCredentials::user(), TestCredentials::password())
        ->execute(QStringLiteral("DROP SEQUENCE ORVEK_VEN.SQ_ANTIGA"));
    EXPECT_TRUE(oracleErrorText([&] { next(); }).startsWith(QStringLiteral("ORA-02289")))
        << "moved once, not again at a later opening";
    EXPECT_TRUE(QFileInfo::exists(file(QStringLiteral("HOSTDB_SEQUENCES.sqlite"))));
    // Once the move is done, a missing sequence file is an error and no longer a reason to move
    // anything.
    ASSERT_TRUE(QFile::remove(file(QStringLiteral("HOSTDB_SEQUENCES.sqlite"))));
    const QString error = openError();
    EXPECT_TRUE(error.startsWith(QStringLiteral("ORA-01157"))) << error.toStdString();
    EXPECT_TRUE(error.contains(QStringLiteral("HOSTDB_SEQUENCES.sqlite"))) << error.toStdString();
}

TEST_F(FilesTest, DamagedFileIsReportedByName) {
    const QString path = file(QStringLiteral("ORVEK_VEN.sqlite"));
    QFile damaged(path);
    ASSERT_TRUE(damaged.open(QIODevice::ReadWrite));
    // More than 8192 bytes means that the second 4096-byte block, bytes 4096 to 8191, lies wholly
    // inside the file.
    ASSERT_GT(damaged.size(), 8192);
    // Scribble over the second page (a b-tree page of the schema).
    damaged.seek(4096);
    // The first block with SQLite's file header stays intact, so the damage shows only when the
    // pages themselves are checked.
    damaged.write(QByteArray(4096, '\x5a'));
    damaged.close();
    const QString error = openError();
    EXPECT_TRUE(error.startsWith(QStringLiteral("ORA-01578"))) << error.toStdString();
    EXPECT_TRUE(error.contains(path)) << error.toStdString();
}

TEST_F(FilesTest, FileThatIsNoDatabaseIsReportedByName) {
    const QString path = file(QStringLiteral("ORVEK_RH.sqlite"));
    QFile garbage(path);
    // Unlike the damaged file above, this one loses its SQLite header too, yet it must be reported
    // with the same code and its path.
    ASSERT_TRUE(garbage.open(QIODevice::WriteOnly | QIODevice::Truncate));
    garbage.write(QByteArray(8192, 'x'));
    garbage.close();
    const QString error = openError();
    EXPECT_TRUE(error.startsWith(QStringLiteral("ORA-01578"))) << error.toStdString();
    EXPECT_TRUE(error.contains(path)) << error.toStdString();
}

}  // namespace
}  // namespace hostdb::test
