#pragma once

#include "forms/base/ToolBarFrame.h"
#include "frame/datamodule/LibraryQuery.h"
#include "platform/core/Variant.h"
#include "platform/data/DataSource.h"
#include "platform/grid/DBGrid.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Containers.h"
#include "platform/ui/Form.h"
#include "platform/ui/Menus.h"

#include <QString>

namespace forms {

// What sets one look-up dialog's shell apart from another's.
struct LookupDialogParts {
    QString formName;
    QString searchButtonName;  // "B_Pesquisa", "B_Localiza"
    QString searchButtonCaption;
    bool searchButtonFirst = false;  // before OK and Cancela on the tool bar, else after them
    QString searchMenuCaption;       // Pesquisar1, the F3 item
    QString findItemName;            // the Enter item of the search bar's menu
    QString findItemCaption;
    int searchBarHeight = 40;
};

// The shell of the look-up dialogs: the tool bar with OK, Cancela and the search button, the
// search bar (Panel1, which the dialog fills), the grid over Query, the pop-up menu with
// Pesquisar1 (F3), OK1 (Enter) and Cancela1 (Esc) on the form and the grid, and the search
// bar's menu PopupMenu2 with one Enter item. A double click on the grid confirms. The dialog
// binds its own search, title click and Enter item.
class LookupDialog : public platform::ui::Form, public ToolBarFrame {
  public:
    LookupDialog(platform::ui::Component* owner, const LookupDialogParts& parts);

    frame::LibraryQuery Query{QStringLiteral("Query")};
    platform::data::DataSource DataSource1;
    platform::ui::SpeedButton* B_OK;
    platform::ui::SpeedButton* B_Cancela;
    platform::ui::Panel* Panel1;
    platform::grid::DBGrid* DBGrid1;
    platform::ui::PopupMenu* PopupMenu1;
    platform::ui::MenuItem* Pesquisar1;
    platform::ui::MenuItem* OK1;
    platform::ui::MenuItem* Cancela1;
    platform::ui::PopupMenu* PopupMenu2;

    virtual void B_OKClick(platform::ui::Component* sender);
    virtual void B_CancelaClick(platform::ui::Component* sender);
    virtual void DBGrid1DblClick(platform::ui::Component* sender);
    virtual void OK1Click(platform::ui::Component* sender);
    virtual void Cancela1Click(platform::ui::Component* sender);
    virtual void Pesquisar1Click(platform::ui::Component* sender);

  protected:
    // The dialog's search button (B_Pesquisa or B_Localiza) and the search bar's Enter item.
    platform::ui::SpeedButton* SearchButton() const { return searchButton_; }
    platform::ui::MenuItem* FindItem() const { return findItem_; }
    // Shows the dialog modally: column `resultField` (1-based) of the row the user confirms,
    // Null when the user cancels or confirms an empty grid. The query is closed afterwards,
    // also when the run fails.
    platform::core::Variant ShowForResult(int resultField);

  private:
    platform::ui::SpeedButton* searchButton_ = nullptr;
    platform::ui::MenuItem* findItem_ = nullptr;
};

}  // namespace forms
