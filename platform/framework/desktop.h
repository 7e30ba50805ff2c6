// The desktop window's rectangle and the rectangles of windows by handle.
// The desktop is the primary screen (on the offscreen platform the size its
// configuration gives); a test may put another rectangle in its place.
#pragma once

#include "platform/framework/geometry.h"
#include "platform/win/types.h"

#include <optional>

// The desktop has no widget of its own: its handle is null, and the calls
// below take a null handle for it.
HWND GetDesktopWindow();
// A window's rectangle on the screen (the desktop's for a null handle);
// FALSE for a handle that is no window of the program.
BOOL GetWindowRect(HWND window, RECT* rect);
// A window's client rectangle, origin 0, 0.
BOOL GetClientRect(HWND window, RECT* rect);

namespace framework {

TRect DesktopRect();
// A rectangle for the desktop in place of the screen's; nullopt: the
// screen's again.
void SetDesktopRect(std::optional<TRect> rect);

} // namespace framework
