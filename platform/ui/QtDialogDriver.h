#pragma once
// The dialog driver of the application: real Qt dialogs and a real modal message loop.

#include "platform/ui/Dialogs.h"

#include <memory>

class QInputDialog;
class QMessageBox;
class QPrintDialog;
class QPrinter;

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

// The Qt dialogs the driver shows, built but not run. Every caption and button text the request
// carries is set on the dialog as it stands, so that Qt's own translations change none of them.
std::unique_ptr<QMessageBox> BuildMessageBox(const DialogRequest& request);
std::unique_ptr<QInputDialog> BuildInputDialog(const DialogRequest& request);
std::unique_ptr<QPrintDialog> BuildPrintDialog(QPrinter& printer,
                                               const PrintDialogOptions& options);

}  // namespace platform::ui
