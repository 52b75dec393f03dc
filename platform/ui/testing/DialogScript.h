#pragma once
// Answers the dialogs and modal runs of a test in order, and records every one shown (kind,
// caption, text, buttons). A dialog the script does not expect fails the test with its text.

#include <QString>
#include <QStringList>

#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include "platform/ui/Dialogs.h"

namespace platform::ui::testing {

struct DialogRecord {
    DialogKind kind = DialogKind::MessageDlg;
    MsgDlgType type = MsgDlgType::mtCustom;
    MessageIcon icon = MessageIcon::None;
    QString caption;
    QString text;  // message or prompt; the form's name for a modal run
    QStringList buttons;
    int answer = mrNone;  // the button answered (the modal result for a modal run)
};

class DialogScript : public DialogDriver {
  public:
    // Installs itself as the dialog driver until destroyed.
    DialogScript();
    ~DialogScript() override;
    DialogScript(const DialogScript&) = delete;
    DialogScript& operator=(const DialogScript&) = delete;

    // The next dialog is of this kind (and, when given, its text contains textContains);
    // the script presses the button with this result.
    DialogScript& Answer(DialogKind kind, int result, const QString& textContains = {});
    DialogScript& AnswerMessageDlg(MsgDlgType type, int result, const QString& textContains = {});
    // The next input box or query: OK with this text, or Cancel.
    DialogScript& AnswerInput(const QString& value, bool ok = true,
                              const QString& promptContains = {});
    // The next save or open dialog: this path, or cancelled when empty.
    DialogScript& AnswerFile(DialogKind kind, const QString& path);
    DialogScript& AnswerPrint(bool ok);
    // The next modal run is of the form with this name; `during` acts on the shown form (click
    // its buttons, type...) and must end the run.
    DialogScript& DuringModal(const QString& formName, std::function<void(Form&)> during);

    const std::vector<DialogRecord>& Shown() const { return shown_; }
    int Remaining() const { return static_cast<int>(expected_.size()); }
    QString Clipboard() const { return clipboard_; }

    DialogAnswer Show(const DialogRequest& request) override;
    bool Print(PrintDialogOptions& options) override;
    void RunModal(Form& form) override;
    void SetClipboardText(const QString& text) override { clipboard_ = text; }
    QString ClipboardText() override { return clipboard_; }

  private:
    struct Expected {
        DialogKind kind;
        std::optional<MsgDlgType> type;
        QString textContains;
        int result = mrOk;
        QString value;
        QString formName;
        std::function<void(Form&)> during;
    };
    // The next expectation when it matches; otherwise the test fails and nothing is consumed.
    std::optional<Expected> Take(DialogKind kind, std::optional<MsgDlgType> type,
                                 const QString& text, const QString& name);

    DialogDriver* previous_ = nullptr;
    std::deque<Expected> expected_;
    std::vector<DialogRecord> shown_;
    QString clipboard_;
};

}  // namespace platform::ui::testing
