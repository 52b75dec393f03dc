/*
 * Translates keys between Qt codes, virtual key codes, typed characters and shortcut text. The
 * functions keep no state and share two constant tables; letters, digits and function keys are
 * computed instead of looked up. A result of 0, a null character or an empty string means that
 * there is no counterpart.
 */
#include "platform/ui/Keys.h"

#include <QStringList>

#include <array>
#include <utility>

namespace platform::ui {

namespace {

// Searched from the top in both directions, so order matters where two Qt keys share a code:
// VK_TAB turns back into Key_Tab, not Key_Backtab, and VK_RETURN into Key_Return. The array size
// has to grow with a new entry.
constexpr std::array<std::pair<int, quint16>, 24> kSpecialKeys{{
    {Qt::Key_Backspace, VK_BACK},  {Qt::Key_Tab, VK_TAB},       {Qt::Key_Backtab, VK_TAB},
    {Qt::Key_Return, VK_RETURN},   {Qt::Key_Enter, VK_RETURN},  {Qt::Key_Shift, VK_SHIFT},
    {Qt::Key_Control, VK_CONTROL}, {Qt::Key_Alt, VK_MENU},      {Qt::Key_Escape, VK_ESCAPE},
    {Qt::Key_Space, VK_SPACE},     {Qt::Key_PageUp, VK_PRIOR},  {Qt::Key_PageDown, VK_NEXT},
    {Qt::Key_End, VK_END},         {Qt::Key_Home, VK_HOME},     {Qt::Key_Left, VK_LEFT},
    {Qt::Key_Up, VK_UP},           {Qt::Key_Right, VK_RIGHT},   {Qt::Key_Down, VK_DOWN},
    {Qt::Key_Insert, VK_INSERT},   {Qt::Key_Delete, VK_DELETE}, {Qt::Key_Comma, 0xBC},
    {Qt::Key_Minus, 0xBD},         {Qt::Key_Period, 0xBE},      {Qt::Key_Plus, 0xBB},
}};

struct NamedKey {
    quint16 key;
    const char* name;
};
// Names for shortcut text in both directions, as TextToShortCut finds them through ShortCutToText.
// A key without a name can't be written as a shortcut.
constexpr std::array<NamedKey, 14> kKeyNames{{
    {VK_BACK, "BkSp"},
    {VK_TAB, "Tab"},
    {VK_RETURN, "Enter"},
    {VK_ESCAPE, "Esc"},
    {VK_SPACE, "Space"},
    {VK_PRIOR, "PgUp"},
    {VK_NEXT, "PgDn"},
    {VK_END, "End"},
    {VK_HOME, "Home"},
    {VK_LEFT, "Left"},
    {VK_UP, "Up"},
    {VK_RIGHT, "Right"},
    {VK_DOWN, "Down"},
    {VK_INSERT, "Ins"},
}};

}  // namespace

quint16 VirtualKeyFromQt(int qtKey) {
    // Qt's codes for letters and digits equal their upper-case ASCII codes, so they pass
    // unchanged.
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return static_cast<quint16>(qtKey);
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return static_cast<quint16>(qtKey);
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        return static_cast<quint16>(VK_F1 + (qtKey - Qt::Key_F1));
    for (const auto& [qt, vk] : kSpecialKeys) {
        if (qt == qtKey) return vk;
    }
    return 0;
}

int QtKeyFromVirtual(quint16 key) {
    if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9')) return key;
    // The 24 function keys are consecutive in both sets, so the offset carries over: F5 is 4 past
    // F1.
    if (key >= VK_F1 && key <= VK_F1 + 23) return Qt::Key_F1 + (key - VK_F1);
    for (const auto& [qt, vk] : kSpecialKeys) {
        if (vk == key) return qt;
    }
    return 0;
}

// Other Qt modifiers, such as the keypad flag, are dropped.
ShiftState ShiftFromQt(Qt::KeyboardModifiers modifiers) {
    ShiftState shift = 0;
    if (modifiers & Qt::ShiftModifier) shift |= ssShift;
    if (modifiers & Qt::ControlModifier) shift |= ssCtrl;
    if (modifiers & Qt::AltModifier) shift |= ssAlt;
    return shift;
}

Qt::KeyboardModifiers QtModifiersFromShift(ShiftState shift) {
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
    if (shift & ssShift) modifiers |= Qt::ShiftModifier;
    if (shift & ssCtrl) modifiers |= Qt::ControlModifier;
    if (shift & ssAlt) modifiers |= Qt::AltModifier;
    return modifiers;
}

QChar CharFromKey(int qtKey, Qt::KeyboardModifiers modifiers, const QString& text) {
    // Keys held with Alt type no character (the window system sends them as system keys).
    if (modifiers & Qt::AltModifier) return QChar();
    // Checked before Ctrl, so Ctrl+Enter still gives 13.
    switch (qtKey) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return QChar(13);
        case Qt::Key_Escape:
            return QChar(27);
        case Qt::Key_Backspace:
            return QChar(8);
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            return QChar(9);
        default:
            break;
    }
    if (modifiers & Qt::ControlModifier) {
        // Ctrl with a letter gives its control code: Ctrl+C is 67 - 65 + 1 = 3.
        if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return QChar(qtKey - Qt::Key_A + 1);
        return QChar();
    }
    // Keys without printable text type nothing; of longer text just the first QChar counts.
    if (text.isEmpty() || !text.at(0).isPrint()) return QChar();
    return text.at(0);
}

QString ShortCutToText(ShortCutValue shortCut) {
    // The low 13 bits hold the key; the modifier flags are tested on the full value below.
    const quint16 key = shortCut & 0x1FFF;
    QString name;
    if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9')) {
        name = QChar(key);
    } else if (key >= VK_F1 && key <= VK_F1 + 23) {
        name = QStringLiteral("F%1").arg(key - VK_F1 + 1);
    } else if (key == VK_DELETE) {
        name = QStringLiteral("Del");
    } else {
        for (const auto& named : kKeyNames) {
            if (named.key == key) name = QString::fromLatin1(named.name);
        }
    }
    // Without a key name the modifiers are not written either.
    if (name.isEmpty()) return QString();
    QString prefix;
    if (shortCut & scShift) prefix += QStringLiteral("Shift+");
    if (shortCut & scCtrl) prefix += QStringLiteral("Ctrl+");
    if (shortCut & scAlt) prefix += QStringLiteral("Alt+");
    return prefix + name;
}

// Reads "ctrl + s" as the key name "s" and the modifier Ctrl; case and spaces around the parts
// don't matter. Empty text, an unknown modifier or an unknown key gives 0 for the whole shortcut.
ShortCutValue TextToShortCut(const QString& text) {
    QStringList parts = text.split(QLatin1Char('+'), Qt::SkipEmptyParts);
    if (parts.isEmpty()) return 0;
    const QString keyName = parts.takeLast().trimmed();
    ShortCutValue modifiers = 0;
    for (const QString& part : parts) {
        const QString p = part.trimmed();
        if (p.compare(QLatin1String("Shift"), Qt::CaseInsensitive) == 0)
            modifiers |= scShift;
        else if (p.compare(QLatin1String("Ctrl"), Qt::CaseInsensitive) == 0)
            modifiers |= scCtrl;
        else if (p.compare(QLatin1String("Alt"), Qt::CaseInsensitive) == 0)
            modifiers |= scAlt;
        else
            return 0;
    }
    // Tries the codes 1 to 255 and compares the names ShortCutToText gives them, so both
    // directions agree. For "s" the match is 'S', which is then joined with the modifier flags.
    for (quint16 key = 1; key < 0x100; ++key) {
        const QString name = ShortCutToText(key);
        if (!name.isEmpty() && name.compare(keyName, Qt::CaseInsensitive) == 0)
            return static_cast<ShortCutValue>(key | modifiers);
    }
    return 0;
}

}  // namespace platform::ui
