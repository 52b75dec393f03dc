/*
 * Wraps three Qt text widgets as controls that tell typing from text set by code. The single-line
 * edit listens to textEdited, which Qt emits for user edits alone; the two multi-line boxes get
 * textChanged for every change, so their setters raise settingText_ to keep OnChange quiet. They
 * hold "\n" line breaks inside Qt, hand out "\r\n" from Text(), and share one SplitLines path for
 * Lines(). Edit masks are kept in their source notation and translated for Qt, because removing
 * the literals later needs the source form.
 */
#include "platform/ui/Edits.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScopedValueRollback>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>

namespace platform::ui {

namespace {

QString Cased(const QString& text, CharCase charCase) {
    switch (charCase) {
        case CharCase::ecUpperCase:
            return text.toUpper();
        case CharCase::ecLowerCase:
            return text.toLower();
        case CharCase::ecNormal:
            break;
    }
    return text;
}

// Works on one character, so the result can't grow as a string can: "ß" becomes "SS" in Cased but
// stays "ß" here.
QChar CasedChar(QChar ch, CharCase charCase) {
    switch (charCase) {
        case CharCase::ecUpperCase:
            return ch.toUpper();
        case CharCase::ecLowerCase:
            return ch.toLower();
        case CharCase::ecNormal:
            break;
    }
    return ch;
}

// Splitting an empty string would give one empty line, so it is caught first and an empty box has
// zero lines. "a\n" gives two, "a" and "".
QStringList SplitLines(const QString& text) {
    if (text.isEmpty()) return {};
    return text.split(QLatin1Char('\n'));
}

}  // namespace

Edit::Edit(Component* owner) : Edit(owner, new QLineEdit) {}

// Lets a derived class supply its own QLineEdit; the public constructor delegates here with a
// plain one.
Edit::Edit(Component* owner, QLineEdit* editor) : WinControl(owner, editor), edit_(editor) {
    Init();
}

void Edit::Init() {
    SetBounds(0, 0, 121, 21);
    // Using edit_ as the context object ends the connection when the widget is destroyed. The
    // setText call inside doesn't come back here, since it emits no textEdited.
    QObject::connect(edit_, &QLineEdit::textEdited, edit_, [this](const QString& text) {
        const QString cased = ApplyCase(text);
        if (cased != text) {
            // setText moves the cursor to the end, so the position is saved and restored. Typing x
            // after "AB" in "ABCD" in upper case leaves the cursor at 3, behind the new X.
            const int cursor = edit_->cursorPosition();
            edit_->setText(cased);
            edit_->setCursorPosition(cursor);
        }
        // State first, then the derived class's hook, then OnChange, so the handler sees modified_
        // set and the hook's work done. SetText leaves modified_ as it was; resetting it is up to
        // SetModified.
        modified_ = true;
        UserEdited();
        FireUserEvent(OnChange);
    });
}

QString Edit::ApplyCase(const QString& text) const {
    return Cased(text, charCase_);
}

QString Edit::Text() const {
    return edit_->text();
}

void Edit::SetText(const QString& text) {
    QString value = ApplyCase(text);
    // A maxLength_ of zero or less means no limit of our own. Case is applied before the cut
    // because upper-casing can lengthen the text.
    if (maxLength_ > 0 && value.size() > maxLength_) value.truncate(maxLength_);
    edit_->setText(value);
}

// Converts the text already present as well, without raising OnChange or setting modified_.
void Edit::SetCharCase(enum CharCase charCase) {
    charCase_ = charCase;
    edit_->setText(ApplyCase(edit_->text()));
}

void Edit::SetPasswordChar(QChar ch) {
    passwordChar_ = ch;
    // The character decides between hidden and plain text alone; what is drawn in its place comes
    // from Qt's password mode.
    edit_->setEchoMode(ch.isNull() ? QLineEdit::Normal : QLineEdit::Password);
}

bool Edit::ReadOnly() const {
    return edit_->isReadOnly();
}
void Edit::SetReadOnly(bool readOnly) {
    edit_->setReadOnly(readOnly);
}

void Edit::SetMaxLength(int length) {
    maxLength_ = length;
    // Zero or less returns the widget to 32767, Qt's own default.
    edit_->setMaxLength(length > 0 ? length : 32767);
}

void Edit::SelectAll() {
    edit_->selectAll();
}
int Edit::SelStart() const {
    return edit_->cursorPosition();
}
void Edit::SetSelStart(int position) {
    edit_->setCursorPosition(position);
}

// Takes up to three fields separated by semicolons: mask body, a second field that isn't used
// here, and the blank character, "_" if missing. "999.999.999-99;0;_" becomes "000.000.000-00;_".
// An empty mask must stay empty, since that is how QLineEdit is told to drop its mask.
QString QtInputMask(const QString& mask) {
    if (mask.isEmpty()) return QString();
    const QStringList parts = mask.split(QLatin1Char(';'));
    const QString blank =
        parts.size() > 2 && !parts.at(2).isEmpty() ? parts.at(2).left(1) : QStringLiteral("_");
    QString out;
    const QString& body = parts.at(0);
    for (int i = 0; i < body.size(); ++i) {
        const QChar c = body.at(i);
        // An escaped character is copied with its backslash, and ++i steps past it so it isn't
        // translated as a mask symbol.
        if (c == QLatin1Char('\\') && i + 1 < body.size()) {
            out += QLatin1Char('\\');
            out += body.at(++i);
            continue;
        }
        // The two notations use the digits the other way round: 0 is required and 9 optional here,
        // while Qt requires 9 and leaves 0 optional.
        switch (c.unicode()) {
            case '0':
                out += QLatin1Char('9');
                break;  // required digit
            case '9':
                out += QLatin1Char('0');
                break;  // optional digit
            case 'L':
                out += QLatin1Char('A');
                break;  // required letter
            case 'l':
                out += QLatin1Char('a');
                break;
            case 'A':
                out += QLatin1Char('N');
                break;  // required letter or digit
            case 'a':
                out += QLatin1Char('n');
                break;
            case 'C':
                out += QLatin1Char('X');
                break;  // required character
            case 'c':
                out += QLatin1Char('x');
                break;
            // Case switches have the same meaning in Qt and pass unchanged.
            case '>':
            case '<':
                out += c;
                break;
            case '#':
                out += QLatin1Char('#');
                break;
            // For example "B-00" becomes "\B-99": without the backslash Qt would read B as a
            // binary digit to type.
            default:
                // Characters that mean something to Qt are taken literally here.
                if (QStringLiteral("AaNnXx90Dd#HhBb!{}[]").contains(c)) out += QLatin1Char('\\');
                out += c;
        }
    }
    return out + QLatin1Char(';') + blank;
}

void Edit::SetEditMask(const QString& mask) {
    // The source mask is kept because UnmaskedText walks it, not Qt's version.
    editMask_ = mask;
    edit_->setInputMask(QtInputMask(mask));
}

// Walks mask and text side by side, with t as the position in the text, and copies the characters
// that stand at input positions. With mask "000-00" and text "123-45" the hyphen is passed over
// and "12345" comes back. Without a mask the text is returned untrimmed.
QString Edit::UnmaskedText() const {
    if (editMask_.isEmpty()) return Text();
    const QString body = editMask_.section(QLatin1Char(';'), 0, 0);
    const QString text = Text();
    QString out;
    int t = 0;
    for (int i = 0; i < body.size() && t < text.size(); ++i) {
        const QChar c = body.at(i);
        // Case switches take up no place in the text, so t must not advance.
        if (c == QLatin1Char('>') || c == QLatin1Char('<')) continue;
        const bool literal = !QStringLiteral("09LlAaCc#").contains(c);
        if (!literal) out += text.at(t);
        ++t;
    }
    return out.trimmed();
}

// Rewrites the character in place and always returns true. The textEdited handler also applies the
// case, which covers pasted text.
bool Edit::FilterChar(QChar& ch) const {
    ch = CasedChar(ch, charCase_);
    return true;
}

// ---------------------------------------------------------------------------------------------

Memo::Memo(Component* owner)
    : WinControl(owner, new QPlainTextEdit),
      edit_(static_cast<QPlainTextEdit*>(Widget())),
      lines_([this] { return SplitLines(edit_->toPlainText()); },
             [this](const QStringList& lines) { SetText(lines.join(QLatin1Char('\n'))); }) {
    SetBounds(0, 0, 185, 89);
    // Tab moves to the next control instead of entering a tab character.
    edit_->setTabChangesFocus(true);
    QObject::connect(edit_, &QPlainTextEdit::textChanged, edit_, [this] {
        if (settingText_) return;
        // A line break counts as one character here but as two in Text(): "a\nb" measures 3
        // against the limit, while Text() has 4.
        if (maxLength_ > 0 && edit_->toPlainText().size() > maxLength_) {
            // Deleting emits textChanged again from inside this handler. The flag makes that
            // nested call return at once, and neither UserEdited nor OnChange runs for the
            // rejected input.
            const QScopedValueRollback setting(settingText_, true);
            QTextCursor cursor = edit_->textCursor();
            cursor.deletePreviousChar();
            return;
        }
        UserEdited();
        FireUserEvent(OnChange);
    });
}

QString Memo::Text() const {
    QString text = edit_->toPlainText();
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return text;
}

void Memo::SetText(const QString& text) {
    QString normalised = text;
    // The pair must be replaced before the single "\r"; the other way round "a\r\nb" would end up
    // with two line breaks.
    normalised.replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
        .replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // The flag returns to its previous value when the scope ends, on every way out.
    const QScopedValueRollback setting(settingText_, true);
    edit_->setPlainText(normalised);
}

bool Memo::ReadOnly() const {
    return edit_->isReadOnly();
}
void Memo::SetReadOnly(bool readOnly) {
    edit_->setReadOnly(readOnly);
}
bool Memo::WordWrap() const {
    return edit_->lineWrapMode() != QPlainTextEdit::NoWrap;
}
void Memo::SetWordWrap(bool wrap) {
    edit_->setLineWrapMode(wrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
}

void Memo::SetScrollBars(ScrollStyle style) {
    const bool h = style == ScrollStyle::ssHorizontal || style == ScrollStyle::ssBoth;
    const bool v = style == ScrollStyle::ssVertical || style == ScrollStyle::ssBoth;
    // A requested bar still appears only when the text overflows; one not requested stays hidden.
    edit_->setHorizontalScrollBarPolicy(h ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    edit_->setVerticalScrollBarPolicy(v ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

bool Memo::FilterChar(QChar& ch) const {
    ch = CasedChar(ch, charCase_);
    return true;
}

// ---------------------------------------------------------------------------------------------

RichEdit::RichEdit(Component* owner)
    : WinControl(owner, new QTextEdit),
      edit_(static_cast<QTextEdit*>(Widget())),
      lines_([this] { return SplitLines(edit_->toPlainText()); },
             [this](const QStringList& lines) { SetText(lines.join(QLatin1Char('\n'))); }) {
    SetBounds(0, 0, 185, 89);
    // Pasted text loses its formatting, so colours and weights come from AddLine.
    edit_->setAcceptRichText(false);
    edit_->setTabChangesFocus(true);
    QObject::connect(edit_, &QTextEdit::textChanged, edit_, [this] {
        if (!settingText_) FireUserEvent(OnChange);
    });
}

QString RichEdit::Text() const {
    QString text = edit_->toPlainText();
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return text;
}

void RichEdit::SetText(const QString& text) {
    QString normalised = text;
    normalised.replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
        .replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const QScopedValueRollback setting(settingText_, true);
    edit_->setPlainText(normalised);
}

bool RichEdit::ReadOnly() const {
    return edit_->isReadOnly();
}
void RichEdit::SetReadOnly(bool readOnly) {
    edit_->setReadOnly(readOnly);
}

// Writes through a cursor of its own at the end of the document, separate from the one the user
// sees, and raises no OnChange.
void RichEdit::AddLine(const QString& line, const QColor& color, bool bold) {
    const QScopedValueRollback setting(settingText_, true);
    QTextCursor cursor(edit_->document());
    cursor.movePosition(QTextCursor::End);
    QTextCharFormat format;
    format.setForeground(color);
    format.setFontWeight(bold ? QFont::Bold : QFont::Normal);
    // An empty document already holds one block, and the first line goes into it; a new block
    // there would leave a blank line on top.
    if (!edit_->document()->isEmpty()) cursor.insertBlock();
    cursor.insertText(line, format);
}

}  // namespace platform::ui

namespace platform::ui {

int RichEdit::LineCount() const {
    // Qt counts one block even in an empty document, so zero has to be answered separately.
    if (edit_->document()->isEmpty()) return 0;
    return edit_->document()->blockCount();
}

// Lines count from 0; a number outside the document gives an invalid QColor.
QColor RichEdit::LineColor(int line) const {
    const QTextBlock block = edit_->document()->findBlockByNumber(line);
    if (!block.isValid()) return {};
    QTextCursor cursor(block);
    // charFormat describes the character before the cursor, so the cursor steps past the first
    // character to read its colour.
    cursor.movePosition(QTextCursor::NextCharacter);
    return cursor.charFormat().foreground().color();
}

}  // namespace platform::ui
