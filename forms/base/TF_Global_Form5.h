#pragma once

#include "platform/ui/Buttons.h"
#include "platform/ui/Containers.h"
#include "platform/ui/Form.h"
#include "platform/ui/Menus.h"

namespace forms {

// The visual frame of the library's screens: a white tool-bar area at the top (a top strip,
// the tool bar with a spacer panel, and a line along its bottom).
class TF_Global_Form5 : public platform::ui::Form {
  public:
    explicit TF_Global_Form5(platform::ui::Component* owner);
    QString ClassName() const override { return QStringLiteral("TF_Global_Form5"); }

    platform::ui::Panel* Panel_ToolBar;
    platform::ui::Panel* Panel_TopToolBar;
    platform::ui::ToolBar* ToolBar1;
    platform::ui::Panel* Panel_Separator_1;
    platform::ui::Bevel* Bevel_Panel;
};

// Builds the same white tool-bar frame on any form (the dialog base carries it too).
struct ToolBarFrame {
    platform::ui::Panel* Panel_ToolBar;
    platform::ui::Panel* Panel_TopToolBar;
    platform::ui::ToolBar* ToolBar1;
    platform::ui::Bevel* Bevel_Panel;
};
ToolBarFrame BuildToolBarFrame(platform::ui::Form& form);
// A named speed button on a form's tool bar, and a named item of one of its pop-up menus.
platform::ui::SpeedButton* AddToolButton(platform::ui::Form& form, platform::ui::ToolBar* bar,
                                         const QString& name, const QString& caption);
platform::ui::MenuItem* AddMenuItem(platform::ui::Form& form, platform::ui::PopupMenu* menu,
                                    const QString& name, const QString& caption,
                                    platform::ui::ShortCutValue shortCut);

}  // namespace forms
