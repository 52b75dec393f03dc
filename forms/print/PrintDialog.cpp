/*
 * Passes the component's stored options to the platform's print dialog and returns its answer.
 */
#include "forms/print/PrintDialog.h"

namespace forms {

PrintDialog::PrintDialog(platform::ui::Component* owner) : Component(owner) {}

bool PrintDialog::Execute() {
    return platform::ui::ExecutePrintDialog(options_);
}

}  // namespace forms
