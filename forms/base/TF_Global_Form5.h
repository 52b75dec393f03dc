#pragma once

#include "forms/base/ToolBarFrame.h"
#include "platform/ui/Containers.h"
#include "platform/ui/Form.h"

namespace forms {

// The visual frame of the library's screens: a white tool-bar area at the top (a top strip,
// the tool bar with a spacer panel, and a line along its bottom).
class TF_Global_Form5 : public platform::ui::Form, public ToolBarFrame {
  public:
    explicit TF_Global_Form5(platform::ui::Component* owner);
    QString ClassName() const override { return QStringLiteral("TF_Global_Form5"); }

    platform::ui::Panel* Panel_Separator_1;
};

}  // namespace forms
