// The floating tool palette and the tool bar's float and dock.
#include "tipbars/tool_palette.h"

#include "platform/framework/frame_window.h"
#include "platform/framework/window_widget.h"

#include <algorithm>

DEFINE_EVENT_TABLE(TTipToolBoxFrame, TWindow)
    EV_WM_CLOSE,
END_EVENT_TABLE;

std::vector<TGadget*> RemoveAllGadgets(TGadgetWindow& window)
{
    std::vector<TGadget*> removed;
    while (window.NumGadgets() > 0)
        removed.push_back(window.Remove(*window.GetGadgets().front()));
    return removed;
}

void MoveAllGadgets(TGadgetWindow& from, TGadgetWindow& to)
{
    for (TGadget* gadget : RemoveAllGadgets(to))
        delete gadget;
    for (TGadget* gadget : RemoveAllGadgets(from))
        to.Insert(*gadget);
    from.LayoutSession();
    to.LayoutSession();
}

// ---- the tool box ------------------------------------------------------------------

TTipToolBox::TTipToolBox(TTipControlBar* bar, TModule* module)
    : TBasicTipControlBar(bar->GetTip(), nullptr, Horizontal, new TGadgetWindowFont, module), Bar(bar)
{
    Margins = TRect(2, 2, 2, 2);
    SetHintMode(EnterHints);
}

void TTipToolBox::LayoutSession()
{
    TBasicTipControlBar::LayoutSession();
    // As wide as its gadgets.
    int width = Margins.left + Margins.right;
    for (const auto& g : GetGadgets())
        width = std::max(width, static_cast<int>(g->GetBounds().right) + Margins.right);
    Attr.W = width;
    if (HWindow)
        MoveWindow(0, 0, Attr.W, Attr.H, true);
    if (auto* frame = dynamic_cast<TTipToolBoxFrame*>(GetParent()))
        frame->ShrinkToClient();
}

void TTipToolBox::MouseDoubleClicked(const TPoint&)
{
    Bar->SetFloating(0);
}

// ---- its frame ------------------------------------------------------------------------

TTipToolBoxFrame::TTipToolBoxFrame(TTipControlBar* bar, TTipToolBox* box, TModule* module)
    : TWindow(nullptr, "", module), Bar(bar), Box(box)
{
    Attr.Style = WS_POPUP;
    box->SetParent(this);
    ShrinkToClient();
}

QWidget* TTipToolBoxFrame::CreateWidget(QWidget* parentWidget)
{
    return new framework::WindowWidget(this, parentWidget, Qt::Tool | Qt::WindowStaysOnTopHint);
}

void TTipToolBoxFrame::ShrinkToClient()
{
    Attr.W = Box->Attr.W;
    Attr.H = Box->Attr.H;
    if (HWindow)
        SetWindowPos(nullptr, 0, 0, Attr.W, Attr.H, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TTipToolBoxFrame::EvClose()
{
    // The palette docks instead of closing.
    if (TToolTip::IsAlive(Bar->GetTip()) && (Bar->GetTip()->GetTipStyle() & tsFloatingBars))
        Bar->SetFloating(0);
    else
        CloseWindow();
}
