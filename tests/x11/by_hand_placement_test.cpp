// Under twm as it comes, which leaves a window that names no place of its
// own for a person to place and holds the display until the click: the
// program's windows must never be offered for placing.
#include "tests/x11/frame_run.h"

#include "app/cancel_dialog.h"
#include "app/main_window.h"
#include "platform/win/message_box.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using x11::FrameRun;

class UnderTwmsOwnPlacement : public x11::DisplayTest {
protected:
    void SetUp() override
    {
        x11::DisplayTest::SetUp();
        if (IsSkipped())
            return;
        ASSERT_TRUE(x11::Session::StartManager(x11::Placement::ByHand)) << x11::Session::WhyNot();
    }
    void TearDown() override
    {
        if (x11::Session::Running()) {
            EXPECT_TRUE(x11::Session::StartManager(x11::Placement::Random)) << x11::Session::WhyNot();
        }
    }
};

std::vector<std::string> ClientPoint(const FrameRun& run)
{
    const TRect client = run.Frame().GetClientWindow()->GetWindowRect();
    return {"mousemove", std::to_string(client.left + 20), std::to_string(client.top + 20)};
}

} // namespace

TEST_F(UnderTwmsOwnPlacement, ASearchThatEndsAtOnceMapsNoWindowAndLeavesTheDisplayFree)
{
    // A start directory that is empty, and one on a drive that does not
    // exist: the search ends before the program next waits for events.
    for (const char* start : {"c:\\emptydir", "q:\\"}) {
        SCOPED_TRACE(start);
        fixtures::ProgramHome home;
        home.Drive.AddDirectory('c', "emptydir");
        home.WriteIni(std::string("[Quelbin]\r\nStartDir=") + start + "\r\n");
        FrameRun run;
        ASSERT_TRUE(run.Framed());
        ASSERT_TRUE(x11::Xdotool(ClientPoint(run)));
        ASSERT_TRUE(x11::WaitFor([&] { return run.Frame().GetHandle()->isActiveWindow(); }));
        {
            x11::MapWatch maps;
            x11::DisplayWatch watch;
            ASSERT_TRUE(x11::Xdotool({"key", "ctrl+n"}));
            EXPECT_TRUE(x11::WaitFor([&] { return run.App.SearchChanged == 1; }));
            x11::Settle(500);
            // Two more answers: the display is still free after what came.
            const int answers = watch.Answers();
            ASSERT_TRUE(x11::WaitFor([&] { return watch.DisplayWasHeld() || watch.Answers() >= answers + 2; }, 10000));
            ASSERT_FALSE(watch.DisplayWasHeld()) << "a window was left for a person to place";
            EXPECT_EQ(maps.Mapped(), std::vector<unsigned long>{});
        }
        EXPECT_EQ(x11::MappedTopWindows(), std::vector<unsigned long>{x11::TopWindowOf(run.Window())});
        win::ScriptedBoxes boxes([](const string& problem) { ADD_FAILURE() << problem; });
        boxes.Expect(IDYES, "Search information has changed.");
        ASSERT_TRUE(run.Close());
    }
}

TEST_F(UnderTwmsOwnPlacement, TheCancelDialogComesAsTheFramesTransientNamedAndCentredWhereTheProgramPutIt)
{
    fixtures::ProgramHome home;
    FrameRun run;
    ASSERT_TRUE(run.Framed());
    auto* window = dynamic_cast<quelbinWindow*>(run.Frame().GetClientWindow());
    ASSERT_NE(window, nullptr);
    x11::DisplayWatch watch;
    // As a long job opens it; it goes on the screen once the job lets the
    // messages run.
    CancelProcessingDlg* dialog = window->OpenCancelDialog(nullptr);
    ASSERT_NE(dialog, nullptr);
    x11::Settle();
    ASSERT_TRUE(x11::WaitFor([&] { return dialog->GetHandle()->isVisible(); }));
    const unsigned long own = static_cast<unsigned long>(dialog->GetHandle()->winId());
    const int answers = watch.Answers();
    ASSERT_TRUE(x11::WaitFor([&] { return watch.DisplayWasHeld() || watch.Answers() >= answers + 2; }, 10000));
    ASSERT_FALSE(watch.DisplayWasHeld()) << "the dialog was left for a person to place";

    const x11::ScreenRect frame = run.Outer();
    const x11::ScreenRect inner = x11::InnerRect(own).value_or(x11::ScreenRect{});
    const x11::ScreenPoint centre{frame.X + frame.W / 2 - inner.W / 2, frame.Y + frame.H / 2 - inner.H / 2};
    const x11::WindowManagerHints hints = x11::HintsOf(own);
    EXPECT_EQ(hints.TransientFor, run.Window());
    ASSERT_TRUE(hints.Position.has_value());
    EXPECT_EQ(*hints.Position, centre);
    EXPECT_EQ(hints.Name, "Quelbin");
    EXPECT_EQ(x11::OuterRect(own).value_or(x11::ScreenRect{}).X, centre.X);
    EXPECT_EQ(x11::OuterRect(own).value_or(x11::ScreenRect{}).Y, centre.Y);
    const auto mapped = x11::MappedTopWindows();
    EXPECT_NE(std::find(mapped.begin(), mapped.end(), x11::TopWindowOf(own)), mapped.end());

    window->CloseCancelDialog(dialog);
    EXPECT_TRUE(x11::WaitFor([&] { return x11::MappedTopWindows().size() == 1; }));
    ASSERT_TRUE(run.Close());
}
