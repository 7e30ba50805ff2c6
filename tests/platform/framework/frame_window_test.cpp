// Frames: menus from resources and their enablers, the hint of the
// highlighted item, accelerators, the decorated layout, the minimum size and
// the dialog-style keys between the client's controls.
#include "platform/framework/accelerators.h"
#include "platform/framework/application.h"
#include "platform/framework/controls.h"
#include "platform/framework/desktop.h"
#include "platform/framework/frame_window.h"
#include "platform/framework/keyboard.h"
#include "platform/framework/menu.h"
#include "platform/framework/message_bar.h"
#include "platform/win/strings.h"
#include "tests/platform/framework/window_system_keys.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using M = MenuItemResource;

constexpr UINT kMenuId = 900;
constexpr UINT kAccelId = 900;
// The numbers just below kOpen and kIndex are left without a command, since the hints of the
// popups are stored there.
enum : UINT { kOpen = 901, kShow = 902, kLater = 903, kDeep = 904, kIndex = 911 };

// A flat list that describes a tree: Popup opens a level and EndPopup closes it, so the two must
// balance. "&More" lies inside "&File", and text after a tab names the key.
const M kItems[] = {
    {M::Popup, 0, "&File", 0},
    {M::Item, kOpen, "&Open\tCtrl+O", 0},
    {M::Separator, 0, nullptr, 0},
    {M::Item, kShow, "&Show bars", MF_CHECKED},
    {M::Popup, 0, "&More", 0},
    {M::Item, kDeep, "&Deep", 0},
    {M::EndPopup, 0, nullptr, 0},
    {M::Item, kLater, "&Later", 0},
    {M::EndPopup, 0, nullptr, 0},
    {M::Popup, 0, "&Help", 0},
    {M::Item, kIndex, "&Index", 0},
    {M::EndPopup, 0, nullptr, 0},
};
const MenuResource kMenu{kMenuId, kItems, sizeof kItems / sizeof kItems[0]};

// The flags list the shift states a key needs, and FVIRTKEY makes the second value a virtual key
// code.
const AcceleratorEntry kAccels[] = {
    {FVIRTKEY | FCONTROL, 'O', kOpen},
    {FVIRTKEY | FSHIFT, 0x2E, kShow},
    {FVIRTKEY | FCONTROL, 'L', kLater},
};
const AcceleratorResource kAccelTable{kAccelId, kAccels, sizeof kAccels / sizeof kAccels[0]};

struct Hint {
    UINT Id;
    const char* Text;
};
// A popup has no number of its own, so its hint is stored one below its first item: 900 for
// "&File", whose first item is 901, and 910 for "&Help". kLater and kDeep have no text on purpose
// of the tests below.
const Hint kHints[] = {
    {kOpen - 1, "File operations"},
    {kOpen, "Opens a thing\nOpen"},
    {kShow, "Shows the bars"},
    {kIndex - 1, "Help operations"},
};

// Runs before each test, so the same numbers are registered again and again. The tables are at
// namespace scope and outlive the tests.
void RegisterFixtures()
{
    framework::RegisterMenu(kMenu);
    framework::RegisterAccelerators(kAccelTable);
    win::RegisterStringTable(kHints, sizeof kHints / sizeof kHints[0]);
}

// A client that answers kOpen, decides kShow through an enabler and leaves
// kLater and kDeep to nobody.
class Client : public TWindow {
public:
    Client() : TWindow(nullptr, "") {}
    int Opened = 0;
    bool Shown = true;
    void CmOpen() { ++Opened; }
    // Sets only the check mark. kShow has no handler, so it counts as enabled because an enabler
    // answered and did not disable it.
    void CeShow(TCommandEnabler& e) { e.SetCheck(Shown ? TCommandEnabler::Checked : TCommandEnabler::Unchecked); }
    DECLARE_EVENT_TABLE(Client);
};

DEFINE_EVENT_TABLE(Client, TWindow)
    EV_COMMAND(kOpen, CmOpen),
    EV_COMMAND_ENABLE(kShow, CeShow),
END_EVENT_TABLE;

// A frame that may not be made smaller than 480 x 360.
class Limited : public TFrameWindow {
public:
    Limited() : TFrameWindow(nullptr, "Limited") {}
    // Changes only the minimum and leaves the other limits as they were handed in.
    void EvGetMinMaxInfo(MINMAXINFO& info)
    {
        info.ptMinTrackSize.x = 480;
        info.ptMinTrackSize.y = 360;
    }
    DECLARE_EVENT_TABLE(Limited);
};

DEFINE_EVENT_TABLE(Limited, TFrameWindow)
    EV_WM_GETMINMAXINFO,
END_EVENT_TABLE;

// The position counts the menu bar's entries from 0: "&File" is 0 and "&Help" is 1. The bar must
// exist, so the frame has to be created with its menu first.
QMenu* Popup(TFrameWindow& frame, int position)
{
    return frame.GetMenuBar()->actions().at(position)->menu();
}

// Looks for the command number in each action's data, in this menu only. An item of a nested
// popup, such as kDeep in "&More", is not found through "&File" and gives null.
QAction* ActionOf(QMenu* menu, UINT id)
{
    for (QAction* a : menu->actions())
        if (a->data().toUInt() == id)
            return a;
    return nullptr;
}

// The key states are shared by the whole program, so they are cleared before and after each test.
// Otherwise a Ctrl left down by one test would change which accelerators match in the next.
struct FrameFixture : ::testing::Test {
    void SetUp() override
    {
        RegisterFixtures();
        framework::ResetKeyboard();
    }
    void TearDown() override { framework::ResetKeyboard(); }
};

} // namespace

using MenuResources = FrameFixture;

TEST_F(MenuResources, TheMenuHoldsTheResourcesItemsAndAnswersThePlatformsCalls)
{
    TMenu menu(kMenuId);
    ASSERT_EQ(menu.GetItems().size(), 2u);
    const TMenuItem& file = menu.GetItems()[0];
    EXPECT_TRUE(file.IsPopup);
    EXPECT_EQ(file.Text, "&File");
    // Open, the separator, Show bars, More and Later. The EndPopup entries are not items, and Deep
    // counts inside More.
    ASSERT_EQ(file.Popup.size(), 5u);
    EXPECT_TRUE(file.Popup[1].Separator);
    // The label stops at the tab, so the key's name is left out.
    EXPECT_EQ(file.Popup[0].Label(), "&Open");
    ASSERT_NE(menu.FindItem(kDeep), nullptr);   // inside a popup of a popup
    EXPECT_EQ(menu.FindItem(kDeep)->Text, "&Deep");
    EXPECT_EQ(menu.FindItem(0), nullptr);         // separators have no command

    EXPECT_EQ(menu.GetMenuState(kShow), MF_CHECKED);
    // Both calls return the state before the change: checked, as the resource says, and then
    // enabled. The new states are read back below.
    EXPECT_EQ(menu.CheckMenuItem(kShow, MF_UNCHECKED), MF_CHECKED);
    EXPECT_EQ(menu.EnableMenuItem(kOpen, MF_GRAYED), MF_ENABLED);
    EXPECT_EQ(menu.GetMenuState(kOpen), MF_GRAYED);
    EXPECT_EQ(menu.GetMenuState(kShow), MF_UNCHECKED);
    // An unknown command gives all bits set, which cannot be mistaken for MF_ENABLED, as that is
    // 0.
    EXPECT_EQ(menu.GetMenuState(4711), static_cast<UINT>(-1));

    // Room for five characters and the closing zero, which is exactly "&Open".
    char buffer[6];
    EXPECT_EQ(menu.GetMenuString(kOpen, buffer, sizeof buffer), 5);
    EXPECT_STREQ(buffer, "&Open");
    EXPECT_TRUE(TMenu(12345).IsEmpty());
}

using FrameMenus = FrameFixture;

TEST_F(FrameMenus, EveryItemIsAskedThroughItsEnablerBeforeItsPopupOpens)
{
    TApplication app("FrameMenuTest");
    TFrameWindow frame(nullptr, "Frame", new Client);
    auto& client = static_cast<Client&>(*frame.GetClientWindow());
    ASSERT_TRUE(frame.AssignMenu(kMenuId));
    ASSERT_TRUE(frame.Create());
    QMenu* file = Popup(frame, 0);
    ASSERT_NE(file, nullptr);

    client.Shown = false;
    // Asks the enablers directly, without opening the popup.
    frame.UpdateMenuPopup(0);
    struct Case {
        UINT Id;
        bool Enabled;
        bool Checked;
    };
    // kOpen is enabled by its handler, kShow by its enabler, and kLater has neither and is greyed.
    // The resource starts kShow as checked, so finding it unchecked proves that the enabler was
    // asked.
    for (const Case& c : {Case{kOpen, true, false}, Case{kShow, true, false}, Case{kLater, false, false}}) {
        SCOPED_TRACE(c.Id);
        // The flags are combined into one state: kLater must be MF_GRAYED alone and the other two
        // 0. The Qt action is checked as well, because the menu's own state and what is displayed
        // must agree.
        EXPECT_EQ(frame.GetMenu()->GetMenuState(c.Id), (c.Enabled ? 0u : MF_GRAYED) | (c.Checked ? MF_CHECKED : 0u));
        QAction* action = ActionOf(file, c.Id);
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(action->isEnabled(), c.Enabled);
        EXPECT_EQ(action->isChecked(), c.Checked);
    }
    EXPECT_EQ(frame.GetMenu()->GetMenuState(kDeep), MF_GRAYED);   // nested popups too

    client.Shown = true;
    // Emitting the signal runs the update without showing a popup.
    Q_EMIT file->aboutToShow();   // what opening the popup does
    EXPECT_TRUE(ActionOf(file, kShow)->isChecked());
}

TEST_F(FrameMenus, AChosenItemIsPostedAndPassesThePreFilterFirst)
{
    struct Keeping : TApplication {
        Keeping() : TApplication("FrameMenuPost") {}
        bool Keep = false;
        std::vector<UINT> Seen;
        bool ProcessAppMsg(MSG& msg) override
        {
            // Other messages may pass through the queue too, so only commands are recorded.
            if (msg.message == WM_COMMAND)
                Seen.push_back(LOWORD(static_cast<DWORD>(msg.wParam)));
            // With Keep set, the message counts as dealt with and never reaches the window;
            // otherwise the normal filter decides.
            return Keep || TApplication::ProcessAppMsg(msg);
        }
    } app;
    TFrameWindow frame(nullptr, "Frame", new Client);
    auto& client = static_cast<Client&>(*frame.GetClientWindow());
    frame.AssignMenu(kMenuId);
    ASSERT_TRUE(frame.Create());

    ActionOf(Popup(frame, 0), kOpen)->trigger();
    // The handler runs only when the queue is pumped, so the filter sees the command first.
    EXPECT_EQ(client.Opened, 0);   // posted, not sent
    app.PumpWaitingMessages();
    EXPECT_EQ(client.Opened, 1);
    EXPECT_EQ(app.Seen, std::vector<UINT>{kOpen});

    app.Keep = true;
    ActionOf(Popup(frame, 0), kOpen)->trigger();
    app.PumpWaitingMessages();
    // Still 1: the second command was pumped, but the filter kept it.
    EXPECT_EQ(client.Opened, 1);
}

TEST_F(FrameMenus, TheHighlightedItemsHintShowsInTheStatusBarWhileTheMenuIsOpen)
{
    TApplication app("FrameMenuHint");
    // The same steps run with hints switched on and off. Without tracking, "Ready" must stay
    // throughout.
    for (const bool tracking : {true, false}) {
        SCOPED_TRACE(tracking ? "tracking" : "not tracking");
        TDecoratedFrame frame(nullptr, "Frame", new Client, tracking);
        auto* status = new TStatusBar(&frame);
        frame.Insert(*status, TDecoratedFrame::Bottom);
        frame.AssignMenu(kMenuId);
        ASSERT_TRUE(frame.Create());
        status->SetText("Ready");

        QMenu* file = Popup(frame, 0);
        // The bar reports the popup's own action, which has no command. The hint is found from its
        // first item: 901 less one is 900, "File operations".
        Q_EMIT frame.GetMenuBar()->hovered(file->menuAction());
        EXPECT_EQ(status->GetText(), tracking ? "File operations" : "Ready");   // one below the first item
        ActionOf(file, kOpen)->hover();
        EXPECT_EQ(status->GetText(), tracking ? "Opens a thing" : "Ready");     // up to the newline
        // A missing text clears the bar, so the hint of the item before does not stay for the
        // wrong item.
        ActionOf(file, kLater)->hover();
        EXPECT_EQ(status->GetText(), tracking ? "" : "Ready");                  // no text: an empty hint
        // Closing the popup brings back the text that was set before the menu was used.
        Q_EMIT file->aboutToHide();
        EXPECT_EQ(status->GetText(), "Ready");
    }
}

namespace {

// A person at the frame's menu: the mouse and the keys reach its windows
// through the window system, as the display's events do.
class MenuUser {
public:
    explicit MenuUser(TFrameWindow& frame) : Frame(frame) {}

    QWindow* FrameWindow() const { return Frame.GetHandle()->windowHandle(); }
    QPoint OnBar(int position) const
    {
        QMenuBar* bar = Frame.GetMenuBar();
        const QRect item = bar->actionGeometry(bar->actions().at(position));
        return bar->mapTo(Frame.GetHandle(), item.center());
    }
    void ClickBar(int position) { QTest::mouseClick(FrameWindow(), Qt::LeftButton, {}, OnBar(position)); }
    void PointAtBar(int position) { QTest::mouseMove(FrameWindow(), OnBar(position)); }
    void PointAtClient() { QTest::mouseMove(FrameWindow(), ClientPoint()); }
    void ClickClient() { QTest::mouseClick(FrameWindow(), Qt::LeftButton, {}, ClientPoint()); }
    // An item of the open popup, by command.
    void PointAtItem(UINT id) { QTest::mouseMove(OpenPopup()->windowHandle(), OnItem(id)); }
    void ClickItem(UINT id)
    {
        QMenu* popup = OpenPopup();
        QTest::mouseMove(popup->windowHandle(), OnItem(id));
        QTest::mouseClick(popup->windowHandle(), Qt::LeftButton, {}, OnItem(id));
    }
    void Press(Qt::Key key) { QTest::keyClick(FrameWindow(), key); }
    static QMenu* OpenPopup() { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); }
    // Lets the posted messages and Qt's queued work run.
    static void Settle()
    {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }

private:
    QPoint ClientPoint() const
    {
        const TRect area = Frame.GetClientWindow()->GetWindowRect();
        return Frame.GetHandle()->mapFromGlobal(QPoint(area.left + area.Width() / 2, area.top + area.Height() / 2));
    }
    QPoint OnItem(UINT id) const
    {
        QMenu* popup = OpenPopup();
        for (QAction* a : popup->actions())
            if (!a->isSeparator() && a->data().toUInt() == id)
                return popup->actionGeometry(a).center();
        ADD_FAILURE() << "no item " << id << " in the open popup";
        return {};
    }

    TFrameWindow& Frame;
};

} // namespace

TEST_F(FrameMenus, LeavingTheMenuBringsBackTheStatusBarsTextHoweverItIsLeft)
{
    struct Step {
        std::function<void(MenuUser&)> Do;
        const char* Shown;   // the status bar's text after it
    };
    struct Case {
        const char* Name;
        std::vector<Step> Steps;
        int Opened;
    };
    const auto clickFile = [](MenuUser& u) { u.ClickBar(0); };
    const std::vector<Case> cases = {
        {"an item chosen with the mouse",
         {{clickFile, "File operations"},
          {[](MenuUser& u) { u.PointAtItem(kOpen); }, "Opens a thing"},
          {[](MenuUser& u) { u.ClickItem(kOpen); }, "Ready"}},
         1},
        {"an item chosen with the keys",
         {{clickFile, "File operations"},
          {[](MenuUser& u) { u.Press(Qt::Key_Down); }, "Opens a thing"},
          {[](MenuUser& u) { u.Press(Qt::Key_Return); }, "Ready"}},
         1},
        {"Escape closes the popup and leaves the bar's item selected; a second Escape leaves the menu",
         {{clickFile, "File operations"},
          {[](MenuUser& u) { u.PointAtItem(kShow); }, "Shows the bars"},
          {[](MenuUser& u) { u.Press(Qt::Key_Escape); }, "File operations"},
          {[](MenuUser& u) { u.Press(Qt::Key_Escape); }, "Ready"}},
         0},
        {"a click elsewhere",
         {{clickFile, "File operations"},
          {[](MenuUser& u) { u.PointAtItem(kShow); }, "Shows the bars"},
          {[](MenuUser& u) { u.ClickClient(); }, "Ready"}},
         0},
        {"a click elsewhere after Escape",
         {{clickFile, "File operations"},
          {[](MenuUser& u) { u.Press(Qt::Key_Escape); }, "File operations"},
          {[](MenuUser& u) { u.ClickClient(); }, "Ready"}},
         0},
        {"from one popup to the next and out",
         {{clickFile, "File operations"},
          {[](MenuUser& u) { u.PointAtBar(1); }, "Help operations"},
          {[](MenuUser& u) { u.Press(Qt::Key_Escape); }, "Help operations"},
          {[](MenuUser& u) { u.Press(Qt::Key_Escape); }, "Ready"}},
         0},
        {"Alt alone selects the bar; Escape leaves it",
         {{[](MenuUser& u) { u.Press(Qt::Key_Alt); }, "File operations"},
          {[](MenuUser& u) { u.Press(Qt::Key_Escape); }, "Ready"}},
         0},
        {"the pointer crossing the bar without a click",
         {{[](MenuUser& u) { u.PointAtBar(0); }, "File operations"},
          {[](MenuUser& u) { u.PointAtClient(); }, "Ready"}},
         0},
    };
    TApplication app("FrameMenuLeave");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TDecoratedFrame frame(nullptr, "Frame", new Client, true);
        auto& client = static_cast<Client&>(*frame.GetClientWindow());
        auto* status = new TStatusBar(&frame);
        frame.Insert(*status, TDecoratedFrame::Bottom);
        frame.AssignMenu(kMenuId);
        frame.MoveWindow(40, 30, 400, 300);
        ASSERT_TRUE(frame.Create());
        frame.Show(SW_SHOWNORMAL);
        MenuUser user(frame);
        user.PointAtClient();
        MenuUser::Settle();
        status->SetText("Ready");
        for (std::size_t i = 0; i < c.Steps.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "step " << i + 1);
            c.Steps[i].Do(user);
            MenuUser::Settle();
            EXPECT_EQ(status->GetText(), c.Steps[i].Shown);
        }
        EXPECT_EQ(MenuUser::OpenPopup(), nullptr);
        EXPECT_EQ(frame.GetMenuBar()->activeAction(), nullptr);
        EXPECT_EQ(client.Opened, c.Opened);
        frame.Destroy();
    }
}

using Accelerators = FrameFixture;

TEST_F(Accelerators, AKeyMatchesWithExactlyItsShiftStates)
{
    struct Case {
        WPARAM Key;
        bool Shift, Control, Alt;
        UINT Message;
        WORD Command;
    };
    // The command 0 means no match. Ctrl+Shift+O fails just as plain O does: a state too many is
    // as wrong as one missing. A key going up never matches.
    const Case cases[] = {
        {'O', false, true, false, WM_KEYDOWN, kOpen},
        {'O', false, false, false, WM_KEYDOWN, 0},
        {'O', true, true, false, WM_KEYDOWN, 0},
        {'O', false, true, false, WM_KEYUP, 0},
        {0x2E, true, false, false, WM_KEYDOWN, kShow},
        {0x2E, false, false, false, WM_KEYDOWN, 0},
        {'X', false, true, false, WM_KEYDOWN, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "key " << c.Key << " shift " << c.Shift << " ctrl " << c.Control);
        // The shift states are read from the keyboard state, not from the message, so they must be
        // set before the search. Setting all three each time keeps one case from leaking into the
        // next.
        framework::SetKeyDown(VK_SHIFT, c.Shift);
        framework::SetKeyDown(VK_CONTROL, c.Control);
        framework::SetKeyDown(VK_MENU, c.Alt);
        MSG msg;
        msg.message = c.Message;
        msg.wParam = c.Key;
        EXPECT_EQ(FindAccelerator(kAccelId, msg), c.Command);
    }
}

TEST_F(Accelerators, AQtKeyPressReachesTheCommandUnlessNoOneEnablesIt)
{
    TApplication app("FrameAccelTest");
    auto* frame = new TFrameWindow(nullptr, "Frame", new Client);
    auto& client = static_cast<Client&>(*frame->GetClientWindow());
    frame->AccelTable = kAccelId;
    app.SetMainWindow(frame);
    ASSERT_TRUE(frame->Create());
    frame->Show(SW_SHOWNORMAL);
    app.PumpWaitingMessages();
    ASSERT_EQ(QApplication::activeWindow(), frame->GetHandle());

    // Typed: Ctrl's own key goes down first.
    window_system_keys::Type(Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(client.Opened, 1);
    window_system_keys::Type(Qt::Key_O);
    EXPECT_EQ(client.Opened, 1);

    // Ctrl+L stands for a command nobody answers: taken, and nothing runs.
    MSG msg;
    msg.hwnd = client.GetHandle();
    msg.message = WM_KEYDOWN;
    msg.wParam = 'L';
    framework::SetKeyDown(VK_CONTROL, true);
    EXPECT_TRUE(app.ProcessAppMsg(msg));
    // A key for a window outside the frame is not the frame's.
    TWindow other(nullptr, "Other");
    ASSERT_TRUE(other.Create());
    msg.hwnd = other.GetHandle();
    msg.wParam = 'O';
    EXPECT_FALSE(app.ProcessAppMsg(msg));
    EXPECT_EQ(client.Opened, 1);
}

using DecoratedFrame = FrameFixture;

TEST_F(DecoratedFrame, BarsTakeTheirSidesAndTheClientTheRest)
{
    TApplication app("FrameLayoutTest");
    TDecoratedFrame frame(nullptr, "Frame", new Client);
    frame.Attr.W = 400;
    frame.Attr.H = 300;
    auto* top = new TWindow(&frame, "top");
    // A bar brings only its thickness, here the height, and the frame gives it its length. For the
    // left bar it is the width.
    top->Attr.H = 30;
    auto* bottom = new TWindow(&frame, "bottom");
    bottom->Attr.H = 20;
    auto* left = new TWindow(&frame, "left");
    left->Attr.W = 15;
    frame.Insert(*top, TDecoratedFrame::Top);
    frame.Insert(*bottom, TDecoratedFrame::Bottom);
    ASSERT_TRUE(frame.Create());
    // Taken from the frame rather than from the 400 x 300 asked for, since the area for the bars
    // and the client need not start at the top or be the full height.
    const TRect area = frame.GetLayoutArea();
    ASSERT_GT(area.Height(), 100);
    TWindow& client = *frame.GetClientWindow();
    // The layout writes its result back to Attr, which is what this reads. The client's widget is
    // checked separately below.
    auto place = [](TWindow& w) { return TRect(TPoint(w.Attr.X, w.Attr.Y), TSize(w.Attr.W, w.Attr.H)); };

    EXPECT_EQ(place(*top), TRect(0, area.top, area.right, area.top + 30));
    EXPECT_EQ(place(*bottom), TRect(0, area.bottom - 20, area.right, area.bottom));
    EXPECT_EQ(place(client), TRect(0, area.top + 30, area.right, area.bottom - 20));
    // The 50 is the top bar's 30 and the bottom bar's 20.
    EXPECT_EQ(client.GetClientRect().Size(), TSize(area.right, area.Height() - 50));   // on the widget too

    // Removing a bar lays the frame out at once, and the client takes over its 30 rows.
    frame.Remove(*top);
    EXPECT_FALSE(frame.IsInserted(*top));
    EXPECT_EQ(place(client), TRect(0, area.top, area.right, area.bottom - 20));

    frame.Insert(*left, TDecoratedFrame::Left);
    // Although Left was inserted first, it still starts below Top. The top and bottom bars take
    // the full width whatever the order, and the left bar gets the height between them.
    frame.Insert(*top, TDecoratedFrame::Top);   // again, after the others
    EXPECT_EQ(place(*left), TRect(0, area.top + 30, 15, area.bottom - 20));
    EXPECT_EQ(place(client), TRect(15, area.top + 30, area.right, area.bottom - 20));

    // The frame's resizing lays it out again.
    frame.Show(SW_SHOWNORMAL);
    // The new size is compared with the frame's current client area, as the old one in area no
    // longer holds.
    frame.MoveWindow(0, 0, 500, 400);
    EXPECT_EQ(place(client).right, frame.GetClientRect().right);
    EXPECT_EQ(place(*bottom).bottom, frame.GetClientRect().bottom);
}

TEST_F(DecoratedFrame, TheMinimumTrackingSizeHoldsTheWholeFrame)
{
    TApplication app("FrameMinTest");
    Limited frame;
    frame.Attr.W = 600;
    frame.Attr.H = 400;
    ASSERT_TRUE(frame.Create());
    frame.Show(SW_SHOWNORMAL);
    EXPECT_EQ(frame.GetMinMaxInfo().ptMinTrackSize.x, 480);
    // Both sides are below the minimum and are raised to 480 x 360. The limit is for the window's
    // outer rectangle, not its client area.
    frame.MoveWindow(10, 10, 200, 100);
    const TRect r = frame.GetWindowRect();
    EXPECT_EQ(r.Width(), 480);
    EXPECT_EQ(r.Height(), 360);
    // Above the minimum both ways, so the size is taken exactly as asked.
    frame.MoveWindow(10, 10, 500, 370);
    EXPECT_EQ(frame.GetWindowRect().Size(), TSize(500, 370));
}
