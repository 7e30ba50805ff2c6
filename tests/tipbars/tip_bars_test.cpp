// The tip bars: real mouse moves and clicks over a tool bar feed the status
// bar's hint and the tooltip from one hint text; keys, clicks and leaving
// hide the tip.
#include "tipbars/tip_bars.h"

#include "platform/framework/application.h"
#include "platform/framework/frame_window.h"
#include "platform/framework/resource_data.h"
#include "platform/framework/timer.h"
#include "platform/win/strings.h"
#include "platform/win/system.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const char* const kGlyph[] = {
    "16 15 2 1", ". c None", "k c #000000",
    "kkkkkkkkkkkkkkkk", "k..............k", "k..............k", "k..............k", "k..............k",
    "k..............k", "k..............k", "k..............k", "k..............k", "k..............k",
    "k..............k", "k..............k", "k..............k", "k..............k", "kkkkkkkkkkkkkkkk",
};

enum : int { kSearch = 901, kSave = 902, kTrash = 903, kLong = 904 };

class Client : public TWindow {
public:
    Client() : TWindow(nullptr, "") {}
    std::vector<int> Ran;
    bool TipShownWhenRun = false;
    void Cm(int id)
    {
        Ran.push_back(id);
        auto* tip = TToolTip::GetCurrentTip();
        TipShownWhenRun = TipShownWhenRun || (tip && tip->IsWindowVisible());
    }
    void CmSearch() { Cm(kSearch); }
    DECLARE_EVENT_TABLE(Client);
};

DEFINE_EVENT_TABLE(Client, TWindow)
    EV_COMMAND(kSearch, CmSearch),
END_EVENT_TABLE;

class TipBars : public testing::Test {
protected:
    void SetUp() override
    {
        win::FixTickCount(20000);
        for (const int id : {kSearch, kSave, kTrash, kLong})
            framework::RegisterImage({ImageResource::Bitmap, static_cast<UINT>(id), kGlyph, 0, 0});
        win::AddString(kSearch, "Start a new search for DLL information\nStart Search");
        win::AddString(kSave, "Save the current search\nSave Search");
        win::AddString(kTrash, "Perform Trashcan maintenance");
        win::AddString(kLong, (std::string(150, 's') + "\n" + std::string(60, 't')).c_str());

        bar = new TTipControlBar(&tip, &frame);
        for (const int id : {kSearch, kSave, kTrash, kLong})
            bar->Insert(*new TButtonGadget(static_cast<UINT>(id), id, TButtonGadget::Command, true));
        status = new TTipStatusBar(&tip, &frame);
        status->SetText("Ready");
        frame.Insert(*bar, TDecoratedFrame::Top);
        frame.Insert(*status, TDecoratedFrame::Bottom);
        frame.MoveWindow(50, 50, 500, 300);
        ASSERT_TRUE(frame.Create());
        frame.Show(SW_SHOW);
        QCoreApplication::processEvents();
    }
    void TearDown() override { win::UnfixTickCount(); }

    QWidget* Widget() const { return bar->GetHandle(); }
    TRect Button(int id) const { return bar->GadgetWithId(id)->GetBounds(); }
    QPoint Inside(int id) const { return QPoint(Button(id).left + 4, Button(id).top + 5); }

    void Move(QPoint at)
    {
        QMouseEvent move(QEvent::MouseMove, at, Widget()->mapToGlobal(QPointF(at)), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QCoreApplication::sendEvent(Widget(), &move);
    }
    void Button(QEvent::Type type, QPoint at)
    {
        QMouseEvent e(type, at, Widget()->mapToGlobal(QPointF(at)), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(Widget(), &e);
    }
    UINT Delay() const { return framework::TimerDelay(tip.GetHandle(), TToolTip::kTimerId); }
    bool Fire() { return framework::FireTimer(tip.GetHandle(), TToolTip::kTimerId); }

    TApplication app{"TipBarsTest"};
    TToolTip tip{0, new TToolTipFont};
    TDecoratedFrame frame{nullptr, "Frame", new Client, true};
    TTipControlBar* bar = nullptr;
    TTipStatusBar* status = nullptr;
};

} // namespace

TEST_F(TipBars, RestingOnAButtonShowsItsHintAndAfterTheDelayItsTipBelowThePointer)
{
    Move(Inside(kSearch));
    EXPECT_EQ(status->GetText(), "Start a new search for DLL information");
    EXPECT_EQ(tip.GetWindowText(), "Start Search");
    EXPECT_EQ(Delay(), TToolTip::kDelay);
    EXPECT_FALSE(tip.IsWindowVisible());

    ASSERT_TRUE(Fire());
    ASSERT_TRUE(tip.IsWindowVisible());
    const QPoint pointer = Widget()->mapToGlobal(Inside(kSearch));
    EXPECT_EQ(tip.GetWindowRect().left, pointer.x() - 2);
    EXPECT_EQ(tip.GetWindowRect().top, pointer.y() + 22);

    // Moving within the button changes nothing.
    Move(Inside(kSearch) + QPoint(1, 1));
    EXPECT_TRUE(tip.IsWindowVisible());

    // Straight on to the next button: the next tip after the short delay.
    Move(Inside(kSave));
    EXPECT_FALSE(tip.IsWindowVisible());
    EXPECT_EQ(status->GetText(), "Save the current search");
    EXPECT_EQ(tip.GetWindowText(), "Save Search");
    EXPECT_EQ(Delay(), TToolTip::kShortDelay);

    ASSERT_TRUE(Fire());
    ASSERT_TRUE(Fire());   // five seconds on
    EXPECT_FALSE(tip.IsWindowVisible());
    EXPECT_EQ(status->GetText(), "Save the current search");   // the hint stays while the pointer does
}

TEST_F(TipBars, LeavingTheButtonsEndsTheTipAndBringsBackTheStatusText)
{
    Move(Inside(kSearch));
    ASSERT_TRUE(Fire());
    Move(QPoint(Button(kLong).right + 40, Button(kLong).top + 3));   // the bar beyond the buttons
    EXPECT_FALSE(tip.IsWindowVisible());
    EXPECT_EQ(Delay(), 0u);
    EXPECT_EQ(status->GetText(), "Ready");

    Move(Inside(kSave));
    ASSERT_NE(Delay(), 0u);
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(Widget(), &leave);   // off the bar
    EXPECT_EQ(Delay(), 0u);
    EXPECT_EQ(status->GetText(), "Ready");
}

TEST_F(TipBars, AClickOrAKeyHidesTheTipBeforeTheCommandRuns)
{
    auto& client = static_cast<Client&>(*frame.GetClientWindow());
    Move(Inside(kSearch));
    ASSERT_TRUE(Fire());
    Button(QEvent::MouseButtonPress, Inside(kSearch));
    EXPECT_FALSE(tip.IsWindowVisible());
    EXPECT_EQ(Delay(), 0u);
    Button(QEvent::MouseButtonRelease, Inside(kSearch));
    app.PumpWaitingMessages();
    EXPECT_EQ(client.Ran, std::vector<int>{kSearch});
    EXPECT_FALSE(client.TipShownWhenRun);

    Move(Inside(kSave));
    Move(Inside(kSearch));
    ASSERT_TRUE(Fire());
    QKeyEvent ctrl(QEvent::KeyPress, Qt::Key_Control, Qt::ControlModifier);
    QCoreApplication::sendEvent(Widget(), &ctrl);
    EXPECT_FALSE(tip.IsWindowVisible());
    QKeyEvent ctrlUp(QEvent::KeyRelease, Qt::Key_Control, Qt::NoModifier);
    QCoreApplication::sendEvent(Widget(), &ctrlUp);
}

TEST_F(TipBars, AHintWithoutANewlineIsAllStatusTextAndALongOneIsCutBeforeItIsSplit)
{
    Move(Inside(kSearch));
    ASSERT_TRUE(Fire());
    Move(Inside(kTrash));
    EXPECT_EQ(status->GetText(), "Perform Trashcan maintenance");
    EXPECT_FALSE(tip.IsWindowVisible());
    EXPECT_EQ(Delay(), 0u);   // no tip

    Move(Inside(kLong));
    EXPECT_EQ(status->GetText(), std::string(127, 's'));
    EXPECT_EQ(Delay(), 0u);   // the tip's part was cut away
}

TEST_F(TipBars, MenuHintsReachTheStatusBarButNeverTheTip)
{
    frame.EvMenuSelect(kSearch, 0);
    EXPECT_EQ(status->GetText(), "Start a new search for DLL information");
    EXPECT_EQ(Delay(), 0u);
    frame.EvMenuSelect(0, 0xFFFF);
    EXPECT_EQ(status->GetText(), "Ready");

    // Progress texts are the bar's own text.
    status->SetText("Searching c:\\win");
    EXPECT_EQ(status->GetText(), "Searching c:\\win");
    EXPECT_EQ(Delay(), 0u);
}

TEST(TipBarOwnership, ABarGivenNoTipFeedsTheCurrentOneOrMakesAndDeletesItsOwn)
{
    TApplication app("TipOwners");
    {
        TDecoratedFrame frame(nullptr, "Frame", new TWindow(nullptr, ""), true);
        auto* bar = new TTipControlBar(&frame);
        ASSERT_NE(bar->GetTip(), nullptr);
        EXPECT_TRUE(bar->GetOwnsTip());
        EXPECT_EQ(TToolTip::GetCurrentTip(), bar->GetTip());
        auto* status = new TTipStatusBar(&frame);   // takes the bar's, now current
        EXPECT_EQ(status->GetTip(), bar->GetTip());
        EXPECT_FALSE(status->GetOwnsTip());
        ASSERT_TRUE(frame.Create());
        status->SetHintText(nullptr);
    }   // the frame deletes each bar once; the bar deletes its tip
    EXPECT_EQ(TToolTip::GetCurrentTip(), nullptr);

    TToolTip shared(0, new TToolTipFont);
    TDecoratedFrame frame(nullptr, "Frame", new TWindow(nullptr, ""), true);
    auto* bar = new TTipControlBar(&frame);
    EXPECT_EQ(bar->GetTip(), &shared);
    EXPECT_FALSE(bar->GetOwnsTip());
    EXPECT_EQ(bar->GetHintMode(), TGadgetWindow::EnterHints);
}
