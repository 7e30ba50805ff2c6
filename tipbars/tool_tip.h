// The tooltip: a small pop-up beside the pointer with a short text. A show
// request starts a delay; the tip then shows below the pointer for five
// seconds. A key, a click, leaving the buttons or an empty text hides it.
// One tip per program: the last one made is the current tip, which the
// keyboard hook hides and the tip bars use when they are given none.
#pragma once

#include "platform/framework/gdi.h"
#include "platform/framework/hooks.h"
#include "platform/framework/window.h"

// Style bits.
inline constexpr UINT tsRounded = 0x01;
inline constexpr UINT tsShadow = 0x02;
inline constexpr UINT tsFloatingBars = 0x04;

class TToolTipFont : public TFont {
public:
    TToolTipFont();
};

class TToolTip : public TWindow {
public:
    static constexpr UINT kTimerId = 1000;
    static constexpr UINT kShortDelay = 150;    // right after a hide in the same tick
    static constexpr UINT kDelay = 600;
    static constexpr UINT kShowTime = 5000;
    static constexpr int kMaxPainted = 49;      // characters drawn of a longer text

    // The tip owns the font; its window is made at once, hidden.
    TToolTip(UINT style, TFont* font);
    ~TToolTip() override;

    // The show request (a text) or the hide request (null or empty).
    void SetTipText(const char* text);
    void EvTimer(UINT timerId);
    // No background: the tip paints only its shape.
    bool EvEraseBkgnd(HDC dc);
    void ShowTip();
    void PositionTip();
    void KillTipTimer();
    void Paint(TDC& dc, bool erase, TRect& rect) override;
    const char* GetClassName() override { return "Orvan:Tooltip"; }

    UINT GetTipStyle() const { return TipStyle; }
    int GetTipWidth() const { return TipWidth; }
    int GetTipHeight() const { return TipHeight; }
    bool IsTimerActive() const { return TimerActive != 0; }
    const TFont* GetTipFont() const { return Font; }

    static TToolTip* GetCurrentTip();
    // Whether a tip still lives: a bar may outlive the tip it was given.
    static bool IsAlive(const TToolTip* tip);
    static void SetCurrentTipFont(TFont* font);
    static void SetCurrentTipStyle(UINT style);

    DECLARE_EVENT_TABLE(TToolTip);

protected:
    QWidget* CreateWidget(QWidget* parentWidget) override;

private:
    UINT TimerActive = 0;
    int TipWidth = 0;
    int TipHeight = 0;
    UINT TipStyle;
    TFont* Font;
};

LRESULT TipKeyboardHook(int code, WPARAM key, LPARAM keyData);

// The tick count of the last hide; 0 after each show request.
DWORD TipLastHideTick();
