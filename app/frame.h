// SDIDecFrame: the program's main frame. It holds the main window as its
// client with the tool bar above and the status bar below, opens at the
// place the "ScreenLocation" setting saved (centred at 620 x 440 when none
// was), keeps itself at least 480 x 360 and saves its place when it goes.
#pragma once

#include "platform/framework/frame_window.h"

class SDIDecFrame : public TDecoratedFrame {
public:
    static constexpr int DefaultWidth = 620;
    static constexpr int DefaultHeight = 440;
    static constexpr int MinimumWidth = 480;
    static constexpr int MinimumHeight = 360;

    // With no client, the frame makes the main window quelbinWindow.
    SDIDecFrame(TWindow* parent, const char* title, TWindow* clientWnd, bool trackMenuSelection = false,
                TModule* module = nullptr);
    ~SDIDecFrame() override;

    void SetupWindow() override;
    void CleanupWindow() override;
    const char* GetClassName() override { return "QuelbinFrame"; }

    void EvGetMinMaxInfo(MINMAXINFO& info);

    DECLARE_EVENT_TABLE(SDIDecFrame);
};
