// The main frame's menu under a window manager, used with the display's own
// mouse and keys: the status bar shows the hints while the menu is in use
// and its own text again once the menu is left.
#include "tests/x11/frame_run.h"

#include "platform/framework/message_bar.h"

#include <QAction>
#include <QApplication>
#include <QMenuBar>

#include <string>
#include <vector>

namespace {

using x11::FrameRun;

using FrameMenuUnderAWindowManager = x11::DisplayTest;

// The screen point of a bar item.
std::vector<std::string> BarItem(const FrameRun& run, int position)
{
    QMenuBar* bar = run.Frame().GetMenuBar();
    const QPoint at = bar->mapToGlobal(bar->actionGeometry(bar->actions().at(position)).center());
    return {std::to_string(at.x()), std::to_string(at.y())};
}

std::vector<std::string> ClientPoint(const FrameRun& run)
{
    const TRect client = run.Frame().GetClientWindow()->GetWindowRect();
    return {std::to_string(client.left + client.Width() / 2), std::to_string(client.top + client.Height() / 2)};
}

std::vector<std::string> Join(std::vector<std::string> a, const std::vector<std::string>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

} // namespace

TEST_F(FrameMenuUnderAWindowManager, TheStatusBarGetsItsTextBackWhenTheMenuIsLeft)
{
    fixtures::ProgramHome home;
    FrameRun run;
    ASSERT_TRUE(run.Framed());
    TMessageBar* status = run.App.StatusBar;
    // The window manager gives the keys to the window under the pointer.
    ASSERT_TRUE(x11::Xdotool(Join({"mousemove"}, ClientPoint(run))));
    ASSERT_TRUE(x11::WaitFor([&] { return run.Frame().GetHandle()->isActiveWindow(); }));
    const std::string own = status->GetText();
    ASSERT_NE(own, "");
    auto shows = [&](const std::string& text) { return x11::WaitFor([&] { return status->GetText() == text; }); };

    SCOPED_TRACE("Escape, then Escape again");
    ASSERT_TRUE(x11::Xdotool(Join(Join({"mousemove"}, BarItem(run, 2)), {"click", "1"})));
    EXPECT_TRUE(shows("Option operations"));
    ASSERT_TRUE(x11::WaitFor([] { return QApplication::activePopupWidget() != nullptr; }));
    ASSERT_TRUE(x11::Xdotool({"key", "Escape"}));
    ASSERT_TRUE(x11::WaitFor([] { return QApplication::activePopupWidget() == nullptr; }));
    x11::Settle();
    EXPECT_EQ(status->GetText(), "Option operations");   // the bar's item is still selected
    ASSERT_TRUE(x11::Xdotool({"key", "Escape"}));
    EXPECT_TRUE(shows(own)) << status->GetText();

    SCOPED_TRACE("a click elsewhere");
    ASSERT_TRUE(x11::Xdotool(Join(Join({"mousemove"}, BarItem(run, 1)), {"click", "1"})));
    EXPECT_TRUE(shows("Screen formating and display operations"));
    ASSERT_TRUE(x11::Xdotool(Join(Join({"mousemove"}, ClientPoint(run)), {"click", "1"})));
    EXPECT_TRUE(shows(own)) << status->GetText();
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    ASSERT_TRUE(run.Close());
}
