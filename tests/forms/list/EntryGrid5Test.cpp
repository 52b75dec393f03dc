// The list base form on a real list query: the user's rights on the buttons and shortcuts, the
// button states, the title sort, and the criteria filter it runs and remembers.
#include "ClienteTestTable.h"
#include "FrameTestSupport.h"
#include "forms/filter/TF_FiltroGlobal2.h"
#include "forms/list/TF_EntryGrid5.h"
#include "forms/preview/TF_Preview.h"
#include "frame/datamodule/DataModuleLibrary.h"
#include "libs/assembly/LibraryStartup.h"
#include "platform/grid/DBGrid.h"
#include "platform/report/ReportPreviewWidget.h"
#include "platform/ui/Application.h"
#include "platform/ui/Edits.h"
#include "platform/ui/testing/Driver.h"
#include "platform/ui/testing/Screenshot.h"

#include <QDir>

#include <memory>
#include <vector>

namespace forms {
namespace {

using namespace platform::ui;
namespace drive = platform::ui::testing;

// A client list as a screen derives it: its own grid, search fields and handlers.
class TF_ListaClientes : public TF_EntryGrid5 {
  public:
    // Each control gets the form as owner, which frees it, and a separate parent, which shows it:
    // the two edits sit on the panel, the grid on the form itself.
    explicit TF_ListaClientes(Component* owner) : TF_EntryGrid5(owner) {
        SetName(QStringLiteral("F_ListaClientes"));
        SetCaption(QStringLiteral("Clientes"));
        // The form sees keys before the focused control does, which the shortcuts need when they
        // are pressed while Edit1 has the focus.
        SetKeyPreview(true);
        Panel1 = new Panel(this);
        Panel1->SetName(QStringLiteral("Panel1"));
        Panel1->SetParent(this);
        Panel1->SetAlign(Align::alTop);
        Panel1->SetHeight(34);
        Edit1 = new Edit(this);
        Edit1->SetName(QStringLiteral("Edit1"));
        Edit1->SetParent(Panel1);
        Edit1->SetBounds(8, 6, 120, 22);
        Edit2 = new Edit(this);
        Edit2->SetName(QStringLiteral("Edit2"));
        Edit2->SetParent(Panel1);
        Edit2->SetBounds(136, 6, 120, 22);
        DBGrid1 = new platform::grid::DBGrid(this);
        DBGrid1->SetName(QStringLiteral("DBGrid1"));
        DBGrid1->SetParent(this);
        DBGrid1->SetAlign(Align::alClient);
        // Query and data source come from the base form; this class supplies just the SQL, the
        // parameter and the grid that shows them.
        DBGrid1->SetDataSource(&DS_MainTable);
        DBGrid1->OnTitleClick = [this](platform::grid::DBGridColumn& column) {
            CliqueTitulo(column);
        };
        // Tells the base which grid to print. The print test sets it to null to show that nothing
        // is printed then.
        Grid = DBGrid1;
        B_Novo->OnClick = [this](Component*) { ++novos; };
        MainTable.SQL() = test::ClienteListSql();
        // Set after the SQL, since the parameter belongs to that text. ShowList sets it again
        // before showing; tests that create the form directly start from this 1 or replace the
        // query.
        MainTable.ParamByName(QStringLiteral("ID_MINIMO")).SetAsInteger(1);
    }
    // Counted after the base handler, so a call that ends in an exception does not count. The
    // button and its shortcut are both expected to land here.
    void B_AlteraClick(Component* sender) override {
        TF_EntryGrid5::B_AlteraClick(sender);
        ++alteracoes;
    }
    void B_ExcluiClick(Component* sender) override {
        TF_EntryGrid5::B_ExcluiClick(sender);
        ++exclusoes;
    }

    Panel* Panel1;
    Edit* Edit1;
    Edit* Edit2;
    platform::grid::DBGrid* DBGrid1;
    // Counts of handler calls, starting at zero for each new form. They show whether a key or
    // click got through, not what happened to a row.
    int novos = 0;
    int alteracoes = 0;
    int exclusoes = 0;
};

using ListaPtr = std::unique_ptr<TF_ListaClientes, FreeDeleter>;

class EntryGrid5Test : public frame::test::FrameTest {
  protected:
    // Runs before each test, so the tests start from the same sample rows and do not depend on
    // their order.
    void SetUp() override {
        FrameTest::SetUp();
        handOver();
        test::CreateClienteTable([this](const QString& sql) { hostExec(sql); });
    }

    // The minimum is bound before Show, which opens the query. The default 1 lists rows 1 to 4, 2
    // leaves out the first, and 99 gives an open but empty list.
    ListaPtr ShowList(int idMinimo = 1) {
        ListaPtr lista(CreateForm<TF_ListaClientes>(nullptr));
        lista->MainTable.ParamByName(QStringLiteral("ID_MINIMO")).SetAsInteger(idMinimo);
        lista->Show();
        return lista;
    }

    // Adds a rights row and leaves earlier ones in place, so a case can combine a '*' row with a
    // program's own. A 1 denies the right. The user name is upper-cased because Oracle stores
    // unquoted names that way.
    void DenyRights(const QString& programa, int insert, int update, int remove) {
        hostExec(
            QStringLiteral("INSERT INTO ORVEK.PERMISSAO_USUARIO (USUARIO, PROGRAMA, "
                           "NO_INSERT, NO_UPDATE, NO_DELETE) VALUES (?, ?, ?, ?, ?)"),
            {hostdb::test::TestCredentials::user().toUpper(), programa, insert, update, remove});
    }

    // Reads the IDs in query order and then returns to the row that was current, so a test can
    // call it between steps. A null bookmark has nothing to return to and is skipped.
    static QList<int> ListedIds(TF_EntryGrid5& lista) {
        QList<int> ids;
        platform::data::Query& table = lista.MainTable;
        const platform::data::TBookmark mark = table.GetBookmark();
        for (table.First(); !table.Eof(); table.Next())
            ids << static_cast<int>(table.FieldByName(QStringLiteral("ID")).AsInteger());
        if (!mark.isNull()) table.GotoBookmark(mark);
        return ids;
    }

    // Counts lines, not occurrences: a line holding the text twice adds one. Case matters.
    static int LinesContaining(const QStringList& lines, const QString& text) {
        int count = 0;
        for (const QString& line : lines) count += line.contains(text) ? 1 : 0;
        return count;
    }

    // The user filters through the dialog with one criterion and presses OK.
    void ScriptFilter(const QString& campo, const QString& operador, const QString& valor) {
        // This only queues the script; the caller opens the dialog later. The strings are captured
        // by value because the script runs after this function has returned, when references to
        // its arguments could be dangling.
        dialogs->DuringModal(QStringLiteral("F_FiltroGlobal2"), [=](Form& form) {
            auto& filtro = static_cast<TF_FiltroGlobal2&>(form);
            // The criterion is appended to those the dialog already holds, and posted before OK is
            // clicked so that it is a complete record by then.
            filtro.Q_Criterio.Append();
            filtro.Q_Criterio.FieldByName(QStringLiteral("CAMPO")).SetAsString(campo);
            filtro.Q_Criterio.FieldByName(QStringLiteral("OPERADOR")).SetAsString(operador);
            filtro.Q_Criterio.FieldByName(QStringLiteral("VALOR1")).SetAsString(valor);
            filtro.Q_Criterio.Post();
            drive::Click(*filtro.B_OK);
        });
    }
};

TEST_F(EntryGrid5Test, RightsSetTheButtonsAndTheirShortcuts) {
    struct Denied {
        const char* programa;
        int insert, update, remove;
    };
    // `denied` holds the rows to insert, and the three flags what the form should conclude from
    // them.
    struct Case {
        const char* name;
        const char* programa;  // the session's current program ("" for none)
        std::vector<Denied> denied;
        bool noInsert, noUpdate, noDelete;
    };
    // In the fifth case '*' denies everything but the program's own row allows insert, so insert
    // is allowed: the rows are not added together. In the last case the row of another program is
    // ignored and nothing is denied.
    const std::vector<Case> cases = {
        {"no rights row", "", {}, false, false, false},
        {"insert denied", "", {{"*", 1, 0, 0}}, true, false, false},
        {"update denied", "", {{"*", 0, 1, 0}}, false, true, false},
        {"delete denied", "", {{"*", 0, 0, 1}}, false, false, true},
        {"the program's own row wins",
         "PRG_TESTE",
         {{"*", 1, 1, 1}, {"PRG_TESTE", 0, 1, 1}},
         false,
         true,
         true},
        {"another program's row does not count",
         "PRG_TESTE",
         {{"PRG_OUTRO", 1, 1, 1}},
         false,
         false,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both the table and the session's program are set anew for each case. Oracle package
        // state lasts as long as the session, so the program of one case would otherwise reach the
        // next.
        hostExec(QStringLiteral("DELETE FROM ORVEK.PERMISSAO_USUARIO"));
        hostExec(QStringLiteral("BEGIN ORVEK.PKG_ORVEK.SET_PROGRAMA('%1'); END;")
                     .arg(QString::fromLatin1(c.programa)));
        for (const Denied& d : c.denied)
            DenyRights(QString::fromLatin1(d.programa), d.insert, d.update, d.remove);

        // Created after the rights are in place, and a new form for each case, so the counters
        // start at zero.
        ListaPtr lista = ShowList();
        EXPECT_EQ(lista->NO_Insert, c.noInsert);
        EXPECT_EQ(lista->NO_Update, c.noUpdate);
        EXPECT_EQ(lista->NO_Delete, c.noDelete);
        EXPECT_EQ(lista->B_Novo->Enabled(), !c.noInsert);
        EXPECT_EQ(lista->Novo1->Enabled(), !c.noInsert);
        // Update rights do not lock alter: the editor opens read-only instead.
        EXPECT_TRUE(lista->B_Altera->Enabled());
        EXPECT_TRUE(lista->Altera1->Enabled());
        EXPECT_EQ(lista->B_Exclui->Enabled(), !c.noDelete);
        EXPECT_EQ(lista->Exclui1->Enabled(), !c.noDelete);
        EXPECT_TRUE(lista->B_Print->Enabled());
        EXPECT_TRUE(lista->Imprime1->Enabled());

        // The shortcuts act from any control of the form, and only when their button may.
        ASSERT_TRUE(drive::Focus(*lista->Edit1));
        // Insert, Alt+Enter and Ctrl+Delete stand for new, alter and delete. A denied one leaves
        // its counter at 0, while alter counts 1 even with update denied.
        drive::PressKey(*lista, VK_INSERT);
        drive::PressKey(*lista, VK_RETURN, ssAlt);
        drive::PressKey(*lista, VK_DELETE, ssCtrl);
        EXPECT_EQ(lista->novos, c.noInsert ? 0 : 1);
        EXPECT_EQ(lista->alteracoes, 1);
        EXPECT_EQ(lista->exclusoes, c.noDelete ? 0 : 1);
        // The buttons themselves refuse a click when disabled.
        drive::Click(*lista->B_Novo);
        drive::Click(*lista->B_Exclui);
        // Two when allowed, one from the shortcut and one from the click; still zero when denied.
        EXPECT_EQ(lista->novos, c.noInsert ? 0 : 2);
        EXPECT_EQ(lista->exclusoes, c.noDelete ? 0 : 2);
        lista->Close();
    }
}

TEST_F(EntryGrid5Test, AnEmptyListDisablesAlterDeleteAndPrintUntilARowIsPosted) {
    // No sample row has an ID of 99 or more. The assertion below separates a list that opened
    // empty from one that never opened, which would prove nothing about the buttons.
    ListaPtr lista = ShowList(99);
    ASSERT_TRUE(lista->MainTable.Active());
    EXPECT_TRUE(lista->B_Novo->Enabled());
    for (SpeedButton* button : {lista->B_Altera, lista->B_Exclui, lista->B_Print})
        EXPECT_FALSE(button->Enabled()) << button->Name().toStdString();
    for (MenuItem* item : {lista->Altera1, lista->Exclui1, lista->Imprime1})
        EXPECT_FALSE(item->Enabled()) << item->Name().toStdString();
    // The shortcut has to respect the disabled button as well, so the counter stays at zero.
    drive::PressKey(*lista, VK_RETURN, ssAlt);
    EXPECT_EQ(lista->alteracoes, 0);

    // Posting the first row enables the three buttons and their menu items without reopening the
    // query, so their state follows the data.
    lista->MainTable.Append();
    lista->MainTable.FieldByName(QStringLiteral("ID")).SetAsInteger(99);
    lista->MainTable.FieldByName(QStringLiteral("NOME")).SetAsString(QStringLiteral("Nova"));
    lista->MainTable.Post();
    for (SpeedButton* button : {lista->B_Altera, lista->B_Exclui, lista->B_Print})
        EXPECT_TRUE(button->Enabled()) << button->Name().toStdString();
    for (MenuItem* item : {lista->Altera1, lista->Exclui1, lista->Imprime1})
        EXPECT_TRUE(item->Enabled()) << item->Name().toStdString();

    // Deleting the one row makes the list empty again, and the buttons have to go back with it.
    lista->MainTable.Delete();
    EXPECT_FALSE(lista->B_Altera->Enabled());
    EXPECT_FALSE(lista->Exclui1->Enabled());
}

TEST_F(EntryGrid5Test, AHiddenDeleteButtonStaysHiddenAndDisabledWhenDenied) {
    DenyRights(QStringLiteral("*"), 0, 0, 1);
    ListaPtr lista(CreateForm<TF_ListaClientes>(nullptr));
    // Hidden between creation and Show, as a derived screen may do. Applying the rights on Show
    // must not bring the button back, and the shortcut must not get round it.
    lista->B_Exclui->SetVisible(false);
    lista->Exclui1->SetVisible(false);
    lista->Show();
    EXPECT_FALSE(lista->B_Exclui->Visible());
    EXPECT_FALSE(lista->B_Exclui->Enabled());
    drive::PressKey(*lista, VK_DELETE, ssCtrl);
    EXPECT_EQ(lista->exclusoes, 0);
}

TEST_F(EntryGrid5Test, ARightsErrorReachesTheErrorFormAndLeavesTheDesignStates) {
    // Makes one of the rights calls fail with an Oracle error, so that Show is interrupted before
    // the list is opened.
    db.database().packages().setError(QStringLiteral("ORVEK.PKG_ORVEK.GET_NO_DELETE"), 4068,
                                      QStringLiteral("existing state of packages discarded"));
    ListaPtr lista(CreateForm<TF_ListaClientes>(nullptr));
    dialogs->DuringModal(QStringLiteral("F_Erro"),
                         [](Form& form) { drive::PressKey(form, VK_RETURN); });
    // Guard takes the exception that leaves Show and brings up the error form, which the queued
    // script closes with Enter. Without it the exception would end the test.
    Application().Guard([&] { lista->Show(); });
    db.database().packages().clearOverride(QStringLiteral("ORVEK.PKG_ORVEK.GET_NO_DELETE"));
    // The rights are read before the query opens, so a failure leaves the list closed and the
    // buttons enabled as designed.
    EXPECT_FALSE(lista->MainTable.Active());
    for (SpeedButton* button : {lista->B_Novo, lista->B_Altera, lista->B_Exclui, lista->B_Print})
        EXPECT_TRUE(button->Enabled()) << button->Name().toStdString();
}

TEST_F(EntryGrid5Test, TitleClicksSortByTheLastClickedColumnOnly) {
    // Starting from 2 makes a lost parameter visible: were it reset to 1, row 1 would appear in
    // the results.
    ListaPtr lista = ShowList(2);
    platform::grid::DBGrid& grid = *lista->DBGrid1;
    auto columnOf = [&grid](const QString& field) {
        for (int i = 0; i < grid.ColumnCount(); ++i)
            if (grid.Columns(i)->FieldName() == field) return i;
        return -1;
    };
    struct Case {
        const char* field;
        QList<int> ids;
    };
    // NOME comes back after LIMITE to show that the earlier order was replaced and that the column
    // sorts ascending again. By name the four rows are 1, 3, 4, 2, so without row 1 they are 3, 4,
    // 2.
    const std::vector<Case> cases = {
        {"NOME", {3, 4, 2}},
        {"LIMITE", {3, 2, 4}},
        {"NOME", {3, 4, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        // Goes through the grid's title event, so the handler set in the constructor is tested
        // along with the sort.
        grid.ClickTitle(columnOf(QString::fromLatin1(c.field)));
        const QStringList sql = lista->MainTable.SQL();
        EXPECT_EQ(LinesContaining(sql, QStringLiteral("/* Clausula ORDER BY */")), 1);
        // The opening quote separates the real order from the marker line, which also contains
        // ORDER BY. One match after several clicks means that no old order is left behind.
        EXPECT_EQ(LinesContaining(sql, QStringLiteral("ORDER BY \"")), 1);
        EXPECT_EQ(sql.last(), QStringLiteral("ORDER BY \"%1\"").arg(QString::fromLatin1(c.field)));
        EXPECT_EQ(sql.mid(0, 4), test::ClienteListSql().mid(0, 4));
        // The SQL has been changed and reopened by now, and the bound value must have survived
        // that.
        EXPECT_EQ(lista->MainTable.ParamByName(QStringLiteral("ID_MINIMO")).AsInteger(), 2);
        EXPECT_EQ(ListedIds(*lista), c.ids);
    }
}

TEST_F(EntryGrid5Test, AQueryWithoutMarkersGetsThemAppendedByATitleClick) {
    // ShowList is not used because it sets ID_MINIMO, which the replacement query does not have.
    ListaPtr lista(CreateForm<TF_ListaClientes>(nullptr));
    lista->MainTable.SQL() =
        QStringList{QStringLiteral("SELECT ID, NOME FROM ORVEK.TESTE_CLIENTE")};
    lista->Show();
    // Columns count from zero, so 1 is NOME. The click adds both markers, the WHERE one included
    // although nothing is filtered, and then the order after them.
    lista->DBGrid1->ClickTitle(1);
    EXPECT_EQ(QStringList(lista->MainTable.SQL()),
              (QStringList{"SELECT ID, NOME FROM ORVEK.TESTE_CLIENTE", "/* Clausula WHERE */",
                           "/* Clausula ORDER BY */", "ORDER BY \"NOME\""}));
    EXPECT_EQ(ListedIds(*lista), (QList<int>{1, 3, 4, 2}));
}

TEST_F(EntryGrid5Test, TheFilterRunsOnTheListAndItsCriteriaAreRememberedWhileOpen) {
    ListaPtr lista = ShowList();
    lista->DBGrid1->ClickTitle(1);  // sorted by NOME
    ScriptFilter(QStringLiteral("CIDADE"), QStringLiteral("IGUAL"), QStringLiteral("Curitiba"));
    ASSERT_TRUE(drive::Click(*lista->B_Filtro));
    // The form's pointer to the dialog is null again once the dialog has closed.
    EXPECT_EQ(lista->F_FiltroGlobal2, nullptr);
    // Rows 1 and 4 are the ones in Curitiba. The order set by the title click is still the last
    // SQL line, so filtering leaves the sort alone.
    EXPECT_EQ(ListedIds(*lista), (QList<int>{1, 4}));
    EXPECT_EQ(lista->MainTable.SQL().last(), QStringLiteral("ORDER BY \"NOME\""));
    ASSERT_EQ(lista->Q_Criterio_Filtro2.RecordCount(), 1);
    EXPECT_EQ(lista->Q_Criterio_Filtro2.FieldByName(QStringLiteral("VALOR1")).AsString(),
              QStringLiteral("Curitiba"));
    if (const QString dir = qEnvironmentVariable("ORVEK_SCREENSHOT_DIR"); !dir.isEmpty()) {
        EXPECT_TRUE(drive::SaveScreenshot(*lista, QDir(dir).filePath("F_EntryGrid5.png")));
    }

    // Ctrl+F opens the dialog with the remembered criteria; Cancel keeps everything.
    const QStringList filtered = lista->MainTable.SQL();
    dialogs->DuringModal(QStringLiteral("F_FiltroGlobal2"), [](Form& form) {
        auto& filtro = static_cast<TF_FiltroGlobal2&>(form);
        EXPECT_EQ(filtro.Q_Criterio.RecordCount(), 1);
        // The script gave just field, operator and value; the leading "E" was filled in by the
        // dialog and is remembered with the rest.
        EXPECT_EQ(filtro.DBCtrlGrid1->RowTexts(0),
                  (QStringList{"E", "CIDADE", "IGUAL", "Curitiba", ""}));
        // The change is posted before cancelling, to prove that the dialog edits its own criteria:
        // the form's remembered value is still Curitiba afterwards.
        filtro.Q_Criterio.Edit();
        filtro.Q_Criterio.FieldByName(QStringLiteral("VALOR1")).SetAsString(QStringLiteral("X"));
        filtro.Q_Criterio.Post();
        drive::Click(*filtro.B_Cancela);
    });
    drive::Focus(*lista->Edit1);
    drive::PressKey(*lista, 'F', ssCtrl);
    EXPECT_EQ(QStringList(lista->MainTable.SQL()), filtered);
    EXPECT_EQ(lista->Q_Criterio_Filtro2.FieldByName(QStringLiteral("VALOR1")).AsString(),
              QStringLiteral("Curitiba"));

    // Refused criteria keep the list and the remembered criteria too.
    ScriptFilter(QStringLiteral("LIMITE"), QStringLiteral("IGUAL"), QStringLiteral("muito"));
    // A word is no valid value for the numeric LIMITE, so the dialog refuses it with this message.
    // The answer must be queued before the menu item opens the dialog.
    dialogs->AnswerMessageDlg(MsgDlgType::mtError, mrOk,
                              QStringLiteral("Erro no Critério de Seleção!"));
    drive::ChooseMenuItem(*lista->Filtro1);
    EXPECT_EQ(QStringList(lista->MainTable.SQL()), filtered);
    // Still one: the refused criterion was not added to the remembered one.
    EXPECT_EQ(lista->Q_Criterio_Filtro2.RecordCount(), 1);
    EXPECT_EQ(ListedIds(*lista), (QList<int>{1, 4}));

    // Closing the screen forgets the criteria: the next showing starts the dialog empty.
    drive::Click(*lista->B_Sair);
    EXPECT_FALSE(lista->Visible());
    EXPECT_FALSE(lista->Q_Criterio_Filtro2.Active());
    // The same form object is shown again, so the empty dialog proves that closing cleared the
    // criteria, not that a new form was made.
    lista->Show();
    dialogs->DuringModal(QStringLiteral("F_FiltroGlobal2"), [](Form& form) {
        auto& filtro = static_cast<TF_FiltroGlobal2&>(form);
        EXPECT_EQ(filtro.Q_Criterio.RecordCount(), 0);
        drive::Click(*filtro.B_Cancela);
    });
    drive::Click(*lista->B_Filtro);
}

TEST_F(EntryGrid5Test, EnterMovesToTheNextFieldOrTheNextGridColumn) {
    ListaPtr lista = ShowList();
    ASSERT_TRUE(drive::Focus(*lista->Edit1));
    drive::PressKey(*lista, VK_RETURN);
    EXPECT_EQ(lista->ActiveControl(), lista->Edit2);
    ASSERT_TRUE(drive::Focus(*lista->DBGrid1));
    // Starts in the first column, so that Enter has a next column to go to. The focus stays in the
    // grid and the index goes from 0 to 1, while in the edits Enter changes the control.
    lista->DBGrid1->SetSelectedIndex(0);
    drive::PressKey(*lista, VK_RETURN);
    EXPECT_EQ(lista->ActiveControl(), lista->DBGrid1);
    EXPECT_EQ(lista->DBGrid1->SelectedIndex(), 1);
}

TEST_F(EntryGrid5Test, PrintListsTheScreensGridUnderTheTranslatedTitle) {
    ListaPtr lista = ShowList();
    QString title;
    // Stays 0 if no preview opens, so the later check for one page fails in that case too.
    int pages = 0;
    dialogs->DuringModal(QStringLiteral("F_Preview"), [&](Form& form) {
        // The pages belong to the preview, so the count and the title are copied out before it
        // closes. The title is read only when there is a first page.
        const auto& model = static_cast<TF_Preview&>(form).ppViewer1->Viewer()->Pages();
        pages = model.PageCount();
        if (pages > 0) title = model.pages.front().TextOf(QStringLiteral("QRLabel1"));
        form.Close();
    });
    drive::Focus(*lista->Edit1);
    drive::PressKey(*lista, 'P', ssCtrl);
    EXPECT_EQ(pages, 1);
    EXPECT_EQ(title, QStringLiteral("Listagem Clientes"));

    // In English the buttons, the menu and the listing's title follow the library's language.
    frame::DataModule_Library->siLangDispatcher_Main.SetActiveLanguage(platform::lang::English);
    // The captions change on the list that is already open, without creating or showing it again.
    EXPECT_EQ(lista->B_Novo->Caption(), QStringLiteral("&New"));
    EXPECT_EQ(lista->Sair1->Caption(), QStringLiteral("E&xit"));
    EXPECT_EQ(lista->B_Localiza->Caption(), QStringLiteral("&Find"));
    dialogs->DuringModal(QStringLiteral("F_Preview"), [&](Form& form) {
        title = static_cast<TF_Preview&>(form).ppViewer1->Viewer()->Pages().pages.front().TextOf(
            QStringLiteral("QRLabel1"));
        form.Close();
    });
    drive::Click(*lista->B_Print);
    // The listing's prefix is translated, while the screen's own caption, set in code as Clientes,
    // stays as it is.
    EXPECT_EQ(title, QStringLiteral("ReportClientes"));
    // The language is set on the library's shared data module rather than on this form, so it is
    // put back for whatever runs next.
    frame::DataModule_Library->siLangDispatcher_Main.SetActiveLanguage(platform::lang::Portuguese);
    EXPECT_EQ(lista->B_Novo->Caption(), QStringLiteral("&Novo"));

    // A screen that names no grid prints nothing.
    lista->Grid = nullptr;
    // No dialog is queued for this click, because none is expected to open.
    drive::Click(*lista->B_Print);
}

TEST_F(EntryGrid5Test, AltF4ClosesTheList) {
    ListaPtr lista = ShowList();
    // Closing hides the form without freeing it, so its visibility can still be read and the smart
    // pointer still owns it.
    drive::PressKey(*lista, VK_F4, ssAlt);
    EXPECT_FALSE(lista->Visible());
}

}  // namespace
}  // namespace forms
