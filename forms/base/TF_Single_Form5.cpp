#include "forms/base/TF_Single_Form5.h"

#include "forms/base/EnterNavigation.h"
#include "platform/ui/Application.h"

namespace forms {

using namespace platform::ui;

TF_Single_Form5::TF_Single_Form5(Component* owner) : TF_Global_Form5(owner) {
    SetName(QStringLiteral("F_Single_Form5"));
    SetBorderStyle(BorderStyle::bsSizeable);
    SetKeyPreview(true);

    B_Sair = new SpeedButton(this);
    B_Sair->SetName(QStringLiteral("B_Sair"));
    B_Sair->SetParent(ToolBar1);
    B_Sair->SetCaption(QStringLiteral("&Sair"));
    B_Sair->SetHint(QStringLiteral("Fechar a tela"));

    PopupMenu3 = new PopupMenu(this);
    PopupMenu3->SetName(QStringLiteral("PopupMenu3"));
    Sair1 = new MenuItem(this);
    Sair1->SetName(QStringLiteral("Sair1"));
    Sair1->SetCaption(QStringLiteral("&Sair"));
    Sair1->SetShortCut(ShortCut(VK_ESCAPE));
    PopupMenu3->Add(Sair1);
    SetPopupMenu(PopupMenu3);

    OnCreate = [this](Component* sender) { FormCreate(sender); };
    OnShow = [this](Component* sender) { FormShow(sender); };
    OnDestroy = [this](Component* sender) { FormDestroy(sender); };
    OnKeyPress = [this](Component* sender, QChar& key) { FormKeyPress(sender, key); };
    B_Sair->OnClick = [this](Component* sender) { B_SairClick(sender); };
    Sair1->OnClick = [this](Component* sender) { Sair1Click(sender); };
}

void TF_Single_Form5::FormCreate(Component*) {
    Application().ProcessMessages();
}

void TF_Single_Form5::FormShow(Component*) {}

void TF_Single_Form5::FormDestroy(Component*) {}

void TF_Single_Form5::FormKeyPress(Component*, QChar& key) {
    HandleEnterKey(*this, key);
}

void TF_Single_Form5::B_SairClick(Component*) {
    Close();
}

void TF_Single_Form5::Sair1Click(Component*) {
    // Esc runs whatever a descendant bound to B_Sair.
    B_Sair->Click();
}

}  // namespace forms
