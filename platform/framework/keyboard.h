// The keyboard as the program sees it: virtual-key codes, GetKeyState over
// the keys the program has seen go down and up, the translation of Qt's
// key and mouse events into queue messages that pass the application's
// pre-filter (TApplication::ProcessAppMsg) before they reach a widget, and
// the dialog keys that follow the pre-filter: mnemonics.
//
// Qt cannot ask the system for the state of the lock keys: Caps Lock, Num
// Lock and Scroll Lock are toggled here when their key presses reach the
// program and start off; Insert toggles the overtype mode. Nor does Qt give
// every release: a window that a modal one blocks gets no key events, and a
// window that has gone takes its own with it. A key that went down in
// another window is up once a window of the program takes the keys.
#pragma once

#include "platform/win/types.h"

class QKeyEvent;

inline constexpr int VK_BACK = 0x08;
inline constexpr int VK_TAB = 0x09;
inline constexpr int VK_RETURN = 0x0D;
inline constexpr int VK_SHIFT = 0x10;
inline constexpr int VK_CONTROL = 0x11;
inline constexpr int VK_MENU = 0x12;
inline constexpr int VK_PAUSE = 0x13;
inline constexpr int VK_CAPITAL = 0x14;
inline constexpr int VK_ESCAPE = 0x1B;
inline constexpr int VK_SPACE = 0x20;
inline constexpr int VK_PRIOR = 0x21;
inline constexpr int VK_NEXT = 0x22;
inline constexpr int VK_END = 0x23;
inline constexpr int VK_HOME = 0x24;
inline constexpr int VK_LEFT = 0x25;
inline constexpr int VK_UP = 0x26;
inline constexpr int VK_RIGHT = 0x27;
inline constexpr int VK_DOWN = 0x28;
inline constexpr int VK_INSERT = 0x2D;
inline constexpr int VK_DELETE = 0x2E;
inline constexpr int VK_NUMPAD0 = 0x60;
inline constexpr int VK_F1 = 0x70;
inline constexpr int VK_F3 = 0x72;
inline constexpr int VK_F4 = 0x73;
inline constexpr int VK_F12 = 0x7B;
inline constexpr int VK_NUMLOCK = 0x90;
inline constexpr int VK_SCROLL = 0x91;

// The character of a key typed with Alt held.
inline constexpr UINT WM_SYSCHAR = 0x0106;

// WM_ENTERIDLE's reason while a menu is open.
inline constexpr WPARAM MSGF_MENU = 2;

// The high bit (a negative value) while the key is down, the low bit while
// a toggle key is on.
short GetKeyState(int virtualKey);

namespace framework {

// The virtual key of a Qt key event, 0 for a key without one.
int VirtualKeyOf(const QKeyEvent& event);
// Records a key going down or up (the toggles flip on the way down).
void SetKeyDown(int virtualKey, bool down);
// Every key up and every toggle off.
void ResetKeyboard();
// Whether the overtype mode is on (Insert toggles it).
bool OvertypeOn();

// Installs, once, the filter that turns Qt's key presses, key releases and
// mouse moves into WM_KEYDOWN / WM_SYSKEYDOWN / WM_KEYUP / WM_MOUSEMOVE for
// the application's pre-filter, and a key press of F1 inside an open menu
// into WM_ENTERIDLE (MSGF_MENU). A message the pre-filter keeps goes no
// further. Each Qt event counts once, at the first widget it reaches.
//
// A key press that types a character (Ctrl not held) then becomes WM_CHAR,
// or WM_SYSCHAR with Alt held, which passes the pre-filter too and then the
// dialog keys of its top-level window, when that is a dialog or a frame
// with its keyboard handler on (the frame's client's controls):
// - the character is the mnemonic of a static ("&Name") or a button whose
//   text holds "&" and the character, ignoring case; the search starts
//   after the focused control, goes round the controls in their order and
//   passes over hidden and disabled ones and statics with SS_NOPREFIX (Alt
//   and the letter of a menu title is the menu bar's: Qt's shortcut map
//   takes it before the key reaches the program);
// - a static's mnemonic moves the focus to the next tab-stop control after
//   it; a button's focuses and clicks the button;
// - WM_CHAR is a mnemonic only when the focused control takes no characters
//   itself: list boxes (which move to the line beginning with the letter),
//   combo boxes and edit fields keep their letters.
//
// A WM_SYSKEYDOWN that the pre-filter leaves is the system menu's key of
// its top-level window when that has a system menu (WS_SYSMENU) and takes
// input: Alt+F4 (Ctrl not held) sends it WM_SYSCOMMAND SC_CLOSE, which
// closes it as the window manager's close does. The program does this
// itself, since a window manager need not bind the key.
void InstallKeyboardFilter();

} // namespace framework
