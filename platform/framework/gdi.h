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
#include <QImage>

#include <vector>

class QPainter;
class QPaintDevice;
class TModule;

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
inline constexpr int DT_RASPRINTER = 2;

// Mapping modes: MM_TEXT is device pixels, y down; the others are fixed
// fractions of an inch with y growing upwards.
inline constexpr int MM_TEXT = 1;
inline constexpr int MM_LOMETRIC = 2;    // 0.1 mm
inline constexpr int MM_HIMETRIC = 3;    // 0.01 mm
inline constexpr int MM_LOENGLISH = 4;   // 0.01 inch
inline constexpr int MM_HIENGLISH = 5;   // 0.001 inch
inline constexpr int MM_TWIPS = 6;       // 1/1440 inch

inline constexpr int PS_SOLID = 0;

inline constexpr UINT ETO_OPAQUE = 0x0002;
inline constexpr UINT ETO_CLIPPED = 0x0004;

inline constexpr DWORD SRCCOPY = 0x00CC0020;
inline constexpr DWORD SRCPAINT = 0x00EE0086;
inline constexpr DWORD SRCAND = 0x008800C6;
inline constexpr DWORD SRCINVERT = 0x00660046;
inline constexpr DWORD PATCOPY = 0x00F00021;
inline constexpr DWORD DSTINVERT = 0x00550009;

// A bitmap handle: the image it holds.
struct HBITMAP__ {
    QImage Image;
};
using HBITMAP = HBITMAP__*;

// One drawing call as a recording context keeps it, with the context's
// state at the call.
struct DrawCall {
    enum Kinds { Text, Fill, FocusRect, Line, Blit, TransparentBlit, Page };
    Kinds Kind = Text;
    int X = 0;             // Text: where; Line: from; Blit, TransparentBlit: destination; Page: its number from 1
    int Y = 0;
    TRect Rect;            // Text: the opaque or clip rectangle; Fill, FocusRect, Blit, TransparentBlit: the area; Line: to (right, bottom)
    UINT Options = 0;      // Text: ETO_ flags
    string Str;            // Text: the text drawn
    COLORREF TextColor = 0;
    COLORREF BkColor = 0;
    int BkMode = 0;
    COLORREF Color = 0;    // Fill: the brush; Line: the pen; TransparentBlit: the transparent colour
    DWORD Rop = 0;         // Fill, Blit: the raster operation
    HBITMAP Source = nullptr;   // Blit: the bitmap of the source context; TransparentBlit: the bitmap
    int SrcX = 0;
    int SrcY = 0;
    int Width = 0;         // Line: the pen's width, in logical units
};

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
    HBRUSH Brush = nullptr;           // for pattern copies; null: white
    COLORREF PenColor = RGB(0, 0, 0);
    int PenWidth = 1;                 // in logical units; 0 or 1: one pixel
    POINT Position{};                 // where the next line starts
    HBITMAP Bitmap = nullptr;         // a memory context's bitmap
    std::vector<DrawCall>* Record = nullptr;   // a recording context's calls
    int MapMode = MM_TEXT;
    int DpiX = 0;                     // a printer's resolution; 0: the screen's
    int DpiY = 0;
    TSize DeviceSize;                 // a printer's printable area, in device pixels
    // The selected font resolved for the device and the mapping mode.
    QFont MappedFont;
    LOGFONT MappedLog{};
    int MappedMode = 0;
};

namespace framework {

// The Qt font of a logical font, never smoothed. A negative height is the
// character height in pixels, a positive one the cell height, 0 a default;
// "MS Sans Serif" and "System" are the platform's bitmap fonts.
QFont ResolveFont(const LOGFONT& logFont);
// The metrics of a font on the screen. The average width is the platform's
// weighted average of the lower-case letters and the blank.
// A device given measures there (a printer), in its pixels.
TEXTMETRIC MetricsOf(const QFont& font, QPaintDevice* device = nullptr);
// The width of an ANSI text in a font, and its height (tmHeight).
TSize ExtentOf(const QFont& font, std::string_view ansi, QPaintDevice* device = nullptr);
// The screen's logical pixels per inch (96 on the offscreen platform).
int ScreenLogPixelsX();
int ScreenLogPixelsY();
// The platform's System font: the one a new device context has selected,
// and the font of menus, message boxes and windows given no font.
HFONT SystemFont();

// Logical units per inch of a mapping mode; 0 for MM_TEXT.
int UnitsPerInch(int mapMode);
// The context's selected font as it draws there: a mapped context asks its
// logical font's height (and width) in logical units, which become device
// pixels at the device's resolution.
const QFont& DeviceFont(HDC__& dc);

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

// A solid pen; its width is in the logical units of the context it draws
// on (0 or 1: one pixel).
class TPen {
public:
    explicit TPen(COLORREF color, int width = 1, int style = PS_SOLID) : Color(color), Width(width), Style(style) {}
    COLORREF GetColor() const { return Color; }
    int GetWidth() const { return Width; }
    int GetStyle() const { return Style; }

private:
    COLORREF Color;
    int Width;
    int Style;
};

// A bitmap: an image resource of a module, or an empty one of a size.
class TBitmap {
public:
    TBitmap(TModule* module, UINT resourceId);
    TBitmap(int width, int height);
    TBitmap(const TBitmap&) = delete;
    TBitmap& operator=(const TBitmap&) = delete;

    HBITMAP GetHandle() const { return const_cast<HBITMAP>(&Handle); }
    operator HBITMAP() const { return GetHandle(); }
    // False when the resource was not found (the bitmap is then empty).
    bool IsValid() const { return !Handle.Image.isNull(); }
    int Width() const { return Handle.Image.width(); }
    int Height() const { return Handle.Image.height(); }
    const QImage& GetImage() const { return Handle.Image; }

private:
    HBITMAP__ Handle;
};

// A cursor of the program's resources (or a system cursor with no module).
class TCursor {
public:
    TCursor(TModule* module, UINT resourceId);
    TCursor(const TCursor&) = delete;
    TCursor& operator=(const TCursor&) = delete;

    HCURSOR GetHandle() const { return Handle; }
    operator HCURSOR() const { return Handle; }

private:
    HCURSOR Handle;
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

    void SelectObject(const TBrush& brush) { Handle->Brush = brush.GetHandle(); }
    void SelectObject(const TPen& pen);
    void RestorePen();   // the pen selected before the first SelectObject of a pen
    COLORREF GetPenColor() const { return Handle->PenColor; }

    // The mapping mode (MM_TEXT at first); the old one is returned, 0 for
    // a mode not known.
    int SetMapMode(int mode);
    int GetMapMode() const { return Handle->MapMode; }
    bool LPtoDP(TPoint* points, int count = 1) const;
    bool DPtoLP(TPoint* points, int count = 1) const;
    // Drawing; false when the context neither paints nor records. Texts
    // stand with their top at y.
    bool TextOut(int x, int y, const char* text, int length = -1);
    // ETO_OPAQUE fills rect with the background colour first, ETO_CLIPPED
    // keeps the text inside it.
    bool ExtTextOut(int x, int y, UINT options, const TRect* rect, const char* text, int length = -1);
    bool FillRect(const TRect& rect, HBRUSH brush);
    // PATCOPY with the selected brush, DSTINVERT.
    bool PatBlt(int x, int y, int w, int h, DWORD rop);
    // Inverts a dotted frame: drawn twice, it is gone.
    bool DrawFocusRect(const TRect& rect);
    void MoveTo(int x, int y) { Handle->Position = {x, y}; }
    bool LineTo(int x, int y);
    // From a memory context's bitmap: SRCCOPY, SRCAND, SRCPAINT, SRCINVERT.
    bool BitBlt(int x, int y, int w, int h, const TDC& source, int sx, int sy, DWORD rop);
    bool IsDrawing() const { return Handle->Painter || Handle->Record; }

protected:
    TDC();   // a context of its own, measuring on the screen

    HDC Handle;

private:
    bool Owned;
    HFONT OriginalFont;
    bool FontSelected = false;
    COLORREF OriginalPenColor = 0;
    int OriginalPenWidth = 1;
    bool PenSelected = false;
};

// A memory context: draws into the bitmap selected into it.
class TMemoryDC : public TDC {
public:
    TMemoryDC();
    explicit TMemoryDC(const TDC&) : TMemoryDC() {}
    ~TMemoryDC() override;

    using TDC::SelectObject;
    // The bitmap must outlive the context or be replaced first.
    void SelectObject(const TBitmap& bitmap);

private:
    QPainter* Painter = nullptr;
};

// A context that draws nothing and keeps every drawing call; it measures
// on the screen with the selected font.
class TRecordingDC : public TDC {
public:
    TRecordingDC();
    ~TRecordingDC() override;
    const std::vector<DrawCall>& Calls() const { return Calls_; }
    void Clear() { Calls_.clear(); }

private:
    std::vector<DrawCall> Calls_;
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

// Draws a bitmap with its top left corner at (x, y), every pixel of the
// transparent colour in the context's current background colour (so on a
// selected line, the selection's): a mask of the transparent pixels, and a
// copy of the bitmap whose masked pixels take a brush of that colour, copied
// whole to the context. A missing or empty bitmap draws nothing. A
// recording context keeps one TransparentBlit call.
void DrawTransparentBitmap(TDC& dc, int x, int y, const TBitmap* bitmap, COLORREF transparent);

// The platform's calls on a context handle.
COLORREF SetTextColor(HDC dc, COLORREF color);
COLORREF SetBkColor(HDC dc, COLORREF color);
int SetBkMode(HDC dc, int mode);
int GetDeviceCaps(HDC dc, int index);
BOOL GetTextMetrics(HDC dc, TEXTMETRIC* metrics);
