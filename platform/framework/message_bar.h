// The status bar's text line. TMessageBar takes every text at once (a long
// job sets one per file) but repaints at most once per RepaintInterval of
// the tick count, so a text costs no more than setting a string; the last
// text is always painted in the end. TStatusBar adds the border style and
// the keyboard-mode indicators the frame asks for.
#pragma once

#include "platform/framework/gdi.h"
#include "platform/framework/window.h"

#include <memory>

class QPainter;
class QRect;

// Room a bar keeps around what it shows, in pixels or in border units (the
// system's border width across, its height up and down).
struct TMargins {
    enum TUnits { Pixels, BorderUnits };
    TUnits Units = Pixels;
    int Left = 0;
    int Right = 0;
    int Top = 0;
    int Bottom = 0;
};

class TMessageBar : public TWindow {
public:
    static constexpr DWORD RepaintInterval = 100;   // milliseconds

    // The bar owns the font it is given (null: the system's).
    explicit TMessageBar(TWindow* parent, TFont* font = nullptr, TModule* module = nullptr);
    ~TMessageBar() override;

    // The bar's own text.
    virtual void SetText(const char* text);
    // A hint shown in place of the text until a null hint brings the text
    // back; a hint text shows up to its first newline.
    virtual void SetHintText(const char* text);
    // What the bar shows now.
    const string& GetText() const { return HintShown ? Hint : Text; }
    const string& GetPermanentText() const { return Text; }
    // How many repaints the texts have caused.
    unsigned GetRepaintCount() const { return Repaints; }
    const TFont* GetFont() const { return BarFont.get(); }

    // The margins (none at first) make the bar taller by their top and
    // bottom; a frame holding the bar lays itself out again.
    void SetMargins(const TMargins& margins);
    const TMargins& GetMargins() const { return BarMargins; }
    // Left, top, right and bottom in pixels.
    TRect GetMarginsPixels() const;
    // The text's sunken well, inside the margins.
    TRect GetTextRect() const;
    // Whether a point of the bar is on one of its parts (the text's well, a
    // derived bar's boxes) rather than on its edge or margins.
    virtual bool PartFromPoint(const TPoint& point) const;

    // ---- the Qt side ---------------------------------------------------------
    // The mouse over the bar, in its coordinates: nothing here.
    virtual void MouseMoved(const TPoint&) {}
    virtual void MousePressed(const TPoint&) {}
    void RepaintTimerFired();
    // Room kept at the right of the text for what a derived bar adds there,
    // and its painting.
    virtual int ExtrasWidth() const { return 0; }
    virtual void PaintExtras(QPainter&, const QRect&) const {}

protected:
    QWidget* CreateWidget(QWidget* parentWidget) override;
    void SyncText() override {}
    void ScheduleRepaint();

private:
    string Text;
    string Hint;
    bool HintShown = false;
    std::unique_ptr<TFont> BarFont;
    TMargins BarMargins;
    int BaseHeight;
    DWORD LastRepaint = 0;
    bool EverRepainted = false;
    unsigned Repaints = 0;
};

class TStatusBar : public TMessageBar {
public:
    enum TBorderStyle { None, Plain, Raised, Recessed, Embossed };
    enum TModeIndicator : UINT {
        ExtendSelection = 0x01,
        CapsLock = 0x02,
        NumLock = 0x04,
        ScrollLock = 0x08,
        Overtype = 0x10,
        RecordingMacro = 0x20,
    };

    explicit TStatusBar(TWindow* parent = nullptr, TBorderStyle style = Recessed, UINT modeIndicators = 0,
                        TFont* font = nullptr, TModule* module = nullptr);

    TBorderStyle GetBorderStyle() const { return Border; }
    UINT GetModeIndicators() const { return Indicators; }

    // Whether a mode is on now, as last read, and its box's text ("CAPS").
    // Qt cannot ask the system for the lock keys: their state is the one the
    // keyboard layer kept from the presses that reached the program.
    bool GetModeIndicator(TModeIndicator indicator) const { return (On & indicator) != 0; }
    void SetModeIndicator(TModeIndicator indicator, bool on);
    static const char* IndicatorText(TModeIndicator indicator);
    // Reads the modes again; repaints when one changed.
    bool IdleAction(long idleCount) override;

    int ExtrasWidth() const override;
    void PaintExtras(QPainter& painter, const QRect& area) const override;
    bool PartFromPoint(const TPoint& point) const override;

private:
    TBorderStyle Border;
    UINT Indicators;
    UINT On = 0;
};
