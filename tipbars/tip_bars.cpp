// The tip bars: the tool bar's mouse handling around the tooltip, and the
// status bar's split of hint texts.
#include "tipbars/tip_bars.h"

#include "platform/framework/frame_window.h"
#include "tipbars/tool_palette.h"

#include <algorithm>
#include <cstring>

int16_t TipMouseMove = 0;
char HintBuffer[128];

namespace {

// The current tip, or a new one that the asking bar then owns.
TToolTip* CurrentOrNewTip()
{
    if (TToolTip* tip = TToolTip::GetCurrentTip())
        return tip;
    return new TToolTip(0, new TToolTipFont);
}

} // namespace

// ---- TBasicTipControlBar ------------------------------------------------------------

TBasicTipControlBar::TBasicTipControlBar(TToolTip* tip, TWindow* parent, TTileDirection direction, TFont* font,
                                         TModule* module)
    : TControlBar(parent, direction, font, module), Tip(tip)
{
    SetHintMode(EnterHints);
}

TBasicTipControlBar::TBasicTipControlBar(TWindow* parent, TTileDirection direction, TFont* font, TModule* module)
    : TControlBar(parent, direction, font, module), Tip(TToolTip::GetCurrentTip())
{
    if (!Tip) {
        Tip = CurrentOrNewTip();
        OwnsTip = 1;
    }
    SetHintMode(EnterHints);
}

TBasicTipControlBar::~TBasicTipControlBar()
{
    if (OwnsTip && TToolTip::IsAlive(Tip))
        delete Tip;
    Tip = nullptr;
}

void TBasicTipControlBar::HideTip()
{
    if (TToolTip::IsAlive(Tip))
        Tip->SetTipText(nullptr);
}

void TBasicTipControlBar::MouseMoved(const TPoint& point)
{
    if (!GetCapturedGadget() && !GadgetFromPoint(point))
        HideTip();
    TipMouseMove = 1;
    TControlBar::MouseMoved(point);
    TipMouseMove = 0;
}

void TBasicTipControlBar::MouseLeft()
{
    HideTip();
    TControlBar::MouseLeft();
}

void TBasicTipControlBar::MousePressed(const TPoint& point)
{
    HideTip();
    TControlBar::MousePressed(point);
}

// ---- TTipControlBar -------------------------------------------------------------------

TTipControlBar::TTipControlBar(TToolTip* tip, TWindow* parent, TTileDirection direction, TFont* font,
                               TModule* module)
    : TBasicTipControlBar(tip, parent, direction, font, module)
{
    CreatePalette();
}

TTipControlBar::TTipControlBar(TWindow* parent, TTileDirection direction, TFont* font, TModule* module)
    : TBasicTipControlBar(parent, direction, font, module)
{
    CreatePalette();
}

TTipControlBar::~TTipControlBar()
{
    // A palette never given to the frame is the bar's.
    if (ToolBoxFrame && !FrameOwnsPalette)
        delete ToolBoxFrame;
}

void TTipControlBar::CreatePalette()
{
    ToolBox = nullptr;
    ToolBoxFrame = nullptr;
    if (TToolTip::IsAlive(Tip) && (Tip->GetTipStyle() & tsFloatingBars)) {
        ToolBox = new TTipToolBox(this, GetModule());
        ToolBoxFrame = new TTipToolBoxFrame(this, ToolBox, GetModule());
    }
    Floating = 0;
}

void TTipControlBar::SetupWindow()
{
    TBasicTipControlBar::SetupWindow();
    if (ToolBoxFrame && GetParent()) {
        // Owned by the bar's frame from now on, and made hidden.
        ToolBoxFrame->SetParent(GetParent());
        FrameOwnsPalette = true;
        ToolBoxFrame->Attr.Style = WS_POPUP;
        ToolBoxFrame->Create();
    }
}

void TTipControlBar::MouseDoubleClicked(const TPoint&)
{
    SetFloating(1);
}

void TTipControlBar::SetFloating(int16_t floating)
{
    if (!ToolBoxFrame || Floating == floating)
        return;
    auto* frame = dynamic_cast<TDecoratedFrame*>(GetParent());
    Floating = floating;
    if (floating) {
        MoveAllGadgets(*this, *ToolBox);
        if (frame)
            frame->Remove(*this);
        Show(SW_HIDE);
        ToolBoxFrame->Show(SW_SHOWNA);
        ToolBoxFrame->SetWindowPos(nullptr, ToolBoxFrame->FloatX, ToolBoxFrame->FloatY, 0, 0,
                                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    } else {
        MoveAllGadgets(*ToolBox, *this);
        const TRect place = ToolBoxFrame->GetWindowRect();
        ToolBoxFrame->FloatX = static_cast<int16_t>(place.left);
        ToolBoxFrame->FloatY = static_cast<int16_t>(place.top);
        ToolBoxFrame->Show(SW_HIDE);
        Show(SW_SHOWNA);
        if (frame)
            frame->Insert(*this, TDecoratedFrame::Top);
    }
    if (frame)
        frame->Layout();
}

// ---- TTipStatusBar ----------------------------------------------------------------------

TTipStatusBar::TTipStatusBar(TToolTip* tip, TWindow* parent, TBorderStyle style, UINT modeIndicators, TFont* font,
                             TModule* module)
    : TStatusBar(parent, style, modeIndicators, font, module), Tip(tip)
{
}

TTipStatusBar::TTipStatusBar(TWindow* parent, TBorderStyle style, UINT modeIndicators, TFont* font, TModule* module)
    : TStatusBar(parent, style, modeIndicators, font, module), Tip(TToolTip::GetCurrentTip())
{
    if (!Tip) {
        Tip = CurrentOrNewTip();
        OwnsTip = 1;
    }
}

TTipStatusBar::~TTipStatusBar()
{
    if (OwnsTip && TToolTip::IsAlive(Tip))
        delete Tip;
    Tip = nullptr;
}

void TTipStatusBar::SetHintText(const char* text)
{
    const bool tipAlive = TToolTip::IsAlive(Tip);
    if (!text) {
        if (tipAlive)
            Tip->SetTipText(nullptr);
        if (TextMode)
            SetText(nullptr);
        else
            TStatusBar::SetHintText(nullptr);
        return;
    }
    const std::size_t length = std::min(std::strlen(text), sizeof HintBuffer - 1);
    std::memcpy(HintBuffer, text, length);
    HintBuffer[length] = '\0';
    const char* tipText = "";
    if (char* newline = std::strchr(HintBuffer, '\n')) {
        *newline = '\0';
        tipText = newline + 1;
    }
    if (TipMouseMove == 1 && tipAlive)
        Tip->SetTipText(tipText);
    if (TextMode)
        SetText(HintBuffer);
    else
        TStatusBar::SetHintText(HintBuffer);
}

void TTipStatusBar::SetText(const char* text)
{
    TStatusBar::SetText(text);
}

void TTipStatusBar::SetTextMode()
{
    TextMode = 1;
}
