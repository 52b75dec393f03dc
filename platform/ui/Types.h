#pragma once
// Basic value types shared by the form and control layer: key codes, shift states, modal
// results, alignment and the small enumerations the system's forms set.

#include <QColor>
#include <QtGlobal>

namespace platform::ui {

// Virtual key codes, with the numeric values the system's key handlers compare against.
inline constexpr quint16 VK_BACK = 0x08;
inline constexpr quint16 VK_TAB = 0x09;
inline constexpr quint16 VK_RETURN = 0x0D;
inline constexpr quint16 VK_SHIFT = 0x10;
inline constexpr quint16 VK_CONTROL = 0x11;
inline constexpr quint16 VK_MENU = 0x12;
inline constexpr quint16 VK_ESCAPE = 0x1B;
inline constexpr quint16 VK_SPACE = 0x20;
inline constexpr quint16 VK_PRIOR = 0x21;
inline constexpr quint16 VK_NEXT = 0x22;
inline constexpr quint16 VK_END = 0x23;
inline constexpr quint16 VK_HOME = 0x24;
inline constexpr quint16 VK_LEFT = 0x25;
inline constexpr quint16 VK_UP = 0x26;
inline constexpr quint16 VK_RIGHT = 0x27;
inline constexpr quint16 VK_DOWN = 0x28;
inline constexpr quint16 VK_INSERT = 0x2D;
inline constexpr quint16 VK_DELETE = 0x2E;
inline constexpr quint16 VK_F1 = 0x70;
inline constexpr quint16 VK_F2 = 0x71;
inline constexpr quint16 VK_F3 = 0x72;
inline constexpr quint16 VK_F4 = 0x73;
inline constexpr quint16 VK_F5 = 0x74;
inline constexpr quint16 VK_F6 = 0x75;
inline constexpr quint16 VK_F7 = 0x76;
inline constexpr quint16 VK_F8 = 0x77;
inline constexpr quint16 VK_F9 = 0x78;
inline constexpr quint16 VK_F10 = 0x79;
inline constexpr quint16 VK_F11 = 0x7A;
inline constexpr quint16 VK_F12 = 0x7B;

// Shift state of a key or mouse event.
enum ShiftFlag : unsigned { ssShift = 1u, ssAlt = 2u, ssCtrl = 4u };
using ShiftState = unsigned;

// A menu shortcut: key code plus modifier bits.
using ShortCutValue = quint16;
inline constexpr ShortCutValue scShift = 0x2000;
inline constexpr ShortCutValue scCtrl = 0x4000;
inline constexpr ShortCutValue scAlt = 0x8000;
inline constexpr ShortCutValue ShortCut(quint16 key, ShiftState shift = 0) {
    return static_cast<ShortCutValue>(key | ((shift & ssShift) ? scShift : 0) |
                                      ((shift & ssCtrl) ? scCtrl : 0) |
                                      ((shift & ssAlt) ? scAlt : 0));
}

// Results of a modal run and of message dialogs (the numbering of the original platform).
using ModalResultValue = int;
inline constexpr int mrNone = 0;
inline constexpr int mrOk = 1;
inline constexpr int mrCancel = 2;
inline constexpr int mrAbort = 3;
inline constexpr int mrRetry = 4;
inline constexpr int mrIgnore = 5;
inline constexpr int mrYes = 6;
inline constexpr int mrNo = 7;
inline constexpr int mrAll = 8;
inline constexpr int mrNoToAll = 9;
inline constexpr int mrYesToAll = 10;

enum class Align { alNone, alTop, alBottom, alLeft, alRight, alClient };
enum class Alignment { taLeftJustify, taRightJustify, taCenter };
enum class CharCase { ecNormal, ecUpperCase, ecLowerCase };
enum class BorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
enum class FormPosition {
    poDesigned,
    poDefault,
    poScreenCenter,
    poDesktopCenter,
    poMainFormCenter,
    poOwnerFormCenter
};
enum class CloseAction { caNone, caHide, caFree, caMinimize };
enum class BevelKind { bvNone, bvLowered, bvRaised, bvSpace };
enum class BevelShape {
    bsBox,
    bsFrame,
    bsTopLine,
    bsBottomLine,
    bsLeftLine,
    bsRightLine,
    bsSpacer
};
enum class ComboStyle { csDropDown, csDropDownList };
enum class ScrollStyle { ssNone, ssHorizontal, ssVertical, ssBoth };

// Colours by the names the system's forms use.
inline const QColor clBlack{0, 0, 0};
inline const QColor clWhite{255, 255, 255};
inline const QColor clRed{255, 0, 0};
inline const QColor clLime{0, 255, 0};
inline const QColor clBlue{0, 0, 255};
inline const QColor clYellow{255, 255, 0};
inline const QColor clAqua{0, 255, 255};
inline const QColor clFuchsia{255, 0, 255};
inline const QColor clMaroon{128, 0, 0};
inline const QColor clGreen{0, 128, 0};
inline const QColor clNavy{0, 0, 128};
inline const QColor clOlive{128, 128, 0};
inline const QColor clPurple{128, 0, 128};
inline const QColor clTeal{0, 128, 128};
inline const QColor clGray{128, 128, 128};
inline const QColor clSilver{192, 192, 192};
inline const QColor clMoneyGreen{192, 220, 192};
inline const QColor clSkyBlue{166, 202, 240};
inline const QColor clCream{255, 251, 240};
inline const QColor clInfoBk{255, 255, 225};
inline const QColor clWindow{255, 255, 255};
inline const QColor clBtnFace{240, 240, 240};
inline const QColor clWindowText{0, 0, 0};
inline const QColor clGrayText{109, 109, 109};

// A colour written as the original platform's integer ($00BBGGRR).
inline QColor ColorFromBGR(quint32 bgr) {
    return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF),
                  static_cast<int>((bgr >> 16) & 0xFF));
}

}  // namespace platform::ui
