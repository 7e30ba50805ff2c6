// Event tables and message dispatch: derived before base, command routing, send and post.
#include "platform/framework/application.h"
#include "platform/framework/controls.h"
#include "platform/framework/window.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The handlers append to this one log. Tests compare it as a whole, which checks the order of the
// calls and also that no other handler ran.
std::vector<std::string> gLog;

// A base window and a derived one that overrides some of its entries.
class BaseWindow : public TWindow {
public:
    explicit BaseWindow(TWindow* parent = nullptr) : TWindow(parent) {}

    // Not virtual, and the derived class has a handler of the same name. Which one runs is decided
    // by the order in which the event tables are searched, not by C++ overriding.
    void CmShared() { gLog.push_back("base shared"); }
    void CmBaseOnly() { gLog.push_back("base only"); }
    void EvSize(UINT kind, const TSize& size)
    {
        gLog.push_back("size " + std::to_string(kind) + " " + std::to_string(size.cx) + "x" + std::to_string(size.cy));
    }

    DECLARE_EVENT_TABLE(BaseWindow);
};

DEFINE_EVENT_TABLE(BaseWindow, TWindow)
    EV_COMMAND(100, CmShared),
    EV_COMMAND(200, CmBaseOnly),
    EV_WM_SIZE,
END_EVENT_TABLE;

class DerivedWindow : public BaseWindow {
public:
    explicit DerivedWindow(TWindow* parent = nullptr) : BaseWindow(parent) {}

    void CmShared() { gLog.push_back("derived shared"); }
    // Gets the command's number, so one handler can serve several entries and the log still tells
    // them apart.
    void CmHelp(WPARAM id) { gLog.push_back("help " + std::to_string(id)); }
    void ListPicked() { gLog.push_back("list 650 selchange"); }
    void ListOpened() { gLog.push_back("list 650 dblclk"); }
    // Answers 75 so that the sender can tell this handler's result from the default answer, 0.
    LRESULT EvQuery(WPARAM, LPARAM) { gLog.push_back("query"); return 75; }
    LRESULT EvUser(WPARAM w, LPARAM l)
    {
        gLog.push_back("user " + std::to_string(w) + " " + std::to_string(l));
        return 0;
    }
    // Sets both the enabled state and the check mark, so a test can see that the enabler's word
    // counts even though command 100 also has a handler.
    void CeShared(TCommandEnabler& enabler) { enabler.Enable(false); enabler.SetCheck(TCommandEnabler::Checked); }

    DECLARE_EVENT_TABLE(DerivedWindow);
};

// The second argument names the table to go on with. Command 200 has no entry here and is found in
// BaseWindow's table, while 100 is in both and stops here.
DEFINE_EVENT_TABLE(DerivedWindow, BaseWindow)
    EV_COMMAND(100, CmShared),
    EV_COMMAND_AND_ID(24372, CmHelp),
    EV_COMMAND_AND_ID(24373, CmHelp),
    EV_LBN_SELCHANGE(650, ListPicked),
    EV_LBN_DBLCLK(650, ListOpened),
    EV_REGISTERED("VexQueryReceive", EvQuery),
    EV_MESSAGE(WM_USER + 5, EvUser),
    EV_COMMAND_ENABLE(100, CeShared),
END_EVENT_TABLE;

// The application's own commands, and the guard of a long job.
class GuardedApp : public TApplication {
public:
    GuardedApp() : TApplication("EventTableTest") {}

    bool JobRunning = false;
    std::vector<MSG> Seen;
    UINT Swallow = 0;

    // While the job runs, IDCANCEL is the only command let through.
    bool CommandAllowed(TWindow&, UINT id, UINT, HWND) override { return !JobRunning || id == IDCANCEL; }
    bool ProcessAppMsg(MSG& msg) override
    {
        // Recorded before the decision, so Seen also holds the messages that are swallowed.
        Seen.push_back(msg);
        return msg.message == Swallow;
    }
    void CmAbout() { gLog.push_back("app about"); }

    DECLARE_EVENT_TABLE(GuardedApp);
};

// Command 100 is here as well as in the window tables, so "app about" in the log for 100 shows
// that no window was asked or had an entry.
DEFINE_EVENT_TABLE(GuardedApp, TApplication)
    EV_COMMAND(24376, CmAbout),
    EV_COMMAND(100, CmAbout),
END_EVENT_TABLE;

class EventTables : public testing::Test {
protected:
    // The log outlives each test, so it is emptied on both sides; otherwise one test's entries
    // would show up in the next one's comparison.
    void SetUp() override { gLog.clear(); }
    void TearDown() override { gLog.clear(); }

    static void Pump() { QCoreApplication::processEvents(); }
};

// Packs a WM_COMMAND as the platform does: the number in the low word, the code in the high word
// and the control's handle in lParam. Without a control it is a menu or accelerator command, with
// one it is a notification.
LRESULT Command(TWindow& window, UINT id, UINT code = 0, HWND control = nullptr)
{
    return window.SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), static_cast<WORD>(code)),
                              reinterpret_cast<LPARAM>(control));
}

} // namespace

TEST_F(EventTables, TheDerivedTableIsSearchedBeforeTheBaseTable)
{
    DerivedWindow derived;
    BaseWindow base;
    Command(derived, 100);
    Command(derived, 200);
    Command(base, 100);
    Command(derived, 24373);
    Command(derived, 24372, 1);   // an accelerator's code: still a command
    // The kind arrives in wParam and both sizes packed in lParam; SIZE_MAXIMIZED is 2, hence "size
    // 2 640x480".
    derived.SendMessage(WM_SIZE, SIZE_MAXIMIZED, MAKELPARAM(640, 480));
    EXPECT_EQ(gLog, (std::vector<std::string>{"derived shared", "base only", "base shared", "help 24373", "help 24372",
                                              "size 2 640x480"}));
}

TEST_F(EventTables, NotificationsGoOnlyToTheirEntriesAndMessagesByNumberOrName)
{
    DerivedWindow window;
    TWindow list(&window);   // any window stands for the control that notifies
    list.Attr.Id = 650;
    ASSERT_TRUE(window.Create());

    Command(window, 650, LBN_SELCHANGE, list.GetHandle());
    Command(window, 650, LBN_DBLCLK, list.GetHandle());
    Command(window, 650, LBN_SETFOCUS, list.GetHandle());   // no entry: nothing
    Command(window, 651, LBN_DBLCLK, list.GetHandle());     // another control: nothing
    // The table has the name in mixed case. Registered names are compared without regard to case,
    // so both spellings give the same number.
    EXPECT_EQ(window.SendMessage(RegisterWindowMessage("vexqueryreceive")), 75);
    // The negative value checks that lParam keeps its sign on the way to the handler.
    window.SendMessage(WM_USER + 5, 7, -3);
    EXPECT_EQ(window.SendMessage(WM_USER + 6), 0);           // unknown: the default answer
    EXPECT_EQ(gLog, (std::vector<std::string>{"list 650 selchange", "list 650 dblclk", "query", "user 7 -3"}));
}

TEST_F(EventTables, CommandsClimbToTheTopLevelWindowAndThenTheApplication)
{
    GuardedApp app;
    DerivedWindow frame;
    TWindow pane(&frame);
    ASSERT_TRUE(frame.Create());

    // The application has an entry for 100 too, but the frame is asked first and answers.
    Command(pane, 100);        // the pane has no entry: its parent answers
    Command(pane, 24376);      // nobody in the windows: the application
    TButton button(&pane, 300, "&Go", 0, 0, 40, 20);
    ASSERT_TRUE(button.Create());
    // The control's handle makes this a notification, so it does not climb: neither the frame nor
    // the application, which both have an entry for 100, adds to the log.
    Command(pane, 100, BN_CLICKED, button.GetHandle());   // a button's click stays with its window
    EXPECT_EQ(gLog, (std::vector<std::string>{"derived shared", "app about"}));

    // A dialog-like top-level window owned by the frame does not pass commands to it.
    TWindow owned(&frame);
    // The style has to be set before Create. It makes the window top-level although it has a
    // parent, so the climb ends here and 100 goes straight to the application.
    owned.Attr.Style = WS_POPUP;
    ASSERT_TRUE(owned.Create());
    gLog.clear();
    Command(owned, 100);
    EXPECT_EQ(gLog, (std::vector<std::string>{"app about"}));
}

TEST_F(EventTables, TheApplicationCanRefuseCommandsWhileAJobRuns)
{
    GuardedApp app;
    DerivedWindow window;
    ASSERT_TRUE(window.Create());
    app.JobRunning = true;
    // One command belongs to the window and one to the application; the guard stops both.
    Command(window, 100);
    Command(window, 24376);
    EXPECT_TRUE(gLog.empty());
    app.JobRunning = false;
    Command(window, 100);
    // A single entry: the refused commands were dropped, not kept for later.
    EXPECT_EQ(gLog, (std::vector<std::string>{"derived shared"}));
}

TEST_F(EventTables, EnablersDecideThenHandlersEnableAndNobodyDisables)
{
    GuardedApp app;
    DerivedWindow window;
    struct Case {
        UINT id;
        bool enabled;
        int check;
    };
    // The handler for 200 is inherited from BaseWindow, so the search for a handler covers the
    // base tables too.
    const Case cases[] = {
        {100, false, TCommandEnabler::Checked},    // the enabler's word
        {200, true, TCommandEnabler::Unchecked},   // a handler and no enabler
        {24376, true, TCommandEnabler::Unchecked}, // the application's handler
        {999, false, TCommandEnabler::Unchecked},  // nobody
    };
    for (const Case& c : cases) {
        TCommandEnabler enabler(c.id);
        window.EvCommandEnable(enabler);
        // Handled is set in each case, even for 999, where the answer is simply that the command
        // is disabled.
        EXPECT_TRUE(enabler.GetHandled()) << c.id;
        EXPECT_EQ(enabler.IsEnabled(), c.enabled) << c.id;
        EXPECT_EQ(enabler.GetCheck(), c.check) << c.id;
    }
}

TEST_F(EventTables, SendRunsAtOncePostWaitsForTheEventLoopInOrder)
{
    DerivedWindow window;
    ASSERT_TRUE(window.Create());
    EXPECT_TRUE(window.PostMessage(WM_USER + 5, 1, 0));
    EXPECT_TRUE(PostMessage(window.GetHandle(), WM_USER + 5, 2, 0));
    // Sent last but logged first, since sending returns only after the handler has run. The two
    // posted ones wait for Pump and then come in the order of posting, whichever form of
    // PostMessage was used.
    window.SendMessage(WM_USER + 5, 3, 0);
    EXPECT_EQ(gLog, (std::vector<std::string>{"user 3 0"}));
    Pump();
    EXPECT_EQ(gLog, (std::vector<std::string>{"user 3 0", "user 1 0", "user 2 0"}));
}

TEST_F(EventTables, PostedMessagesPassTheApplicationFirstAndDieWithTheirWindow)
{
    GuardedApp app;
    app.Swallow = WM_USER + 5;
    // On the heap, because the window has to be deleted while a message for it is still waiting.
    auto* window = new DerivedWindow;
    ASSERT_TRUE(window->Create());
    window->PostMessage(WM_USER + 5, 1, 0);          // swallowed by the pre-filter
    window->PostMessage(WM_COMMAND, 100, 0);         // reaches the window
    Pump();
    ASSERT_EQ(app.Seen.size(), 2u);
    EXPECT_EQ(app.Seen[0].hwnd, window->GetHandle());
    EXPECT_EQ(app.Seen[1].message, WM_COMMAND);
    EXPECT_EQ(gLog, (std::vector<std::string>{"derived shared"}));

    window->PostMessage(WM_COMMAND, 100, 0);
    // Taken before the delete, as the window cannot be asked for it afterwards.
    const HWND handle = window->GetHandle();
    delete window;
    EXPECT_FALSE(IsWindow(handle));
    EXPECT_FALSE(PostMessage(handle, WM_COMMAND, 100, 0));
    Pump();   // the message of the deleted window is dropped
    // The one entry is from the first command; the second went with its window.
    EXPECT_EQ(gLog.size(), 1u);
}

TEST_F(EventTables, AWindowWithoutWidgetCannotBePostedTo)
{
    DerivedWindow window;
    EXPECT_FALSE(window.PostMessage(WM_COMMAND, 100, 0));
    Command(window, 100);   // sending needs no widget
    EXPECT_EQ(gLog, (std::vector<std::string>{"derived shared"}));
}
