/*
 * Turns the form layer's dialog requests into Qt dialogs, runs them and translates what the user
 * did back into a result code and a value. Show chooses the route by request kind: message kinds
 * and input kinds go through their builder functions, file kinds go straight to QFileDialog.
 * Printing and modal runs enter through Print and RunModal instead, so Show hands back a default
 * answer for those two kinds. The driver keeps no state between calls.
 */
#include "platform/ui/QtDialogDriver.h"

#include "platform/ui/Form.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QEventLoop>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>

namespace platform::ui {

// Takes the parts two by two, so "Fotos|*.png;*.jpg" becomes "Fotos (*.png *.jpg)". A last part
// without a partner is dropped, and an empty filter gives an empty string. Qt reads the patterns
// from the parentheses, which is why a description that has them already is passed on alone.
QString QtFileFilter(const QString& filter) {
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList out;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        const QString description = parts.at(i);
        QString patterns = parts.at(i + 1);
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        out << (description.contains(QLatin1Char('('))
                    ? description
                    : description + QStringLiteral(" (") + patterns + QLatin1Char(')'));
    }
    return out.join(QStringLiteral(";;"));
}

namespace {

QMessageBox::Icon QtIcon(MessageIcon icon);

}  // namespace

// The request's buttons and results are parallel lists: button i answers with result i. A button
// without a result counts as mrCancel.
std::unique_ptr<QMessageBox> BuildMessageBox(const DialogRequest& request) {
    auto box = std::make_unique<QMessageBox>(QtIcon(request.icon), request.caption, request.text);
    QList<QAbstractButton*> buttons;
    for (int i = 0; i < request.buttons.size(); ++i) {
        const int result = request.results.value(i, mrCancel);
        QMessageBox::ButtonRole role = QMessageBox::AcceptRole;
        // The role tells Qt what sort of button this is, which affects where the platform places
        // it. The answer does not depend on it.
        if (result == mrNo || result == mrCancel || result == mrAbort)
            role = QMessageBox::RejectRole;
        QPushButton* button = box->addButton(request.buttons.at(i), role);
        // ShowMessage reads this index back from the clicked button to find its result, so the
        // property name must be the same in both places.
        button->setProperty("requestIndex", i);
        buttons << button;
        if (i == request.defaultButton) box->setDefaultButton(button);
    }
    // Esc answers as the Cancel button, else the only button, else not at all.
    const int cancelIndex = static_cast<int>(request.results.indexOf(mrCancel));
    if (cancelIndex >= 0) {
        box->setEscapeButton(buttons.at(cancelIndex));
    } else if (buttons.size() == 1) {
        box->setEscapeButton(buttons.first());
    }
    return box;
}

// The first button text goes to OK and the second to Cancel; a text the request leaves out keeps
// Qt's default.
std::unique_ptr<QInputDialog> BuildInputDialog(const DialogRequest& request) {
    auto dialog = std::make_unique<QInputDialog>();
    dialog->setWindowTitle(request.caption);
    dialog->setLabelText(request.text);
    dialog->setTextValue(request.value);
    dialog->setInputMode(QInputDialog::TextInput);
    if (request.buttons.size() > 0) dialog->setOkButtonText(request.buttons.at(0));
    if (request.buttons.size() > 1) dialog->setCancelButtonText(request.buttons.at(1));
    return dialog;
}

std::unique_ptr<QPrintDialog> BuildPrintDialog(QPrinter& printer,
                                               const PrintDialogOptions& options) {
    // The dialog works on the caller's printer and stores the user's choices there, so the printer
    // must outlive the dialog.
    auto dialog = std::make_unique<QPrintDialog>(&printer);
    dialog->setMinMax(options.minPage, options.maxPage);
    dialog->setFromTo(options.fromPage, options.toPage);
    if (options.allowPageRange) dialog->setOption(QAbstractPrintDialog::PrintPageRange, true);
    return dialog;
}

namespace {

QMessageBox::Icon QtIcon(MessageIcon icon) {
    switch (icon) {
        case MessageIcon::Error:
            return QMessageBox::Critical;
        case MessageIcon::Question:
            return QMessageBox::Question;
        case MessageIcon::Warning:
            return QMessageBox::Warning;
        case MessageIcon::Information:
            return QMessageBox::Information;
        case MessageIcon::None:
            break;
    }
    return QMessageBox::NoIcon;
}

DialogAnswer ShowMessage(const DialogRequest& request) {
    const std::unique_ptr<QMessageBox> box = BuildMessageBox(request);
    box->exec();
    const QAbstractButton* clicked = box->clickedButton();
    // With buttons for mrYes and mrNo, clicking the second gives index 1 and so result 7. When no
    // button was clicked the index is -1 and the answer is mrCancel.
    const int index = clicked ? clicked->property("requestIndex").toInt() : -1;
    DialogAnswer answer;
    answer.result = index >= 0 ? request.results.value(index, mrCancel) : mrCancel;
    return answer;
}

}  // namespace

DialogAnswer QtDialogDriver::Show(const DialogRequest& request) {
    DialogAnswer answer;
    switch (request.kind) {
        case DialogKind::MessageDlg:
        case DialogKind::ShowMessage:
        case DialogKind::MessageBox:
        case DialogKind::SystemMessageBox:
            return ShowMessage(request);
        case DialogKind::InputBox:
        case DialogKind::InputQuery: {
            const std::unique_ptr<QInputDialog> dialog = BuildInputDialog(request);
            const bool ok = dialog->exec() == QDialog::Accepted;
            // The text is returned after a cancel too, so callers must look at the result before
            // using the value.
            answer.value = dialog->textValue();
            answer.result = ok ? mrOk : mrCancel;
            return answer;
        }
        case DialogKind::SaveFile:
        case DialogKind::OpenFile: {
            QString start = request.initialDir;
            // A folder "C:/dados" and a name "a.xls" start the dialog at "C:/dados/a.xls"; without
            // a folder the name stands alone.
            if (!request.value.isEmpty())
                start = start.isEmpty() ? request.value : start + QLatin1Char('/') + request.value;
            const QString filter = QtFileFilter(request.filter);
            answer.value =
                request.kind == DialogKind::SaveFile
                    ? QFileDialog::getSaveFileName(nullptr, request.caption, start, filter)
                    : QFileDialog::getOpenFileName(nullptr, request.caption, start, filter);
            // Qt returns an empty path when the user cancels, so emptiness is the only sign of it.
            answer.result = answer.value.isEmpty() ? mrCancel : mrOk;
            return answer;
        }
        case DialogKind::Print:
        case DialogKind::Modal:
            break;
    }
    return answer;
}

bool QtDialogDriver::Print(PrintDialogOptions& options) {
    QPrinter printer;
    const std::unique_ptr<QPrintDialog> dialog = BuildPrintDialog(printer, options);
    // A cancelled dialog leaves the caller's options untouched. After acceptance the page numbers
    // are overwritten only if a range was chosen; otherwise they keep the values passed in.
    if (dialog->exec() != QDialog::Accepted) return false;
    options.pageRangeChosen = printer.printRange() == QPrinter::PageRange;
    if (options.pageRangeChosen) {
        options.fromPage = printer.fromPage();
        options.toPage = printer.toPage();
    }
    options.copies = printer.copyCount();
    return true;
}

// The form is asked first, so a run that has already ended does not wait for an event.
// WaitForMoreEvents then sleeps until something arrives, which keeps the loop from using the
// processor while idle.
void QtDialogDriver::RunModal(Form& form) {
    while (!form.ModalStep()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

void QtDialogDriver::SetClipboardText(const QString& text) {
    // Without a clipboard the text is dropped, and ClipboardText returns an empty string.
    if (QClipboard* clipboard = QGuiApplication::clipboard()) clipboard->setText(text);
}

QString QtDialogDriver::ClipboardText() {
    QClipboard* clipboard = QGuiApplication::clipboard();
    return clipboard ? clipboard->text() : QString();
}

}  // namespace platform::ui
