/*
 * Carries the shared work of record editors: the button and menu shell, a reversible read-only
 * lock, and saving or deleting MainTable's row within a transaction. The constructor only builds
 * the controls and binds no handlers. ApplyReadOnlyLock and UndoReadOnlyLock work as a pair over
 * SavedObjects. Saving and deleting follow one path: change the row, send cached updates, call
 * OnCommit, commit, and only then clear the update cache.
 */
#include "forms/editor/RecordEditorBase.h"

#include "frame/global/DatabaseRoutines.h"
#include "frame/global/FormRoutines.h"
#include "platform/data/Query.h"
#include "platform/data/TransactionScope.h"
#include "platform/grid/DBGrid.h"
#include "platform/ui/Create.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"

namespace forms {

using namespace platform::ui;
using platform::data::Query;
using platform::data::TransactionScope;

namespace {

bool Editing(const Query& query) {
    return query.State() == platform::data::dsEdit || query.State() == platform::data::dsInsert;
}

// The edits whose exit rules ExecutaOnExit runs: the data-aware text, number and date edits.
bool IsDataAwareEdit(const Control* control) {
    return dynamic_cast<const DBEdit*>(control) || dynamic_cast<const DBNumEdit*>(control) ||
           dynamic_cast<const DBDateEdit*>(control);
}

}  // namespace

RecordEditorBase::RecordEditorBase(Component* owner, const RecordEditorShell& shell)
    : Form(owner), ToolBarFrame(this) {
    SetName(shell.formName);
    SetBorderStyle(BorderStyle::bsSingle);
    SetPosition(FormPosition::poScreenCenter);
    SetKeyPreview(true);
    SetClientWidth(520);
    SetClientHeight(340);

    B_Novo = Create<SpeedButton>(this, "B_Novo", ToolBar1, "&Novo", shell.novoHint);
    B_Grava = Create<SpeedButton>(this, "B_Grava", ToolBar1, "&Grava", shell.gravaHint);
    ToolBar1->AddSeparator();
    B_Sair = Create<SpeedButton>(this, "B_Sair", ToolBar1, "&Sair", shell.sairHint);

    PopupMenu1 = Create<PopupMenu>(this, "PopupMenu1");
    Novo1 = Create<MenuItem>(this, "Novo1", PopupMenu1, "&Novo", ShortCut(VK_INSERT));
    Grava1 = Create<MenuItem>(this, "Grava1", PopupMenu1, "&Grava", ShortCut('S', ssCtrl));
    N1 = Create<MenuItem>(this, "N1", PopupMenu1, "-");
    Sair1 = Create<MenuItem>(this, "Sair1", PopupMenu1, "&Sair", ShortCut(VK_ESCAPE));
    SetPopupMenu(PopupMenu1);

    // This menu is not attached to anything here, unlike PopupMenu1; Insert is the shortcut of
    // both Novo1 and Adiciona1.
    PopupMenu2 = Create<PopupMenu>(this, "PopupMenu2");
    Adiciona1 = Create<MenuItem>(this, "Adiciona1", PopupMenu2, "&Adiciona", ShortCut(VK_INSERT));
    Modifica1 =
        Create<MenuItem>(this, "Modifica1", PopupMenu2, "&Modifica", shell.modificaShortCut);
    Exclui1 = Create<MenuItem>(this, "Exclui1", PopupMenu2, "&Exclui", ShortCut(VK_DELETE, ssCtrl));

    // KeepSavedObject grows this list by doubling, which needs a starting size above zero.
    SavedObjects.resize(kSavedObjectsInitialSize);
}

void RecordEditorBase::ReadRights() {
    const frame::UserRights rights = frame::readUserRights();
    NO_Insert = rights.noInsert;
    NO_Update = rights.noUpdate;
    NO_Delete = rights.noDelete;
}

void RecordEditorBase::CancelPendingRow() {
    // A missing table or a row in neither edit nor insert is left alone.
    if (MainTable && Editing(*MainTable)) MainTable->Cancel();
}

// --- the read-only lock --------------------------------------------------------------------------

void RecordEditorBase::KeepSavedObject(TSavedObject saved) {
    // SavedObjectsCount, not the vector's size, tells how many entries are valid; the slots beyond
    // it are spare or left from an earlier lock.
    if (SavedObjectsCount >= static_cast<int>(SavedObjects.size()))
        SavedObjects.resize(SavedObjects.size() * 2);
    SavedObjects[static_cast<size_t>(SavedObjectsCount)] = std::move(saved);
    ++SavedObjectsCount;
}

// Entry 0 is reserved for the form's OnShow, which stays detached while the lock holds; the
// components follow from entry 1. Undo the lock before applying it again, because a second pass
// would reset the count and record the disabled states as the ones to restore.
void RecordEditorBase::ApplyReadOnlyLock() {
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
        // B_Sair here and Sair1 below are skipped, so the exit stays usable under the lock. Each
        // state is saved before it is changed.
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

// Restores the recorded values instead of enabling everything, so a button that was disabled
// before the lock stays disabled. The entries hold plain pointers, so the saved components must
// still exist.
void RecordEditorBase::UndoReadOnlyLock() {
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

void RecordEditorBase::Novo() {
    // MainTable is used unchecked from here through DeleteInTransaction, so it must be assigned
    // first.
    MainTable->Insert();
}

void RecordEditorBase::Altera() {
    MainTable->Edit();
}

void RecordEditorBase::Cancela() {
    // CancelUpdates drops the changes held in the update cache, whereas CancelPendingRow cancels
    // just the row being edited.
    MainTable->CancelUpdates();
}

void RecordEditorBase::SaveInTransaction() {
    {
        // Also a transaction the caller had opened: the save commits it, or rolls it back.
        TransactionScope transaction(MainTable->Database(), TransactionScope::Joined::TakenOver);
        // On an error the row goes back to edit with what the user typed.
        transaction.AfterRollback = [this] { MainTable->Edit(); };
        // Post puts the row in the cache when cached updates are on, and ApplyUpdates then sends
        // it to the database. OnCommit runs before the commit, so an exception from it undoes the
        // save too; its argument is 0 for a save and 1 for a delete.
        MainTable->Post();
        if (MainTable->CachedUpdates()) MainTable->ApplyUpdates();
        if (OnCommit) OnCommit(0);
        transaction.Commit();
    }
    // Reached only after a successful commit: clearing the cache earlier would lose the pending
    // changes if the transaction failed.
    if (MainTable->CachedUpdates()) MainTable->CommitUpdates();
}

void RecordEditorBase::DeleteInTransaction() {
    {
        TransactionScope transaction(MainTable->Database(), TransactionScope::Joined::TakenOver);
        // On an error the deleted row comes back.
        transaction.AfterRollback = [this] { Cancela(); };
        // Same order as the save, with the cancelled cache bringing the row back on failure.
        MainTable->Delete();
        if (MainTable->CachedUpdates()) MainTable->ApplyUpdates();
        if (OnCommit) OnCommit(1);
        transaction.Commit();
    }
    if (MainTable->CachedUpdates()) MainTable->CommitUpdates();
}

void RecordEditorBase::AskBeforeClosing(const QString& question, CloseAction& action) {
    // Without a table, the right to update or cached updates, closing goes ahead with no question.
    if (!MainTable || NO_Update || !MainTable->CachedUpdates()) return;
    // Either sign of a change is enough to ask: updates waiting in the cache, or an alteration
    // reported for the current row.
    if (!MainTable->UpdatesPending() && !frame::RegistroAlterado(MainTable)) return;
    switch (MessageDlg(question, MsgDlgType::mtConfirmation, mbYesNoCancel)) {
        case mrYes:
            Grava();  // an error keeps the editor open, the row in edit
            break;
        case mrNo:
            Cancela();
            break;
        default:
            // Cancel, or any answer other than yes or no, stops the closing and leaves the row as
            // it is.
            action = CloseAction::caNone;
            break;
    }
}

// Runs the active control's exit rule on demand by taking the focus away and giving it back. For a
// data-aware edit the rule is detached first and called by hand once the text is in the field, so
// it runs once and its exception reaches the caller. For other controls onExit stays empty and
// their own handler remains attached.
void RecordEditorBase::ExecutaOnExit() {
    Control* control = ActiveControl();
    if (!control) return;
    NotifyEvent onExit;
    const bool dataAware = IsDataAwareEdit(control);
    if (dataAware) {
        onExit = std::move(control->OnExit);
        control->OnExit = nullptr;
    }
    // Used on both the normal and the error path, so the rule is attached again and the user
    // returns to the same control even when the rule fails.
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
        // Passes on the original exception, since the inner handler has already ended.
        throw;
    }
    restore();
}

}  // namespace forms
