/*
 * Drives the two look-up dialogs and the grid sort with simulated clicks, typing and keys, and
 * checks the SQL, the bound pattern, the listed rows and the value handed back. A look-up test
 * fills the shared form, registers a script with dialogs and calls Open, which runs the script
 * while the dialog is modal and returns once it closes. Scripts copy what they see into locals for
 * checks made afterwards. The sort tests skip the modal loop: they open the same form's query
 * directly and call OrdenaGridPorTitulo on its grid.
 */
#include "LookupTestSupport.h"

#include "forms/lookup/OrdenaGridPorTitulo.h"
#include "forms/lookup/TF_PesquisaGlobal.h"
#include "forms/lookup/TF_PesquisaGlobal2.h"
#include "platform/data/Field.h"
#include "platform/data/MemoryDataset.h"
#include "platform/ui/Abort.h"
#include "platform/ui/testing/Driver.h"

#include <functional>
#include <vector>

namespace forms::test {
namespace {

using namespace platform::ui;
namespace drive = platform::ui::testing;
using platform::core::Variant;

// The select list fixes the numbering of the result field: 1 gives Fantasia and 2 gives Código.
// The statement carries no condition, so one can be added as a further line.
const QString kPreparada = QStringLiteral(
    "SELECT FANTASIA \"Fantasia\", CODIGO \"Código\" FROM ORVEK_VEN.CLIENTE_PESQUISA");

// Fixture for look-ups through the modal dialog. The form is a global object that outlives a
// single look-up, so state left on it, such as the chosen search mode, is met by the next one.
class PesquisaGlobalTest : public LookupTest {
  protected:
    // Prepares F_PesquisaGlobal as its callers do and opens it.
    Variant openPrepared(const QStringList& lines, int resultField, bool wordSearch,
                         const std::function<void(TF_PesquisaGlobal&)>& during) {
        // The form is reused, so the lines of the previous look-up have to go first; otherwise the
        // new statement would be appended to the old one.
        F_PesquisaGlobal->Query.SQL().Clear();
        for (const QString& line : lines) F_PesquisaGlobal->Query.SQL().Add(line);
        F_PesquisaGlobal->ResultField = resultField;
        F_PesquisaGlobal->WordSearch = wordSearch;
        // The script must be registered before Open, because Open does not return until the dialog
        // is closed. Capturing during by reference is enough, since it is used only while this
        // call is still running.
        dialogs->DuringModal(QStringLiteral("F_PesquisaGlobal"), [&during](Form& form) {
            during(static_cast<TF_PesquisaGlobal&>(form));
        });
        return F_PesquisaGlobal->Open();
    }
    // The condition compares in upper case, which is why a typed "sol" has to be bound as "SOL" to
    // find anything. The placeholder is in lower case while the tests ask for WordSearch, so this
    // also relies on parameter names ignoring letter case.
    static QStringList prepared() {
        return {kPreparada, QStringLiteral(" WHERE upper(fantasia) like :wordsearch ")};
    }
};

// Runs one cancelled look-up per case, then two more to show that the mode outlives the dialog's
// closing.
TEST_F(PesquisaGlobalTest, SearchModesBindThePatternAndNeverTouchTheSql) {
    struct Case {
        const char* title;
        int mode;  // 0 Conteúdo, 1 Iniciado por, 2 Finalizado por
        QString typed;
        QString pattern;
        QList<int> rows;
    };
    // The order matters for the first case: it clicks no mode and relies on Conteúdo being
    // selected at the start. After a case with mode 2 it would see "%" instead of "%%". In the
    // accent case "  çou " loses its blanks, and only o and u are raised, giving "%çOU%".
    const std::vector<Case> cases = {
        {"shown: everything with a name", 0, QString(), "%%", {1, 2, 3, 4, 5, 6, 7}},
        {"Conteúdo", 0, "sol", "%SOL%", {1, 2, 3}},
        {"Iniciado por", 1, "sol", "SOL%", {3}},
        {"Finalizado por", 2, "sol", "%SOL", {1}},
        {"Finalizado por abc", 2, "abc", "%ABC", {}},
        {"trimmed, accents kept", 0, "  çou ", "%çOU%", {}},
        {"a quote is only a character", 0, "d'", "%D'%", {5, 6}},
        {"quotes cannot change the statement", 0, "x' or '1'='1", "%X' OR '1'='1%", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        QString bound;
        QList<int> listed;
        QStringList sql;
        openPrepared(prepared(), 2, true, [&](TF_PesquisaGlobal& d) {
            EXPECT_TRUE(d.Panel1->Visible());
            EXPECT_TRUE(d.Word_Search->Text().isEmpty()) << "cleared at every show";
            EXPECT_EQ(d.ActiveControl(), d.Word_Search);
            // Indexed by Case::mode, so the buttons must stay in the order 0, 1, 2 given there.
            RadioButton* modes[] = {d.RadioButton1, d.RadioButton2, d.RadioButton3};
            // Without typed text the dialog is only opened and cancelled, so the pattern read
            // below is the one bound by the show itself.
            if (!c.typed.isEmpty()) {
                drive::Click(*modes[c.mode]);
                drive::Type(*d.Word_Search, c.typed);
                drive::PressKey(d, VK_RETURN);  // searches and moves to the grid
                EXPECT_EQ(d.ActiveControl(), d.DBGrid1);
            }
            // Read while the dialog is still open: the query is closed by the time Open returns,
            // and its rows could no longer be listed.
            bound = d.Query.ParamByName(QStringLiteral("WordSearch")).AsString();
            listed = codes(d.Query);
            sql = d.Query.SQL();
            drive::Click(*d.B_Cancela);
        });
        EXPECT_EQ(bound, c.pattern);
        EXPECT_EQ(listed, c.rows);
        // Quotes in the typed text end up in the parameter value alone, so the statement must
        // still equal the prepared lines.
        EXPECT_EQ(sql, prepared());
    }
    // The mode chosen stays for the next look-up, whose show binds its pattern at once.
    openPrepared(prepared(), 2, true, [](TF_PesquisaGlobal& d) {
        drive::Click(*d.RadioButton3);
        drive::Click(*d.B_Cancela);
    });
    openPrepared(prepared(), 2, true, [](TF_PesquisaGlobal& d) {
        EXPECT_TRUE(d.RadioButton3->Checked());
        // Finalizado por puts the "%" before the text, so an empty text leaves one "%". Conteúdo
        // would have given "%%", which is how this check tells that the mode was kept.
        EXPECT_EQ(d.Query.ParamByName(QStringLiteral("WordSearch")).AsString(), "%");
        drive::Click(*d.B_Cancela);
    });
}

// Covers the ways to leave the dialog. Confirming on a row yields the chosen field of that row;
// cancelling, or confirming with no row, yields null.
TEST_F(PesquisaGlobalTest, OpenReturnsTheResultFieldOfTheConfirmedRowOrNull) {
    struct Case {
        const char* title;
        int resultField;
        std::function<void(TF_PesquisaGlobal&)> act;
        QVariant expected;
    };
    // An invalid QVariant as the expected value stands for a null result.
    const std::vector<Case> cases = {
        {"OK on the second row", 2,
         [](TF_PesquisaGlobal& d) {
             // The row comes first and both indexes start at 0, so (1, 0) is the second row, whose
             // code is 2.
             d.DBGrid1->ClickCell(1, 0);
             drive::Click(*d.B_OK);
         },
         2},
        {"Enter in the grid after a search", 1,
         [](TF_PesquisaGlobal& d) {
             drive::Type(*d.Word_Search, "nascente");
             drive::Click(*d.B_Pesquisa);
             // Enter searches when pressed in the search box and confirms when pressed in the
             // grid, so the focus is set explicitly before the key.
             drive::Focus(*d.DBGrid1);
             drive::PressKey(d, VK_RETURN);
         },
         QStringLiteral("SOL NASCENTE")},
        {"Cancela", 2, [](TF_PesquisaGlobal& d) { drive::Click(*d.B_Cancela); }, QVariant()},
        {"Esc", 2, [](TF_PesquisaGlobal& d) { drive::PressKey(d, VK_ESCAPE); }, QVariant()},
        {"OK on an empty grid", 2,
         [](TF_PesquisaGlobal& d) {
             // No name contains this text, so OK is pressed without a current row and has to give
             // the same null as a cancel.
             drive::Type(*d.Word_Search, "nada disso");
             drive::Click(*d.B_Pesquisa);
             drive::Click(*d.B_OK);
         },
         QVariant()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        const Variant result = openPrepared(prepared(), c.resultField, true, c.act);
        EXPECT_EQ(result.ToQVariant(), c.expected);
        EXPECT_EQ(result.IsNull(), !c.expected.isValid());
        // Open leaves the query closed however the dialog ended, so the next look-up can replace
        // the SQL of an inactive query.
        EXPECT_FALSE(F_PesquisaGlobal->Query.Active());
    }
}

// Here the condition is fixed text with no parameter, so there is nothing to search for and the
// rows must stay those of Londrina, 2 and 6.
TEST_F(PesquisaGlobalTest, WithoutWordSearchTheBarIsHiddenF3DoesNothingAndEnterConfirms) {
    const QStringList lines = {kPreparada, QStringLiteral(" WHERE CIDADE = 'Londrina'")};
    const Variant result = openPrepared(lines, 1, false, [](TF_PesquisaGlobal& d) {
        EXPECT_FALSE(d.Panel1->Visible());
        EXPECT_FALSE(d.Pesquisar1->Enabled());
        EXPECT_EQ(codes(d.Query), (QList<int>{2, 6}));
        drive::PressKey(d, VK_F3);
        EXPECT_EQ(codes(d.Query), (QList<int>{2, 6}));
        screenshot(d, QStringLiteral("pesquisa_global_sem_busca"));
        // The second of the rows 2 and 6 is code 6. With result field 1 the look-up returns its
        // name rather than its code.
        d.DBGrid1->ClickCell(1, 0);
        drive::PressKey(d, VK_RETURN);
    });
    EXPECT_EQ(result.ToQVariant(), QVariant(QStringLiteral("Casa d'Ouro")));
}

// Sorting rewrites the statement and opens it again, so the bound pattern has to be carried over
// for the rows to remain those of the search.
TEST_F(PesquisaGlobalTest, TitleClicksToggleTheOrderAndKeepTheSearch) {
    QStringList afterFirst;
    std::vector<QList<int>> orders;
    openPrepared(prepared(), 2, true, [&](TF_PesquisaGlobal& d) {
        drive::Click(*d.RadioButton1);
        drive::Type(*d.Word_Search, "o");  // every name holding an o
        drive::Click(*d.B_Pesquisa);
        d.DBGrid1->ClickTitle(0);  // Fantasia ascending
        // Copied after the first click, because the later clicks rewrite the statement again.
        afterFirst = d.Query.SQL();
        orders.push_back(codes(d.Query));
        d.DBGrid1->ClickTitle(0);  // descending
        orders.push_back(codes(d.Query));
        d.DBGrid1->ClickTitle(0);  // ascending again
        orders.push_back(codes(d.Query));
        // Fantasia was ascending just before. If the direction were shared between columns, this
        // click would give descending codes, 7 down to 1.
        d.DBGrid1->ClickTitle(1);  // Código ascending
        orders.push_back(codes(d.Query));
        screenshot(d, QStringLiteral("pesquisa_global"));
        EXPECT_EQ(d.Query.ParamByName(QStringLiteral("WordSearch")).AsString(), "%O%");
        drive::Click(*d.B_Cancela);
    });
    // The rebuilt statement is kept as a single list entry with the line break inside it. Of the
    // two blanks before "where", one is the blank that opened the prepared condition and the other
    // is added by the rebuild.
    EXPECT_EQ(afterFirst,
              (QStringList{kPreparada + QStringLiteral("\r\n  where upper(fantasia) like "
                                                       ":wordsearch order by \"Fantasia\" ASC "
                                                       "/* ORDER ASC */")}));
    // Stops here if a click recorded nothing, since the checks below index the four entries.
    ASSERT_EQ(orders.size(), 4u);
    EXPECT_EQ(orders[0], (QList<int>{4, 6, 5, 2, 1, 3, 7}));
    EXPECT_EQ(orders[1], (QList<int>{7, 3, 1, 2, 5, 6, 4}));
    EXPECT_EQ(orders[2], orders[0]);
    EXPECT_EQ(orders[3], (QList<int>{1, 2, 3, 4, 5, 6, 7}));
}

// OrdenaGridPorTitulo on the prepared dialog's grid and query, outside a look-up.
class OrdenaGridPorTituloTest : public LookupTest {
  protected:
    platform::data::Query& query() { return F_PesquisaGlobal->Query; }
    // Opens at once, so it suits only statements that need no parameter value; the parameter test
    // sets its query up by hand for that reason.
    void openQuery(const QString& sql) {
        query().Close();
        query().SQL().SetText(sql);
        query().Open();
    }
    // ADD_FAILURE marks the test as failed but lets it run on, so a valid reference must still be
    // returned. Falling back to column 0 presumes that the grid has at least one column.
    platform::grid::DBGridColumn& column(const QString& fieldName) {
        platform::grid::DBGrid& grid = *F_PesquisaGlobal->DBGrid1;
        for (int i = 0; i < grid.ColumnCount(); ++i)
            if (grid.Columns(i)->FieldName() == fieldName) return *grid.Columns(i);
        ADD_FAILURE() << "no column " << fieldName.toStdString();
        return *grid.Columns(0);
    }
    // Looks the column up anew on each call, so no column reference is held across the reopening
    // of the query.
    void sortBy(const QString& fieldName) {
        OrdenaGridPorTitulo(*F_PesquisaGlobal->DBGrid1, column(fieldName));
    }
    // These tests open the query outside a look-up, so nothing else closes it. It has to be closed
    // before the base fixture is torn down.
    void TearDown() override {
        query().Close();
        LookupTest::TearDown();
    }
};

TEST_F(OrdenaGridPorTituloTest, RebuildsTheStatementFromItsConditionAndTheClickedColumn) {
    struct Case {
        const char* title;
        QString sql;
        QString clicked;
        QString rebuilt;
    };
    const QString select = QStringLiteral(
        "SELECT CODIGO \"Código\", FANTASIA \"Fantasia\" FROM ORVEK_VEN.CLIENTE_PESQUISA");
    // The expected texts are exact down to the blanks. The rebuild puts one blank before "where"
    // or "order by": a condition that already followed a blank gets two, one on its own line gets
    // one. The keyword is lowered while 'Curitiba' keeps its case. In the last case the order has
    // no direction or marker, and it is removed rather than toggled.
    const std::vector<Case> cases = {
        {"no condition, no order", select, "Fantasia",
         select + "\r\n order by \"Fantasia\" ASC /* ORDER ASC */"},
        {"condition on its own line, letter case kept", select + "\r\nWHERE CIDADE = 'Curitiba'",
         "Fantasia",
         select + "\r\n where CIDADE = 'Curitiba' order by \"Fantasia\" ASC /* ORDER ASC */"},
        {"ascending becomes descending",
         select + " where CIDADE = 'Curitiba' order by \"Fantasia\" ASC /* ORDER ASC */",
         "Fantasia",
         select + "  where CIDADE = 'Curitiba' order by \"Fantasia\" DESC /* ORDER DESC */"},
        {"descending becomes ascending",
         select + " where CIDADE = 'Curitiba' order by \"Fantasia\" DESC /* ORDER DESC */",
         "Fantasia",
         select + "  where CIDADE = 'Curitiba' order by \"Fantasia\" ASC /* ORDER ASC */"},
        {"another column starts ascending", select + " order by \"Fantasia\" ASC /* ORDER ASC */",
         "Código", select + "  order by \"Código\" ASC /* ORDER ASC */"},
        {"an order on exactly the quoted column goes away", select + " order by \"Fantasia\"",
         "Fantasia", select + " "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        openQuery(c.sql);
        sortBy(c.clicked);
        EXPECT_EQ(query().SQL(), QStringList{c.rebuilt});
        EXPECT_TRUE(query().Active());
        // Compares with the rows of the expected statement instead of a fixed list, so a sort that
        // changes the text but does not reopen the query is noticed.
        EXPECT_EQ(codes(query()), hostCodes(c.rebuilt)) << "the rows of the rebuilt statement";
    }
}

TEST_F(OrdenaGridPorTituloTest, ParameterValuesSurviveTheSort) {
    query().Close();
    query().SQL().SetText(
        QStringLiteral("SELECT CODIGO \"Código\", FANTASIA \"Fantasia\" "
                       "FROM ORVEK_VEN.CLIENTE_PESQUISA WHERE CIDADE = :cidade"));
    // The value is set between the new text and Open, because the parameter exists only once the
    // statement is there and is needed when it runs.
    query().ParamByName(QStringLiteral("cidade")).SetAsString(QStringLiteral("Londrina"));
    query().Open();
    sortBy(QStringLiteral("Fantasia"));
    EXPECT_EQ(query().ParamByName(QStringLiteral("cidade")).AsString(), "Londrina");
    // 6, 2 is the ascending order by name. This is the telling check, as 2, 6 below is also the
    // order of the codes.
    EXPECT_EQ(codes(query()), (QList<int>{6, 2}));
    sortBy(QStringLiteral("Fantasia"));
    EXPECT_EQ(codes(query()), (QList<int>{2, 6}));
}

// Checks the way back after a failure: message, EAbort, then the old statement open again with its
// rows.
TEST_F(OrdenaGridPorTituloTest, AFailingStatementIsPutBackAfterTheMessage) {
    // The first "where" and "order by" belong to the inline view: the split loses its end.
    const QString sql = QStringLiteral(
        "SELECT * FROM (SELECT CODIGO \"Código\", FANTASIA \"Fantasia\" FROM "
        "ORVEK_VEN.CLIENTE_PESQUISA WHERE CIDADE = 'Londrina' ORDER BY CODIGO) X");
    openQuery(sql);
    // The answer is scripted beforehand, because the message is shown from inside sortBy.
    dialogs->AnswerMessageDlg(MsgDlgType::mtError, mrOk, QStringLiteral("Erro no filtro!"));
    EXPECT_THROW(sortBy(QStringLiteral("Fantasia")), EAbort);
    ASSERT_FALSE(dialogs->Shown().empty());
    EXPECT_EQ(dialogs->Shown().back().text, QStringLiteral("Erro no filtro!"));
    EXPECT_EQ(query().SQL(), QStringList{sql});
    EXPECT_TRUE(query().Active());
    EXPECT_EQ(codes(query()), (QList<int>{2, 6}));
}

// The grid here is not fed by a query, so there is no statement to rebuild and the call must
// return without touching the dataset.
TEST_F(OrdenaGridPorTituloTest, AGridOverAnotherDatasetIsLeftAlone) {
    platform::data::MemoryDataset memory;
    memory.FieldDefs().Add(QStringLiteral("NOME"), platform::data::ftString, 20);
    memory.CreateDataSet();
    // Added in descending order on purpose: had a sort taken place, "a" would be first instead of
    // "b".
    for (const char* nome : {"b", "a"}) {
        memory.Append();
        memory.FieldByName(QStringLiteral("NOME")).SetValue(QString::fromUtf8(nome));
        memory.Post();
    }
    platform::data::DataSource source(&memory);
    platform::grid::DBGrid grid(nullptr);
    grid.SetDataSource(&source);
    ASSERT_GT(grid.ColumnCount(), 0);
    OrdenaGridPorTitulo(grid, *grid.Columns(0));
    EXPECT_TRUE(memory.Active());
    memory.First();
    EXPECT_EQ(memory.FieldByName(QStringLiteral("NOME")).Value().toString(), "b");
    grid.SetDataSource(nullptr);
}

// Covers the second dialog, which offers ROWID among its columns and waits for a confirmation even
// when a single row is found.
TEST_F(PesquisaGlobalTest, TheEarlierLookUpNeitherHidesRowidNorConfirmsByItself) {
    const QString sql = QStringLiteral(
        "SELECT ROWID, CODIGO \"Código\", FANTASIA \"Fantasia\" FROM ORVEK_VEN.CLIENTE_PESQUISA");
    QStringList columns, operators;
    QString where;
    bool stillOpen = false;
    QList<int> listed;
    dialogs->DuringModal(QStringLiteral("F_PesquisaGlobal2"), [&](Form& form) {
        auto& d = static_cast<TF_PesquisaGlobal2&>(form);
        columns = d.ComboBox1->Items().List();
        operators = d.ComboBox2->Items().List();
        EXPECT_EQ(d.ComboBox1->Text(), QStringLiteral("Fantasia"));
        EXPECT_EQ(d.ComboBox2->Text(), QStringLiteral("Contendo"));
        EXPECT_EQ(d.B_Pesquisa->Caption(), QStringLiteral("&Pesquisar"));
        drive::Type(*d.Word_Search, "nascente");
        drive::PressKey(d, VK_RETURN);  // searches and moves to the grid
        where = d.Query.SQL().value(4);
        listed = codes(d.Query);
        // Sampled between the two Enter presses: after the search, but before the key that really
        // confirms.
        stillOpen = d.ModalResult() == mrNone;
        screenshot(d, QStringLiteral("pesquisa_global2"));
        drive::PressKey(d, VK_RETURN);  // Enter in the grid confirms
    });
    const Variant result = F_PesquisaGlobal2->Open(sql, 3, 3, 1, pgWordSearch);
    EXPECT_EQ(columns, (QStringList{"ROWID", "Código", "Fantasia"}));
    EXPECT_EQ(operators,
              (QStringList{"Contendo", "Iniciado", "Finalizado", "=", "<", "<=", ">", ">=", "<>"}));
    // The condition was read as the fifth line of the statement. QStringList::value gives an empty
    // string for a missing line, so a shorter statement fails here instead of breaking the script.
    EXPECT_EQ(where, QStringLiteral("WHERE Upper(\"Fantasia\") LIKE '%NASCENTE%' "));
    EXPECT_EQ(listed, QList<int>{3});
    EXPECT_TRUE(stillOpen) << "one row found does not confirm by itself";
    EXPECT_EQ(result.ToQVariant(), QVariant(QStringLiteral("SOL NASCENTE")));
}

}  // namespace
}  // namespace forms::test
