// The floating tool palette of a tip tool bar whose tip has tsFloatingBars:
// the bar's buttons move into a small top-level palette and back.
#pragma once

#include "platform/framework/floating_frame.h"
#include "tipbars/tip_bars.h"

class TTipToolBox : public TBasicTipControlBar {
public:
    explicit TTipToolBox(TTipControlBar* bar, TModule* module = nullptr);

    void LayoutSession() override;
    void MouseDoubleClicked(const TPoint& point) override;
    const char* GetClassName() override { return "TTipToolBox"; }

private:
    TTipControlBar* Bar;
};

class TTipToolBoxFrame : public TFloatingFrame {
public:
    static constexpr int kFirstX = 40;
    static constexpr int kFirstY = 40;

    TTipToolBoxFrame(TTipControlBar* bar, TTipToolBox* box, TModule* module = nullptr);

    void EvClose();
    // Menu selections and menu idling go on to the frame that holds the bar,
    // so that its status bar shows the hints.
    void EvMenuSelect(UINT id, UINT flags) override;
    void EvEnterIdle(UINT source, HWND window);
    const char* GetClassName() override { return "Orvan:Tooltip:FloatFrame"; }

    int16_t FloatX = kFirstX;
    int16_t FloatY = kFirstY;

    DECLARE_EVENT_TABLE(TTipToolBoxFrame);

private:
    TDecoratedFrame* BarFrame() const;

    TTipControlBar* Bar;
};

// Removes every gadget of the window (they are the caller's then).
std::vector<TGadget*> RemoveAllGadgets(TGadgetWindow& window);
// Moves every gadget of one window, in order, after the last of another.
void MoveAllGadgets(TGadgetWindow& from, TGadgetWindow& to);
