/*
 * Runs the modal record editor whose texts, questions included, come from a translation table.
 * NovoRegistro and AlteraRegistro store the caller's query in MainTable, read the rights, open the
 * row and block in ShowModal; ExcluiRegistro works without showing the form. Grava here only
 * saves, so the handlers that lead to it run ExecutaOnExit first. A missing update right travels
 * through SaveObjectsNow to FormActivate, which locks the controls, and also silences the question
 * on closing.
 */
#include "forms/editor/TF_DetailGrid5.h"

#include "forms/base/EnterNavigation.h"
#include "forms/base/FormLanguage.h"
#include "platform/data/Query.h"
#include "platform/ui/Create.h"
#include "platform/ui/Dialogs.h"

namespace forms {

using namespace platform::ui;
using platform::data::Query;

namespace {

const QString kTextProperty = QStringLiteral("Text");
const QString kCaptionProperty = QStringLiteral("Caption");

// Plain Enter is the shortcut of Modifica1 here, where TF_DetailGrid2 uses Alt+Enter.
RecordEditorShell detailGrid5Shell() {
    return {.formName = QStringLiteral("F_DetailGrid5"),
            .novoHint = QStringLiteral("Gravar e inserir um registro"),
            .gravaHint = QStringLiteral("Gravar e fechar a tela"),
            .sairHint = QStringLiteral("Fechar a janela"),
            .modificaShortCut = ShortCut(VK_RETURN)};
}

// False for a query that is closed or only browsing, where no typed value is waiting to reach the
// row.
bool Editing(const Query& query) {
    return query.State() == platform::data::dsEdit || query.State() == platform::data::dsInsert;
}

}  // namespace

TF_DetailGrid5::TF_DetailGrid5(Component* owner) : RecordEditorBase(owner, detailGrid5Shell()) {
    // The two questions are stored under a name and the property "Text". IDS_0() and IDS_1() look
    // them up by the same pair, so a change to either key has to be made in both places.
    siLang_F_DetailGrid5.Add(
        QStringLiteral("IDS_0"), kTextProperty, QStringLiteral("Deseja excluir registro?"),
        QStringLiteral("Desea borrar el registro?"), QStringLiteral("Do you delete record?"));
    siLang_F_DetailGrid5.Add(QStringLiteral("IDS_1"), kTextProperty,
                             QStringLiteral("Dados alterados. Deseja gravar o registro?"),
                             QStringLiteral("Desea gravar el registro?"),
                             QStringLiteral("Do you save record?"));
    // Each button shares its caption with the menu item that clicks it, so one loop keeps the two
    // alike in every language.
    for (const char* name : {"B_Novo", "Novo1"})
        siLang_F_DetailGrid5.Add(QString::fromLatin1(name), kCaptionProperty,
                                 QStringLiteral("&Novo"), QStringLiteral("&Nuevo"),
                                 QStringLiteral("&New"));
    for (const char* name : {"B_Sair", "Sair1"})
        siLang_F_DetailGrid5.Add(QString::fromLatin1(name), kCaptionProperty,
                                 QStringLiteral("&Sair"), QStringLiteral("&Salir"),
                                 QStringLiteral("E&xit"));
    for (const char* name : {"B_Grava", "Grava1"})
        siLang_F_DetailGrid5.Add(QString::fromLatin1(name), kCaptionProperty,
                                 QStringLiteral("&Grava"), QString(), QString());
    followLibraryLanguage(siLang_F_DetailGrid5, *this);

    // These bindings reach a descendant's override too, since a call through a pointer to a
    // virtual member picks the most derived version.
    bindEvent(OnCreate, this, &TF_DetailGrid5::FormCreate);
    bindEvent(OnShow, this, &TF_DetailGrid5::FormShow);
    bindEvent(OnActivate, this, &TF_DetailGrid5::FormActivate);
    bindEvent(OnClose, this, &TF_DetailGrid5::FormClose);
    bindEvent(OnKeyPress, this, &TF_DetailGrid5::FormKeyPress);
    bindClick(B_Novo, this, &TF_DetailGrid5::B_NovoClick);
    bindClick(B_Grava, this, &TF_DetailGrid5::B_GravaClick);
    bindClick(B_Sair, this, &TF_DetailGrid5::B_SairClick);
    bindClick(Novo1, this, &TF_DetailGrid5::Novo1Click);
    bindClick(Grava1, this, &TF_DetailGrid5::Grava1Click);
    bindClick(Sair1, this, &TF_DetailGrid5::Sair1Click);
}

// Ends the link to the language dispatcher while the translations still exist.
TF_DetailGrid5::~TF_DetailGrid5() {
    siLang_F_DetailGrid5.StopFollowing();
}

// Looked up at each call rather than kept, so the question follows a language change made after
// the form was built.
QString TF_DetailGrid5::IDS_0() const {
    return siLang_F_DetailGrid5.Text(QStringLiteral("IDS_0"), kTextProperty);
}

QString TF_DetailGrid5::IDS_1() const {
    return siLang_F_DetailGrid5.Text(QStringLiteral("IDS_1"), kTextProperty);
}

// --- handlers ----------------------------------------------------------------------------------

void TF_DetailGrid5::FormCreate(Component*) {
    // Hooks that do nothing stand in until the screen sets its own, because calling an empty
    // std::function throws. A descendant's FormCreate has to call this one before it assigns
    // OnCommit.
    OnCommit = [](int) {};
    OnCancel = [] {};
    // Takes the control the descendant made active in its constructor. The cast gives null when
    // there is none or it is not a WinControl, and FormShow tests for that.
    FirstTabField = dynamic_cast<WinControl*>(ActiveControl());
}

void TF_DetailGrid5::FormShow(Component*) {
    if (FirstTabField && FirstTabField->CanFocus()) FirstTabField->SetFocus();
}

void TF_DetailGrid5::FormActivate(Component*) {
    if (SaveObjectsNow) ApplyReadOnlyLock();
}

void TF_DetailGrid5::FormClose(Component*, CloseAction& action) {
    // Without a table there is nothing to ask about, and a user who may not update is let out
    // without a question.
    if (!MainTable || NO_Update) return;
    // The exit rule may still change the row, so it runs before AskBeforeClosing looks for
    // changes; otherwise the last edit could go unnoticed. A row that is not in edit or insert is
    // left alone.
    if (Editing(*MainTable)) ExecutaOnExit();
    AskBeforeClosing(IDS_1(), action);
}

void TF_DetailGrid5::FormKeyPress(Component*, QChar& key) {
    HandleEnterKey(*this, key);
}

// The exit rule comes first because Grava does not run it here. An error in the rule or in the
// save stops the handler before Novo, so the unsaved row is not replaced by a new one.
void TF_DetailGrid5::B_NovoClick(Component*) {
    ExecutaOnExit();
    Grava();
    Novo();
    // The screen's show handling runs once per new record.
    if (OnShow) OnShow(this);
}

void TF_DetailGrid5::B_GravaClick(Component*) {
    ExecutaOnExit();
    // Close follows only a save that returned; a failed one leaves by exception and the editor
    // stays open.
    Grava();
    Close();
}

void TF_DetailGrid5::B_SairClick(Component*) {
    Close();
}

// Clicking the button keeps the exit rule, the save and the new row in one handler for both tool
// bar and menu.
void TF_DetailGrid5::Novo1Click(Component*) {
    B_Novo->Click();
}

void TF_DetailGrid5::Grava1Click(Component*) {
    B_Grava->Click();
}

void TF_DetailGrid5::Sair1Click(Component*) {
    B_Sair->Click();
}

// --- opening ------------------------------------------------------------------------------------

void TF_DetailGrid5::NovoRegistro(Query& MTable) {
    // Novo takes no query and works on MainTable, so the pointer is set before it.
    MainTable = &MTable;
    ReadRights();
    // The controls are given back before the form shows, so a lock from an earlier AlteraRegistro
    // does not carry over to a new record.
    UndoReadOnlyLock();
    Novo();
    ShowModal();
    // An error while the editor shows leaves through here without this cancel.
    CancelPendingRow();
}

void TF_DetailGrid5::AlteraRegistro(Query& MTable) {
    MainTable = &MTable;
    ReadRights();
    // A show handler parked by an earlier lock comes back; the buttons stay as they are.
    if (SavedObjectsCount > 0 && !OnShow) OnShow = SavedObjects[0].OnShow;
    // Set after ReadRights, which supplies NO_Update, and before ShowModal, during which
    // FormActivate reads it.
    SaveObjectsNow = NO_Update;
    Altera();
    ShowModal();
    // A row the user left in insert or edit is cancelled here, so the caller does not get its
    // query back in the middle of a change.
    CancelPendingRow();
}

// --- saving and deleting ------------------------------------------------------------------------

void TF_DetailGrid5::Grava() {
    SaveInTransaction();
}

void TF_DetailGrid5::ExcluiRegistro(Query& MTable, bool Pergunta, int Retorno) {
    // Retorno counts only when Pergunta is false. With false and 6 the row is deleted without a
    // question; with false and 7 nothing happens; with true the user's answer replaces Retorno.
    int resposta = Retorno;
    if (Pergunta) resposta = MessageDlg(IDS_0(), MsgDlgType::mtConfirmation, mbYesNo);
    if (resposta != mrYes) return;
    // Set after the answer, so a refused delete leaves the editor's current query in place.
    MainTable = &MTable;
    DeleteInTransaction();
}

}  // namespace forms
