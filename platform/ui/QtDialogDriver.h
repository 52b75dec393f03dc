#pragma once
// The dialog driver of the application: real Qt dialogs and a real modal message loop.

#include "platform/ui/Dialogs.h"

namespace platform::ui {

class QtDialogDriver : public DialogDriver {
  public:
    DialogAnswer Show(const DialogRequest& request) override;
    bool Print(PrintDialogOptions& options) override;
    void RunModal(Form& form) override;
    void SetClipboardText(const QString& text) override;
    QString ClipboardText() override;
};

// "Planilha (*.xls)|*.xls|Todos|*.*" as Qt's "Planilha (*.xls);;Todos (*.*)".
QString QtFileFilter(const QString& filter);

}  // namespace platform::ui
