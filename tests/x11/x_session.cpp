// Xvfb and twm for the X suite, and the server's own view of windows. Only
// Xlib and POSIX here: Xlib's macros clash with Qt's names.
#include "tests/x11/x_session.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <poll.h>
#include <sstream>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace x11 {

namespace {

struct State {
    pid_t Server = -1;
    pid_t Manager = -1;
    std::string Name;
    Display* Connection = nullptr;
    std::filesystem::path Folder;
    std::string WhyNot = "the X server was not started";
};

State& Now()
{
    static State state;
    return state;
}

// The fonts are the server's own "fixed": twm's default names a font that
// few servers have, and twm ends without it.
constexpr const char* kTwmFonts = "TitleFont \"fixed\"\n"
                                  "ResizeFont \"fixed\"\n"
                                  "MenuFont \"fixed\"\n"
                                  "IconFont \"fixed\"\n"
                                  "IconManagerFont \"fixed\"\n";

// The suite's own settings: no server grabs, so that the suite's own
// requests go on while the window manager moves a window; a window that
// names no place of its own is placed at once, never left for a person to
// place.
constexpr const char* kSuiteSettings = "NoGrabServer\n"
                                       "OpaqueMove\n"
                                       "RandomPlacement\n"
                                       "Button1 = : title : f.move\n";

// Runs a program that ends with the test program at the latest, its output
// going to a log file; keepOpen is a descriptor it inherits. -1 when it
// cannot be run.
pid_t Spawn(const std::vector<std::string>& argv, const std::filesystem::path& log, int keepOpen = -1)
{
    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0)
        return -1;
    const pid_t pid = fork();
    if (pid < 0) {
        close(report[0]);
        close(report[1]);
        return -1;
    }
    if (pid == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        const int null = open("/dev/null", O_RDONLY);
        const int out = open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
        if (null >= 0)
            dup2(null, 0);
        if (out >= 0) {
            dup2(out, 1);
            dup2(out, 2);
        }
        if (keepOpen >= 0)
            fcntl(keepOpen, F_SETFD, 0);
        std::vector<char*> args;
        for (const std::string& a : argv)
            args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        execvp(args[0], args.data());
        const int error = errno;
        [[maybe_unused]] const ssize_t ignored = write(report[1], &error, sizeof error);
        _exit(127);
    }
    close(report[1]);
    int error = 0;
    const ssize_t n = read(report[0], &error, sizeof error);
    close(report[0]);
    if (n > 0) {
        waitpid(pid, nullptr, 0);
        return -1;
    }
    return pid;
}

bool Alive(pid_t pid)
{
    return pid > 0 && waitpid(pid, nullptr, WNOHANG) == 0;
}

void End(pid_t& pid, int signal)
{
    if (pid <= 0)
        return;
    kill(pid, signal);
    for (int i = 0; i < 300 && waitpid(pid, nullptr, WNOHANG) == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (waitpid(pid, nullptr, WNOHANG) == 0) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
    pid = -1;
}

std::string Tail(const std::filesystem::path& log)
{
    std::ifstream in(log);
    std::stringstream text;
    text << in.rdbuf();
    std::string all = text.str();
    return all.size() > 400 ? all.substr(all.size() - 400) : all;
}

// The display number the server writes once it takes connections.
std::string ReadDisplayNumber(int fd)
{
    std::string number;
    pollfd p{fd, POLLIN, 0};
    while (poll(&p, 1, 10000) > 0) {
        char c = 0;
        if (read(fd, &c, 1) != 1 || c == '\n')
            break;
        number += c;
    }
    return number;
}

bool ManagerHasTheScreen(Display* display)
{
    XWindowAttributes attributes{};
    return XGetWindowAttributes(display, XDefaultRootWindow(display), &attributes) != 0 &&
           (attributes.all_event_masks & SubstructureRedirectMask) != 0;
}

int IgnoreErrors(Display*, XErrorEvent*)
{
    return 0;
}

// The window's ancestor just below the root: the window manager's frame.
Window TopOf(Display* display, Window window)
{
    for (;;) {
        Window root = 0;
        Window parent = 0;
        Window* children = nullptr;
        unsigned count = 0;
        if (!XQueryTree(display, window, &root, &parent, &children, &count))
            return 0;
        if (children)
            XFree(children);
        if (parent == root || parent == 0)
            return window;
        window = parent;
    }
}

bool Fail(const std::string& reason)
{
    Session::Stop();
    Now().WhyNot = reason;
    return false;
}

} // namespace

bool Session::Start()
{
    State& s = Now();
    std::error_code error;
    s.Folder = std::filesystem::temp_directory_path() / ("quelbin-x11-" + std::to_string(getpid()));
    std::filesystem::create_directories(s.Folder, error);
    const std::filesystem::path log = s.Folder / "server.log";

    int ready[2];
    if (pipe2(ready, O_CLOEXEC) != 0)
        return Fail("no pipe for the X server");
    const std::string screen =
        std::to_string(ScreenWidth) + "x" + std::to_string(ScreenHeight) + "x24";
    s.Server = Spawn({"Xvfb", "-displayfd", std::to_string(ready[1]), "-screen", "0", screen, "-nolisten", "tcp",
                      "-noreset"},
                     log, ready[1]);
    close(ready[1]);
    const std::string number = s.Server > 0 ? ReadDisplayNumber(ready[0]) : std::string();
    close(ready[0]);
    if (s.Server <= 0)
        return Fail("Xvfb cannot be run here (scripts/install-deps installs xvfb)");
    if (number.empty())
        return Fail("Xvfb did not start: " + Tail(log));
    s.Name = ":" + number;

    XSetErrorHandler(IgnoreErrors);
    s.Connection = XOpenDisplay(s.Name.c_str());
    if (!s.Connection)
        return Fail("no connection to Xvfb on " + s.Name);

    setenv("DISPLAY", s.Name.c_str(), 1);
    if (!StartManager(Placement::Random)) {
        const std::string why = s.WhyNot;
        return Fail(why);
    }
    return true;
}

bool Session::StartManager(Placement placement)
{
    State& s = Now();
    End(s.Manager, SIGKILL);
    // The server lets the screen go only once it has seen the last one end.
    for (int i = 0; i < 500 && ManagerHasTheScreen(s.Connection); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    const std::filesystem::path twmrc = s.Folder / "twmrc";
    std::ofstream(twmrc, std::ios::trunc) << kTwmFonts << (placement == Placement::Random ? kSuiteSettings : "");
    s.Manager = Spawn({"twm", "-display", s.Name, "-f", twmrc.string()}, s.Folder / "twm.log");
    auto fail = [&](const std::string& reason) {
        s.WhyNot = reason;
        return false;
    };
    if (s.Manager <= 0)
        return fail("twm cannot be run here (scripts/install-deps installs twm)");
    for (int i = 0; i < 1000 && !ManagerHasTheScreen(s.Connection); ++i) {
        if (!Alive(s.Manager))
            return fail("twm ended at its start: " + Tail(s.Folder / "twm.log"));
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (!ManagerHasTheScreen(s.Connection))
        return fail("twm did not take the screen");
    // A manager that takes the screen may still end on its settings.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    if (!Alive(s.Manager))
        return fail("twm ended at its start: " + Tail(s.Folder / "twm.log"));
    return true;
}

bool Session::Running()
{
    return Now().Connection != nullptr && Alive(Now().Server);
}

const std::string& Session::WhyNot()
{
    return Now().WhyNot;
}

const std::string& Session::DisplayName()
{
    return Now().Name;
}

void Session::Stop()
{
    State& s = Now();
    if (s.Connection) {
        XCloseDisplay(s.Connection);
        s.Connection = nullptr;
    }
    // A window manager inside one of its grabs may not hear a gentler end.
    End(s.Manager, SIGKILL);
    End(s.Server, SIGTERM);
    if (!s.Folder.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(s.Folder, ignored);
        s.Folder.clear();
    }
}

std::optional<ScreenRect> OuterRect(unsigned long window)
{
    Display* display = Now().Connection;
    if (!display)
        return std::nullopt;
    const Window top = TopOf(display, window);
    Window root = 0;
    int x = 0;
    int y = 0;
    unsigned w = 0;
    unsigned h = 0;
    unsigned border = 0;
    unsigned depth = 0;
    if (!top || !XGetGeometry(display, top, &root, &x, &y, &w, &h, &border, &depth))
        return std::nullopt;
    return ScreenRect{x, y, static_cast<int>(w + 2 * border), static_cast<int>(h + 2 * border)};
}

std::optional<ScreenRect> InnerRect(unsigned long window)
{
    Display* display = Now().Connection;
    if (!display)
        return std::nullopt;
    Window root = 0;
    int x = 0;
    int y = 0;
    unsigned w = 0;
    unsigned h = 0;
    unsigned border = 0;
    unsigned depth = 0;
    Window child = 0;
    if (!XGetGeometry(display, window, &root, &x, &y, &w, &h, &border, &depth) ||
        !XTranslateCoordinates(display, window, root, 0, 0, &x, &y, &child))
        return std::nullopt;
    return ScreenRect{x, y, static_cast<int>(w), static_cast<int>(h)};
}

bool IsFramed(unsigned long window)
{
    Display* display = Now().Connection;
    return display && TopOf(display, window) != 0 && TopOf(display, window) != window;
}

std::optional<ScreenSize> MinimumSizeHint(unsigned long window)
{
    Display* display = Now().Connection;
    if (!display)
        return std::nullopt;
    XSizeHints hints{};
    long supplied = 0;
    if (!XGetWMNormalHints(display, window, &hints, &supplied) || !(hints.flags & PMinSize))
        return std::nullopt;
    return ScreenSize{hints.min_width, hints.min_height};
}

std::vector<unsigned long> MappedTopWindows()
{
    Display* display = Now().Connection;
    std::vector<unsigned long> mapped;
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (!display || !XQueryTree(display, XDefaultRootWindow(display), &root, &parent, &children, &count))
        return mapped;
    for (unsigned i = 0; i < count; ++i) {
        XWindowAttributes attributes{};
        if (XGetWindowAttributes(display, children[i], &attributes) && attributes.map_state == IsViewable)
            mapped.push_back(children[i]);
    }
    if (children)
        XFree(children);
    return mapped;
}

WindowManagerHints HintsOf(unsigned long window)
{
    WindowManagerHints hints;
    Display* display = Now().Connection;
    if (!display)
        return hints;
    Window owner = 0;
    if (XGetTransientForHint(display, window, &owner))
        hints.TransientFor = owner;
    XSizeHints size{};
    long supplied = 0;
    if (XGetWMNormalHints(display, window, &size, &supplied) && (size.flags & (USPosition | PPosition)))
        hints.Position = ScreenPoint{size.x, size.y};
    XTextProperty name{};
    if (XGetWMName(display, window, &name) && name.value) {
        hints.Name.assign(reinterpret_cast<const char*>(name.value), name.nitems);
        XFree(name.value);
    }
    return hints;
}

unsigned long TopWindowOf(unsigned long window)
{
    Display* display = Now().Connection;
    return display ? TopOf(display, window) : 0;
}

void SendDeleteWindow(unsigned long window)
{
    Display* display = Now().Connection;
    if (!display)
        return;
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    XFlush(display);
}

// ---- MapWatch ---------------------------------------------------------------------

MapWatch::MapWatch()
{
    if (Display* display = Now().Connection) {
        XSelectInput(display, XDefaultRootWindow(display), SubstructureNotifyMask);
        XSync(display, False);
    }
}

MapWatch::~MapWatch()
{
    if (Display* display = Now().Connection) {
        XSelectInput(display, XDefaultRootWindow(display), NoEventMask);
        XSync(display, False);
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
        }
    }
}

std::vector<unsigned long> MapWatch::Mapped()
{
    Display* display = Now().Connection;
    if (!display)
        return Seen;
    XSync(display, False);
    while (XPending(display) > 0) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == MapNotify && event.xmap.event == XDefaultRootWindow(display))
            Seen.push_back(event.xmap.window);
    }
    return Seen;
}

// ---- DisplayWatch -----------------------------------------------------------------

DisplayWatch::DisplayWatch(int boundMilliseconds)
    : Bound(boundMilliseconds), Manager(Now().Manager), Log(Now().Folder / "watch.log"),
      Watcher([this] { Watch(); })
{
}

DisplayWatch::~DisplayWatch()
{
    Stopping = true;
    Watcher.join();
}

void DisplayWatch::Watch()
{
    while (!Stopping && !Held) {
        // xdotool asks the server where the pointer is: one request, one answer.
        pid_t probe = Spawn({"xdotool", "getmouselocation"}, Log);
        if (probe <= 0)
            return;
        bool answered = false;
        for (int waited = 0; waited <= Bound && !answered; waited += 10) {
            answered = waitpid(probe, nullptr, WNOHANG) == probe;
            if (!answered)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        if (!answered) {
            Held = true;
            // The window manager that holds the display lets it go as it ends.
            if (Manager > 0)
                kill(Manager, SIGKILL);
            kill(probe, SIGKILL);
            waitpid(probe, nullptr, 0);
            return;
        }
        ++Answered;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

} // namespace x11
