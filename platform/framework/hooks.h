// Keyboard hooks of the program's own task: each key message passes the
// installed hooks, the last installed first, before the application's
// pre-filter sees it. A hook calls CallNextHookEx to pass it on.
#pragma once

#include "platform/win/types.h"

struct HHOOK__;
using HHOOK = HHOOK__*;
using HOOKPROC = LRESULT (*)(int code, WPARAM wParam, LPARAM lParam);

inline constexpr int WH_KEYBOARD = 2;
inline constexpr int HC_ACTION = 0;

// Null for a kind of hook other than WH_KEYBOARD.
HHOOK SetWindowsHookEx(int kind, HOOKPROC proc, HINSTANCE instance, void* task);
BOOL UnhookWindowsHookEx(HHOOK hook);
LRESULT CallNextHookEx(HHOOK hook, int code, WPARAM wParam, LPARAM lParam);

namespace framework {

// Runs the keyboard hooks for a key (virtual key, key data: the repeat
// count, bit 31 set for a release); true when one kept the key.
bool RunKeyboardHooks(WPARAM virtualKey, LPARAM keyData);

} // namespace framework
