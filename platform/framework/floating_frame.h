// TFloatingFrame: a small top-level tool window without the window
// manager's frame. It paints its own thin border and a tiny caption (a
// share of a normal caption's height) and is dragged by that caption; its
// client sits below the caption and, when asked, the frame shrinks to it.
#pragma once

#include "platform/framework/frame_window.h"

class TFloatingFrame : public TFrameWindow {
public:
    static constexpr int DefaultCaptionHeight = 36;   // percent of a caption's height

    // A palette (popupPalette) stays above the other windows of the program.
    TFloatingFrame(TWindow* parent, const char* title = nullptr, TWindow* clientWnd = nullptr,
                   bool shrinkToClient = false, int captionHeight = DefaultCaptionHeight,
                   bool popupPalette = false, TModule* module = nullptr);

    // The caption's height in pixels, and the strip it takes at the top.
    int GetCaptionHeight() const;
    TRect GetCaptionRect() const;
    static constexpr int BorderWidth = 1;

    // The client below the caption; a shrinking frame takes the client's size
    // with its border and caption.
    void Layout() override;
    void ShrinkToClient();
    void Paint(TDC& dc, bool erase, TRect& rect) override;
    bool WidgetEvent(QEvent* event) override;
    const char* GetClassName() override { return "TFloatingFrame"; }

    void EvGetMinMaxInfo(MINMAXINFO& info);

    DECLARE_EVENT_TABLE(TFloatingFrame);

protected:
    QWidget* CreateWidget(QWidget* parentWidget) override;

private:
    bool ShrinksToClient;
    int CaptionPercent;
    bool PopupPalette;
    // While the caption is held: where the press was and the frame then.
    bool Dragging = false;
    TPoint DragStart;
    TPoint FrameStart;
};
