// The mouse calls of drag and drop: capture, the window under a screen
// point, client-to-screen conversion, and the private drop message.
#pragma once

#include "platform/framework/geometry.h"
#include "platform/win/messages.h"
#include "platform/win/types.h"

// Sent (never posted) to a drop target; lParam points at the sender's drop
// record for the duration of the send.
inline constexpr UINT WM_DROP = WM_USER + 456;

inline constexpr WPARAM MK_LBUTTON = 0x0001;
inline constexpr WPARAM MK_RBUTTON = 0x0002;
inline constexpr WPARAM MK_SHIFT = 0x0004;
inline constexpr WPARAM MK_CONTROL = 0x0008;

// The window that gets the mouse's messages wherever the mouse is, until it
// releases it. Qt already keeps a pressed button's moves with the pressed
// widget; capture records who asked.
HWND SetCapture(HWND window);
BOOL ReleaseCapture();
HWND GetCapture();

// The innermost framework window under a screen point (a hidden or
// disabled one is passed over, as are windows that are not the
// framework's); null over the desktop.
HWND WindowFromPoint(POINT screenPoint);
// A point in the window's client area (a list's lines, inside its border)
// onto the screen and back.
void ClientToScreen(HWND window, POINT& point);
void ScreenToClient(HWND window, POINT& point);
// Where the pointer is on the screen: where the program last saw it move,
// or Qt's cursor before the first move.
BOOL GetCursorPos(POINT* point);

namespace framework {
// The pointer's place of a mouse move the program saw.
void NoteCursorPos(const POINT& point);
} // namespace framework
