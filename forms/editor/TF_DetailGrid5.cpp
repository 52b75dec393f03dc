#include "forms/editor/TF_DetailGrid5.h"

#include "forms/base/EnterNavigation.h"
#include "forms/base/FormLanguage.h"
#include "frame/global/DatabaseRoutines.h"
#include "frame/global/FormRoutines.h"
#include "platform/data/Query.h"
#include "platform/data/TransactionScope.h"
#include "platform/grid/DBGrid.h"
#include "platform/ui/Application.h"
#include "platform/ui/Create.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"

namespace forms {

using namespace platform::ui;
using platform::data::Query;
using platform::data::TransactionScope;

namespace {

const QString kTextProperty = QStringLiteral("Text");
const QString kCaptionProperty = QStringLiteral("Caption");

bool Editing(const Query& query) {
    return query.State() == platform::data::dsEdit || query.State() == platform::data::dsInsert;
}

// The edits whose exit rules ExecutaOnExit runs: the data-aware text, number and date edits.
bool IsDataAwareEdit(const Control* control) {
    return dynamic_cast<const DBEdit*>(control) || dynamic_cast<const DBNumEdit*>(control) ||
           dynamic_cast<const DBDateEdit*>(control);
}

}  // namespace

TF_DetailGrid5::TF_DetailGrid5(Component* owner) : Form(owner), ToolBarFrame(this) {
    SetName(QStringLiteral("F_DetailGrid5"));
    SetBorderStyle(BorderStyle::bsSingle);
    SetPosition(FormPosition::poScreenCenter);
    SetKeyPreview(true);
    SetClientWidth(520);
    SetClientHeight(340);

    B_Novo = Create<SpeedButton>(this, "B_Novo", ToolBar1, "&Novo", "Gravar e inserir um registro");
    B_Grava = Create<SpeedButton>(this, "B_Grava", ToolBar1, "&Grava", "Gravar e fechar a tela");
    ToolBar1->AddSeparator();
    B_Sair = Create<SpeedButton>(this, "B_Sair", ToolBar1, "&Sair", "Fechar a janela");

    PopupMenu1 = Create<PopupMenu>(this, "PopupMenu1");
    Novo1 = Create<MenuItem>(this, "Novo1", PopupMenu1, "&Novo", ShortCut(VK_INSERT));
    Grava1 = Create<MenuItem>(this, "Grava1", PopupMenu1, "&Grava", ShortCut('S', ssCtrl));
    N1 = Create<MenuItem>(this, "N1", PopupMenu1, "-");
    Sair1 = Create<MenuItem>(this, "Sair1", PopupMenu1, "&Sair", ShortCut(VK_ESCAPE));
    SetPopupMenu(PopupMenu1);

    PopupMenu2 = Create<PopupMenu>(this, "PopupMenu2");
    Adiciona1 = Create<MenuItem>(this, "Adiciona1", PopupMenu2, "&Adiciona", ShortCut(VK_INSERT));
    Modifica1 = Create<MenuItem>(this, "Modifica1", PopupMenu2, "&Modifica", ShortCut(VK_RETURN));
    Exclui1 = Create<MenuItem>(this, "Exclui1", PopupMenu2, "&Exclui", ShortCut(VK_DELETE, ssCtrl));

    siLang_F_DetailGrid5.Add(
        QStringLiteral("IDS_0"), kTextProperty, QStringLiteral("Deseja excluir registro?"),
        QStringLiteral("Desea borrar el registro?"), QStringLiteral("Do you delete record?"));
    siLang_F_DetailGrid5.Add(QStringLiteral("IDS_1"), kTextProperty,
                             QStringLiteral("Dados alterados. Deseja gravar o registro?"),
                             QStringLiteral("Desea gravar el registro?"),
                             QStringLiteral("Do you save record?"));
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

    SavedObjects.resize(kSavedObjectsInitialSize);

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

TF_DetailGrid5::~TF_DetailGrid5() {
    siLang_F_DetailGrid5.StopFollowing();
}

QString TF_DetailGrid5::IDS_0() const {
    return siLang_F_DetailGrid5.Text(QStringLiteral("IDS_0"), kTextProperty);
}

QString TF_DetailGrid5::IDS_1() const {
    return siLang_F_DetailGrid5.Text(QStringLiteral("IDS_1"), kTextProperty);
}

// --- handlers ----------------------------------------------------------------------------------

void TF_DetailGrid5::FormCreate(Component*) {
    OnCommit = [](int) {};
    OnCancel = [] {};
    FirstTabField = dynamic_cast<WinControl*>(ActiveControl());
}

void TF_DetailGrid5::FormShow(Component*) {
    if (FirstTabField && FirstTabField->CanFocus()) FirstTabField->SetFocus();
}

void TF_DetailGrid5::FormActivate(Component*) {
    if (SaveObjectsNow) ApplyReadOnlyLock();
}

void TF_DetailGrid5::FormClose(Component*, CloseAction& action) {
    if (!MainTable || NO_Update) return;
    if (Editing(*MainTable)) ExecutaOnExit();
    if (!MainTable->CachedUpdates()) return;
    if (!MainTable->UpdatesPending() && !frame::RegistroAlterado(MainTable)) return;
    switch (MessageDlg(IDS_1(), MsgDlgType::mtConfirmation, mbYesNoCancel)) {
        case mrYes:
            Grava();  // an error keeps the editor open, the row in edit
            break;
        case mrNo:
            Cancela();
            break;
        default:
            action = CloseAction::caNone;
            break;
    }
}

void TF_DetailGrid5::FormKeyPress(Component*, QChar& key) {
    HandleEnterKey(*this, key);
}

void TF_DetailGrid5::B_NovoClick(Component*) {
    ExecutaOnExit();
    Grava();
    Novo();
    // The screen's show handling runs once per new record.
    if (OnShow) OnShow(this);
}

void TF_DetailGrid5::B_GravaClick(Component*) {
    ExecutaOnExit();
    Grava();
    Close();
}

void TF_DetailGrid5::B_SairClick(Component*) {
    Close();
}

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

void TF_DetailGrid5::ReadRights() {
    const frame::UserRights rights = frame::readUserRights();
    NO_Insert = rights.noInsert;
    NO_Update = rights.noUpdate;
    NO_Delete = rights.noDelete;
}

void TF_DetailGrid5::NovoRegistro(Query& MTable) {
    MainTable = &MTable;
    ReadRights();
    UndoReadOnlyLock();
    Novo();
    ShowModal();
    // An error while the editor shows leaves through here without this cancel.
    if (Editing(*MainTable)) MainTable->Cancel();
}

void TF_DetailGrid5::AlteraRegistro(Query& MTable) {
    MainTable = &MTable;
    ReadRights();
    // A show handler parked by an earlier lock comes back; the buttons stay as they are.
    if (SavedObjectsCount > 0 && !OnShow) OnShow = SavedObjects[0].OnShow;
    SaveObjectsNow = NO_Update;
    Altera();
    ShowModal();
    if (Editing(*MainTable)) MainTable->Cancel();
}

// --- the read-only lock --------------------------------------------------------------------------

void TF_DetailGrid5::KeepSavedObject(TSavedObject saved) {
    if (SavedObjectsCount >= static_cast<int>(SavedObjects.size()))
        SavedObjects.resize(SavedObjects.size() * 2);
    SavedObjects[static_cast<size_t>(SavedObjectsCount)] = std::move(saved);
    ++SavedObjectsCount;
}

void TF_DetailGrid5::ApplyReadOnlyLock() {
    TSavedObject showEntry;
    showEntry.OnShow = OnShow;
    OnShow = nullptr;
    SavedObjectsCount = 0;
    KeepSavedObject(std::move(showEntry));
    for (int i = 0; i < ComponentCount(); ++i) {
        Component* component = Components(i);
        const QString kind = component->ClassName();
        TSavedObject saved;
        saved.SavedObject = component;
        saved.SavedClass = kind;
        if (kind == QLatin1String("TSpeedButton") && component != B_Sair) {
            auto* button = dynamic_cast<SpeedButton*>(component);
            if (!button) continue;
            saved.Enabled = button->Enabled();
            KeepSavedObject(std::move(saved));
            button->SetEnabled(false);
        } else if (kind == QLatin1String("TMenuItem") && component != Sair1) {
            auto* item = dynamic_cast<MenuItem*>(component);
            if (!item) continue;
            saved.Enabled = item->Enabled();
            KeepSavedObject(std::move(saved));
            item->SetEnabled(false);
        } else if (kind == QLatin1String("TDBGrid")) {
            auto* grid = dynamic_cast<platform::grid::DBGrid*>(component);
            if (!grid) continue;
            saved.ReadOnly = grid->ReadOnly();
            KeepSavedObject(std::move(saved));
            grid->SetReadOnly(true);
        }
    }
    SaveObjectsNow = false;
}

void TF_DetailGrid5::UndoReadOnlyLock() {
    for (int i = 0; i < SavedObjectsCount; ++i) {
        const TSavedObject& saved = SavedObjects[static_cast<size_t>(i)];
        if (i == 0) {
            OnShow = saved.OnShow;
            continue;
        }
        if (saved.SavedClass == QLatin1String("TSpeedButton")) {
            if (auto* button = dynamic_cast<SpeedButton*>(saved.SavedObject))
                button->SetEnabled(saved.Enabled);
        } else if (saved.SavedClass == QLatin1String("TMenuItem")) {
            if (auto* item = dynamic_cast<MenuItem*>(saved.SavedObject))
                item->SetEnabled(saved.Enabled);
        } else if (saved.SavedClass == QLatin1String("TDBGrid")) {
            if (auto* grid = dynamic_cast<platform::grid::DBGrid*>(saved.SavedObject))
                grid->SetReadOnly(saved.ReadOnly);
        }
    }
    SavedObjectsCount = 0;
    SaveObjectsNow = false;
}

// --- saving and deleting ------------------------------------------------------------------------

void TF_DetailGrid5::Novo() {
    MainTable->Insert();
}

void TF_DetailGrid5::Altera() {
    MainTable->Edit();
}

void TF_DetailGrid5::Cancela() {
    MainTable->CancelUpdates();
}

void TF_DetailGrid5::Grava() {
    {
        // Also a transaction the caller had opened: the save commits it, or rolls it back.
        TransactionScope transaction(MainTable->Database(), TransactionScope::Joined::TakenOver);
        // On an error the row goes back to edit with what the user typed.
        transaction.AfterRollback = [this] { MainTable->Edit(); };
        MainTable->Post();
        if (MainTable->CachedUpdates()) MainTable->ApplyUpdates();
        if (OnCommit) OnCommit(0);
        transaction.Commit();
    }
    if (MainTable->CachedUpdates()) MainTable->CommitUpdates();
}

void TF_DetailGrid5::ExcluiRegistro(Query& MTable, bool Pergunta, int Retorno) {
    int resposta = Retorno;
    if (Pergunta) resposta = MessageDlg(IDS_0(), MsgDlgType::mtConfirmation, mbYesNo);
    if (resposta != mrYes) return;
    MainTable = &MTable;
    {
        TransactionScope transaction(MainTable->Database(), TransactionScope::Joined::TakenOver);
        // On an error the deleted row comes back.
        transaction.AfterRollback = [this] { Cancela(); };
        MainTable->Delete();
        if (MainTable->CachedUpdates()) MainTable->ApplyUpdates();
        if (OnCommit) OnCommit(1);
        transaction.Commit();
    }
    if (MainTable->CachedUpdates()) MainTable->CommitUpdates();
}

void TF_DetailGrid5::ExecutaOnExit() {
    Control* control = ActiveControl();
    if (!control) return;
    NotifyEvent onExit;
    const bool dataAware = IsDataAwareEdit(control);
    if (dataAware) {
        onExit = std::move(control->OnExit);
        control->OnExit = nullptr;
    }
    auto restore = [&] {
        if (dataAware) control->OnExit = onExit;
        if (control->CanFocus()) control->SetFocus();
    };
    try {
        // Leaving the control stores its text in the field; the detached rule does not run.
        SetActiveControl(nullptr);
        if (onExit) onExit(control);
    } catch (...) {
        try {
            restore();
        } catch (...) {
            // The exit rule's own error is the one to report.
        }
        throw;
    }
    restore();
}

}  // namespace forms
