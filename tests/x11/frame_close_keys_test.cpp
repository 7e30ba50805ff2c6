// The main frame closed from the keyboard under a window manager that binds
// no keys (twm): Alt+F4, typed at the display, is the system menu's Close
// and goes through the closing question; Alt alone still selects the menu
// bar.
#include "tests/x11/frame_run.h"

#include "platform/win/message_box.h"

#include <QMenuBar>

#include <string>

namespace {

using x11::FrameRun;

using FrameKeysUnderAWindowManager = x11::DisplayTest;

} // namespace

TEST_F(FrameKeysUnderAWindowManager, AltF4ClosesTheFrameThroughTheClosingQuestion)
{
    fixtures::ProgramHome home;
    FrameRun run;
    ASSERT_TRUE(run.Framed());
    const TRect client = run.Frame().GetClientWindow()->GetWindowRect();
    ASSERT_TRUE(x11::Xdotool({"mousemove", std::to_string(client.left + 20), std::to_string(client.top + 20)}));
    ASSERT_TRUE(x11::WaitFor([&] { return run.Frame().GetHandle()->isActiveWindow(); }));
    // A search changes the result: closing asks first.
    ASSERT_TRUE(x11::Xdotool({"key", "ctrl+n"}));
    ASSERT_TRUE(x11::WaitFor([&] { return run.App.SearchChanged == 1; }));
    x11::Settle();
    QMenuBar* bar = run.Frame().GetMenuBar();
    auto barSelected = [&](bool selected) {
        return x11::WaitFor([&] { return (bar->activeAction() != nullptr) == selected; });
    };

    win::ScriptedBoxes boxes([](const string& problem) { ADD_FAILURE() << problem; });
    {
        SCOPED_TRACE("Alt alone selects the bar; Escape leaves it");
        ASSERT_TRUE(x11::Xdotool({"key", "alt"}));
        EXPECT_TRUE(barSelected(true));
        ASSERT_TRUE(x11::Xdotool({"key", "Escape"}));
        EXPECT_TRUE(barSelected(false));
    }
    {
        SCOPED_TRACE("Alt+F4 and No: the frame stays, the bar unselected, and Alt alone still selects it");
        boxes.Expect(IDNO, "Search information has changed.");
        ASSERT_TRUE(x11::Xdotool({"key", "alt+F4"}));
        x11::Settle();
        EXPECT_TRUE(run.Frame().IsWindow());
        EXPECT_EQ(bar->activeAction(), nullptr);
        ASSERT_TRUE(x11::Xdotool({"key", "alt"}));
        EXPECT_TRUE(barSelected(true));
        ASSERT_TRUE(x11::Xdotool({"key", "Escape"}));
        EXPECT_TRUE(barSelected(false));
    }
    SCOPED_TRACE("Alt+F4 and Yes");
    boxes.Expect(IDYES, "Search information has changed.");
    ASSERT_TRUE(x11::Xdotool({"key", "alt+F4"}));
    EXPECT_TRUE(x11::WaitFor([&] { return !run.App.Frame->IsWindow(); }));
}
