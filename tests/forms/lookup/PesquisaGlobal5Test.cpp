/*
 * Drives the single-result look-up dialog through whole modal sessions and compares three things:
 * the SQL it composes, the rows it lists and the value Open returns. A test hands openWith an
 * action, which runs while the dialog is modal; typeSearch enters a search there and seen records
 * the outcome before the dialog closes its query. The composed statement is also run directly on
 * the host, so the listing is checked against the database itself. Combo indexes count from 0,
 * while the field and operator arguments of Open count from 1. The dialog object is reused between
 * sessions and keeps its search text and case mode.
 */
#include "LookupTestSupport.h"

#include "forms/lookup/TF_PesquisaGlobal5.h"
#include "forms/lookup/TF_PesquisaGlobalXE.h"
#include "platform/data/Field.h"
#include "platform/ui/Application.h"
#include "platform/ui/testing/Driver.h"

#include <functional>
#include <vector>

namespace forms::test {
namespace {

using namespace platform::ui;
namespace drive = platform::ui::testing;
using platform::core::Variant;

// Zero-based places in the search field box for kClientes. The result and default fields passed to
// Open are one higher: kFantasia is 1 here and field 2 there.
enum Column { kCodigo = 0, kFantasia = 1, kCidade = 2 };
// The case mode decides both sides of the comparison: Upper or Lower around the column with the
// typed text changed to match, or neither of the two.
enum Mode { kMaiusculas, kMinusculas, kIdentico };

// Takes the base form, so that it serves both twin dialogs. kMaiusculas leaves the switch and
// shares the final return, which gives every path a button.
RadioButton* modeButton(WordSearchLookupForm& dialog, Mode mode) {
    switch (mode) {
        case kMinusculas:
            return dialog.RadioMinuscula;
        case kIdentico:
            return dialog.RadioIdentico;
        case kMaiusculas:
            break;
    }
    return dialog.RadioMaiuscula;
}

// What one search in the open dialog did.
struct SearchSeen {
    // The line at index 4 of the statement. Before a search the ORDER BY marker stands there, so a
    // search that did not run shows up as a wrong text.
    QString whereLine;
    QList<int> listed;      // the rows the dialog listed
    QList<int> hostListed;  // the rows the host gives for the composed statement run directly
    bool confirmed = false;
    // Counted from 1; 0 stands for a query that is not open.
    int recNo = 0;
    bool focusInSearchEdit = false;
};

// Uses the start-up of LookupTest as it is. The helpers take the base form where they can, so the
// test of the twin dialog can use them too.
class PesquisaGlobal5Test : public LookupTest {
  protected:
    // Types a search into the dialog as the user does and presses Enter in the search edit.
    static void typeSearch(WordSearchLookupForm& dialog, int column, int operador, Mode mode,
                           const QString& text) {
        // Expects the dialog to be on show. The operator counts from 1 as in Open, the column from
        // 0 as in the box.
        drive::SelectItem(*dialog.ComboBox1, column);
        drive::SelectItem(*dialog.ComboBox2, operador - 1);
        drive::Click(*modeButton(dialog, mode));
        // Emptied first, because the dialog keeps the text of its previous session.
        dialog.Word_Search->SetText(QString());
        drive::Type(*dialog.Word_Search, text);
        // Enter is sent to the form, so its effect depends on the focused control: after typing it
        // searches, while with the grid focused it confirms the current row.
        drive::PressKey(dialog, VK_RETURN);
    }
    // Must be called inside the session, after the search and before any Cancel, since the query
    // is closed when Open is done and ModalResult would then tell of the Cancel.
    SearchSeen seen(WordSearchLookupForm& dialog) {
        SearchSeen s;
        s.whereLine = dialog.Query.SQL().value(4);
        s.listed = codes(dialog.Query);
        // Joins the statement lines and runs them apart from the dialog's query, so a listing that
        // differs from its own SQL is noticed.
        s.hostListed = hostCodes(dialog.Query.SQL().joined());
        s.confirmed = dialog.ModalResult() == mrOk;
        // RecNo is asked for just when the query is open.
        s.recNo = dialog.Query.Active() ? dialog.Query.RecNo() : 0;
        s.focusInSearchEdit = dialog.ActiveControl() == dialog.Word_Search;
        return s;
    }
    // Opens F_PesquisaGlobal5 in word-search style, runs `during` in the shown dialog and
    // returns what Open returned.
    Variant openWith(const std::function<void(TF_PesquisaGlobal5&)>& during,
                     const QString& sql = kClientes, int resultField = 1, int defaultField = 2,
                     int defaultOperator = 3, pgStyle style = pgWordSearch,
                     const QString& orderField = QString()) {
        // Registered before Open because Open blocks until the dialog is left; `during` therefore
        // outlives its use by reference. The defaults return Código (1) and preselect Fantasia (2)
        // with Contendo (3).
        dialogs->DuringModal(QStringLiteral("F_PesquisaGlobal5"), [&during](Form& form) {
            during(static_cast<TF_PesquisaGlobal5&>(form));
        });
        return F_PesquisaGlobal5->Open(sql, resultField, defaultField, defaultOperator, style,
                                       orderField);
    }
};

// Each case is one fresh session with one search. The number of expected rows sets the rest of the
// checks: one row closes the dialog with a value, while none or several leave it open.
TEST_F(PesquisaGlobal5Test, WordSearchWithEveryOperatorAndCaseMode) {
    struct Case {
        const char* title;
        int column;
        int operador;  // 1-based: Iniciado, Finalizado, Contendo, =, <, <=, >, >=, <>
        Mode mode;
        QString typed;
        QString whereLine;
        QList<int> rows;
    };
    // The rows follow from character order and from null. <= 'CASA' lists clients 4 and 7 but not
    // CASA D'OURO, which is longer and so greater. In Idêntico the small a of client 7 sorts after
    // all capitals, which puts it under > and not under <. Client 8 has no name and fails every
    // test on Fantasia, even <>, but its city Curitiba is listed by < 'LONDRINA'.
    const std::vector<Case> cases = {
        {"Contendo, Maiúsculas",
         kFantasia,
         3,
         kMaiusculas,
         "sol",
         "WHERE Upper(\"Fantasia\") LIKE '%SOL%' ",
         {1, 2, 3}},
        {"Iniciado, Maiúsculas",
         kFantasia,
         1,
         kMaiusculas,
         "sol",
         "WHERE Upper(\"Fantasia\") LIKE 'SOL%' ",
         {3}},
        {"Finalizado, Maiúsculas",
         kFantasia,
         2,
         kMaiusculas,
         "sol",
         "WHERE Upper(\"Fantasia\") LIKE '%SOL' ",
         {1}},
        {"Contendo, Minúsculas",
         kFantasia,
         3,
         kMinusculas,
         "SoL",
         "WHERE Lower(\"Fantasia\") LIKE '%sol%' ",
         {1, 2, 3}},
        {"Contendo, Idêntico, no row in that case",
         kFantasia,
         3,
         kIdentico,
         "sol",
         "WHERE \"Fantasia\" LIKE '%sol%' ",
         {}},
        {"Contendo, Idêntico",
         kFantasia,
         3,
         kIdentico,
         "Sol",
         "WHERE \"Fantasia\" LIKE '%Sol%' ",
         {1, 2}},
        {"=, Maiúsculas",
         kFantasia,
         4,
         kMaiusculas,
         "padaria sol",
         "WHERE Upper(\"Fantasia\") = 'PADARIA SOL' ",
         {1}},
        {"<, Maiúsculas",
         kCidade,
         5,
         kMaiusculas,
         "londrina",
         "WHERE Upper(\"Cidade\") < 'LONDRINA' ",
         {1, 4, 5, 8}},
        {"<=, Maiúsculas",
         kFantasia,
         6,
         kMaiusculas,
         "casa",
         "WHERE Upper(\"Fantasia\") <= 'CASA' ",
         {4, 7}},
        {">, Minúsculas",
         kFantasia,
         7,
         kMinusculas,
         "PADARIA SOL",
         "WHERE Lower(\"Fantasia\") > 'padaria sol' ",
         {3}},
        {">=, Maiúsculas",
         kFantasia,
         8,
         kMaiusculas,
         "padaria sol",
         "WHERE Upper(\"Fantasia\") >= 'PADARIA SOL' ",
         {1, 3}},
        {"<>, Idêntico (no name is no row)",
         kFantasia,
         9,
         kIdentico,
         "Padaria Sol",
         "WHERE \"Fantasia\" <> 'Padaria Sol' ",
         {2, 3, 4, 5, 6, 7}},
        {"a quote, Contendo, Maiúsculas",
         kFantasia,
         3,
         kMaiusculas,
         "d'",
         "WHERE Upper(\"Fantasia\") LIKE '%D''%' ",
         {5, 6}},
        {"a quote finding one row",
         kFantasia,
         3,
         kMaiusculas,
         "d'o",
         "WHERE Upper(\"Fantasia\") LIKE '%D''O%' ",
         {6}},
        {"quotes cannot change the statement",
         kFantasia,
         3,
         kMaiusculas,
         "x' or '1'='1",
         "WHERE Upper(\"Fantasia\") LIKE '%X'' OR ''1''=''1%' ",
         {}},
        {"quotes with =, Idêntico",
         kFantasia,
         4,
         kIdentico,
         "Casa d'Ouro",
         "WHERE \"Fantasia\" = 'Casa d''Ouro' ",
         {6}},
        // A quote under every other operator is a character of the value, nothing more.
        {"a quote, Iniciado",
         kFantasia,
         1,
         kIdentico,
         "Casa d'",
         "WHERE \"Fantasia\" LIKE 'Casa d''%' ",
         {6}},
        {"a quote, Finalizado",
         kFantasia,
         2,
         kIdentico,
         "d'Ouro",
         "WHERE \"Fantasia\" LIKE '%d''Ouro' ",
         {6}},
        {"a quote, <",
         kFantasia,
         5,
         kIdentico,
         "D'Ávila Alimentos",
         "WHERE \"Fantasia\" < 'D''Ávila Alimentos' ",
         {4, 6}},
        {"a quote, <=",
         kFantasia,
         6,
         kIdentico,
         "D'Ávila Alimentos",
         "WHERE \"Fantasia\" <= 'D''Ávila Alimentos' ",
         {4, 5, 6}},
        {"a quote, >",
         kFantasia,
         7,
         kIdentico,
         "Casa d'Ouro",
         "WHERE \"Fantasia\" > 'Casa d''Ouro' ",
         {1, 2, 3, 5, 7}},
        {"a quote, >=",
         kFantasia,
         8,
         kIdentico,
         "Casa d'Ouro",
         "WHERE \"Fantasia\" >= 'Casa d''Ouro' ",
         {1, 2, 3, 5, 6, 7}},
        {"a quote, <>",
         kFantasia,
         9,
         kIdentico,
         "Casa d'Ouro",
         "WHERE \"Fantasia\" <> 'Casa d''Ouro' ",
         {1, 2, 3, 4, 5, 7}},
        {"quotes cannot change the statement under <>",
         kFantasia,
         9,
         kMaiusculas,
         "x' or '1'='1",
         "WHERE Upper(\"Fantasia\") <> 'X'' OR ''1''=''1' ",
         {1, 2, 3, 4, 5, 6, 7}},
        {"the value is trimmed",
         kFantasia,
         3,
         kMaiusculas,
         "  nascente  ",
         "WHERE Upper(\"Fantasia\") LIKE '%NASCENTE%' ",
         {3}},
        {"% and _ keep their pattern meaning",
         kFantasia,
         3,
         kMaiusculas,
         "s_l",
         "WHERE Upper(\"Fantasia\") LIKE '%S_L%' ",
         {1, 2, 3}},
        {"accented letters keep their case in Maiúsculas",
         kFantasia,
         3,
         kMaiusculas,
         "açougue",
         "WHERE Upper(\"Fantasia\") LIKE '%AçOUGUE%' ",
         {}},
        {"accented letters as typed in Idêntico",
         kFantasia,
         3,
         kIdentico,
         "açougue",
         "WHERE \"Fantasia\" LIKE '%açougue%' ",
         {7}},
        {"Iniciado on a number column",
         kCodigo,
         1,
         kIdentico,
         "4",
         "WHERE \"Código\" LIKE '4%' ",
         {4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        SearchSeen s;
        const Variant result = openWith([&](TF_PesquisaGlobal5& dialog) {
            // A search that finds one row has already confirmed the dialog when typeSearch
            // returns, so the outcome is recorded straight after it.
            typeSearch(dialog, c.column, c.operador, c.mode, c.typed);
            s = seen(dialog);
            // Zero or several rows leave the dialog modal, and Open would not return without this
            // click. After a confirmation it is left out, so that the result stands.
            if (!s.confirmed) drive::Click(*dialog.B_Cancela);
        });
        EXPECT_EQ(s.whereLine, c.whereLine);
        // Listing and host must both equal the expected rows in the same order, not just in
        // number.
        EXPECT_EQ(s.listed, c.rows);
        EXPECT_EQ(s.hostListed, c.rows) << "the composed statement run on the host";
        if (c.rows.size() == 1) {
            // One row confirms itself: the dialog closes with that row's result column.
            EXPECT_TRUE(s.confirmed);
            // The default result field is Código, so the value returned is the code in the
            // expected list.
            EXPECT_EQ(result.ToQVariant().toInt(), c.rows.front());
        } else {
            EXPECT_FALSE(s.confirmed);
            EXPECT_TRUE(result.IsNull());
            // With several rows the cursor is on the first and the focus stays in the edit, ready
            // for another search. These two checks are made just when there is more than one row
            // to choose from.
            if (c.rows.size() > 1) {
                EXPECT_EQ(s.recNo, 1);
                EXPECT_TRUE(s.focusInSearchEdit);
            }
        }
    }
}

// Opens with result field 1, default field 3 and operator 1, all counted from 1, which preselects
// Cidade and Iniciado. The values are read inside the session and compared after it.
TEST_F(PesquisaGlobal5Test, OpenListsEverythingWithTheDefaultsPreselected) {
    QStringList columns, operators;
    QString selectedColumn, selectedOperator;
    QList<int> listed;
    bool barShown = false;
    int tag = -1;
    const Variant result = openWith(
        [&](TF_PesquisaGlobal5& dialog) {
            columns = dialog.ComboBox1->Items().List();
            operators = dialog.ComboBox2->Items().List();
            selectedColumn = dialog.ComboBox1->Text();
            selectedOperator = dialog.ComboBox2->Text();
            // No search has run yet, so there is no WHERE line and client 8, who has no name, is
            // listed as well.
            listed = codes(dialog.Query);
            barShown = dialog.Panel1->Visible() && dialog.B_Localiza->Visible() &&
                       dialog.Pesquisar1->Enabled();
            // The tag tells the two styles apart: 1 for the word search here, 0 for the plain list
            // in pgSingle.
            tag = dialog.Tag();
            EXPECT_EQ(dialog.ActiveControl(), dialog.Word_Search);
            EXPECT_EQ(dialog.Caption(), QStringLiteral("Pesquisa "));
            drive::Click(*dialog.B_Cancela);
        },
        kClientes, 1, 3, 1);
    EXPECT_TRUE(result.IsNull());
    EXPECT_EQ(columns, (QStringList{"Código", "Fantasia", "Cidade"}));
    EXPECT_EQ(operators,
              (QStringList{"Iniciado", "Finalizado", "Contendo", "=", "<", "<=", ">", ">=", "<>"}));
    EXPECT_EQ(selectedColumn, QStringLiteral("Cidade"));
    EXPECT_EQ(selectedOperator, QStringLiteral("Iniciado"));
    EXPECT_EQ(listed, (QList<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_TRUE(barShown);
    EXPECT_EQ(tag, 1);
    EXPECT_FALSE(F_PesquisaGlobal5->Query.Active()) << "closed between look-ups";
    // The statement keeps its five lines after closing. The caller's SQL is wrapped as a subquery,
    // which lets a condition or order name its column aliases. A search puts its line after the
    // WHERE marker at index 3, and that moves the ORDER BY marker from 4 to 5.
    EXPECT_EQ(F_PesquisaGlobal5->Query.SQL(),
              (QStringList{"SELECT * FROM (", kClientes, ")", "/* Clausula WHERE */",
                           "/* Clausula ORDER BY */"}));
}

TEST_F(PesquisaGlobal5Test, TheResultIsTheChosenColumnOfTheConfirmedRow) {
    struct Case {
        const char* title;
        // Counted from 1 over the columns of the statement: 1 Código, 2 Fantasia, 3 Cidade.
        int resultField;
        // Has to end the session with a confirmation, either by a search with a single hit or by
        // OK or Enter on a chosen row.
        std::function<void(TF_PesquisaGlobal5&)> confirm;
        // An invalid QVariant stands for the Null that Open returns.
        QVariant expected;
    };
    // Grid rows count from 0, so ClickCell(2, 0) is client 3 and ClickCell(7, 0) is client 8. The
    // searches need no click: "mer" with Iniciado finds Mercado Solar alone, and column 3 of that
    // row is Londrina.
    const std::vector<Case> cases = {
        {"single row found, column 2", 2,
         [](TF_PesquisaGlobal5& d) { typeSearch(d, kFantasia, 1, kMaiusculas, "sol"); },
         QStringLiteral("SOL NASCENTE")},
        {"single row found, column 3", 3,
         [](TF_PesquisaGlobal5& d) { typeSearch(d, kFantasia, 1, kMaiusculas, "mer"); },
         QStringLiteral("Londrina")},
        {"OK on the third row", 1,
         [](TF_PesquisaGlobal5& d) {
             d.DBGrid1->ClickCell(2, 0);
             drive::Click(*d.B_OK);
         },
         3},
        {"Enter in the grid on the second row", 2,
         [](TF_PesquisaGlobal5& d) {
             // The grid needs the focus before Enter is pressed; in the search edit the same key
             // would start a search.
             drive::Focus(*d.DBGrid1);
             d.DBGrid1->ClickCell(1, 1);
             drive::PressKey(d, VK_RETURN);
         },
         QStringLiteral("Mercado Solar")},
        {"a row without a name gives Null", 2,
         [](TF_PesquisaGlobal5& d) {
             d.DBGrid1->ClickCell(7, 0);
             drive::Click(*d.B_OK);
         },
         QVariant()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        const Variant result = openWith(c.confirm, kClientes, c.resultField);
        EXPECT_EQ(result.ToQVariant(), c.expected);
        // Checked apart from the value, so that a missing name is told from an empty text.
        EXPECT_EQ(result.IsNull(), !c.expected.isValid());
    }
}

// A Null result has several causes, and the caller cannot tell them apart by it. Each way out must
// also leave the query closed for the next look-up.
TEST_F(PesquisaGlobal5Test, CancelEscCloseBoxAndAnEmptyGridReturnNull) {
    struct Case {
        const char* title;
        std::function<void(TF_PesquisaGlobal5&)> leave;
    };
    const std::vector<Case> cases = {
        {"Cancela", [](TF_PesquisaGlobal5& d) { drive::Click(*d.B_Cancela); }},
        {"Esc", [](TF_PesquisaGlobal5& d) { drive::PressKey(d, VK_ESCAPE); }},
        {"close box", [](TF_PesquisaGlobal5& d) { d.WindowCloseRequested(); }},
        {"OK on an empty grid",
         [](TF_PesquisaGlobal5& d) {
             // No client has this text in the name, so the search leaves the grid empty and the
             // dialog open.
             typeSearch(d, kFantasia, 3, kMaiusculas, "nada disso");
             EXPECT_TRUE(d.Query.IsEmpty());
             drive::Click(*d.B_OK);
             // OK is accepted even without a row, so here the Null comes from the empty query and
             // not from a cancel.
             EXPECT_EQ(d.ModalResult(), mrOk);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        EXPECT_TRUE(openWith(c.leave).IsNull());
        EXPECT_FALSE(F_PesquisaGlobal5->Query.Active());
    }
}

// Two sessions of the same dialog in a row: the first leaves "sol" and Idêntico behind, and the
// second finds both in place, with the button enabled to match the text.
TEST_F(PesquisaGlobal5Test, SearchButtonFollowsTheTypedTextAndStateStaysBetweenLookUps) {
    openWith([](TF_PesquisaGlobal5& d) {
        EXPECT_FALSE(d.B_Localiza->Enabled()) << "disabled until something is typed";
        drive::Type(*d.Word_Search, "x");
        EXPECT_TRUE(d.B_Localiza->Enabled());
        // Takes back the single typed letter, which shows that the button follows the text in both
        // directions.
        drive::PressKeyIn(*d.Word_Search, VK_BACK);
        EXPECT_FALSE(d.B_Localiza->Enabled());
        drive::Type(*d.Word_Search, "sol");
        drive::Click(*d.RadioIdentico);
        drive::Click(*d.B_Cancela);
    });
    openWith([](TF_PesquisaGlobal5& d) {
        EXPECT_EQ(d.Word_Search->Text(), QStringLiteral("sol"));
        EXPECT_TRUE(d.RadioIdentico->Checked());
        EXPECT_TRUE(d.B_Localiza->Enabled());
        // F3 from anywhere on the form runs the search (Idêntico "sol": nothing).
        drive::Focus(*d.DBGrid1);
        drive::PressKey(d, VK_F3);
        // The kept text and mode go into the search unchanged. The names hold "Sol" or "SOL" but
        // not "sol", so with the case kept nothing is found.
        EXPECT_EQ(d.Query.SQL().value(4), QStringLiteral("WHERE \"Fantasia\" LIKE '%sol%' "));
        EXPECT_TRUE(d.Query.IsEmpty());
        drive::Click(*d.B_Cancela);
    });
}

// Positions given to Open include ROWID, while the search box leaves it out. Default field 3 is
// therefore Fantasia and result field 2 is Código, but in the box Fantasia has index 1.
TEST_F(PesquisaGlobal5Test, RowidIsNeitherAColumnNorASearchChoiceButCountsForTheDefault) {
    const QString sql = QStringLiteral(
        "SELECT ROWID, CODIGO \"Código\", FANTASIA \"Fantasia\" FROM ORVEK_VEN.CLIENTE_PESQUISA");
    QStringList columns, gridColumns;
    QString selected;
    const Variant result = openWith(
        [&](TF_PesquisaGlobal5& d) {
            columns = d.ComboBox1->Items().List();
            selected = d.ComboBox1->Text();
            // Looks at visible columns only, so a ROWID column that is present but hidden would
            // not count as shown.
            for (int i = 0; i < d.DBGrid1->ColumnCount(); ++i)
                if (d.DBGrid1->Columns(i)->Visible())
                    gridColumns << d.DBGrid1->Columns(i)->FieldName();
            screenshot(d, QStringLiteral("pesquisa_global5_rowid"));
            // LIKE 'BAR%' finds client 4 alone, which confirms the dialog, so no further click is
            // needed.
            typeSearch(d, 1, 1, kMaiusculas, "bar");
        },
        sql, 2, 3, 3);
    EXPECT_EQ(columns, (QStringList{"Código", "Fantasia"}));
    EXPECT_EQ(selected, QStringLiteral("Fantasia"));
    EXPECT_EQ(gridColumns, (QStringList{"Código", "Fantasia"}));
    EXPECT_EQ(result.ToQVariant().toInt(), 4);
}

// Search and sort have a line each in the statement, so either can change while the other stays.
// The test sorts a found list, sorts it again and then searches in the sorted list.
TEST_F(PesquisaGlobal5Test, TitleClickSortsAndKeepsTheSearch) {
    QStringList sqlAfterSort;
    QList<int> sorted, searchedAgain, sortedTwice;
    openWith([&](TF_PesquisaGlobal5& d) {
        typeSearch(d, kCidade, 3, kMaiusculas, "a");  // every city but Toledo
        d.DBGrid1->ClickTitle(1);                     // Fantasia
        // Copied here because the next search replaces the WHERE line.
        sqlAfterSort = d.Query.SQL();
        sorted = codes(d.Query);
        d.DBGrid1->ClickTitle(1);
        sortedTwice = codes(d.Query);
        screenshot(d, QStringLiteral("pesquisa_global5_busca"));
        typeSearch(d, kCidade, 3, kMaiusculas, "curitiba");
        searchedAgain = codes(d.Query);
        // With a search line at index 4 and the ORDER BY marker at 5, the order stands at 6, and
        // it is still there after the second search.
        EXPECT_EQ(d.Query.SQL().value(6), QStringLiteral("ORDER BY \"Fantasia\""));
        drive::Click(*d.B_Cancela);
    });
    EXPECT_EQ(sqlAfterSort, (QStringList{"SELECT * FROM (", kClientes, ")", "/* Clausula WHERE */",
                                         "WHERE Upper(\"Cidade\") LIKE '%A%' ",
                                         "/* Clausula ORDER BY */", "ORDER BY \"Fantasia\""}));
    // Ascending by name (the row without a name has no place the Part fixes, so it is left
    // out of the comparison).
    sorted.removeAll(8);
    // By name: Bar, Casa, D'Ávila, Mercado, Padaria, SOL. Client 7 is not among them, since Toledo
    // has no "a".
    EXPECT_EQ(sorted, (QList<int>{4, 6, 5, 2, 1, 3}));
    sortedTwice.removeAll(8);
    EXPECT_EQ(sortedTwice, sorted) << "a second click gives the same order";
    searchedAgain.removeAll(8);
    // Of the clients in Curitiba, Bar do Zé comes before Padaria Sol. The codes descend, so this
    // is the order by name and not by code.
    EXPECT_EQ(searchedAgain, (QList<int>{4, 1}));
}

// The order field is a column alias. The spaces around it are dropped and it is quoted, so "
// Cidade " becomes "Cidade" in the ORDER BY line.
TEST_F(PesquisaGlobal5Test, AnOrderFieldOrdersTheFirstListing) {
    QList<int> listed;
    QString orderLine;
    openWith(
        [&](TF_PesquisaGlobal5& d) {
            listed = codes(d.Query);
            // Index 5 and not 6, because no search line has been put in yet.
            orderLine = d.Query.SQL().value(5);
            drive::Click(*d.B_Cancela);
        },
        kClientes, 1, 2, 3, pgWordSearch, QStringLiteral("  Cidade "));
    EXPECT_EQ(orderLine, QStringLiteral("ORDER BY \"Cidade\""));
    // Just the two ends are compared: Cascavel and Toledo have one client each, while the clients
    // that share Curitiba or Londrina have no fixed order among themselves.
    EXPECT_EQ(listed.mid(0, 1), QList<int>{5});  // Cascavel first
    EXPECT_EQ(listed.last(), 7);                 // Toledo last
}

// In pgSingle the search bar, the button and the menu item are all off and the focus starts in the
// grid. The default field and operator are still passed, but there is no search to use them.
TEST_F(PesquisaGlobal5Test, SingleStyleOnlyListsTheRows) {
    const Variant result = openWith(
        [&](TF_PesquisaGlobal5& d) {
            EXPECT_FALSE(d.Panel1->Visible());
            EXPECT_FALSE(d.B_Localiza->Visible());
            EXPECT_FALSE(d.Pesquisar1->Enabled());
            EXPECT_EQ(d.Tag(), 0);
            EXPECT_EQ(d.ActiveControl(), d.DBGrid1);
            // Kept to compare with after F3: an unchanged statement shows that the key did not
            // start a search.
            const QStringList before = d.Query.SQL();
            drive::PressKey(d, VK_F3);  // nothing happens
            EXPECT_EQ(d.Query.SQL(), before);
            EXPECT_EQ(codes(d.Query).size(), 8);
            screenshot(d, QStringLiteral("pesquisa_global5_simples"));
            // Row 4 from 0 is client 5. Enter confirms it because the grid has the focus, and
            // result field 2 gives the name.
            d.DBGrid1->ClickCell(4, 0);
            drive::PressKey(d, VK_RETURN);
        },
        kClientes, 2, 1, 1, pgSingle);
    EXPECT_EQ(result.ToQVariant(), QVariant(QStringLiteral("D'Ávila Alimentos")));
}

// The twin is reached through its own global and its own form name, so openWith, which is bound to
// F_PesquisaGlobal5, cannot be used here.
TEST_F(PesquisaGlobal5Test, TheTwinDialogBehavesTheSameUnderItsOwnGlobal) {
    ASSERT_NE(F_PesquisaGlobalXE, nullptr);
    // The two globals must be separate objects, or this test would just repeat the others on the
    // same dialog.
    EXPECT_NE(static_cast<TF_PesquisaGlobal5*>(F_PesquisaGlobalXE), F_PesquisaGlobal5);
    QString where;
    dialogs->DuringModal(QStringLiteral("F_PesquisaGlobalXE"), [&where](Form& form) {
        auto& d = static_cast<TF_PesquisaGlobalXE&>(form);
        // "ouro" is found in Casa d'Ouro alone, so the search confirms the dialog by itself and
        // Open returns code 6.
        typeSearch(d, kFantasia, 3, kMaiusculas, "ouro");
        where = d.Query.SQL().value(4);
    });
    const Variant result = F_PesquisaGlobalXE->Open(kClientes, 1, 2, 3, pgWordSearch, QString());
    EXPECT_EQ(where, QStringLiteral("WHERE Upper(\"Fantasia\") LIKE '%OURO%' "));
    EXPECT_EQ(result.ToQVariant().toInt(), 6);
}

}  // namespace
}  // namespace forms::test

namespace forms::test {
namespace {

// kClientes has three columns, so result field 4 names none. The dialog still opens and lists
// rows, and the error leaves Open once OK asks for the value.
TEST_F(PesquisaGlobal5Test, AResultFieldBeyondTheColumnsFailsOnConfirmAndClosesTheQuery) {
    dialogs->DuringModal(QStringLiteral("F_PesquisaGlobal5"), [](Form& form) {
        drive::Click(*static_cast<TF_PesquisaGlobal5&>(form).B_OK);
    });
    EXPECT_ANY_THROW(F_PesquisaGlobal5->Open(kClientes, 4, 2, 3, pgWordSearch));
    // The query must be closed on the way out of an exception too, since the same dialog object
    // serves the next look-up.
    EXPECT_FALSE(F_PesquisaGlobal5->Query.Active());
}

}  // namespace
}  // namespace forms::test
