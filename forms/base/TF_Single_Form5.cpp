/*
 * Sets up a closable screen and binds its events to virtual handlers. Both exits meet in
 * B_SairClick: the button calls it directly, and Sair1 clicks the button. Enter goes to the shared
 * HandleEnterKey.
 */
#include "forms/base/TF_Single_Form5.h"

#include "forms/base/EnterNavigation.h"
#include "platform/ui/Application.h"
#include "platform/ui/Create.h"

namespace forms {

using namespace platform::ui;

TF_Single_Form5::TF_Single_Form5(Component* owner) : TF_Global_Form5(owner) {
    SetName(QStringLiteral("F_Single_Form5"));
    SetBorderStyle(BorderStyle::bsSizeable);
    // With key preview the form receives Enter before the focused control, which FormKeyPress
    // depends on.
    SetKeyPreview(true);

    B_Sair = Create<SpeedButton>(this, "B_Sair", ToolBar1, "&Sair", "Fechar a tela");
    PopupMenu3 = Create<PopupMenu>(this, "PopupMenu3");
    Sair1 = Create<MenuItem>(this, "Sair1", PopupMenu3, "&Sair", ShortCut(VK_ESCAPE));
    SetPopupMenu(PopupMenu3);

    // The handlers are virtual, so these member pointers reach a descendant's override without
    // binding again.
    bindEvent(OnCreate, this, &TF_Single_Form5::FormCreate);
    bindEvent(OnShow, this, &TF_Single_Form5::FormShow);
    bindEvent(OnDestroy, this, &TF_Single_Form5::FormDestroy);
    bindEvent(OnKeyPress, this, &TF_Single_Form5::FormKeyPress);
    bindClick(B_Sair, this, &TF_Single_Form5::B_SairClick);
    bindClick(Sair1, this, &TF_Single_Form5::Sair1Click);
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
