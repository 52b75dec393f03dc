// The sample product list and editor: new, alter and delete through the base forms, saved to
// the database, with the user's rights applied by both.
#include "FrameTestSupport.h"
#include "ProdutoScreens.h"

#include "forms/filter/TF_FiltroGlobal2.h"
#include "platform/grid/DBGrid.h"
#include "platform/ui/testing/Driver.h"
#include "platform/ui/testing/Screenshot.h"

#include <QDir>

#include <memory>

namespace forms::sample {
namespace {

using namespace platform::ui;
namespace drive = platform::ui::testing;

// Gives each test a new, empty product table and a list form that is created but not yet shown, so
// a test can insert its rows first and then call Show(). What happens inside a modal editor or
// message box is scripted through dialogs before the click or key that opens it, because the
// action comes back after the dialog has closed.
class SampleScreenTest : public frame::test::FrameTest {
  protected:
    void SetUp() override {
        FrameTest::SetUp();
        handOver();
        platform::data::Query ddl;
        ddl.SetDatabaseName(QStringLiteral("Data_Base"));
        CreateProdutoTable(ddl);
        lista.reset(CreateForm<TF_ProdutoLista>(nullptr));
    }
    void TearDown() override {
        // The form goes before the base fixture takes down its surroundings. Left to the member's
        // destructor it would outlive TearDown, since the test object is destroyed later.
        lista.reset();
        FrameTest::TearDown();
    }

    // Does nothing unless ORVEK_SCREENSHOT_DIR is set, so ordinary runs write no pictures.
    void Screenshot(Form& form, const QString& name) {
        if (const QString dir = qEnvironmentVariable("ORVEK_SCREENSHOT_DIR"); !dir.isEmpty()) {
            EXPECT_TRUE(drive::SaveScreenshot(form, QDir(dir).filePath(name)));
        }
    }
    // Reads through the host side and not through the list's dataset, so a match shows that the
    // value reached the table. The column name is spliced in because an identifier cannot be a
    // bound parameter; the ID is bound. An ID without a row gives an invalid QVariant, which the
    // delete check relies on.
    QVariant Stored(const QString& column, int id) {
        return hostScalar(
            QStringLiteral("SELECT %1 FROM ORVEK.TESTE_PRODUTO WHERE ID = ?").arg(column), {id});
    }

    std::unique_ptr<TF_ProdutoLista, FreeDeleter> lista;
};

// Alter, delete and print need a current row, which an empty table cannot supply; inserting does
// not.
TEST_F(SampleScreenTest, AnEmptyListOffersOnlyNew) {
    lista->Show();
    EXPECT_TRUE(lista->B_Novo->Enabled());
    EXPECT_FALSE(lista->B_Altera->Enabled());
    EXPECT_FALSE(lista->B_Exclui->Enabled());
    EXPECT_FALSE(lista->B_Print->Enabled());
}

TEST_F(SampleScreenTest, NewAlterAndDeleteGoThroughTheEditorToTheDatabase) {
    // The stand-in database types a NUMBER column from the values it reads; a decimal price in
    // the list makes PRECO a decimal field.
    hostExec(
        QStringLiteral("INSERT INTO ORVEK.TESTE_PRODUTO (ID, DESCRICAO, PRECO) "
                       "VALUES (1, 'Porca', 0.3)"));
    lista->Show();

    // New: the editor inserts into the list's query; Grava saves and closes.
    dialogs->DuringModal(QStringLiteral("F_ProdutoDetalhe"), [this](Form& form) {
        auto& editor = static_cast<TF_ProdutoDetalhe&>(form);
        // The seeded row has ID 1, so MainTableAfterInsert computes MAX(ID) + 1 = 2 before the
        // editor appears.
        EXPECT_EQ(editor.DBEdit_ID->Text(), QStringLiteral("2"));
        EXPECT_EQ(form.ActiveControl(), editor.DBEdit_Descricao);
        drive::Type(*editor.DBEdit_Descricao, QStringLiteral("Parafuso 3/8"));
        // The price is typed with a decimal comma, and the check after the click expects the
        // number 1.25 in the table.
        drive::Type(*editor.DBEdit_Preco, QStringLiteral("1,25"));
        Screenshot(form, QStringLiteral("F_ProdutoDetalhe.png"));
        drive::Click(*editor.B_Grava);
    });
    // The script above runs inside this click. When it returns the editor has saved and closed, so
    // the table can be read straight away.
    ASSERT_TRUE(drive::Click(*lista->B_Novo));
    EXPECT_EQ(Stored(QStringLiteral("DESCRICAO"), 2).toString(), QStringLiteral("Parafuso 3/8"));
    EXPECT_DOUBLE_EQ(Stored(QStringLiteral("PRECO"), 2).toDouble(), 1.25);
    EXPECT_TRUE(lista->B_Altera->Enabled());
    EXPECT_TRUE(lista->B_Exclui->Enabled());

    // A second product through the Insert key.
    dialogs->DuringModal(QStringLiteral("F_ProdutoDetalhe"), [](Form& form) {
        auto& editor = static_cast<TF_ProdutoDetalhe&>(form);
        drive::Type(*editor.DBEdit_Descricao, QStringLiteral("Arruela"));
        // Saves from the keyboard instead of through B_Grava. The price is left blank, which the
        // nullable PRECO column allows.
        drive::PressKey(form, 'S', ssCtrl);
    });
    // Puts the focus in the grid first, as it would be for a user pressing Insert in the list.
    drive::Focus(*lista->DBGrid1);
    drive::PressKey(*lista, VK_INSERT);
    EXPECT_EQ(Stored(QStringLiteral("DESCRICAO"), 3).toString(), QStringLiteral("Arruela"));
    // One seeded row plus the two entered through the editor.
    EXPECT_EQ(lista->MainTable.RecordCount(), 3);
    Screenshot(*lista, QStringLiteral("F_ProdutoLista.png"));

    // Alter the current row (Alt+Enter).
    ASSERT_TRUE(lista->MainTable.Locate(QStringLiteral("ID"), 2));
    dialogs->DuringModal(QStringLiteral("F_ProdutoDetalhe"), [](Form& form) {
        auto& editor = static_cast<TF_ProdutoDetalhe&>(form);
        EXPECT_EQ(editor.DBEdit_Descricao->Text(), QStringLiteral("Parafuso 3/8"));
        drive::Focus(*editor.DBEdit_Preco);
        // Selects the old price so that typing replaces it; otherwise "2,5" would be mixed into
        // the "1,25" already there.
        editor.DBEdit_Preco->SelectAll();
        drive::Type(*editor.DBEdit_Preco, QStringLiteral("2,5"));
        drive::Click(*editor.B_Grava);
    });
    drive::PressKey(*lista, VK_RETURN, ssAlt);
    EXPECT_DOUBLE_EQ(Stored(QStringLiteral("PRECO"), 2).toDouble(), 2.5);

    // Delete the current row after the editor's question (Ctrl+Del).
    dialogs->AnswerMessageDlg(MsgDlgType::mtConfirmation, mrYes);
    // Just a message box answer is scripted for this step, no DuringModal: the delete is expected
    // to ask its question without the editor needing any input.
    drive::PressKey(*lista, VK_DELETE, ssCtrl);
    EXPECT_FALSE(Stored(QStringLiteral("ID"), 2).isValid());
    // Three rows less the deleted one. The list and the table are counted separately, so a row
    // removed from just one of them would show up.
    EXPECT_EQ(lista->MainTable.RecordCount(), 2);
    EXPECT_EQ(hostScalar(QStringLiteral("SELECT COUNT(*) FROM ORVEK.TESTE_PRODUTO")).toInt(), 2);
}

// With all three rights refused, new and delete are disabled but alter stays available, because it
// is also the way to look at a record.
TEST_F(SampleScreenTest, AUserWhoMayNotUpdateSeesTheRecordReadOnly) {
    hostExec(
        QStringLiteral("INSERT INTO ORVEK.TESTE_PRODUTO (ID, DESCRICAO, PRECO) "
                       "VALUES (7, 'Porca', 0.3)"));
    // The refusals are in place before Show(), after which the button states are checked. The user
    // name is stored in upper case, the form Oracle gives to unquoted names.
    hostExec(QStringLiteral("INSERT INTO ORVEK.PERMISSAO_USUARIO (USUARIO, PROGRAMA, NO_INSERT, "
                            "NO_UPDATE, NO_DELETE) VALUES (?, '*', 1, 1, 1)"),
             {hostdb::test::TestCredentials::user().toUpper()});
    lista->Show();
    EXPECT_FALSE(lista->B_Novo->Enabled());
    EXPECT_FALSE(lista->B_Exclui->Enabled());
    ASSERT_TRUE(lista->B_Altera->Enabled());
    dialogs->DuringModal(QStringLiteral("F_ProdutoDetalhe"), [](Form& form) {
        auto& editor = static_cast<TF_ProdutoDetalhe&>(form);
        EXPECT_EQ(editor.DBEdit_Descricao->Text(), QStringLiteral("Porca"));
        // The editor locks saving; leaving it drops what was typed without asking.
        EXPECT_FALSE(editor.B_Grava->Enabled());
        EXPECT_FALSE(editor.Grava1->Enabled());
        // Typing and then pressing Ctrl+S tries the keyboard route as well, since a disabled
        // button alone would not prove that the shortcut is locked.
        drive::Type(*editor.DBEdit_Descricao, QStringLiteral(" grande"));
        drive::PressKey(form, 'S', ssCtrl);
        drive::Click(*editor.B_Sair);
    });
    ASSERT_TRUE(drive::Click(*lista->B_Altera));
    EXPECT_EQ(Stored(QStringLiteral("DESCRICAO"), 7).toString(), QStringLiteral("Porca"));
    // The editor works on the list's own dataset, so the typed " grande" could linger there even
    // with the table unchanged. Both the field value and the return to dsBrowse are checked for
    // that reason.
    EXPECT_EQ(lista->MainTable.FieldByName(QStringLiteral("DESCRICAO")).AsString(),
              QStringLiteral("Porca"));
    EXPECT_EQ(lista->MainTable.State(), platform::data::dsBrowse);
}

// The rows are chosen so that filter and sort each leave a trace. PRECO below 1 keeps Porca (0.3)
// and Arruela (0.1) and drops Parafuso (1.2); sorting by description then puts Arruela first,
// whereas the list's default order by ID would put Porca first.
TEST_F(SampleScreenTest, TheSampleListFiltersAndSortsThroughTheBase) {
    hostExec(
        QStringLiteral("INSERT INTO ORVEK.TESTE_PRODUTO (ID, DESCRICAO, PRECO) "
                       "VALUES (1, 'Porca', 0.3)"));
    hostExec(
        QStringLiteral("INSERT INTO ORVEK.TESTE_PRODUTO (ID, DESCRICAO, PRECO) "
                       "VALUES (2, 'Arruela', 0.1)"));
    hostExec(
        QStringLiteral("INSERT INTO ORVEK.TESTE_PRODUTO (ID, DESCRICAO, PRECO) "
                       "VALUES (3, 'Parafuso', 1.2)"));
    lista->Show();
    // Title indexes start at zero, so 1 is the DESCRICAO column, the second one added to the grid.
    lista->DBGrid1->ClickTitle(1);
    dialogs->DuringModal(QStringLiteral("F_FiltroGlobal2"), [](Form& form) {
        auto& filtro = static_cast<TF_FiltroGlobal2&>(form);
        filtro.Q_Criterio.Append();
        filtro.Q_Criterio.FieldByName(QStringLiteral("CAMPO")).SetAsString("PRECO");
        filtro.Q_Criterio.FieldByName(QStringLiteral("OPERADOR")).SetAsString("MENOR");
        filtro.Q_Criterio.FieldByName(QStringLiteral("VALOR1")).SetAsString("1");
        // The criterion has to be posted before OK is clicked; until then it is just a pending
        // insert in the filter form's dataset.
        filtro.Q_Criterio.Post();
        drive::Click(*filtro.B_OK);
    });
    drive::PressKey(*lista, 'F', ssCtrl);
    QStringList names;
    for (lista->MainTable.First(); !lista->MainTable.Eof(); lista->MainTable.Next())
        names << lista->MainTable.FieldByName(QStringLiteral("DESCRICAO")).AsString();
    EXPECT_EQ(names, (QStringList{"Arruela", "Porca"}));
}

}  // namespace
}  // namespace forms::sample
