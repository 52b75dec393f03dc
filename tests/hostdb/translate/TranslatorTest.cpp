/*
 * Fixes the exact SQLite text, statement kind, parameters, DDL action or error code the translator
 * gives for Oracle statements. Many tests are tables of pairs handed to expectAll(), which reports
 * a differing case and goes on with the next. Nothing is executed here, so functions such as
 * ORA_ADD or ORA_NEXTVAL matter only as names in the output. The closing tests feed cut and
 * damaged statements, long operator chains and a changed catalog, to show that failures arrive as
 * OracleError and that a translation is kept until clearCache().
 */
#include "FakeCatalog.h"
#include "hostdb/core/OracleError.h"
#include "hostdb/translate/Translator.h"

#include <gtest/gtest.h>

#include <random>

using hostdb::OracleError;
using hostdb::Translation;
using hostdb::Translator;
using Kind = hostdb::Translation::Kind;

namespace {

// The texts are compared character by character, so blanks, letter case and quotes in the expected
// SQLite text count.
struct Case {
    QString oracle;
    QString sqlite;
};

class TranslatorTest : public ::testing::Test {
  protected:
    hostdb::testing::FakeCatalog catalog;
    // Built from the catalog member, which must stay declared first. Entries a test inserts there
    // later are seen by translations that are not yet cached.
    Translator translator{catalog};

    void expectAll(const std::vector<Case>& cases) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.oracle.toStdString());
            // Caught inside the loop, so a statement that is refused is reported with its Oracle
            // text and the cases after it still run.
            try {
                EXPECT_EQ(translator.translate(c.oracle).text.toStdString(),
                          c.sqlite.toStdString());
            } catch (const OracleError& e) {
                ADD_FAILURE() << e.text().toStdString();
            }
        }
    }
};

// The kind follows from the first meaningful word: a leading comment or an opening parenthesis
// does not hide a SELECT. ALTER needs a second look, as ALTER TABLE is Ddl and ALTER SESSION is
// Other. CALL counts as Block because it is rewritten as one.
TEST_F(TranslatorTest, ClassifiesStatements) {
    const std::vector<std::pair<QString, Kind>> cases = {
        {"select 1 from dual", Kind::Select},
        {"/*PRG# 0263*/ WITH x AS (SELECT 1 a FROM dual) SELECT a FROM x", Kind::Select},
        {"(select 1 from dual) union (select 2 from dual)", Kind::Select},
        {"insert into t (a) values (1)", Kind::Insert},
        {"UPDATE t SET a = 1", Kind::Update},
        {"delete t where a = 1", Kind::Delete},
        {"create table orvek.t (a number)", Kind::Ddl},
        {"ALTER TABLE t ADD b NUMBER", Kind::Ddl},
        {"drop sequence s", Kind::Ddl},
        {"begin null; end;", Kind::Block},
        {"DECLARE x NUMBER; BEGIN x := 1; END;", Kind::Block},
        {"set role vendas identified by segredo", Kind::SetRole},
        {"commit", Kind::Commit},
        {"rollback to savepoint a", Kind::Rollback},
        {"savepoint a", Kind::Savepoint},
        {"alter session set nls_date_format = 'DD/MM/YYYY'", Kind::Other},
        {"call orvek.pkg_orvek.set_empresa(1)", Kind::Block},
    };
    for (const auto& [sql, kind] : cases) {
        SCOPED_TRACE(sql.toStdString());
        EXPECT_EQ(translator.translate(sql).kind, kind);
    }
}

// Blocks are not turned into SQLite SQL; their text stays Oracle's, with a blank for the comment.
// The binds keep their spelling in the text, :Valor for example, while the parameter list has them
// in upper case, so whoever binds values must match the names without regard to case.
TEST_F(TranslatorTest, KeepsBlocksAndRolesAsOracleTextWithoutComments) {
    const Translation block =
        translator.translate("BEGIN /*PRG# 1*/ UPDATE t SET a = :Valor WHERE b = :id; END;");
    EXPECT_EQ(block.text, QStringLiteral("BEGIN   UPDATE t SET a = :Valor WHERE b = :id; END;"));
    EXPECT_EQ(block.parameters, (QStringList{"VALOR", "ID"}));
    // CALL is rebuilt from its parts as an anonymous block, so here the bind does change in the
    // text, from :e to :E, and the trailing comment is gone.
    EXPECT_EQ(translator.translate("CALL orvek.pkg_orvek.set_empresa(:e) /*PRG# 2*/").text,
              QStringLiteral("BEGIN orvek.pkg_orvek.set_empresa(:E); END;"));
    EXPECT_EQ(translator.translate("SET ROLE r IDENTIFIED BY p").text,
              QStringLiteral("SET ROLE r IDENTIFIED BY p"));
}

// Oracle's optional words are brought to one form: WORK and the final semicolon go, SAVEPOINT is
// filled in after ROLLBACK TO, and savepoint names become upper case, so sp1 and SP1 name the same
// savepoint.
TEST_F(TranslatorTest, TransactionControl) {
    expectAll({
        {"COMMIT", "COMMIT"},
        {"commit work;", "COMMIT"},
        {"rollback", "ROLLBACK"},
        {"ROLLBACK TO x", "ROLLBACK TO SAVEPOINT X"},
        {"rollback work to savepoint sp1;", "ROLLBACK TO SAVEPOINT SP1"},
        {"SAVEPOINT sp1", "SAVEPOINT SP1"},
    });
}

// :codigo and :Codigo are one parameter. It is listed at its first use, so four binds give the
// three names CODIGO, 1 and NOME_X, in the order in which they appear. A numbered bind such as :1
// is treated as a name too.
TEST_F(TranslatorTest, ParametersAreUpperCasedAndListedOnce) {
    const Translation t = translator.translate(
        "select a from t where b = :codigo and c = :Codigo or d = :1 and e = :nome_X");
    EXPECT_EQ(t.text,
              QStringLiteral("SELECT a AS \"A\" FROM t WHERE b = :CODIGO AND c = :CODIGO OR "
                             "d = :1 AND e = :NOME_X"));
    EXPECT_EQ(t.parameters, (QStringList{"CODIGO", "1", "NOME_X"}));
}

// Oracle reports column names in upper case, so the translator adds an alias to the output
// columns. An alias written without quotes is upper-cased, a quoted one keeps its spelling, and an
// expression without an alias is named by its own text without blanks: nvl(a, 0) becomes NVL(A,0).
TEST_F(TranslatorTest, ColumnNamesFollowOracle) {
    // The first branch of a union names the result, so the second gets no aliases, nor does a
    // subquery of IN. A subquery in FROM does get them, since the outer select refers to its
    // columns. A star is passed on as it is.
    expectAll({
        {"select codigo, t.nome from t", "SELECT codigo AS \"CODIGO\", t.nome AS \"NOME\" FROM t"},
        {"select a x, b AS \"Código\", c as y from t",
         "SELECT a AS \"X\", b AS \"Código\", c AS \"Y\" FROM t"},
        {"select nvl(a, 0), a + 1 from t",
         "SELECT NVL(a, 0) AS \"NVL(A,0)\", ORA_ADD(a, 1) AS \"A+1\" FROM t"},
        {"select *, t.* from t", "SELECT *, t.* FROM t"},
        {"select \"Nome\" from t", "SELECT \"Nome\" AS \"Nome\" FROM t"},
        {"select 'abc' from dual", "SELECT 'abc' AS \"'ABC'\" FROM dual"},
        {"select a from t union select b from u", "SELECT a AS \"A\" FROM t UNION SELECT b FROM u"},
        {"select x from (select a x from t)", "SELECT x AS \"X\" FROM (SELECT a AS \"X\" FROM t)"},
        {"select a from t where b in (select c from u)",
         "SELECT a AS \"A\" FROM t WHERE b IN (SELECT c FROM u)"},
    });
}

// Arithmetic and || become function calls, and the nesting of the calls carries the precedence: (a
// + b) * c - -d / 2 gives ORA_SUB(ORA_MUL(ORA_ADD(a, b), c), ORA_DIV(-d, 2)), with no parentheses
// left over. AND, OR and NOT remain operators, so there the parentheses that matter have to be
// written out again.
TEST_F(TranslatorTest, OperatorsAndLiterals) {
    // An empty literal turns into NULL, so b = '' can match no row, as in Oracle. Both != and ^=
    // become <>. In - -1 the blank must survive, because --1 would start a comment in SQLite. A
    // date literal becomes a TO_DATE call with its format spelled out.
    expectAll({
        {"select a || b || 'x' c from t",
         "SELECT ORA_CONCAT(ORA_CONCAT(a, b), 'x') AS \"C\" FROM t"},
        {"select a / b c from t", "SELECT ORA_DIV(a, b) AS \"C\" FROM t"},
        {"select (a + b) * c - -d / 2 r from t",
         "SELECT ORA_SUB(ORA_MUL(ORA_ADD(a, b), c), ORA_DIV(-d, 2)) AS \"R\" FROM t"},
        {"select - -1 r, -(-a) s, -(a - b) * 2 u from t",
         "SELECT - -1 AS \"R\", -(-a) AS \"S\", ORA_MUL(-ORA_SUB(a, b), 2) AS \"U\" FROM t"},
        {"select a from t where b = '' or c <> 'it''s'",
         "SELECT a AS \"A\" FROM t WHERE b = NULL OR c <> 'it''s'"},
        {"select a from t where b != 1 and c ^= 2",
         "SELECT a AS \"A\" FROM t WHERE b <> 1 AND c <> 2"},
        {"select a from t where not (b = 1 or c = 2) and d is not null",
         "SELECT a AS \"A\" FROM t WHERE NOT (b = 1 OR c = 2) AND d IS NOT NULL"},
        {"select a from t where (b = 1 or c = 2) and d = 3",
         "SELECT a AS \"A\" FROM t WHERE (b = 1 OR c = 2) AND d = 3"},
        {"select a from t where b between 1 and 2 and c not like 'x\\_%' escape '\\'",
         "SELECT a AS \"A\" FROM t WHERE b BETWEEN 1 AND 2 AND c NOT LIKE 'x\\_%' ESCAPE '\\'"},
        {"select a from t where b not in (1, 2) and (c, d) in (select e, f from u)",
         "SELECT a AS \"A\" FROM t WHERE b NOT IN (1, 2) AND (c, d) IN (SELECT e, f FROM u)"},
        {"select a from t where exists (select 1 from u where u.a = t.a)",
         "SELECT a AS \"A\" FROM t WHERE EXISTS (SELECT 1 FROM u WHERE u.a = t.a)"},
        {"select case when a = 1 then 'x' when a = 2 then 'y' else 'z' end k, "
         "case a when 1 then 2 end l from t",
         "SELECT CASE WHEN a = 1 THEN 'x' WHEN a = 2 THEN 'y' ELSE 'z' END AS \"K\", "
         "CASE a WHEN 1 THEN 2 END AS \"L\" FROM t"},
        {"select date '2024-02-29' d from dual",
         "SELECT TO_DATE('2024-02-29', 'YYYY-MM-DD') AS \"D\" FROM dual"},
    });
}

// Words such as sysdate and user look like columns but become function calls; without an alias
// they keep the name Oracle shows, as in SYSDATE() AS "SYSDATE". The current date and timestamp
// words all map to the same SYSDATE().
TEST_F(TranslatorTest, PseudoColumnsAndSequences) {
    // The last argument of ORA_NEXTVAL counts the places where the statement names that sequence:
    // s.nextval, s.currval and s.nextval get 1, 2 and 3. CURRVAL is treated like NEXTVAL there
    // because S is advanced in the same statement; T is not, so it reads ORA_CURRVAL('T') and
    // takes no number. Sequence names go upper-cased into a string, with the schema when one was
    // written.
    expectAll({
        {"select sysdate, systimestamp s, user, uid from dual",
         "SELECT SYSDATE() AS \"SYSDATE\", SYSDATE() AS \"S\", ORA_USER() AS \"USER\", "
         "ORA_UID() AS \"UID\" FROM dual"},
        {"SELECT SQ_X.NEXTVAL SEQUENCIAL FROM DUAL",
         "SELECT ORA_NEXTVAL('SQ_X', :HOSTDB_STATEMENT, 1) AS \"SEQUENCIAL\" FROM DUAL"},
        {"select orvek_fin.sq_ocorrencia.nextval from dual",
         "SELECT ORA_NEXTVAL('ORVEK_FIN.SQ_OCORRENCIA', :HOSTDB_STATEMENT, 1) AS \"NEXTVAL\" "
         "FROM dual"},
        {"select orvek.s.currval v from dual", "SELECT ORA_CURRVAL('ORVEK.S') AS \"V\" FROM dual"},
        // Every NEXTVAL and CURRVAL of a sequence the statement advances gives one value per row:
        // the run of the statement and the place the sequence is named tell the rows apart.
        {"select s.nextval a, s.currval b, s.nextval + 1 c, t.currval d from dual",
         "SELECT ORA_NEXTVAL('S', :HOSTDB_STATEMENT, 1) AS \"A\", ORA_NEXTVAL('S', "
         ":HOSTDB_STATEMENT, 2) AS \"B\", ORA_ADD(ORA_NEXTVAL('S', :HOSTDB_STATEMENT, 3), 1) AS "
         "\"C\", ORA_CURRVAL('T') AS \"D\" FROM dual"},
        {"select a from t where d < sysdate - 1 and u = user",
         "SELECT a AS \"A\" FROM t WHERE d < ORA_SUB(SYSDATE(), 1) AND u = ORA_USER()"},
        {"select current_date a, current_timestamp b from dual",
         "SELECT SYSDATE() AS \"A\", SYSDATE() AS \"B\" FROM dual"},
    });
}

// Syntax that SQLite does not read is turned into plain arguments. The WITHIN GROUP order of
// listagg becomes a third argument for the sort key and a fourth for the direction, 0 ascending
// and 1 descending. The field of extract becomes a string.
TEST_F(TranslatorTest, SpecialFunctionSyntax) {
    // A plain trim(a) stays TRIM; the longer forms pass side, character and text, with NULL when
    // no character is given and BOTH when no side is. A cast drops the length, so varchar2(10) is
    // just 'VARCHAR2', but a scale is kept as a rounding: decimal(7,2) gives ROUND(..., 2).
    expectAll({
        {"select listagg(nome, ', ') within group (order by nome) l from t",
         "SELECT ORA_LISTAGG(nome, ', ', nome, 0) AS \"L\" FROM t"},
        {"select listagg(nome, ';') within group (order by codigo desc) l from t group by x",
         "SELECT ORA_LISTAGG(nome, ';', codigo, 1) AS \"L\" FROM t GROUP BY x"},
        {"select extract(year from d) y, extract(MONTH from d) m from t",
         "SELECT ORA_EXTRACT('YEAR', d) AS \"Y\", ORA_EXTRACT('MONTH', d) AS \"M\" FROM t"},
        {"select trim(a) x, trim(leading '0' from b) y, trim(trailing from c) z, trim('x' from d) "
         "w from t",
         "SELECT TRIM(a) AS \"X\", ORA_TRIM('LEADING', '0', b) AS \"Y\", ORA_TRIM('TRAILING', "
         "NULL, c) "
         "AS \"Z\", ORA_TRIM('BOTH', 'x', d) AS \"W\" FROM t"},
        {"select cast(a as number) x, cast(b as varchar2(10)) y, cast(c as date) z, "
         "cast(to_char(d) as decimal(7,2)) w, cast(e as integer) v from t",
         "SELECT ORA_CAST(a, 'NUMBER') AS \"X\", ORA_CAST(b, 'VARCHAR2') AS \"Y\", ORA_CAST(c, "
         "'DATE') "
         "AS \"Z\", ROUND(ORA_CAST(TO_CHAR(d), 'NUMBER'), 2) AS \"W\", ORA_CAST(e, 'INTEGER') AS "
         "\"V\" "
         "FROM t"},
        {"select decode(a, 1, 'um', 2, 'dois', 'outro') d, nvl2(b, 1, 0) n, count(*) c, "
         "count(distinct e) e from t",
         "SELECT DECODE(a, 1, 'um', 2, 'dois', 'outro') AS \"D\", NVL2(b, 1, 0) AS \"N\", "
         "COUNT(*) AS \"C\", COUNT(DISTINCT e) AS \"E\" FROM t"},
    });
}

// The catalog decides whether a dotted name is a routine. The dots then become double underscores,
// because a SQLite function has no schema or package in its name, and the spelling is the
// catalog's upper case, however the statement wrote it.
TEST_F(TranslatorTest, HostRoutines) {
    // A routine named without parentheses gets an empty pair in an expression, since otherwise
    // SQLite would read a column. Inside TABLE(...) it stays bare, as a table name, and TABLE
    // itself falls away. The column title still shows the dotted Oracle name.
    expectAll({
        {"select ORVEK.PKG_ORVEK.GET_EMPRESA from dual",
         "SELECT ORVEK__PKG_ORVEK__GET_EMPRESA() AS \"ORVEK.PKG_ORVEK.GET_EMPRESA\" FROM dual"},
        {"select orvek.pkg_orvek.get_empresa() e from dual",
         "SELECT ORVEK__PKG_ORVEK__GET_EMPRESA() AS \"E\" FROM dual"},
        {"select ORVEK_VEN.PKG_TABELA_PRECO.valor_unitario_tabela(:a, p.x) v from produto p",
         "SELECT ORVEK_VEN__PKG_TABELA_PRECO__VALOR_UNITARIO_TABELA(:A, p.x) AS \"V\" FROM produto "
         "p"},
        {"select * from table(orvek.pkg_listas.itens_pedido(:p)) i",
         "SELECT * FROM ORVEK__PKG_LISTAS__ITENS_PEDIDO(:P) i"},
        {"select x.* from TABLE(ORVEK.PKG_LISTAS.ITENS_PEDIDO) x",
         "SELECT x.* FROM ORVEK__PKG_LISTAS__ITENS_PEDIDO x"},
        {"select a from t where orvek.permissao_empresa(t.codigo_empresa) = 1",
         "SELECT a AS \"A\" FROM t WHERE ORVEK__PERMISSAO_EMPRESA(t.codigo_empresa) = 1"},
    });
}

// Tables the catalog calls private move to SQLite's temp schema, which belongs to one connection,
// and take upper-case names. The schema may be missing, as with clausula_in, and a column
// qualified by the full table name is changed in the same way, or it would no longer match the
// FROM list. orvek_ven.pedido is not private and keeps its text; sys.dual loses its schema.
TEST_F(TranslatorTest, SessionPrivateTables) {
    expectAll({
        {"select valor from orvek.orvek_session where nome = :n",
         "SELECT valor AS \"VALOR\" FROM temp.ORVEK_SESSION WHERE nome = :N"},
        {"insert into ORVEK.CLAUSULA_IN (valor) values (1)",
         "INSERT INTO temp.CLAUSULA_IN (valor) VALUES (1)"},
        {"delete from clausula_in", "DELETE FROM temp.CLAUSULA_IN"},
        {"select orvek.orvek_session.valor from orvek.orvek_session",
         "SELECT temp.ORVEK_SESSION.valor AS \"VALOR\" FROM temp.ORVEK_SESSION"},
        {"select a from orvek_ven.pedido p", "SELECT a AS \"A\" FROM orvek_ven.pedido p"},
        {"select 1 x from sys.dual", "SELECT 1 AS \"X\" FROM DUAL"},
    });
}

// The side marked (+) is the one that may lack a partner, so its table becomes the right side of a
// LEFT JOIN. The conditions that carry a marker move to ON and lose it, even inside a function, as
// in nvl(s.ativo(+), 1) = 1. Conditions without a marker stay in WHERE.
TEST_F(TranslatorTest, OuterJoins) {
    // Joins are ordered by dependency: c hangs on b and b on a, which gives a, then b, then c, so
    // that an ON clause refers to tables already named. Tables outside the chain follow after a
    // comma. A marked column without a qualifier goes to b when a is the other side.
    expectAll({
        {"select a.x, b.y from a, b where a.id = b.id(+)",
         "SELECT a.x AS \"X\", b.y AS \"Y\" FROM a LEFT JOIN b ON a.id = b.id"},
        {"select a.x from a, b where b.id(+) = a.id and b.tipo(+) = 'X' and a.z = 1",
         "SELECT a.x AS \"X\" FROM a LEFT JOIN b ON b.id = a.id AND b.tipo = 'X' WHERE a.z = 1"},
        {"select c.nome from orvek_fin.cliente c, orvek_fin.situacao_cliente s, orvek_ven.pedido p "
         "where s.codigo(+) = c.situacao and p.cliente = c.codigo and nvl(s.ativo(+), 1) = 1",
         "SELECT c.nome AS \"NOME\" FROM orvek_fin.cliente c LEFT JOIN orvek_fin.situacao_cliente "
         "s "
         "ON s.codigo = c.situacao AND NVL(s.ativo, 1) = 1, orvek_ven.pedido p "
         "WHERE p.cliente = c.codigo"},
        // An outer table written before the table it joins to moves after it.
        {"select 1 from s, c where c.k = s.k(+)",
         "SELECT 1 AS \"1\" FROM c LEFT JOIN s ON c.k = s.k"},
        {"select 1 from a, b, c where c.k(+) = b.k and b.j(+) = a.j",
         "SELECT 1 AS \"1\" FROM a LEFT JOIN b ON b.j = a.j LEFT JOIN c ON c.k = b.k"},
        {"select 1 from a, b where a.id = id(+)",
         "SELECT 1 AS \"1\" FROM a LEFT JOIN b ON a.id = id"},
    });
}

// Oracle numbers a row only once it passes, so a condition that row 1 fails lets nothing through:
// = 2 and > 1 both give LIMIT 0. A condition that is true for all rows, >= 1, disappears. With <>
// 3 two rows pass, and no later one can, as each would be number 3 again: LIMIT 2. For whole
// numbers < 5 means LIMIT 4, and 3 >= rownum is read from the other side as LIMIT 3.
TEST_F(TranslatorTest, Rownum) {
    // A limit known only at run time goes through ORA_ROWNUM_LIMIT, and MIN picks the smallest of
    // several. In the wrapped form the columns are renamed C1 and so on, and x.b loses its
    // qualifier because x is not visible outside. The first branch of a UNION ALL is wrapped too,
    // since SQLite takes a LIMIT only after the last branch. LIMIT -1 means no limit; SQLite needs
    // it because OFFSET cannot stand alone.
    expectAll({
        {"select a from t where rownum = 1", "SELECT a AS \"A\" FROM t LIMIT 1"},
        // Rows are numbered as read, before the ORDER BY of their block: the limit applies to
        // an inner select that SQLite keeps apart (OFFSET 0), the sort to its rows.
        {"select a from t where b = 1 and rownum <= 10 order by a",
         "SELECT C1 AS \"A\" FROM (SELECT a AS \"C1\" FROM t WHERE b = 1 LIMIT 10 OFFSET 0) "
         "ORDER BY a NULLS LAST"},
        {"select * from t x where rownum <= 2 order by x.b desc",
         "SELECT * FROM (SELECT * FROM t x LIMIT 2 OFFSET 0) ORDER BY b DESC NULLS FIRST"},
        {"select a from t where rownum < 5 and b = 2",
         "SELECT a AS \"A\" FROM t WHERE b = 2 LIMIT 4"},
        {"select a from t where 3 >= rownum", "SELECT a AS \"A\" FROM t LIMIT 3"},
        {"select a from t where rownum <= :n",
         "SELECT a AS \"A\" FROM t LIMIT ORA_ROWNUM_LIMIT('<=', :N)"},
        {"select a from t where rownum = 2", "SELECT a AS \"A\" FROM t LIMIT 0"},
        {"select a from t where rownum > 1", "SELECT a AS \"A\" FROM t LIMIT 0"},
        {"select a from t where rownum >= 1 and b = 1", "SELECT a AS \"A\" FROM t WHERE b = 1"},
        {"select a from t where rownum <> 3", "SELECT a AS \"A\" FROM t LIMIT 2"},
        // Several conditions: the fewest rows any of them lets through.
        {"select a from t where rownum <= 5 and b = 1 and rownum < 3",
         "SELECT a AS \"A\" FROM t WHERE b = 1 LIMIT 2"},
        {"select a from t where rownum between 1 and :n and rownum < 4",
         "SELECT a AS \"A\" FROM t LIMIT MIN(ORA_ROWNUM_LIMIT('<=', :N), 3)"},
        {"select rownum, a from t", "SELECT ROW_NUMBER() OVER () AS \"ROWNUM\", a AS \"A\" FROM t"},
        {"select count(*) from t where b = 1 and rownum = 1",
         "SELECT COUNT(*) AS \"COUNT(*)\" FROM (SELECT 1 FROM t WHERE b = 1 LIMIT 1 OFFSET 0)"},
        {"select t.b, count(*) n from t where rownum <= 2 group by t.b",
         "SELECT C1 AS \"B\", COUNT(*) AS \"N\" FROM (SELECT t.b AS \"C1\" FROM t LIMIT 2 OFFSET "
         "0) "
         "GROUP BY C1"},
        {"select a from t where rownum = 1 union all select b from u",
         "SELECT * FROM (SELECT a AS \"A\" FROM t LIMIT 1) UNION ALL SELECT b FROM u"},
        {"select a from t order by a fetch first 5 rows only",
         "SELECT a AS \"A\" FROM t ORDER BY a NULLS LAST LIMIT 5"},
        {"select a from t offset 10 rows fetch next :n rows only",
         "SELECT a AS \"A\" FROM t LIMIT :N OFFSET 10"},
        {"select a from t offset 2 rows", "SELECT a AS \"A\" FROM t LIMIT -1 OFFSET 2"},
        {"select a from t where rownum <= 3 offset 1 row",
         "SELECT * FROM (SELECT a AS \"A\" FROM t LIMIT 3) LIMIT -1 OFFSET 1"},
        {"select a from t fetch first row only", "SELECT a AS \"A\" FROM t LIMIT 1"},
    });
}

// MINUS is EXCEPT in SQLite. Branches in parentheses are rewritten as SELECT * FROM (...), because
// SQLite does not accept parentheses around the parts of a compound select.
TEST_F(TranslatorTest, SetOperatorsAndSubqueries) {
    // An ORDER BY without a place for nulls gets the one Oracle uses, NULLS LAST when ascending;
    // one that is written, as in desc nulls last, is kept. FOR UPDATE is dropped with its OF and
    // NOWAIT parts, as SQLite has no row locks. The optional words INNER and OUTER go as well.
    expectAll({
        {"select a from t minus select a from u",
         "SELECT a AS \"A\" FROM t EXCEPT SELECT a FROM u"},
        {"select a from t intersect select a from u order by 1",
         "SELECT a AS \"A\" FROM t INTERSECT SELECT a FROM u ORDER BY 1 NULLS LAST"},
        {"(select a from t) union (select a from u)",
         "SELECT * FROM (SELECT a AS \"A\" FROM t) UNION SELECT * FROM (SELECT a FROM u)"},
        {"with x as (select a from t), y (b) as (select 1 from dual) select x.a, y.b from x, y",
         "WITH x AS (SELECT a AS \"A\" FROM t), y(B) AS (SELECT 1 AS \"1\" FROM dual) "
         "SELECT x.a AS \"A\", y.b AS \"B\" FROM x, y"},
        {"select (select max(b) from u where u.a = t.a) m from t",
         "SELECT (SELECT MAX(b) FROM u WHERE u.a = t.a) AS \"M\" FROM t"},
        {"select a from t inner join u on u.id = t.id left outer join v using (k) cross join w",
         "SELECT a AS \"A\" FROM t JOIN u ON u.id = t.id LEFT JOIN v USING (K) CROSS JOIN w"},
        {"select distinct a from t where b = 1 group by a having count(*) > 1 order by a desc "
         "nulls last",
         "SELECT DISTINCT a AS \"A\" FROM t WHERE b = 1 GROUP BY a HAVING COUNT(*) > 1 "
         "ORDER BY a DESC NULLS LAST"},
        {"select a from t for update nowait", "SELECT a AS \"A\" FROM t"},
        {"select a from t where b = 1 for update of t.b", "SELECT a AS \"A\" FROM t WHERE b = 1"},
    });
}

// Window functions exist in SQLite, so mostly the spelling and the place of nulls change. The
// order inside OVER needs NULLS FIRST or LAST just like an ORDER BY at the end, or row_number
// would count in another order.
TEST_F(TranslatorTest, AnalyticFunctions) {
    // SQLite has no DISTINCT in window functions, so the count is computed from two ranks. Take
    // the values 10, 20 and null: for 10 the ascending dense rank is 2 and the descending one also
    // 2, and 2 + 2 - 1 = 3 different values with null among them. The MAX term is 1 when a null
    // occurs, which leaves 2, the number Oracle gives.
    expectAll({
        {"select a, count(1) over (partition by b) n from t",
         "SELECT a AS \"A\", COUNT(1) OVER (PARTITION BY b) AS \"N\" FROM t"},
        {"select row_number() over(partition by a order by b desc, c) r from t",
         "SELECT ROW_NUMBER() OVER (PARTITION BY a ORDER BY b DESC NULLS FIRST, c NULLS LAST) AS "
         "\"R\" FROM t"},
        {"select MIN(MIN(n.x)) OVER() i, count(*) over() q from n group by n.y",
         "SELECT MIN(MIN(n.x)) OVER () AS \"I\", COUNT(*) OVER () AS \"Q\" FROM n GROUP BY n.y"},
        {"select sum(v) over (order by d rows between unbounded preceding and current row) s from "
         "t",
         "SELECT SUM(v) OVER (ORDER BY d NULLS LAST ROWS BETWEEN UNBOUNDED PRECEDING AND CURRENT "
         "ROW) AS "
         "\"S\" "
         "FROM t"},
        {"select count(distinct e) over () n from t",
         "SELECT (DENSE_RANK() OVER (ORDER BY e) + DENSE_RANK() OVER (ORDER BY e DESC) - 1 - "
         "MAX(CASE WHEN e IS NULL THEN 1 ELSE 0 END) OVER ()) AS \"N\" FROM t"},
    });
}

// SQLite wants AS before the alias of an UPDATE or DELETE target and takes no qualifier on the
// column being set, so p.situacao = 'E' becomes situacao = 'E' while the WHERE clause keeps p.seq.
// DELETE gets the FROM that Oracle lets out.
TEST_F(TranslatorTest, DataManipulation) {
    // Selects that feed an INSERT or a SET get no column aliases, since nobody reads their names.
    // Empty strings become NULL in VALUES as elsewhere. limit and offset are ordinary names in
    // Oracle, so as aliases they have to come out quoted.
    expectAll({
        {"INSERT /*PRG# 1*/ INTO orvek_fin.ocorrencia (seq, data, hist) "
         "VALUES (orvek_fin.sq_ocorrencia.nextval, sysdate, '')",
         "INSERT INTO orvek_fin.ocorrencia (seq, data, hist) "
         "VALUES (ORA_NEXTVAL('ORVEK_FIN.SQ_OCORRENCIA', :HOSTDB_STATEMENT, 1), SYSDATE(), NULL)"},
        {"insert into t select a, b from u where c = :c",
         "INSERT INTO t SELECT a, b FROM u WHERE c = :C"},
        {"update orvek_ven.pedido p set p.situacao = 'E', valor = valor / 2 where p.seq = :seq",
         "UPDATE orvek_ven.pedido AS p SET situacao = 'E', valor = ORA_DIV(valor, 2) WHERE p.seq = "
         ":SEQ"},
        {"update t set (a, b) = (select x, y from u where u.id = t.id) where t.id = 1",
         "UPDATE t SET (a, b) = (SELECT x, y FROM u WHERE u.id = t.id) WHERE t.id = 1"},
        {"delete orvek_ven.item where seq = :s", "DELETE FROM orvek_ven.item WHERE seq = :S"},
        {"delete from orvek_ven.item i where i.seq = 1;",
         "DELETE FROM orvek_ven.item AS i WHERE i.seq = 1"},
        {"insert into t values (1, 'a'), (2, '')", "INSERT INTO t VALUES (1, 'a'), (2, NULL)"},
        {"select a limit, b offset from t", "SELECT a AS \"LIMIT\", b AS \"OFFSET\" FROM t"},
        {"update t set a = (select b from u where u.k = t.k and rownum = 1)",
         "UPDATE t SET a = (SELECT b FROM u WHERE u.k = t.k LIMIT 1)"},
    });
}

// The check every DATE column carries: 01/01/0001 to 31/12/9999 23:59:59 as stored values.
#define DATE_RANGE(column)                                                         \
    " CONSTRAINT HOSTDB_DATE_RANGE CHECK (typeof(" column ") <> 'real' OR " column \
    " BETWEEN 999306407 AND 1002958465.99998844)"

// Objects created without a schema go to ORVEK, but an index goes where its table is: ix_u on
// orvek_ven.u lands in ORVEK_VEN. After ON, and after REFERENCES, the table stands without a
// schema, because SQLite looks for it in the same database. Clauses about tablespaces and storage
// are dropped. A default that is a function call needs parentheses in SQLite, hence DEFAULT
// (SYSDATE()). DROP without a schema keeps the bare name.
TEST_F(TranslatorTest, DataDefinition) {
    // One Oracle statement can become several, joined by semicolons: SQLite adds one column per
    // ALTER TABLE, so two columns make two statements, and CREATE TABLE AS is split into a CREATE
    // and an INSERT. CHAR(3) pads its values with blanks, so the literals of its default and its
    // check are padded as well, 'a' to three characters; otherwise the check would refuse the
    // padded default. COMMENT gives empty text, as there is nothing to run.
    expectAll({
        {"CREATE TABLE orvek.t (id NUMBER(10) NOT NULL, d DATE DEFAULT SYSDATE, u VARCHAR2(30) "
         "DEFAULT USER, CONSTRAINT pk_t PRIMARY KEY (id) USING INDEX TABLESPACE idx) TABLESPACE "
         "dados",
         "CREATE TABLE ORVEK.t (id NUMBER(10) NOT NULL, d DATE REAL" DATE_RANGE(
             "d") " DEFAULT (SYSDATE()), u "
                  "VARCHAR2(30) DEFAULT (ORA_USER()), CONSTRAINT pk_t PRIMARY KEY (id))"},
        // Types as declared, DATE and TIMESTAMP with REAL affinity; defaults stay what they say.
        {"CREATE TABLE T (\"Quando\" date NOT NULL, TS TIMESTAMP(6), X VARCHAR2(10 CHAR) DEFAULT "
         "'due date', DATA_DATE NUMBER(5,-2), C CHAR(3) DEFAULT 'a' CHECK (C IN ('a', 'b')), "
         "N NUMBER DEFAULT -1.5 REFERENCES orvek.u (k) ON DELETE CASCADE)",
         "CREATE TABLE ORVEK.T (\"Quando\" DATE REAL" DATE_RANGE(
             "\"Quando\"") " NOT NULL, TS TIMESTAMP REAL" DATE_RANGE("TS") ", X VARCHAR2 "
                                                                           "CHAR(10) DEFAULT 'due "
                                                                           "date', DATA_DATE "
                                                                           "NUMBER(5,-2), C "
                                                                           "CHAR(3) DEFAULT 'a  ' "
                                                                           "CHECK (C "
                                                                           "IN ('a  ', 'b  ')), N "
                                                                           "NUMBER DEFAULT -1.5 "
                                                                           "REFERENCES u (k) ON "
                                                                           "DELETE CASCADE)"},
        {"ALTER TABLE orvek.t ADD (entrega DATE, obs VARCHAR2(5) DEFAULT 'x')",
         "ALTER TABLE ORVEK.T ADD COLUMN entrega DATE REAL" DATE_RANGE(
             "entrega") ";ALTER TABLE ORVEK.T ADD COLUMN obs "
                        "VARCHAR2(5) DEFAULT 'x'"},
        {"alter table orvek.t rename column a to b", "ALTER TABLE ORVEK.T RENAME COLUMN a TO b"},
        {"create unique index orvek.ix_t on orvek.t (a, upper(b) desc)",
         "CREATE UNIQUE INDEX ORVEK.ix_t ON t (a, UPPER(b) DESC)"},
        {"create index ix_u on orvek_ven.u (a)", "CREATE INDEX ORVEK_VEN.ix_u ON u (a)"},
        {"create or replace view orvek.v as select a, nvl(b, '') from orvek.t",
         "DROP VIEW IF EXISTS ORVEK.v;CREATE VIEW ORVEK.v AS SELECT a AS \"A\", NVL(b, NULL) AS "
         "\"NVL(B,'')\" FROM orvek.t"},
        {"create view v (x) as select a from orvek.t",
         "CREATE VIEW ORVEK.v (x) AS SELECT a AS \"A\" FROM orvek.t"},
        {"drop table orvek.t", "DROP TABLE ORVEK.t"},
        {"drop view t", "DROP VIEW t"},
        {"create table orvek.copia as select a, b || 'x' c from orvek.t where rownum <= 2",
         "CREATE TABLE ORVEK.COPIA (A, C VARCHAR2);INSERT INTO ORVEK.COPIA (A, C) SELECT a, "
         "ORA_CONCAT(b, 'x') AS c FROM orvek.t LIMIT 2"},
        {"create table orvek.copia (x, y) as select a, b from orvek.t",
         "CREATE TABLE ORVEK.COPIA (X, Y);INSERT INTO ORVEK.COPIA (X, Y) SELECT a, b FROM orvek.t"},
        {"truncate table orvek_ven.item", "DELETE FROM orvek_ven.item"},
        {"TRUNCATE TABLE ORVEK.CLAUSULA_IN REUSE STORAGE", "DELETE FROM temp.CLAUSULA_IN"},
        {"comment on column orvek.t.a is 'Código'", ""},
        {"drop table orvek.t cascade constraints purge", "DROP TABLE ORVEK.t"},
    });
}

// What DDL asks of the engine besides SQLite text: sequences and session-private tables, and the
// schema of objects named without one.
TEST_F(TranslatorTest, DataDefinitionActions) {
    using Action = hostdb::DdlAction::Kind;
    // For the cases that create no sequence, start and increment are fillers and are not compared.
    struct ActionCase {
        const char* sql;
        Action kind;
        const char* schema;
        const char* name;
        qlonglong start;
        qlonglong increment;
    };
    // CREATE without a schema reports ORVEK, while DROP leaves the schema empty for the engine to
    // resolve. A quoted name keeps its case, as Mixed does, others are upper-cased. START WITH and
    // INCREMENT BY may come in either order, and a negative increment is allowed.
    const ActionCase cases[] = {
        {"CREATE SEQUENCE S", Action::CreateSequence, "ORVEK", "S", 1, 1},
        {"create sequence orvek_ven.sq_pedido start with 500 increment by 10 nocache;",
         Action::CreateSequence, "ORVEK_VEN", "SQ_PEDIDO", 500, 10},
        {"/*x*/ CREATE SEQUENCE \"Mixed\" INCREMENT BY -1 START WITH 0 MINVALUE -5 NOCYCLE",
         Action::CreateSequence, "ORVEK", "Mixed", 0, -1},
        {"drop sequence orvek_fin.s", Action::DropSequence, "ORVEK_FIN", "S", 1, 1},
        {"drop sequence s", Action::DropSequence, "", "S", 1, 1},
        {"comment on table orvek.t is 'x'", Action::Nothing, "", "", 1, 1},
        {"CREATE TABLE T (ID NUMBER)", Action::Script, "ORVEK", "T", 1, 1},
    };
    for (const ActionCase& c : cases) {
        SCOPED_TRACE(c.sql);
        const Translation t = translator.translate(QString::fromUtf8(c.sql));
        EXPECT_EQ(t.kind, Kind::Ddl);
        EXPECT_EQ(t.ddl.kind, c.kind);
        EXPECT_EQ(t.ddl.schema.toStdString(), c.schema);
        EXPECT_EQ(t.ddl.name.toStdString(), c.name);
        if (c.kind == Action::CreateSequence) {
            EXPECT_EQ(t.ddl.start, c.start);
            EXPECT_EQ(t.ddl.increment, c.increment);
        }
    }
    struct TemporaryCase {
        const char* sql;
        bool deleteOnCommit;
    };
    // The third case has no ON COMMIT clause and must behave like DELETE ROWS, which is Oracle's
    // default.
    const TemporaryCase temporaries[] = {
        {"create global temporary table orvek.lista (valor varchar2(100), d date) on commit "
         "preserve rows",
         false},
        {"create global temporary table orvek.lista (valor varchar2(100), d date) on commit "
         "delete rows",
         true},
        {"create global temporary table lista (valor varchar2(100), d date)", true},
    };
    for (const TemporaryCase& c : temporaries) {
        SCOPED_TRACE(c.sql);
        const Translation t = translator.translate(QString::fromUtf8(c.sql));
        EXPECT_EQ(t.ddl.kind, Action::DeclarePrivateTable);
        EXPECT_EQ(t.ddl.schema, QStringLiteral("ORVEK"));
        EXPECT_EQ(t.ddl.name, QStringLiteral("LISTA"));
        // The list includes its parentheses, so it can be put straight after a table name in a
        // CREATE statement. Dates get the same range check as in ordinary tables.
        EXPECT_EQ(t.ddl.columnsSql,
                  QStringLiteral("(valor VARCHAR2(100), d DATE REAL" DATE_RANGE("d") ")"));
        EXPECT_EQ(t.ddl.deleteOnCommit, c.deleteOnCommit);
    }
    // The catalog lists CLAUSULA_IN as private, so this drop becomes an action for the engine
    // instead of a DROP TABLE.
    EXPECT_EQ(translator.translate(QStringLiteral("drop table orvek.clausula_in")).ddl.kind,
              Action::DropPrivateTable);
}

// Malformed DDL stops with Oracle's code, before anything runs.
TEST_F(TranslatorTest, RefusesMalformedDataDefinition) {
    struct ErrorCase {
        const char* sql;
        int code;
    };
    // Some cases sit at the edge of Oracle's limits: a precision goes up to 38, so 39 gives 1727;
    // a scale of 200 is above 127 and gives 1728; a VARCHAR2 holds 1 to 4000, so 4001 gives 910
    // and 0 gives 1723. Others are right in another place: ON COMMIT needs a temporary table
    // (922), and columns with types cannot go with AS SELECT (1773). The two ALTER TABLE forms at
    // the end are valid Oracle, but the translator does not take them and answers 900.
    const ErrorCase cases[] = {
        {"create table t (a number(5)", 907},
        {"create table t (a varchar2)", 906},
        {"create table t (a number(39))", 1727},
        {"create table t (a number(5, 200))", 1728},
        {"create table t (a varchar2(4001))", 910},
        {"create table t (a varchar2(0))", 1723},
        {"create table t (a texto)", 902},
        {"create table t (a number, a date)", 957},
        {"create table t (a number) on commit delete rows", 922},
        {"create global temporary table t (a number) on commit keep rows", 905},
        {"create table t (a number) nonsense", 933},
        {"create table t (a number) as select 1 from dual", 1773},
        {"create sequence s increment by 0", 4002},
        {"create sequence s start with x", 1722},
        {"drop procedure p", 950},
        {"alter table t modify (a number(10))", 900},
        {"alter table t add constraint c unique (a)", 900},
    };
    for (const ErrorCase& c : cases) {
        SCOPED_TRACE(c.sql);
        try {
            const Translation t = translator.translate(QString::fromUtf8(c.sql));
            // Reached when translate() returns without throwing; the text it gave goes into the
            // report.
            ADD_FAILURE() << "translated to " << t.text.toStdString();
        } catch (const OracleError& e) {
            EXPECT_EQ(e.code(), c.code) << e.text().toStdString();
        }
    }
}

// limit is a word SQLite keeps for itself, and a name with # or $ is quoted as well, while key may
// stand bare. The quoted name is in upper case, which still finds the column, because SQLite
// ignores case in quoted names too.
TEST_F(TranslatorTest, QuotesIdentifiersSqliteReserves) {
    expectAll({
        {"select t.limit, key from t", "SELECT t.\"LIMIT\" AS \"LIMIT\", key AS \"KEY\" FROM t"},
        {"select num#, v$x from t", "SELECT \"NUM#\" AS \"NUM#\", \"V$X\" AS \"V$X\" FROM t"},
    });
}

TEST_F(TranslatorTest, RefusesWhatItCannotRead) {
    struct ErrorCase {
        QString sql;
        int code;
    };
    // ROWNUM is accepted only where it can become a limit, so comparing it with a column, putting
    // it under OR, deleting by it or sorting by it gives 900. Outer markers fail with 1468 on both
    // sides of a comparison, 1719 under OR, and 1416 where a and b are each marked against the
    // other, so neither can come first. An unknown routine called with arguments cannot be a
    // column and gives 904. In the last case a missing parenthesis would give 907; 900 shows that
    // the depth of nesting stopped it earlier.
    const std::vector<ErrorCase> cases = {
        {"", 900},
        {"explode the table", 900},
        {"truncate orvek.t", 900},
        {"truncate table orvek.t cascade", 933},
        {"select from t", 936},
        {"select a t", 923},
        {"select a from t where", 936},
        {"select a from t where (b = 1", 907},
        {"select a from t where b = 1 garbage here", 933},
        {"select count(distinct a) over (order by b) from t", 900},
        {"select a from t where rownum > b", 900},
        {"select a from t where rownum = 1 or b = 2", 900},
        {"delete from t where rownum = 1", 900},
        {"select a from t order by rownum", 900},
        {"select 1 from a, b where a.x(+) = b.x(+)", 1468},
        {"select 1 from a, b where a.x(+) = b.x or a.y = 1", 1719},
        {"select 1 from a, b where a.x = b.y and b.z(+) = a.z and a.w(+) = b.w", 1416},
        {"select orvek.pkg_nao_existe.f(1) from dual", 904},
        {"select * from table(orvek.pkg_nao_existe.f(1))", 904},
        {"select a from t connect by prior a = b", 900},
        {"merge into t using u on (t.a = u.a) when matched then update set t.b = u.b", 900},
        {"insert into t values (1) returning a into :x", 900},
        {"select cast(a as blob) from t", 902},
        {"select (((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((("
         "((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((("
         "(("
         "(((((((((((((((((((((((((((((((((((((((((((((((((1",
         900},
    };
    for (const ErrorCase& c : cases) {
        SCOPED_TRACE(c.sql.toStdString());
        try {
            const Translation t = translator.translate(c.sql);
            ADD_FAILURE() << "translated to " << t.text.toStdString();
        } catch (const OracleError& e) {
            EXPECT_EQ(e.code(), c.code) << e.text().toStdString();
        }
    }
}

// Cutting one statement at each position puts the end of the text inside nearly all constructs the
// translator reads: literals, comments, CASE, OVER, casts and joins. An exception of another type
// than OracleError is not caught and fails the test.
TEST_F(TranslatorTest, EveryPrefixOfAStatementTranslatesOrFailsCleanly) {
    // The select after MINUS has seven columns to match x, y, z, l, m, e and p; a column added
    // above needs one there too.
    const QString sql = QStringLiteral(
        "WITH w AS (SELECT a FROM t) SELECT /*PRG# 0263*/ c.nome || ' - ' || s.descricao x, "
        "CASE WHEN c.v / 2 > 1 THEN 'a' END y, COUNT(1) OVER (PARTITION BY c.k) z, "
        "listagg(c.n, ',') within group (order by c.n) l, TRIM(LEADING '0' FROM c.m) m, "
        "ORVEK.PKG_ORVEK.GET_EMPRESA e, CAST(c.p AS NUMBER(10,2)) p "
        "FROM orvek_fin.cliente c, situacao s, TABLE(orvek.pkg_listas.itens_pedido(:p)) i "
        "WHERE s.codigo(+) = c.situacao AND c.x IN (SELECT a FROM w) AND ROWNUM <= 5 "
        "AND c.d BETWEEN TRUNC(SYSDATE) - 1 AND SYSDATE AND c.n NOT LIKE 'x%' ESCAPE '!' "
        "GROUP BY c.nome HAVING COUNT(*) > 1 MINUS SELECT 'a', 1, 2, 3, 4, 5, 6 FROM dual "
        "ORDER BY 1 DESC NULLS LAST");
    // The whole statement has to translate first; otherwise the prefixes could fail for a reason
    // that has nothing to do with the cut.
    ASSERT_NO_THROW(translator.translate(sql));
    int translated = 0;
    // Starts with the empty text and stops one character short of the whole statement, which was
    // checked above.
    for (qsizetype n = 0; n < sql.size(); ++n) {
        try {
            translator.translate(sql.left(n));
            ++translated;
        } catch (const OracleError& e) {
            EXPECT_GT(e.code(), 0);
            EXPECT_FALSE(e.message().isEmpty());
        }
    }
    // Some prefixes end at a complete statement, the others are refused.
    EXPECT_GT(translated, 0);
    // An upper bound too, so a translator that accepted broken text would be noticed.
    EXPECT_LT(translated, sql.size() / 2);
}

// Damages statements at random and accepts either result, a translation or an OracleError with a
// positive code. Five statements with 400 rounds each give 2000 damaged texts, and each round
// starts again from the intact statement, so the damage does not pile up.
TEST_F(TranslatorTest, MangledStatementsFailWithOracleErrorsOnly) {
    const QStringList statements = {
        "select a.x, nvl(b.y, 0) y from a, b where a.id = b.id(+) and b.t(+) = 'X' and rownum < 3",
        "select count(distinct e) over (partition by k) n, listagg(n, ',') within group (order by "
        "n desc) l from t group by k, e having count(*) > 1 order by 1 desc nulls first",
        "insert into orvek.clausula_in (chave, numero) select 2, s.nextval from dual union all "
        "select 3, trim(leading '0' from x) from u minus select 1, cast(y as number(5,2)) from v",
        "update t x set (a, b) = (select 1, extract(year from sysdate) from dual) where x.c in "
        "(select c from table(orvek.pkg_listas.itens_pedido(:p)) where c between 1 and :q)",
        "delete orvek_ven.item where exists (select 1 from y where y.a = item.a and y.b like 'a%' "
        "escape '!') and case when a = 1 then 'x' else 'y' end = 'x'",
    };
    const QStringList fragments = {"(",     ")",   ",",      "'",    "(+)", "SELECT", "FROM",
                                   "WHERE", "AND", "ROWNUM", "OVER", "||",  "/",      ".",
                                   "*",     ":",   "\"",     "--",   "/*"};
    // The fixed seed makes std::mt19937 give the same numbers in each run, so a failure can be
    // repeated. Adding a statement or a fragment changes the texts that follow.
    std::mt19937 random(20240229);
    for (const QString& statement : statements) {
        for (int round = 0; round < 400; ++round) {
            QString mangled = statement;
            const auto at =
                static_cast<qsizetype>(random() % static_cast<unsigned>(mangled.size()));
            if (round % 2 == 0) {
                // Even rounds cut out 1 to 12 characters, fewer when the cut reaches the end of
                // the text; odd rounds insert a fragment at the chosen position.
                mangled.remove(at, static_cast<qsizetype>(1 + random() % 12));
            } else {
                mangled.insert(at, fragments[static_cast<qsizetype>(random() % fragments.size())]);
            }
            SCOPED_TRACE(mangled.toStdString());
            try {
                translator.translate(mangled);
            } catch (const OracleError& e) {
                EXPECT_GT(e.code(), 0);
            } catch (const std::exception& e) {
                // Other standard exceptions count as failures but are caught here, so the
                // remaining rounds still run and the trace names the text.
                ADD_FAILURE() << "not an Oracle error: " << e.what();
            }
        }
    }
}

// Chains of conditions may be long but not endless: 900 terms pass for AND and for OR, 1100 are
// refused with 900, so the bound lies between the two. SQLite itself limits the depth of an
// expression, by default to 1000.
TEST_F(TranslatorTest, LongOperatorChainsAreBounded) {
    // arg() fills both %1 marks with the same number, so three terms with " and " give c0 = 0 and
    // c1 = 1 and c2 = 2.
    auto chain = [](int terms, const char* op) {
        QStringList parts;
        for (int i = 0; i < terms; ++i) parts << QStringLiteral("c%1 = %1").arg(i);
        return QStringLiteral("select 1 from t where ") + parts.join(QString::fromLatin1(op));
    };
    const Translation t = translator.translate(chain(900, " and "));
    // The last term must be there, which shows that a long chain is not cut short without an
    // error.
    EXPECT_TRUE(t.text.endsWith(QStringLiteral("AND c899 = 899")));
    EXPECT_TRUE(translator.translate(chain(900, " or "))
                    .text.contains(QStringLiteral("c0 = 0 OR c1 = 1 OR")));
    try {
        translator.translate(chain(1100, " and "));
        ADD_FAILURE() << "no error";
    } catch (const OracleError& e) {
        EXPECT_EQ(e.code(), 900);
    }
}

// Translates one text three times around a change of the catalog. The cache goes by the SQL text
// and does not notice new routines, so code that changes the catalog has to call clearCache()
// before the change shows.
TEST_F(TranslatorTest, CachesPerTextAndForgetsOnRequest) {
    const QString sql = QStringLiteral("select orvek.pkg_novo.f from dual");
    // Unknown to the catalog, the name reads as column F of table ORVEK.PKG_NOVO.
    const std::string asColumn = "SELECT orvek.pkg_novo.f AS \"F\" FROM dual";
    EXPECT_EQ(translator.translate(sql).text.toStdString(), asColumn);
    // Added after the first translation, so the text is already in the cache when the routine
    // becomes known.
    catalog.routines.insert(QStringLiteral("ORVEK.PKG_NOVO.F"));
    // The cached translation stands until the cache is cleared.
    EXPECT_EQ(translator.translate(sql).text.toStdString(), asColumn);
    // After this the same text is read anew: the name is now a routine, so it becomes a call, and
    // the column title changes from F to the full dotted name.
    translator.clearCache();
    EXPECT_EQ(translator.translate(sql).text.toStdString(),
              "SELECT ORVEK__PKG_NOVO__F() AS \"ORVEK.PKG_NOVO.F\" FROM dual");
}

}  // namespace
