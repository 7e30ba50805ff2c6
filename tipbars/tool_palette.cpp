// The floating tool palette and the tool bar's float and dock.
#include "tipbars/tool_palette.h"

#include "platform/framework/frame_window.h"

#include <algorithm>

DEFINE_EVENT_TABLE(TTipToolBoxFrame, TFloatingFrame)
    EV_WM_CLOSE,
    EV_WM_MENUSELECT,
    EV_WM_ENTERIDLE,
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
}

void TTipToolBox::LayoutSession()
{
    TBasicTipControlBar::LayoutSession();
    // As wide as its gadgets; its frame places it below the caption.
    int width = Margins.left + Margins.right;
    for (const auto& g : GetGadgets())
        width = std::max(width, static_cast<int>(g->GetBounds().right) + Margins.right);
    Attr.W = width;
    if (auto* frame = dynamic_cast<TFloatingFrame*>(GetParent()))
        frame->Layout();
}

void TTipToolBox::MouseDoubleClicked(const TPoint&)
{
    Bar->SetFloating(0);
}

// ---- its frame ------------------------------------------------------------------------

TTipToolBoxFrame::TTipToolBoxFrame(TTipControlBar* bar, TTipToolBox* box, TModule* module)
    : TFloatingFrame(nullptr, "", box, true, DefaultCaptionHeight, true, module), Bar(bar)
{
}

void TTipToolBoxFrame::EvClose()
{
    // The palette docks instead of closing.
    if (TToolTip::IsAlive(Bar->GetTip()) && (Bar->GetTip()->GetTipStyle() & tsFloatingBars))
        Bar->SetFloating(0);
    else
        CloseWindow();
}

TDecoratedFrame* TTipToolBoxFrame::BarFrame() const
{
    return dynamic_cast<TDecoratedFrame*>(Bar->GetParent());
}

void TTipToolBoxFrame::EvMenuSelect(UINT id, UINT flags)
{
    if (TDecoratedFrame* frame = BarFrame())
        frame->SendMessage(WM_MENUSELECT, MAKEWPARAM(static_cast<WORD>(id), static_cast<WORD>(flags)));
}

void TTipToolBoxFrame::EvEnterIdle(UINT source, HWND window)
{
    if (TDecoratedFrame* frame = BarFrame())
        frame->SendMessage(WM_ENTERIDLE, source, reinterpret_cast<LPARAM>(window));
}
