#pragma once

#include "forms/lookup/LookupDialog.h"
#include "platform/core/Variant.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Containers.h"
#include "platform/ui/Edits.h"
#include "platform/ui/Menus.h"

namespace forms {

// The prepared look-up: the caller writes the dialog's Query itself (with the text parameter
// :WordSearch when WordSearch is set), chooses the column to return and calls Open. The typed
// text is bound as a pattern and never enters the SQL text.
class TF_PesquisaGlobal : public LookupDialog {
  public:
    explicit TF_PesquisaGlobal(platform::ui::Component* owner);
    QString ClassName() const override { return QStringLiteral("TF_PesquisaGlobal"); }

    platform::ui::SpeedButton* B_Pesquisa;
    platform::ui::Edit* Word_Search;
    platform::ui::Label* Label1;
    platform::ui::RadioButton* RadioButton1;
    platform::ui::RadioButton* RadioButton2;
    platform::ui::RadioButton* RadioButton3;
    platform::ui::MenuItem* Pesquisar2;

    // 1-based position of the column Open returns.
    int ResultField = 1;
    // Shows the search bar and binds :WordSearch.
    bool WordSearch = false;

    // Shows the dialog modally: column ResultField of the confirmed row, or Null when the user
    // cancels (or confirms an empty grid). The query is closed afterwards.
    platform::core::Variant Open();

    virtual void FormShow(platform::ui::Component* sender);
    virtual void B_PesquisaClick(platform::ui::Component* sender);
    virtual void DBGrid1TitleClick(platform::grid::DBGridColumn& column);
    virtual void Pesquisar2Click(platform::ui::Component* sender);

  private:
    // Binds :WordSearch to the upper-cased, trimmed text with the mode's wildcards.
    void BindWordSearch();
};

// The library-wide instance, created at start-up and freed at shut-down.
extern TF_PesquisaGlobal* F_PesquisaGlobal;

}  // namespace forms
