// The tip bars: the tool bar's mouse handling around the tooltip, and the
// status bar's split of hint texts.
#include "tipbars/tip_bars.h"

#include "platform/framework/frame_window.h"
#include "platform/framework/mouse.h"
#include "tipbars/tool_palette.h"

#include <QImage>
#include <QPainter>
#include <QRegion>

#include <algorithm>
#include <cstring>

int16_t TipMouseMove = 0;
char HintBuffer[128];

namespace {

// The tip of a bar given none: the current one, else a new one that the
// bar then owns.
TToolTip* CurrentOrNewTip(int16_t& owns)
{
    if (TToolTip* tip = TToolTip::GetCurrentTip())
        return tip;
    owns = 1;
    return new TToolTip(0, new TToolTipFont);
}

} // namespace

// ---- TBasicTipControlBar ------------------------------------------------------------

DEFINE_EVENT_TABLE(TBasicTipControlBar, TControlBar)
    EV_WM_CTLCOLOR,
    EV_WM_ERASEBKGND,
    EV_WM_PARENTNOTIFY,
    EV_WM_SETCURSOR,
END_EVENT_TABLE;

TBasicTipControlBar::TBasicTipControlBar(TToolTip* tip, TWindow* parent, TTileDirection direction, TFont* font,
                                         TModule* module)
    : TControlBar(parent, direction, font, module), Tip(tip)
{
    SetHintMode(EnterHints);
}

TBasicTipControlBar::TBasicTipControlBar(TWindow* parent, TTileDirection direction, TFont* font, TModule* module)
    : TControlBar(parent, direction, font, module), Tip(nullptr)
{
    Tip = CurrentOrNewTip(OwnsTip);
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

void TBasicTipControlBar::SetupWindow()
{
    TControlBar::SetupWindow();
    CtlColorProc = nullptr;
}

HBRUSH TBasicTipControlBar::EvCtlColor(HDC dc, HWND child, UINT ctlType)
{
    if (CtlColorProc) {
        CTLCOLORPARAMS params{child, ctlType};
        if (const LRESULT brush =
                CtlColorProc(WM_CTLCOLOR, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(&params)))
            return reinterpret_cast<HBRUSH>(brush);
    }
    return TControlBar::EvCtlColor(dc, child, ctlType);
}

void TBasicTipControlBar::EvParentNotify(UINT event, const TPoint&)
{
    if (event == WM_LBUTTONDOWN)
        HideTip();
}

bool TBasicTipControlBar::EvSetCursor(HWND window, UINT hitTest, UINT mouseMsg)
{
    if (window != HWindow)
        MouseMoved(TPoint(-1, -1));
    return TControlBar::EvSetCursor(window, hitTest, mouseMsg);
}

void TBasicTipControlBar::SetPatternBackground()
{
    if (PatternBackground)
        return;
    PatternBackground = 1;
    if (HWindow)
        Invalidate(true);
}

bool TBasicTipControlBar::EvEraseBkgnd(HDC dc)
{
    if (!PatternBackground || !dc || !dc->Painter)
        return TControlBar::EvEraseBkgnd(dc);
    QPainter& painter = *dc->Painter;
    painter.save();
    TRect r = GetClientRect();
    QRegion area(r.left, r.top, r.Width(), r.Height());
    for (const auto& g : GetGadgets())
        if (g->GetId() != 0) {
            const TRect& b = g->GetBounds();
            area -= QRegion(b.left, b.top, b.Width(), b.Height());
        }
    painter.setClipRegion(area, Qt::IntersectClip);
    painter.fillRect(r.left, r.top, r.Width(), 1, QColor(255, 255, 255));
    ++r.top;
    painter.fillRect(r.left, r.bottom - 1, r.Width(), 1, QColor(128, 128, 128));
    --r.bottom;
    // The 8 x 8 pattern of rows 0x55 and 0xAA: a clear bit takes the light
    // gray, a set one the gray, from the window's origin.
    QImage pattern(8, 8, QImage::Format_RGB32);
    for (int y = 0; y < 8; ++y) {
        const unsigned bits = y % 2 == 0 ? 0x55u : 0xAAu;
        for (int x = 0; x < 8; ++x)
            pattern.setPixel(x, y, (bits >> (7 - x)) & 1u ? qRgb(128, 128, 128) : qRgb(192, 192, 192));
    }
    QBrush brush(pattern);
    painter.setBrushOrigin(0, 0);
    painter.fillRect(r.left, r.top, r.Width(), r.Height(), brush);
    painter.restore();
    return true;
}

void TBasicTipControlBar::MouseMoved(const TPoint& point)
{
    TPoint at = point;
    if (at == TPoint(-1, -1) && HWindow) {
        POINT pointer;
        GetCursorPos(&pointer);
        ScreenToClient(HWindow, pointer);
        at = TPoint(pointer.x, pointer.y);
    }
    if (!GetCapturedGadget() && !GadgetFromPoint(at))
        HideTip();
    TipMouseMove = 1;
    TControlBar::MouseMoved(at);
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

// ---- TTipControlGadget ----------------------------------------------------------------

void TTipControlGadget::MouseEnter()
{
    TControlGadget::MouseEnter();
    if (TGadgetWindow* window = GetGadgetWindow(); window && window->GetHintMode() == TGadgetWindow::EnterHints)
        window->SetHintCommand(GetId());
}

void TTipControlGadget::MouseLeave()
{
    TControlGadget::MouseLeave();
    if (TGadgetWindow* window = GetGadgetWindow(); window && window->GetHintMode() == TGadgetWindow::EnterHints)
        window->SetHintCommand(-1);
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
    if (TToolTip::IsAlive(Tip) && (Tip->GetTipStyle() & tsFloatingBars)) {
        ToolBox = new TTipToolBox(this, GetModule());
        ToolBoxFrame = new TTipToolBoxFrame(this, ToolBox, GetModule());
    }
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
    : TStatusBar(parent, style, modeIndicators, font, module), Tip(nullptr)
{
    Tip = CurrentOrNewTip(OwnsTip);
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

void TTipStatusBar::SetTextMode()
{
    TextMode = 1;
    SetMargins(TMargins{TMargins::BorderUnits, 6, 6, 2, 2});
}

void TTipStatusBar::MouseMoved(const TPoint& point)
{
    if (!TextMode) {
        TStatusBar::MouseMoved(point);
        return;
    }
    if (!PartFromPoint(point) && TToolTip::IsAlive(Tip))
        Tip->SetTipText(nullptr);
    TipMouseMove = 1;
    TStatusBar::MouseMoved(point);
    TipMouseMove = 0;
}

void TTipStatusBar::MousePressed(const TPoint& point)
{
    if (TextMode && TToolTip::IsAlive(Tip))
        Tip->SetTipText(nullptr);
    TStatusBar::MousePressed(point);
}
