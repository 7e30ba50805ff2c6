// TDragButton: a push button whose face is a bitmap with a 3-D edge drawn
// round it, and which accepts drops of the group "VexQueryReceive" and
// passes each one, unchanged, to its parent.
#pragma once

#include "platform/framework/controls.h"

#include <cstdint>

class TBitmap;
class TDC;

class TDragButton : public TButton {
public:
    // The button takes the size of its bitmap, whatever it is given.
    TDragButton(TWindow* parent, int id, const char* text, int x, int y, int w, int h, UINT bitmapId,
                bool isDefault = false, TModule* module = nullptr);
    ~TDragButton() override;

    // Bits 0-3: pressed; bits 8-11: the shadow's depth.
    uint16_t ButtonState = 0;
    TBitmap* ButtonBitmap = nullptr;
    uint16_t QueryMsg;

    bool Pressed() const { return (ButtonState & 0x000F) != 0; }
    int ShadowDepth() const { return (ButtonState >> 8) & 0x0F; }

    void Paint(TDC& dc, bool erase, TRect& rect) override;
    void ODADrawEntire(DRAWITEMSTRUCT& draw) override;
    void ODAFocus(DRAWITEMSTRUCT& draw) override;
    void ODASelect(DRAWITEMSTRUCT& draw) override;
    LRESULT EvDrop(WPARAM wParam, LPARAM lParam);

protected:
    LRESULT DefWindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    // Draws the button on a context; one that draws nothing has the
    // widget repainted instead.
    void DrawButton(TDC& dc);

    DECLARE_EVENT_TABLE(TDragButton);
};
