/*
 * Creates the tool-bar area and lays it out by alignment, with the form as owner of its controls.
 */
#include "forms/base/ToolBarFrame.h"

#include "platform/ui/Create.h"
#include "platform/ui/Types.h"

namespace forms {

using namespace platform::ui;

// Panel_ToolBar has to be created first, since the other three take it as their parent; members
// are initialised in declaration order.
ToolBarFrame::ToolBarFrame(Form* form)
    : Panel_ToolBar(Create<Panel>(form, "Panel_ToolBar", form)),
      Panel_TopToolBar(Create<Panel>(form, "Panel_TopToolBar", Panel_ToolBar)),
      ToolBar1(Create<ToolBar>(form, "ToolBar1", Panel_ToolBar)),
      Bevel_Panel(Create<Bevel>(form, "Bevel_Panel", Panel_ToolBar)) {
    Panel_ToolBar->SetAlign(Align::alTop);
    Panel_ToolBar->SetHeight(44);
    Panel_ToolBar->SetBevelOuter(BevelKind::bvNone);
    Panel_ToolBar->SetColor(clWhite);

    Panel_TopToolBar->SetAlign(Align::alTop);
    Panel_TopToolBar->SetHeight(4);
    Panel_TopToolBar->SetBevelOuter(BevelKind::bvNone);
    Panel_TopToolBar->SetColor(clWhite);

    // The tool bar fills what the strip and the line leave: 44 - 4 - 2 = 38 high.
    ToolBar1->SetAlign(Align::alClient);
    ToolBar1->SetColor(clWhite);

    Bevel_Panel->SetAlign(Align::alBottom);
    Bevel_Panel->SetHeight(2);
    Bevel_Panel->SetShape(BevelShape::bsBottomLine);
}

}  // namespace forms
