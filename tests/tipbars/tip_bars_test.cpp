// The tip bars: real mouse moves and clicks over a tool bar feed the status
// bar's hint and the tooltip from one hint text; keys, clicks and leaving
// hide the tip.
#include "tipbars/tip_bars.h"

#include "platform/framework/application.h"
#include "platform/framework/edit.h"
#include "platform/framework/gdi.h"
#include "platform/framework/frame_window.h"
#include "platform/framework/resource_data.h"
#include "platform/framework/timer.h"
#include "platform/win/strings.h"
#include "platform/win/system.h"

#include <QCoreApplication>
#include <QImage>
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

    void Move(QPoint at) { MoveOn(Widget(), at); }
    void Button(QEvent::Type type, QPoint at) { ButtonOn(Widget(), type, at); }
    static void MoveOn(QWidget* widget, QPoint at)
    {
        QMouseEvent move(QEvent::MouseMove, at, widget->mapToGlobal(QPointF(at)), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QCoreApplication::sendEvent(widget, &move);
    }
    static void ButtonOn(QWidget* widget, QEvent::Type type, QPoint at)
    {
        QMouseEvent e(type, at, widget->mapToGlobal(QPointF(at)), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(widget, &e);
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

namespace {

// A bar that has a colour procedure, as a control library would give it.
class ColouredBar : public TTipControlBar {
public:
    using TTipControlBar::TTipControlBar;
    static inline HBRUSH Answer = nullptr;
    static inline std::vector<UINT> Asked;
    static LRESULT Proc(UINT msg, WPARAM, LPARAM lParam)
    {
        Asked.push_back(msg);
        Asked.push_back(reinterpret_cast<const CTLCOLORPARAMS*>(lParam)->CtlType);
        return reinterpret_cast<LRESULT>(Answer);
    }
    void SetupWindow() override
    {
        TTipControlBar::SetupWindow();
        CtlColorProc = &Proc;
    }
};

COLORREF Pixel(const QImage& image, int x, int y)
{
    const QRgb c = image.pixel(x, y);
    return RGB(qRed(c), qGreen(c), qBlue(c));
}

} // namespace

TEST_F(TipBars, WithoutAColourProcedureTheBarAnswersCtlColorAsTheFrameworkDoes)
{
    HDC__ ours;
    HDC__ frameworks;
    CTLCOLORPARAMS params{nullptr, CTLCOLOR_EDIT};
    const auto answer = reinterpret_cast<HBRUSH>(
        bar->SendMessage(WM_CTLCOLOR, reinterpret_cast<WPARAM>(&ours), reinterpret_cast<LPARAM>(&params)));
    const HBRUSH expected = frame.TWindow::EvCtlColor(&frameworks, nullptr, CTLCOLOR_EDIT);
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer->Color, expected->Color);
    EXPECT_EQ(ours.TextColor, frameworks.TextColor);
    EXPECT_EQ(ours.BkColor, frameworks.BkColor);

    // With a procedure: its brush when it gives one, else the framework's.
    auto* coloured = new ColouredBar(&tip, &frame);
    ASSERT_TRUE(coloured->Create());
    TBrush green(RGB(0, 128, 0));
    ColouredBar::Answer = green;
    EXPECT_EQ(reinterpret_cast<HBRUSH>(coloured->SendMessage(WM_CTLCOLOR, reinterpret_cast<WPARAM>(&ours),
                                                             reinterpret_cast<LPARAM>(&params))),
              green.GetHandle());
    EXPECT_EQ(ColouredBar::Asked, (std::vector<UINT>{WM_CTLCOLOR, CTLCOLOR_EDIT}));
    ColouredBar::Answer = nullptr;
    EXPECT_EQ(reinterpret_cast<HBRUSH>(coloured->SendMessage(WM_CTLCOLOR, reinterpret_cast<WPARAM>(&ours),
                                                             reinterpret_cast<LPARAM>(&params)))
                  ->Color,
              expected->Color);
}

TEST_F(TipBars, ThePointerOnAChildControlShowsItsHintAndTipAndAPressOnItHidesTheTip)
{
    auto* edit = new TEdit(nullptr, kSave, "", 0, 0, 60, 18);
    bar->Insert(*new TTipControlGadget(*edit));   // the bar exists: the control is made at once
    frame.Layout();
    QCoreApplication::processEvents();
    ASSERT_TRUE(edit->IsWindow());
    EXPECT_EQ(edit->GetParent(), bar);
    const TRect& gadget = bar->GetGadgets().back()->GetBounds();
    EXPECT_EQ(edit->GetHandle()->geometry(), QRect(gadget.left, gadget.top, gadget.Width(), gadget.Height()));

    win::FixTickCount(20500);   // a later tick than any hide the new control's showing made
    MoveOn(edit->GetHandle(), QPoint(5, 5));
    EXPECT_EQ(status->GetText(), "Save the current search");
    EXPECT_EQ(tip.GetWindowText(), "Save Search");
    EXPECT_EQ(Delay(), TToolTip::kDelay);
    ASSERT_TRUE(Fire());
    EXPECT_TRUE(tip.IsWindowVisible());
    MoveOn(edit->GetHandle(), QPoint(9, 6));   // still on it
    EXPECT_TRUE(tip.IsWindowVisible());

    ButtonOn(edit->GetHandle(), QEvent::MouseButtonPress, QPoint(9, 6));
    EXPECT_FALSE(tip.IsWindowVisible());
    EXPECT_EQ(Delay(), 0u);
    ButtonOn(edit->GetHandle(), QEvent::MouseButtonRelease, QPoint(9, 6));

    // Off the control onto the bar beyond it: the hint ends.
    Move(QPoint(gadget.right + 30, gadget.top + 3));
    EXPECT_EQ(status->GetText(), "Ready");
    EXPECT_EQ(Delay(), 0u);
}

TEST_F(TipBars, APatternedBarIsCheckeredGrayBetweenARowOfWhiteAndARowOfGrayButNotUnderItsButtons)
{
    bar->Insert(*new TSeparatorGadget(20));
    frame.Layout();
    const QImage plain = Widget()->grab().toImage();
    const TRect sep = bar->GetGadgets().back()->GetBounds();
    const int x = sep.left + 6;
    const int y = bar->GetClientRect().Height() / 2;
    EXPECT_EQ(Pixel(plain, x, y), GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(Pixel(plain, x + 1, y), GetSysColor(COLOR_BTNFACE));

    bar->SetPatternBackground();
    ASSERT_TRUE(bar->HasPatternBackground());
    const QImage image = Widget()->grab().toImage();
    const int bottom = image.height() - 1;
    EXPECT_EQ(Pixel(image, x, 0), RGB(255, 255, 255));
    EXPECT_EQ(Pixel(image, x, bottom), RGB(128, 128, 128));
    // The checkerboard from the window's origin: light where x + y is even.
    for (int dy = 0; dy < 2; ++dy)
        for (int dx = 0; dx < 2; ++dx) {
            const int px = x + dx;
            const int py = y + dy;
            EXPECT_EQ(Pixel(image, px, py), (px + py) % 2 == 0 ? RGB(192, 192, 192) : RGB(128, 128, 128))
                << px << "," << py;
        }
    // Beyond the last gadget too; a button keeps its own face.
    const int end = image.width() - 3;
    EXPECT_NE(Pixel(image, end, y), Pixel(image, end + 1, y));
    const TRect button = Button(kSearch);
    EXPECT_EQ(Pixel(image, button.left + 3, button.top + 3), Pixel(plain, button.left + 3, button.top + 3));
    EXPECT_EQ(Pixel(image, button.left + 4, button.top + 3), Pixel(plain, button.left + 4, button.top + 3));
}

TEST_F(TipBars, InTextModeTheStatusBarHasItsMarginsAndHidesTheTipOverItsEdgeAndOnAPress)
{
    QWidget* statusWidget = status->GetHandle();
    const int height = status->Attr.H;
    const TRect text = status->GetTextRect();
    auto shownTip = [&] {
        Move(Inside(kSearch));
        return Fire() && tip.IsWindowVisible();
    };
    const QPoint edge(1, 1);
    const QPoint onText(text.left + 10, text.top + 3);

    // Hint mode: only the framework's handling.
    ASSERT_TRUE(shownTip());
    MoveOn(statusWidget, edge);
    ButtonOn(statusWidget, QEvent::MouseButtonPress, onText);
    ButtonOn(statusWidget, QEvent::MouseButtonRelease, onText);
    EXPECT_TRUE(tip.IsWindowVisible());
    Move(QPoint(Button(kLong).right + 40, 3));

    status->SetTextMode();
    ASSERT_TRUE(status->InTextMode());
    const int across = GetSystemMetrics(SM_CXBORDER);
    const int upDown = GetSystemMetrics(SM_CYBORDER);
    EXPECT_EQ(status->GetMarginsPixels(), TRect(6 * across, 2 * upDown, 6 * across, 2 * upDown));
    EXPECT_EQ(status->Attr.H, height + 4 * upDown);
    QCoreApplication::processEvents();
    EXPECT_EQ(statusWidget->height(), height + 4 * upDown);   // the frame laid itself out again
    EXPECT_EQ(status->GetTextRect().left, text.left + 6 * across);
    const TRect moved = status->GetTextRect();
    const QPoint onMovedText(moved.left + 10, moved.top + 3);

    ASSERT_TRUE(shownTip());
    MoveOn(statusWidget, onMovedText);
    EXPECT_TRUE(tip.IsWindowVisible());
    MoveOn(statusWidget, QPoint(moved.left - 3, moved.top + 3));   // in the left margin
    EXPECT_FALSE(tip.IsWindowVisible());

    Move(QPoint(Button(kLong).right + 40, 3));
    ASSERT_TRUE(shownTip());
    ButtonOn(statusWidget, QEvent::MouseButtonPress, onMovedText);
    EXPECT_FALSE(tip.IsWindowVisible());
    ButtonOn(statusWidget, QEvent::MouseButtonRelease, onMovedText);
}
