/*
 * Each dialog function builds a DialogRequest with kind, texts and buttons, passes it to the
 * current driver and turns the DialogAnswer into its own return type. Printing and the clipboard
 * skip the request and go straight to the driver. Two function-local statics are the shared state:
 * the installed driver pointer and the message texts. Both are read anew on every call, so a new
 * driver or language takes effect with the next dialog, not one already open.
 */
#include "platform/ui/Dialogs.h"

#include "platform/ui/Application.h"
#include "platform/ui/QtDialogDriver.h"

namespace platform::ui {

namespace {

// Returns a reference to the pointer so SetDialogDriver can assign through it. Null means no
// driver is installed. The driver is not owned or deleted here, so whoever installs it must keep
// it alive until another one, or nullptr, replaces it.
DialogDriver*& InstalledDriver() {
    static DialogDriver* driver = nullptr;
    return driver;
}

// Starts with the English defaults from MessageDlgTexts and lives as long as the program.
MessageDlgTexts& Texts() {
    static MessageDlgTexts texts;
    return texts;
}

// Keeps the two lists parallel: results[i] belongs to buttons[i]. Adding to one list alone would
// shift the results of the buttons after it.
void AddButton(DialogRequest& request, const QString& text, int result) {
    request.buttons << text;
    request.results << result;
}

// The operating system's message box buttons and icon from MB_* flags.
DialogRequest MessageBoxRequest(DialogKind kind, const QString& text, const QString& caption,
                                unsigned flags) {
    // The flags hold three independent four-bit fields: buttons in 0xF, icon in 0xF0, default
    // button in 0xF00. For example 0x124 gives MB_YESNO, the question icon and default index 1,
    // which is the "&Não" button. Bits above 0xFFF are ignored.
    DialogRequest request;
    request.kind = kind;
    request.caption = caption;
    request.text = text;
    switch (flags & 0xF) {
        case MB_OKCANCEL:
            AddButton(request, QStringLiteral("OK"), IDOK);
            AddButton(request, QStringLiteral("Cancelar"), IDCANCEL);
            break;
        case MB_ABORTRETRYIGNORE:
            AddButton(request, QStringLiteral("&Anular"), IDABORT);
            AddButton(request, QStringLiteral("&Repetir"), IDRETRY);
            AddButton(request, QStringLiteral("&Ignorar"), IDIGNORE);
            break;
        case MB_YESNOCANCEL:
            AddButton(request, QStringLiteral("&Sim"), IDYES);
            AddButton(request, QStringLiteral("&Não"), IDNO);
            AddButton(request, QStringLiteral("Cancelar"), IDCANCEL);
            break;
        case MB_YESNO:
            AddButton(request, QStringLiteral("&Sim"), IDYES);
            AddButton(request, QStringLiteral("&Não"), IDNO);
            break;
        case MB_RETRYCANCEL:
            AddButton(request, QStringLiteral("&Repetir"), IDRETRY);
            AddButton(request, QStringLiteral("Cancelar"), IDCANCEL);
            break;
        // MB_OK lands here, and so does any button value without a case, so the request has at
        // least one button.
        default:
            AddButton(request, QStringLiteral("OK"), IDOK);
            break;
    }
    switch (flags & 0xF0) {
        case MB_ICONERROR:
            request.icon = MessageIcon::Error;
            break;
        case MB_ICONQUESTION:
            request.icon = MessageIcon::Question;
            break;
        case MB_ICONWARNING:
            request.icon = MessageIcon::Warning;
            break;
        case MB_ICONINFORMATION:
            request.icon = MessageIcon::Information;
            break;
        // An icon value without a case leaves MessageIcon::None from the request's initialiser.
        default:
            break;
    }
    // Shifting turns MB_DEFBUTTON3 (0x200) into index 2. With MB_YESNO there are two buttons, so 2
    // is out of range and the first button becomes the default.
    const int defaultIndex = static_cast<int>((flags & 0xF00) >> 8);
    request.defaultButton = defaultIndex < request.buttons.size() ? defaultIndex : 0;
    return request;
}

}  // namespace

// The switch has no default, so compilers that check enum switches can point out a new kind
// without a name. A value outside the enum gives a null string.
QString DialogKindName(DialogKind kind) {
    switch (kind) {
        case DialogKind::MessageDlg:
            return QStringLiteral("MessageDlg");
        case DialogKind::ShowMessage:
            return QStringLiteral("ShowMessage");
        case DialogKind::MessageBox:
            return QStringLiteral("MessageBox");
        case DialogKind::SystemMessageBox:
            return QStringLiteral("SystemMessageBox");
        case DialogKind::InputBox:
            return QStringLiteral("InputBox");
        case DialogKind::InputQuery:
            return QStringLiteral("InputQuery");
        case DialogKind::SaveFile:
            return QStringLiteral("SaveFile");
        case DialogKind::OpenFile:
            return QStringLiteral("OpenFile");
        case DialogKind::Print:
            return QStringLiteral("Print");
        case DialogKind::Modal:
            return QStringLiteral("Modal");
    }
    return QString();
}

// The Qt driver is constructed on the first call made while nothing is installed. If a script is
// installed before any dialog runs, it isn't created until it is needed.
DialogDriver& CurrentDialogDriver() {
    if (DialogDriver* driver = InstalledDriver()) return *driver;
    static QtDialogDriver qtDriver;
    return qtDriver;
}

// The return value is the pointer that was installed, so it is nullptr when the Qt driver was in
// use. Passing it back later restores the earlier state in either case.
DialogDriver* SetDialogDriver(DialogDriver* driver) {
    DialogDriver* previous = InstalledDriver();
    InstalledDriver() = driver;
    return previous;
}

// This is a reference to the live texts, so a caller that keeps it sees later SetMessageDlgTexts
// changes.
const MessageDlgTexts& CurrentMessageDlgTexts() {
    return Texts();
}
void SetMessageDlgTexts(const MessageDlgTexts& texts) {
    Texts() = texts;
}

// The type picks caption and icon, the bit set picks the buttons. Button order comes from the
// sequence of tests below, not from how the caller combined the bits: mbCancel | mbYes | mbNo is
// 11 and gives Yes, No, Cancel. The default button stays at index 0.
int MessageDlg(const QString& message, MsgDlgType type, MsgDlgButtons buttons,
               int /*helpContext*/) {
    const MessageDlgTexts& t = Texts();
    DialogRequest request;
    request.kind = DialogKind::MessageDlg;
    request.type = type;
    request.text = message;
    switch (type) {
        case MsgDlgType::mtWarning:
            request.caption = t.warning;
            request.icon = MessageIcon::Warning;
            break;
        case MsgDlgType::mtError:
            request.caption = t.error;
            request.icon = MessageIcon::Error;
            break;
        case MsgDlgType::mtInformation:
            request.caption = t.information;
            request.icon = MessageIcon::Information;
            break;
        case MsgDlgType::mtConfirmation:
            request.caption = t.confirm;
            request.icon = MessageIcon::Question;
            break;
        // A custom dialog has no caption text of its own, so it takes the application's title and
        // keeps MessageIcon::None.
        case MsgDlgType::mtCustom:
            request.caption = Application().Title();
            break;
    }
    // Buttons in the original platform's order.
    if (buttons & mbYes) AddButton(request, t.yes, mrYes);
    if (buttons & mbNo) AddButton(request, t.no, mrNo);
    if (buttons & mbOK) AddButton(request, t.ok, mrOk);
    if (buttons & mbCancel) AddButton(request, t.cancel, mrCancel);
    if (buttons & mbAbort) AddButton(request, t.abort, mrAbort);
    if (buttons & mbRetry) AddButton(request, t.retry, mrRetry);
    if (buttons & mbIgnore) AddButton(request, t.ignore, mrIgnore);
    if (buttons & mbAll) AddButton(request, t.all, mrAll);
    if (buttons & mbNoToAll) AddButton(request, t.noToAll, mrNoToAll);
    if (buttons & mbYesToAll) AddButton(request, t.yesToAll, mrYesToAll);
    if (buttons & mbHelp) AddButton(request, t.help, mrNone);
    // With no known bit set, for example buttons = 0, a single OK keeps the dialog answerable.
    if (request.buttons.isEmpty()) AddButton(request, t.ok, mrOk);
    return CurrentDialogDriver().Show(request).result;
}

void ShowMessage(const QString& message) {
    DialogRequest request;
    request.kind = DialogKind::ShowMessage;
    request.caption = Application().Title();
    request.text = message;
    AddButton(request, Texts().ok, mrOk);
    CurrentDialogDriver().Show(request);
}

// Results here are ID* values, unlike the mr* values of MessageDlg, so compare them with IDYES,
// not mrYes.
int ApplicationMessageBox(const QString& text, const QString& caption, unsigned flags) {
    return CurrentDialogDriver()
        .Show(MessageBoxRequest(DialogKind::MessageBox, text, caption, flags))
        .result;
}

// The request differs from ApplicationMessageBox in its kind alone; the driver can tell the two
// apart by that.
int SystemMessageBox(const QString& text, const QString& caption, unsigned flags) {
    return CurrentDialogDriver()
        .Show(MessageBoxRequest(DialogKind::SystemMessageBox, text, caption, flags))
        .result;
}

// The caller can't tell Cancel from OK on an unchanged default. Use InputQuery where that matters.
QString InputBox(const QString& caption, const QString& prompt, const QString& defaultValue) {
    DialogRequest request;
    request.kind = DialogKind::InputBox;
    request.caption = caption;
    request.text = prompt;
    request.value = defaultValue;
    AddButton(request, Texts().ok, mrOk);
    AddButton(request, Texts().cancel, mrCancel);
    const DialogAnswer answer = CurrentDialogDriver().Show(request);
    return answer.result == mrOk ? answer.value : defaultValue;
}

// The value serves as the initial text and as the output. On anything but OK it stays untouched;
// OK with an empty field returns true and clears it.
bool InputQuery(const QString& caption, const QString& prompt, QString& value) {
    DialogRequest request;
    request.kind = DialogKind::InputQuery;
    request.caption = caption;
    request.text = prompt;
    request.value = value;
    AddButton(request, Texts().ok, mrOk);
    AddButton(request, Texts().cancel, mrCancel);
    const DialogAnswer answer = CurrentDialogDriver().Show(request);
    if (answer.result != mrOk) return false;
    value = answer.value;
    return true;
}

namespace {

// No buttons are added for file dialogs; the driver reports a choice with mrOk and the path in the
// answer's value.
QString FileDialog(DialogKind kind, const FileDialogOptions& options) {
    DialogRequest request;
    request.kind = kind;
    request.caption = options.title;
    request.value = options.fileName;
    request.filter = options.filter;
    request.defaultExt = options.defaultExt;
    request.initialDir = options.initialDir;
    const DialogAnswer answer = CurrentDialogDriver().Show(request);
    // OK without a path counts as a cancel, so callers need to test for an empty string alone.
    if (answer.result != mrOk || answer.value.isEmpty()) return QString();
    QString path = answer.value;
    // Looks at the last path component so that a dot in a folder name isn't taken for an
    // extension: "/dados.v1/lista" has the base "lista" and still gets one. A path without a slash
    // is its own base.
    const QString base = path.section(QLatin1Char('/'), -1);
    // Applies to saving; a path chosen for opening comes back exactly as the driver gave it. A
    // name that already has a dot, such as "lista.txt", keeps its extension.
    if (kind == DialogKind::SaveFile && !options.defaultExt.isEmpty() &&
        !base.contains(QLatin1Char('.'))) {
        QString ext = options.defaultExt;
        // Accepts the extension as "xls" or ".xls"; both turn "lista" into "lista.xls".
        if (ext.startsWith(QLatin1Char('.'))) ext.remove(0, 1);
        path += QLatin1Char('.') + ext;
    }
    return path;
}

}  // namespace

QString SaveFileDialog(const FileDialogOptions& options) {
    return FileDialog(DialogKind::SaveFile, options);
}
QString OpenFileDialog(const FileDialogOptions& options) {
    return FileDialog(DialogKind::OpenFile, options);
}

// The options go to the driver by reference, since the chosen range comes back in them.
bool ExecutePrintDialog(PrintDialogOptions& options) {
    return CurrentDialogDriver().Print(options);
}

// Writing and reading both use the driver in force at that moment, so swapping drivers between the
// two calls may change which clipboard is read.
void SetClipboardText(const QString& text) {
    CurrentDialogDriver().SetClipboardText(text);
}
QString ClipboardText() {
    return CurrentDialogDriver().ClipboardText();
}

}  // namespace platform::ui
