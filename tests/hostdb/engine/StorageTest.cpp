/*
 * Exercises how values and names pass through the storage layer: schemas addressed by name,
 * identifiers in different case, and dates, numbers and empty text bound as parameters and read
 * back. The tests write through execute, read through query and check the QVariant type as well as
 * the value, because callers receive dates and numbers as distinct Qt types. Tables a test needs
 * are mostly created in it, while EMPRESA and DUAL are expected to be there already.
 */
#include "TestDatabase.h"

#include "hostdb/core/OracleError.h"
#include "hostdb/engine/SchemaNames.h"

#include <QDateTime>

namespace hostdb::test {
namespace {

using StorageTest = HostDbTest;

// Each schema gets a table with the same name, PROBE, holding the schema's own name. Reading that
// name back shows that the prefix selects the right schema and not another one with an equal
// table.
TEST_F(StorageTest, EverySchemaIsAttachedUnderItsName) {
    for (const QString& schema : schemaNames()) {
        SCOPED_TRACE(schema.toStdString());
        conn().execute(
            QStringLiteral("CREATE TABLE %1.PROBE (ID NUMBER(5), NOME VARCHAR2(20))").arg(schema));
        // The schema is pasted in as an identifier but bound as a value; the key of the bound
        // value is written without the colon.
        conn().execute(
            QStringLiteral("INSERT INTO %1.PROBE (ID, NOME) VALUES (1, :NOME)").arg(schema),
            {{QStringLiteral("NOME"), schema}});
        const ResultSet rs =
            conn().query(QStringLiteral("SELECT NOME FROM %1.PROBE WHERE ID = 1").arg(schema));
        // ASSERT rather than EXPECT, since the next line would index into an empty result.
        ASSERT_EQ(rs.rows.size(), 1);
        EXPECT_EQ(rs.rows[0][0].toString(), schema);
    }
}

// The same row is asked for in upper case, lower case, quoted, and mixed case with an alias.
TEST_F(StorageTest, NamesMatchWithoutRegardToCaseQuotedOrNot) {
    struct Case {
        const char* sql;
    };
    const Case cases[] = {
        {"SELECT RAZAO_SOCIAL FROM ORVEK_FIS.EMPRESA WHERE CODIGO_EMPRESA = 1"},
        {"select razao_social from orvek_fis.empresa where codigo_empresa = 1"},
        {"SELECT \"RAZAO_SOCIAL\" FROM \"ORVEK_FIS\".\"EMPRESA\" WHERE \"CODIGO_EMPRESA\" = 1"},
        {"SELECT Razao_Social FROM Orvek_Fis.Empresa e WHERE e.Codigo_Empresa = 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        const ResultSet rs = conn().query(QString::fromUtf8(c.sql));
        ASSERT_EQ(rs.rows.size(), 1);
        EXPECT_EQ(rs.rows[0][0].toString(), QStringLiteral("ORVEK INDUSTRIA E COMERCIO LTDA"));
    }
}

TEST_F(StorageTest, DualHasOneRow) {
    const ResultSet rs = conn().query(QStringLiteral("SELECT DUMMY FROM DUAL"));
    ASSERT_EQ(rs.rows.size(), 1);
    EXPECT_EQ(rs.rows[0][0].toString(), QStringLiteral("X"));
}

TEST_F(StorageTest, DatesReachTheCallerAsDateTimes) {
    conn().execute(
        QStringLiteral("CREATE TABLE ORVEK_VEN.AGENDA (ID NUMBER(5), QUANDO DATE, "
                       "VALOR NUMBER(12,2))"));
    // A leap day, so that adding one day in the cases below has to give 1 March.
    const QDateTime midnight(QDate(2024, 2, 29), QTime(0, 0));
    const QDateTime afternoon(QDate(2024, 3, 1), QTime(15, 30, 45));
    conn().execute(QStringLiteral("INSERT INTO ORVEK_VEN.AGENDA VALUES (1, :D, 10)"),
                   {{QStringLiteral("D"), midnight}});
    conn().execute(QStringLiteral("INSERT INTO ORVEK_VEN.AGENDA VALUES (2, :D, 20.5)"),
                   {{QStringLiteral("D"), afternoon}});
    // A QDate without a time is stored as midnight of that day, as the third case confirms.
    conn().execute(QStringLiteral("INSERT INTO ORVEK_VEN.AGENDA VALUES (3, :D, 30)"),
                   {{QStringLiteral("D"), QDate(2024, 1, 2)}});

    struct Case {
        const char* sql;
        QVariant expected;
    };
    // Fractions of a day are times: 0.125 is 3 hours, so row 1 plus 0.125 gives 03:00. From 29
    // February 00:00 to 1 March 15:30:45 is 1 day and 55845 seconds, about 1.646354 days.
    const Case cases[] = {
        {"SELECT QUANDO FROM ORVEK_VEN.AGENDA WHERE ID = 1", midnight},
        {"SELECT QUANDO FROM ORVEK_VEN.AGENDA WHERE ID = 2", afternoon},
        {"SELECT QUANDO FROM ORVEK_VEN.AGENDA WHERE ID = 3",
         QDateTime(QDate(2024, 1, 2), QTime(0, 0))},
        // Aggregates and arithmetic lose the declared type; the stored value still says date.
        {"SELECT MIN(QUANDO) AS D FROM ORVEK_VEN.AGENDA",
         QDateTime(QDate(2024, 1, 2), QTime(0, 0))},
        {"SELECT QUANDO + 1 AS D FROM ORVEK_VEN.AGENDA WHERE ID = 1",
         QDateTime(QDate(2024, 3, 1), QTime(0, 0))},
        {"SELECT QUANDO + 0.125 AS D FROM ORVEK_VEN.AGENDA WHERE ID = 1",
         QDateTime(QDate(2024, 2, 29), QTime(3, 0))},
        // The difference of two dates is a number of days.
        {"SELECT B.QUANDO - A.QUANDO AS DIAS FROM ORVEK_VEN.AGENDA A, ORVEK_VEN.AGENDA B "
         "WHERE A.ID = 1 AND B.ID = 2",
         QVariant(1.0 + (15 * 3600 + 30 * 60 + 45) / 86400.0)},
        // Number columns stay numbers.
        {"SELECT VALOR FROM ORVEK_VEN.AGENDA WHERE ID = 2", QVariant(20.5)},
        {"SELECT VALOR FROM ORVEK_VEN.AGENDA WHERE ID = 1", QVariant(qlonglong(10))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        const ResultSet rs = conn().query(QString::fromUtf8(c.sql));
        ASSERT_EQ(rs.rows.size(), 1);
        const QVariant value = rs.rows[0][0];
        // Doubles are compared with a tolerance of 1e-6; for a difference in days that is under a
        // tenth of a second.
        if (c.expected.typeId() == QMetaType::Double) {
            ASSERT_EQ(value.typeId(), QMetaType::Double);
            EXPECT_NEAR(value.toDouble(), c.expected.toDouble(), 1e-6);
        } else {
            // The type is checked on its own because QVariant equality converts between numeric
            // types: 10 as a double would equal 10 as a qlonglong. The column is NUMBER(12,2), but
            // a whole value is expected as an integer.
            EXPECT_EQ(value.typeId(), c.expected.typeId());
            EXPECT_EQ(value, c.expected);
        }
    }
}

// The table holds no rows, so the column types have to come from the declaration and not from
// stored values.
TEST_F(StorageTest, DateColumnsAreDescribedAsDates) {
    conn().execute(QStringLiteral("CREATE TABLE ORVEK_VEN.AGENDA (ID NUMBER(5), QUANDO DATE)"));
    const ResultSet rs = conn().query(QStringLiteral("SELECT ID, QUANDO FROM ORVEK_VEN.AGENDA"));
    ASSERT_EQ(rs.columns.size(), 2);
    EXPECT_EQ(rs.columns[0].type, ColumnType::Number);
    EXPECT_EQ(rs.columns[1].type, ColumnType::Date);
}

TEST_F(StorageTest, EmptyTextBindsAsNull) {
    conn().execute(
        QStringLiteral("CREATE TABLE ORVEK_VEN.CONTATO (ID_ENTIDADE NUMBER(5) PRIMARY "
                       "KEY, NOME VARCHAR2(40) NOT NULL)"));
    conn().execute(
        QStringLiteral("INSERT INTO ORVEK_VEN.CONTATO (ID_ENTIDADE, NOME) VALUES (7, 'X')"));
    // NOME is NOT NULL, and a bound empty text is NULL to Oracle.
    const int code = oracleErrorCode([&] {
        // A null QString here and an empty, non-null one in the query below: both have to arrive
        // as NULL.
        conn().execute(
            QStringLiteral("UPDATE ORVEK_VEN.CONTATO SET NOME = :NOME WHERE ID_ENTIDADE = 7"),
            {{QStringLiteral("NOME"), QString()}});
    });
    EXPECT_EQ(code, 1400);
    // The table still has its one row, so the count is 1 if the bound text is NULL and 0 if it is
    // not.
    const ResultSet rs =
        conn().query(QStringLiteral("SELECT COUNT(*) FROM ORVEK_VEN.CONTATO WHERE :V IS NULL"),
                     {{QStringLiteral("V"), QStringLiteral("")}});
    EXPECT_EQ(rs.rows[0][0].toLongLong(), 1);
}

}  // namespace
}  // namespace hostdb::test
