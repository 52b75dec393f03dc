/*
 * Drives the database through Qt's SQL classes, as an application would, and checks what the
 * driver reports back: field types, bound values, errors, row counts and transactions. Each test
 * gets an open connection from the fixture and creates any extra tables it needs. Where visibility
 * matters, a second connection looks at the same data. The last tests cover forward-only reading,
 * in which rows are fetched while the caller moves on, so that types, errors and other statements
 * on the connection can still affect a query that has already started.
 */
#include "TestDatabase.h"

#include "hostdb/driver/HostDbDriver.h"
#include "hostdb/driver/QtDriver.h"

#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>

namespace hostdb::test {
namespace {

// Opens the Qt connection on top of the database that the base fixture provides. The tests reach
// the same connection again by its name, driver-test.
class DriverTest : public HostDbTest {
  protected:
    void SetUp() override {
        qt = db.openQt(QStringLiteral("driver-test"));
        // A fatal failure in SetUp makes the test framework skip the test body, so no test runs on
        // a closed connection.
        ASSERT_TRUE(qt.isOpen()) << qt.lastError().text().toStdString();
    }
    QSqlDatabase qt;
};

TEST_F(DriverTest, LogOnChecksThePassword) {
    // Same user with another password. The handle comes back closed, and the reason is read from
    // its last error.
    QSqlDatabase wrong =
        db.openQt(QStringLiteral("wrong"), TestCredentials::user(), QStringLiteral("x"));
    EXPECT_FALSE(wrong.isOpen());
    EXPECT_EQ(wrong.lastError().nativeErrorCode(), QStringLiteral("1017"));
    EXPECT_EQ(wrong.lastError().databaseText(),
              QStringLiteral("ORA-01017: invalid username/password; logon denied"));
    EXPECT_EQ(wrong.lastError().type(), QSqlError::ConnectionError);
}

TEST_F(DriverTest, DeclaresItsFeatures) {
    const QSqlDriver* driver = qt.driver();
    EXPECT_TRUE(driver->hasFeature(QSqlDriver::Transactions));
    EXPECT_TRUE(driver->hasFeature(QSqlDriver::QuerySize));
    EXPECT_TRUE(driver->hasFeature(QSqlDriver::BLOB));
    EXPECT_TRUE(driver->hasFeature(QSqlDriver::Unicode));
    EXPECT_TRUE(driver->hasFeature(QSqlDriver::PreparedQueries));
    EXPECT_TRUE(driver->hasFeature(QSqlDriver::NamedPlaceholders));
}

// Checks the field types of one row that holds a value of each kind. BINARIO is NULL, so its type
// can come from the column declaration alone, while MAIUSCULO is an expression without a declared
// column.
TEST_F(DriverTest, RecordTypesFollowTheColumns) {
    QSqlQuery q(qt);
    ASSERT_TRUE(q.exec(QStringLiteral(
        "CREATE TABLE ORVEK_VEN.TIPOS (INTEIRO NUMBER(10), DECIMAL_ NUMBER(12,2), TEXTO "
        "VARCHAR2(20), QUANDO DATE, BINARIO BLOB)")));
    ASSERT_TRUE(
        q.exec(QStringLiteral("INSERT INTO ORVEK_VEN.TIPOS VALUES (7, 2.5, 'João', "
                              "TO_DATE('31/12/2023 23:59:58', 'DD/MM/YYYY HH24:MI:SS'), NULL)")))
        << q.lastError().text().toStdString();
    ASSERT_TRUE(
        q.exec(QStringLiteral("SELECT INTEIRO, DECIMAL_, TEXTO, QUANDO, BINARIO, "
                              "UPPER(TEXTO) AS MAIUSCULO FROM ORVEK_VEN.TIPOS")))
        << q.lastError().text().toStdString();
    const QSqlRecord record = q.record();
    struct Case {
        const char* field;
        QMetaType::Type type;
    };
    const Case cases[] = {{"INTEIRO", QMetaType::LongLong},   {"DECIMAL_", QMetaType::Double},
                          {"TEXTO", QMetaType::QString},      {"QUANDO", QMetaType::QDateTime},
                          {"BINARIO", QMetaType::QByteArray}, {"MAIUSCULO", QMetaType::QString}};
    // The trace names the field, because a mismatch would otherwise show two type numbers and
    // nothing more.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        const int index = record.indexOf(QString::fromLatin1(c.field));
        ASSERT_GE(index, 0);
        EXPECT_EQ(record.field(index).metaType().id(), c.type);
    }
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(QStringLiteral("QUANDO")).toDateTime(),
              QDateTime(QDate(2023, 12, 31), QTime(23, 59, 58)));
    // The upper-case form must also cover the accented letter, which a conversion limited to ASCII
    // would leave as it is.
    EXPECT_EQ(q.value(QStringLiteral("MAIUSCULO")).toString(), QStringLiteral("JOÃO"));
    EXPECT_TRUE(q.isNull(QStringLiteral("BINARIO")));
    EXPECT_EQ(q.size(), 1);
}

TEST_F(DriverTest, NumberTypesFollowTheDeclarationEvenWithoutRows) {
    // An editor over an empty list must still take decimals in a NUMBER(12,2) column.
    QSqlQuery q(qt);
    ASSERT_TRUE(q.exec(QStringLiteral(
        "CREATE TABLE ORVEK_VEN.PRECOS (ID NUMBER(10), PRECO NUMBER(12,2), FATOR FLOAT, "
        "QTDE INTEGER, SEM_ESCALA NUMBER, ZERO_ESCALA NUMBER(5,0))")));
    // The table is still empty here, so no value can hint at a type.
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT * FROM ORVEK_VEN.PRECOS")));
    struct Case {
        const char* field;
        QMetaType::Type type;
    };
    // A scale above zero and FLOAT give a double; a precision without scale, a zero scale and
    // INTEGER give a 64-bit integer. SEM_ESCALA is left out of the cases: a bare NUMBER takes its
    // type from the values read, as the forward-only test below shows with PESO.
    const Case cases[] = {{"ID", QMetaType::LongLong},
                          {"PRECO", QMetaType::Double},
                          {"FATOR", QMetaType::Double},
                          {"QTDE", QMetaType::LongLong},
                          {"ZERO_ESCALA", QMetaType::LongLong}};
    const QSqlRecord record = q.record();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        EXPECT_EQ(record.field(QString::fromLatin1(c.field)).metaType().id(), c.type);
    }
    // A whole value in a decimal column stays a decimal field.
    ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO ORVEK_VEN.PRECOS (ID, PRECO) VALUES (1, 3)")));
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT PRECO FROM ORVEK_VEN.PRECOS")));
    // The stored value is 3, yet the field must not turn into an integer, or an editor built on it
    // would refuse decimals.
    EXPECT_EQ(q.record().field(0).metaType().id(), QMetaType::Double);
}

// :Empresa is never bound by that spelling, so it must receive the value given to :empresa. The
// condition then reads 1 or 1 + 1, which finds both companies.
TEST_F(DriverTest, NamedPlaceholdersInAnyCase) {
    QSqlQuery q(qt);
    ASSERT_TRUE(q.prepare(QStringLiteral(
        "SELECT RAZAO_SOCIAL FROM ORVEK_FIS.EMPRESA WHERE CODIGO_EMPRESA = :empresa OR "
        "CODIGO_EMPRESA = :Empresa + :OUTRA ORDER BY CODIGO_EMPRESA")));
    q.bindValue(QStringLiteral(":empresa"), 1.0);
    q.bindValue(QStringLiteral(":OUTRA"), 1);
    ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
    EXPECT_EQ(q.size(), 2);
    // Going to the last row and back to the first works because the query is not forward-only.
    ASSERT_TRUE(q.last());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("ORVEK FILIAL SUL LTDA"));
    ASSERT_TRUE(q.first());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("ORVEK INDUSTRIA E COMERCIO LTDA"));
}

TEST_F(DriverTest, PositionalPlaceholders) {
    QSqlQuery q(qt);
    ASSERT_TRUE(
        q.prepare(QStringLiteral("SELECT RAZAO_SOCIAL FROM ORVEK_FIS.EMPRESA WHERE CODIGO_EMPRESA "
                                 "= ? AND RAZAO_SOCIAL IS NOT NULL AND ? = 'x'")));
    // Values are taken in the order they are added: 2 goes to the company code and x to the
    // comparison with the literal.
    q.addBindValue(2);
    q.addBindValue(QStringLiteral("x"));
    ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("ORVEK FILIAL SUL LTDA"));
}

TEST_F(DriverTest, TheStatementObserverSeesEachStatementWithItsValuesAlsoAFailingOne) {
    // The observer belongs to the project's own driver class, so the generic Qt pointer has to be
    // cast first.
    auto* driver = dynamic_cast<HostDbDriver*>(qt.driver());
    ASSERT_NE(driver, nullptr);
    QStringList seen;
    // The values arrive under the placeholder's name without its colon. A statement that has no
    // such value adds nothing after the bar, as the failing SELECT shows.
    driver->setStatementObserver([&](const QString& sql, const Binds& binds) {
        seen << sql + QStringLiteral(" | ") + binds.value(QStringLiteral("EMPRESA")).toString();
    });
    QSqlQuery q(qt);
    ASSERT_TRUE(q.prepare(QStringLiteral(
        "SELECT RAZAO_SOCIAL FROM ORVEK_FIS.EMPRESA WHERE CODIGO_EMPRESA = :EMPRESA")));
    q.bindValue(QStringLiteral(":EMPRESA"), 2);
    ASSERT_TRUE(q.exec());
    EXPECT_FALSE(q.exec(QStringLiteral("SELECT * FROM ORVEK.NAO_EXISTE")));
    // Removing the observer ends the record, so the SELECT from DUAL must not appear in the list.
    // It also matters for lifetime: the callback holds a reference to a local list and must not be
    // called once the test has returned.
    driver->setStatementObserver({});
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT 1 FROM DUAL")));
    EXPECT_EQ(seen, (QStringList{QStringLiteral("SELECT RAZAO_SOCIAL FROM ORVEK_FIS.EMPRESA "
                                                "WHERE CODIGO_EMPRESA = :EMPRESA | 2"),
                                 QStringLiteral("SELECT * FROM ORVEK.NAO_EXISTE | ")}));
}

TEST_F(DriverTest, ListsTablesAndDescribesThem) {
    const QStringList tables = qt.tables();
    EXPECT_TRUE(tables.contains(QStringLiteral("ORVEK_FIS.EMPRESA")));
    EXPECT_TRUE(tables.contains(QStringLiteral("ORVEK_RH.FUNCIONARIO")));
    // A table of the emulation's own must stay hidden from callers that list the schema.
    EXPECT_FALSE(tables.contains(QStringLiteral("ORVEK.HOSTDB_SEQUENCE")));
    const QSqlRecord record = qt.record(QStringLiteral("ORVEK_FIS.EMPRESA"));
    EXPECT_GE(record.indexOf(QStringLiteral("RAZAO_SOCIAL")), 0);
    // The argument must be a table name and nothing else; with more text after it, the result is
    // an empty record.
    EXPECT_TRUE(qt.record(QStringLiteral("ORVEK_FIS.EMPRESA; DROP TABLE X")).isEmpty());
}

// SET_EMPRESA stores 2 in the package and GET_EMPRESA reads it back in the same block. :DOBRO goes
// in as 21 and comes out as 42, and the input-only value stays as it was bound.
TEST_F(DriverTest, OutBindsComeBackFromBlocks) {
    QSqlQuery q(qt);
    ASSERT_TRUE(q.prepare(QStringLiteral(
        "BEGIN ORVEK.PKG_ORVEK.SET_EMPRESA(:ENTRADA); :SAIDA := ORVEK.PKG_ORVEK.GET_EMPRESA; "
        ":DOBRO := :DOBRO * 2; END;")));
    q.bindValue(QStringLiteral(":ENTRADA"), 2.0);
    // An output placeholder must still be bound before exec, here with an empty value, so that
    // there is a place for the result.
    q.bindValue(QStringLiteral(":SAIDA"), QVariant(), QSql::Out);
    q.bindValue(QStringLiteral(":DOBRO"), 21, QSql::InOut);
    ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
    EXPECT_EQ(q.boundValue(QStringLiteral(":SAIDA")).toInt(), 2);
    EXPECT_EQ(q.boundValue(QStringLiteral(":DOBRO")).toInt(), 42);
    EXPECT_EQ(q.boundValue(QStringLiteral(":ENTRADA")).toDouble(), 2.0);
}

TEST_F(DriverTest, ErrorsCarryOracleCodeAndText) {
    struct Case {
        const char* sql;
        const char* code;
        const char* text;
    };
    // The native code is the bare number, without prefix or padding: 942 for ORA-00942. The unique
    // constraint is named by table and column.
    const Case cases[] = {
        {"SELECT * FROM ORVEK_VEN.NAO_EXISTE", "942", "ORA-00942: table or view does not exist"},
        {"INSERT INTO ORVEK_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (1, 'X')", "1",
         "ORA-00001: unique constraint (EMPRESA.CODIGO_EMPRESA) violated"},
        {"SELECT 1/0 FROM DUAL", "1476", "ORA-01476: divisor is equal to zero"},
        {"BEGIN RAISE_APPLICATION_ERROR(-20001, 'Não pode'); END;", "20001", "ORA-20001: Não pode"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        // A new query for each case, so an error left by the case before cannot satisfy the
        // checks.
        QSqlQuery q(qt);
        EXPECT_FALSE(q.exec(QString::fromUtf8(c.sql)));
        EXPECT_EQ(q.lastError().nativeErrorCode(), QString::fromLatin1(c.code));
        EXPECT_EQ(q.lastError().databaseText(), QString::fromUtf8(c.text));
        // Qt joins the database text and the driver text in text(), so equality with the database
        // text alone means that the driver adds nothing of its own.
        EXPECT_EQ(q.lastError().text(), QString::fromUtf8(c.text));
        EXPECT_EQ(q.lastError().type(), QSqlError::StatementError);
    }
}

TEST_F(DriverTest, RowsAffectedAndTransactions) {
    QSqlDatabase second = db.openQt(QStringLiteral("second"));
    ASSERT_TRUE(second.isOpen());
    // Counts the rows through the second connection, which must see nothing of the first one's
    // changes until they are committed.
    auto countSeenBySecond = [&] {
        QSqlQuery q(second);
        q.exec(QStringLiteral("SELECT COUNT(*) FROM ORVEK_VEN.ENTIDADE"));
        q.next();
        return q.value(0).toInt();
    };
    QSqlQuery q(qt);
    ASSERT_TRUE(qt.transaction());
    ASSERT_TRUE(
        q.exec(QStringLiteral("INSERT INTO ORVEK_VEN.ENTIDADE (ID_ENTIDADE, NOME) "
                              "SELECT CODIGO_EMPRESA, RAZAO_SOCIAL FROM ORVEK_FIS.EMPRESA")));
    // The INSERT copies one row for each of the two companies. The count is known to the writer at
    // once, while the other connection still finds none.
    EXPECT_EQ(q.numRowsAffected(), 2);
    EXPECT_EQ(countSeenBySecond(), 0);
    ASSERT_TRUE(qt.rollback());
    EXPECT_EQ(countSeenBySecond(), 0);

    ASSERT_TRUE(qt.transaction());
    ASSERT_TRUE(q.exec(
        QStringLiteral("INSERT INTO ORVEK_VEN.ENTIDADE (ID_ENTIDADE, NOME) VALUES (1, 'A')")));
    ASSERT_TRUE(qt.commit());
    EXPECT_EQ(countSeenBySecond(), 1);

    // Autocommit again after the commit.
    ASSERT_TRUE(q.exec(QStringLiteral("UPDATE ORVEK_VEN.ENTIDADE SET NOME = 'B'")));
    // One row, not three: the two that were rolled back have left no trace.
    EXPECT_EQ(q.numRowsAffected(), 1);
    // The second connection reads the new name although no commit followed the UPDATE.
    QSqlQuery check(second);
    ASSERT_TRUE(check.exec(QStringLiteral("SELECT NOME FROM ORVEK_VEN.ENTIDADE")));
    ASSERT_TRUE(check.next());
    EXPECT_EQ(check.value(0).toString(), QStringLiteral("B"));
}

TEST_F(DriverTest, CopiesShareOneConnection) {
    // Asking Qt for a connection by name gives another handle to the one already open, not a new
    // log-on.
    QSqlDatabase copy = QSqlDatabase::database(QStringLiteral("driver-test"));
    QSqlQuery write(qt);
    ASSERT_TRUE(
        write.exec(QStringLiteral("INSERT INTO ORVEK.CLAUSULA_IN (CHAVE, NUMERO) VALUES (2, 5)")));
    // The session-private table shows the row only on the same connection.
    QSqlQuery read(copy);
    ASSERT_TRUE(read.exec(QStringLiteral("SELECT NUMERO FROM ORVEK.CLAUSULA_IN WHERE CHAVE = 2")));
    ASSERT_TRUE(read.next());
    EXPECT_EQ(read.value(0).toInt(), 5);
    // Both handles must lead to the same underlying connection object; the check after it rules
    // out two null pointers that would also be equal.
    EXPECT_EQ(connectionOf(copy), connectionOf(qt));
    EXPECT_NE(connectionOf(copy), nullptr);
}

// PESO is a bare NUMBER whose rows hold a whole number, a NULL, a decimal and another whole
// number, in that order. The field type can therefore change as reading goes on, which is what
// most of the checks here follow.
TEST_F(DriverTest, ForwardOnlyQueriesAreReadAsTheyGo) {
    QSqlQuery q(qt);
    ASSERT_TRUE(
        q.exec(QStringLiteral("CREATE TABLE ORVEK_VEN.PESAGEM (ID NUMBER(5), PESO NUMBER)")));
    for (const char* values : {"1, 10", "2, NULL", "3, 12.5", "4, 4"}) {
        ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO ORVEK_VEN.PESAGEM VALUES (%1)")
                               .arg(QString::fromLatin1(values))));
    }
    QSqlQuery reader(qt);
    // The mode must be set before exec, since it decides how the result is fetched.
    reader.setForwardOnly(true);
    ASSERT_TRUE(reader.exec(QStringLiteral("SELECT ID, PESO FROM ORVEK_VEN.PESAGEM ORDER BY ID")))
        << reader.lastError().text().toStdString();
    EXPECT_EQ(reader.size(), -1);  // not known before the last row
    ASSERT_TRUE(reader.next());
    // Only the row with 10 has been passed to the caller, so the column still looks like whole
    // numbers.
    EXPECT_EQ(reader.record().field(1).metaType().id(), QMetaType::LongLong);
    // Another statement on the connection while the reader is half way.
    QSqlQuery writer(qt);
    // Changes the table under the open reader. The rest of the result has to be taken before the
    // row goes, or the reader would lose the row with ID 4.
    ASSERT_TRUE(writer.exec(QStringLiteral("DELETE ORVEK_VEN.PESAGEM WHERE ID = 4")));
    ASSERT_TRUE(reader.next());
    EXPECT_TRUE(reader.isNull(1));
    // The DELETE had the rest read first, 12,5 among it: a NULL of a decimal column.
    EXPECT_EQ(reader.value(1).metaType().id(), QMetaType::Double);
    QList<double> pesos;
    while (reader.next()) pesos.append(reader.value(1).toDouble());
    EXPECT_EQ(pesos, (QList<double>{12.5, 4}));  // the rows as the query found them
    EXPECT_FALSE(reader.lastError().isValid());
    EXPECT_EQ(reader.record().field(1).metaType().id(), QMetaType::Double);

    // last() reads the rest and stands on the final row.
    ASSERT_TRUE(reader.exec(QStringLiteral("SELECT ID FROM ORVEK_VEN.PESAGEM ORDER BY ID")));
    ASSERT_TRUE(reader.last());
    // Positions count from 0, so 2 is the third row. The new query no longer finds the deleted ID
    // 4, and ID 3 is the last.
    EXPECT_EQ(reader.at(), 2);
    EXPECT_EQ(reader.value(0).toLongLong(), 3);

    // With nothing else run in between, the record's types are those of the rows read.
    ASSERT_TRUE(reader.exec(QStringLiteral("SELECT PESO FROM ORVEK_VEN.PESAGEM ORDER BY ID")));
    ASSERT_TRUE(reader.next());
    EXPECT_EQ(reader.record().field(0).metaType().id(), QMetaType::LongLong);
    // Reads to the end for the sake of the types alone: 12.5 in the third row turns the column
    // from integer to double.
    while (reader.next()) {
    }
    EXPECT_EQ(reader.record().field(0).metaType().id(), QMetaType::Double);
}

// The inner query gives 1 and then 2, so the first row is 10 / 1 = 10 and the second divides by
// zero. exec succeeds because the first row can be computed.
TEST_F(DriverTest, ForwardOnlyErrorOfALaterRowEndsTheReading) {
    QSqlQuery reader(qt);
    reader.setForwardOnly(true);
    ASSERT_TRUE(reader.exec(
        QStringLiteral("SELECT 10 / (2 - LEVEL_) AS Q FROM (SELECT 1 AS LEVEL_ FROM DUAL UNION ALL "
                       "SELECT 2 FROM DUAL)")))
        << reader.lastError().text().toStdString();
    ASSERT_TRUE(reader.next());
    EXPECT_EQ(reader.value(0).toLongLong(), 10);
    // The failure looks just like the end of the rows, so a reading loop has to check lastError()
    // afterwards to tell them apart.
    EXPECT_FALSE(reader.next());
    EXPECT_EQ(reader.lastError().nativeErrorCode(), QStringLiteral("1476"));
    // The first row's error fails exec() itself.
    EXPECT_FALSE(reader.exec(QStringLiteral("SELECT 1 / 0 FROM DUAL")));
    EXPECT_EQ(reader.lastError().nativeErrorCode(), QStringLiteral("1476"));
}

TEST_F(DriverTest, ForwardOnlyQueryAfterTheConnectionClosed) {
    QSqlQuery reader(qt);
    reader.setForwardOnly(true);
    // The table holds two companies, so after the first row there is one more to read, and a false
    // from next() cannot mean the normal end.
    ASSERT_TRUE(reader.exec(QStringLiteral("SELECT CODIGO_EMPRESA FROM ORVEK_FIS.EMPRESA")));
    ASSERT_TRUE(reader.next());
    // Closing must leave the open query usable enough to report an error: next() returns false
    // with code 3114 instead of touching a connection that is gone.
    qt.close();
    EXPECT_FALSE(reader.next());
    EXPECT_EQ(reader.lastError().nativeErrorCode(), QStringLiteral("3114"));
}

}  // namespace
}  // namespace hostdb::test
