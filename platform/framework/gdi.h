// The drawing objects: fonts, brushes and device contexts. A font is a
// logical font resolved to a Qt font once; its metrics are those of the
// screen. A device context keeps the selected font and the text colours;
// while a window paints it also holds the painter, and its drawing calls go
// there, otherwise it only measures.
#pragma once

#include "platform/framework/geometry.h"
#include "platform/text/text.h"
#include "platform/win/types.h"

#include <QFont>

class QPainter;
class QPaintDevice;

// ---- logical-font values --------------------------------------------------------
inline constexpr int FW_DONTCARE = 0;
inline constexpr int FW_THIN = 100;
inline constexpr int FW_LIGHT = 300;
inline constexpr int FW_NORMAL = 400;
inline constexpr int FW_MEDIUM = 500;
inline constexpr int FW_SEMIBOLD = 600;
inline constexpr int FW_BOLD = 700;
inline constexpr int FW_HEAVY = 900;

inline constexpr BYTE DEFAULT_PITCH = 0;
inline constexpr BYTE FIXED_PITCH = 1;
inline constexpr BYTE VARIABLE_PITCH = 2;
inline constexpr BYTE FF_DONTCARE = 0x00;
inline constexpr BYTE FF_ROMAN = 0x10;
inline constexpr BYTE FF_SWISS = 0x20;
inline constexpr BYTE FF_MODERN = 0x30;
inline constexpr BYTE FF_SCRIPT = 0x40;
inline constexpr BYTE FF_DECORATIVE = 0x50;

inline constexpr BYTE ANSI_CHARSET = 0;
inline constexpr BYTE DEFAULT_CHARSET = 1;
inline constexpr BYTE OUT_DEFAULT_PRECIS = 0;
inline constexpr BYTE CLIP_DEFAULT_PRECIS = 0;
inline constexpr BYTE DEFAULT_QUALITY = 0;
inline constexpr BYTE PROOF_QUALITY = 2;

inline constexpr BYTE TMPF_FIXED_PITCH = 0x01;   // set for a variable-pitch font, as on the platform
inline constexpr BYTE TMPF_VECTOR = 0x02;
inline constexpr BYTE TMPF_TRUETYPE = 0x04;

// ---- device-context values ---------------------------------------------------------
inline constexpr int TRANSPARENT = 1;
inline constexpr int OPAQUE = 2;

inline constexpr int TECHNOLOGY = 2;
inline constexpr int HORZRES = 8;
inline constexpr int VERTRES = 10;
inline constexpr int BITSPIXEL = 12;
inline constexpr int PLANES = 14;
inline constexpr int LOGPIXELSX = 88;
inline constexpr int LOGPIXELSY = 90;
inline constexpr int DT_RASDISPLAY = 1;

// A font handle: the logical font and the Qt font it resolved to.
struct HFONT__ {
    LOGFONT Log;
    QFont Font;
};

// A device context's state.
struct HDC__ {
    QPainter* Painter = nullptr;      // while painting
    QPaintDevice* Device = nullptr;   // what it measures on; null: the screen
    HFONT Font = nullptr;             // the selected font; null: the system font
    COLORREF TextColor = RGB(0, 0, 0);
    COLORREF BkColor = RGB(255, 255, 255);
    int BkMode = OPAQUE;
};

namespace framework {

// The Qt font of a logical font. A negative height is the character height
// in pixels, a positive one the cell height, 0 a default; "MS Sans Serif" and
// "System" are the platform's bitmap fonts.
QFont ResolveFont(const LOGFONT& logFont);
// The metrics of a font on the screen. The average width is the platform's
// weighted average of the lower-case letters and the blank.
TEXTMETRIC MetricsOf(const QFont& font);
// The width of an ANSI text in a font, and its height (tmHeight).
TSize ExtentOf(const QFont& font, std::string_view ansi);
// The screen's logical pixels per inch (96 on the offscreen platform).
int ScreenLogPixelsX();
int ScreenLogPixelsY();
// The platform's system font, the one a new device context has selected.
HFONT SystemFont();

} // namespace framework

class TFont {
public:
    TFont(const char* facename = nullptr, int height = 0, int width = 0, int escapement = 0, int orientation = 0,
          int weight = FW_NORMAL, BYTE pitchAndFamily = DEFAULT_PITCH | FF_DONTCARE, BYTE italic = 0,
          BYTE underline = 0, BYTE strikeout = 0, BYTE charSet = DEFAULT_CHARSET,
          BYTE outputPrecision = OUT_DEFAULT_PRECIS, BYTE clipPrecision = CLIP_DEFAULT_PRECIS,
          BYTE quality = DEFAULT_QUALITY);
    explicit TFont(const LOGFONT& logFont);
    TFont(const TFont&) = delete;
    TFont& operator=(const TFont&) = delete;
    ~TFont() = default;

    HFONT GetHandle() const { return const_cast<HFONT>(&Handle); }
    operator HFONT() const { return GetHandle(); }
    bool GetObject(LOGFONT& logFont) const;
    const QFont& GetQFont() const { return Handle.Font; }

    // Metrics on the screen.
    int GetHeight() const;
    int GetAveWidth() const;
    TEXTMETRIC GetTextMetrics() const;
    TSize GetTextExtent(const char* text) const;

private:
    HFONT__ Handle;
};

// A solid brush.
class TBrush {
public:
    explicit TBrush(COLORREF color) { Handle.Color = color; }
    TBrush(const TBrush&) = delete;
    TBrush& operator=(const TBrush&) = delete;

    HBRUSH GetHandle() const { return const_cast<HBRUSH>(&Handle); }
    operator HBRUSH() const { return GetHandle(); }
    COLORREF GetColor() const { return Handle.Color; }

private:
    HBRUSH__ Handle;
};

class TDC {
public:
    explicit TDC(HDC handle);   // borrows a context
    TDC(const TDC&) = delete;
    TDC& operator=(const TDC&) = delete;
    virtual ~TDC();

    HDC GetHDC() const { return Handle; }
    operator HDC() const { return Handle; }

    COLORREF SetTextColor(COLORREF color);
    COLORREF GetTextColor() const { return Handle->TextColor; }
    COLORREF SetBkColor(COLORREF color);
    COLORREF GetBkColor() const { return Handle->BkColor; }
    int SetBkMode(int mode);
    int GetBkMode() const { return Handle->BkMode; }

    void SelectObject(const TFont& font);
    void RestoreFont();   // the font selected before the first SelectObject

    int GetDeviceCaps(int index) const;
    bool GetTextMetrics(TEXTMETRIC& metrics) const;
    TSize GetTextExtent(const char* text, int length) const;

    // Drawing; false when the context is not painting.
    bool TextOut(int x, int y, const char* text, int length = -1);
    bool FillRect(const TRect& rect, HBRUSH brush);

protected:
    TDC();   // a context of its own, measuring on the screen

    HDC Handle;

private:
    bool Owned;
    HFONT OriginalFont;
    bool FontSelected = false;
};

// A context of the whole screen.
class TScreenDC : public TDC {
public:
    TScreenDC() = default;
};

// A context of a window's client area: it measures on the window's screen
// (a window draws in its Paint, where it is given a context).
class TClientDC : public TDC {
public:
    explicit TClientDC(HWND window);
};

// The platform's calls on a context handle.
COLORREF SetTextColor(HDC dc, COLORREF color);
COLORREF SetBkColor(HDC dc, COLORREF color);
int SetBkMode(HDC dc, int mode);
int GetDeviceCaps(HDC dc, int index);
BOOL GetTextMetrics(HDC dc, TEXTMETRIC* metrics);
