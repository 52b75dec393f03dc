#pragma once

#include "forms/base/ToolBarFrame.h"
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

// What sets one generation of the record editor apart in its shell: the form's name, the
// tool-bar hints and the shortcut of the detail grids' Modifica1.
struct RecordEditorShell {
    QString formName;
    QString novoHint;
    QString gravaHint;
    QString sairHint;
    platform::ui::ShortCutValue modificaShortCut = 0;
};

// The record editor both generations of the editor base form share: the tool bar and the two
// pop-up menus, the caller's query as MainTable, the user's rights, the read-only lock, the
// save and delete in one transaction with the commit hook, the exit rule of the focused edit,
// the close question and Enter. Each generation (TF_DetailGrid5, TF_DetailGrid2) adds its
// entry operations, its texts and its handlers on top.
class RecordEditorBase : public platform::ui::Form, public ToolBarFrame {
  public:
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

    // The caller's query being edited (not owned).
    platform::data::Query* MainTable = nullptr;
    // The control focused when the form shows.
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

    // Saves MainTable in one transaction; each generation says what comes before.
    virtual void Grava() = 0;
    void Novo();
    void Altera();
    void Cancela();
    // Runs the exit rules of the focused data-aware edit once, as if the focus had left it.
    void ExecutaOnExit();

  protected:
    RecordEditorBase(platform::ui::Component* owner, const RecordEditorShell& shell);

    void ReadRights();
    // Gives back what the read-only lock took: the show handler, the buttons' and menu items'
    // enabled state and the grids' read-only state.
    void UndoReadOnlyLock();
    // Parks the show handler, disables every speed button but B_Sair and every menu item but
    // Sair1, makes the DB grids read-only (exact classes only), recording what it changed.
    void ApplyReadOnlyLock();
    // Posts MainTable, applies its cached updates and runs OnCommit(0) in one transaction
    // (joining and committing one the caller opened); an error rolls back and puts the row
    // back in edit with the user's values.
    void SaveInTransaction();
    // Deletes MainTable's current row the same way, OnCommit(1); an error rolls back and
    // brings the row back.
    void DeleteInTransaction();
    // The close question when the user may update and the row has changes: Yes runs Grava (an
    // error keeps the editor open), No discards, Cancel keeps the editor open.
    void AskBeforeClosing(const QString& question, platform::ui::CloseAction& action);
    // Cancels a row still in insert or edit after the editor closed.
    void CancelPendingRow();

  private:
    void KeepSavedObject(TSavedObject saved);
};

}  // namespace forms
