/*
 * Builds the common screen frame; ToolBarFrame comes after Form in the initialisation because it
 * creates its controls on the form, and ToolBar1 therefore exists when the spacer is added.
 */
#include "forms/base/TF_Global_Form5.h"

#include "platform/ui/Create.h"
#include "platform/ui/Types.h"

namespace forms {

using namespace platform::ui;

TF_Global_Form5::TF_Global_Form5(Component* owner) : Form(owner), ToolBarFrame(this) {
    SetName(QStringLiteral("F_Global_Form5"));
    SetCaption(QStringLiteral("<Inserir um Título>"));
    SetBorderStyle(BorderStyle::bsSingle);
    SetPosition(FormPosition::poScreenCenter);

    Panel_Separator_1 = Create<Panel>(this, "Panel_Separator_1", ToolBar1);
    Panel_Separator_1->SetWidth(8);
    Panel_Separator_1->SetBevelOuter(BevelKind::bvNone);
    Panel_Separator_1->SetColor(clWhite);
    Panel_Separator_1->SetTabStop(false);
}

}  // namespace forms
