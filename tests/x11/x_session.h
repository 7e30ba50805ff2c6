// The X suite's display: a private X server (Xvfb) on a free display with a
// small window manager (twm), started before the suite's QApplication and
// stopped after it, and what the server itself says of a program's windows
// (read over a connection of the suite's own, not through Qt).
#pragma once

#include <optional>
#include <string>

namespace x11 {

// A rectangle on the screen: left, top, width, height.
struct ScreenRect {
    int X = 0;
    int Y = 0;
    int W = 0;
    int H = 0;
    bool operator==(const ScreenRect&) const = default;
};

struct ScreenSize {
    int W = 0;
    int H = 0;
    bool operator==(const ScreenSize&) const = default;
};

class Session {
public:
    static constexpr int ScreenWidth = 1024;
    static constexpr int ScreenHeight = 768;

    // Starts the server and the window manager and waits until the window
    // manager has taken the screen. False when either cannot be started
    // here; WhyNot says why.
    static bool Start();
    static bool Running();
    static const std::string& WhyNot();
    // ":n", for DISPLAY.
    static const std::string& DisplayName();
    static void Stop();
};

// The window's outermost rectangle: the window manager's frame around it
// (border included), or the window itself while it has none.
std::optional<ScreenRect> OuterRect(unsigned long window);
// The window's own (inner) rectangle on the screen.
std::optional<ScreenRect> InnerRect(unsigned long window);
// Whether the window manager has put the window into a frame of its own.
bool IsFramed(unsigned long window);
// The smallest inner size the window asks the window manager for
// (WM_NORMAL_HINTS), or nothing.
std::optional<ScreenSize> MinimumSizeHint(unsigned long window);
// What the window manager sends when the user closes the window.
void SendDeleteWindow(unsigned long window);

} // namespace x11
