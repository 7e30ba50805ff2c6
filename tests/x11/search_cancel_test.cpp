// A person stops a long search with the mouse: the click on the cancel
// dialog's button, through the X server, ends the search before it has
// walked its files. How soon is the benchmark's figure (its longest wait
// for input); the test only records the gap it saw.
#include "tests/x11/frame_run.h"

#include "app/cancel_dialog.h"
#include "app/main_window.h"
#include "platform/win/message_box.h"
#include "tipbars/tip_bars.h"

#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <atomic>
#include <chrono>
#include <cstring>
#include <functional>
#include <optional>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <vector>

extern char** environ;

namespace {

using x11::FrameRun;
using Clock = std::chrono::steady_clock;

using ASearchUnderTheMouse = x11::DisplayTest;

// The status line with a hook on each text it is given.
class HookedStatusLine : public TTipStatusBar {
public:
    std::function<void(const std::string&)> Hook;
    void SetText(const char* text) override
    {
        TTipStatusBar::SetText(text);
        if (Hook)
            Hook(text ? text : "");
    }
};

// Runs xdotool on the suite's display and waits for it; true when it ran
// and ended well. Safe off the program's thread: no Qt.
bool RunXdotool(std::vector<std::string> args)
{
    std::vector<std::string> environment{"DISPLAY=" + x11::Session::DisplayName()};
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, "DISPLAY=", 8) != 0)
            environment.emplace_back(*e);
    args.insert(args.begin(), "xdotool");
    std::vector<char*> argv, envp;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    for (std::string& e : environment)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, "xdotool", nullptr, nullptr, argv.data(), envp.data()) != 0)
        return false;
    int status = 0;
    return waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// A hand on the mouse beside the program: once given a point, it moves
// there and clicks, and notes when the click has gone to the server.
class Clicker {
public:
    Clicker()
        : Hand([this] {
              const Clock::time_point giveUp = Clock::now() + std::chrono::seconds(20);
              while (!Go && !Quit && Clock::now() < giveUp)
                  std::this_thread::sleep_for(std::chrono::milliseconds(1));
              if (!Go)
                  return;
              // The button goes down and comes up again: the click is made
              // when the server has the release, a little before the tool
              // that sent it ends.
              if (RunXdotool({"mousemove", std::to_string(X.load()), std::to_string(Y.load())}) &&
                  RunXdotool({"mousedown", "1"}) && RunXdotool({"mouseup", "1"}))
                  Clicked = Clock::now().time_since_epoch().count();
              Done = true;
          })
    {
    }
    ~Clicker()
    {
        Quit = true;
        Hand.join();
    }
    void ClickAt(int x, int y)
    {
        X = x;
        Y = y;
        Go = true;
    }
    bool Given() const { return Go; }
    bool Finished() const { return Done; }
    // When the release's xdotool ended; empty when none did.
    std::optional<Clock::time_point> ClickedAt() const
    {
        if (!Clicked)
            return std::nullopt;
        return Clock::time_point(Clock::duration(Clicked.load()));
    }

private:
    std::atomic<int> X{0}, Y{0};
    std::atomic<bool> Go{false}, Quit{false}, Done{false};
    std::atomic<Clock::rep> Clicked{0};
    std::thread Hand;
};

} // namespace

TEST_F(ASearchUnderTheMouse, AClickOnCancelStopsIt)
{
    // A thousand files, each shown in the status line, which takes 2 ms a
    // text: a search of two seconds or more when nobody stops it.
    constexpr int kFiles = 1000;
    fixtures::ProgramHome home;
    for (int i = 0; i < kFiles; ++i)
        home.Drive.AddFile('c', "work/f" + std::to_string(1000 + i) + ".txt");
    home.WriteIni("[Quelbin]\r\nEnableCancel=1\r\nStartDir=c:\\work\r\n");
    FrameRun run;
    ASSERT_TRUE(run.Framed());
    const TRect client = run.Frame().GetClientWindow()->GetWindowRect();
    ASSERT_TRUE(x11::Xdotool({"mousemove", std::to_string(client.left + 20), std::to_string(client.top + 20)}));
    ASSERT_TRUE(x11::WaitFor([&] { return run.Frame().GetHandle()->isActiveWindow(); }));
    auto* window = dynamic_cast<quelbinWindow*>(run.Frame().GetClientWindow());
    ASSERT_NE(window, nullptr);

    HookedStatusLine line;
    int walked = 0;
    std::optional<Clock::time_point> started, stopped;
    line.Hook = [&](const std::string& text) {
        if (text.rfind("c:\\work\\", 0) == 0) {
            if (!started)
                started = Clock::now();
            ++walked;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        } else if (text == "Search Cancelled.") {
            stopped = Clock::now();
        }
    };
    TTipStatusBar* const ownLine = run.App.StatusBar;
    run.App.StatusBar = &line;

    // Once the search has run a while and its dialog is on the screen, the
    // hand clicks the dialog's Cancel button.
    Clicker hand;
    QTimer watch;
    watch.setInterval(10);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        CancelProcessingDlg* dialog = window->CancelDialog;
        if (hand.Given() || !started || Clock::now() - *started < std::chrono::milliseconds(300) || !dialog)
            return;
        QWidget* widget = dialog->GetHandle();
        if (!widget->isVisible() || !widget->windowHandle() || !widget->windowHandle()->isExposed())
            return;
        const TRect button = dialog->ChildWithId(IDCANCEL)->GetWindowRect();
        hand.ClickAt((button.left + button.right) / 2, (button.top + button.bottom) / 2);
    });
    watch.start();
    ASSERT_TRUE(x11::Xdotool({"key", "ctrl+n"}));
    ASSERT_TRUE(x11::WaitFor([&] { return run.App.SearchChanged == 1 && !run.App.JobRunning && hand.Finished(); },
                             20000));
    watch.stop();
    run.App.StatusBar = ownLine;

    ASSERT_TRUE(hand.ClickedAt().has_value());
    ASSERT_TRUE(stopped.has_value()) << "the search ran to its end: " << walked << " files";
    EXPECT_EQ(window->CancelFlag, 1);
    EXPECT_LT(walked, kFiles);
    const auto gap = std::chrono::duration_cast<std::chrono::milliseconds>(*stopped - *hand.ClickedAt());
    RecordProperty("click_to_stop_ms", static_cast<int>(gap.count()));

    win::ScriptedBoxes boxes([](const string& problem) { ADD_FAILURE() << problem; });
    boxes.Expect(IDYES, "Search information has changed.");
    ASSERT_TRUE(run.Close());
}
