// The tool bar and status bar that feed the tooltip. A hint text holds the
// status-bar hint up to its first newline and the tip's text after it; the
// gadget window hands a button's hint text to the frame's status bar, which
// shows the first part and, when a mouse move over the tool bar brought it,
// gives the second part to the tip.
#pragma once

#include "platform/framework/gadget_window.h"
#include "platform/framework/message_bar.h"
#include "tipbars/tool_tip.h"

#include <cstdint>

// 1 only while a tip bar hands a mouse move to the gadget window's own
// handling: hint texts arriving then feed the tooltip.
extern int16_t TipMouseMove;
// The status bar's working copy of the hint text being split.
extern char HintBuffer[128];

class TTipToolBox;
class TTipToolBoxFrame;

class TBasicTipControlBar : public TControlBar {
public:
    // A colour procedure of a control library: called with WM_CTLCOLOR and
    // the message's parameters; a brush (non-zero) answers it.
    using TCtlColorProc = LRESULT (*)(UINT msg, WPARAM wParam, LPARAM lParam);

    TBasicTipControlBar(TToolTip* tip, TWindow* parent = nullptr, TTileDirection direction = Horizontal,
                        TFont* font = new TGadgetWindowFont, TModule* module = nullptr);
    // Feeds the current tip, or one of its own when there is none.
    explicit TBasicTipControlBar(TWindow* parent = nullptr, TTileDirection direction = Horizontal,
                                 TFont* font = new TGadgetWindowFont, TModule* module = nullptr);
    ~TBasicTipControlBar() override;

    TToolTip* GetTip() const { return Tip; }
    bool GetOwnsTip() const { return OwnsTip != 0; }
    bool IsFloating() const { return Floating != 0; }

    // No control library gives its colours on this platform: set-up leaves
    // the colour procedure null.
    void SetupWindow() override;
    // The colour procedure's brush when it gives one, else the framework's.
    HBRUSH EvCtlColor(HDC dc, HWND child, UINT ctlType);
    // A press on a child control hides the tip.
    void EvParentNotify(UINT event, const TPoint& point);
    // The pointer over a child control moves over the bar as well.
    bool EvSetCursor(HWND window, UINT hitTest, UINT mouseMsg);
    // A gray checkered background, a light top row and a dark bottom one;
    // gadgets with a command keep their own.
    void SetPatternBackground();
    bool HasPatternBackground() const { return PatternBackground != 0; }
    bool EvEraseBkgnd(HDC dc);

    // A point of (-1, -1) is the pointer's current place.
    void MouseMoved(const TPoint& point) override;
    void MouseLeft() override;
    void MousePressed(const TPoint& point) override;

protected:
    void HideTip();

    int16_t Floating = 0;
    TToolTip* Tip;
    int16_t OwnsTip = 0;
    TCtlColorProc CtlColorProc = nullptr;
    int16_t PatternBackground = 0;

    DECLARE_EVENT_TABLE(TBasicTipControlBar);
};

// A control gadget whose control shows its command's hint while the pointer
// is on it, in a window that shows hints on entering.
class TTipControlGadget : public TControlGadget {
public:
    using TControlGadget::TControlGadget;

    void MouseEnter() override;
    void MouseLeave() override;
};

class TTipControlBar : public TBasicTipControlBar {
public:
    TTipControlBar(TToolTip* tip, TWindow* parent = nullptr, TTileDirection direction = Horizontal,
                   TFont* font = new TGadgetWindowFont, TModule* module = nullptr);
    explicit TTipControlBar(TWindow* parent = nullptr, TTileDirection direction = Horizontal,
                            TFont* font = new TGadgetWindowFont, TModule* module = nullptr);
    ~TTipControlBar() override;

    void SetupWindow() override;
    void MouseDoubleClicked(const TPoint& point) override;
    // Moves the buttons into the floating palette (1) or back (0).
    void SetFloating(int16_t floating);

    TTipToolBox* GetToolBox() const { return ToolBox; }
    TTipToolBoxFrame* GetToolBoxFrame() const { return ToolBoxFrame; }

private:
    // Run by each constructor: the palette, only for a tip with tsFloatingBars.
    void CreatePalette();

    TTipToolBox* ToolBox = nullptr;
    TTipToolBoxFrame* ToolBoxFrame = nullptr;
    // The bar's frame owns the palette once the bar's window was made.
    bool FrameOwnsPalette = false;
};

class TTipStatusBar : public TStatusBar {
public:
    TTipStatusBar(TToolTip* tip, TWindow* parent = nullptr, TBorderStyle style = Recessed, UINT modeIndicators = 0,
                  TFont* font = nullptr, TModule* module = nullptr);
    explicit TTipStatusBar(TWindow* parent = nullptr, TBorderStyle style = Recessed, UINT modeIndicators = 0,
                           TFont* font = nullptr, TModule* module = nullptr);
    ~TTipStatusBar() override;

    // Splits a hint text: the status part to the bar, the tip's part to the
    // tooltip while a tool-bar mouse move brought it.
    void SetHintText(const char* text) override;
    // The bar's texts become its own texts, with margins of 6 border units
    // left and right and 2 above and below; over the bar's edge the tip
    // hides, as it does on a press.
    void SetTextMode();
    bool InTextMode() const { return TextMode != 0; }
    void MouseMoved(const TPoint& point) override;
    void MousePressed(const TPoint& point) override;
    TToolTip* GetTip() const { return Tip; }
    bool GetOwnsTip() const { return OwnsTip != 0; }

private:
    TToolTip* Tip;
    int16_t OwnsTip = 0;
    int16_t TextMode = 0;
};
