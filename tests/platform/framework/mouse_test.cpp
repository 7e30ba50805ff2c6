// The window under a screen point and mouse capture.
#include "platform/framework/controls.h"
#include "platform/framework/mouse.h"

#include <QCoreApplication>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

TEST(Mouse, TheInnermostShownFrameworkWindowIsUnderThePoint)
{
    TWindow top(nullptr, "top");
    top.Attr.W = 300;
    top.Attr.H = 200;
    auto* panel = new TWindow(&top);
    panel->Attr = {WS_CHILD | WS_VISIBLE, 0, 10, 10, 200, 150, 5};
    auto* button = new TButton(panel, 6, "b", 20, 20, 50, 30);
    auto* hidden = new TStatic(panel, 7, "h", 100, 20, 50, 30);
    // Cleared before Create, so the control exists and has its place but is not shown.
    hidden->Attr.Style &= ~WS_VISIBLE;
    // A widget that is no framework window, inside the button's parent.
    ASSERT_TRUE(top.Create());
    top.Show(SW_SHOW);
    // Made after Create because it needs the panel's widget as its parent.
    auto* foreign = new QWidget(panel->GetHandle());
    foreign->setGeometry(20, 100, 40, 20);
    foreign->show();
    QCoreApplication::processEvents();

    // Takes a point inside a window and asks on the screen, so the answers do not depend on where
    // the window was put.
    auto at = [](const TWindow* w, int x, int y) {
        const QPoint g = w->GetHandle()->mapToGlobal(QPoint(x, y));
        return WindowFromPoint(POINT{g.x(), g.y()});
    };
    EXPECT_EQ(at(button, 5, 5), button->GetHandle());
    EXPECT_EQ(at(panel, 150, 5), panel->GetHandle());
    // The static covers 100 to 150 across and 20 to 50 down, so (110, 30) would hit it if it were
    // shown.
    EXPECT_EQ(at(panel, 110, 30), panel->GetHandle());   // the hidden static is passed over
    EXPECT_EQ(at(panel, 25, 105), panel->GetHandle());   // the foreign widget's framework parent
    EXPECT_EQ(at(&top, 250, 180), top.GetHandle());
    EXPECT_EQ(at(&top, -500, -500), nullptr);           // the desktop

    POINT p{5, 5};
    // Out to the screen and back into the panel: the button stands at (20, 20) there, so its (5,
    // 5) becomes (25, 25).
    ClientToScreen(button->GetHandle(), p);
    ScreenToClient(panel->GetHandle(), p);
    EXPECT_EQ(p.x, 25);
    EXPECT_EQ(p.y, 25);
}

TEST(Mouse, CaptureIsKeptUntilReleased)
{
    TWindow top(nullptr, "top");
    ASSERT_TRUE(top.Create());
    EXPECT_EQ(GetCapture(), nullptr);
    // SetCapture returns the window that held the mouse before, here none.
    EXPECT_EQ(SetCapture(top.GetHandle()), nullptr);
    EXPECT_EQ(GetCapture(), top.GetHandle());
    ReleaseCapture();
    EXPECT_EQ(GetCapture(), nullptr);
}

} // namespace
