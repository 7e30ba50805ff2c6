// The floating tool palette of a tip tool bar whose tip has tsFloatingBars:
// the bar's buttons move into a small top-level palette and back.
#pragma once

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

class TTipToolBoxFrame : public TWindow {
public:
    static constexpr int kFirstX = 40;
    static constexpr int kFirstY = 40;

    TTipToolBoxFrame(TTipControlBar* bar, TTipToolBox* box, TModule* module = nullptr);

    void EvClose();
    const char* GetClassName() override { return "Orvan:Tooltip:FloatFrame"; }
    // Sizes the palette to the tool box.
    void ShrinkToClient();

    int16_t FloatX = kFirstX;
    int16_t FloatY = kFirstY;

    DECLARE_EVENT_TABLE(TTipToolBoxFrame);

protected:
    QWidget* CreateWidget(QWidget* parentWidget) override;

private:
    TTipControlBar* Bar;
    TTipToolBox* Box;
};

// Removes every gadget of the window (they are the caller's then).
std::vector<TGadget*> RemoveAllGadgets(TGadgetWindow& window);
// Moves every gadget of one window, in order, after the last of another.
void MoveAllGadgets(TGadgetWindow& from, TGadgetWindow& to);
