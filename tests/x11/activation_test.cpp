// The keys after a box or a dialog of the frame has gone, under a window
// manager that gives the focus to nobody on its own when a window goes: the
// frame takes the activation back, as its boxes' owner.
#include "tests/x11/frame_run.h"

#include "platform/framework/keyboard.h"
#include "platform/win/message_box.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <string>
#include <vector>

namespace {

using x11::FrameRun;

using KeysAfterAWindowGoes = x11::DisplayTest;

constexpr int kFileList = 650;
constexpr int kDllList = 653;

// A point of the client near its top left corner: inside the frame, away
// from the boxes and dialogs, which open over the frame's middle.
std::vector<std::string> ClientPoint(const FrameRun& run)
{
    const TRect client = run.Frame().GetClientWindow()->GetWindowRect();
    return {"mousemove", std::to_string(client.left + 20), std::to_string(client.top + 20)};
}

QWidget* Control(const FrameRun& run, int id)
{
    return run.Frame().GetClientWindow()->ChildWithId(id)->GetHandle();
}

// Alt+L, typed at the display, takes the focus to the DLL list: the frame
// has the keys.
bool FrameHasTheKeys(const FrameRun& run)
{
    Control(run, kFileList)->setFocus();
    return x11::Xdotool({"key", "alt+l"}) &&
           x11::WaitFor([&] { return QApplication::focusWidget() == Control(run, kDllList); }, 2000);
}

// Presses Return once a modal window of the program has the keys. The
// presser looks now and then from the program's events, never waiting
// below the window's own loop.
class ReturnPresser : public QObject {
public:
    ReturnPresser()
    {
        Timer.setInterval(50);
        QObject::connect(&Timer, &QTimer::timeout, this, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal && modal->isActiveWindow()) {
                Timer.stop();
                Pressed = x11::Xdotool({"key", "Return"});
            } else if (++Looks >= 100 && modal) {
                // Never active: the test fails rather than waits.
                Timer.stop();
                modal->close();
            }
        });
        Timer.start();
    }
    bool Pressed = false;

private:
    QTimer Timer;
    int Looks = 0;
};

} // namespace

TEST_F(KeysAfterAWindowGoes, AMessageBoxAnsweredWithTheKeysGivesThemBackToTheFrame)
{
    fixtures::ProgramHome home;
    FrameRun run;
    ASSERT_TRUE(run.Framed());
    ASSERT_TRUE(x11::Xdotool(ClientPoint(run)));
    ASSERT_TRUE(x11::WaitFor([&] { return run.Frame().GetHandle()->isActiveWindow(); }));
    ASSERT_TRUE(FrameHasTheKeys(run));

    // F1 with no help document beside the program: the box saying so, the
    // real one, answered with Return.
    const win::BoxResponder before = win::SetBoxResponder({});
    ReturnPresser presser;
    ASSERT_TRUE(x11::Xdotool({"key", "F1"}));
    EXPECT_TRUE(x11::WaitFor([&] { return presser.Pressed && QApplication::activeModalWidget() == nullptr; }));
    win::SetBoxResponder(before);
    EXPECT_TRUE(FrameHasTheKeys(run));
    // F1 and Return came up while the box had them: neither is held, so a
    // command runs rather than opening its help topic.
    x11::Settle();
    EXPECT_GE(GetKeyState(VK_F1), 0);
    EXPECT_GE(GetKeyState(VK_RETURN), 0);
    ASSERT_TRUE(x11::Xdotool({"key", "ctrl+n"}));
    EXPECT_TRUE(x11::WaitFor([&] { return run.App.SearchChanged == 1; }));
    win::ScriptedBoxes boxes([](const string& problem) { ADD_FAILURE() << problem; });
    boxes.Expect(IDYES, "Search information has changed.");
    ASSERT_TRUE(run.Close());
}

TEST_F(KeysAfterAWindowGoes, TheSearchsCancelDialogGivesThemBackWhenTheSearchEnds)
{
    fixtures::ProgramHome home;
    FrameRun run;
    ASSERT_TRUE(run.Framed());
    ASSERT_TRUE(x11::Xdotool(ClientPoint(run)));
    ASSERT_TRUE(x11::WaitFor([&] { return run.Frame().GetHandle()->isActiveWindow(); }));
    ASSERT_EQ(run.App.SearchChanged, 0);
    ASSERT_TRUE(x11::Xdotool({"key", "ctrl+n"}));
    ASSERT_TRUE(x11::WaitFor([&] { return run.App.SearchChanged == 1; }));
    x11::Settle();
    EXPECT_TRUE(FrameHasTheKeys(run));
    win::ScriptedBoxes boxes([](const string& problem) { ADD_FAILURE() << problem; });
    boxes.Expect(IDYES, "Search information has changed.");
    ASSERT_TRUE(run.Close());
}
