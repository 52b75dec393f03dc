// Runs translated statements on a plain SQLite database to show that the text is valid SQLite
// and returns the rows Oracle would (constructs that need none of the Oracle functions).
#include "FakeCatalog.h"
#include "hostdb/translate/Translator.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <sqlite3.h>

namespace {

// Each test starts with a new in-memory database and the same rows. run() sends Oracle text
// through the translator and reads the result back; exec() passes its text to SQLite untranslated.
class SqliteRunTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(sqlite3_open(":memory:", &db_), SQLITE_OK);
        // The rows hold the awkward cases the tests count on: cliente 3 has neither situacao nor
        // pedido, situacao 20 has ativo 0, and pedido 104 has a null valor. Changing them changes
        // expected results in several tests.
        exec(
            "CREATE TABLE cliente (codigo INTEGER, nome TEXT, situacao INTEGER);"
            "CREATE TABLE situacao (codigo INTEGER, descricao TEXT, ativo INTEGER);"
            "CREATE TABLE pedido (seq INTEGER, cliente INTEGER, valor REAL);"
            "CREATE TABLE bloqueado (cliente INTEGER);"
            "CREATE TABLE dual (dummy TEXT); INSERT INTO dual VALUES ('X');"
            "INSERT INTO cliente VALUES (1, 'Ana', 10), (2, 'Bia', 20), (3, 'Caio', NULL),"
            " (4, 'Davi', 10);"
            "INSERT INTO situacao VALUES (10, 'Normal', 1), (20, 'Suspensa', 0);"
            "INSERT INTO pedido VALUES (100, 1, 10), (101, 1, 20), (102, 2, 5), (103, 4, 7),"
            " (104, 4, NULL);"
            "INSERT INTO bloqueado VALUES (2), (3);");
    }
    void TearDown() override { sqlite3_close(db_); }

    void exec(const char* sql) {
        char* message = nullptr;
        // A failing ASSERT_EQ leaves exec() only; the test that called it goes on.
        ASSERT_EQ(sqlite3_exec(db_, sql, nullptr, nullptr, &message), SQLITE_OK) << message;
    }

    // Column names, then one line per row with the values separated by "|".
    QStringList run(const QString& oracle) {
        const QString text = translator_.translate(oracle).text;
        sqlite3_stmt* statement = nullptr;
        const QByteArray utf8 = text.toUtf8();
        // On failure the test is marked with SQLite's message and the translated text, and the
        // empty list then differs from any expected result, which has at least a header line.
        if (sqlite3_prepare_v2(db_, utf8.constData(), -1, &statement, nullptr) != SQLITE_OK) {
            ADD_FAILURE() << sqlite3_errmsg(db_) << " in " << utf8.constData();
            return {};
        }
        QStringList out;
        QStringList names;
        for (int c = 0; c < sqlite3_column_count(statement); ++c)
            names << QString::fromUtf8(sqlite3_column_name(statement, c));
        // The header goes out before the first step, so a query without rows still gives one line.
        out << names.join(u'|');
        while (sqlite3_step(statement) == SQLITE_ROW) {
            QStringList row;
            for (int c = 0; c < sqlite3_column_count(statement); ++c) {
                // SQLite converts each value to text here, so a REAL 7 reads as 7.0, and a null
                // pointer means SQL NULL.
                const unsigned char* v = sqlite3_column_text(statement, c);
                row << (v ? QString::fromUtf8(reinterpret_cast<const char*>(v))
                          : QStringLiteral("null"));
            }
            out << row.join(u'|');
        }
        sqlite3_finalize(statement);
        return out;
    }

    struct Case {
        QString oracle;
        QStringList result;
    };
    void expectAll(const std::vector<Case>& cases) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.oracle.toStdString());
            EXPECT_EQ(run(c.oracle).join(u'\n').toStdString(), c.result.join(u'\n').toStdString());
        }
    }

    sqlite3* db_ = nullptr;
    hostdb::testing::FakeCatalog catalog_;
    // Built from catalog_, so it must stay declared after it: members are initialised in the order
    // of their declaration.
    hostdb::Translator translator_{catalog_};
};

// Caio has no situacao, so the join finds no partner and shows null. In the second case Bia also
// gets null, because situacao 20 has ativo 0 and fails the join condition; the same test in WHERE
// would have dropped her. In the third, p.valor > 6 removes pedido 102 (5) and 104 (null). SELECT
// * keeps the lower-case names of the tables, as no aliases are added. count(p.seq) skips nulls,
// which gives Caio 0 and not 1.
TEST_F(SqliteRunTest, OuterJoinsKeepRowsWithoutPartner) {
    expectAll({
        {"select c.nome, s.descricao from cliente c, situacao s "
         "where c.situacao = s.codigo(+) order by c.codigo",
         {"NOME|DESCRICAO", "Ana|Normal", "Bia|Suspensa", "Caio|null", "Davi|Normal"}},
        // A constant on the outer side filters the partner, not the row.
        {"select c.nome, s.descricao from cliente c, situacao s "
         "where s.codigo(+) = c.situacao and s.ativo(+) = 1 order by c.codigo",
         {"NOME|DESCRICAO", "Ana|Normal", "Bia|null", "Caio|null", "Davi|Normal"}},
        // Outer table listed first, plain condition between the inner tables.
        {"select p.seq, c.nome, s.descricao from situacao s, cliente c, pedido p "
         "where p.cliente = c.codigo and c.situacao = s.codigo(+) and p.valor > 6 order by p.seq",
         {"SEQ|NOME|DESCRICAO", "100|Ana|Normal", "101|Ana|Normal", "103|Davi|Normal"}},
        // SELECT * keeps the columns in the order the tables were written.
        {"select * from cliente c, situacao s, bloqueado b "
         "where c.situacao = s.codigo(+) and b.cliente = c.codigo order by b.cliente",
         {"codigo|nome|situacao|codigo|descricao|ativo|cliente", "2|Bia|20|20|Suspensa|0|2",
          "3|Caio|null|null|null|null|3"}},
        {"select c.nome, count(p.seq) n from cliente c, pedido p "
         "where p.cliente(+) = c.codigo group by c.nome order by c.nome",
         {"NOME|N", "Ana|2", "Bia|1", "Caio|0", "Davi|2"}},
    });
}

// The expected rows rest on SQLite reading these tables in insertion order. With rownum < 4 the
// rows read are pedido 100, 101 and 102, so cliente 1 counts 2 and cliente 2 counts 1. An
// aggregate still returns its one row when the limited input is empty, hence 0 for cliente 3. The
// top two by valor are 101 (20) and 100 (10). With rownum <= 3 Davi is not read, so situacao 10
// counts 1 instead of 2.
TEST_F(SqliteRunTest, RownumLimitsRowsBeforeGrouping) {
    expectAll({
        {"select codigo from cliente where rownum = 1 and situacao = 10", {"CODIGO", "1"}},
        {"select codigo from cliente where rownum <= 2 order by codigo", {"CODIGO", "1", "2"}},
        {"select count(*) from pedido where cliente = 1 and rownum = 1", {"COUNT(*)", "1"}},
        {"select count(*) from pedido where cliente = 3 and rownum = 1", {"COUNT(*)", "0"}},
        {"select p.cliente, count(*) n from pedido p where rownum < 4 group by p.cliente "
         "order by p.cliente",
         {"CLIENTE|N", "1|2", "2|1"}},
        // Top-N: the limit applies to the ordered inner query.
        {"select * from (select seq from pedido order by valor desc nulls last) where rownum <= 2",
         {"SEQ", "101", "100"}},
        // A correlated subquery of a grouped select reads the limited rows.
        {"select c.situacao, count(*) n, (select max(s.descricao) from situacao s "
         "where s.codigo = c.situacao) d from cliente c where rownum <= 3 group by c.situacao "
         "order by c.situacao",
         {"SITUACAO|N|D", "10|1|Normal", "20|1|Suspensa", "null|1|null"}},
        {"select rownum, nome from cliente where codigo > 2", {"ROWNUM|NOME", "1|Caio", "2|Davi"}},
    });
}

// Clientes 1 to 4 minus the blocked 2 and 3 leave 1 and 4. The union of 1, 2 and 2, 3 drops the
// duplicate 2. In the last case the limit belongs to the first branch alone: one cliente, then
// both rows of bloqueado.
TEST_F(SqliteRunTest, MinusAndSetOperators) {
    expectAll({
        {"select codigo from cliente minus select cliente from bloqueado order by 1",
         {"CODIGO", "1", "4"}},
        {"(select codigo from cliente where codigo < 3) union (select cliente from bloqueado)",
         {"CODIGO", "1", "2", "3"}},
        {"select codigo from cliente where rownum = 1 union all select cliente from bloqueado",
         {"CODIGO", "1", "2", "3"}},
    });
}

// Window functions see the groups, not the joined rows: clientes 1 and 4 share situacao 10, so
// grupo is 2 for both, and total is 3, the number of groups. A distinct count leaves out nulls:
// situacao holds 10, 20 and null, which gives 2, while the row with null still appears.
TEST_F(SqliteRunTest, AnalyticFunctionsOverGroups) {
    expectAll({
        {"select p.cliente, count(1) over (partition by c.situacao) grupo, "
         "MIN(MIN(p.seq)) OVER() primeiro, count(*) over() total "
         "from pedido p, cliente c where c.codigo = p.cliente group by p.cliente, c.situacao "
         "order by p.cliente",
         {"CLIENTE|GRUPO|PRIMEIRO|TOTAL", "1|2|100|3", "2|1|100|3", "4|2|100|3"}},
        {"select seq, row_number() over (partition by cliente order by seq desc) r from pedido "
         "order by seq",
         {"SEQ|R", "100|2", "101|1", "102|1", "103|2", "104|1"}},
        {"select distinct count(distinct cliente) over () n from pedido", {"N", "3"}},
        {"select distinct situacao, count(distinct situacao) over () n from cliente order by 1",
         {"SITUACAO|N", "10|2", "20|2", "null|2"}},
        {"select cliente, valor from pedido where cliente = 4 order by valor nulls first",
         {"CLIENTE|VALOR", "4|null", "4|7.0"}},
    });
}

// Oracle sorts nulls as the largest value, SQLite as the smallest, so the translation has to state
// the place. Descending, the null valor of pedido 104 comes first and takes rank 1, and pedido 103
// with 7 takes rank 2.
TEST_F(SqliteRunTest, OrdersNullsAsOracle) {
    expectAll({
        {"select valor from pedido where cliente = 4 order by valor", {"VALOR", "7.0", "null"}},
        {"select valor from pedido where cliente = 4 order by valor desc",
         {"VALOR", "null", "7.0"}},
        {"select seq, rank() over (order by valor desc) r from pedido where cliente = 4 "
         "order by seq",
         {"SEQ|R", "103|2", "104|1"}},
    });
}

TEST_F(SqliteRunTest, DeleteWithoutFromAndUpdateOfSeveralColumns) {
    exec("CREATE TABLE t (a INTEGER, b INTEGER, c INTEGER)");
    exec("INSERT INTO t VALUES (1, 0, 0), (2, 0, 0)");
    for (const char* oracle : {"update t x set (b, c) = (select 5, 6 from dual) where x.a = 1",
                               "delete t where a = 2"}) {
        const QByteArray text = translator_.translate(QString::fromUtf8(oracle)).text.toUtf8();
        exec(text.constData());
    }
    EXPECT_EQ(run("select a, b, c from t").join(u'\n').toStdString(), "A|B|C\n1|5|6");
}

TEST_F(SqliteRunTest, DataDefinitionRunsOnAttachedSchemas) {
    // SQLite resolves ORVEK.NOTA only when a database is attached under that name.
    exec("ATTACH ':memory:' AS ORVEK");
    for (const char* oracle :
         {"CREATE TABLE ORVEK.NOTA (ID NUMBER(10) NOT NULL, EMISSAO DATE DEFAULT SYSDATE, "
          "USUARIO VARCHAR2(30) DEFAULT USER, OBS VARCHAR2(100) DEFAULT '', "
          "CONSTRAINT PK_NOTA PRIMARY KEY (ID) USING INDEX TABLESPACE INDICES) TABLESPACE DADOS",
          "CREATE UNIQUE INDEX ORVEK.UK_NOTA ON ORVEK.NOTA (ID, USUARIO)",
          "CREATE GLOBAL TEMPORARY TABLE ORVEK.LISTA (CHAVE NUMBER) ON COMMIT PRESERVE ROWS",
          "CREATE VIEW ORVEK.V_NOTA AS SELECT ID, OBS || 'x' TEXTO FROM ORVEK.NOTA",
          "CREATE TABLE ORVEK.COPIA (CODIGO, QUEM) AS SELECT ID, USUARIO FROM ORVEK.NOTA"}) {
        SCOPED_TRACE(oracle);
        // The statements run in order, since the index, the view and the copy all read NOTA. For
        // LISTA the translator returns the column list in ddl.columnsSql, and the test completes
        // the CREATE itself.
        const hostdb::Translation t = translator_.translate(QString::fromUtf8(oracle));
        // A session-private table is the engine's to create, in each connection's temp schema.
        const QByteArray text =
            (t.ddl.kind == hostdb::DdlAction::Kind::DeclarePrivateTable
                 ? QStringLiteral("CREATE TEMP TABLE ") + t.ddl.name + u' ' + t.ddl.columnsSql
                 : t.text)
                .toUtf8();
        exec(text.constData());
    }
    // EMISSAO holds a stored date (a DATE column refuses values outside the date range).
    exec("INSERT INTO ORVEK.NOTA (ID, EMISSAO, USUARIO) VALUES (1, 1000045000, 'A')");
    // The database declares the table private to the session, as the engine does.
    catalog_.privateTables.insert(QStringLiteral("ORVEK.LISTA"));
    // exec() does not translate, so the insert names the temp schema itself; the query below
    // reaches the same table as orvek.lista through the catalog entry.
    exec("INSERT INTO temp.LISTA VALUES (1)");
    // OBS was not given a value and reads null, because its default '' is an empty string, which
    // Oracle takes as NULL.
    EXPECT_EQ(run("select n.id, n.obs, l.chave from orvek.nota n, orvek.lista l "
                  "where l.chave = n.id")
                  .join(u'\n')
                  .toStdString(),
              "ID|OBS|CHAVE\n1|null|1");
    EXPECT_EQ(run("select * from orvek.copia").join(u'\n').toStdString(),
              "CODIGO|QUEM");  // copied before the row was inserted
    EXPECT_EQ(run("select * from orvek.copia").join(u'\n').toStdString(), "CODIGO|QUEM");
    char* message = nullptr;
    // The rows break two rules: 0 lies outside the range of stored dates, and ID 2 appears twice
    // under a primary key.
    EXPECT_NE(sqlite3_exec(db_,
                           "INSERT INTO ORVEK.NOTA (ID, EMISSAO, USUARIO) VALUES (2, 0, 'A'),"
                           " (2, 0, 'A')",
                           nullptr, nullptr, &message),
              SQLITE_OK);
    // The error text was allocated by SQLite and must go back through sqlite3_free.
    sqlite3_free(message);
}

}  // namespace
