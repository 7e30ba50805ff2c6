// The X suite's display: a private X server (Xvfb) on a free display with a
// small window manager (twm), started before the suite's QApplication and
// stopped after it, and what the server itself says of a program's windows
// (read over a connection of the suite's own, not through Qt).
#pragma once

#include <sys/types.h>

#include <atomic>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace x11 {

// A rectangle on the screen: left, top, width, height.
struct ScreenRect {
    int X = 0;
    int Y = 0;
    int W = 0;
    int H = 0;
    bool operator==(const ScreenRect&) const = default;
};

struct ScreenPoint {
    int X = 0;
    int Y = 0;
    bool operator==(const ScreenPoint&) const = default;
};

struct ScreenSize {
    int W = 0;
    int H = 0;
    bool operator==(const ScreenSize&) const = default;
};

// How the window manager places a window that names no place of its own:
// at once somewhere (the suite's settings), or as twm comes, by asking a
// person, the display held until a click.
enum class Placement { Random, ByHand };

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
    // Ends the window manager and starts it again with the placement asked
    // for and twm's defaults for everything else the suite sets; false
    // when it does not take the screen (WhyNot says why).
    static bool StartManager(Placement placement);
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
// What a window tells the window manager of itself: the window it is a
// transient of (0: none), the place it names as its own (a position the
// program or the user gave, WM_NORMAL_HINTS), its name (WM_NAME).
struct WindowManagerHints {
    unsigned long TransientFor = 0;
    std::optional<ScreenPoint> Position;
    std::string Name;
};
WindowManagerHints HintsOf(unsigned long window);
// The windows just below the root that are mapped: a window manager's
// frames and the windows it does not frame.
std::vector<unsigned long> MappedTopWindows();
// The window's ancestor just below the root.
unsigned long TopWindowOf(unsigned long window);

// The windows mapped just below the root while it lives, as the server
// tells of them.
class MapWatch {
public:
    MapWatch();
    ~MapWatch();
    MapWatch(const MapWatch&) = delete;
    MapWatch& operator=(const MapWatch&) = delete;

    // Those so far, in the order they were mapped.
    std::vector<unsigned long> Mapped();

private:
    std::vector<unsigned long> Seen;
};

// A second client at the display, from a thread of its own while it lives:
// it asks the server something again and again. A question unanswered
// within the bound means a client holds the display (a window manager
// waiting for a person to place a window); that window manager is ended
// then, so that the suite goes on and the test can say so.
class DisplayWatch {
public:
    explicit DisplayWatch(int boundMilliseconds = 2000);
    ~DisplayWatch();
    DisplayWatch(const DisplayWatch&) = delete;
    DisplayWatch& operator=(const DisplayWatch&) = delete;

    bool DisplayWasHeld() const { return Held; }
    // The questions answered so far.
    int Answers() const { return Answered; }

private:
    void Watch();

    const int Bound;
    const pid_t Manager;
    const std::filesystem::path Log;
    std::atomic<bool> Stopping{false};
    std::atomic<bool> Held{false};
    std::atomic<int> Answered{0};
    std::thread Watcher;
};

} // namespace x11
