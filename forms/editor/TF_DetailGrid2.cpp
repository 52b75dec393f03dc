/*
 * Runs a record editor on a query the caller lends, either to insert, change or view a row, or to
 * delete one without showing the form. An opening method stores the query in MainTable, sets the
 * flags for the run and blocks in ShowModal, while the handlers bound in the constructor drive
 * saving and closing. SaveObjectsNow carries the lock request from AlteraRegistro to FormActivate,
 * and somenteLeitura_ makes Grava refuse to write. The query has to outlive the modal run, because
 * each handler reaches it through the stored pointer.
 */
#include "forms/editor/TF_DetailGrid2.h"

#include "forms/base/EnterNavigation.h"
#include "forms/base/FormLanguage.h"
#include "platform/data/Query.h"
#include "platform/ui/Abort.h"
#include "platform/ui/Create.h"
#include "platform/ui/Dialogs.h"

#include <QScopedValueRollback>

namespace forms {

using namespace platform::ui;
using platform::data::Query;

namespace {

const QString kCaptionProperty = QStringLiteral("Caption");

RecordEditorShell detailGrid2Shell() {
    return {.formName = QStringLiteral("F_DetailGrid2"),
            .novoHint = QStringLiteral("Grava e insere um novo registro"),
            .gravaHint = QStringLiteral("Grava e fecha a tela"),
            .sairHint = QStringLiteral("Fechar a tela"),
            .modificaShortCut = ShortCut(VK_RETURN, ssAlt)};
}

}  // namespace

// The handlers are virtual and bound through member pointers, so a descendant's override is the
// one that runs without binding it again.
TF_DetailGrid2::TF_DetailGrid2(Component* owner) : RecordEditorBase(owner, detailGrid2Shell()) {
    const struct {
        const char* item;
        const char* pt;
        const char16_t* es;
        const char* en;
    } captions[] = {{"Adiciona1", "&Adiciona", u"&Añade", "&Adds"},
                    {"Exclui1", "&Exclui", u"&Borra", "&Delete"},
                    {"Novo1", "&Novo", u"&Nuevo", "&New"},
                    {"Sair1", "&Sair", u"&Salir", "E&xit"}};
    // The Spanish texts are UTF-16 because "Añade" has a letter outside ASCII; read as Latin-1,
    // its UTF-8 bytes would show as two wrong characters.
    for (const auto& caption : captions)
        siLang_F_DetailGrid2.Add(QString::fromLatin1(caption.item), kCaptionProperty,
                                 QString::fromLatin1(caption.pt), QString::fromUtf16(caption.es),
                                 QString::fromLatin1(caption.en));
    followLibraryLanguage(siLang_F_DetailGrid2, *this);

    bindEvent(OnCreate, this, &TF_DetailGrid2::FormCreate);
    bindEvent(OnShow, this, &TF_DetailGrid2::FormShow);
    bindEvent(OnActivate, this, &TF_DetailGrid2::FormActivate);
    bindEvent(OnClose, this, &TF_DetailGrid2::FormClose);
    bindEvent(OnKeyPress, this, &TF_DetailGrid2::FormKeyPress);
    bindClick(B_Novo, this, &TF_DetailGrid2::B_NovoClick);
    bindClick(B_Grava, this, &TF_DetailGrid2::B_GravaClick);
    bindClick(B_Sair, this, &TF_DetailGrid2::B_SairClick);
    bindClick(Novo1, this, &TF_DetailGrid2::Novo1Click);
    bindClick(Grava1, this, &TF_DetailGrid2::Grava1Click);
    bindClick(Sair1, this, &TF_DetailGrid2::Sair1Click);
}

// The translations stop following the language before the member itself is destroyed, which
// happens after this body.
TF_DetailGrid2::~TF_DetailGrid2() {
    siLang_F_DetailGrid2.StopFollowing();
}

// --- handlers ----------------------------------------------------------------------------------

void TF_DetailGrid2::FormCreate(Component*) {
    // An empty std::function throws when called, so both hooks start as functions that do nothing.
    // A screen that sets its own OnCommit has to do it after this handler has run, or the
    // assignment here replaces it.
    OnCommit = [](int) {};
    OnCancel = [] {};
    SavedObjectsCount = 0;
}

void TF_DetailGrid2::FormShow(Component*) {
    try {
        // A missing, disabled or unfocusable first field leaves the focus where it is.
        if (FirstTabField && FirstTabField->Enabled() && FirstTabField->CanFocus())
            FirstTabField->SetFocus();
    } catch (...) {
        // Nothing to focus is no reason to keep the editor from showing.
    }
}

// Acts on the lock request AlteraRegistro leaves in SaveObjectsNow. With no request it returns at
// once, so activations of an ordinary run change nothing.
void TF_DetailGrid2::FormActivate(Component*) {
    if (!SaveObjectsNow) return;
    if (SavedObjectsCount > 0) {
        // A lock still in place keeps what it recorded: the states from before the first lock
        // are the ones the next new record gives back.
        OnShow = nullptr;
        // The request counts as served, so coming back to this form later in the same run stops at
        // the first test.
        SaveObjectsNow = false;
        return;
    }
    ApplyReadOnlyLock();
}

void TF_DetailGrid2::FormClose(Component*, CloseAction& action) {
    AskBeforeClosing(QStringLiteral("Dados alterados. Deseja gravar o registro?"), action);
}

void TF_DetailGrid2::FormKeyPress(Component*, QChar& key) {
    HandleEnterKey(*this, key);
}

// Novo is reached only when Grava returns; an abort or an error in the save leaves the handler
// first, and the current row stays in the editor.
void TF_DetailGrid2::B_NovoClick(Component*) {
    Grava();
    Novo();
    // The screen's show handling runs once per new record.
    if (OnShow) OnShow(B_Novo);
}

// A refused or failed save leaves by exception before Close, so the editor stays open with the
// user's values.
void TF_DetailGrid2::B_GravaClick(Component*) {
    Grava();
    Close();
}

void TF_DetailGrid2::B_SairClick(Component*) {
    Close();
}

// The menu items click the buttons instead of calling the save themselves, so the menu and the
// tool bar share one path.
void TF_DetailGrid2::Novo1Click(Component*) {
    B_Novo->Click();
}

void TF_DetailGrid2::Grava1Click(Component*) {
    B_Grava->Click();
}

void TF_DetailGrid2::Sair1Click(Component*) {
    B_Sair->Click();
}

// --- opening ------------------------------------------------------------------------------------

void TF_DetailGrid2::NovoRegistro(Query& MTable) {
    // The rights are read afresh for each run, as they may differ from those of the last one.
    ReadRights();
    UndoReadOnlyLock();
    MainTable = &MTable;
    // An earlier AlteraRegistro without the update right leaves this true; without the reset the
    // new record could not be saved.
    somenteLeitura_ = false;
    // The new row exists before the form shows, so the show handlers already find it.
    Novo();
    ShowModal();
    CancelPendingRow();
}

void TF_DetailGrid2::AlteraRegistro(Query& MTable) {
    MainTable = &MTable;
    ReadRights();
    // A show handler parked by an earlier lock comes back; the buttons stay as they are.
    if (SavedObjectsCount > 0 && !OnShow) OnShow = SavedObjects[0].OnShow;
    // ReadRights has to come first, since both flags copy the NO_Update it sets. With NO_Update
    // true, FormActivate locks the controls and Grava refuses; with false, a request left from an
    // earlier run is cleared.
    SaveObjectsNow = NO_Update;
    somenteLeitura_ = NO_Update;
    Altera();
    ShowModal();
    CancelPendingRow();
}

void TF_DetailGrid2::ConsultaRegistro(Query& MTable) {
    MainTable = &MTable;
    // The previous value comes back on return and on an exception alike, so a viewing run does not
    // change what Grava does in a later one.
    const QScopedValueRollback somenteLeitura(somenteLeitura_, true);
    // Covers both ways to each command, the button and its menu item, so that neither stays usable
    // while the row is only viewed.
    const auto habilita = [this](bool enabled) {
        B_Grava->SetEnabled(enabled);
        B_Novo->SetEnabled(enabled);
        Grava1->SetEnabled(enabled);
        Novo1->SetEnabled(enabled);
    };
    habilita(false);
    try {
        ShowModal();
    } catch (...) {
        // The form object lives on after a failed run, so the four controls are given back before
        // the error goes on to the caller.
        habilita(true);
        throw;
    }
    habilita(true);
}

void TF_DetailGrid2::ExcluiRegistro(Query& MTable) {
    // MainTable changes only after a Yes; any other answer leaves the editor pointing at the query
    // it had.
    if (MessageDlg(QStringLiteral("Deseja excluir registro?"), MsgDlgType::mtConfirmation,
                   mbYesNo) != mrYes)
        return;
    MainTable = &MTable;
    DeleteInTransaction();
}

// --- saving -------------------------------------------------------------------------------------

void TF_DetailGrid2::Grava() {
    if (somenteLeitura_) {
        // A row opened for viewing is never written, whatever reaches the save.
        MessageDlg(QStringLiteral("Usuário sem permissão para esta operação."),
                   MsgDlgType::mtWarning, mbOK);
        // Abort leaves by exception, so neither the exit rule nor the transaction below runs, and
        // callers such as B_GravaClick do not go on to close.
        Abort();
    }
    // The focused edit may still hold a rule that has not run. It goes before the save so that
    // what it changes in the row is written too.
    ExecutaOnExit();
    SaveInTransaction();
}

}  // namespace forms
