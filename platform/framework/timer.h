// Window timers: SetTimer starts (or restarts) a window's timer of an id,
// which sends WM_TIMER with that id to the window each time its delay
// passes, until KillTimer stops it or the window's widget goes.
#pragma once

#include "platform/win/types.h"

// Non-zero (the id) when the timer runs; 0 when the window has no widget.
UINT SetTimer(HWND window, UINT id, UINT milliseconds, void* unused = nullptr);
BOOL KillTimer(HWND window, UINT id);

namespace framework {

// The delay of a running timer, 0 when it does not run.
UINT TimerDelay(HWND window, UINT id);
// What the timer does when its delay has passed, at once; false when it
// does not run.
bool FireTimer(HWND window, UINT id);

} // namespace framework
