// Orders with a correlated subquery per order, read through the Qt driver and, with the same
// translated text, straight from sqlite3; plus the translation cache.
//
// The database is built once per run in a temporary folder: 100 000 orders with 5 items each.
// Its user and role passwords are random per run.

#include "hostdb/driver/QtDriver.h"
#include "hostdb/engine/Connection.h"
#include "hostdb/engine/Database.h"
#include "hostdb/schema/SampleDatabase.h"
#include "hostdb/translate/Translator.h"
#include "platform/core/ProcessMemory.h"
#include "platform/data/Database.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"

#include <QCoreApplication>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUuid>

#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>
#include <sqlite3.h>
#include <stdexcept>

namespace {

constexpr int kOrders = 100000;
constexpr int kItemsPerOrder = 5;

const QString kOrdersQuery = QStringLiteral(
    "/*PRG# 0001*/ SELECT P.ID_PEDIDO, P.CLIENTE, P.DATA_PEDIDO, "
    "(SELECT SUM(I.VALOR) FROM ORVEK_VEN.BENCH_ITEM I WHERE I.ID_PEDIDO = P.ID_PEDIDO) TOTAL_ITENS "
    "FROM ORVEK_VEN.BENCH_PEDIDO P");

struct Fixture {
    QTemporaryDir dir;
    QString user = QStringLiteral("BENCH");
    QString password = QUuid::createUuid().toString(QUuid::WithoutBraces);
    std::unique_ptr<hostdb::Connection> connection;

    Fixture() {
        hostdb::SampleSettings settings;
        settings.users = {{user, password, QString()}};
        settings.rolePassword = QUuid::createUuid().toString(QUuid::WithoutBraces);
        hostdb::createSampleDatabase(dir.path(), settings);
        connection = hostdb::Connection::open(dir.path(), user, password);
        connection->enableRole(QString::fromLatin1(hostdb::kUserRole), settings.rolePassword);
        fill();
        hostdb::registerQtDriver();
        QSqlDatabase db = QSqlDatabase::addDatabase(QString::fromLatin1(hostdb::kQtDriverName),
                                                    QStringLiteral("bench"));
        db.setDatabaseName(dir.path());
        db.setUserName(user);
        db.setPassword(password);
        if (!db.open()) throw std::runtime_error(db.lastError().text().toStdString());
        hostdb::connectionOf(db)->enableRole(QString::fromLatin1(hostdb::kUserRole),
                                             settings.rolePassword);
    }

    void fill() {
        hostdb::Connection& c = *connection;
        c.execute(
            QStringLiteral("CREATE TABLE ORVEK_VEN.BENCH_PEDIDO (ID_PEDIDO NUMBER(10) PRIMARY "
                           "KEY, CLIENTE NUMBER(10), DATA_PEDIDO DATE)"));
        c.execute(
            QStringLiteral("CREATE TABLE ORVEK_VEN.BENCH_ITEM (ID_PEDIDO NUMBER(10), SEQ "
                           "NUMBER(3), VALOR NUMBER(14,2), PRIMARY KEY (ID_PEDIDO, SEQ))"));
        c.beginTransaction();
        const QDateTime start(QDate(2024, 1, 1), QTime(8, 0));
        for (int order = 1; order <= kOrders; ++order) {
            c.execute(
                QStringLiteral("INSERT INTO ORVEK_VEN.BENCH_PEDIDO VALUES (:ID, :CLIENTE, :DATA)"),
                {{QStringLiteral("ID"), order},
                 {QStringLiteral("CLIENTE"), order % 997},
                 {QStringLiteral("DATA"), start.addSecs(order * 60)}});
            for (int item = 1; item <= kItemsPerOrder; ++item) {
                c.execute(
                    QStringLiteral("INSERT INTO ORVEK_VEN.BENCH_ITEM VALUES (:ID, :SEQ, :VALOR)"),
                    {{QStringLiteral("ID"), order},
                     {QStringLiteral("SEQ"), item},
                     {QStringLiteral("VALOR"), (order % 100) + item * 0.25}});
            }
        }
        c.commit();
    }
};

Fixture& fixture() {
    static Fixture instance;
    return instance;
}

// Opening the query through QSqlQuery and reading every value of every row.
void BM_DriverQueryFetch(benchmark::State& state) {
    Fixture& f = fixture();
    QSqlDatabase db = QSqlDatabase::database(QStringLiteral("bench"));
    for (auto _ : state) {
        QSqlQuery q(db);
        q.setForwardOnly(true);
        if (!q.exec(kOrdersQuery)) state.SkipWithError(q.lastError().text().toStdString().c_str());
        qint64 rows = 0;
        double sum = 0;
        while (q.next()) {
            sum += q.value(0).toDouble() + q.value(1).toDouble() + q.value(3).toDouble();
            benchmark::DoNotOptimize(q.value(2).toDateTime());
            ++rows;
        }
        if (rows != kOrders) state.SkipWithError("wrong row count");
        benchmark::DoNotOptimize(sum);
    }
    (void)f;
}

// The dataset layer: a Query on a Database that adopted the driver's connection (as a library
// adopts the host's), opened and walked row by row, every field read by its typed accessor.
void BM_DatasetQueryFetch(benchmark::State& state) {
    fixture();
    platform::data::Database database(QStringLiteral("Bench_Base"));
    database.adopt(QSqlDatabase::database(QStringLiteral("bench")));
    for (auto _ : state) {
        platform::data::Query q;
        q.SetDatabaseName(QStringLiteral("Bench_Base"));
        q.SQL().Add(kOrdersQuery);
        q.Open();
        platform::data::Field& id = q.FieldByName(QStringLiteral("ID_PEDIDO"));
        platform::data::Field& cliente = q.FieldByName(QStringLiteral("CLIENTE"));
        platform::data::Field& data = q.FieldByName(QStringLiteral("DATA_PEDIDO"));
        platform::data::Field& total = q.FieldByName(QStringLiteral("TOTAL_ITENS"));
        qint64 rows = 0;
        double sum = 0;
        for (q.First(); !q.Eof(); q.Next()) {
            sum += id.AsFloat() + cliente.AsFloat() + total.AsFloat();
            benchmark::DoNotOptimize(data.AsDateTime());
            ++rows;
        }
        if (rows != kOrders) state.SkipWithError("wrong row count");
        benchmark::DoNotOptimize(sum);
    }
    database.release();
}

// The engine alone: the statement through the translation cache into a ResultSet.
void BM_EngineQuery(benchmark::State& state) {
    Fixture& f = fixture();
    for (auto _ : state) {
        const hostdb::ResultSet rs = f.connection->query(kOrdersQuery);
        if (rs.rows.size() != kOrders) state.SkipWithError("wrong row count");
        benchmark::DoNotOptimize(rs.rows.data());
    }
}

// The translated text straight on sqlite3 (same handle, so the same SQL functions), each
// value read with the sqlite3_column_* call of its type.
void BM_RawSqliteFetch(benchmark::State& state) {
    Fixture& f = fixture();
    const QByteArray sql = f.connection->database().translate(kOrdersQuery).text.toUtf8();
    sqlite3* db = f.connection->handle();
    for (auto _ : state) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, sql.constData(), -1, &stmt, nullptr) != SQLITE_OK) {
            state.SkipWithError(sqlite3_errmsg(db));
            break;
        }
        qint64 rows = 0;
        double sum = 0;
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            sum += static_cast<double>(sqlite3_column_int64(stmt, 0)) +
                   static_cast<double>(sqlite3_column_int64(stmt, 1)) +
                   sqlite3_column_double(stmt, 3);
            benchmark::DoNotOptimize(sqlite3_column_double(stmt, 2));
            ++rows;
        }
        sqlite3_finalize(stmt);
        if (rows != kOrders) state.SkipWithError("wrong row count");
        benchmark::DoNotOptimize(sum);
    }
}

// A statement translated again and again: the cache answers.
void BM_TranslateCached(benchmark::State& state) {
    hostdb::Database& db = fixture().connection->database();
    for (auto _ : state) benchmark::DoNotOptimize(db.translate(kOrdersQuery).text.size());
}

// The same statement translated from scratch each time (a new translator, empty cache).
void BM_TranslateUncached(benchmark::State& state) {
    hostdb::Database& db = fixture().connection->database();
    for (auto _ : state) {
        hostdb::Translator translator(db);
        benchmark::DoNotOptimize(translator.translate(kOrdersQuery).text.size());
    }
}

// A small statement repeated through the whole engine path (cache of translations and of
// prepared statements): the per-statement overhead.
void BM_EngineRepeatedSmallQuery(benchmark::State& state) {
    hostdb::Connection& c = *fixture().connection;
    const QString sql = QStringLiteral(
        "SELECT P.CLIENTE, P.DATA_PEDIDO FROM ORVEK_VEN.BENCH_PEDIDO P WHERE P.ID_PEDIDO = :ID");
    int id = 0;
    for (auto _ : state) {
        const hostdb::ResultSet rs = c.query(sql, {{QStringLiteral("ID"), (id++ % kOrders) + 1}});
        benchmark::DoNotOptimize(rs.rows.data());
    }
}

// NUMBER arithmetic and aggregates over every item (500 000 rows), through the engine: the
// part of a statement's time that goes to computing with NUMBER values.
const QString kItemSums = QStringLiteral(
    "SELECT SUM(I.VALOR), AVG(I.VALOR), SUM(I.VALOR * 1.1 + I.SEQ / 4) "
    "FROM ORVEK_VEN.BENCH_ITEM I");

void BM_EngineNumberSums(benchmark::State& state) {
    hostdb::Connection& c = *fixture().connection;
    for (auto _ : state) {
        const hostdb::ResultSet rs = c.query(kItemSums);
        if (rs.rows.size() != 1) state.SkipWithError("wrong row count");
        benchmark::DoNotOptimize(rs.rows.data());
    }
}

// The same sums in SQLite's own binary arithmetic on the same handle: the floor for
// BM_EngineNumberSums. total() because the engine puts its decimal aggregates in the place of
// sum() and avg() on its connections.
void BM_RawSqliteBinarySums(benchmark::State& state) {
    sqlite3* db = fixture().connection->handle();
    const char* sql =
        "SELECT total(VALOR), total(VALOR) / count(VALOR), total(VALOR * 1.1 + SEQ / 4.0) "
        "FROM ORVEK_VEN.BENCH_ITEM";
    for (auto _ : state) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK) {
            state.SkipWithError(sqlite3_errmsg(db));
            break;
        }
        if (sqlite3_step(stmt) != SQLITE_ROW) state.SkipWithError("no row");
        benchmark::DoNotOptimize(sqlite3_column_double(stmt, 0));
        sqlite3_finalize(stmt);
    }
}

BENCHMARK(BM_DriverQueryFetch)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DatasetQueryFetch)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EngineQuery)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawSqliteFetch)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TranslateCached)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TranslateUncached)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EngineRepeatedSmallQuery)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EngineNumberSums)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawSqliteBinarySums)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    platform::core::keepFreedMemoryForReuse();  // as the stand-in host runs
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    std::fprintf(stderr, "Building %d orders with %d items each...\n", kOrders, kItemsPerOrder);
    fixture();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    QSqlDatabase::removeDatabase(QStringLiteral("bench"));
    return 0;
}
