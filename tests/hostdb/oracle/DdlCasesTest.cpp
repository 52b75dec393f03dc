// DDL read by the statement parser: defaults that hold SQL words stay texts, sizes stay declared,
// and an object created without a schema lands in ORVEK, where it stays.
#include "OracleCases.h"

namespace hostdb::test {
namespace {

using DdlCasesTest = OracleCasesTest;

// The INSERT names only ID, so the eight other columns are filled by their defaults and read back
// in one row. The default of TXT holds SELECT, a semicolon and a double dash, so a parser that
// splits statements or strips comments without regard to quotes would break the CREATE TABLE or
// shorten the text.
TEST_F(DdlCasesTest, DefaultsAreValuesAsWritten) {
    conn().execute(
        QStringLiteral("CREATE TABLE ORVEK_VEN.CASO_DDL (\n"
                       "  ID NUMBER(5) CONSTRAINT PK_CASO_DDL PRIMARY KEY,\n"
                       "  OBS VARCHAR2(30) DEFAULT 'due date' NOT NULL,\n"
                       "  TXT VARCHAR2(40 BYTE) DEFAULT 'select x from dual; -- nada',\n"
                       "  QUANDO DATE DEFAULT SYSDATE,\n"
                       "  QUEM VARCHAR2(30) DEFAULT USER,\n"
                       "  N NUMBER(5,2) DEFAULT 1.5,\n"
                       "  M NUMBER DEFAULT -2,\n"
                       "  DATA_FIXA DATE DEFAULT TO_DATE('01/02/2024', 'DD/MM/YYYY'),\n"
                       "  TIPO CHAR(1) DEFAULT 'A' CHECK (TIPO IN ('A', 'B'))\n"
                       ") TABLESPACE USERS"));
    conn().execute(QStringLiteral("INSERT INTO ORVEK_VEN.CASO_DDL (ID) VALUES (1)"));
    // The first case expects exactly one row and so relies on the INSERT above. QUANDO and QUEM
    // depend on the clock and the logged-on user, so the query reduces them to 'sim'. The refusals
    // follow: ID 1 repeats the key (1), an explicit NULL does not fall back on the default of OBS
    // (1400), 'C' fails the CHECK (2290), and 41 bytes exceed the 40 of TXT (12899).
    expectCases({
        {"SELECT OBS, TXT, N, M, DATA_FIXA, TIPO, CASE WHEN QUANDO IS NOT NULL THEN 'sim' END, "
         "CASE WHEN QUEM = USER THEN 'sim' END FROM ORVEK_VEN.CASO_DDL",
         {},
         {"due date|select x from dual; -- nada|1.5|-2|01/02/2024|A|sim|sim"}},
        {"INSERT INTO ORVEK_VEN.CASO_DDL (ID) VALUES (1)", {}, {}, 1},
        {"INSERT INTO ORVEK_VEN.CASO_DDL (ID, OBS) VALUES (2, NULL)", {}, {}, 1400},
        {"INSERT INTO ORVEK_VEN.CASO_DDL (ID, TIPO) VALUES (3, 'C')", {}, {}, 2290},
        {"INSERT INTO ORVEK_VEN.CASO_DDL (ID, TXT) VALUES (4, RPAD('x', 41, 'x'))", {}, {}, 12899},
    });
}

// The objects are created on one connection and used on another, which shows that they belong to
// the database and not to the session that made them.
TEST_F(DdlCasesTest, ObjectsWithoutSchemaAreCreatedInOrvekAndStay) {
    // The last case repeats a table name with different columns: the name alone decides, so it
    // gets 955.
    expectCases({
        {"CREATE TABLE CASO_SEM_ESQUEMA (ID NUMBER(3), NOME VARCHAR2(5))", {}, {}},
        {"INSERT INTO CASO_SEM_ESQUEMA VALUES (1, 'um')", {}, {}},
        {"CREATE SEQUENCE SQ_SEM_ESQUEMA START WITH 5 INCREMENT BY 5", {}, {}},
        {"CREATE VIEW V_SEM_ESQUEMA AS SELECT ID, NOME FROM CASO_SEM_ESQUEMA", {}, {}},
        {"CREATE INDEX IX_SEM_ESQUEMA ON CASO_SEM_ESQUEMA (NOME)", {}, {}},
        {"CREATE TABLE CASO_SEM_ESQUEMA (ID NUMBER)", {}, {}, 955},
    });
    auto later = db.connect();
    // The cases run in order and depend on it. The sequence starts at 5 and steps by 5, so reading
    // 5 by the qualified name and then 10 by the bare name shows that both reach one counter.
    // 'grande' has 6 letters for a VARCHAR2(5). The drops use bare names, and the qualified
    // look-ups after them must fail with 942 and 2289.
    expectCases(*later, {
                            {"SELECT ID, NOME FROM ORVEK.CASO_SEM_ESQUEMA", {}, {"1|um"}},
                            {"SELECT ID FROM CASO_SEM_ESQUEMA", {}, {"1"}},
                            {"SELECT NOME FROM ORVEK.V_SEM_ESQUEMA", {}, {"um"}},
                            {"SELECT ORVEK.SQ_SEM_ESQUEMA.NEXTVAL FROM DUAL", {}, {"5"}},
                            {"SELECT SQ_SEM_ESQUEMA.NEXTVAL FROM DUAL", {}, {"10"}},
                            {"INSERT INTO CASO_SEM_ESQUEMA VALUES (2, 'grande')", {}, {}, 12899},
                            {"DROP VIEW V_SEM_ESQUEMA", {}, {}},
                            {"DROP TABLE CASO_SEM_ESQUEMA", {}, {}},
                            {"SELECT ID FROM ORVEK.CASO_SEM_ESQUEMA", {}, {}, 942},
                            {"DROP SEQUENCE SQ_SEM_ESQUEMA", {}, {}},
                            {"SELECT ORVEK.SQ_SEM_ESQUEMA.NEXTVAL FROM DUAL", {}, {}, 2289},
                        });
}

TEST_F(DdlCasesTest, MalformedDdlIsRefusedWithOraclesCodes) {
    // Each statement has one defect, such as a missing closing parenthesis (907), VARCHAR2 without
    // a size (906) or a precision above 38 (1727). The closing COUNT must fail with 942, which
    // shows that no refused CREATE TABLE left CASO_MAL behind.
    expectCases({
        {"CREATE TABLE ORVEK_VEN.CASO_MAL (ID NUMBER(5)", {}, {}, 907},
        {"CREATE TABLE ORVEK_VEN.CASO_MAL (ID NUMBER(5), NOME VARCHAR2)", {}, {}, 906},
        {"CREATE TABLE ORVEK_VEN.CASO_MAL (ID NUMBER(50))", {}, {}, 1727},
        {"CREATE TABLE ORVEK_VEN.CASO_MAL (ID NUMBER(5), NOME TEXTO)", {}, {}, 902},
        {"CREATE TABLE NAO_EXISTE.CASO_MAL (ID NUMBER(5))", {}, {}, 1918},
        {"CREATE SEQUENCE ORVEK_VEN.SQ_MAL INCREMENT BY 0", {}, {}, 4002},
        {"CREATE GLOBAL TEMPORARY TABLE ORVEK_VEN.TMP_MAL (ID NUMBER) ON COMMIT KEEP ROWS",
         {},
         {},
         905},
        {"SELECT COUNT(*) FROM ORVEK_VEN.CASO_MAL", {}, {}, 942},
    });
}

}  // namespace
}  // namespace hostdb::test
