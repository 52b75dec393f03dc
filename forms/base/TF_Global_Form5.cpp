#include "forms/base/TF_Global_Form5.h"

#include "platform/ui/Types.h"

namespace forms {

using namespace platform::ui;

SpeedButton* AddToolButton(Form& form, ToolBar* bar, const QString& name, const QString& caption) {
    auto* button = new SpeedButton(&form);
    button->SetName(name);
    button->SetParent(bar);
    button->SetCaption(caption);
    return button;
}

MenuItem* AddMenuItem(Form& form, PopupMenu* menu, const QString& name, const QString& caption,
                      ShortCutValue shortCut) {
    auto* item = new MenuItem(&form);
    item->SetName(name);
    item->SetCaption(caption);
    item->SetShortCut(shortCut);
    menu->Add(item);
    return item;
}

ToolBarFrame BuildToolBarFrame(Form& form) {
    ToolBarFrame frame{};
    frame.Panel_ToolBar = new Panel(&form);
    frame.Panel_ToolBar->SetName(QStringLiteral("Panel_ToolBar"));
    frame.Panel_ToolBar->SetParent(&form);
    frame.Panel_ToolBar->SetAlign(Align::alTop);
    frame.Panel_ToolBar->SetHeight(44);
    frame.Panel_ToolBar->SetBevelOuter(BevelKind::bvNone);
    frame.Panel_ToolBar->SetColor(clWhite);

    frame.Panel_TopToolBar = new Panel(&form);
    frame.Panel_TopToolBar->SetName(QStringLiteral("Panel_TopToolBar"));
    frame.Panel_TopToolBar->SetParent(frame.Panel_ToolBar);
    frame.Panel_TopToolBar->SetAlign(Align::alTop);
    frame.Panel_TopToolBar->SetHeight(4);
    frame.Panel_TopToolBar->SetBevelOuter(BevelKind::bvNone);
    frame.Panel_TopToolBar->SetColor(clWhite);

    frame.ToolBar1 = new ToolBar(&form);
    frame.ToolBar1->SetName(QStringLiteral("ToolBar1"));
    frame.ToolBar1->SetParent(frame.Panel_ToolBar);
    frame.ToolBar1->SetAlign(Align::alClient);
    frame.ToolBar1->SetColor(clWhite);

    frame.Bevel_Panel = new Bevel(&form);
    frame.Bevel_Panel->SetName(QStringLiteral("Bevel_Panel"));
    frame.Bevel_Panel->SetParent(frame.Panel_ToolBar);
    frame.Bevel_Panel->SetAlign(Align::alBottom);
    frame.Bevel_Panel->SetHeight(2);
    frame.Bevel_Panel->SetShape(BevelShape::bsBottomLine);
    return frame;
}

TF_Global_Form5::TF_Global_Form5(Component* owner) : Form(owner) {
    SetName(QStringLiteral("F_Global_Form5"));
    SetCaption(QStringLiteral("<Inserir um Título>"));
    SetBorderStyle(BorderStyle::bsSingle);
    SetPosition(FormPosition::poScreenCenter);
    const ToolBarFrame frame = BuildToolBarFrame(*this);
    Panel_ToolBar = frame.Panel_ToolBar;
    Panel_TopToolBar = frame.Panel_TopToolBar;
    ToolBar1 = frame.ToolBar1;
    Bevel_Panel = frame.Bevel_Panel;

    Panel_Separator_1 = new Panel(this);
    Panel_Separator_1->SetName(QStringLiteral("Panel_Separator_1"));
    Panel_Separator_1->SetParent(ToolBar1);
    Panel_Separator_1->SetWidth(8);
    Panel_Separator_1->SetBevelOuter(BevelKind::bvNone);
    Panel_Separator_1->SetColor(clWhite);
    Panel_Separator_1->SetTabStop(false);
}

}  // namespace forms
