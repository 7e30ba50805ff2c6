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
    TBasicTipControlBar(TToolTip* tip, TWindow* parent = nullptr, TTileDirection direction = Horizontal,
                        TFont* font = new TGadgetWindowFont, TModule* module = nullptr);
    // Feeds the current tip, or one of its own when there is none.
    explicit TBasicTipControlBar(TWindow* parent = nullptr, TTileDirection direction = Horizontal,
                                 TFont* font = new TGadgetWindowFont, TModule* module = nullptr);
    ~TBasicTipControlBar() override;

    TToolTip* GetTip() const { return Tip; }
    bool GetOwnsTip() const { return OwnsTip != 0; }
    bool IsFloating() const { return Floating != 0; }

    void MouseMoved(const TPoint& point) override;
    void MouseLeft() override;
    void MousePressed(const TPoint& point) override;

protected:
    void HideTip();

    int16_t Floating = 0;
    TToolTip* Tip;
    int16_t OwnsTip = 0;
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
    // The bar's permanent text.
    void SetText(const char* text) override;
    void SetTextMode();
    bool InTextMode() const { return TextMode != 0; }
    TToolTip* GetTip() const { return Tip; }
    bool GetOwnsTip() const { return OwnsTip != 0; }

private:
    TToolTip* Tip;
    int16_t OwnsTip = 0;
    int16_t TextMode = 0;
};
