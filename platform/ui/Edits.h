#pragma once
// Text input: the single-line edit, the memo and the rich text box. OnChange runs for the
// user's typing only, never for text set by code.

#include "platform/ui/Control.h"
#include "platform/ui/Strings.h"

#include <QString>

class QLineEdit;
class QPlainTextEdit;
class QTextEdit;

namespace platform::ui {

class Edit : public WinControl {
  public:
    explicit Edit(Component* owner);
    QString ClassName() const override { return QStringLiteral("TEdit"); }

    QString Text() const;
    void SetText(const QString& text);
    enum CharCase CharCase() const { return charCase_; }
    void SetCharCase(enum CharCase charCase);
    QChar PasswordChar() const { return passwordChar_; }
    void SetPasswordChar(QChar ch);
    bool ReadOnly() const;
    void SetReadOnly(bool readOnly);
    int MaxLength() const { return maxLength_; }
    void SetMaxLength(int length);
    void SelectAll();
    int SelStart() const;
    void SetSelStart(int position);
    bool Modified() const { return modified_; }
    void SetModified(bool modified) { modified_ = modified; }
    void Clear() { SetText(QString()); }
    // An input mask in the original platform's notation ("999.999.999-99;0;_": 0 a required
    // digit, 9 an optional one, L/l letters, A/a letters or digits, the rest literal).
    QString EditMask() const { return editMask_; }
    void SetEditMask(const QString& mask);
    // The text without the mask's literal characters.
    QString UnmaskedText() const;

    NotifyEvent OnChange;

    bool FilterChar(QChar& ch) const override;

  protected:
    explicit Edit(Component* owner, QLineEdit* editor);
    QLineEdit* LineEdit() const { return edit_; }
    // Runs after the user changed the text (before OnChange).
    virtual void UserEdited() {}
    QString ApplyCase(const QString& text) const;

  private:
    void Init();
    QLineEdit* edit_;
    enum CharCase charCase_ = CharCase::ecNormal;
    QChar passwordChar_;
    QString editMask_;
    int maxLength_ = 0;
    bool modified_ = false;
};

// The Qt input mask for a mask in the original platform's notation.
QString QtInputMask(const QString& mask);

class Memo : public WinControl {
  public:
    explicit Memo(Component* owner);
    QString ClassName() const override { return QStringLiteral("TMemo"); }

    Strings& Lines() { return lines_; }
    QString Text() const;
    void SetText(const QString& text);
    bool ReadOnly() const;
    void SetReadOnly(bool readOnly);
    int MaxLength() const { return maxLength_; }
    void SetMaxLength(int length) { maxLength_ = length; }
    enum CharCase CharCase() const { return charCase_; }
    void SetCharCase(enum CharCase charCase) { charCase_ = charCase; }
    bool WordWrap() const;
    void SetWordWrap(bool wrap);
    void SetScrollBars(ScrollStyle style);
    void Clear() { SetText(QString()); }

    NotifyEvent OnChange;

    bool WantsReturn() const override { return wantReturns_; }
    void SetWantReturns(bool want) { wantReturns_ = want; }
    bool FilterChar(QChar& ch) const override;

  protected:
    QPlainTextEdit* Editor() const { return edit_; }
    virtual void UserEdited() {}

  private:
    QPlainTextEdit* edit_;
    Strings lines_;
    int maxLength_ = 0;
    enum CharCase charCase_ = CharCase::ecNormal;
    bool wantReturns_ = true;
    bool settingText_ = false;
};

class RichEdit : public WinControl {
  public:
    explicit RichEdit(Component* owner);
    QString ClassName() const override { return QStringLiteral("TRichEdit"); }

    Strings& Lines() { return lines_; }
    QString Text() const;
    void SetText(const QString& text);
    bool ReadOnly() const;
    void SetReadOnly(bool readOnly);
    // Appends a line in a colour and weight (as the system's logs do through SelAttributes).
    void AddLine(const QString& line, const QColor& color, bool bold = false);
    void Clear() { SetText(QString()); }
    // The lines as shown, and the colour of each (of its first character).
    int LineCount() const;
    QColor LineColor(int line) const;

    NotifyEvent OnChange;
    bool WantsReturn() const override { return true; }

  private:
    QTextEdit* edit_;
    Strings lines_;
    bool settingText_ = false;
};

}  // namespace platform::ui
