// The criteria filter dialog on a real list query: what it writes into the query, that the
// statement runs on the database, and what it refuses.
#include "ClienteTestTable.h"
#include "FrameTestSupport.h"

#include "forms/filter/TF_FiltroGlobal2.h"
#include "platform/data/Query.h"
#include "platform/ui/testing/Driver.h"
#include "platform/ui/testing/Screenshot.h"

#include <QDir>

#include <memory>
#include <vector>

namespace forms {
namespace {

using namespace platform::ui;
namespace drive = platform::ui::testing;
using platform::data::Query;

struct Row {
    QString conector, campo, operador, valor1, valor2;
};

const QString kErroCriterio = QStringLiteral("Erro no Critério de Seleção!");

class FiltroGlobalTest : public frame::test::FrameTest {
  protected:
    void SetUp() override {
        FrameTest::SetUp();
        handOver();
        test::CreateClienteTable([this](const QString& sql) { hostExec(sql); });
        lista.SetName(QStringLiteral("MainTable"));
        lista.SetDatabaseName(QStringLiteral("Data_Base"));
        lista.SQL() = test::ClienteListSql();
        lista.ParamByName(QStringLiteral("ID_MINIMO")).SetAsInteger(1);
        lista.Open();
    }
    void TearDown() override {
        lista.Close();
        FrameTest::TearDown();
    }

    // Runs the dialog on the list's query; the user enters `rows` and presses OK (or Cancel).
    // `refusal` is the error dialog the dialog then shows, if any.
    bool Filter(const std::vector<Row>& rows, bool ok = true, const QString& refusal = {}) {
        std::unique_ptr<TF_FiltroGlobal2, FreeDeleter> dialog(
            CreateForm<TF_FiltroGlobal2>(nullptr));
        dialogs->DuringModal(QStringLiteral("F_FiltroGlobal2"), [&](Form& form) {
            auto& filtro = static_cast<TF_FiltroGlobal2&>(form);
            for (const Row& row : rows) {
                filtro.Q_Criterio.Append();
                filtro.Q_Criterio.FieldByName("CONECTOR").SetAsString(row.conector);
                filtro.Q_Criterio.FieldByName("CAMPO").SetAsString(row.campo);
                filtro.Q_Criterio.FieldByName("OPERADOR").SetAsString(row.operador);
                filtro.Q_Criterio.FieldByName("VALOR1").SetAsString(row.valor1);
                filtro.Q_Criterio.FieldByName("VALOR2").SetAsString(row.valor2);
                filtro.Q_Criterio.Post();
            }
            drive::Click(ok ? *filtro.B_OK : *filtro.B_Cancela);
        });
        if (!refusal.isEmpty()) dialogs->AnswerMessageDlg(MsgDlgType::mtError, mrOk, refusal);
        dialog->Filtro(lista);
        EXPECT_TRUE(dialog->ParametersValues.isEmpty());
        return dialog->OK;
    }

    QList<int> ListedIds() {
        QList<int> ids;
        for (lista.First(); !lista.Eof(); lista.Next())
            ids << static_cast<int>(lista.FieldByName("ID").AsInteger());
        return ids;
    }

    Query lista;
};

TEST_F(FiltroGlobalTest, CriteriaReplaceTheFilterSectionAndTheQueryRuns) {
    const QStringList base = test::ClienteListSql().mid(0, 2);
    const QStringList sort = test::ClienteListSql().mid(3);
    struct Case {
        const char* name;
        int idMinimo;
        std::vector<Row> rows;
        QStringList filter;  // the lines between base and sort
        QList<int> ids;
    };
    const std::vector<Case> cases = {
        {"text containing an apostrophe",
         1,
         {{"E", "NOME", "CONTENDO", "O'Br", ""}},
         {"/* Clausula WHERE */", "WHERE ", R"(  "NOME" LIKE '%O''Br%')"},
         {2}},
        {"rows joined by OU",
         1,
         {{"E", "CIDADE", "IGUAL", "Curitiba", ""}, {"OU", "NOME", "IGUAL", "Bruno", ""}},
         {"/* Clausula WHERE */", "WHERE ", R"(  "CIDADE" = 'Curitiba')",
          R"(OR  "NOME" = 'Bruno')"},
         {1, 3, 4}},
        {"dates between",
         1,
         {{"E", "CADASTRO", "ENTRE", "01/01/2026", "31/03/2026"}},
         {"/* Clausula WHERE */", "WHERE ",
          R"(  "CADASTRO" BETWEEN TO_DATE('01/01/2026', 'DD-MM-YYYY') AND )"
          R"(TO_DATE('31/03/2026', 'DD-MM-YYYY'))"},
         {1, 2}},
        {"null ignores the values",
         1,
         {{"E", "CIDADE", "NULO", "x", "y"}},
         {"/* Clausula WHERE */", "WHERE ", R"(  "CIDADE" IS NULL )"},
         {3}},
        {"numbers",
         1,
         {{"E", "LIMITE", "MAIOR", "1000", ""}, {"E", "LIMITE", "MENOR IGUAL", "9000", ""}},
         {"/* Clausula WHERE */", "WHERE ", R"(  "LIMITE" > 1000)", R"(AND  "LIMITE" <= 9000)"},
         {1, 4}},
        {"in a list",
         1,
         {{"E", "ID", "DENTRO", "1, 3", ""}},
         {"/* Clausula WHERE */", "WHERE ", R"(  "ID" IN (1,3))"},
         {1, 3}},
        {"starting and ending",
         1,
         {{"E", "NOME", "INICIADO", "Car", ""}, {"OU", "NOME", "FINALIZADO", "na", ""}},
         {"/* Clausula WHERE */", "WHERE ", R"(  "NOME" LIKE 'Car%')", R"(OR  "NOME" LIKE '%na')"},
         {1, 4}},
        {"different",
         1,
         {{"E", "NOME", "DIFERENTE", "Ana", ""}},
         {"/* Clausula WHERE */", "WHERE ", R"(  "NOME" <> 'Ana')"},
         {2, 3, 4}},
        {"a quote cannot widen the filter",
         1,
         {{"E", "NOME", "IGUAL", "x' OR '1'='1", ""}},
         {"/* Clausula WHERE */", "WHERE ", R"(  "NOME" = 'x'' OR ''1''=''1')"},
         {}},
        {"the query's parameters are kept",
         2,
         {{"E", "CIDADE", "IGUAL", "Curitiba", ""}},
         {"/* Clausula WHERE */", "WHERE ", R"(  "CIDADE" = 'Curitiba')"},
         {4}},
        {"no criteria give back the base text", 1, {}, {}, {1, 2, 3, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        lista.Close();
        lista.SQL() = test::ClienteListSql();
        lista.ParamByName("ID_MINIMO").SetAsInteger(c.idMinimo);
        lista.Open();
        EXPECT_TRUE(Filter(c.rows));
        EXPECT_EQ(QStringList(lista.SQL()), base + c.filter + sort);
        EXPECT_TRUE(lista.Active());
        EXPECT_EQ(lista.ParamByName("ID_MINIMO").AsInteger(), c.idMinimo);
        EXPECT_EQ(ListedIds(), c.ids);
    }
}

TEST_F(FiltroGlobalTest, AClearedFilterCanBeSetAgain) {
    ASSERT_TRUE(Filter({{"E", "NOME", "IGUAL", "Ana", ""}}));
    ASSERT_TRUE(Filter({}));
    EXPECT_EQ(ListedIds(), (QList<int>{1, 2, 3, 4}));
    ASSERT_TRUE(Filter({{"E", "NOME", "IGUAL", "Bruno", ""}}));
    EXPECT_EQ(ListedIds(), QList<int>{3});
}

TEST_F(FiltroGlobalTest, AFilterReplacesThePreviousOneAndKeepsTheSort) {
    ASSERT_TRUE(Filter({{"E", "CIDADE", "IGUAL", "Curitiba", ""}}));
    lista.Close();
    lista.SQL().Delete(lista.SQL().Count() - 1);
    lista.SQL().Add(QStringLiteral("ORDER BY \"LIMITE\" DESC"));
    lista.Open();
    ASSERT_TRUE(Filter({{"E", "LIMITE", "MAIOR IGUAL", "200", ""}}));
    EXPECT_EQ(QStringList(lista.SQL()).mid(2),
              (QStringList{"/* Clausula WHERE */", "WHERE ", R"(  "LIMITE" >= 200)",
                           "/* Clausula ORDER BY */", R"(ORDER BY "LIMITE" DESC)"}));
    EXPECT_EQ(ListedIds(), (QList<int>{4, 1, 2}));
}

TEST_F(FiltroGlobalTest, RefusedCriteriaLeaveTheQueryAsItWas) {
    struct Case {
        const char* name;
        Row row;
        QString message;
    };
    const std::vector<Case> cases = {
        {"a number field with a word", {"E", "LIMITE", "IGUAL", "muito", ""}, kErroCriterio},
        {"a number field with an injection", {"E", "ID", "MAIOR", "0 OR 1=1", ""}, kErroCriterio},
        {"a field the database does not know",
         {"E", "NAO_EXISTE", "IGUAL", "a", ""},
         kErroCriterio},
        {"a number with a letter after it", {"E", "ID", "IGUAL", "1.5e", ""}, kErroCriterio},
        {"an invalid date",
         {"E", "CADASTRO", "IGUAL", "32/01/2026", ""},
         QStringLiteral("Data Inválida!") + QChar(13) +
             QStringLiteral("Formato válido : DD/MM/AAAA")},
    };
    const QStringList before = test::ClienteListSql();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(Filter({c.row}, true, c.message));
        EXPECT_EQ(QStringList(lista.SQL()), before);
        EXPECT_TRUE(lista.Active());
        EXPECT_EQ(ListedIds(), (QList<int>{1, 2, 3, 4}));
        EXPECT_EQ(dialogs->Shown().back().text, c.message);
        EXPECT_EQ(dialogs->Shown().back().buttons, QStringList{CurrentMessageDlgTexts().ok});
    }
}

TEST_F(FiltroGlobalTest, CancelChangesNothing) {
    EXPECT_FALSE(Filter({{"E", "NOME", "IGUAL", "Ana", ""}}, false));
    EXPECT_EQ(QStringList(lista.SQL()), test::ClienteListSql());
    EXPECT_EQ(ListedIds(), (QList<int>{1, 2, 3, 4}));
}

TEST_F(FiltroGlobalTest, AListQueryWithoutMarkersIsFilteredToo) {
    // The markers come from a title click; a list that was never sorted has none, and the filter
    // adds its section after the text. The test query decides whether that statement stands.
    const QString select = QStringLiteral("SELECT ID, NOME, CIDADE FROM ORVEK.TESTE_CLIENTE");
    struct Case {
        const char* name;
        QStringList sql;
        std::vector<Row> rows;
        QStringList filtered;  // the query afterwards
        QList<int> ids;
        QString refusal;
    };
    const std::vector<Case> cases = {
        {"a plain list",
         {select},
         {{"E", "CIDADE", "IGUAL", "Curitiba", ""}},
         {select, "/* Clausula WHERE */", "WHERE ", R"(  "CIDADE" = 'Curitiba')"},
         {1, 4},
         {}},
        {"OK with no criteria gives the text back", {select}, {}, {select}, {1, 2, 3, 4}, {}},
        {"a text with a WHERE of its own is refused by the test query",
         {select, QStringLiteral("WHERE ID >= 1")},
         {{"E", "CIDADE", "IGUAL", "Curitiba", ""}},
         {select, QStringLiteral("WHERE ID >= 1")},
         {1, 2, 3, 4},
         kErroCriterio},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        lista.Close();
        lista.SQL() = c.sql;
        lista.Open();
        const std::size_t shown = dialogs->Shown().size();
        EXPECT_EQ(Filter(c.rows, true, c.refusal), c.refusal.isEmpty());
        // The dialog itself was shown (a modal run), and only a refused statement says more.
        ASSERT_EQ(dialogs->Shown().size(), shown + (c.refusal.isEmpty() ? 1 : 2));
        EXPECT_EQ(dialogs->Shown().at(shown).kind, DialogKind::Modal);
        EXPECT_EQ(QStringList(lista.SQL()), c.filtered);
        EXPECT_TRUE(lista.Active());
        EXPECT_EQ(ListedIds(), c.ids);
    }
}

TEST_F(FiltroGlobalTest, TheUserFillsTheGridRowByRow) {
    std::unique_ptr<TF_FiltroGlobal2, FreeDeleter> dialog(CreateForm<TF_FiltroGlobal2>(nullptr));
    dialogs->DuringModal(QStringLiteral("F_FiltroGlobal2"), [&](Form& form) {
        auto& f = static_cast<TF_FiltroGlobal2&>(form);
        EXPECT_EQ(f.DBComboBox1->Items().List(),
                  (QStringList{"ID", "NOME", "CIDADE", "LIMITE", "CADASTRO"}));
        EXPECT_EQ(f.CampoDefault, QStringLiteral("ID"));

        // A new row starts with E, the first field and IGUAL.
        ASSERT_TRUE(drive::Click(*f.DBNavigator1->Button(DBNavigator::nbInsert)));
        EXPECT_EQ(f.DBComboBox3->Text(), QStringLiteral("E"));
        EXPECT_EQ(f.DBComboBox1->Text(), QStringLiteral("ID"));
        EXPECT_EQ(f.DBComboBox2->Text(), QStringLiteral("IGUAL"));
        drive::SelectItem(*f.DBComboBox1, f.DBComboBox1->Items().IndexOf("NOME"));
        drive::SelectItem(*f.DBComboBox2, f.DBComboBox2->Items().IndexOf("ENTRE"));
        drive::Click(*f.DBEdit1);
        EXPECT_FALSE(f.DBEdit1->ReadOnly());
        drive::Type(*f.DBEdit1, QStringLiteral("A"));
        drive::Focus(*f.DBEdit2);
        EXPECT_FALSE(f.DBEdit2->ReadOnly());
        drive::Type(*f.DBEdit2, QStringLiteral("Bz"));
        // Another operator than ENTRE drops the second value and locks it.
        drive::SelectItem(*f.DBComboBox2, f.DBComboBox2->Items().IndexOf("INICIADO"));
        EXPECT_EQ(f.Q_Criterio.FieldByName("VALOR2").AsString(), QString());
        drive::Focus(*f.DBEdit2);
        EXPECT_TRUE(f.DBEdit2->ReadOnly());
        drive::Focus(*f.DBEdit1);

        // A second row, joined with OU, asking for a null city.
        ASSERT_TRUE(drive::Click(*f.DBNavigator1->Button(DBNavigator::nbInsert)));
        drive::SelectItem(*f.DBComboBox3, f.DBComboBox3->Items().IndexOf("OU"));
        drive::SelectItem(*f.DBComboBox1, f.DBComboBox1->Items().IndexOf("CIDADE"));
        drive::Type(*f.DBEdit1, QStringLiteral("lixo"));
        drive::SelectItem(*f.DBComboBox2, f.DBComboBox2->Items().IndexOf("NULO"));
        EXPECT_EQ(f.DBEdit1->Text(), QString());
        drive::Click(*f.DBEdit1);
        EXPECT_TRUE(f.DBEdit1->ReadOnly());

        // Inserting puts the new row before the current one: the grid shows both.
        EXPECT_EQ(f.DBCtrlGrid1->ActiveRow(), 0);
        EXPECT_EQ(f.DBCtrlGrid1->RowTexts(1), (QStringList{"E", "NOME", "INICIADO", "A", ""}));
        f.Q_Criterio.CheckBrowseMode();
        EXPECT_EQ(f.DBCtrlGrid1->RowTexts(0), (QStringList{"OU", "CIDADE", "NULO", "", ""}));
        EXPECT_TRUE(f.DBCtrlGrid1->RowTexts(2).isEmpty());
        if (const QString dir = qEnvironmentVariable("ORVEK_SCREENSHOT_DIR"); !dir.isEmpty()) {
            EXPECT_TRUE(drive::SaveScreenshot(form, QDir(dir).filePath("F_FiltroGlobal2.png")));
        }

        // Clicking the second row makes it current.
        f.DBCtrlGrid1->ClickRow(1);
        EXPECT_EQ(f.Q_Criterio.RecNo(), 2);
        EXPECT_EQ(f.DBCtrlGrid1->ActiveRow(), 1);
        EXPECT_EQ(f.DBEdit1->Text(), QStringLiteral("A"));
        drive::Click(*f.B_OK);
    });
    dialog->Filtro(lista);
    ASSERT_TRUE(dialog->OK);
    EXPECT_EQ(QStringList(lista.SQL()).mid(2, 4),
              (QStringList{"/* Clausula WHERE */", "WHERE ", R"(  "CIDADE" IS NULL )",
                           R"(AND  "NOME" LIKE 'A%')"}));
    EXPECT_EQ(ListedIds(), QList<int>{});
}

TEST_F(FiltroGlobalTest, DeletingARowNeedsNoConfirmation) {
    std::unique_ptr<TF_FiltroGlobal2, FreeDeleter> dialog(CreateForm<TF_FiltroGlobal2>(nullptr));
    dialogs->DuringModal(QStringLiteral("F_FiltroGlobal2"), [&](Form& form) {
        auto& f = static_cast<TF_FiltroGlobal2&>(form);
        EXPECT_FALSE(f.DBNavigator1->Button(DBNavigator::nbDelete)->Enabled());
        drive::Click(*f.DBNavigator1->Button(DBNavigator::nbInsert));
        drive::Click(*f.DBNavigator1->Button(DBNavigator::nbInsert));
        f.Q_Criterio.CheckBrowseMode();
        EXPECT_EQ(f.Q_Criterio.RecordCount(), 2);
        ASSERT_TRUE(drive::Click(*f.DBNavigator1->Button(DBNavigator::nbDelete)));
        EXPECT_EQ(f.Q_Criterio.RecordCount(), 1);
        drive::Type(*f.DBEdit1, QStringLiteral("2"));
        drive::Click(*f.B_OK);
    });
    dialog->Filtro(lista);
    EXPECT_TRUE(dialog->OK);
    EXPECT_EQ(QStringList(lista.SQL()).mid(2, 3),
              (QStringList{"/* Clausula WHERE */", "WHERE ", R"(  "ID" = 2)"}));
    EXPECT_EQ(ListedIds(), QList<int>{2});
}

}  // namespace
}  // namespace forms
