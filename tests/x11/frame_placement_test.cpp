// The main frame under a window manager, run after run: where it opens, what
// it saves when the window manager moved or resized it, and its smallest
// size, all of the outer rectangle (the window manager's frame included) as
// the X server has it.
#include "tests/x11/frame_run.h"

#include <sys/stat.h>

#include <optional>
#include <string>

namespace {

using x11::FrameRun;
using x11::ScreenRect;

using FrameUnderAWindowManager = x11::DisplayTest;

// The settings file's modification time; nothing when there is none.
std::optional<timespec> IniTime(const fixtures::ProgramHome& home)
{
    struct stat st {};
    if (stat(home.IniHostPath().c_str(), &st) != 0)
        return std::nullopt;
    return st.st_mtim;
}

bool SameTime(const std::optional<timespec>& a, const std::optional<timespec>& b)
{
    return a.has_value() == b.has_value() && (!a || (a->tv_sec == b->tv_sec && a->tv_nsec == b->tv_nsec));
}

// Where the window manager's title bar of the frame is: between the outer
// top and the client's top, away from its buttons.
std::pair<int, int> TitleBar(const FrameRun& run)
{
    const ScreenRect outer = run.Outer();
    const ScreenRect inner = run.Inner();
    return {outer.X + outer.W / 3, (outer.Y + inner.Y) / 2};
}

} // namespace

TEST_F(FrameUnderAWindowManager, AnUntouchedFrameOpensAtItsPlaceAndWritesNothingRunAfterRun)
{
    struct Case {
        const char* Saved;   // nullptr: no settings file
        ScreenRect Expected;
    };
    const Case cases[] = {
        {nullptr, ScreenRect{202, 164, 620, 440}},   // centred on 1024 x 768
        {"100,80,640,480,0", ScreenRect{100, 80, 640, 480}},
        {"0,0,480,360,0", ScreenRect{0, 0, 480, 360}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Saved ? c.Saved : "nothing saved");
        fixtures::ProgramHome home;
        if (c.Saved)
            home.WriteIni(std::string("[Quelbin]\r\nScreenLocation=") + c.Saved + "\r\n");
        const std::string ini = c.Saved ? home.ReadIni() : std::string();
        const auto written = IniTime(home);
        for (int n = 1; n <= 3; ++n) {
            SCOPED_TRACE(testing::Message() << "run " << n);
            FrameRun run;
            ASSERT_TRUE(run.Framed());
            EXPECT_EQ(run.Outer(), c.Expected);
            EXPECT_EQ(x11::FromTRect(run.Frame().GetWindowRect()), c.Expected);
            ASSERT_TRUE(run.Close());
            EXPECT_EQ(c.Saved ? home.ReadIni() : std::string(), ini);
            EXPECT_EQ(home.IniExists(), c.Saved != nullptr);
            EXPECT_TRUE(SameTime(IniTime(home), written)) << "the settings file was written";
        }
    }
}

TEST_F(FrameUnderAWindowManager, AMoveByTheWindowManagerIsSavedAsTheOuterRectangle)
{
    fixtures::ProgramHome home;
    ScreenRect moved;
    {
        FrameRun run;
        ASSERT_TRUE(run.Framed());
        const ScreenRect before = run.Outer();
        // The user drags the title bar.
        const auto [x, y] = TitleBar(run);
        ASSERT_TRUE(x11::Xdotool({"mousemove", std::to_string(x), std::to_string(y), "sleep", "0.2", "mousedown", "1",
                                  "sleep", "0.2", "mousemove", std::to_string(x + 30), std::to_string(y + 20), "sleep",
                                  "0.2", "mousemove", std::to_string(x + 90), std::to_string(y + 60), "sleep", "0.2",
                                  "mouseup", "1"}));
        moved = ScreenRect{before.X + 90, before.Y + 60, before.W, before.H};
        EXPECT_TRUE(run.At(moved)) << "the frame is at " << run.Outer();
        ASSERT_TRUE(run.Close());
    }
    const std::string saved = std::to_string(moved.X) + "," + std::to_string(moved.Y) + ",620,440,0";
    EXPECT_EQ(home.SavedPlace(), saved);
    for (int n = 2; n <= 3; ++n) {
        SCOPED_TRACE(testing::Message() << "run " << n);
        FrameRun run;
        ASSERT_TRUE(run.Framed());
        EXPECT_EQ(run.Outer(), moved);
        ASSERT_TRUE(run.Close());
        EXPECT_EQ(home.SavedPlace(), saved);
    }
}

TEST_F(FrameUnderAWindowManager, AResizeByTheWindowManagerIsSavedAsTheOuterRectangle)
{
    fixtures::ProgramHome home;
    ScreenRect resized;
    {
        FrameRun run;
        ASSERT_TRUE(run.Framed());
        const ScreenRect outer = run.Outer();
        const ScreenRect inner = run.Inner();
        // Another program asks the window manager for a new size of the
        // frame's window, as a pager or a tiling tool does.
        ASSERT_TRUE(x11::Xdotool({"windowsize", std::to_string(run.Window()), "700", "500"}));
        resized = ScreenRect{outer.X, outer.Y, 700 + outer.W - inner.W, 500 + outer.H - inner.H};
        EXPECT_TRUE(run.At(resized)) << "the frame is at " << run.Outer();
        ASSERT_TRUE(run.Close());
    }
    EXPECT_EQ(home.SavedPlace(), "202,164," + std::to_string(resized.W) + "," + std::to_string(resized.H) + ",0");
    FrameRun run;
    ASSERT_TRUE(run.Framed());
    EXPECT_EQ(run.Outer(), resized);
}

TEST_F(FrameUnderAWindowManager, TheSmallestFrameIs480By360Outside)
{
    fixtures::ProgramHome home;
    FrameRun run;
    ASSERT_TRUE(run.Framed());
    const ScreenRect outer = run.Outer();
    const ScreenRect inner = run.Inner();
    // What the window manager lets the user's resizing come down to.
    const auto smallest = x11::MinimumSizeHint(run.Window());
    ASSERT_TRUE(smallest.has_value());
    EXPECT_EQ(smallest->W + outer.W - inner.W, 480);
    EXPECT_EQ(smallest->H + outer.H - inner.H, 360);
    // And what the program's own moves come down to.
    run.Frame().MoveWindow(10, 20, 300, 200);
    EXPECT_TRUE(run.At(ScreenRect{10, 20, 480, 360})) << "the frame is at " << run.Outer();
    ASSERT_TRUE(run.Close());
    EXPECT_EQ(home.SavedPlace(), "10,20,480,360,0");
}
