#pragma once

#include "forms/base/ToolBarFrame.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Form.h"

namespace forms {

// Base of the small OK/Cancel confirmation dialogs: Enter moves to the next field; both
// tool-bar buttons close the dialog.
class TFilter : public platform::ui::Form, public ToolBarFrame {
  public:
    explicit TFilter(platform::ui::Component* owner);
    QString ClassName() const override { return QStringLiteral("TFilter"); }

    platform::ui::SpeedButton* B_OK;
    platform::ui::SpeedButton* B_Cancela;

    virtual void B_OKClick(platform::ui::Component* sender);
    virtual void B_CancelaClick(platform::ui::Component* sender);
    virtual void FormKeyPress(platform::ui::Component* sender, QChar& key);
};

}  // namespace forms
