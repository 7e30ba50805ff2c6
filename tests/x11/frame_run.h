// One run of the program under the X suite's window manager: the main frame
// opened as the framework's run opens it, seen by the X server, and closed
// as the user closes it with the window manager.
#pragma once

#include "app/application.h"
#include "app/frame.h"
#include "platform/framework/geometry.h"
#include "tests/app/program_home.h"
#include "tests/x11/x_session.h"
#include "tests/x11/x_user.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <string>

namespace x11 {

// The tests of a suite that needs the X display.
class DisplayTest : public testing::Test {
protected:
    void SetUp() override
    {
        if (!Session::Running())
            GTEST_SKIP() << "no X display for this test: " << Session::WhyNot();
    }
};

inline ScreenRect FromTRect(const TRect& r)
{
    return ScreenRect{r.left, r.top, r.Width(), r.Height()};
}

inline std::ostream& operator<<(std::ostream& out, const ScreenRect& r)
{
    return out << r.X << "," << r.Y << " " << r.W << " x " << r.H;
}

class FrameRun {
public:
    FrameRun()
    {
        App.nCmdShow = SW_SHOWNORMAL;
        App.InitInstance();
    }
    ~FrameRun()
    {
        if (App.Frame && App.Frame->IsWindow())
            App.Frame->Destroy();
    }
    FrameRun(const FrameRun&) = delete;
    FrameRun& operator=(const FrameRun&) = delete;

    SDIDecFrame& Frame() const { return *App.Frame; }
    unsigned long Window() const { return static_cast<unsigned long>(App.Frame->GetHandle()->winId()); }
    // The frame's outer rectangle as the server has it.
    ScreenRect Outer() const { return OuterRect(Window()).value_or(ScreenRect{}); }
    ScreenRect Inner() const { return InnerRect(Window()).value_or(ScreenRect{}); }

    // Waits until the window manager has framed the frame and the program
    // sees the frame where the server has it, and a while longer for what
    // the framing may still bring.
    bool Framed() const
    {
        auto agreed = [this] { return IsFramed(Window()) && FromTRect(Frame().GetWindowRect()) == Outer(); };
        if (!WaitFor(agreed))
            return false;
        Settle();
        return WaitFor(agreed);
    }
    // Waits until the server has the frame at the rectangle and the program
    // sees it there too.
    bool At(const ScreenRect& outer) const
    {
        return WaitFor([&] { return Outer() == outer && FromTRect(Frame().GetWindowRect()) == outer; });
    }
    // The user closes the frame with the window manager.
    bool Close()
    {
        SendDeleteWindow(Window());
        return WaitFor([this] { return !App.Frame->IsWindow(); });
    }

    quelbinApp App;
};

} // namespace x11
