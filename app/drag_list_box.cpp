// TDragListBox: dragging a line with the left button, asking the windows
// under the pointer, and receiving drops.
#include "app/drag_list_box.h"

#include "platform/framework/gdi.h"
#include "platform/win/cursor.h"

#include <algorithm>
#include <vector>

// Lets the user drag a line from one list to another window. Pressing the button captures the
// mouse, each move asks the window under the pointer whether it accepts, and releasing sends
// WM_DROP to the last one that agreed. The receiving list then fetches the text and item data from
// the source itself. Everything travels by SendMessage, so the transfer is complete before the
// release handler goes on.
DEFINE_EVENT_TABLE(TDragListBox, TListBox)
    EV_MESSAGE(WM_LBUTTONDOWN, EvLButtonDown),
    EV_MESSAGE(WM_MOUSEMOVE, EvMouseMove),
    EV_MESSAGE(WM_LBUTTONUP, EvLButtonUp),
    EV_MESSAGE(WM_DROP, EvDrop),
END_EVENT_TABLE;

// The list takes ownership of both cursors, so two lists must not share one. Equal query names
// yield the same message number, and that is what makes windows accept each other's lines.
TDragListBox::TDragListBox(TWindow* parent, int id, int x, int y, int w, int h, TCursor* acceptCursor,
                           TCursor* refuseCursor, int16_t deleteSourceOnDrop, const char* queryName,
                           int16_t addOnDrop, int16_t notifyParent, TModule* module)
    : TListBox(parent, id, x, y, w, h, module), AcceptCursor(acceptCursor), RefuseCursor(refuseCursor),
      QueryMsg(static_cast<uint16_t>(RegisterWindowMessage(queryName))), DeleteSourceOnDrop(deleteSourceOnDrop),
      AddOnDrop(addOnDrop), NotifyParent(notifyParent)
{
}

TDragListBox::TDragListBox(TWindow* parent, int resourceId, TCursor* acceptCursor, TCursor* refuseCursor,
                           int16_t deleteSourceOnDrop, const char* queryName, int16_t addOnDrop,
                           int16_t notifyParent, TModule* module)
    : TListBox(parent, resourceId, module), AcceptCursor(acceptCursor), RefuseCursor(refuseCursor),
      QueryMsg(static_cast<uint16_t>(RegisterWindowMessage(queryName))), DeleteSourceOnDrop(deleteSourceOnDrop),
      AddOnDrop(addOnDrop), NotifyParent(notifyParent)
{
}

TDragListBox::~TDragListBox()
{
    delete AcceptCursor;
    delete RefuseCursor;
}

LRESULT TDragListBox::DefWindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (QueryMsg && msg == QueryMsg)
        return QueryAccept;
    return TListBox::DefWindowProc(msg, wParam, lParam);
}

LRESULT TDragListBox::EvLButtonDown(WPARAM keys, LPARAM point)
{
    Dragging = 1;
    // Capture keeps the moves and the release coming here after the pointer has left the list.
    SetCapture(HWindow);
    // The default handling still selects the line under the pointer; the drag later finds it
    // through GetSelIndex.
    return DefWindowProc(WM_LBUTTONDOWN, keys, point);
}

LRESULT TDragListBox::EvMouseMove(WPARAM keys, LPARAM point)
{
    if (!Dragging)
        return DefWindowProc(WM_MOUSEMOVE, keys, point);
    const DWORD at = static_cast<DWORD>(point);
    // The casts to short keep the sign: left of the list, 0xFFFB means -5, not 65531.
    POINT screen{static_cast<short>(LOWORD(at)), static_cast<short>(HIWORD(at))};
    ClientToScreen(HWindow, screen);
    DropTarget = TWindow::FromHandle(WindowFromPoint(screen));
    // The list accepts its own query too, so the accept cursor also shows over the source; EvDrop
    // ignores such a drop.
    CanDrop = GetSelIndex() >= 0 && DropTarget && DropTarget->SendMessage(QueryMsg, 0, 0) == QueryAccept ? 1 : 0;
    TCursor* shown = CanDrop ? AcceptCursor : RefuseCursor;
    if (shown)
        SetCursor(*shown);
    return 0;
}

LRESULT TDragListBox::EvLButtonUp(WPARAM keys, LPARAM point)
{
    if (Dragging) {
        ReleaseCapture();
        Dragging = 0;
        // The drag's cursor goes; the window's own comes back.
        SetCursor(LoadCursor(nullptr, IDC_ARROW));
        if (CanDrop && DropTarget) {
            // The data lives on this stack frame, so a receiver must not keep the pointer after it
            // returns.
            TDropInfo info{this, DropTarget, static_cast<int16_t>(GetSelIndex())};
            DropTarget->SendMessage(WM_DROP, 0, reinterpret_cast<LPARAM>(&info));
        }
        // Cleared so that a later click without movement drops nothing.
        CanDrop = 0;
    }
    return DefWindowProc(WM_LBUTTONUP, keys, point);
}

LRESULT TDragListBox::EvDrop(WPARAM, LPARAM lParam)
{
    auto* info = reinterpret_cast<TDropInfo*>(lParam);
    // Drops meant for another window are ignored, and so is a line let go over its own list.
    if (!info || info->Target != this || info->Source == this)
        return 0;
    auto* source = dynamic_cast<TDragListBox*>(info->Source);
    if (!source)
        return 0;
    // The buffer always holds the whole line and its NUL.
    const int length = source->GetStringLen(info->Index);
    // A line of 300 characters gets 302 bytes, and one of 20 gets the minimum of 256.
    std::vector<char> buffer(static_cast<std::size_t>(length >= 256 ? length + 2 : 256), '\0');
    source->GetString(buffer.data(), info->Index);
    // Must be read before the source line is deleted, since the index then belongs to another line
    // or none.
    const DWORD data = source->GetItemData(info->Index);
    if (AddOnDrop) {
        const int added = AddString(buffer.data());
        if (added >= 0)
            SetItemData(added, data);
    }
    if (DeleteSourceOnDrop)
        source->DeleteString(info->Index);
    // The parent hears last, when both lists are up to date; after a deletion the index in the
    // data no longer names the dropped line.
    if (NotifyParent && Parent)
        Parent->SendMessage(WM_DROP, 0, lParam);
    return 0;
}
