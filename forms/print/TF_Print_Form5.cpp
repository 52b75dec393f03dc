/*
 * Sets up the common part of the print option screens: the tool bar buttons, the print dialog, the
 * texts in three languages and a guard against starting a second preview or print. The constructor
 * fills the translation table and binds default handlers, which a descendant's constructor may
 * replace. FormCreate then applies the language and wraps the preview and print handlers found on
 * the buttons. From there on both clicks pass through executaFilho, which shares one flag between
 * them.
 */
#include "forms/print/TF_Print_Form5.h"

#include "forms/base/EnterNavigation.h"
#include "forms/base/FormLanguage.h"
#include "frame/datamodule/DataModuleLibrary.h"
#include "platform/ui/Abort.h"
#include "platform/ui/Application.h"
#include "platform/ui/Create.h"
#include "platform/ui/Dialogs.h"

#include <QScopedValueRollback>

namespace forms {

using namespace platform::ui;

namespace {

// Serves as the form's name and as the key of its caption in the translation table. applyText
// compares with this constant and not with the current name, so a descendant that renames itself
// still gets its caption translated.
const QString kFormName = QStringLiteral("F_Print_Form5");

// The message dialogs' captions and buttons: Spanish has its own, the other languages keep
// the platform's English texts.
MessageDlgTexts messageTexts(int language) {
    MessageDlgTexts texts;
    if (language != platform::lang::Spanish) return texts;
    texts.warning = QStringLiteral("Advertencia");
    texts.information = QStringLiteral("Información");
    texts.confirm = QStringLiteral("Confirmar");
    texts.yes = QStringLiteral("&Sí");
    texts.cancel = QStringLiteral("Cancelar");
    texts.abort = QStringLiteral("&Abortar");
    texts.retry = QStringLiteral("&Reintente");
    texts.ignore = QStringLiteral("&Pasar por alto");
    texts.all = QStringLiteral("&Todo");
    texts.noToAll = QStringLiteral("N&o a todo");
    texts.yesToAll = QStringLiteral("Sí &a todo");
    texts.help = QStringLiteral("&Ayudar");
    return texts;
}

}  // namespace

TF_Print_Form5::TF_Print_Form5(Component* owner) : Form(owner), ToolBarFrame(this) {
    SetName(kFormName);
    SetCaption(QStringLiteral("Relatorio"));
    SetBorderStyle(BorderStyle::bsSingle);
    SetPosition(FormPosition::poScreenCenter);
    // With key preview the form sees key presses before the focused control does, so FormKeyPress
    // can treat Enter the same way in the whole form.
    SetKeyPreview(true);
    SetClientWidth(420);
    SetClientHeight(220);

    B_Visualiza = Create<SpeedButton>(this, "B_Visualiza", ToolBar1, "&Visualiza",
                                      "Exibir o relatório em vídeo");
    B_Imprime =
        Create<SpeedButton>(this, "B_Imprime", ToolBar1, "&Imprime", "Imprimir o relatório");
    B_Exportar = Create<SpeedButton>(this, "B_Exportar", ToolBar1, "E&xportar", "Exportar");
    // Export and send start hidden and get no click handler here. A descendant that shows one of
    // them has to bind its handler too.
    B_Exportar->SetVisible(false);
    B_Envia = Create<SpeedButton>(this, "B_Envia", ToolBar1, "&Envia", "Enviar E-mail");
    B_Envia->SetVisible(false);
    B_Sair = Create<SpeedButton>(this, "B_Sair", ToolBar1, "&Sair", "Fechar a janela");

    PrintDialog1 = Create<PrintDialog>(this, "PrintDialog1");
    PrintDialog1->SetAllowPageRange(true);

    using platform::lang::Translations;
    Translations& t = siLang_F_Print_Form5;
    // The texts follow the property in a fixed order: Portuguese, Spanish, English. The first
    // argument is the name the component was created with, by which applyText later finds it.
    t.Add(kFormName, QStringLiteral("Caption"), QStringLiteral("Relatorio"),
          QStringLiteral("Reporte"), QStringLiteral("Report"));
    t.Add(QStringLiteral("B_Visualiza"), QStringLiteral("Caption"), QStringLiteral("&Visualiza"),
          QStringLiteral("&Ver"), QStringLiteral("&View"));
    t.Add(QStringLiteral("B_Visualiza"), QStringLiteral("Hint"),
          QStringLiteral("Exibir o relatório em vídeo"), QStringLiteral("Vea el informe en video"),
          QStringLiteral("View the report on video"));
    t.Add(QStringLiteral("B_Imprime"), QStringLiteral("Caption"), QStringLiteral("&Imprime"),
          QStringLiteral("&Imprime"), QStringLiteral("&Print"));
    t.Add(QStringLiteral("B_Imprime"), QStringLiteral("Hint"),
          QStringLiteral("Imprimir o relatório"), QStringLiteral("Imprimir el informe"),
          QStringLiteral("Print the report"));
    t.Add(QStringLiteral("B_Envia"), QStringLiteral("Caption"), QStringLiteral("&Envia"),
          QStringLiteral("&Envia"), QStringLiteral("&Send"));
    t.Add(QStringLiteral("B_Envia"), QStringLiteral("Hint"), QStringLiteral("Enviar E-mail"),
          QStringLiteral("Enviar correo"), QStringLiteral("Send E-mail"));
    t.Add(QStringLiteral("B_Sair"), QStringLiteral("Caption"), QStringLiteral("&Sair"),
          QStringLiteral("&Salir"), QStringLiteral("E&xit"));
    t.Add(QStringLiteral("B_Sair"), QStringLiteral("Hint"), QStringLiteral("Fechar a janela"),
          QStringLiteral("Cierre la ventana"), QStringLiteral("Close the window"));
    t.OnApply = [this](const QString& component, const QString& property, const QString& text) {
        applyText(component, property, text);
    };

    bindEvent(OnCreate, this, &TF_Print_Form5::FormCreate);
    bindEvent(OnShow, this, &TF_Print_Form5::FormShow);
    bindEvent(OnKeyPress, this, &TF_Print_Form5::FormKeyPress);
    // These are only defaults. A descendant's constructor runs after this one, so a handler it
    // binds replaces them; they call virtual methods, so overriding works as well.
    bindClick(B_Visualiza, this, &TF_Print_Form5::B_VisualizaClick);
    bindClick(B_Imprime, this, &TF_Print_Form5::B_ImprimeClick);
    bindClick(B_Sair, this, &TF_Print_Form5::B_SairClick);
}

void TF_Print_Form5::applyText(const QString& component, const QString& property,
                               const QString& text) {
    if (component == kFormName) {
        // The translated caption is the form's, a descendant's too; the message dialogs follow.
        SetCaption(text);
        // The message dialog texts are set along with the form's caption, so the form's entry in
        // the table must stay for the dialogs to follow the language.
        SetMessageDlgTexts(messageTexts(siLang_F_Print_Form5.Language()));
        return;
    }
    applyComponentText(*this, component, property, text);
}

void TF_Print_Form5::FormCreate(Component*) {
    // The translations apply once the whole form exists, over what a descendant set up: the
    // started library's language (followed from now on), else the one applied last.
    platform::lang::Translations& t = siLang_F_Print_Form5;
    if (frame::libraryLanguage())
        followLibraryLanguage(t);
    else
        t.ApplyLanguage(t.Language());
    Application().ProcessMessages();
    // The handlers must be saved before the guards are bound. In the other order the guard would
    // save itself, find the flag set by its own click and abort it every time. For the same reason
    // this method must not run twice on one form, and a handler bound to either button after it
    // replaces the guard.
    eventoVisualizaFilho_ = B_Visualiza->OnClick;
    eventoImprimeFilho_ = B_Imprime->OnClick;
    bindClick(B_Visualiza, this, &TF_Print_Form5::ExecutaVisualizaFilho);
    bindClick(B_Imprime, this, &TF_Print_Form5::ExecutaImprimeFilho);
    botaoClicado_ = false;
}

void TF_Print_Form5::FormShow(Component*) {}

void TF_Print_Form5::FormKeyPress(Component*, QChar& key) {
    HandleEnterKey(*this, key);
}

// Does nothing by itself; together with B_ImprimeClick it is the place for a descendant to
// override instead of binding a handler.
void TF_Print_Form5::B_VisualizaClick(Component*) {}

void TF_Print_Form5::B_ImprimeClick(Component*) {}

void TF_Print_Form5::B_SairClick(Component*) {
    Close();
}

void TF_Print_Form5::ExecutaVisualizaFilho(Component* sender) {
    executaFilho(eventoVisualizaFilho_, sender);
}

void TF_Print_Form5::ExecutaImprimeFilho(Component* sender) {
    executaFilho(eventoImprimeFilho_, sender);
}

// Runs the saved handler of a button unless a preview or print is already going on. The flag
// serves both buttons, so a running preview also turns away a click on print.
void TF_Print_Form5::executaFilho(const NotifyEvent& evento, Component* sender) {
    // Ends a pending edit first: its exit handler runs before the report reads the options.
    SetActiveControl(nullptr);
    // The check has to come before the flag is set, otherwise each click would abort itself. A
    // first click finds false and goes on; a second one, arriving while the first handler still
    // runs, finds true and ends here.
    if (botaoClicado_) Abort();
    // The rollback puts the old value back when the scope is left, also when the handler throws,
    // so a failed report does not block the buttons for good.
    const QScopedValueRollback clicado(botaoClicado_, true);
    // A button whose click was cleared has an empty handler, and the click then does nothing.
    if (evento) evento(sender);
}

}  // namespace forms
