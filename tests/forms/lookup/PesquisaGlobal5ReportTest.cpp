// The multi-selection look-up, driven as a user does: the state boxes found from the query's
// text, the search with its operator and case mode, the SEL ticks and the three selection
// buttons (never written to the database), the colours of the rows and the list it returns.

#include "LookupTestSupport.h"
#include "forms/lookup/TF_PesquisaGlobal5Report.h"
#include "libs/assembly/LibraryStartup.h"
#include "platform/data/Field.h"
#include "platform/data/StatementLog.h"
#include "platform/ui/testing/Driver.h"

#include <functional>
#include <optional>

namespace forms::test {
namespace {

using namespace platform::ui;
namespace drive = platform::ui::testing;

// The sample clients with a state: 1 to 4 active, the others inactive.
const QString kComAtivo = QStringLiteral(
    "SELECT CODIGO, FANTASIA, CIDADE, CASE WHEN CODIGO <= 4 THEN 1 ELSE 0 END ATIVO "
    "FROM ORVEK_VEN.CLIENTE_PESQUISA");
// With the tick column first.
const QString kComSel = QStringLiteral(
    "SELECT 0 SEL, CODIGO, FANTASIA, CIDADE FROM ORVEK_VEN.CLIENTE_PESQUISA ORDER BY CODIGO");

// Each test fills parametrosPesquisa, runs one modal session through openWith and then checks both
// the returned list and the parameters the dialog leaves behind. Results are gathered into locals
// while the dialog is open, since its query is closed once Open is done.
class PesquisaGlobal5ReportTest : public LookupTest {
  protected:
    void SetUp() override {
        // FrameTest::SetUp is called directly, passing over LookupTest::SetUp, so that the
        // hand-over can be made here with kObjetosComissao. The client table has to be made before
        // that hand-over, and the global dialog pointer is read after it.
        FrameTest::SetUp();
        createClients();
        handOver(frame::kObjetosComissao);
        dialog = F_PesquisaGlobal5Report;
        ASSERT_NE(dialog, nullptr);
    }
    // Runs one complete session: the callback acts as the user while the dialog is modal, and the
    // optional tells "no list" (cancelled or failed) from a list that may be empty. The callback
    // has to leave the dialog confirmed or cancelled.
    std::optional<QStringList> openWith(
        const std::function<void(TF_PesquisaGlobal5Report&)>& during) {
        // The action must be registered before Open, which does not return until the modal run is
        // over. That is also why capturing `during` by reference is enough. The cast relies on the
        // registered name belonging to this form class.
        dialogs->DuringModal(QStringLiteral("F_PesquisaGlobal5Report"), [&during](Form& form) {
            during(static_cast<TF_PesquisaGlobal5Report&>(form));
        });
        return dialog->Open();
    }
    static QList<int> listed(TF_PesquisaGlobal5Report& d) {
        // The statements of these tests leave the column under its plain name, so the default
        // "Código" of codes() would not fit.
        return codes(d.Query, QStringLiteral("CODIGO"));
    }
    // Gives the codes of the rows whose SEL is 1, in query order. It reads the dialog's own open
    // query and not the host, because the ticks exist nowhere else.
    static QList<int> ticked(TF_PesquisaGlobal5Report& d) {
        QList<int> result;
        const int recNo = d.Query.RecNo();
        for (d.Query.First(); !d.Query.Eof(); d.Query.Next())
            if (d.Query.FieldByName(QStringLiteral("SEL")).AsInteger() == 1)
                result << static_cast<int>(
                    d.Query.FieldByName(QStringLiteral("CODIGO")).AsInteger());
        // Puts the current row back, so that a check of the position after a button click sees
        // where the button left it and not where this walk ended.
        d.Query.SetRecNo(recNo);
        return result;
    }
    // `field` is the zero-based place in the field box, while `operador` counts from 1 as
    // DefaultOperator does, hence the - 1. SEL is not offered as a field: with kComSel, index 1 is
    // FANTASIA, not CODIGO.
    static void search(TF_PesquisaGlobal5Report& d, int field, int operador, const QString& text) {
        drive::SelectItem(*d.ComboBox1, field);
        drive::SelectItem(*d.ComboBox2, operador - 1);
        // The text of an earlier session is still in the edit, so it is emptied first and the
        // search holds just the text given here.
        d.Word_Search->SetText(QString());
        drive::Type(*d.Word_Search, text);
        drive::PressKeyIn(*d.Word_Search, VK_RETURN);
    }

    TF_PesquisaGlobal5Report* dialog = nullptr;
};

// Walks the two state boxes through active, both, inactive and neither. Client 8 has code 8 and so
// counts as inactive, yet it is missing from every list: its name is null, and null does not match
// even LIKE '%%'.
TEST_F(PesquisaGlobal5ReportTest, AnAtivoColumnInTheQueryShowsTheStateBoxesAndFilters) {
    dialog->parametrosPesquisa.Sql = kComAtivo;
    QList<int> onShow, both, inactive, afterRefusal;
    QString lastLine;
    bool boxesShown = false;
    QStringList fields;
    const auto result = openWith([&](TF_PesquisaGlobal5Report& d) {
        boxesShown = d.pnlAtivo->Visible();
        fields = d.ComboBox1->Items().List();
        // On show: "Ativos" ticked, the search by the default field ("Contendo" the empty
        // text: every row with a name).
        onShow = listed(d);
        lastLine = d.Query.SQL().Strings(d.Query.SQL().Count() - 1);
        drive::Click(*d.chkInativos);
        both = listed(d);
        // Unticking "Ativos" leaves "Inativos" alone, which narrows 1 to 7 down to 5, 6 and 7.
        drive::Click(*d.chkAtivos);
        inactive = listed(d);
        // The answer has to be waiting before the next click, because that click unticks the last
        // box and brings up the message inside the click itself.
        dialogs->AnswerMessageDlg(
            MsgDlgType::mtInformation, mrOk,
            QStringLiteral("Informe uma das situações, \"Ativo\" ou \"Inativo\" !"));
        drive::Click(*d.chkInativos);
        afterRefusal = listed(d);
        // Without multiple selection OK returns the current row, so the cursor is moved to client
        // 6 to tell it from the first listed row, 5.
        d.Query.Locate(QStringLiteral("CODIGO"), 6, {});
        drive::Click(*d.B_OK);
    });
    EXPECT_TRUE(boxesShown);
    EXPECT_EQ(fields, (QStringList{"CODIGO", "FANTASIA", "CIDADE"})) << "ATIVO is no search field";
    EXPECT_EQ(onShow, (QList<int>{1, 2, 3, 4}));
    // The state condition is the last line of the statement and joins the search's WHERE line with
    // AND, so both limits hold together.
    EXPECT_EQ(lastLine, QStringLiteral(" AND ATIVO = 1 "));
    EXPECT_EQ(both, (QList<int>{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(inactive, (QList<int>{5, 6, 7}));
    EXPECT_EQ(afterRefusal, inactive) << "the refused search keeps the grid's rows";
    ASSERT_TRUE(result.has_value());
    // The list holds text even for a number column: the default ResultField 1 is CODIGO, and 6
    // comes back as "6".
    EXPECT_EQ(*result, QStringList{QStringLiteral("6")});
    // Reset after OK.
    EXPECT_TRUE(dialog->parametrosPesquisa.Sql.isEmpty());
    EXPECT_TRUE(dialog->parametrosPesquisa.nomeCampoAtivo.isEmpty());
}

TEST_F(PesquisaGlobal5ReportTest, SearchesQuoteTheTypedTextUnderEveryOperator) {
    // `operador` counts from 1, `predicate` is the part of the WHERE line after the column, and
    // `rows` are the codes expected. The number of rows also decides how the session ends: exactly
    // one confirms the dialog.
    struct Case {
        int operador;
        QString typed;
        QString predicate;
        QList<int> rows;
    };
    // A typed quote is doubled and stays part of the value. The comparisons follow character
    // order, where space (32) comes before the quote (39) and the quote before letters: BAR DO ZÉ
    // is below BAR' and is listed by <=, but above B' and so not by <. SOL NASCENTE is below SOL',
    // which leaves > with no row.
    const QList<Case> cases = {
        {1, "d'", "LIKE 'D''%' ", {5}},
        {2, "'OURO", "LIKE '%''OURO' ", {6}},
        {3, "D'Á", "LIKE '%D''Á%' ", {5}},
        {4, "casa d'ouro", "= 'CASA D''OURO' ", {6}},
        {5, "B'", "< 'B''' ", {7}},
        {6, "BAR'", "<= 'BAR''' ", {4, 7}},
        {7, "SOL'", "> 'SOL''' ", {}},
        {8, "SOL NASCENTE'", ">= 'SOL NASCENTE''' ", {}},
        {9, "x' OR '1'='1", "<> 'X'' OR ''1''=''1' ", {1, 2, 3, 4, 5, 6, 7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        // Set again for every case, because Open resets the parameters when it ends.
        dialog->parametrosPesquisa.Sql = kComSel;
        dialog->parametrosPesquisa.utilizaMultiplasSelecao = true;
        QString where;
        QList<int> rows;
        // No row count can be -1, so a session whose callback did not run fails the comparison
        // below.
        int hostRows = -1;
        const auto result = openWith([&](TF_PesquisaGlobal5Report& d) {
            search(d, 1, c.operador, c.typed);
            where = d.Query.SQL().Strings(4);
            rows = listed(d);
            // The text the dialog composed is run once more directly on the host, which shows that
            // it is valid there as it stands and finds the same number of rows.
            hostRows = static_cast<int>(hostCodes(d.Query.SQL().joined()).size());
            // A single row confirmed the dialog; otherwise it is still open.
            if (d.ModalResult() == mrNone) drive::Click(*d.B_Cancela);
        });
        // Four lines come before the WHERE line in the composed statement, so it is read at index
        // 4. The typed text is in capitals on the right because the column is wrapped in Upper on
        // the left.
        EXPECT_EQ(where, QStringLiteral("WHERE Upper(\"FANTASIA\") ") + c.predicate);
        EXPECT_EQ(rows, c.rows);
        EXPECT_EQ(hostRows, c.rows.size());
        if (c.rows.size() == 1) {
            ASSERT_TRUE(result.has_value());
            // No row was ticked in these sessions, so the single row found is returned on its own
            // account.
            EXPECT_EQ(*result, QStringList{QString::number(c.rows.first())});
        } else {
            EXPECT_FALSE(result.has_value());
        }
    }
}

// Ticks are followed through all three buttons by client code. The inner statement orders by
// CODIGO and client 8 is not listed, so record number n is client n.
TEST_F(PesquisaGlobal5ReportTest, TheSelectionButtonsTickOnlyTheCacheAndOkReturnsTheTickedRows) {
    dialog->parametrosPesquisa.Sql = kComSel;
    dialog->parametrosPesquisa.utilizaMultiplasSelecao = true;
    // With SEL left out of the count, CODIGO is 1 and FANTASIA is 2, so the result at the end is
    // names and not codes.
    dialog->parametrosPesquisa.ResultField = 2;  // FANTASIA, counted after SEL
    QList<int> all, none, inverted, mixed;
    bool panelShown = false;
    bool tickColumnShown = false;
    // Starts as a text that is not empty, so the check for an empty caption fails if the callback
    // never reads it.
    QString firstCaption = QStringLiteral("?");
    const auto result = openWith([&](TF_PesquisaGlobal5Report& d) {
        panelShown = d.pnlMultiplasSelecao->Visible();
        tickColumnShown = d.grdColunSelecionado->Visible();
        firstCaption = d.grdColunSelecionado->Caption();
        // Cleared once the dialog is up, because opening it and the search on show send statements
        // of their own. Whatever is logged from here until the check comes from ticking and
        // confirming.
        platform::data::StatementLog::instance().clear();
        d.Query.SetRecNo(3);
        drive::Click(*d.b_SelecionarTodos);
        all = ticked(d);
        EXPECT_EQ(d.Query.RecNo(), 3) << "back at the row it started from";
        drive::Click(*d.b_DesmarcarTodos);
        none = ticked(d);
        // SetChecked takes a zero-based record, unlike RecNo: 1 and 4 are clients 2 and 5.
        // Inverting gives 1, 3, 4, 6 and 7, and inverting again gives back 2 and 5.
        d.cxGrid1DBTableView1->SetChecked(1, *d.grdColunSelecionado, true);
        d.cxGrid1DBTableView1->SetChecked(4, *d.grdColunSelecionado, true);
        drive::Click(*d.b_InverterSelecao);
        inverted = ticked(d);
        drive::Click(*d.b_InverterSelecao);
        mixed = ticked(d);
        drive::Click(*d.B_OK);
    });
    EXPECT_TRUE(panelShown);
    EXPECT_TRUE(tickColumnShown);
    EXPECT_TRUE(firstCaption.isEmpty());
    // The rows the grid shows: the search on show lists those with a name.
    EXPECT_EQ(all, (QList<int>{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_TRUE(none.isEmpty());
    EXPECT_EQ(inverted, (QList<int>{1, 3, 4, 6, 7}));
    EXPECT_EQ(mixed, (QList<int>{2, 5}));
    // Nothing was sent to the database while ticking.
    EXPECT_TRUE(platform::data::StatementLog::instance().statements().isEmpty())
        << platform::data::StatementLog::instance().sqlTexts().join('\n').toStdString();
    ASSERT_TRUE(result.has_value());
    // The ticked rows come back in the order of the grid, client 2 before client 5.
    EXPECT_EQ(*result,
              (QStringList{QStringLiteral("Mercado Solar"), QStringLiteral("D'Ávila Alimentos")}));
}

// The four sessions share one dialog, so each sets the parameters anew and the search text is
// cleared where it would carry over.
TEST_F(PesquisaGlobal5ReportTest, MultipleSelectionEdgeCases) {
    // Several rows and none ticked: an empty list, not "no list".
    dialog->parametrosPesquisa.Sql = kComSel;
    dialog->parametrosPesquisa.utilizaMultiplasSelecao = true;
    auto result = openWith([](TF_PesquisaGlobal5Report& d) { drive::Click(*d.B_OK); });
    ASSERT_TRUE(result.has_value());
    EXPECT_TRUE(result->isEmpty());

    // A search that finds one row confirms it at once, ticked or not.
    dialog->parametrosPesquisa.Sql = kComSel;
    dialog->parametrosPesquisa.utilizaMultiplasSelecao = true;
    // "bar" with operator 1 becomes LIKE 'BAR%' and finds client 4 alone. The callback clicks
    // nothing more, since the search itself ends the session.
    result = openWith([](TF_PesquisaGlobal5Report& d) { search(d, 1, 1, "bar"); });
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(*result, QStringList{QStringLiteral("4")});

    // The dialog keeps its search text between uses (shown selected, typing replaces it).
    EXPECT_EQ(dialog->Word_Search->Text(), QStringLiteral("bar"));
    dialog->Word_Search->SetText(QString());

    // A query of a single row: the search on show does not confirm; OK returns the row.
    dialog->parametrosPesquisa.Sql = QStringLiteral(
        "SELECT 0 SEL, CODIGO, FANTASIA FROM ORVEK_VEN.CLIENTE_PESQUISA "
        "WHERE CODIGO = 7");
    dialog->parametrosPesquisa.utilizaMultiplasSelecao = true;
    bool stillOpen = false;
    result = openWith([&](TF_PesquisaGlobal5Report& d) {
        // Read before OK is clicked: ModalResult is still mrNone although the listing has one row,
        // so the confirm-on-one-row rule applies to a search the user runs and not to the one on
        // show.
        stillOpen = d.Visible() && d.ModalResult() == mrNone;
        drive::Click(*d.B_OK);
    });
    EXPECT_TRUE(stillOpen);
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(*result, QStringList{QStringLiteral("7")});

    // A double click ticks the row and confirms.
    dialog->parametrosPesquisa.Sql = kComSel;
    dialog->parametrosPesquisa.utilizaMultiplasSelecao = true;
    result = openWith([](TF_PesquisaGlobal5Report& d) {
        // RecNo 2 and grid record 1 are the same row, client 2, as the first counts from 1 and the
        // second from 0.
        d.Query.SetRecNo(2);
        d.cxGrid1->DblClickCell(1, 1);
    });
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(*result, QStringList{QStringLiteral("2")});
}

TEST_F(PesquisaGlobal5ReportTest, CancelAndFailuresGiveNoListAndResetTheParameters) {
    dialog->parametrosPesquisa.Sql = kComAtivo;
    // Moved off its default of 3, so the check after the cancel proves a reset and not a value
    // that was never changed.
    dialog->parametrosPesquisa.DefaultOperator = 1;
    auto result = openWith([](TF_PesquisaGlobal5Report& d) { drive::Click(*d.B_Cancela); });
    EXPECT_FALSE(result.has_value());
    EXPECT_TRUE(dialog->parametrosPesquisa.Sql.isEmpty());
    EXPECT_EQ(dialog->parametrosPesquisa.DefaultOperator.AsInteger(), 3);
    EXPECT_EQ(dialog->parametrosPesquisa.DefaultField.AsInteger(), 2);
    EXPECT_EQ(dialog->parametrosPesquisa.ResultField.AsInteger(), 1);
    EXPECT_FALSE(dialog->parametrosPesquisa.utilizaMultiplasSelecao);
    EXPECT_FALSE(dialog->Query.Active());

    // Failures inside Open: no dialog, no list, parameters reset.
    struct Failure {
        // Each entry sets one thing that makes Open give up; the name goes into the trace of a
        // failing check.
        const char* name;
        QString sql;
        QString campoAtivo;
        bool multipla;
    };
    // Eleven data fields are one too many in both modes: the multiple-selection case has twelve
    // columns because SEL comes on top of them. In the last case the state field name would become
    // part of the SQL condition, so an expression in its place is refused.
    const QList<Failure> failures = {
        {"SQL that does not open",
         QStringLiteral("SELECT NADA FROM ORVEK_VEN.NAO_EXISTE"),
         {},
         false},
        {"eleven fields without multiple selection",
         QStringLiteral("SELECT 1 A, 2 B, 3 C, 4 D, 5 E, 6 F, 7 G, 8 H, 9 I, 10 J, 11 K FROM DUAL"),
         {},
         false},
        {"twelve fields with multiple selection",
         QStringLiteral(
             "SELECT 0 SEL, 1 A, 2 B, 3 C, 4 D, 5 E, 6 F, 7 G, 8 H, 9 I, 10 J, 11 K FROM DUAL"),
         {},
         true},
        {"an active field that is no plain name", kComAtivo, QStringLiteral("ATIVO = 1 OR 1"),
         false},
    };
    for (const Failure& f : failures) {
        SCOPED_TRACE(f.name);
        dialog->parametrosPesquisa.Sql = f.sql;
        dialog->parametrosPesquisa.nomeCampoAtivo = f.campoAtivo;
        dialog->parametrosPesquisa.utilizaMultiplasSelecao = f.multipla;
        // Open is called without openWith, as no dialog is expected and there is no user action to
        // register.
        EXPECT_FALSE(dialog->Open().has_value());
        EXPECT_TRUE(dialog->parametrosPesquisa.Sql.isEmpty());
        EXPECT_TRUE(dialog->parametrosPesquisa.nomeCampoAtivo.isEmpty());
    }
    EXPECT_TRUE(dialogs->Shown().size() == 1) << "only the cancelled run was shown";
}

// Colours are read per record and column from the grid view. Records count from 0 and the rows are
// clients 1 to 7, so record 5 is client 6.
TEST_F(PesquisaGlobal5ReportTest, InactiveRowsAreRedAndTheSelectedRowWhiteOnBlue) {
    dialog->parametrosPesquisa.Sql = kComAtivo;
    openWith([&](TF_PesquisaGlobal5Report& d) {
        drive::Click(*d.chkInativos);  // both: every row with a name
        platform::grid::GridTableView& view = *d.cxGrid1DBTableView1;
        d.Query.SetRecNo(2);
        const int focused = view.FocusedRecordIndex();
        // The focused record follows the query's cursor: RecNo 2 is record 1. The style checks
        // below depend on this, because the focused row takes the selection colours.
        ASSERT_EQ(focused, 1);
        const auto style = [&](int record) { return view.CellStyle(record, d.grdColunas[0]); };
        EXPECT_EQ(style(focused).Color, QColor(10, 36, 106));
        EXPECT_EQ(style(focused).TextColor, QColor(Qt::white));
        EXPECT_EQ(style(0).TextColor, QColor(Qt::black)) << "active";
        EXPECT_EQ(style(5).TextColor, QColor(Qt::red)) << "inactive";
        screenshot(d, QStringLiteral("F_PesquisaGlobal5Report"));
        drive::Click(*d.B_Cancela);
    });
    // Without a state column no row is red.
    dialog->parametrosPesquisa.Sql = kComSel;
    dialog->parametrosPesquisa.utilizaMultiplasSelecao = true;
    openWith([&](TF_PesquisaGlobal5Report& d) {
        EXPECT_FALSE(d.pnlAtivo->Visible());
        d.cxGrid1DBTableView1->SetChecked(0, *d.grdColunSelecionado, true);
        d.cxGrid1DBTableView1->SetChecked(2, *d.grdColunSelecionado, true);
        // Moves the focus to record 3, so that record 5 shows its own colour. It is client 6
        // again, red in the first session and black here.
        d.Query.SetRecNo(4);
        EXPECT_EQ(d.cxGrid1DBTableView1->CellStyle(5, d.grdColunas[0]).TextColor,
                  QColor(Qt::black));
        screenshot(d, QStringLiteral("F_PesquisaGlobal5Report_selecao"));
        drive::Click(*d.B_Cancela);
    });
}

}  // namespace
}  // namespace forms::test
