// The floating tool palette: built only for a tip with tsFloatingBars; its
// docked and floating states, its first and remembered places, and the
// double-clicks that float and dock it.
#include "tipbars/tool_palette.h"

#include "platform/framework/application.h"
#include "platform/framework/frame_window.h"
#include "platform/framework/resource_data.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

#include <gtest/gtest.h>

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
