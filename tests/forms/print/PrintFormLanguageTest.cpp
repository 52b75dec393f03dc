/*
 * Checks that a language chosen at the library data module reaches the print forms, the message
 * dialog texts and Qt's own widgets. Control runs from the started module's dispatcher, through
 * SetActiveLanguage, to forms that are already open and to forms created afterwards. The message
 * dialog texts are shared state outside the fixture, so they are reset after each test. For the
 * system's message dialogs a capturing driver takes the place of the installed one, builds the Qt
 * boxes without running them and keeps their texts. Print dialog and edit menu are built directly,
 * to compare Qt's wording with the system's.
 */
#include "FrameTestSupport.h"

#include "forms/print/TF_Print_Form5.h"
#include "frame/datamodule/DataModuleLibrary.h"
#include "platform/lang/LangDispatcher.h"
#include "platform/ui/Application.h"
#include "platform/ui/QtDialogDriver.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>

#include <memory>
#include <vector>

namespace forms {
namespace {

using namespace platform::ui;

class PrintFormLanguageTest : public frame::test::FrameTest {
  protected:
    // A missing component and one of another type both come back as nullptr. EXPECT_NE records the
    // failure and carries on, because gtest's ASSERT macros need a void function; callers
    // therefore assert on the result before they use it.
    frame::TDataModule_Library* startLibrary() {
        handOver();
        auto* module = dynamic_cast<frame::TDataModule_Library*>(
            Application().FindComponent(QStringLiteral("DataModule_Library")));
        EXPECT_NE(module, nullptr);
        return module;
    }
    void TearDown() override {
        // A language switch leaves its texts behind in the message dialogs after forms and module
        // are gone. Default texts go back in here, so a test that ends in Spanish does not pass
        // "Confirmar" on to the next one.
        SetMessageDlgTexts(MessageDlgTexts());
        FrameTest::TearDown();
    }
};

// A print screen with a caption of its own.
class TF_ImpressaoPedido : public TF_Print_Form5 {
  public:
    explicit TF_ImpressaoPedido(Component* owner) : TF_Print_Form5(owner) {
        SetName(QStringLiteral("F_ImpressaoPedido"));
        // This caption appears in none of the expected tables, so a match with a translated
        // caption proves that it was overwritten.
        SetCaption(QStringLiteral("Impressão de Pedidos"));
    }
};

// Both forms exist before the first switch and live through all three, which tests the update of
// open forms rather than their creation.
TEST_F(PrintFormLanguageTest, FollowsTheStartedLibrarysLanguage) {
    frame::TDataModule_Library* module = startLibrary();
    ASSERT_NE(module, nullptr);
    // The forms get no owner, so the smart pointers alone free them, at the end of the test body
    // and before TearDown runs.
    std::unique_ptr<TF_Print_Form5, FreeDeleter> form(CreateForm<TF_Print_Form5>(nullptr));
    std::unique_ptr<TF_ImpressaoPedido, FreeDeleter> pedido(
        CreateForm<TF_ImpressaoPedido>(nullptr));
    struct Case {
        int language;
        QString caption;
        QString sair;
        QString confirm;
    };
    // Consecutive cases differ, so each switch has to replace what the last one left. The confirm
    // caption goes from "Confirm" to "Confirmar" and back to "Confirm", since Portuguese expects
    // the English word here.
    const std::vector<Case> cases = {
        {platform::lang::English, QStringLiteral("Report"), QStringLiteral("E&xit"),
         QStringLiteral("Confirm")},
        {platform::lang::Spanish, QStringLiteral("Reporte"), QStringLiteral("&Salir"),
         QStringLiteral("Confirmar")},
        {platform::lang::Portuguese, QStringLiteral("Relatorio"), QStringLiteral("&Sair"),
         QStringLiteral("Confirm")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        module->siLangDispatcher_Main.SetActiveLanguage(c.language);
        EXPECT_EQ(form->Caption(), c.caption);
        EXPECT_EQ(form->B_Sair->Caption(), c.sair);
        EXPECT_EQ(CurrentMessageDlgTexts().confirm, c.confirm);
        // A descendant's own caption gives way to the translated one.
        EXPECT_EQ(pedido->Caption(), c.caption);
    }
}

// The language is set while no form exists, so there is no later switch to correct the caption.
// The translation has to be applied during creation and after the descendant's constructor has set
// its own caption, or "Impressão de Pedidos" would remain.
TEST_F(PrintFormLanguageTest, ADescendantCreatedLaterTakesTheTranslatedCaption) {
    frame::TDataModule_Library* module = startLibrary();
    ASSERT_NE(module, nullptr);
    module->siLangDispatcher_Main.SetActiveLanguage(platform::lang::Spanish);
    std::unique_ptr<TF_ImpressaoPedido, FreeDeleter> pedido(
        CreateForm<TF_ImpressaoPedido>(nullptr));
    EXPECT_EQ(pedido->Caption(), QStringLiteral("Reporte"));
    EXPECT_EQ(pedido->B_Visualiza->Caption(), QStringLiteral("&Ver"));
}

// The message dialog the system shows, as the Qt driver builds it: caption and buttons.
struct BuiltBox {
    QString caption;
    QStringList buttons;
};
// Answers at once with a default DialogAnswer, so MessageDlg returns without a user. The remaining
// overrides are stubs, as the test sends nothing but message dialogs through this driver.
class CapturingDriver : public DialogDriver {
  public:
    DialogAnswer Show(const DialogRequest& request) override {
        const std::unique_ptr<QMessageBox> box = BuildMessageBox(request);
        // The box dies at the end of this call, so its texts are copied out.
        BuiltBox built{box->windowTitle(), {}};
        for (QAbstractButton* button : box->buttons()) built.buttons << button->text();
        // The button order of a QMessageBox varies with platform and style. Sorting removes that;
        // '&' sorts before letters, which puts "&Yes" ahead of "Cancel", and the expected lists
        // must be written in the same order.
        built.buttons.sort();
        boxes.push_back(built);
        return {};
    }
    bool Print(PrintDialogOptions&) override { return false; }
    void RunModal(Form&) override {}
    void SetClipboardText(const QString&) override {}
    QString ClipboardText() override { return {}; }
    std::vector<BuiltBox> boxes;
};

// Two sources of text are compared under one language. Portuguese shows them apart: the system's
// question keeps "&Yes" and "Cancel", while Qt's print dialog says "Cancelar".
TEST_F(PrintFormLanguageTest, QtTextsFollowTheLanguageAndTheSystemsDialogTextsStayAsGiven) {
    frame::TDataModule_Library* module = startLibrary();
    ASSERT_NE(module, nullptr);
    std::unique_ptr<TF_Print_Form5, FreeDeleter> form(CreateForm<TF_Print_Form5>(nullptr));
    struct Case {
        int language;
        QString catalogue;
        // The system's texts: warning, confirm caption and the buttons of Yes/No/Cancel and of
        // the other kinds, sorted as the check reads them.
        QString warning;
        QString confirm;
        QStringList yesNoCancel;
        QStringList others;
        // What Qt itself says: the print dialog's Cancel, the edit menu's Copy.
        QString qtCancel;
        QString qtCopy;
        QString printToFile;
    };
    // English comes last and expects an empty catalogue name, so it also checks that the Spanish
    // catalogue is gone: Qt's button has to return from "Cancelar" to its built-in "Cancel".
    const std::vector<Case> cases = {
        {platform::lang::Portuguese,
         QStringLiteral("qtbase_pt_BR"),
         QStringLiteral("Warning"),
         QStringLiteral("Confirm"),
         {QStringLiteral("&No"), QStringLiteral("&Yes"), QStringLiteral("Cancel")},
         {QStringLiteral("&Abort"), QStringLiteral("&All"), QStringLiteral("&Help"),
          QStringLiteral("&Ignore"), QStringLiteral("&Retry"), QStringLiteral("N&o to All"),
          QStringLiteral("OK"), QStringLiteral("Yes to &All")},
         QStringLiteral("Cancelar"),
         QStringLiteral("&Copiar"),
         QStringLiteral("Imprimir para arquivo (PDF)")},
        {platform::lang::Spanish,
         QStringLiteral("qtbase_es"),
         QStringLiteral("Advertencia"),
         QStringLiteral("Confirmar"),
         {QStringLiteral("&No"), QStringLiteral("&Sí"), QStringLiteral("Cancelar")},
         {QStringLiteral("&Abortar"), QStringLiteral("&Ayudar"), QStringLiteral("&Pasar por alto"),
          QStringLiteral("&Reintente"), QStringLiteral("&Todo"), QStringLiteral("N&o a todo"),
          QStringLiteral("OK"), QStringLiteral("Sí &a todo")},
         QStringLiteral("Cancelar"),
         QStringLiteral("&Copiar"),
         QStringLiteral("Imprimir a archivo (PDF)")},
        {platform::lang::English,
         QString(),
         QStringLiteral("Warning"),
         QStringLiteral("Confirm"),
         {QStringLiteral("&No"), QStringLiteral("&Yes"), QStringLiteral("Cancel")},
         {QStringLiteral("&Abort"), QStringLiteral("&All"), QStringLiteral("&Help"),
          QStringLiteral("&Ignore"), QStringLiteral("&Retry"), QStringLiteral("N&o to All"),
          QStringLiteral("OK"), QStringLiteral("Yes to &All")},
         QStringLiteral("Cancel"),
         QStringLiteral("&Copy"),
         QStringLiteral("Print to File (PDF)")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        module->siLangDispatcher_Main.SetActiveLanguage(c.language);
        EXPECT_EQ(module->qtTranslations.Installed(), c.catalogue);

        CapturingDriver driver;
        // The driver is a local of this pass. The previous one is put back before the first
        // ASSERT, because a failing ASSERT leaves the function and would otherwise keep a
        // destroyed driver installed.
        DialogDriver* previous = SetDialogDriver(&driver);
        MessageDlg(QStringLiteral("Atenção"), MsgDlgType::mtWarning, mbOK);
        MessageDlg(QStringLiteral("Gravar?"), MsgDlgType::mtConfirmation, mbYesNoCancel);
        // Covers the button kinds that the two calls before leave out, plus OK. Only its buttons
        // are compared, not its caption.
        MessageDlg(QStringLiteral("Todas?"), MsgDlgType::mtConfirmation,
                   mbOK | mbAbort | mbRetry | mbIgnore | mbAll | mbNoToAll | mbYesToAll | mbHelp);
        SetDialogDriver(previous);
        ASSERT_EQ(driver.boxes.size(), 3u);
        EXPECT_EQ(driver.boxes[0].caption, c.warning);
        EXPECT_EQ(driver.boxes[0].buttons, QStringList{QStringLiteral("OK")});
        EXPECT_EQ(driver.boxes[1].caption, c.confirm);
        EXPECT_EQ(driver.boxes[1].buttons, c.yesNoCancel);
        EXPECT_EQ(driver.boxes[2].buttons, c.others);

        // Qt's own dialogs and menus speak the language.
        QPrinter printer;
        // The dialog keeps a pointer to the printer, so the printer is declared first and
        // destroyed last.
        const std::unique_ptr<QPrintDialog> print = BuildPrintDialog(printer, {});
        QStringList printButtons;
        for (QPushButton* button : print->findChildren<QPushButton*>())
            printButtons << button->text();
        EXPECT_TRUE(printButtons.contains(c.qtCancel)) << printButtons.join(", ").toStdString();
        // Without a printer installed the dialog, once up, offers printing to a PDF file.
        print->show();
        // The destinations are read only after the dialog has been shown and pending events have
        // run, because the PDF entry is expected once it is up.
        QCoreApplication::processEvents();
        QStringList destinations;
        for (QComboBox* combo : print->findChildren<QComboBox*>())
            for (int i = 0; i < combo->count(); ++i) destinations << combo->itemText(i);
        EXPECT_TRUE(destinations.contains(c.printToFile)) << destinations.join(", ").toStdString();
        // Pictures are written only on request. The directory must exist already, as saving does
        // not create it; the language number in the name keeps the cases from overwriting one
        // another.
        if (qEnvironmentVariableIsSet("ORVEK_SCREENSHOT_DIR")) {
            EXPECT_TRUE(print->grab().save(
                QDir(qEnvironmentVariable("ORVEK_SCREENSHOT_DIR"))
                    .filePath(QStringLiteral("print-dialog-%1.png").arg(c.language))));
        }
        print->hide();
        QLineEdit edit;
        // Qt hands ownership of this menu to the caller. It is built anew in each pass, so its
        // texts come from the catalogue installed now.
        const std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
        QStringList actions;
        // Qt may append the shortcut after a tab, as in "&Copy\tCtrl+C"; only the part before the
        // tab is compared.
        for (QAction* action : menu->actions()) actions << action->text().section('\t', 0, 0);
        EXPECT_TRUE(actions.contains(c.qtCopy)) << actions.join(", ").toStdString();
    }
}

}  // namespace
}  // namespace forms
