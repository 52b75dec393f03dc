#pragma once
// The one seam every dialog and every modal run goes through. In the application the Qt driver
// shows real dialogs; a test installs a script that answers them and records what was shown.

#include "platform/ui/Types.h"

#include <QString>
#include <QStringList>

namespace platform::ui {

class Form;

enum class MsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };

enum MsgDlgBtn : unsigned {
    mbYes = 1u << 0,
    mbNo = 1u << 1,
    mbOK = 1u << 2,
    mbCancel = 1u << 3,
    mbAbort = 1u << 4,
    mbRetry = 1u << 5,
    mbIgnore = 1u << 6,
    mbAll = 1u << 7,
    mbNoToAll = 1u << 8,
    mbYesToAll = 1u << 9,
    mbHelp = 1u << 10,
};
using MsgDlgButtons = unsigned;
inline constexpr MsgDlgButtons mbYesNo = mbYes | mbNo;
inline constexpr MsgDlgButtons mbYesNoCancel = mbYes | mbNo | mbCancel;
inline constexpr MsgDlgButtons mbOKCancel = mbOK | mbCancel;
inline constexpr MsgDlgButtons mbAbortRetryIgnore = mbAbort | mbRetry | mbIgnore;

// Flags and results of the message boxes (the operating system's numbering).
inline constexpr unsigned MB_OK = 0x0;
inline constexpr unsigned MB_OKCANCEL = 0x1;
inline constexpr unsigned MB_ABORTRETRYIGNORE = 0x2;
inline constexpr unsigned MB_YESNOCANCEL = 0x3;
inline constexpr unsigned MB_YESNO = 0x4;
inline constexpr unsigned MB_RETRYCANCEL = 0x5;
inline constexpr unsigned MB_ICONERROR = 0x10;
inline constexpr unsigned MB_ICONHAND = 0x10;
inline constexpr unsigned MB_ICONSTOP = 0x10;
inline constexpr unsigned MB_ICONQUESTION = 0x20;
inline constexpr unsigned MB_ICONWARNING = 0x30;
inline constexpr unsigned MB_ICONEXCLAMATION = 0x30;
inline constexpr unsigned MB_ICONINFORMATION = 0x40;
inline constexpr unsigned MB_ICONASTERISK = 0x40;
inline constexpr unsigned MB_DEFBUTTON1 = 0x000;
inline constexpr unsigned MB_DEFBUTTON2 = 0x100;
inline constexpr unsigned MB_DEFBUTTON3 = 0x200;
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDABORT = 3;
inline constexpr int IDRETRY = 4;
inline constexpr int IDIGNORE = 5;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;

enum class DialogKind {
    MessageDlg,        // the framework's message dialog of a type
    ShowMessage,       // plain message with OK
    MessageBox,        // the application's message box
    SystemMessageBox,  // the operating system's message box without an owner window
    InputBox,
    InputQuery,
    SaveFile,
    OpenFile,
    Print,
    Modal,  // a modal run of a form
};

QString DialogKindName(DialogKind kind);

enum class MessageIcon { None, Error, Question, Warning, Information };

struct DialogRequest {
    DialogKind kind = DialogKind::MessageDlg;
    MsgDlgType type = MsgDlgType::mtCustom;  // message dialogs
    MessageIcon icon = MessageIcon::None;
    QString caption;
    QString text;         // message, or prompt of an input
    QStringList buttons;  // button texts, in the order shown
    QList<int> results;   // result of each button (mr*/ID*)
    int defaultButton = 0;
    QString value;   // default of an input; initial file name
    QString filter;  // file dialogs: "Description|*.ext|..."
    QString defaultExt;
    QString initialDir;
};

struct DialogAnswer {
    int result = mrCancel;  // the button (mr*/ID*); mrOk/mrCancel for inputs, files and print
    QString value;          // typed text or chosen path
};

struct PrintDialogOptions {
    int minPage = 1;
    int maxPage = 1;
    int fromPage = 1;
    int toPage = 1;
    int copies = 1;
    bool allowPageRange = false;
    bool pageRangeChosen = false;  // out: the user picked a range
};

class DialogDriver {
  public:
    virtual ~DialogDriver() = default;
    virtual DialogAnswer Show(const DialogRequest& request) = 0;
    virtual bool Print(PrintDialogOptions& options) = 0;
    // Runs a shown modal form until Form::ModalStep() says it is over.
    virtual void RunModal(Form& form) = 0;
    virtual void SetClipboardText(const QString& text) = 0;
    virtual QString ClipboardText() = 0;
};

DialogDriver& CurrentDialogDriver();
// Installs a driver and returns the previous one; nullptr restores the Qt dialogs.
DialogDriver* SetDialogDriver(DialogDriver* driver);

// Captions and button texts of the message dialogs in the active language.
struct MessageDlgTexts {
    QString warning = QStringLiteral("Warning");
    QString error = QStringLiteral("Error");
    QString information = QStringLiteral("Information");
    QString confirm = QStringLiteral("Confirm");
    QString yes = QStringLiteral("&Yes");
    QString no = QStringLiteral("&No");
    QString ok = QStringLiteral("OK");
    QString cancel = QStringLiteral("Cancel");
    QString abort = QStringLiteral("&Abort");
    QString retry = QStringLiteral("&Retry");
    QString ignore = QStringLiteral("&Ignore");
    QString all = QStringLiteral("&All");
    QString noToAll = QStringLiteral("N&o to All");
    QString yesToAll = QStringLiteral("Yes to &All");
    QString help = QStringLiteral("&Help");
};
const MessageDlgTexts& CurrentMessageDlgTexts();
void SetMessageDlgTexts(const MessageDlgTexts& texts);

// The calls the system makes.
int MessageDlg(const QString& message, MsgDlgType type, MsgDlgButtons buttons, int helpContext = 0);
void ShowMessage(const QString& message);
int ApplicationMessageBox(const QString& text, const QString& caption, unsigned flags);
int SystemMessageBox(const QString& text, const QString& caption, unsigned flags);
// Cancel gives the default back.
QString InputBox(const QString& caption, const QString& prompt, const QString& defaultValue);
// OK writes the typed text to value and answers true.
bool InputQuery(const QString& caption, const QString& prompt, QString& value);

struct FileDialogOptions {
    QString title;
    QString filter;  // "Planilha (*.xls)|*.xls|Todos (*.*)|*.*"
    QString defaultExt;
    QString fileName;
    QString initialDir;
};
// The chosen path (with the default extension added when it has none), or empty.
QString SaveFileDialog(const FileDialogOptions& options);
QString OpenFileDialog(const FileDialogOptions& options);
bool ExecutePrintDialog(PrintDialogOptions& options);

void SetClipboardText(const QString& text);
QString ClipboardText();

}  // namespace platform::ui
