// The single-instance lock, the application's run and its pump of waiting messages.
#include "platform/framework/application.h"
#include "platform/framework/instance_lock.h"
#include "platform/framework/window.h"
#include "tests/support/scoped_env.h"

#include <QCoreApplication>
#include <QObject>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <optional>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

TEST(InstanceLock, ASecondHolderIsRefusedUntilTheFirstGoes)
{
    {
        TInstanceLock first("LockTest");
        ASSERT_TRUE(first.Held());
        EXPECT_FALSE(first.OtherInstance());
        EXPECT_NE(first.Path().find("locktest-"), string::npos);

        TInstanceLock second("LockTest");
        EXPECT_FALSE(second.Held());
        EXPECT_TRUE(second.OtherInstance());

        TInstanceLock other("OtherProgram");
        EXPECT_TRUE(other.Held());
    }
    TInstanceLock again("LockTest");
    EXPECT_TRUE(again.Held());
}

TEST(InstanceLock, OnlyAnInstanceOnTheSameDisplayIsAPreviousOne)
{
    std::optional<TInstanceLock> first;
    {
        support::ScopedEnv display("DISPLAY", ":91");
        first.emplace("DisplayLockTest");
        ASSERT_TRUE(first->Held());
    }
    struct Case {
        const char* Display;
        const char* Wayland;
        bool Refused;
    };
    const Case cases[] = {
        {":91", nullptr, true},
        {":91.0", nullptr, true},    // another screen of the same display
        {":92", nullptr, false},
        {"otherhost:91", nullptr, false},
        {nullptr, "wayland-0", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Display ? c.Display : c.Wayland);
        support::ScopedEnv display("DISPLAY", c.Display);
        support::ScopedEnv wayland("WAYLAND_DISPLAY", c.Wayland);
        TInstanceLock second("DisplayLockTest");
        EXPECT_EQ(second.OtherInstance(), c.Refused);
        EXPECT_EQ(second.Held(), !c.Refused);
    }
}

TEST(InstanceLock, WithoutARuntimeDirectoryTheLockLivesInADirectoryOnlyTheUserCanWrite)
{
    const fs::path temp = fs::temp_directory_path() / ("quelbin-lock-test-" + std::to_string(getpid()));
    fs::create_directories(temp);
    support::ScopedEnv runtime("XDG_RUNTIME_DIR", nullptr);
    support::ScopedEnv tmpdir("TMPDIR", temp.c_str());
    const fs::path own = temp / ("quelbin-" + std::to_string(getuid()));
    {
        TInstanceLock lock("PrivateLockTest");
        ASSERT_TRUE(lock.Held());
        EXPECT_EQ(fs::path(lock.Path()).parent_path(), own);
        struct stat status {};
        ASSERT_EQ(lstat(own.c_str(), &status), 0);
        EXPECT_EQ(status.st_mode & 07777, 0700u);
        EXPECT_EQ(status.st_uid, getuid());
    }
    // A directory that others may write, or a link in its place, is not
    // used: the program starts without a lock rather than share one.
    fs::remove_all(own);
    fs::create_directory(own);
    chmod(own.c_str(), 0777);
    {
        TInstanceLock lock("PrivateLockTest");
        EXPECT_FALSE(lock.Held());
        EXPECT_FALSE(lock.OtherInstance());
    }
    fs::remove_all(own);
    fs::create_directory(temp / "elsewhere");
    fs::create_directory_symlink(temp / "elsewhere", own);
    {
        TInstanceLock lock("PrivateLockTest");
        EXPECT_FALSE(lock.Held());
        EXPECT_FALSE(lock.OtherInstance());
    }
    fs::remove_all(temp);
}

TEST(InstanceLock, ALockLeftByAProcessThatIsGoneNeverRefuses)
{
    // The child takes the lock and ends without letting it go itself.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        TInstanceLock lock("GoneLockTest");
        const char held = lock.Held() ? 'y' : 'n';
        (void)!write(ready[1], &held, 1);
        pause();
        _exit(0);
    }
    close(ready[1]);
    char held = 0;
    ASSERT_EQ(read(ready[0], &held, 1), 1);
    close(ready[0]);
    ASSERT_EQ(held, 'y');
    {
        TInstanceLock whileAlive("GoneLockTest");
        EXPECT_TRUE(whileAlive.OtherInstance());
    }
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    TInstanceLock afterwards("GoneLockTest");
    EXPECT_TRUE(afterwards.Held());
    EXPECT_FALSE(afterwards.OtherInstance());
}

TEST(InstanceLock, TheApplicationReportsAPreviousInstance)
{
    {
        TApplication alone("AppLockTest");
        EXPECT_EQ(alone.hPrevInstance, nullptr);
    }
    TInstanceLock running("AppLockTest");   // stands for the instance already running
    // The lock must be held before this constructor runs, and under the same name.
    TApplication second("AppLockTest");
    EXPECT_NE(second.hPrevInstance, nullptr);
}

namespace {

// A main window that refuses to close the first time it is asked.
class Stubborn : public TWindow {
public:
    Stubborn() : TWindow(nullptr, "Main") {}
    int Asked = 0;
    // The first call raises Asked to 1 and refuses, the second raises it to 2 and agrees, so a
    // test needs two close requests.
    bool CanClose() override { return ++Asked > 1; }
};

class RunApp : public TApplication {
public:
    RunApp() : TApplication("RunTest") {}
    std::vector<const char*> Steps;
    Stubborn* Main = nullptr;

    void InitApplication() override { Steps.push_back("application"); }
    void InitMainWindow() override
    {
        Steps.push_back("main window");
        Main = new Stubborn;
        SetMainWindow(Main);
    }
    bool CanClose() override
    {
        Steps.push_back("can close");
        return TApplication::CanClose();
    }
    int TermInstance(int status) override
    {
        Steps.push_back("term");
        // Changing the status shows that Run returns what this hook returns: the loop's 0 becomes
        // 1.
        return status + 1;
    }
};

} // namespace

TEST(Application, RunsTheMainWindowUntilItClosesAndAsksBeforeClosing)
{
    RunApp app;
    app.nCmdShow = SW_SHOWMINIMIZED;
    QObject context;
    // Once the loop runs: two close requests, the first refused.
    QTimer::singleShot(0, &context, [&] {
        EXPECT_TRUE(app.Main->IsWindowVisible());
        EXPECT_TRUE(app.Main->GetHandle()->isMinimized());
        // Posted, so both requests wait until this callback has returned to the loop.
        app.Main->PostMessage(WM_CLOSE);
        app.Main->PostMessage(WM_CLOSE);
    });
    EXPECT_EQ(app.Run(), 1);   // the loop's 0, then TermInstance's
    EXPECT_EQ(app.Steps, (std::vector<const char*>{"application", "main window", "can close", "can close", "term"}));
    EXPECT_EQ(app.Main->Asked, 2);
    EXPECT_FALSE(app.Main->IsWindow());
    EXPECT_EQ(app.GetMainWindow(), app.Main);   // the object stays with the application
}

TEST(Application, WithoutAMainWindowRunEndsAtOnce)
{
    TApplication app("EmptyRunTest");
    EXPECT_EQ(app.Run(), 0);
}

namespace {

// Counts the WM_USER messages it is sent.
class UserMessageCounter : public TWindow {
public:
    UserMessageCounter() : TWindow(nullptr) {}
    int Count = 0;
    LRESULT HandleMessage(UINT msg, WPARAM w, LPARAM l) override
    {
        if (msg == WM_USER)
            ++Count;
        return TWindow::HandleMessage(msg, w, l);
    }
};

} // namespace

TEST(Application, PumpingRunsTheWaitingMessagesOnce)
{
    TApplication app("PumpTest");
    UserMessageCounter window;
    ASSERT_TRUE(window.Create());
    for (int i = 0; i < 3; ++i)
        window.PostMessage(WM_USER);
    EXPECT_EQ(window.Count, 0);
    EXPECT_TRUE(app.PumpWaitingMessages());
    EXPECT_EQ(window.Count, 3);
}

// A long job pumps once per item: what was posted runs at every call,
// however close together the calls come; a timer, which only the full pass
// of the event loop sees, runs while the job goes on calling.
TEST(Application, TheJobsPumpRunsPostedMessagesAtEveryCallAndTimersSoonAfter)
{
    TApplication app("JobPumpTest");
    UserMessageCounter window;
    ASSERT_TRUE(window.Create());
    QObject context;
    int queued = 0;
    for (int call = 1; call <= 50; ++call) {
        window.PostMessage(WM_USER);
        QTimer::singleShot(0, &context, [&] { ++queued; });
        EXPECT_TRUE(app.PumpJobMessages());
        EXPECT_EQ(window.Count, call);
        EXPECT_EQ(queued, call);
    }

    for (const int interval : {0, 1, 20}) {
        bool fired = false;
        QTimer timer;
        timer.setSingleShot(true);
        QObject::connect(&timer, &QTimer::timeout, [&] { fired = true; });
        timer.start(interval);
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!fired && std::chrono::steady_clock::now() < giveUp)
            app.PumpJobMessages();
        EXPECT_TRUE(fired) << interval;
    }
}
