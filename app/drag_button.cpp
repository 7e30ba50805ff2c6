// TDragButton: its face, its edge and the drops it passes on.
#include "app/drag_button.h"

#include "app/drag_list_box.h"
#include "platform/framework/gdi.h"
#include "platform/framework/owner_draw.h"
#include "platform/win/system.h"

#include <QWidget>

// Draws a bitmap button with a 3-D edge and lets it stand in for its parent as a drop target. A
// dragging list first sends the registered query, which DefWindowProc accepts; the WM_DROP that
// follows reaches EvDrop and goes on to the parent. Painting and the owner-draw notifications all
// end in DrawButton, with ODASelect recording the pressed state first.
DEFINE_EVENT_TABLE(TDragButton, TButton)
    EV_MESSAGE(WM_DROP, EvDrop),
END_EVENT_TABLE;

TDragButton::TDragButton(TWindow* parent, int id, const char* text, int x, int y, int w, int h, UINT bitmapId,
                         bool isDefault, TModule* module)
    : TButton(parent, id, text, x, y, w, h, isDefault, module),
      QueryMsg(static_cast<uint16_t>(RegisterWindowMessage("VexQueryReceive")))
{
    ButtonBitmap = new TBitmap(GetModule(), bitmapId);
    ButtonState = 1 << 8;   // not pressed, a shadow one line deep
    // The button type is a number within BS_TYPEMASK, not a set of flags, so the old type is
    // cleared before BS_OWNERDRAW goes in.
    Attr.Style = (Attr.Style & ~(BS_TYPEMASK | WS_TABSTOP | WS_GROUP)) | BS_OWNERDRAW;
    Attr.W = ButtonBitmap->Width();
    Attr.H = ButtonBitmap->Height();
}

TDragButton::~TDragButton()
{
    delete ButtonBitmap;
}

LRESULT TDragButton::DefWindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    // RegisterWindowMessage returns 0 on failure; without the first test, message 0 would then be
    // answered as a query.
    if (QueryMsg && msg == QueryMsg)
        return QueryAccept;
    return TButton::DefWindowProc(msg, wParam, lParam);
}

LRESULT TDragButton::EvDrop(WPARAM wParam, LPARAM lParam)
{
    // The drop data still names this button as its target, which tells the parent where the line
    // fell.
    if (Parent)
        Parent->SendMessage(WM_DROP, wParam, lParam);
    return 0;
}

void TDragButton::Paint(TDC& dc, bool, TRect&)
{
    DrawButton(dc);
}

void TDragButton::ODADrawEntire(DRAWITEMSTRUCT& draw)
{
    TDC dc(draw.hDC);
    DrawButton(dc);
}

void TDragButton::ODAFocus(DRAWITEMSTRUCT& draw)
{
    TDC dc(draw.hDC);
    DrawButton(dc);
}

void TDragButton::ODASelect(DRAWITEMSTRUCT& draw)
{
    // Only the pressed bits change and the shadow depth stays: 0x0100 becomes 0x0101 when
    // selected.
    ButtonState = static_cast<uint16_t>((ButtonState & ~0x000F) | ((draw.itemState & ODS_SELECTED) ? 1 : 0));
    TDC dc(draw.hDC);
    DrawButton(dc);
}

void TDragButton::DrawButton(TDC& dc)
{
    // A context that cannot draw only schedules a repaint of the widget.
    if (!dc.IsDrawing()) {
        if (HWindow)
            HWindow->update();
        return;
    }
    const int w = ButtonBitmap->Width();
    const int h = ButtonBitmap->Height();
    const int bx = GetSystemMetrics(SM_CXBORDER);
    const int by = GetSystemMetrics(SM_CYBORDER);
    TMemoryDC memory(dc);
    memory.SelectObject(*ButtonBitmap);
    dc.BitBlt(0, 0, w, h, memory, 0, 0, SRCCOPY);

    auto fill = [&dc](int color, int x, int y, int cx, int cy) {
        TBrush brush(GetSysColor(color));
        dc.SelectObject(brush);
        dc.PatBlt(x, y, cx, cy, PATCOPY);
    };
    TRect r(bx, by, w - bx, h - by);
    const bool pressed = Pressed();
    // A pressed button gets a dark edge two lines thick at the top and left, and no shadow at the
    // bottom and right.
    const int k = pressed ? 2 : 1;
    const int light = pressed ? COLOR_BTNSHADOW : COLOR_BTNHIGHLIGHT;
    fill(light, r.left, r.top, r.right - r.left, k * by);
    fill(light, r.left, r.top, k * bx, r.bottom - r.top);
    if (!pressed) {
        // Moves right and bottom onto the shadow's own lines: for a 32 by 32 bitmap with borders
        // of 1 they go from 31 to 30, just inside the frame at 31. Each further round steps one
        // line inwards.
        r.right -= bx;
        r.bottom -= by;
        for (int round = 0; round < ShadowDepth(); ++round) {
            if (round > 0)
                r = TRect(r.left + bx, r.top + by, r.right - bx, r.bottom - by);
            fill(COLOR_BTNSHADOW, r.left, r.bottom, r.right - r.left + bx, by);
            fill(COLOR_BTNSHADOW, r.right, r.top, bx, r.bottom - r.top);
        }
    }
    for (const TPoint corner : {TPoint(0, 0), TPoint(w - bx, 0), TPoint(0, h - by), TPoint(w - bx, h - by)})
        fill(COLOR_BTNFACE, corner.x, corner.y, bx, by);
    fill(COLOR_WINDOWFRAME, 0, 0, w, by);
    fill(COLOR_WINDOWFRAME, 0, h - by, w, by);
    fill(COLOR_WINDOWFRAME, 0, 0, bx, h);
    fill(COLOR_WINDOWFRAME, w - bx, 0, bx, h);
}
