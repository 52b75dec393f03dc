/*
 * Sets the ground for a library test and checks it afterwards. The constructor starts Qt and opens
 * the host's connection, SetUp installs the dialog script and the session formats, and TearDown
 * shuts the library down first and only then checks that the host's connection still answers.
 * Statements run on that connection with positional binds and turn SQL errors into test failures.
 * A test adds its session rows before handOver, which passes the connection to DBSync.
 */
#include "FrameTestSupport.h"

#include "libs/assembly/LibraryStartup.h"
#include "platform/data/StatementLog.h"
#include "platform/ui/testing/QtTestApp.h"

#include <QSqlError>
#include <QSqlQuery>

#include <atomic>

namespace frame::test {

namespace {

QString nextHostName() {
    // The increment comes first, so names start at frame_test_host_1 and do not repeat within a
    // process.
    static std::atomic<int> counter{0};
    return QStringLiteral("frame_test_host_%1").arg(++counter);
}

}  // namespace

FrameTest::FrameTest() {
    platform::ui::testing::EnsureQtApp();
    host = db.openQt(nextHostName());
}

FrameTest::~FrameTest() = default;

void FrameTest::SetUp() {
    ASSERT_TRUE(host.isOpen()) << host.lastError().text().toStdString();
    dialogs = std::make_unique<platform::ui::testing::DialogScript>();
    platform::data::StatementLog::instance().clear();
    // The stand-in host sets its session's formats before it hands the connection over.
    hostExec(QStringLiteral("BEGIN ORVEK.SET_NLS_PARAMETERS; END;"));
}

void FrameTest::TearDown() {
    frame::LibExit();
    EXPECT_TRUE(host.isOpen());
    EXPECT_EQ(hostScalar(QStringLiteral("SELECT 1 FROM DUAL")).toInt(), 1);
    // Null when SetUp stopped at its first ASSERT, since gtest runs TearDown even then.
    if (dialogs) {
        EXPECT_EQ(dialogs->Remaining(), 0) << "dialogs expected but never shown";
    }
    dialogs.reset();
}

void FrameTest::addSessionRow(const QString& name, const QVariant& nValue, const QVariant& cValue) {
    hostExec(QStringLiteral("INSERT INTO ORVEK.ORVEK_SESSION (NAME, N_VALUE, C_VALUE) "
                            "VALUES (?, ?, ?)"),
             {name, nValue, cValue});
}

void FrameTest::hostExec(const QString& sql, const QVariantList& binds) {
    QSqlQuery query(host);
    // A failed ASSERT leaves only hostExec; the calling test runs on with the failure recorded.
    ASSERT_TRUE(query.prepare(sql)) << query.lastError().text().toStdString();
    for (const QVariant& value : binds) query.addBindValue(value);
    ASSERT_TRUE(query.exec()) << sql.toStdString() << ": "
                              << query.lastError().text().toStdString();
}

QVariant FrameTest::hostScalar(const QString& sql, const QVariantList& binds) {
    QSqlQuery query(host);
    if (!query.prepare(sql)) {
        ADD_FAILURE() << query.lastError().text().toStdString();
        return {};
    }
    for (const QVariant& value : binds) query.addBindValue(value);
    if (!query.exec()) {
        ADD_FAILURE() << sql.toStdString() << ": " << query.lastError().text().toStdString();
        return {};
    }
    return query.next() ? query.value(0) : QVariant();
}

void FrameTest::handOver() {
    frame::DBSync(host);
}

void FrameTest::handOver(std::span<const frame::ObjetoInicial> objetos) {
    frame::DBSync(host, objetos);
}

}  // namespace frame::test
