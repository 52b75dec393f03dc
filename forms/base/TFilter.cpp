#include "forms/base/TFilter.h"

#include "forms/base/EnterNavigation.h"

namespace forms {

using namespace platform::ui;

TFilter::TFilter(Component* owner) : Form(owner) {
    SetName(QStringLiteral("Filter"));
    SetCaption(QStringLiteral("Filter"));
    SetBorderStyle(BorderStyle::bsSingle);
    SetPosition(FormPosition::poScreenCenter);
    SetKeyPreview(true);
    const ToolBarFrame frame = BuildToolBarFrame(*this);
    Panel_ToolBar = frame.Panel_ToolBar;
    Panel_TopToolBar = frame.Panel_TopToolBar;
    ToolBar1 = frame.ToolBar1;
    Bevel_Panel = frame.Bevel_Panel;

    B_OK = AddToolButton(*this, ToolBar1, QStringLiteral("B_OK"), QStringLiteral("&OK"));
    B_Cancela =
        AddToolButton(*this, ToolBar1, QStringLiteral("B_Cancela"), QStringLiteral("&Cancela"));

    B_OK->OnClick = [this](Component* sender) { B_OKClick(sender); };
    B_Cancela->OnClick = [this](Component* sender) { B_CancelaClick(sender); };
    OnKeyPress = [this](Component* sender, QChar& key) { FormKeyPress(sender, key); };
}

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
