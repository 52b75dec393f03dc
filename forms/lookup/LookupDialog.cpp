/*
 * Builds a modal search dialog from the names, captions and sizes in LookupDialogParts: a tool
 * bar, a search panel and a read-only grid over Query. Menu items and a double click in the grid
 * go through the buttons, which set the modal result. ShowForResult runs the dialog and turns that
 * result into one field of the current row.
 */
#include "forms/lookup/LookupDialog.h"

#include "platform/data/Field.h"
#include "platform/ui/Create.h"

namespace forms {

using namespace platform::ui;

LookupDialog::LookupDialog(Component* owner, const LookupDialogParts& parts)
    : Form(owner), ToolBarFrame(this), DataSource1(&Query) {
    SetName(parts.formName);
    SetCaption(QStringLiteral("Pesquisa "));
    SetBorderStyle(BorderStyle::bsSizeable);
    SetPosition(FormPosition::poScreenCenter);
    SetClientWidth(560);
    SetClientHeight(380);

    // Tool-bar buttons are placed as they are created, so searchButtonFirst decides whether this
    // runs before or after OK and Cancela are made.
    auto addSearchButton = [&] {
        searchButton_ =
            Create<SpeedButton>(this, parts.searchButtonName, ToolBar1, parts.searchButtonCaption);
    };
    if (parts.searchButtonFirst) addSearchButton();
    B_OK = Create<SpeedButton>(this, "B_OK", ToolBar1, "&OK");
    B_Cancela = Create<SpeedButton>(this, "B_Cancela", ToolBar1, "&Cancela");
    if (!parts.searchButtonFirst) addSearchButton();

    Panel1 = Create<Panel>(this, "Panel1", this);
    Panel1->SetAlign(Align::alTop);
    Panel1->SetHeight(parts.searchBarHeight);
    Panel1->SetBevelOuter(BevelKind::bvNone);

    DBGrid1 = Create<platform::grid::DBGrid>(this, "DBGrid1", this);
    DBGrid1->SetAlign(Align::alClient);
    DBGrid1->SetReadOnly(true);
    DBGrid1->SetDataSource(&DataSource1);

    PopupMenu1 = Create<PopupMenu>(this, "PopupMenu1");
    Pesquisar1 =
        Create<MenuItem>(this, "Pesquisar1", PopupMenu1, parts.searchMenuCaption, ShortCut(VK_F3));
    OK1 = Create<MenuItem>(this, "OK1", PopupMenu1, "OK", ShortCut(VK_RETURN));
    Cancela1 = Create<MenuItem>(this, "Cancela1", PopupMenu1, "Cancela", ShortCut(VK_ESCAPE));
    SetPopupMenu(PopupMenu1);
    DBGrid1->SetPopupMenu(PopupMenu1);

    PopupMenu2 = Create<PopupMenu>(this, "PopupMenu2");
    // Carries Enter just as OK1 does, but in a menu that is not attached to the form or the grid
    // here, where Enter means OK.
    findItem_ = Create<MenuItem>(this, parts.findItemName, PopupMenu2, parts.findItemCaption,
                                 ShortCut(VK_RETURN));

    bindClick(B_OK, this, &LookupDialog::B_OKClick);
    bindClick(B_Cancela, this, &LookupDialog::B_CancelaClick);
    bindEvent(DBGrid1->OnDblClick, this, &LookupDialog::DBGrid1DblClick);
    bindClick(OK1, this, &LookupDialog::OK1Click);
    bindClick(Cancela1, this, &LookupDialog::Cancela1Click);
    bindClick(Pesquisar1, this, &LookupDialog::Pesquisar1Click);
}

// Takes a field number that counts from 1, so 1 reads Fields(0). Returns Null when the dialog is
// not confirmed or Query is not active. The value is read before Query closes, and Query is closed
// on the error path too before the exception goes on.
platform::core::Variant LookupDialog::ShowForResult(int resultField) {
    platform::core::Variant result = platform::core::Variant::Null();
    try {
        if (ShowModal() == mrOk && Query.Active())
            result = platform::core::Variant::FromQVariant(Query.Fields(resultField - 1).Value());
    } catch (...) {
        Query.Close();
        throw;
    }
    Query.Close();
    return result;
}

void LookupDialog::B_OKClick(Component*) {
    SetModalResult(mrOk);
}

void LookupDialog::B_CancelaClick(Component*) {
    SetModalResult(mrCancel);
}

// Clicks the button instead of setting the result itself, so the double click and the menu share
// whatever B_OK does.
void LookupDialog::DBGrid1DblClick(Component*) {
    B_OK->Click();
}

void LookupDialog::OK1Click(Component*) {
    B_OK->Click();
}

void LookupDialog::Cancela1Click(Component*) {
    B_Cancela->Click();
}

void LookupDialog::Pesquisar1Click(Component*) {
    searchButton_->Click();
}

}  // namespace forms
