/*
 * Runs SQL with parameters through queries from the DataTest fixture and checks which names count
 * as parameters, how their values are bound and what errors and log entries result. A test builds
 * a query, sets values by name, opens or executes it, then reads fields or the statement log.
 * Expected rows come from the five clients that SetUp inserts. The log holds just the test's own
 * statements, because SetUp clears it last.
 */
#include "TestConnection.h"

#include "platform/data/DataErrors.h"

namespace platform::data::testing {
namespace {

using QueryParams = DataTest;

TEST_F(QueryParams, MatchesNamesWithoutCaseAndBindsEveryUseOfAName) {
    auto q = query(
        "SELECT NOME FROM CLIENTE WHERE CODIGO = :Codigo OR CODIGO = :codigo + 2\n"
        "ORDER BY CODIGO");
    // Both spellings make one parameter, so the single value 1 gives CODIGO = 1 OR CODIGO = 3: Ana
    // and Carla.
    ASSERT_EQ(q->ParamCount(), 1);
    q->ParamByName("CODIGO").SetAsFloat(1);
    q->Open();
    ASSERT_EQ(q->RecordCount(), 2);
    EXPECT_EQ(q->FieldByName("NOME").AsString(), "Ana Souza");
    q->Next();
    EXPECT_EQ(q->FieldByName("NOME").AsString(), "Carla Dias");
}

TEST_F(QueryParams, NumberedParametersAndTextInQuotesOrComments) {
    auto q = query(
        "SELECT NOME /* cliente: o primeiro */ FROM CLIENTE\n"
        "WHERE CODIGO = :1 -- nunca :2\n"
        "AND NOME <> ':3'");
    // The colons in the block comment, after the dashes and inside the quotes are plain text. That
    // leaves :1, whose name is the digit itself.
    ASSERT_EQ(q->ParamCount(), 1);
    EXPECT_EQ(q->Params().Items(0).Name(), "1");
    q->ParamByName("1").SetAsString("4");
    q->Open();
    EXPECT_EQ(q->FieldByName("NOME").AsString(), "Davi Rocha");
}

TEST_F(QueryParams, DeclaredTypesDecideHowValuesAreBound) {
    auto q = query("SELECT :F AS F, :I AS I, :S AS S, :N AS N FROM CLIENTE WHERE CODIGO = 1");
    q->ParamByName("F").SetDataType(ftFloat);
    // The declared type governs the value: text with a decimal comma has to arrive as the number
    // 12.5.
    q->ParamByName("F").SetValue(QString("12,5"));
    q->ParamByName("I").SetAsInteger(7);
    q->ParamByName("S").SetAsString("texto");
    q->ParamByName("N").SetDataType(ftFloat);
    // Clear on a typed parameter counts as giving it a value, namely null, so Open accepts it. A
    // parameter that was never set is refused instead, as the next test shows.
    q->ParamByName("N").Clear();
    q->Open();
    EXPECT_DOUBLE_EQ(q->FieldByName("F").AsFloat(), 12.5);
    EXPECT_EQ(q->FieldByName("I").AsInteger(), 7);
    EXPECT_EQ(q->FieldByName("S").AsString(), "texto");
    EXPECT_TRUE(q->FieldByName("N").IsNull());
    const LoggedStatement sent = log().statements().last();
    // The log must hold the converted double and not the text it was set from.
    EXPECT_EQ(sent.param("f").metaType(), QMetaType::fromType<double>());
    EXPECT_TRUE(sent.param("N").isNull());
}

TEST_F(QueryParams, AParameterWithoutValueIsRefused) {
    auto q = query("SELECT * FROM CLIENTE WHERE CODIGO = :CODIGO");
    try {
        q->Open();
        FAIL() << "opened without a value";
    } catch (const DataSetError& e) {
        EXPECT_EQ(e.Message(), "No value for parameter 'CODIGO'");
    }
    EXPECT_FALSE(q->Active());
    // ParamByName throws for a name the SQL lacks, while FindParam returns null.
    EXPECT_THROW(q->ParamByName("OUTRO"), DataSetError);
}

TEST_F(QueryParams, ValuesStayWhenTheSqlIsEditedAndNewNamesAppear) {
    auto q = query("SELECT COUNT(*) AS N FROM CLIENTE WHERE CIDADE = :CIDADE");
    q->ParamByName("CIDADE").SetAsString("Chapecó");
    // Adding a line brings in the new name at once and must not drop the value already given to
    // CIDADE.
    q->SQL().Add("AND LIMITE > :MINIMO");
    ASSERT_EQ(q->ParamCount(), 2);
    EXPECT_EQ(q->ParamByName("cidade").AsString(), "Chapecó");
    q->ParamByName("MINIMO").SetAsFloat(2000);
    q->Open();
    // Chapecó has client 1 with 1500.5 and client 3 with 250000, so one lies on each side of 2000
    // and both counts are 1.
    EXPECT_EQ(q->FieldByName("N").AsInteger(), 1);
    q->Close();
    q->SQL()[1] = "AND LIMITE < :MAXIMO";
    EXPECT_EQ(q->Params().FindParam("MINIMO"), nullptr);
    q->ParamByName("MAXIMO").SetAsFloat(2000);
    q->Open();
    EXPECT_EQ(q->FieldByName("N").AsInteger(), 1);
}

TEST_F(QueryParams, TheStatementLogKeepsEachStatementAsSentWithItsValues) {
    auto q = query("UPDATE CLIENTE SET LIMITE = :LIMITE\nWHERE CODIGO = :CODIGO");
    // Values are set in the opposite order to the SQL; the log has to list them as they appear in
    // the statement, LIMITE first.
    q->ParamByName("CODIGO").SetAsInteger(2);
    q->ParamByName("LIMITE").SetAsFloat(300.25);
    q->ExecSQL();
    EXPECT_EQ(q->RowsAffected(), 1);
    auto r = query("SELECT LIMITE FROM CLIENTE WHERE CODIGO = 2");
    r->Open();
    EXPECT_DOUBLE_EQ(r->FieldByName("LIMITE").AsFloat(), 300.25);

    const QList<LoggedStatement> sent = log().statements();
    ASSERT_EQ(sent.size(), 2);
    EXPECT_EQ(sent[0].sql, "UPDATE CLIENTE SET LIMITE = :LIMITE\nWHERE CODIGO = :CODIGO");
    EXPECT_EQ(sent[0].databaseName, "Data_Base");
    ASSERT_EQ(sent[0].params.size(), 2);
    EXPECT_EQ(sent[0].params[0].first, "LIMITE");
    EXPECT_EQ(sent[0].params[0].second.toDouble(), 300.25);
    EXPECT_EQ(sent[0].params[1].first, "CODIGO");
    EXPECT_EQ(sent[0].params[1].second.toInt(), 2);
    EXPECT_EQ(sent[1].sql, "SELECT LIMITE FROM CLIENTE WHERE CODIGO = 2");
    log().clear();
    EXPECT_TRUE(log().entries().isEmpty());
}

TEST_F(QueryParams, DatabaseErrorsKeepTheDatabasesText) {
    auto q = query("SELECT * FROM TABELA_QUE_NAO_EXISTE");
    try {
        q->Open();
        FAIL() << "opened a missing table";
    } catch (const DatabaseError& e) {
        // The host engine gives Oracle's wording and code. In the other build the message only has
        // to mention the table.
        if (onHostDatabase()) {
            EXPECT_EQ(e.Message(), "ORA-00942: table or view does not exist");
            EXPECT_EQ(e.nativeCode(), "942");
            EXPECT_EQ(e.errorCode(), 942);
        } else {
            EXPECT_TRUE(e.Message().contains("TABELA_QUE_NAO_EXISTE", Qt::CaseInsensitive))
                << e.Message().toStdString();
        }
    }
    EXPECT_FALSE(q->Active());
    // A text that holds nothing but a comment leaves no statement to run and must end in an error.
    auto empty = query("  -- nada\n");
    EXPECT_THROW(empty->ExecSQL(), DataSetError);
}

TEST_F(QueryParams, AQueryFindsItsDatabaseByNameWithoutCase) {
    auto q = query("SELECT COUNT(*) AS N FROM CLIENTE");
    q->SetDatabaseName("DATA_BASE");
    q->Open();
    EXPECT_EQ(q->FieldByName("N").AsInteger(), 5);
    auto lost = query("SELECT 1");
    lost->SetDatabaseName("Outro_Banco");
    try {
        // SetDatabaseName accepts an unknown name; the lookup, and so the error, comes with Open.
        lost->Open();
        FAIL();
    } catch (const DataSetError& e) {
        EXPECT_EQ(e.Message(), "Database 'Outro_Banco' not found");
    }
}

}  // namespace
}  // namespace platform::data::testing
