// Dates read back in a zone with summer time. This binary holds only these tests: the zone is
// set before any date is decoded in the process.

#include "TestDatabase.h"

#include "hostdb/engine/Cursor.h"

#include <QDateTime>

#include <ctime>

namespace hostdb::test {
namespace {

class LocalZoneDates : public HostDbTest {
  public:
    static void SetUpTestSuite() {
        qputenv("TZ", "America/Sao_Paulo");
        tzset();
    }
};

TEST_F(LocalZoneDates, ReadBackAsTheSameWallClockAndInstant) {
    // Summer time ran from 2018-11-04 (00:00 skipped) to 2019-02-17 (23:00 of the 16th twice).
    const QList<QDateTime> stored = {QDateTime(QDate(2026, 3, 2), QTime(6, 30)),
                                     QDateTime(QDate(2018, 11, 4), QTime(12, 0)),
                                     QDateTime(QDate(2019, 1, 15), QTime(10, 15)),
                                     QDateTime(QDate(2019, 2, 16), QTime(22, 45)),
                                     QDateTime(QDate(2019, 2, 17), QTime(1, 0, 30)),
                                     QDateTime(QDate(1999, 12, 31), QTime(0, 0))};
    ASSERT_EQ(stored[2].offsetFromUtc(), -2 * 3600);  // the zone is in force
    conn().execute(QStringLiteral("CREATE TABLE ORVEK_VEN.ABATE (ID NUMBER(3), QUANDO DATE)"));
    for (int i = 0; i < stored.size(); ++i) {
        conn().execute(QStringLiteral("INSERT INTO ORVEK_VEN.ABATE VALUES (:ID, :QUANDO)"),
                       {{QStringLiteral("ID"), i}, {QStringLiteral("QUANDO"), stored[i]}});
    }
    const QString sql = QStringLiteral("SELECT QUANDO FROM ORVEK_VEN.ABATE ORDER BY ID");
    const ResultSet whole = conn().query(sql);
    std::unique_ptr<Cursor> cursor = conn().openCursor(sql);
    ASSERT_TRUE(cursor);
    for (int i = 0; i < stored.size(); ++i) {
        SCOPED_TRACE(stored[i].toString(Qt::ISODate).toStdString());
        ASSERT_TRUE(cursor->next());
        for (const QDateTime& read :
             {whole.rows[i][0].toDateTime(), cursor->value(0).toDateTime()}) {
            EXPECT_EQ(read.date(), stored[i].date());
            EXPECT_EQ(read.time(), stored[i].time());
            EXPECT_EQ(read.toMSecsSinceEpoch(), stored[i].toMSecsSinceEpoch());
            EXPECT_EQ(read.offsetFromUtc(), stored[i].offsetFromUtc());
        }
    }
}

}  // namespace
}  // namespace hostdb::test
