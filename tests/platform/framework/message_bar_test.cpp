// The status bar's text line: current at once, repainted at a bounded rate.
#include "platform/framework/message_bar.h"
#include "platform/win/system.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace {

class MessageBar : public testing::Test {
protected:
    void SetUp() override
    {
        // Stops the clock before anything is made, so that time passes in these tests when they
        // advance it and a slow machine cannot cause an extra repaint.
        win::FixTickCount(1000);
        frame.MoveWindow(0, 0, 400, 300);
        ASSERT_TRUE(frame.Create());
        bar = new TStatusBar(&frame, TStatusBar::Recessed, TStatusBar::CapsLock | TStatusBar::NumLock);
        bar->MoveWindow(0, 270, 400, 30);
        // The frame was created before the bar was added, so the bar has to be created by itself.
        ASSERT_TRUE(bar->Create());
        frame.Show(SW_SHOW);
    }
    // The tick count is shared by the program, and other tests need it running.
    void TearDown() override { win::UnfixTickCount(); }

    // Painting waits in the event queue, so a repaint can be counted after this has run and not
    // straight after SetText.
    static void Pump() { QCoreApplication::processEvents(); }

    TWindow frame{nullptr, "Frame"};
    TStatusBar* bar = nullptr;
};

} // namespace

TEST_F(MessageBar, EveryTextIsCurrentAtOnceButRepaintsAreBoundedByTheTickCount)
{
    bar->SetText("Initial search pattern:  c:\\");
    EXPECT_EQ(bar->GetText(), "Initial search pattern:  c:\\");
    Pump();
    EXPECT_EQ(bar->GetRepaintCount(), 1u);   // the first text after a quiet time is painted at once

    // A search: a text and a pump per file, all within one repaint interval.
    for (int i = 0; i < 2000; ++i) {
        // The clock stands still, so all 2000 texts fall in the same tick however long the loop
        // takes.
        const string path = "c:\\windows\\system\\file" + std::to_string(i) + ".dll";
        bar->SetText(path.c_str());
        ASSERT_EQ(bar->GetText(), path);
        Pump();
    }
    EXPECT_EQ(bar->GetRepaintCount(), 1u);

    // Exactly one interval is enough to allow the next repaint.
    win::AdvanceTickCount(TMessageBar::RepaintInterval);
    bar->SetText("Search Completed.");
    Pump();
    EXPECT_EQ(bar->GetRepaintCount(), 2u);
    EXPECT_EQ(bar->GetText(), "Search Completed.");
}

TEST_F(MessageBar, AHintShowsOverTheTextUntilANullHint)
{
    bar->SetText("Search Completed.");
    bar->SetHintText("Start a new search for DLL information");
    EXPECT_EQ(bar->GetText(), "Start a new search for DLL information");
    bar->SetText("Search Cancelled.");   // the text changes under the hint
    EXPECT_EQ(bar->GetText(), "Start a new search for DLL information");
    bar->SetHintText(nullptr);
    EXPECT_EQ(bar->GetText(), "Search Cancelled.");
    EXPECT_EQ(bar->GetPermanentText(), "Search Cancelled.");
    // These are the modes the bar was made to show, not the keys that are on.
    EXPECT_EQ(bar->GetModeIndicators(), UINT(TStatusBar::CapsLock | TStatusBar::NumLock));
}

// With no parent and no widget there is nothing to paint, so the count stays at zero while the
// text is already kept.
TEST(MessageBarWithoutWidget, KeepsItsTextsForWhenItIsMade)
{
    TMessageBar bar(nullptr);
    bar.SetText("Loading File Information:  100");
    EXPECT_EQ(bar.GetText(), "Loading File Information:  100");
    EXPECT_EQ(bar.GetRepaintCount(), 0u);
}
