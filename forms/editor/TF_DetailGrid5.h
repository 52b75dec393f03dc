#pragma once

#include "forms/base/ToolBarFrame.h"
#include "platform/lang/Translations.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Containers.h"
#include "platform/ui/Form.h"
#include "platform/ui/Menus.h"

#include <QString>

#include <functional>
#include <vector>

namespace platform::data {
class Query;
}

namespace forms {

// One control or menu item put out of use by the read-only lock, with the state to give back.
struct TSavedObject {
    platform::ui::Component* SavedObject = nullptr;
    QString SavedClass;  // "TSpeedButton", "TMenuItem" or "TDBGrid"
    bool Enabled = false;
    bool ReadOnly = false;
    platform::ui::NotifyEvent OnShow;  // entry 0: the form's own show handler, parked
    platform::ui::NotifyEvent OnEnter;
    platform::ui::NotifyEvent OnExit;
    platform::ui::KeyEvent OnKeyDown;
};

// Entry 0 parks the show handler; the others hold the locked controls. The table starts with
// room for 512 controls and grows for a form that has more.
inline constexpr int kSavedObjectsInitialSize = 513;
using TSavedObjects = std::vector<TSavedObject>;

// Called inside the save (0) or delete (1) transaction, after the cached updates are applied.
using TCommitEvent = std::function<void(int operacao)>;
using TCancelEvent = std::function<void()>;

// Base of the modal record editors. The editor never owns what it edits: the caller hands
// over its own query (NovoRegistro, AlteraRegistro, ExcluiRegistro) and the editor inserts,
// edits or deletes that query's current row, saves it in one transaction together with what
// the screen adds through OnCommit, asks before changes are lost, and locks itself read-only
// for a user who may not update.
//
// A descendant builds its fields below the tool bar (its own panels, Align alClient), sets
// its first field as the active control in its constructor, and replaces a base handler by
// overriding it, calling the base handler where the screen keeps the base's behaviour.
class TF_DetailGrid5 : public platform::ui::Form, public ToolBarFrame {
  public:
    explicit TF_DetailGrid5(platform::ui::Component* owner);
    ~TF_DetailGrid5() override;
    QString ClassName() const override { return QStringLiteral("TF_DetailGrid5"); }

    platform::ui::SpeedButton* B_Novo;
    platform::ui::SpeedButton* B_Grava;
    platform::ui::SpeedButton* B_Sair;

    platform::ui::PopupMenu* PopupMenu1;
    platform::ui::MenuItem* Novo1;
    platform::ui::MenuItem* Grava1;
    platform::ui::MenuItem* N1;
    platform::ui::MenuItem* Sair1;

    // For the detail grids of descendant screens; the base binds nothing to it.
    platform::ui::PopupMenu* PopupMenu2;
    platform::ui::MenuItem* Adiciona1;
    platform::ui::MenuItem* Modifica1;
    platform::ui::MenuItem* Exclui1;

    // Captions in three languages and the texts IDS_0 (delete question) and IDS_1 (close
    // question); follows the library's language dispatcher when the library is started.
    platform::lang::Translations siLang_F_DetailGrid5;

    // The caller's query being edited (not owned).
    platform::data::Query* MainTable = nullptr;
    // The control focused when the form shows; the active control at creation by default.
    platform::ui::WinControl* FirstTabField = nullptr;
    TCommitEvent OnCommit;
    TCancelEvent OnCancel;  // never called
    // The user's rights as the host gives them, read when the editor is opened.
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;
    TSavedObjects SavedObjects;
    int SavedObjectsCount = 0;
    bool SaveObjectsNow = false;

    // The operations callers use.
    void NovoRegistro(platform::data::Query& MTable);
    void AlteraRegistro(platform::data::Query& MTable);
    // Retorno is the answer used when not asking (6: Yes).
    void ExcluiRegistro(platform::data::Query& MTable, bool Pergunta, int Retorno);
    // Saves MainTable in one transaction (joining one the caller opened, and committing it).
    void Grava();
    void Novo();
    void Altera();
    void Cancela();
    // Runs the exit rules of the focused data-aware edit once, as if the focus had left it.
    void ExecutaOnExit();

    // The translated text of IDS_0 / IDS_1 in the active language.
    QString IDS_0() const;
    QString IDS_1() const;

    virtual void FormCreate(platform::ui::Component* sender);
    virtual void FormShow(platform::ui::Component* sender);
    virtual void FormActivate(platform::ui::Component* sender);
    virtual void FormClose(platform::ui::Component* sender, platform::ui::CloseAction& action);
    virtual void FormKeyPress(platform::ui::Component* sender, QChar& key);
    virtual void B_NovoClick(platform::ui::Component* sender);
    virtual void B_GravaClick(platform::ui::Component* sender);
    virtual void B_SairClick(platform::ui::Component* sender);
    virtual void Novo1Click(platform::ui::Component* sender);
    virtual void Grava1Click(platform::ui::Component* sender);
    virtual void Sair1Click(platform::ui::Component* sender);

  private:
    void ReadRights();
    void UndoReadOnlyLock();
    void ApplyReadOnlyLock();
    void KeepSavedObject(TSavedObject saved);
};

}  // namespace forms
