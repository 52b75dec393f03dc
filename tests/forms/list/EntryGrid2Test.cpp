// The commission screens' list base on a sample list over a real table: the rights on the
// buttons, menu items and the "&Visualiza" caption, the expression filter it runs and
// remembers (cancel, OK, extra condition, refusal), the title sort, the refresh of one row and
// Enter.
#include "ClienteTestTable.h"
#include "FrameTestSupport.h"
#include "forms/filter/TF_FiltroGlobal.h"
#include "forms/list/TF_EntryGrid2.h"
#include "forms/report/TF_Listagem.h"
#include "frame/datamodule/LibraryQuery.h"
#include "platform/data/DataSource.h"
#include "platform/data/StatementLog.h"
#include "platform/data/UpdateSQL.h"
#include "platform/grid/DBGrid.h"
#include "platform/ui/Abort.h"
#include "platform/ui/Create.h"
#include "platform/ui/Edits.h"
#include "platform/ui/testing/Driver.h"
#include "platform/ui/testing/Screenshot.h"

#include <QDir>

#include <memory>
#include <ostream>
#include <vector>

// GoogleTest finds this printer by argument-dependent lookup, so it has to stay in the global
// namespace next to QString. Without it a failed comparison would not show the text in quotes.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace forms {
namespace {

using namespace platform::ui;
namespace drive = platform::ui::testing;

// The bound minimum lets the tests see that wrapping and sorting keep the parameter: with 1 the
// sample table gives rows 1 to 4. The filter test rebuilds the expected SQL from this constant, so
// it has to enter the query as a single list entry.
const QString kBase = QStringLiteral(
    "SELECT ID, NOME, CIDADE, LIMITE, CADASTRO FROM ORVEK.TESTE_CLIENTE "
    "WHERE ID >= :ID_MINIMO");

// A client list as a commission screen derives it: its own query, grid and handlers.
class TF_ListaTeste2 : public TF_EntryGrid2 {
  public:
    // The SQL goes in before ID_MINIMO is looked up, because the parameter comes from that text.
    // Grid is not assigned here; the print test does that itself, playing the descendant that
    // turns printing on.
    explicit TF_ListaTeste2(Component* owner) : TF_EntryGrid2(owner) {
        SetName(QStringLiteral("F_ListaTeste2"));
        SetCaption(QStringLiteral("Clientes"));
        Q_Lista.SQL().Add(kBase);
        Q_Lista.ParamByName(QStringLiteral("ID_MINIMO")).SetAsInteger(1);
        // With cached updates an edited row stays pending in memory until it is applied. The
        // refresh test depends on this: a refresh done as an ordinary edit would show up in
        // UpdatesPending().
        Q_Lista.SetCachedUpdates(true);
        Q_Lista.SetUpdateObject(&UPD_Lista);
        DS_Lista.SetDataSet(&Q_Lista);
        Edit1 = Create<Edit>(this, "Edit1", this);
        Edit1->SetAlign(Align::alTop);
        DBGrid1 = Create<platform::grid::DBGrid>(this, "DBGrid1", this);
        DBGrid1->SetAlign(Align::alClient);
        DBGrid1->SetDataSource(&DS_Lista);
        DBGrid1->OnTitleClick = [this](platform::grid::DBGridColumn& column) {
            OnCliqueTitulo(column);
        };
        MainTable = &Q_Lista;
        // Counts the openings of the query, which lets a test tell a reopened list from an
        // untouched one even when the rows are the same.
        bindEvent(Q_Lista.AfterOpen, this, &TF_ListaTeste2::Q_ListaAfterOpen);
    }
    // The handler points at this object, and Q_Lista is destroyed after this body and after the
    // counter declared below it. Clearing the event first keeps a late call from reaching a
    // half-destroyed form.
    ~TF_ListaTeste2() override { Q_Lista.AfterOpen = nullptr; }
    void Q_ListaAfterOpen(platform::data::DataSet&) { ++aberturas; }

    frame::LibraryQuery Q_Lista{QStringLiteral("Q_Lista")};
    platform::data::UpdateSQL UPD_Lista;
    platform::data::DataSource DS_Lista;
    // Both controls are owned by the form through the owner passed to Create, so these are plain
    // pointers that nobody deletes here.
    Edit* Edit1;
    platform::grid::DBGrid* DBGrid1;
    int aberturas = 0;
};

using ListaPtr = std::unique_ptr<TF_ListaTeste2, FreeDeleter>;

class EntryGrid2Test : public frame::test::FrameTest {
  protected:
    // Runs before each test, so a test may change or delete sample rows, as the refresh test does
    // with row 2, while the others still count on four.
    void SetUp() override {
        FrameTest::SetUp();
        handOver(frame::kObjetosComissao);
        test::CreateClienteTable([this](const QString& sql) { hostExec(sql); });
    }
    // The form has no owner, so the returned pointer alone frees it. Rights must be in the table
    // before this call, because the buttons are checked as they stand right after Show.
    ListaPtr mostraLista() {
        ListaPtr lista(CreateForm<TF_ListaTeste2>(nullptr));
        lista->Show();
        return lista;
    }
    // The flags are denials: 1 forbids, 0 allows. Old rows are deleted first so that a single '*'
    // row applies, and USER is resolved by Oracle to the account that runs the insert.
    void setRights(int noInsert, int noUpdate, int noDelete) {
        hostExec(QStringLiteral("DELETE FROM ORVEK.PERMISSAO_USUARIO"));
        hostExec(QStringLiteral("INSERT INTO ORVEK.PERMISSAO_USUARIO (USUARIO, PROGRAMA, "
                                "NO_INSERT, NO_UPDATE, NO_DELETE) VALUES (USER, '*', ?, ?, ?)"),
                 {noInsert, noUpdate, noDelete});
    }
    // Returns the IDs in query order, so one comparison checks both the filter and the sort. The
    // walk moves the list's cursor to the end and does not restore it; call it after any check on
    // the current row.
    static QList<int> ids(TF_ListaTeste2& lista) {
        QList<int> result;
        platform::data::Query& q = lista.Q_Lista;
        for (q.First(); !q.Eof(); q.Next())
            result << static_cast<int>(q.FieldByName(QStringLiteral("ID")).AsInteger());
        return result;
    }
    // The user opens the filter, does `during` and presses OK (or leaves it to `during`).
    void filtro(TF_ListaTeste2& lista, const std::function<void(TF_FiltroGlobal&)>& during) {
        // The script is queued before the click because the dialog is modal and runs inside it.
        // That also makes capturing `during` by reference valid. `during` has to end the dialog,
        // or the click does not return.
        dialogs->DuringModal(QStringLiteral("F_FiltroGlobal"),
                             [&](Form& form) { during(static_cast<TF_FiltroGlobal&>(form)); });
        EXPECT_TRUE(drive::Click(*lista.B_Filtro));
    }
    // Picks the logged statements whose first six letters, after trimming, are UPDATE, INSERT or
    // DELETE, in either case. A SELECT is left out, so reading a row again does not count as a
    // write.
    static QStringList writes() {
        QStringList result;
        for (const auto& entry : platform::data::StatementLog::instance().statements()) {
            const QString head = entry.sql.trimmed().left(6).toUpper();
            if (head == "UPDATE" || head == "INSERT" || head == "DELETE") result << entry.sql;
        }
        return result;
    }
    // Compares field names exactly and returns null when the grid has no such column, which the
    // caller has to check.
    static platform::grid::DBGridColumn* coluna(TF_ListaTeste2& lista, const QString& campo) {
        for (int i = 0; i < lista.DBGrid1->ColumnCount(); ++i)
            if (lista.DBGrid1->Columns(i)->FieldName() == campo) return lista.DBGrid1->Columns(i);
        return nullptr;
    }
    // Does nothing unless the environment variable names a directory. When it does, a failed save
    // is reported but the test goes on.
    static void screenshot(Form& form, const QString& name) {
        const QString dir = qEnvironmentVariable("ORVEK_SCREENSHOT_DIR");
        if (dir.isEmpty()) return;
        QDir().mkpath(dir);
        EXPECT_TRUE(drive::SaveScreenshot(form, dir + QLatin1Char('/') + name + ".png"));
    }
};

TEST_F(EntryGrid2Test, RightsSetButtonsMenuItemsAndTheVisualizaCaption) {
    struct Case {
        int noInsert, noUpdate, noDelete;
    };
    // No denial, each denial alone, then all three together, so a flag wired to the wrong button
    // shows up. The trace prints the flags as digits: 010 is the case with only update denied.
    for (const Case c : std::vector<Case>{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 1}}) {
        SCOPED_TRACE(::testing::Message() << c.noInsert << c.noUpdate << c.noDelete);
        setRights(c.noInsert, c.noUpdate, c.noDelete);
        ListaPtr lista = mostraLista();
        EXPECT_EQ(lista->B_Novo->Enabled(), c.noInsert == 0);
        EXPECT_EQ(lista->Novo1->Enabled(), c.noInsert == 0);
        EXPECT_EQ(lista->B_Exclui->Enabled(), c.noDelete == 0);
        EXPECT_EQ(lista->Exclui1->Enabled(), c.noDelete == 0);
        // Denied update rights do not disable this button or its menu item. With 0, 1, 0 both stay
        // enabled and just the caption changes, since the record may still be viewed.
        EXPECT_TRUE(lista->B_Altera->Enabled());
        EXPECT_TRUE(lista->Altera1->Enabled());
        EXPECT_EQ(lista->B_Altera->Caption(),
                  c.noUpdate ? QStringLiteral("&Visualiza") : QStringLiteral("&Altera"));
        EXPECT_FALSE(lista->B_Print->Enabled()) << "a descendant enables printing";
        // Click reports false when the button is disabled, so this also proves that no print was
        // started.
        EXPECT_FALSE(drive::Click(*lista->B_Print));
        EXPECT_EQ(lista->Permisses1->Caption(), QStringLiteral("Permissões"));
        EXPECT_EQ(ids(*lista), (QList<int>{1, 2, 3, 4}));
        if (c.noUpdate) screenshot(*lista, QStringLiteral("F_ListaTeste2_Visualiza"));
    }
}

TEST_F(EntryGrid2Test, FilterCancelChangesNothingAndOkReopensEvenUnchanged) {
    ListaPtr lista = mostraLista();
    // A copy of the SQL lines, taken before the dialog opens, so the later comparison is not made
    // against the live list.
    const QStringList before = QStringList(lista->Q_Lista.SQL());
    const int opens = lista->aberturas;
    // The criterion is typed before cancelling, to prove that text left in the dialog reaches
    // neither the query nor the remembered values.
    filtro(*lista, [](TF_FiltroGlobal& d) {
        d.MemoWhere->SetText(QStringLiteral("ID = 2"));
        drive::Click(*d.B_Cancela);
    });
    EXPECT_EQ(QStringList(lista->Q_Lista.SQL()), before);
    EXPECT_EQ(lista->aberturas, opens);
    EXPECT_TRUE(lista->ULTIMO_CRITERIO_Filtro.isEmpty());
    EXPECT_TRUE(lista->ULTIMO_ORDER_BY_Filtro.isEmpty());

    // OK with no criterion and no order still wraps the query as a subselect named X, with no
    // where clause added, and opens it exactly once more.
    filtro(*lista, [](TF_FiltroGlobal& d) { drive::Click(*d.B_OK); });
    EXPECT_EQ(QStringList(lista->Q_Lista.SQL()),
              QStringList{QStringLiteral("SELECT * FROM ( ") + kBase + "\r\n) X"});
    EXPECT_EQ(lista->aberturas, opens + 1);
    // The same again: OK still reopens.
    filtro(*lista, [](TF_FiltroGlobal& d) { drive::Click(*d.B_OK); });
    EXPECT_EQ(lista->aberturas, opens + 2);
    EXPECT_EQ(ids(*lista), (QList<int>{1, 2, 3, 4}));
    screenshot(*lista, QStringLiteral("F_ListaTeste2"));
}

TEST_F(EntryGrid2Test, CriterionOrderAndExtraConditionAreRemembered) {
    ListaPtr lista = mostraLista();
    // Sets the extra condition without the dialog. Row 3 drops out because it has no city, and the
    // condition is then handed to the next dialog, as the script below checks.
    lista->AplicaFiltro(QStringLiteral("CIDADE IS NOT NULL"));
    EXPECT_EQ(lista->ULTIMA_CONDICAO_EXTRA, QStringLiteral("CIDADE IS NOT NULL"));
    EXPECT_EQ(ids(*lista), (QList<int>{1, 2, 4}));

    filtro(*lista, [](TF_FiltroGlobal& d) {
        EXPECT_EQ(d.CONDICAO_EXTRA, QStringLiteral("CIDADE IS NOT NULL"));
        d.MemoWhere->SetText(QStringLiteral("LIMITE > 100"));
        // The direction is ticked before the field is double-clicked, and the chosen entry then
        // reads "NOME desc".
        d.ckDesc->SetChecked(true);
        d.ListFieldOrder->UserDblClickItem(d.ListFieldOrder->Items().IndexOf("NOME"));
        drive::Click(*d.B_OK);
    });
    EXPECT_EQ(lista->ULTIMO_CRITERIO_Filtro, QStringLiteral("LIMITE > 100"));
    EXPECT_EQ(lista->ULTIMO_ORDER_BY_Filtro, QStringLiteral("\"NOME desc\""));
    // The extra condition removes row 3, LIMITE > 100 keeps 1, 2 and 4, and descending names put
    // them as 2, 4, 1. The extra condition and the typed criterion therefore apply together.
    EXPECT_EQ(ids(*lista), (QList<int>{2, 4, 1}));

    // The next dialog starts from what was remembered.
    filtro(*lista, [](TF_FiltroGlobal& d) {
        EXPECT_EQ(d.MemoWhere->Text(), QStringLiteral("LIMITE > 100"));
        EXPECT_EQ(d.ListFieldOrderSelect->Items().List(), QStringList{"NOME desc"});
        EXPECT_FALSE(d.ListFieldOrder->Items().List().contains("NOME"));
        drive::Click(*d.B_Cancela);
    });
}

TEST_F(EntryGrid2Test, TitleSortKeepsOneWrapperAndOneOrderAndFollowsAFilter) {
    ListaPtr lista = mostraLista();
    // Each click finds the column again: reopening the query rebuilds the grid's columns.
    const auto clica = [&](const QString& campo) {
        platform::grid::DBGridColumn* column = coluna(*lista, campo);
        // An assertion in a lambda leaves just the lambda, not the test; it keeps the next line
        // from using a null column.
        ASSERT_NE(column, nullptr);
        lista->OnCliqueTitulo(*column);
    };
    // Counts lines that hold a real order. The marker comment contains the words ORDER BY itself,
    // so it is skipped first; otherwise one sort would count as two.
    const auto orderLines = [&] {
        int count = 0;
        for (const QString& line : lista->Q_Lista.SQL().joined().split('\n'))
            if (!line.contains(QStringLiteral("/* Clausula ORDER BY */")))
                count +=
                    line.trimmed().startsWith(QStringLiteral("ORDER BY"), Qt::CaseInsensitive) ||
                            line.contains(QStringLiteral(" order by "), Qt::CaseInsensitive)
                        ? 1
                        : 0;
        return count;
    };
    // The first click sorts by name ascending, giving 1, 3, 4, 2, and a second click on the same
    // title reverses it to 2, 4, 3, 1.
    clica(QStringLiteral("NOME"));
    EXPECT_EQ(ids(*lista), (QList<int>{1, 3, 4, 2}));
    clica(QStringLiteral("NOME"));
    EXPECT_EQ(ids(*lista), (QList<int>{2, 4, 3, 1}));
    const QString sql = lista->Q_Lista.SQL().joined();
    // Two clicks must not nest the query twice or stack two orders: one wrapper, one marker and
    // one order line are expected. The remembered order is the bare quoted field, even while the
    // SQL sorts descending.
    EXPECT_EQ(sql.count(QStringLiteral("SELECT * FROM (")), 1) << sql.toStdString();
    EXPECT_EQ(sql.count(QStringLiteral("/* Clausula ORDER BY */")), 1) << sql.toStdString();
    EXPECT_EQ(orderLines(), 1) << sql.toStdString();
    EXPECT_TRUE(sql.endsWith(QStringLiteral("ORDER BY \"NOME\" DESC /* ORDER DESC */")));
    EXPECT_EQ(lista->ULTIMO_ORDER_BY_Filtro, QStringLiteral("\"NOME\""));
    // Another title starts ascending.
    clica(QStringLiteral("CIDADE"));
    EXPECT_TRUE(lista->Q_Lista.SQL().joined().endsWith(
        QStringLiteral("ORDER BY \"CIDADE\" ASC /* ORDER ASC */")));
    clica(QStringLiteral("NOME"));

    // A filter with its own order, then a title click: the filter's order is cut at the marker.
    filtro(*lista, [](TF_FiltroGlobal& d) {
        // The title sort's field is offered, ascending, as the chosen order.
        EXPECT_EQ(d.ListFieldOrderSelect->Items().List(), QStringList{"NOME"});
        d.MemoWhere->SetText(QStringLiteral("ID <> 3"));
        drive::Click(*d.B_OK);
    });
    // The name order 1, 3, 4, 2 without row 3. Sorting by LIMITE afterwards gives 2, 1, 4, still
    // without row 3, so the title click replaces the order and keeps the criterion.
    EXPECT_EQ(ids(*lista), (QList<int>{1, 4, 2}));
    clica(QStringLiteral("LIMITE"));
    EXPECT_EQ(ids(*lista), (QList<int>{2, 1, 4}));
    const QString filtered = lista->Q_Lista.SQL().joined();
    EXPECT_EQ(orderLines(), 1) << filtered.toStdString();
    // The base query writes NOME without quotes, so a quoted one could come only from an earlier
    // order left in the text.
    EXPECT_FALSE(filtered.contains(QStringLiteral("\"NOME\""))) << filtered.toStdString();
    EXPECT_TRUE(filtered.contains(QStringLiteral("where (ID <> 3)")));
}

TEST_F(EntryGrid2Test, ARefusedAplicaFiltroLeavesTheListUnchanged) {
    ListaPtr lista = mostraLista();
    const QStringList before = QStringList(lista->Q_Lista.SQL());
    const int opens = lista->aberturas;
    // The answer is queued first because the message box opens inside AplicaFiltro. EAbort is the
    // silent exception: the user has already seen the message by then.
    dialogs->AnswerMessageDlg(MsgDlgType::mtError, mrOk, QStringLiteral("Erro no filtro!"));
    EXPECT_THROW(lista->AplicaFiltro(QStringLiteral("COLUNA_QUE_NAO_EXISTE = 1")), EAbort);
    EXPECT_EQ(QStringList(lista->Q_Lista.SQL()), before);
    // An unchanged count means the list was not even reopened to restore it, and the rows read
    // below show that it is still open.
    EXPECT_EQ(lista->aberturas, opens);
    EXPECT_TRUE(lista->ULTIMA_CONDICAO_EXTRA.isEmpty());
    EXPECT_EQ(ids(*lista), (QList<int>{1, 2, 3, 4}));
}

TEST_F(EntryGrid2Test, RefreshOfOneRowWritesNothing) {
    ListaPtr lista = mostraLista();
    // The refresh works on the current row, so the cursor is placed first. The change then goes in
    // through the host connection, behind the open list's back.
    ASSERT_TRUE(lista->Q_Lista.Locate(QStringLiteral("ID"), 2, {}));
    hostExec(
        QStringLiteral("UPDATE ORVEK.TESTE_CLIENTE SET NOME = 'Outro', LIMITE = 7 WHERE ID = 2"));
    // Emptied just before the refresh, so that whatever the log holds afterwards comes from the
    // steps that follow.
    platform::data::StatementLog::instance().clear();
    lista->AtualizaValueFields(QStringLiteral("ID"));
    EXPECT_EQ(lista->Q_Lista.FieldByName(QStringLiteral("NOME")).AsString(),
              QStringLiteral("Outro"));
    EXPECT_EQ(lista->Q_Lista.FieldByName(QStringLiteral("LIMITE")).AsInteger(), 7);
    // New values are in the row, yet nothing is pending, the query is back in browse state and the
    // cursor has not moved from the second record.
    EXPECT_FALSE(lista->Q_Lista.UpdatesPending());
    EXPECT_EQ(lista->Q_Lista.State(), platform::data::dsBrowse);
    EXPECT_TRUE(writes().isEmpty()) << writes().join('\n').toStdString();
    EXPECT_EQ(lista->Q_Lista.RecNo(), 2);

    // A key deleted meanwhile: nothing changes.
    hostExec(QStringLiteral("DELETE FROM ORVEK.TESTE_CLIENTE WHERE ID = 2"));
    // The key no longer finds a row, so the values of the previous refresh stay on screen and no
    // error is raised.
    lista->AtualizaValueFields(QStringLiteral("ID"));
    EXPECT_EQ(lista->Q_Lista.FieldByName(QStringLiteral("NOME")).AsString(),
              QStringLiteral("Outro"));
    EXPECT_TRUE(writes().isEmpty());

    // The key's name must be a plain column name.
    EXPECT_ANY_THROW(lista->AtualizaValueFields(QStringLiteral("ID = ID OR 1")));
}

TEST_F(EntryGrid2Test, PrintPreviewsTheGridsListingOnceADescendantEnablesIt) {
    ListaPtr lista = mostraLista();
    lista->Grid = lista->DBGrid1;
    lista->B_Print->SetEnabled(true);
    // Filled from inside the preview, because the listing exists only while it is open; the
    // caption is copied out before the form is freed. Escape ends the preview and lets the click
    // return.
    QString titulo;
    bool listagem = false;
    dialogs->DuringModal(QStringLiteral("F_Preview"), [&](Form& form) {
        listagem = F_Listagem != nullptr;
        if (F_Listagem) titulo = F_Listagem->QRLabel1->Caption();
        drive::PressKey(form, VK_ESCAPE);
    });
    EXPECT_TRUE(drive::Click(*lista->B_Print));
    EXPECT_TRUE(listagem);
    EXPECT_EQ(titulo, QStringLiteral("Listagem Clientes"));
    EXPECT_EQ(F_Listagem, nullptr) << "freed after the preview";
    // Ctrl+P reaches the same print.
    dialogs->DuringModal(QStringLiteral("F_Preview"),
                         [](Form& form) { drive::PressKey(form, VK_ESCAPE); });
    drive::PressKey(*lista, 'P', ssCtrl);
    // Nothing left in the script queue proves that Ctrl+P really opened a second preview, since
    // the key press itself is not checked.
    EXPECT_EQ(dialogs->Remaining(), 0);
}

TEST_F(EntryGrid2Test, EnterMovesToTheNextControlEverywhere) {
    ListaPtr lista = mostraLista();
    ASSERT_TRUE(drive::Focus(*lista->Edit1));
    drive::PressKey(*lista, VK_RETURN);
    EXPECT_EQ(lista->ActiveControl(), lista->DBGrid1);
    drive::PressKey(*lista, VK_RETURN);
    // Enter leaves the grid here instead of moving to the next column. Just the departure is
    // checked, not which control comes next.
    EXPECT_NE(lista->ActiveControl(), lista->DBGrid1) << "in the grid too";
}

}  // namespace
}  // namespace forms
