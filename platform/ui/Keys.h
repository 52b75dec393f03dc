#pragma once
// Translation between Qt key events and the virtual key codes and characters the system's key
// handlers receive.

#include "platform/ui/Types.h"

#include <QChar>
#include <QString>
#include <Qt>

namespace platform::ui {

// The virtual key code of a Qt key, or 0 when it has none.
quint16 VirtualKeyFromQt(int qtKey);
// The Qt key of a virtual key code, or 0.
int QtKeyFromVirtual(quint16 key);
ShiftState ShiftFromQt(Qt::KeyboardModifiers modifiers);
Qt::KeyboardModifiers QtModifiersFromShift(ShiftState shift);
// The character a key press types (Enter #13, Esc #27, Backspace #8, Tab #9, or the text),
// or a null character when it types none.
QChar CharFromKey(int qtKey, Qt::KeyboardModifiers modifiers, const QString& text);
// A shortcut as text ("Ctrl+S", "F3", "Esc") and back.
QString ShortCutToText(ShortCutValue shortCut);
ShortCutValue TextToShortCut(const QString& text);

}  // namespace platform::ui
