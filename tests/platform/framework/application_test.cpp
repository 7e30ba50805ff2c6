// The single-instance lock, the application's run and its pump of waiting messages.
#include "platform/framework/application.h"
#include "platform/framework/instance_lock.h"
#include "platform/framework/window.h"

#include <QCoreApplication>
#include <QObject>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <vector>

// Checks that a lock name admits one holder at a time, that an application object reports a taken
// lock through hPrevInstance, and that Run calls its hooks in a fixed order around the life of the
// main window. Holders are ended by leaving a block, since destruction is what frees the name. The
// run test works from a timer because Run does not return until the main window has closed, and
// the last test drains posted messages without Run.
TEST(InstanceLock, ASecondHolderIsRefusedUntilTheFirstGoes)
{
    {
        TInstanceLock first("LockTest");
        ASSERT_TRUE(first.Held());
        EXPECT_FALSE(first.OtherInstance());
        EXPECT_NE(first.Path().find("locktest.lock"), string::npos);

        TInstanceLock second("LockTest");
        EXPECT_FALSE(second.Held());
        EXPECT_TRUE(second.OtherInstance());

        TInstanceLock other("OtherProgram");
        EXPECT_TRUE(other.Held());
    }
    // Both LockTest holders, the refused one included, were destroyed with the block, so the name
    // can be taken again.
    TInstanceLock again("LockTest");
    EXPECT_TRUE(again.Held());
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

TEST(Application, PumpingRunsTheWaitingMessagesOnce)
{
    class Counter : public TWindow {
    public:
        Counter() : TWindow(nullptr) {}
        int Count = 0;
        LRESULT HandleMessage(UINT msg, WPARAM w, LPARAM l) override
        {
            if (msg == WM_USER)
                ++Count;
            return TWindow::HandleMessage(msg, w, l);
        }
    };
    TApplication app("PumpTest");
    Counter window;
    ASSERT_TRUE(window.Create());
    for (int i = 0; i < 3; ++i)
        window.PostMessage(WM_USER);
    // Posting only queues: nothing is counted until the pump runs.
    EXPECT_EQ(window.Count, 0);
    EXPECT_TRUE(app.PumpWaitingMessages());
    EXPECT_EQ(window.Count, 3);
}
