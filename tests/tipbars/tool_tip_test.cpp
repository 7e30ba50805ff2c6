// The tooltip: its delays on fixed ticks, its place below the pointer and
// its size, the ways it hides, and its pixels.
#include "tipbars/tool_tip.h"

#include "platform/framework/application.h"
#include "platform/framework/timer.h"
#include "platform/win/system.h"

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

namespace {

class ToolTip : public testing::Test {
protected:
    void SetUp() override
    {
        win::FixTickCount(5000);
        frame.MoveWindow(0, 0, 400, 300);
        ASSERT_TRUE(frame.Create());
        frame.Show(SW_SHOW);
        QCoreApplication::processEvents();
    }
    void TearDown() override { win::UnfixTickCount(); }

    // A real mouse move over the frame, at a screen point.
    void MoveMouseTo(int x, int y)
    {
        QWidget* widget = frame.GetHandle();
        const QPointF global(x, y);
        const QPointF local = widget->mapFromGlobal(global);
        QMouseEvent move(QEvent::MouseMove, local, global, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(widget, &move);
    }
    UINT Delay(TToolTip& tip) const { return framework::TimerDelay(tip.GetHandle(), TToolTip::kTimerId); }
    static bool Fire(TToolTip& tip) { return framework::FireTimer(tip.GetHandle(), TToolTip::kTimerId); }
    static TSize TextSize(const char* text)
    {
        const TToolTipFont font;
        return font.GetTextExtent(text);
    }

    TApplication app{"TipTest"};
    TWindow frame{nullptr, "Frame"};
};

} // namespace

TEST_F(ToolTip, ARequestWaitsItsDelayThenShowsBelowThePointerForFiveSeconds)
{
    TToolTip tip(0, new TToolTipFont);
    EXPECT_EQ(TToolTip::GetCurrentTip(), &tip);
    EXPECT_STREQ(tip.GetClassName(), "Orvan:Tooltip");
    ASSERT_TRUE(tip.IsWindow());
    EXPECT_FALSE(tip.IsWindowVisible());

    MoveMouseTo(100, 80);
    tip.SetTipText("Start Search");
    const TSize text = TextSize("Start Search");
    EXPECT_EQ(tip.GetTipWidth(), text.cx + 5);
    EXPECT_EQ(tip.GetTipHeight(), text.cy + 4);
    EXPECT_EQ(Delay(tip), TToolTip::kDelay);
    EXPECT_FALSE(tip.IsWindowVisible());

    ASSERT_TRUE(Fire(tip));
    EXPECT_TRUE(tip.IsWindowVisible());
    EXPECT_EQ(tip.GetWindowRect(), TRect(98, 102, 98 + text.cx + 5, 102 + text.cy + 4));
    EXPECT_EQ(Delay(tip), TToolTip::kShowTime);
    EXPECT_FALSE(QApplication::focusWidget() == tip.GetHandle());

    ASSERT_TRUE(Fire(tip));   // five seconds later
    EXPECT_FALSE(tip.IsWindowVisible());
    EXPECT_FALSE(tip.IsTimerActive());
    EXPECT_EQ(Delay(tip), 0u);
}

TEST_F(ToolTip, TheRealTimerShowsTheTip)
{
    TToolTip tip(0, new TToolTipFont);
    MoveMouseTo(50, 50);
    tip.SetTipText("Open Search");
    for (int i = 0; i < 300 && !tip.IsWindowVisible(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        QCoreApplication::processEvents();
    }
    EXPECT_TRUE(tip.IsWindowVisible());
}

TEST_F(ToolTip, AHideAndANewRequestInTheSameTickTakeTheShortDelay)
{
    TToolTip tip(0, new TToolTipFont);
    tip.SetTipText("Open Search");
    ASSERT_TRUE(Fire(tip));
    ASSERT_TRUE(tip.IsWindowVisible());

    // Straight on to the next button: hidden and asked again in one tick.
    tip.SetTipText(nullptr);
    EXPECT_EQ(TipLastHideTick(), 5000u);
    tip.SetTipText("Save Search");
    EXPECT_EQ(Delay(tip), TToolTip::kShortDelay);
    EXPECT_EQ(TipLastHideTick(), 0u);

    // A hide one millisecond before the request is not the same tick.
    tip.SetTipText(nullptr);
    win::AdvanceTickCount(1);
    tip.SetTipText("Save Search");
    EXPECT_EQ(Delay(tip), TToolTip::kDelay);

    // A request while one waits restarts the wait; a shown tip hides until then.
    ASSERT_TRUE(Fire(tip));
    tip.SetTipText("Start Search");
    EXPECT_FALSE(tip.IsWindowVisible());
    EXPECT_EQ(Delay(tip), TToolTip::kDelay);
}

TEST_F(ToolTip, AnEmptyTextOrAnyKeyHidesTheTipAndEndsTheWait)
{
    TToolTip tip(0, new TToolTipFont);
    for (const char* hide : {"", static_cast<const char*>(nullptr)}) {
        tip.SetTipText("Start Search");
        ASSERT_TRUE(Fire(tip));
        tip.SetTipText(hide);
        EXPECT_FALSE(tip.IsWindowVisible());
        EXPECT_EQ(Delay(tip), 0u);
    }

    // A key while it shows, and a key (the modifier's own down) while it waits.
    tip.SetTipText("Start Search");
    ASSERT_TRUE(Fire(tip));
    QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
    QCoreApplication::sendEvent(frame.GetHandle(), &press);
    EXPECT_FALSE(tip.IsWindowVisible());
    EXPECT_EQ(Delay(tip), 0u);

    tip.SetTipText("Start Search");
    ASSERT_NE(Delay(tip), 0u);
    QKeyEvent shift(QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier);
    QCoreApplication::sendEvent(frame.GetHandle(), &shift);
    EXPECT_EQ(Delay(tip), 0u);
    QKeyEvent shiftUp(QEvent::KeyRelease, Qt::Key_Shift, Qt::NoModifier);
    QCoreApplication::sendEvent(frame.GetHandle(), &shiftUp);
}

TEST_F(ToolTip, TheTipKeepsInsideTheScreenAndGrowsForItsStyle)
{
    const int screenW = GetSystemMetrics(SM_CXSCREEN);
    const int screenH = GetSystemMetrics(SM_CYSCREEN);
    const char* const text = "Choose Drives";
    const TSize size = TextSize(text);
    const int w = size.cx + 5;
    const int h = size.cy + 4;
    struct Case {
        UINT style;
        int x, y;
        TRect expected;
    };
    const Case cases[] = {
        {0, 1, 40, TRect(2, 62, 2 + w, 62 + h)},                                  // left edge below 0
        {0, screenW - 5, 40, TRect(screenW - 2 - w, 62, screenW - 2, 62 + h)},    // right edge
        {0, 100, screenH - 10, TRect(98, screenH + 12 - 44, 98 + w, screenH + 12 - 44 + h)},   // above
        {tsRounded, 100, 40, TRect(97, 61, 99 + w, 63 + h)},
        {tsShadow, 100, 40, TRect(98, 62, 102 + w, 66 + h)},
        {tsRounded | tsShadow, 100, 40, TRect(97, 61, 103 + w, 67 + h)},
        {tsRounded | tsShadow, screenW - 5, 40, TRect(screenW - 4 - w, 61, screenW + 2, 67 + h)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "style " << c.style << " at " << c.x << "," << c.y);
        TToolTip tip(c.style, new TToolTipFont);
        MoveMouseTo(c.x, c.y);
        tip.SetTipText(text);
        ASSERT_TRUE(Fire(tip));
        EXPECT_EQ(tip.GetWindowRect(), c.expected);
    }
}

TEST_F(ToolTip, TheCurrentTipGoesWithTheTipAndTakesANewFontAndStyle)
{
    {
        TToolTip tip(0, new TToolTipFont);
        TToolTip::SetCurrentTipStyle(tsRounded);
        EXPECT_EQ(tip.GetTipStyle(), tsRounded);
        auto* font = new TToolTipFont;
        TToolTip::SetCurrentTipFont(font);
        EXPECT_EQ(tip.GetTipFont(), font);
    }
    EXPECT_EQ(TToolTip::GetCurrentTip(), nullptr);
    TToolTip::SetCurrentTipStyle(tsShadow);   // no tip: nothing happens
    QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
    QCoreApplication::sendEvent(frame.GetHandle(), &press);   // the hook is gone with the tip
}

namespace {

QImage Painted(TToolTip& tip)
{
    // Drawn on a clear image without the window's background, as the
    // translucent window shows on the screen.
    QWidget* widget = tip.GetHandle();
    QImage image(widget->size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    widget->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

bool Is(const QImage& image, int x, int y, QRgb colour)
{
    return image.pixel(x, y) == colour;
}

} // namespace

TEST_F(ToolTip, TheTipIsAPaleYellowBoxInADarkFrameAndARoundedOneLeavesItsCornersClear)
{
    const QRgb frameColour = qRgb(0, 0, 0);
    const QRgb yellow = qRgb(255, 255, 128);
    const QRgb gray = qRgb(128, 128, 128);
    {
        TToolTip tip(0, new TToolTipFont);
        tip.SetTipText("Save Search");
        ASSERT_TRUE(Fire(tip));
        const QImage image = Painted(tip);
        ASSERT_EQ(image.width(), tip.GetTipWidth());
        const int w = image.width();
        const int h = image.height();
        for (const auto& [x, y] : {std::pair{0, 0}, {w - 1, 0}, {0, h - 1}, {w - 1, h - 1}, {w / 2, 0}})
            EXPECT_TRUE(Is(image, x, y, frameColour)) << x << "," << y;
        EXPECT_TRUE(Is(image, 1, 1, yellow));
        EXPECT_TRUE(Is(image, w - 2, h - 2, yellow));
        bool text = false;
        for (int x = 1; x < w - 1; ++x)
            text = text || Is(image, x, h / 2, qRgb(0, 0, 0));
        EXPECT_TRUE(text);
    }
    {
        TToolTip tip(tsRounded | tsShadow, new TToolTipFont);
        tip.SetTipText("Save Search");
        ASSERT_TRUE(Fire(tip));
        const QImage image = Painted(tip);
        const int w = image.width();
        const int h = image.height();
        EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);            // the rounded corner
        EXPECT_EQ(qAlpha(image.pixel(w - 5, 0)), 0);
        EXPECT_EQ(qAlpha(image.pixel(w - 1, 0)), 0);        // beside the body, above the shadow
        EXPECT_TRUE(Is(image, w / 2, 0, frameColour));
        EXPECT_TRUE(Is(image, w / 2, h / 2 - 3, yellow) || Is(image, w / 2, h / 2 - 3, qRgb(0, 0, 0)));
        // The shadow below the body: every other pixel gray, the rest clear.
        const int y = h - 2;
        const int x = w / 2;
        const QRgb a = image.pixel(x, y);
        const QRgb b = image.pixel(x + 1, y);
        EXPECT_TRUE((a == gray && qAlpha(b) == 0) || (b == gray && qAlpha(a) == 0));
        EXPECT_EQ((x + y) % 2 == 0 ? a : b, gray);
    }
}

TEST_F(ToolTip, ALongTextIsMeasuredInFullButOnlyItsFirstFortyNineCharactersAreDrawn)
{
    const std::string text(60, 'W');
    TToolTip tip(0, new TToolTipFont);
    tip.SetTipText(text.c_str());
    EXPECT_EQ(tip.GetTipWidth(), TextSize(text.c_str()).cx + 5);
    ASSERT_TRUE(Fire(tip));
    const QImage whole = Painted(tip);

    // The same window with the text cut by hand: 49 characters look the same,
    // 48 do not.
    tip.SetWindowText(text.substr(0, 49).c_str());
    EXPECT_EQ(Painted(tip), whole);
    tip.SetWindowText(text.substr(0, 48).c_str());
    EXPECT_NE(Painted(tip), whole);
}
