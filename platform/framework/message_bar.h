// The status bar's text line. TMessageBar takes every text at once (a long
// job sets one per file) but repaints at most once per RepaintInterval of
// the tick count, so a text costs no more than setting a string; the last
// text is always painted in the end. TStatusBar adds the border style and
// the keyboard-mode indicators the frame asks for.
#pragma once

#include "platform/framework/gdi.h"
#include "platform/framework/window.h"

#include <memory>

class TMessageBar : public TWindow {
public:
    static constexpr DWORD RepaintInterval = 100;   // milliseconds

    // The bar owns the font it is given (null: the system's).
    explicit TMessageBar(TWindow* parent, TFont* font = nullptr, TModule* module = nullptr);
    ~TMessageBar() override;

    // The bar's own text.
    virtual void SetText(const char* text);
    // A hint shown in place of the text until a null hint brings the text back.
    virtual void SetHintText(const char* text);
    // What the bar shows now.
    const string& GetText() const { return HintShown ? Hint : Text; }
    const string& GetPermanentText() const { return Text; }
    // How many repaints the texts have caused.
    unsigned GetRepaintCount() const { return Repaints; }
    const TFont* GetFont() const { return BarFont.get(); }

    // ---- the Qt side ---------------------------------------------------------
    void RepaintTimerFired();

protected:
    QWidget* CreateWidget(QWidget* parentWidget) override;
    void SyncText() override {}
    void ScheduleRepaint();

private:
    string Text;
    string Hint;
    bool HintShown = false;
    std::unique_ptr<TFont> BarFont;
    DWORD LastRepaint = 0;
    bool EverRepainted = false;
    unsigned Repaints = 0;
};

class TStatusBar : public TMessageBar {
public:
    enum TBorderStyle { None, Plain, Raised, Recessed, Embossed };
    enum TModeIndicator {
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

private:
    TBorderStyle Border;
    UINT Indicators;
};
