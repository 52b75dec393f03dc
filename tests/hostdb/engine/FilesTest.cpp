#include "TestDatabase.h"

#include "hostdb/core/OracleError.h"
#include "hostdb/engine/SchemaNames.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/stat.h>

namespace hostdb::test {
namespace {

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
        directory = QDir(dir.path()).filePath(QStringLiteral("db"));
        QDir().mkpath(directory);
        const QDir source(db.directory());
        for (const QString& name : source.entryList(QDir::Files))
            ASSERT_TRUE(QFile::copy(source.filePath(name), QDir(directory).filePath(name)));
    }
    QString file(const QString& name) const { return QDir(directory).filePath(name); }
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
    const QString fresh = QDir(dir.path()).filePath(QStringLiteral("nova/base"));
    const mode_t previousMask = ::umask(0);  // even a lax umask gets owner-only files
    Database::open(fresh, Database::OpenMode::CreateWhenEmpty);
    ::umask(previousMask);
    EXPECT_EQ(modeOf(fresh), 0700u);
    const QStringList files = QDir(fresh).entryList(QDir::Files);
    EXPECT_EQ(files.size(), schemaNames().size() + 2);  // schemas, catalog, main
    for (const QString& name : files) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(modeOf(QDir(fresh).filePath(name)), 0600u);
    }
}

TEST_F(FilesTest, ExistingFilesAreMadeOwnerOnlyWhenOpened) {
    ::chmod(QFile::encodeName(directory).constData(), 0755);
    ::chmod(QFile::encodeName(file(QStringLiteral("HOSTDB_CATALOG.sqlite"))).constData(), 0644);
    ::chmod(QFile::encodeName(file(QStringLiteral("ORVEK_VEN.sqlite"))).constData(), 0666);
    EXPECT_EQ(openError(), QString());
    EXPECT_EQ(modeOf(directory), 0700u);
    EXPECT_EQ(modeOf(file(QStringLiteral("HOSTDB_CATALOG.sqlite"))), 0600u);
    EXPECT_EQ(modeOf(file(QStringLiteral("ORVEK_VEN.sqlite"))), 0600u);
}

TEST_F(FilesTest, MissingFileIsAnErrorNamingIt) {
    for (const char* name : {"ORVEK_FIN.sqlite", "HOSTDB_CATALOG.sqlite"}) {
        SCOPED_TRACE(name);
        const QString path = file(QString::fromLatin1(name));
        ASSERT_TRUE(QFile::rename(path, path + QStringLiteral(".away")));
        const QString error = openError();
        EXPECT_TRUE(error.startsWith(QStringLiteral("ORA-01157"))) << error.toStdString();
        EXPECT_TRUE(error.contains(path)) << error.toStdString();
        EXPECT_FALSE(QFileInfo::exists(path)) << "made again empty";
        ASSERT_TRUE(QFile::rename(path + QStringLiteral(".away"), path));
    }
    EXPECT_EQ(openError(), QString());
    // A folder that holds no database is no database either, and stays empty.
    const QString empty = QDir(dir.path()).filePath(QStringLiteral("vazia"));
    QDir().mkpath(empty);
    const QString error = oracleErrorText(
        [&] { Connection::open(empty, TestCredentials::user(), TestCredentials::password()); });
    EXPECT_TRUE(error.startsWith(QStringLiteral("ORA-01157"))) << error.toStdString();
    EXPECT_TRUE(QDir(empty).isEmpty());
}

TEST_F(FilesTest, DamagedFileIsReportedByName) {
    const QString path = file(QStringLiteral("ORVEK_VEN.sqlite"));
    QFile damaged(path);
    ASSERT_TRUE(damaged.open(QIODevice::ReadWrite));
    ASSERT_GT(damaged.size(), 8192);
    // Scribble over the second page (a b-tree page of the schema).
    damaged.seek(4096);
    damaged.write(QByteArray(4096, '\x5a'));
    damaged.close();
    const QString error = openError();
    EXPECT_TRUE(error.startsWith(QStringLiteral("ORA-01578"))) << error.toStdString();
    EXPECT_TRUE(error.contains(path)) << error.toStdString();
}

TEST_F(FilesTest, FileThatIsNoDatabaseIsReportedByName) {
    const QString path = file(QStringLiteral("ORVEK_RH.sqlite"));
    QFile garbage(path);
    ASSERT_TRUE(garbage.open(QIODevice::WriteOnly | QIODevice::Truncate));
    garbage.write(QByteArray(8192, 'x'));
    garbage.close();
    const QString error = openError();
    EXPECT_TRUE(error.startsWith(QStringLiteral("ORA-01578"))) << error.toStdString();
    EXPECT_TRUE(error.contains(path)) << error.toStdString();
}

}  // namespace
}  // namespace hostdb::test
