/*
 * Builds a small dialog whose two buttons run separate virtual handlers, both of which just close
 * it here.
 */
#include "forms/base/TFilter.h"

#include "forms/base/EnterNavigation.h"
#include "platform/ui/Create.h"

namespace forms {

using namespace platform::ui;

TFilter::TFilter(Component* owner) : Form(owner), ToolBarFrame(this) {
    SetName(QStringLiteral("Filter"));
    SetCaption(QStringLiteral("Filter"));
    SetBorderStyle(BorderStyle::bsSingle);
    SetPosition(FormPosition::poScreenCenter);
    SetKeyPreview(true);

    B_OK = Create<SpeedButton>(this, "B_OK", ToolBar1, "&OK");
    B_Cancela = Create<SpeedButton>(this, "B_Cancela", ToolBar1, "&Cancela");

    bindClick(B_OK, this, &TFilter::B_OKClick);
    bindClick(B_Cancela, this, &TFilter::B_CancelaClick);
    bindEvent(OnKeyPress, this, &TFilter::FormKeyPress);
}

// No record is kept of which button was pressed; a descendant that needs to tell OK from Cancela
// has to do so in its overrides.
void TFilter::B_OKClick(Component*) {
    Close();
}

void TFilter::B_CancelaClick(Component*) {
    Close();
}

void TFilter::FormKeyPress(Component*, QChar& key) {
    HandleEnterKey(*this, key);
}

}  // namespace forms
