/*
 * Runs the base fixture's setup first, then adds four session rows with directory, user, password
 * and driver name, and calls handOver() last. ExpectGolden does not depend on the fixture: it
 * reads or rewrites one UTF-8 text file per name.
 */
#include "OrdersTestSupport.h"

#include "hostdb/driver/QtDriver.h"

#include <QFile>

namespace orders::test {

using hostdb::test::TestCredentials;

void OrdersTest::SetUp() {
    FrameTest::SetUp();
    addSessionRow(QStringLiteral("*BDE*SERVER NAME"), 1, db.directory());
    addSessionRow(QStringLiteral("*BDE*USER NAME"), 2, TestCredentials::user());
    addSessionRow(QStringLiteral("*BDE*PASSWORD"), 3, TestCredentials::password());
    addSessionRow(QStringLiteral("*BDE*DRIVER NAME"), 4,
                  QString::fromLatin1(hostdb::kQtDriverName));
    handOver();
}

hostdb::Session& OrdersTest::sess() {
    return db.conn();
}

void ExpectGolden(const QString& name, const QString& text) {
    const QString path = QStringLiteral(ORDERS_GOLDEN_DIR "/") + name + QStringLiteral(".txt");
    // The variable only has to be set, whatever its value. The early return skips the comparison,
    // so an update run passes without checking the text.
    if (qEnvironmentVariableIsSet("ORVEK_UPDATE_GOLDEN")) {
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
        out.write(text.toUtf8());
        return;
    }
    QFile in(path);
    // A failed ASSERT_TRUE leaves just this function; the calling test carries on.
    ASSERT_TRUE(in.open(QIODevice::ReadOnly)) << "no golden file " << path.toStdString();
    EXPECT_EQ(QString::fromUtf8(in.readAll()).toStdString(), text.toStdString())
        << "golden " << name.toStdString();
}

}  // namespace orders::test
