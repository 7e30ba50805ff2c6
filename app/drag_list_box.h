// TDragListBox: a list box that is both a drag source and a drop target.
// A left-button press starts a drag; while it moves, the window under the
// pointer is asked, with the registered query message of the list's group,
// whether it accepts, and the cursor shows the answer; on release over an
// accepting window that window is sent WM_DROP with a TDropInfo. As a
// receiver the list copies the line, deletes it from the source and/or
// passes the drop to its parent, as its three flags say.
#pragma once

#include "platform/framework/list_box.h"
#include "platform/framework/mouse.h"

#include <cstdint>

class TCursor;

// What a window answers to its group's query message to accept drops.
inline constexpr LRESULT QueryAccept = 75;

// The record of a drop, alive only while WM_DROP is being sent.
struct TDropInfo {
    TWindow* Source = nullptr;
    TWindow* Target = nullptr;
    int16_t Index = -1;   // the source's selected line at the drop
};

class TDragListBox : public TListBox {
public:
    // The list owns both cursors.
    TDragListBox(TWindow* parent, int id, int x, int y, int w, int h, TCursor* acceptCursor, TCursor* refuseCursor,
                 int16_t deleteSourceOnDrop, const char* queryName, int16_t addOnDrop, int16_t notifyParent,
                 TModule* module = nullptr);
    TDragListBox(TWindow* parent, int resourceId, TCursor* acceptCursor, TCursor* refuseCursor,
                 int16_t deleteSourceOnDrop, const char* queryName, int16_t addOnDrop, int16_t notifyParent,
                 TModule* module = nullptr);
    ~TDragListBox() override;

    TCursor* AcceptCursor;
    TCursor* RefuseCursor;
    TWindow* DropTarget = nullptr;
    uint16_t QueryMsg;
    int16_t Dragging = 0;
    int16_t CanDrop = 0;
    int16_t DeleteSourceOnDrop;
    int16_t AddOnDrop;
    int16_t NotifyParent;

    LRESULT EvLButtonDown(WPARAM keys, LPARAM point);
    LRESULT EvMouseMove(WPARAM keys, LPARAM point);
    LRESULT EvLButtonUp(WPARAM keys, LPARAM point);
    LRESULT EvDrop(WPARAM wParam, LPARAM info);

protected:
    LRESULT DefWindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

    DECLARE_EVENT_TABLE(TDragListBox);
};
