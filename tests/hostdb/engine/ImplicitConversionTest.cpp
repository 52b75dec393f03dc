// A text bound into a NUMBER or DATE column is converted as Oracle converts it: by the session's
// numeric characters and date format (those the frame sets with ORVEK.SET_NLS_PARAMETERS).
#include "TestDatabase.h"

#include "hostdb/core/OracleError.h"

#include <QDateTime>

namespace hostdb::test {
namespace {

// The fixture gives each test two empty tables. CONVERSAO has number, date and text columns, and
// CONVERSAO_SESSAO keeps its rows private to one session. Tests bind values through conn() and
// read the result back with stored(), so writing and reading happen in the same session.
class ImplicitConversionTest : public HostDbTest {
  protected:
    void SetUp() override {
        HostDbTest::SetUp();
        // The settings belong to the session, so they must be made on conn(), the connection the
        // tests bind on, and before the first bound text.
        conn().execute(QStringLiteral("BEGIN ORVEK.SET_NLS_PARAMETERS; END;"));
        conn().execute(QStringLiteral(
            "CREATE TABLE ORVEK_VEN.CONVERSAO (ID NUMBER(10), VALOR NUMBER(15,4), "
            "DATA DATE, TEXTO VARCHAR2(20))"));
        // With PRESERVE ROWS a row outlives a commit, so stored() can still read it in a later
        // statement.
        conn().execute(QStringLiteral(
            "CREATE GLOBAL TEMPORARY TABLE ORVEK_VEN.CONVERSAO_SESSAO (VALOR NUMBER, DATA DATE) "
            "ON COMMIT PRESERVE ROWS"));
    }

    // Returns the first column of the first row, or an invalid QVariant when there is no row. The
    // query has neither WHERE nor ORDER BY, so the answer is definite only while the table holds
    // at most one row.
    QVariant stored(const QString& column, const QString& table = "ORVEK_VEN.CONVERSAO") {
        const ResultSet rs = conn().query(QStringLiteral("SELECT %1 FROM %2").arg(column, table));
        return rs.rows.isEmpty() ? QVariant() : rs.rows[0][0];
    }
};

TEST_F(ImplicitConversionTest, BoundTextsTakeTheColumnsType) {
    // The type held in expected chooses the comparison made in the loop; an invalid QVariant there
    // stands for NULL.
    struct Case {
        const char* sql;
        QVariant bound;
        const char* column;
        QVariant expected;
    };
    // Midnight, because the bound texts carry no time of day.
    const QDateTime leapDay(QDate(2024, 2, 29), QTime(0, 0));
    // Besides the session's own forms, a decimal point ("17.5") and a year-first date
    // ("2024-02-29") must be read too. The bound 42 is already a number and must arrive unchanged.
    const Case cases[] = {
        {"INSERT INTO ORVEK_VEN.CONVERSAO (VALOR) VALUES (:V)", "1234,5", "VALOR", 1234.5},
        {"INSERT INTO ORVEK_VEN.CONVERSAO (VALOR) VALUES (:V)", "-0,25", "VALOR", -0.25},
        {"INSERT INTO ORVEK_VEN.CONVERSAO (VALOR) VALUES (:V)", "17.5", "VALOR", 17.5},
        {"INSERT INTO ORVEK_VEN.CONVERSAO (ID, VALOR) VALUES (1, :V)", 42, "VALOR", 42},
        {"INSERT INTO ORVEK_VEN.CONVERSAO (DATA) VALUES (:V)", "29/02/2024", "DATA", leapDay},
        {"INSERT INTO ORVEK_VEN.CONVERSAO (DATA) VALUES (:V)", "2024-02-29", "DATA", leapDay},
        // A text column keeps the text as typed, decimal comma included.
        {"INSERT INTO ORVEK_VEN.CONVERSAO (TEXTO) VALUES (:V)", "1234,5", "TEXTO", "1234,5"},
        // An empty text is NULL in every column, as in Oracle.
        {"INSERT INTO ORVEK_VEN.CONVERSAO (VALOR) VALUES (:V)", "", "VALOR", QVariant()},
        // Unqualified and session-private tables are found as well.
        {"INSERT INTO CONVERSAO (VALOR) VALUES (:V)", "0,5", "VALOR", 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql + std::string(" <- ") + c.bound.toString().toStdString());
        // Without this, stored() could return the row of an earlier case.
        conn().execute(QStringLiteral("DELETE FROM ORVEK_VEN.CONVERSAO"));
        conn().execute(QString::fromUtf8(c.sql), {{QStringLiteral("V"), c.bound}});
        const QVariant value = stored(QString::fromUtf8(c.column));
        if (!c.expected.isValid()) {
            // NULL may come back either as an invalid QVariant or as a typed one that is null;
            // both pass.
            EXPECT_FALSE(value.isValid() && !value.isNull()) << value.toString().toStdString();
        } else if (c.expected.typeId() == QMetaType::QDateTime) {
            EXPECT_EQ(value.toDateTime(), c.expected.toDateTime());
        } else if (c.expected.typeId() == QMetaType::QString) {
            EXPECT_EQ(value.toString(), c.expected.toString());
        } else {
            // Comparing as doubles lets a whole number such as 42 pass whether it comes back as an
            // integer or as a real.
            EXPECT_DOUBLE_EQ(value.toDouble(), c.expected.toDouble());
        }
    }
}

TEST_F(ImplicitConversionTest, UpdatesAndSessionPrivateTablesConvertToo) {
    conn().execute(QStringLiteral("INSERT INTO ORVEK_VEN.CONVERSAO (ID) VALUES (1)"));
    conn().execute(QStringLiteral("UPDATE ORVEK_VEN.CONVERSAO SET VALOR = :V, DATA = :D "
                                  "WHERE ID = :ID"),
                   {{QStringLiteral("V"), QStringLiteral("3,75")},
                    {QStringLiteral("D"), QStringLiteral("01/12/2026")},
                    {QStringLiteral("ID"), QStringLiteral("1")}});
    EXPECT_DOUBLE_EQ(stored(QStringLiteral("VALOR")).toDouble(), 3.75);
    // "01/12/2026" is a valid date in either order, so this shows that the day is read first: 1
    // December, not 12 January.
    EXPECT_EQ(stored(QStringLiteral("DATA")).toDateTime(),
              QDateTime(QDate(2026, 12, 1), QTime(0, 0)));

    // The insert and both reads use conn(), since another session would not see the rows of a
    // global temporary table.
    conn().execute(
        QStringLiteral("INSERT INTO ORVEK_VEN.CONVERSAO_SESSAO (VALOR, DATA) VALUES (:V, :D)"),
        {{QStringLiteral("V"), QStringLiteral("9,5")},
         {QStringLiteral("D"), QStringLiteral("31/01/2025")}});
    EXPECT_DOUBLE_EQ(stored(QStringLiteral("VALOR"), QStringLiteral("ORVEK_VEN.CONVERSAO_SESSAO"))
                         .toDouble(),
                     9.5);
    EXPECT_EQ(stored(QStringLiteral("DATA"), QStringLiteral("ORVEK_VEN.CONVERSAO_SESSAO"))
                  .toDateTime(),
              QDateTime(QDate(2025, 1, 31), QTime(0, 0)));
}

TEST_F(ImplicitConversionTest, TextsThatAreNoNumberOrDateAreRefusedAndNothingIsStored) {
    struct Case {
        const char* column;
        const char* bound;
        int oracleCode;
    };
    // The codes tell the failures apart: 1722 is an invalid number, 1839 a well-formed date whose
    // day the month lacks (31 February), and 1858 a letter where a digit is needed.
    const Case cases[] = {
        {"VALOR", "doze", 1722},
        {"VALOR", "1.234,5", 1722},  // group separators are not read implicitly
        {"DATA", "31/02/2024", 1839},
        {"DATA", "ontem", 1858},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.column) + " <- " + c.bound);
        try {
            conn().execute(
                QStringLiteral("INSERT INTO ORVEK_VEN.CONVERSAO (%1) VALUES (:V)").arg(c.column),
                {{QStringLiteral("V"), QString::fromUtf8(c.bound)}});
            // Reached only if execute() did not throw. The failure is not fatal, so the count
            // below and the remaining cases still run.
            ADD_FAILURE() << "the insert was accepted";
        } catch (const OracleError& e) {
            EXPECT_EQ(e.code(), c.oracleCode) << e.text().toStdString();
        }
        // The table is not emptied between cases, so a row stored by one case would also fail the
        // later ones.
        EXPECT_EQ(conn()
                      .query(QStringLiteral("SELECT COUNT(*) FROM ORVEK_VEN.CONVERSAO"))
                      .rows[0][0]
                      .toInt(),
                  0);
    }
}

TEST_F(ImplicitConversionTest, TextsComparedWithNumbersAndDatesAreReadAsThem) {
    // One row with VALOR 5 and 1 December 2026 serves all the cases, so a condition that holds
    // counts 1 and one that does not counts 0.
    conn().execute(QStringLiteral(
        "INSERT INTO ORVEK_VEN.CONVERSAO (ID, VALOR, DATA) VALUES (1, 5, "
        "TO_DATE('01/12/2026', 'DD/MM/YYYY'))"));
    struct Case {
        const char* where;
        QVariant bound;
        bool matches;
    };
    // Several pairs give another answer when compared as texts: "5,0" differs from "5", and "10"
    // sorts before "5", so 5 < "10" would be false.
    const Case cases[] = {
        {"NVL(VALOR, 0) = :V", "5", true},
        {"NVL(VALOR, 0) = :V", "5,0", true},
        {"NVL(VALOR, 0) > :V", "10", false},  // as numbers; as texts "5" > "10"
        {"VALOR + 0 < :V", "10", true},
        {"'10' > 9", QVariant(), true},
        {"'9' > 10", QVariant(), false},
        {"TRUNC(DATA) = :V", "01/12/2026", true},
        {"TRUNC(DATA) >= :V", "02/12/2026", false},
        {"NVL(VALOR, 0) = :V", QVariant(), false},  // NULL compares with nothing
        // A column keeps SQLite's own conversion (and its index).
        {"VALOR = :V", "5", true},
        {"ID = :V", 1, true},
        // Texts compared with texts stay texts.
        {"TO_CHAR(ID) = :V", "1", true},
        {"'abc' < :V", "abd", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.where) + " with " + c.bound.toString().toStdString());
        const QString sql =
            QStringLiteral("SELECT COUNT(*) FROM ORVEK_VEN.CONVERSAO WHERE %1").arg(c.where);
        Binds binds;
        // The two conditions made of literals have no placeholder, and their empty QVariant is
        // unused. Where :V does occur, an empty QVariant is bound as NULL.
        if (sql.contains(QLatin1String(":V"))) binds.insert(QStringLiteral("V"), c.bound);
        // COUNT(*) returns a row even when nothing matches, so rows[0][0] exists in each case.
        EXPECT_EQ(conn().query(sql, binds).rows[0][0].toInt(), c.matches ? 1 : 0);
    }
    // A text that is no number, compared with a number, is an error as in Oracle.
    try {
        conn().query(QStringLiteral("SELECT COUNT(*) FROM ORVEK_VEN.CONVERSAO WHERE "
                                    "NVL(VALOR, 0) = :V"),
                     {{QStringLiteral("V"), QStringLiteral("cinco")}});
        ADD_FAILURE() << "the comparison was accepted";
    } catch (const OracleError& e) {
        EXPECT_EQ(e.code(), 1722);
    }
}

}  // namespace
}  // namespace hostdb::test
