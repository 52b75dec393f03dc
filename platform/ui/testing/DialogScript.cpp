/*
 * Plays the user for a test's dialogs from a queue prepared in advance. The test fills expected_
 * through the chainable calls; the code under test then reaches Show, Print or RunModal, which
 * take the front entry through Take and add a record to shown_. A mismatch is reported as a
 * GoogleTest failure without throwing, and the caller still gets an answer, so the code under test
 * runs on. Entries left in the queue at destruction are failures too.
 */
#include "platform/ui/testing/DialogScript.h"

#include "platform/ui/Form.h"

#include <gtest/gtest.h>

namespace platform::ui::testing {

namespace {

std::string Describe(DialogKind kind, const QString& caption, const QString& text) {
    return (DialogKindName(kind) + QStringLiteral(" \"") + caption + QStringLiteral("\": ") + text)
        .toStdString();
}

}  // namespace

// Keeps the driver that was active before, for the destructor to put back. Scripts that overlap
// must therefore be destroyed in reverse order of their creation.
DialogScript::DialogScript() : previous_(SetDialogDriver(this)) {}

DialogScript::~DialogScript() {
    SetDialogDriver(previous_);
    for (const Expected& e : expected_) {
        ADD_FAILURE() << "scripted " << DialogKindName(e.kind).toStdString() << " never shown"
                      << (e.textContains.isEmpty() ? std::string()
                                                   : " (\"" + e.textContains.toStdString() + "\")")
                      << (e.formName.isEmpty() ? std::string()
                                               : " (form " + e.formName.toStdString() + ")");
    }
}

// The message type stays unset here, so a MessageDlg of whatever type satisfies the entry.
DialogScript& DialogScript::Answer(DialogKind kind, int result, const QString& textContains) {
    expected_.push_back({kind, std::nullopt, textContains, result, {}, {}, {}});
    return *this;
}

DialogScript& DialogScript::AnswerMessageDlg(MsgDlgType type, int result,
                                             const QString& textContains) {
    expected_.push_back({DialogKind::MessageDlg, type, textContains, result, {}, {}, {}});
    return *this;
}

DialogScript& DialogScript::AnswerInput(const QString& value, bool ok,
                                        const QString& promptContains) {
    // Either input kind matches; the kind is checked loosely in Take.
    expected_.push_back(
        {DialogKind::InputBox, std::nullopt, promptContains, ok ? mrOk : mrCancel, value, {}, {}});
    return *this;
}

// The path decides the result as well: an empty one is queued as mrCancel, another as mrOk.
DialogScript& DialogScript::AnswerFile(DialogKind kind, const QString& path) {
    expected_.push_back({kind, std::nullopt, {}, path.isEmpty() ? mrCancel : mrOk, path, {}, {}});
    return *this;
}

DialogScript& DialogScript::AnswerPrint(bool ok) {
    expected_.push_back({DialogKind::Print, std::nullopt, {}, ok ? mrOk : mrCancel, {}, {}, {}});
    return *this;
}

DialogScript& DialogScript::DuringModal(const QString& formName,
                                        std::function<void(Form&)> during) {
    expected_.push_back(
        {DialogKind::Modal, std::nullopt, {}, mrNone, {}, formName, std::move(during)});
    return *this;
}

// Because a mismatch leaves the entry at the front, one surprising dialog does not shift the rest
// of the script: the next dialog is compared with the same entry.
std::optional<DialogScript::Expected> DialogScript::Take(DialogKind kind,
                                                         std::optional<MsgDlgType> type,
                                                         const QString& text, const QString& name) {
    if (expected_.empty()) {
        ADD_FAILURE() << "unexpected " << DialogKindName(kind).toStdString() << ": "
                      << text.toStdString() << name.toStdString();
        return std::nullopt;
    }
    const Expected& next = expected_.front();
    const bool inputs =
        (next.kind == DialogKind::InputBox || next.kind == DialogKind::InputQuery) &&
        (kind == DialogKind::InputBox || kind == DialogKind::InputQuery);
    const bool kindOk = next.kind == kind || inputs;
    // An entry with a type matches only a MessageDlg request, as Show passes no type for the other
    // kinds.
    const bool typeOk = !next.type || next.type == type;
    const bool textOk = next.textContains.isEmpty() || text.contains(next.textContains);
    // Form names are compared without regard to case, while the text test above is case-sensitive.
    const bool nameOk =
        next.formName.isEmpty() || next.formName.compare(name, Qt::CaseInsensitive) == 0;
    if (!kindOk || !typeOk || !textOk || !nameOk) {
        ADD_FAILURE() << "expected " << DialogKindName(next.kind).toStdString()
                      << (next.textContains.isEmpty()
                              ? std::string()
                              : " with \"" + next.textContains.toStdString() + "\"")
                      << (next.formName.isEmpty() ? std::string()
                                                  : " of form " + next.formName.toStdString())
                      << ", but got " << DialogKindName(kind).toStdString() << ": "
                      << text.toStdString() << name.toStdString();
        return std::nullopt;
    }
    // The copy must be made before the pop, because next refers to the element being removed.
    Expected taken = next;
    expected_.pop_front();
    return taken;
}

DialogAnswer DialogScript::Show(const DialogRequest& request) {
    std::optional<MsgDlgType> type;
    if (request.kind == DialogKind::MessageDlg) type = request.type;
    std::optional<Expected> e = Take(request.kind, type, request.text, QString());
    DialogAnswer answer;
    if (e) {
        answer.result = e->result;
        answer.value = e->value;
        const bool isMessage =
            request.kind == DialogKind::MessageDlg || request.kind == DialogKind::ShowMessage ||
            request.kind == DialogKind::MessageBox || request.kind == DialogKind::SystemMessageBox;
        // Only message dialogs list their results, so input and file answers are not checked. A
        // result without a button fails the test but is still returned.
        if (isMessage && !request.results.contains(e->result)) {
            ADD_FAILURE() << "the script answers " << e->result
                          << " but the dialog has no such button: "
                          << Describe(request.kind, request.caption, request.text) << " ["
                          << request.buttons.join(QLatin1Char(',')).toStdString() << "]";
        }
    } else {
        // Unscripted: the answer that changes least (Cancel, else No, else the first button).
        answer.result = request.results.contains(mrCancel) ? mrCancel
                        : request.results.contains(mrNo)   ? mrNo
                                                           : request.results.value(0, mrCancel);
        answer.value.clear();
    }
    // Recorded once the answer is settled, so unscripted dialogs appear in Shown() too, with the
    // fallback they received.
    shown_.push_back({request.kind, request.type, request.icon, request.caption, request.text,
                      request.buttons, answer.result});
    return answer;
}

// The options are left as the caller set them: a scripted print confirms or cancels but chooses no
// pages or copies. An unexpected print counts as cancelled.
bool DialogScript::Print(PrintDialogOptions& /*options*/) {
    std::optional<Expected> e = Take(DialogKind::Print, std::nullopt, QString(), QString());
    const bool ok = e && e->result == mrOk;
    shown_.push_back({DialogKind::Print,
                      MsgDlgType::mtCustom,
                      MessageIcon::None,
                      QString(),
                      QString(),
                      {},
                      ok ? mrOk : mrCancel});
    return ok;
}

void DialogScript::RunModal(Form& form) {
    // The record is added before the step runs, so the form comes ahead of the dialogs it opens.
    // Its position is kept rather than a reference, since those dialogs append to shown_ and may
    // move its elements.
    const size_t index = shown_.size();
    shown_.push_back({DialogKind::Modal,
                      MsgDlgType::mtCustom,
                      MessageIcon::None,
                      form.Caption(),
                      form.Name(),
                      {},
                      mrNone});
    // The entry leaves the queue before its step runs, so dialogs opened by the step meet the
    // entries that follow it.
    std::optional<Expected> e = Take(DialogKind::Modal, std::nullopt, QString(), form.Name());
    if (e && e->during) {
        // An exception from the step becomes a test failure here, so the form is still closed
        // below and its record completed.
        try {
            e->during(form);
        } catch (const std::exception& error) {
            ADD_FAILURE() << "the script step of form " << form.Name().toStdString()
                          << " raised: " << error.what();
        } catch (...) {
            ADD_FAILURE() << "the script step of form " << form.Name().toStdString() << " raised";
        }
    }
    // A form still open is ended with mrCancel, and the second ModalStep lets it act on that
    // result. When Take found no match it has already reported a failure, so no second one is
    // added.
    if (!form.ModalStep()) {
        if (e)
            ADD_FAILURE() << "modal form " << form.Name().toStdString()
                          << " was still open after its script step";
        form.SetModalResult(mrCancel);
        form.ModalStep();
    }
    shown_[index].answer = form.ModalResult();
}

}  // namespace platform::ui::testing
