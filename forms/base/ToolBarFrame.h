#pragma once

#include "platform/ui/Containers.h"
#include "platform/ui/Form.h"

namespace forms {

// The white tool-bar area at the top of the library's screens: a top strip, the tool bar and a
// line along its bottom. A form carries it by deriving from it after Form and building it in
// its constructor (`: Form(owner), ToolBarFrame(this)`); its buttons go on ToolBar1.
class ToolBarFrame {
  public:
    explicit ToolBarFrame(platform::ui::Form* form);

    platform::ui::Panel* Panel_ToolBar;
    platform::ui::Panel* Panel_TopToolBar;
    platform::ui::ToolBar* ToolBar1;
    platform::ui::Bevel* Bevel_Panel;
};

}  // namespace forms
