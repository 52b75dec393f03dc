/*
 * Drives the print form's tool bar with simulated clicks and keys and checks its texts, its focus
 * handling and the guard against a second click. A sample descendant sends both print buttons into
 * one handler, which calls the base handler first and then records the run. Tests place code in
 * `during` to act while that handler is still running, and afterwards read `log`, `order` and the
 * fixture's `errors`. The fixture redirects the application's exception handler and puts it back,
 * together with the message dialog texts, when a test ends.
 */
#include "forms/print/TF_Print_Form5.h"
#include "platform/core/Exception.h"
#include "platform/data/MemoryDataset.h"
#include "platform/grid/DBGrid.h"
#include "platform/lang/LangDispatcher.h"
#include "platform/ui/Application.h"
#include "platform/ui/Edits.h"
#include "platform/ui/testing/DialogScript.h"
#include "platform/ui/testing/Driver.h"
#include "platform/ui/testing/QtTestApp.h"
#include "platform/ui/testing/Screenshot.h"

#include <QDir>
#include <QTableView>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace forms {
namespace {

using namespace platform::ui;
namespace drive = platform::ui::testing;

// A print screen as the system writes one: an option edit, a memo and a grid; both tool-bar
// buttons reach one handler (bound here, as a form resource would), which tells them apart by
// the sender. `during` runs inside the handler, while the guard is up.
class TF_ImpressaoAmostra : public TF_Print_Form5 {
  public:
    // Edit1 is created before Edit2, and the Enter test expects the focus to go from the first to
    // the second.
    explicit TF_ImpressaoAmostra(Component* owner) : TF_Print_Form5(owner) {
        SetName(QStringLiteral("F_ImpressaoAmostra"));
        SetCaption(QStringLiteral("Impressão de Amostras"));
        Edit1 = new Edit(this);
        Edit1->SetName(QStringLiteral("Edit1"));
        Edit1->SetParent(this);
        Edit1->SetBounds(16, 60, 200, 24);
        Edit2 = new Edit(this);
        Edit2->SetName(QStringLiteral("Edit2"));
        Edit2->SetParent(this);
        Edit2->SetBounds(16, 90, 200, 24);
        Memo1 = new Memo(this);
        Memo1->SetName(QStringLiteral("Memo1"));
        Memo1->SetParent(this);
        Memo1->SetBounds(230, 60, 170, 54);

        // Three fields give the grid columns 0 to 2; the Enter test counts on column 2 being the
        // last. The definitions have to be there before CreateDataSet builds the dataset from
        // them.
        dados.FieldDefs().Add(QStringLiteral("A"), platform::data::ftInteger);
        dados.FieldDefs().Add(QStringLiteral("B"), platform::data::ftString, 10);
        dados.FieldDefs().Add(QStringLiteral("C"), platform::data::ftString, 10);
        dados.CreateDataSet();
        // Gives the rows 1, b1, c1 and 2, b2, c2.
        for (int i = 1; i <= 2; ++i) {
            dados.Append();
            dados.FieldByName(QStringLiteral("A")).SetAsInteger(i);
            dados.FieldByName(QStringLiteral("B")).SetAsString(QStringLiteral("b%1").arg(i));
            dados.FieldByName(QStringLiteral("C")).SetAsString(QStringLiteral("c%1").arg(i));
            dados.Post();
        }
        fonte.SetDataSet(&dados);
        DBGrid1 = new platform::grid::DBGrid(this);
        DBGrid1->SetName(QStringLiteral("DBGrid1"));
        DBGrid1->SetParent(this);
        DBGrid1->SetBounds(16, 124, 384, 80);
        DBGrid1->SetDataSource(&fonte);

        Edit1->OnExit = [this](Component*) { order.push_back(QStringLiteral("Edit1.OnExit")); };
        // Only B_Visualiza is bound in this class. B_Imprime reaches the same virtual override
        // without a binding here.
        B_Visualiza->OnClick = [this](Component* s) { B_ImprimeClick(s); };
    }
    // The grid belongs to the form and is freed by the base destructor, which runs after the
    // members `fonte` and `dados` are destroyed. Detaching it here keeps it from reaching a dead
    // data source.
    ~TF_ImpressaoAmostra() override { DBGrid1->SetDataSource(nullptr); }

    // The base call has to come first: it puts the guard up, and for a refused click it must not
    // return normally, or the lines below would log a run that should not count. The run is logged
    // before `during` is called, so code in the hook already finds its own run in `log`, even if
    // the hook then throws.
    void B_ImprimeClick(Component* sender) override {
        TF_Print_Form5::B_ImprimeClick(sender);
        log.push_back(sender == B_Visualiza ? QStringLiteral("visualiza")
                                            : QStringLiteral("imprime"));
        order.push_back(log.back());
        guardUpInside = BotaoClicado();
        if (during) during();
    }

    Edit* Edit1;
    Edit* Edit2;
    Memo* Memo1;
    platform::grid::DBGrid* DBGrid1;
    platform::data::MemoryDataset dados;
    platform::data::DataSource fonte;
    std::vector<QString> log;    // the handler's runs, by the button that started each
    std::vector<QString> order;  // exits and handler runs as they happened
    // Holds the reading of the latest handler run, taken after the base call and before the hook.
    bool guardUpInside = false;
    // Empty unless a test sets it, hence the check before the call.
    std::function<void()> during;
};

class PrintFormTest : public ::testing::Test {
  protected:
    // The Qt application must exist before any widget is made. The exception handler is swapped
    // before the form is created, so errors from creation and showing would be recorded as well.
    PrintFormTest() {
        drive::EnsureQtApp();
        previousHandler = Application().OnException;
        // An error that reaches the application's handler becomes a text in `errors`, where a test
        // can compare it. The lambda holds this fixture's address, which is why the destructor has
        // to take it out again.
        Application().OnException = [this](std::exception_ptr error) {
            errors.push_back(ExceptionMessage(error));
        };
        form.reset(CreateForm<TF_ImpressaoAmostra>(nullptr));
        form->Show();
    }
    // The form goes first, while the recording handler is still in place and `errors` is alive;
    // only then does the previous handler return. The dialog texts are reset because ApplyLanguage
    // changes them for the whole process.
    ~PrintFormTest() override {
        form.reset();
        Application().OnException = previousHandler;
        SetMessageDlgTexts(MessageDlgTexts());
    }
    // Does nothing unless the environment names a directory, so ordinary runs write no files. The
    // directory is created if needed.
    void saveScreenshot(const QString& name) {
        const QString dir = qEnvironmentVariable("ORVEK_SCREENSHOT_DIR");
        if (dir.isEmpty()) return;
        QDir().mkpath(dir);
        EXPECT_TRUE(drive::SaveScreenshot(*form, QDir(dir).filePath(name)));
    }

    drive::DialogScript dialogs;
    std::function<void(std::exception_ptr)> previousHandler;
    std::vector<QString> errors;
    std::unique_ptr<TF_ImpressaoAmostra, FreeDeleter> form;
};

// Uses the plain base form, in the state creation leaves it and before the test applies a
// language.
TEST_F(PrintFormTest, TheToolBarCarriesTheSystemTexts) {
    TF_Print_Form5* base = CreateForm<TF_Print_Form5>(nullptr);
    std::unique_ptr<TF_Print_Form5, FreeDeleter> owned(base);
    EXPECT_EQ(base->Caption(), QStringLiteral("Relatorio"));
    EXPECT_TRUE(base->KeyPreview());
    EXPECT_EQ(base->Position(), FormPosition::poScreenCenter);
    struct Case {
        SpeedButton* button;
        QString caption;
        QString hint;
        bool visible;
    };
    // B_Exportar and B_Envia start hidden but still carry their texts, so those are checked as
    // well.
    const std::vector<Case> cases = {
        {base->B_Visualiza, QStringLiteral("&Visualiza"),
         QStringLiteral("Exibir o relatório em vídeo"), true},
        {base->B_Imprime, QStringLiteral("&Imprime"), QStringLiteral("Imprimir o relatório"), true},
        {base->B_Exportar, QStringLiteral("E&xportar"), QStringLiteral("Exportar"), false},
        {base->B_Envia, QStringLiteral("&Envia"), QStringLiteral("Enviar E-mail"), false},
        {base->B_Sair, QStringLiteral("&Sair"), QStringLiteral("Fechar a janela"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button->Name().toStdString());
        EXPECT_EQ(c.button->Caption(), c.caption);
        EXPECT_EQ(c.button->Hint(), c.hint);
        EXPECT_EQ(c.button->Visible(), c.visible);
    }
    EXPECT_TRUE(base->PrintDialog1->AllowPageRange());
    for (const char* name : {"Panel_ToolBar", "Bevel_Panel", "Panel_TopToolBar", "ToolBar1"})
        EXPECT_NE(base->FindComponent(QString::fromLatin1(name)), nullptr) << name;
}

// The first click runs the hook with `inner` at 1, and the two clicks made inside it must not
// reach the hook again. If the guard failed, `inner` would rise to 2 and the early return would
// stop the nesting, so the test fails on its counts instead of recursing without end.
TEST_F(PrintFormTest, ASecondClickWhileOneRunsDoesNothing) {
    int inner = 0;
    form->during = [&] {
        // The user clicks again, on either button, while the first print runs.
        ++inner;
        if (inner > 1) return;
        // True is expected although the handler refuses the click, so this result does not tell
        // whether a print ran; `inner` and `log` do.
        EXPECT_TRUE(drive::Click(*form->B_Imprime));
        EXPECT_TRUE(drive::Click(*form->B_Visualiza));
    };
    EXPECT_TRUE(drive::Click(*form->B_Imprime));
    EXPECT_EQ(inner, 1);
    EXPECT_EQ(form->log, std::vector<QString>{QStringLiteral("imprime")});
    EXPECT_TRUE(form->guardUpInside);
    EXPECT_FALSE(form->BotaoClicado());
    EXPECT_TRUE(errors.empty()) << "the refused click ends silently";

    // Once the first print is over, a click prints again.
    EXPECT_TRUE(drive::Click(*form->B_Imprime));
    // This run takes the hook's early return, so it makes no nested clicks: one more run brings
    // `inner` and the log to 2.
    EXPECT_EQ(inner, 2);
    EXPECT_EQ(form->log.size(), 2u);
}

// The click on B_Visualiza logs one run and then waits inside ShowModal. Both clicks behind the
// preview leave the log at 1, and closing the preview lets the handler finish, after which the
// guard is down.
TEST_F(PrintFormTest, APreviewShownFromTheHandlerKeepsTheButtonsBehindItLocked) {
    // A modal window over the print screen: clicks on the screen behind it reach the guard.
    auto* preview = CreateForm<Form>(nullptr);
    std::unique_ptr<Form, FreeDeleter> owned(preview);
    // The script finds the modal form by this name.
    preview->SetName(QStringLiteral("F_PreviewAmostra"));
    int clicksWhileShown = 0;
    // Registered before the click, because ShowModal runs inside that click. The count is taken
    // before Close, while the handler is still waiting.
    dialogs.DuringModal(QStringLiteral("F_PreviewAmostra"), [&](Form& shown) {
        drive::Click(*form->B_Visualiza);
        drive::Click(*form->B_Imprime);
        clicksWhileShown = static_cast<int>(form->log.size());
        shown.Close();
    });
    form->during = [&] { preview->ShowModal(); };
    drive::Click(*form->B_Visualiza);
    EXPECT_EQ(clicksWhileShown, 1);
    EXPECT_EQ(form->log, std::vector<QString>{QStringLiteral("visualiza")});
    EXPECT_FALSE(form->BotaoClicado());
}

// Two clicks in a row also show that the guard drops after a normal run; otherwise the second
// entry would be missing.
TEST_F(PrintFormTest, EachButtonPassesItselfAsTheSender) {
    drive::Click(*form->B_Visualiza);
    drive::Click(*form->B_Imprime);
    EXPECT_EQ(form->log,
              (std::vector<QString>{QStringLiteral("visualiza"), QStringLiteral("imprime")}));
}

// For each button the first click logs its run and then throws from the hook. The message must
// arrive in `errors` and the guard must be down again, so that the second click, made without the
// hook, brings the log to 2.
TEST_F(PrintFormTest, AFailingHandlerLeavesTheButtonsUsable) {
    struct Case {
        const char* name;
        SpeedButton* button;
    };
    const std::vector<Case> cases = {{"visualiza", form->B_Visualiza},
                                     {"imprime", form->B_Imprime}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both cases share one form and one fixture, so leftovers of the case before would spoil
        // the counts.
        errors.clear();
        form->log.clear();
        form->during = [] {
            throw platform::core::Exception(QStringLiteral("Impressora offline"));
        };
        drive::Click(*c.button);
        EXPECT_EQ(errors, std::vector<QString>{QStringLiteral("Impressora offline")});
        EXPECT_FALSE(form->BotaoClicado());
        form->during = nullptr;
        drive::Click(*c.button);
        EXPECT_EQ(form->log.size(), 2u) << "the next click runs the handler again";
    }
}

// The edit's OnExit has to run before the print handler, so that whatever a screen does on leaving
// a field is finished when printing starts. Afterwards no control is active: the focus has left
// Edit1 without moving to another control.
TEST_F(PrintFormTest, AClickFirstEndsThePendingEdit) {
    ASSERT_TRUE(drive::Focus(*form->Edit1));
    drive::Type(*form->Edit1, QStringLiteral("10"));
    // Drops entries that focusing and typing may have produced, leaving only what the click
    // causes.
    form->order.clear();
    drive::Click(*form->B_Imprime);
    EXPECT_EQ(form->order,
              (std::vector<QString>{QStringLiteral("Edit1.OnExit"), QStringLiteral("imprime")}));
    EXPECT_EQ(form->ActiveControl(), nullptr);
}

TEST_F(PrintFormTest, EnterMovesOnExceptInAMemoAndAGrid) {
    ASSERT_TRUE(drive::Focus(*form->Edit1));
    // The key goes to the form rather than to the edit, and the form decides by the active control
    // what Enter means.
    drive::PressKey(*form, VK_RETURN);
    EXPECT_EQ(form->ActiveControl(), form->Edit2);
    EXPECT_EQ(form->Edit1->Text(), QString());

    ASSERT_TRUE(drive::Focus(*form->Memo1));
    drive::Type(*form->Memo1, QStringLiteral("a"));
    drive::PressKey(*form, VK_RETURN);
    drive::Type(*form->Memo1, QStringLiteral("b"));
    EXPECT_EQ(form->ActiveControl(), form->Memo1);
    // Typing "a", Enter and "b" gives two lines, which shows that the memo received the key.
    EXPECT_EQ(form->Memo1->Lines().Count(), 2);

    ASSERT_TRUE(drive::Focus(*form->DBGrid1));
    QTableView* table = form->DBGrid1->TableView();
    // Starts in column 2, the last one. The first Enter wraps to column 0 and the second moves on
    // to column 1, with the focus staying in the grid throughout.
    table->setCurrentIndex(table->model()->index(0, 2));
    drive::PressKey(*form, VK_RETURN);
    EXPECT_EQ(form->ActiveControl(), form->DBGrid1);
    EXPECT_EQ(table->currentIndex().column(), 0) << "from the last column back to the first";
    drive::PressKey(*form, VK_RETURN);
    EXPECT_EQ(table->currentIndex().column(), 1);
}

// Applies the language through the form's own component, so no library module is needed. That
// component also changes the shared message dialog texts, which is why they are compared in the
// same loop.
TEST_F(PrintFormTest, CaptionsAndMessageDialogsFollowTheLanguage) {
    TF_Print_Form5* base = CreateForm<TF_Print_Form5>(nullptr);
    std::unique_ptr<TF_Print_Form5, FreeDeleter> owned(base);
    struct Case {
        int language;
        QString form, visualiza, visualizaHint, imprime, envia, sair, sairHint;
        QString warning, yes, cancel;
    };
    // Spanish expects "&Imprime" and "&Envia" unchanged from Portuguese. Portuguese comes last, so
    // the captions must also find their way back from English.
    const std::vector<Case> cases = {
        {platform::lang::Spanish, QStringLiteral("Reporte"), QStringLiteral("&Ver"),
         QStringLiteral("Vea el informe en video"), QStringLiteral("&Imprime"),
         QStringLiteral("&Envia"), QStringLiteral("&Salir"), QStringLiteral("Cierre la ventana"),
         QStringLiteral("Advertencia"), QStringLiteral("&Sí"), QStringLiteral("Cancelar")},
        {platform::lang::English, QStringLiteral("Report"), QStringLiteral("&View"),
         QStringLiteral("View the report on video"), QStringLiteral("&Print"),
         QStringLiteral("&Send"), QStringLiteral("E&xit"), QStringLiteral("Close the window"),
         QStringLiteral("Warning"), QStringLiteral("&Yes"), QStringLiteral("Cancel")},
        {platform::lang::Portuguese, QStringLiteral("Relatorio"), QStringLiteral("&Visualiza"),
         QStringLiteral("Exibir o relatório em vídeo"), QStringLiteral("&Imprime"),
         QStringLiteral("&Envia"), QStringLiteral("&Sair"), QStringLiteral("Fechar a janela"),
         QStringLiteral("Warning"), QStringLiteral("&Yes"), QStringLiteral("Cancel")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        base->siLang_F_Print_Form5.ApplyLanguage(c.language);
        EXPECT_EQ(base->Caption(), c.form);
        EXPECT_EQ(base->B_Visualiza->Caption(), c.visualiza);
        EXPECT_EQ(base->B_Visualiza->Hint(), c.visualizaHint);
        EXPECT_EQ(base->B_Imprime->Caption(), c.imprime);
        EXPECT_EQ(base->B_Envia->Caption(), c.envia);
        EXPECT_EQ(base->B_Sair->Caption(), c.sair);
        EXPECT_EQ(base->B_Sair->Hint(), c.sairHint);
        EXPECT_EQ(CurrentMessageDlgTexts().warning, c.warning);
        EXPECT_EQ(CurrentMessageDlgTexts().yes, c.yes);
        EXPECT_EQ(CurrentMessageDlgTexts().cancel, c.cancel);
    }

    // A descendant's caption is the translated one too, from its creation on.
    std::unique_ptr<TF_ImpressaoAmostra, FreeDeleter> amostra(
        CreateForm<TF_ImpressaoAmostra>(nullptr));
    // The loop ended in Portuguese, and the new form shows "Relatorio" in place of the caption its
    // constructor set.
    EXPECT_EQ(amostra->Caption(), QStringLiteral("Relatorio"));
    amostra->siLang_F_Print_Form5.ApplyLanguage(platform::lang::English);
    EXPECT_EQ(amostra->Caption(), QStringLiteral("Report"));
    EXPECT_EQ(amostra->B_Imprime->Caption(), QStringLiteral("&Print"));
}

TEST_F(PrintFormTest, SairClosesTheScreen) {
    EXPECT_TRUE(form->Visible());
    drive::Click(*form->B_Sair);
    // Lets pending events finish before visibility is read. Closing must only hide the form, since
    // the fixture still owns it and frees it later.
    drive::Settle();
    EXPECT_FALSE(form->Visible());
}

TEST_F(PrintFormTest, Screenshot) {
    form->Edit1->SetText(QStringLiteral("Pedidos de março"));
    // The picture is taken inside the handler and so shows the screen while a print runs. Without
    // a screenshot directory the test still checks that the click ran once.
    form->during = [this] { saveScreenshot(QStringLiteral("print_form_in_use.png")); };
    drive::Click(*form->B_Imprime);
    EXPECT_EQ(form->log.size(), 1u);
}

}  // namespace
}  // namespace forms
