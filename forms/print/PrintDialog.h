#pragma once

#include "platform/ui/Component.h"
#include "platform/ui/Dialogs.h"

namespace forms {

// The platform's print dialog as a component of a form: asks for the printer, the copies
// and (when allowed) a page range.
class PrintDialog : public platform::ui::Component {
  public:
    explicit PrintDialog(platform::ui::Component* owner);
    QString ClassName() const override { return QStringLiteral("TPrintDialog"); }

    platform::ui::PrintDialogOptions& Options() { return options_; }
    const platform::ui::PrintDialogOptions& Options() const { return options_; }
    // poPageNums: the user may choose a page range.
    bool AllowPageRange() const { return options_.allowPageRange; }
    void SetAllowPageRange(bool allow) { options_.allowPageRange = allow; }

    // Shows the dialog; false when the user cancels it.
    bool Execute();

  private:
    platform::ui::PrintDialogOptions options_;
};

}  // namespace forms
