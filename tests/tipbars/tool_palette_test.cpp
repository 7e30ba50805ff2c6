// The floating tool palette: built only for a tip with tsFloatingBars; its
// docked and floating states, its first and remembered places, and the
// double-clicks that float and dock it.
#include "tipbars/tool_palette.h"

#include "platform/framework/application.h"
#include "platform/framework/edit.h"
#include "platform/framework/frame_window.h"
#include "platform/framework/resource_data.h"
#include "platform/framework/keyboard.h"
#include "platform/framework/message_bar.h"
#include "platform/win/strings.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

#include <gtest/gtest.h>

#include <vector>

namespace {

const char* const kGlyph[] = {
    "16 15 2 1", ". c None", "k c #000000",
    "kkkkkkkkkkkkkkkk", "k..............k", "k..............k", "k..............k", "k..............k",
    "k..............k", "k..............k", "k..............k", "k..............k", "k..............k",
    "k..............k", "k..............k", "k..............k", "k..............k", "kkkkkkkkkkkkkkkk",
};

enum : int { kOne = 911, kTwo = 912 };

void DoubleClick(QWidget* widget, QPoint at)
{
    const QPointF global = widget->mapToGlobal(QPointF(at));
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease,
                                    QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease}) {
        QMouseEvent e(type, QPointF(at), global, Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(widget, &e);
    }
}

class Palette : public testing::Test {
protected:
    void Build(UINT style)
    {
        for (const int id : {kOne, kTwo})
            framework::RegisterImage({ImageResource::Bitmap, static_cast<UINT>(id), kGlyph, 0, 0});
        tip = std::make_unique<TToolTip>(style, new TToolTipFont);
        bar = new TTipControlBar(tip.get(), &frame);
        for (const int id : {kOne, kTwo})
            bar->Insert(*new TButtonGadget(static_cast<UINT>(id), id, TButtonGadget::Command, true));
        frame.Insert(*bar, TDecoratedFrame::Top);
        frame.MoveWindow(100, 100, 500, 300);
        ASSERT_TRUE(frame.Create());
        frame.Show(SW_SHOW);
        Pump();
    }
    static void Pump() { QCoreApplication::processEvents(); }
    // Beside the buttons, on the bar itself.
    void DoubleClickBar() { DoubleClick(bar->GetHandle(), QPoint(bar->GetClientRect().Width() - 10, 5)); }
    void DoubleClickBox() { DoubleClick(bar->GetToolBox()->GetHandle(), QPoint(1, 1)); }

    TApplication app{"PaletteTest"};
    TDecoratedFrame frame{nullptr, "Frame", new TWindow(nullptr, ""), true};
    std::unique_ptr<TToolTip> tip;
    TTipControlBar* bar = nullptr;
};

} // namespace

TEST_F(Palette, ADoubleClickFloatsTheButtonsAtFirstAtFortyFortyAndDockingThemBringsThemBack)
{
    Build(tsFloatingBars);
    TTipToolBoxFrame* palette = bar->GetToolBoxFrame();
    ASSERT_NE(palette, nullptr);
    EXPECT_STREQ(palette->GetClassName(), "Orvan:Tooltip:FloatFrame");
    ASSERT_TRUE(palette->IsWindow());
    EXPECT_FALSE(palette->IsWindowVisible());
    EXPECT_FALSE(bar->IsFloating());

    DoubleClickBar();
    Pump();
    EXPECT_TRUE(bar->IsFloating());
    EXPECT_EQ(bar->NumGadgets(), 0u);
    ASSERT_EQ(bar->GetToolBox()->NumGadgets(), 2u);
    EXPECT_EQ(bar->GetToolBox()->GetGadgets().front()->GetId(), kOne);
    EXPECT_FALSE(frame.IsInserted(*bar));
    EXPECT_TRUE(palette->IsWindowVisible());
    EXPECT_EQ(palette->GetWindowRect().TopLeft(), TPoint(40, 40));
    EXPECT_GE(palette->GetWindowRect().Width(), bar->GetToolBox()->GetGadgets().back()->GetBounds().right);

    DoubleClickBar();   // floating twice changes nothing
    EXPECT_TRUE(bar->IsFloating());
    EXPECT_EQ(bar->GetToolBox()->NumGadgets(), 2u);

    // Moved by the user, then docked by a double-click on the palette.
    palette->SetWindowPos(nullptr, 300, 200, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    Pump();
    DoubleClickBox();
    Pump();
    EXPECT_FALSE(bar->IsFloating());
    EXPECT_EQ(bar->NumGadgets(), 2u);
    EXPECT_EQ(bar->GetToolBox()->NumGadgets(), 0u);
    EXPECT_TRUE(frame.IsInserted(*bar));
    EXPECT_FALSE(palette->IsWindowVisible());
    EXPECT_EQ(palette->FloatX, 300);
    EXPECT_EQ(palette->FloatY, 200);
    bar->SetFloating(0);   // docking a docked bar changes nothing
    EXPECT_EQ(bar->NumGadgets(), 2u);

    // The next float comes back where the palette was; closing it docks.
    DoubleClickBar();
    Pump();
    EXPECT_EQ(palette->GetWindowRect().TopLeft(), TPoint(300, 200));
    palette->SendMessage(WM_CLOSE);
    EXPECT_FALSE(bar->IsFloating());
    EXPECT_TRUE(palette->IsWindow());
    EXPECT_EQ(bar->NumGadgets(), 2u);
}

TEST_F(Palette, WithATipOfStyleZeroThereIsNoPaletteAndADoubleClickDoesNothing)
{
    Build(0);
    EXPECT_EQ(bar->GetToolBox(), nullptr);
    EXPECT_EQ(bar->GetToolBoxFrame(), nullptr);
    DoubleClickBar();
    EXPECT_FALSE(bar->IsFloating());
    EXPECT_EQ(bar->NumGadgets(), 2u);
    EXPECT_TRUE(frame.IsInserted(*bar));
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (TWindow* window = TWindow::FromHandle(top)) {
            EXPECT_STRNE(window->GetClassName(), "Orvan:Tooltip:FloatFrame");
        }
    }
}

namespace {

// The pointer at a point of the screen, over a widget that may have moved.
void Mouse(QWidget* widget, QEvent::Type type, QPoint screen, Qt::MouseButtons buttons)
{
    QMouseEvent e(type, QPointF(widget->mapFromGlobal(screen)), QPointF(screen), Qt::LeftButton, buttons,
                  Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &e);
}

// A frame that notes the menu's idling.
class IdleFrame : public TDecoratedFrame {
public:
    IdleFrame() : TDecoratedFrame(nullptr, "Frame", new TWindow(nullptr, ""), true) {}
    std::vector<UINT> Idled;
    void EvEnterIdle(UINT source, HWND) { Idled.push_back(source); }
    DECLARE_EVENT_TABLE(IdleFrame);
};

DEFINE_EVENT_TABLE(IdleFrame, TDecoratedFrame)
    EV_WM_ENTERIDLE,
END_EVENT_TABLE;

} // namespace

TEST_F(Palette, ThePaletteIsDraggedByItsTinyCaptionAndDocksRememberingWhereItWasLeft)
{
    Build(tsFloatingBars);
    DoubleClickBar();
    Pump();
    TTipToolBoxFrame* palette = bar->GetToolBoxFrame();
    ASSERT_TRUE(palette->IsWindowVisible());
    const int caption = palette->GetCaptionHeight();
    EXPECT_EQ(caption, GetSystemMetrics(SM_CYCAPTION) * 36 / 100);
    // Shrunk to the tool box: its border and caption around it.
    const TRect box = bar->GetToolBox()->GetWindowRect();
    const TRect outer = palette->GetWindowRect();
    EXPECT_EQ(box.left - outer.left, TFloatingFrame::BorderWidth);
    EXPECT_EQ(box.top - outer.top, TFloatingFrame::BorderWidth + caption);
    EXPECT_EQ(outer.Width(), box.Width() + 2 * TFloatingFrame::BorderWidth);
    EXPECT_EQ(outer.Height(), box.Height() + caption + 2 * TFloatingFrame::BorderWidth);

    QWidget* widget = palette->GetHandle();
    const QPoint grip = widget->mapToGlobal(QPoint(6, TFloatingFrame::BorderWidth + caption / 2));
    Mouse(widget, QEvent::MouseButtonPress, grip, Qt::LeftButton);
    Mouse(widget, QEvent::MouseMove, grip + QPoint(100, 60), Qt::LeftButton);
    Mouse(widget, QEvent::MouseMove, grip + QPoint(260, 160), Qt::LeftButton);
    Mouse(widget, QEvent::MouseButtonRelease, grip + QPoint(260, 160), Qt::NoButton);
    Pump();
    EXPECT_EQ(palette->GetWindowRect().TopLeft(), TPoint(300, 200));
    // Moving without the button held drags nothing more.
    Mouse(widget, QEvent::MouseMove, grip + QPoint(20, 20), Qt::NoButton);
    EXPECT_EQ(palette->GetWindowRect().TopLeft(), TPoint(300, 200));

    DoubleClickBox();
    Pump();
    EXPECT_FALSE(bar->IsFloating());
    EXPECT_EQ(palette->FloatX, 300);
    EXPECT_EQ(palette->FloatY, 200);
    DoubleClickBar();
    Pump();
    EXPECT_EQ(palette->GetWindowRect().TopLeft(), TPoint(300, 200));

    // A press below the caption, on the buttons, drags nothing.
    DoubleClickBox();
    DoubleClickBar();
    Pump();
    const QPoint onBox = bar->GetToolBox()->GetHandle()->mapToGlobal(QPoint(3, 3));
    Mouse(widget, QEvent::MouseButtonPress, onBox, Qt::LeftButton);
    Mouse(widget, QEvent::MouseMove, onBox + QPoint(50, 50), Qt::LeftButton);
    Mouse(widget, QEvent::MouseButtonRelease, onBox + QPoint(50, 50), Qt::NoButton);
    EXPECT_EQ(palette->GetWindowRect().TopLeft(), TPoint(300, 200));
}

TEST(PaletteMenus, MenuSelectionsAndIdlingGoOnToTheFrameHoldingTheBar)
{
    TApplication app("PaletteMenus");
    win::AddString(921, "Open a saved search\nOpen");
    TToolTip tip(tsFloatingBars, new TToolTipFont);
    IdleFrame frame;
    auto* bar = new TTipControlBar(&tip, &frame);
    auto* status = new TMessageBar(&frame);
    status->SetText("Ready");
    ASSERT_TRUE(frame.Create());
    TTipToolBoxFrame* palette = bar->GetToolBoxFrame();
    ASSERT_NE(palette, nullptr);

    palette->SendMessage(WM_MENUSELECT, MAKEWPARAM(921, 0));
    EXPECT_EQ(status->GetText(), "Open a saved search");
    palette->SendMessage(WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF));
    EXPECT_EQ(status->GetText(), "Ready");
    palette->SendMessage(WM_ENTERIDLE, MSGF_MENU);
    EXPECT_EQ(frame.Idled, std::vector<UINT>{static_cast<UINT>(MSGF_MENU)});

    // A bar that no frame holds: nothing to pass them to.
    TTipControlBar loose(&tip);
    ASSERT_NE(loose.GetToolBoxFrame(), nullptr);
    loose.GetToolBoxFrame()->SendMessage(WM_MENUSELECT, MAKEWPARAM(921, 0));
    loose.GetToolBoxFrame()->SendMessage(WM_ENTERIDLE, MSGF_MENU);
    EXPECT_EQ(status->GetText(), "Ready");
    EXPECT_EQ(frame.Idled.size(), 1u);
}

TEST_F(Palette, AControlOnTheBarTravelsWithTheButtonsAndKeepsItsText)
{
    Build(tsFloatingBars);
    auto* edit = new TEdit(nullptr, 913, "", 0, 0, 60, 18);
    bar->Insert(*new TTipControlGadget(*edit));
    Pump();
    ASSERT_TRUE(edit->IsWindow());
    edit->SetWindowText("kept");
    EXPECT_EQ(edit->GetParent(), bar);

    DoubleClickBar();
    Pump();
    ASSERT_TRUE(bar->IsFloating());
    ASSERT_EQ(bar->GetToolBox()->NumGadgets(), 3u);
    EXPECT_TRUE(edit->IsWindow());
    EXPECT_EQ(edit->GetParent(), bar->GetToolBox());
    EXPECT_EQ(edit->GetWindowText(), "kept");
    // Placed at its gadget in the box, inside the palette.
    const TRect place = bar->GetToolBox()->GetGadgets().back()->GetBounds();
    const TRect box = bar->GetToolBox()->GetWindowRect();
    EXPECT_EQ(edit->GetWindowRect().left - box.left, place.left);
    EXPECT_EQ(edit->GetWindowRect().top - box.top, place.top);
    EXPECT_GE(bar->GetToolBox()->GetClientRect().Width(), place.right);

    DoubleClickBox();
    Pump();
    ASSERT_FALSE(bar->IsFloating());
    EXPECT_EQ(bar->NumGadgets(), 3u);
    EXPECT_EQ(edit->GetParent(), bar);
    EXPECT_EQ(edit->GetWindowText(), "kept");
    EXPECT_TRUE(edit->IsWindowVisible());
}
