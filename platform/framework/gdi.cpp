// Fonts resolved to Qt fonts, their screen metrics, brushes and device
// contexts.
#include "platform/framework/gdi.h"

#include "platform/framework/application.h"
#include "platform/framework/bitmap_font.h"
#include "platform/framework/resource_data.h"
#include "platform/framework/qt_text.h"
#include "platform/win/cursor.h"
#include "platform/win/system.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPixmap>
#include <QPainter>
#include <QScreen>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace framework {

namespace {

// Turns platform font descriptions into Qt fonts and carries out drawing calls on a device
// context. A TFont keeps both the description and the Qt font resolved from it. A drawing call
// needs a recorder or a painter on the context: with a recorder it is stored and nothing is
// painted, otherwise the painter draws it at once. Colours, background mode, font, brush and
// current position live in the handle, so a call depends on what was set before it. Where no font
// is selected, SystemFont stands in.
constexpr int kDefaultCellHeight = 16;

// The family is in the high four bits and the pitch in the low ones, so the mask drops the pitch:
// VARIABLE_PITCH | FF_SWISS is 0x22, and 0x20 selects SansSerif.
QFont::StyleHint HintOf(BYTE pitchAndFamily)
{
    switch (pitchAndFamily & 0xF0) {
    case FF_ROMAN: return QFont::Serif;
    case FF_SWISS: return QFont::SansSerif;
    case FF_MODERN: return QFont::TypeWriter;
    case FF_SCRIPT: return QFont::Cursive;
    case FF_DECORATIVE: return QFont::Decorative;
    default: return QFont::AnyStyle;
    }
}

// The largest pixel size whose cell (ascent + descent) fits a cell height,
// searched near the size the font's proportions suggest.
int PixelSizeForCell(QFont font, int cell)
{
    // Text height grows nearly in proportion to the pixel size, so one measurement gives a good
    // guess. If a cell of 16 measures 19 at 16 pixels, the estimate is 16 * 16 / 19, rounded to
    // 13, and sizes 10 to 16 are tried.
    font.setPixelSize(cell);
    const int measured = QFontMetrics(font).height();
    const int estimate = measured > 0 ? static_cast<int>(std::lround(double(cell) * cell / measured)) : cell;
    int best = 0;
    // The loop doesn't stop at the first size that is too tall, so the largest fitting size in the
    // range wins even if rounding makes the heights uneven. The lower bound keeps the pixel size
    // at 1 or more, as Qt requires.
    for (int size = std::max(1, estimate - 3); size <= estimate + 3; ++size) {
        font.setPixelSize(size);
        if (QFontMetrics(font).height() <= cell)
            best = size;
    }
    // If no size in the range fits, the smallest one tried is used, and the text is then taller
    // than the cell.
    return best > 0 ? best : std::max(1, estimate - 3);
}

} // namespace

QFont ResolveFont(const LOGFONT& logFont)
{
    EnsurePlatformFonts();
    const string face = text::FieldText(logFont.lfFaceName, sizeof logFont.lfFaceName);
    QFont font(face.empty() ? QStringLiteral("System") : QtText(face));
    font.setStyleHint(HintOf(logFont.lfPitchAndFamily));
    // The platform drew every font without smoothing; unsmoothed outlines
    // need whole-pixel advances, which full hinting gives.
    font.setStyleStrategy(QFont::NoAntialias);
    font.setHintingPreference(QFont::PreferFullHinting);
    if ((logFont.lfPitchAndFamily & 0x03) == FIXED_PITCH)
        font.setFixedPitch(true);
    if (logFont.lfWeight > 0 && logFont.lfWeight <= 1000)
        font.setWeight(QFont::Weight(logFont.lfWeight));
    font.setItalic(logFont.lfItalic != 0);
    font.setUnderline(logFont.lfUnderline != 0);
    font.setStrikeOut(logFont.lfStrikeOut != 0);
    if (logFont.lfHeight < 0)
        font.setPixelSize(-logFont.lfHeight);
    else
        font.setPixelSize(PixelSizeForCell(font, logFont.lfHeight > 0 ? logFont.lfHeight : kDefaultCellHeight));
    return font;
}

TEXTMETRIC MetricsOf(const QFont& font, QPaintDevice* device)
{
    // Weights of the blank and the letters a..z in the platform's average width.
    static const int weights[27] = {166, 64, 14, 27, 35, 100, 20, 14, 42, 63, 3, 6, 35, 20,
                                    56, 56, 17, 4, 49, 56, 71, 31, 10, 18, 3, 18, 2};
    const QFontMetrics metrics(font, device);
    const QFontMetricsF exact(font, device);
    double weighted = weights[0] * exact.horizontalAdvance(QLatin1Char(' '));
    for (int i = 0; i < 26; ++i)
        weighted += weights[i + 1] * exact.horizontalAdvance(QLatin1Char(char('a' + i)));

    TEXTMETRIC tm;
    tm.tmHeight = metrics.height();
    tm.tmAscent = metrics.ascent();
    tm.tmDescent = metrics.descent();
    tm.tmInternalLeading = std::max(0, tm.tmHeight - QFontInfo(font).pixelSize());
    tm.tmExternalLeading = std::max(0, metrics.leading());
    tm.tmAveCharWidth = static_cast<int>(std::lround(weighted / 1000.0));
    tm.tmMaxCharWidth = metrics.maxWidth();
    tm.tmWeight = font.weight();
    tm.tmItalic = font.italic() ? 1 : 0;
    tm.tmUnderlined = font.underline() ? 1 : 0;
    tm.tmStruckOut = font.strikeOut() ? 1 : 0;
    tm.tmFirstChar = 0x20;
    tm.tmLastChar = 0xFF;
    tm.tmDefaultChar = 0x80;
    tm.tmBreakChar = 0x20;
    const bool scalable = QFontDatabase::isScalable(QFontInfo(font).family());
    tm.tmPitchAndFamily = static_cast<BYTE>((QFontInfo(font).fixedPitch() ? 0 : TMPF_FIXED_PITCH) |
                                            (scalable ? TMPF_VECTOR | TMPF_TRUETYPE : 0));
    tm.tmCharSet = ANSI_CHARSET;
    tm.tmDigitizedAspectX = ScreenLogPixelsX();
    tm.tmDigitizedAspectY = ScreenLogPixelsY();
    return tm;
}

TSize ExtentOf(const QFont& font, std::string_view ansi, QPaintDevice* device)
{
    const QFontMetrics metrics(font, device);
    return TSize(metrics.horizontalAdvance(QtText(ansi)), metrics.height());
}

int ScreenLogPixelsX()
{
    // Before the Qt application exists, or without a screen, the platform's usual 96 is used, so
    // font heights can still be worked out.
    const QScreen* screen = QGuiApplication::instance() ? QGuiApplication::primaryScreen() : nullptr;
    return screen ? static_cast<int>(std::lround(screen->logicalDotsPerInchX())) : 96;
}

int ScreenLogPixelsY()
{
    const QScreen* screen = QGuiApplication::instance() ? QGuiApplication::primaryScreen() : nullptr;
    return screen ? static_cast<int>(std::lround(screen->logicalDotsPerInchY())) : 96;
}

HFONT SystemFont()
{
    // Made once and kept: Qt's fonts must not outlive the Qt application.
    static const TFont* system = new TFont("System", 16, 0, 0, 0, FW_BOLD, VARIABLE_PITCH | FF_SWISS);
    return system->GetHandle();
}

int UnitsPerInch(int mapMode)
{
    switch (mapMode) {
    case MM_LOMETRIC: return 254;
    case MM_HIMETRIC: return 2540;
    case MM_LOENGLISH: return 100;
    case MM_HIENGLISH: return 1000;
    case MM_TWIPS: return 1440;
    default: return 0;
    }
}

namespace {

int DpiX(const HDC__& dc)
{
    return dc.DpiX > 0 ? dc.DpiX : ScreenLogPixelsX();
}

int DpiY(const HDC__& dc)
{
    return dc.DpiY > 0 ? dc.DpiY : ScreenLogPixelsY();
}

HFONT SelectedFont(const HDC__& dc)
{
    return dc.Font ? dc.Font : SystemFont();
}

int SignedMulDiv(int value, int numerator, int denominator)
{
    return value < 0 ? -MulDiv(-value, numerator, denominator) : MulDiv(value, numerator, denominator);
}

} // namespace

const QFont& DeviceFont(HDC__& dc)
{
    const HFONT font = SelectedFont(dc);
    const int units = UnitsPerInch(dc.MapMode);
    if (units == 0)
        return font->Font;
    if (dc.MappedMode != dc.MapMode || std::memcmp(&dc.MappedLog, &font->Log, sizeof(LOGFONT)) != 0) {
        LOGFONT mapped = font->Log;
        mapped.lfHeight = SignedMulDiv(mapped.lfHeight, DpiY(dc), units);
        mapped.lfWidth = SignedMulDiv(mapped.lfWidth, DpiX(dc), units);
        dc.MappedFont = ResolveFont(mapped);
        dc.MappedLog = font->Log;
        dc.MappedMode = dc.MapMode;
    }
    return dc.MappedFont;
}

// Logical to device coordinates and back; y grows upwards in the mapped
// modes. Lengths (widths, heights) keep their sign.
int ToDeviceX(const HDC__& dc, int x)
{
    const int units = UnitsPerInch(dc.MapMode);
    return units ? SignedMulDiv(x, DpiX(dc), units) : x;
}

int ToDeviceY(const HDC__& dc, int y)
{
    const int units = UnitsPerInch(dc.MapMode);
    return units ? -SignedMulDiv(y, DpiY(dc), units) : y;
}

int ToLogicalWidth(const HDC__& dc, int w)
{
    const int units = UnitsPerInch(dc.MapMode);
    return units ? SignedMulDiv(w, units, DpiX(dc)) : w;
}

int ToLogicalHeight(const HDC__& dc, int h)
{
    const int units = UnitsPerInch(dc.MapMode);
    return units ? SignedMulDiv(h, units, DpiY(dc)) : h;
}

} // namespace framework

// ---- TFont ------------------------------------------------------------------------------

TFont::TFont(const char* facename, int height, int width, int escapement, int orientation, int weight,
             BYTE pitchAndFamily, BYTE italic, BYTE underline, BYTE strikeout, BYTE charSet, BYTE outputPrecision,
             BYTE clipPrecision, BYTE quality)
{
    LOGFONT& lf = Handle.Log;
    lf.lfHeight = height;
    lf.lfWidth = width;
    lf.lfEscapement = escapement;
    lf.lfOrientation = orientation;
    lf.lfWeight = weight;
    lf.lfItalic = italic;
    lf.lfUnderline = underline;
    lf.lfStrikeOut = strikeout;
    lf.lfCharSet = charSet;
    lf.lfOutPrecision = outputPrecision;
    lf.lfClipPrecision = clipPrecision;
    lf.lfQuality = quality;
    lf.lfPitchAndFamily = pitchAndFamily;
    text::CopyToField(lf.lfFaceName, sizeof lf.lfFaceName, facename ? facename : "");
    // The description has to be complete by now, since ResolveFont reads the face, height and
    // style from it.
    Handle.Font = framework::ResolveFont(lf);
}

TFont::TFont(const LOGFONT& logFont)
{
    Handle.Log = logFont;
    Handle.Font = framework::ResolveFont(logFont);
}

// Gives back the description as it was asked for, not what Qt found: a height of 0 stays 0, and
// the face may differ from the one in use.
bool TFont::GetObject(LOGFONT& logFont) const
{
    logFont = Handle.Log;
    return true;
}

int TFont::GetHeight() const
{
    return GetTextMetrics().tmHeight;
}

int TFont::GetAveWidth() const
{
    return GetTextMetrics().tmAveCharWidth;
}

// Nothing is cached: each call measures the blank and 26 letters again, and so do GetHeight and
// GetAveWidth. Code that needs several values should take them from one result.
TEXTMETRIC TFont::GetTextMetrics() const
{
    return framework::MetricsOf(Handle.Font);
}

TSize TFont::GetTextExtent(const char* text) const
{
    return framework::ExtentOf(Handle.Font, text ? text : "");
}

// ---- TDC --------------------------------------------------------------------------------

TDC::TDC() : Handle(new HDC__), Owned(true), OriginalFont(nullptr) {}

// A borrowed handle is not deleted. Its font is noted so that it can be put back when this object
// goes.
TDC::TDC(HDC handle) : Handle(handle), Owned(false), OriginalFont(handle ? handle->Font : nullptr) {}

TDC::~TDC()
{
    if (Owned) {
        delete Handle;
        return;
    }
    if (FontSelected)
        Handle->Font = OriginalFont;
    RestorePen();
}

COLORREF TDC::SetTextColor(COLORREF color)
{
    // The leading colons are needed: inside the class the plain name finds this one-argument
    // member and hides the function on handles.
    return ::SetTextColor(Handle, color);
}

COLORREF TDC::SetBkColor(COLORREF color)
{
    return ::SetBkColor(Handle, color);
}

int TDC::SetBkMode(int mode)
{
    return ::SetBkMode(Handle, mode);
}

void TDC::SelectObject(const TFont& font)
{
    // Only the first selection saves the font. Selecting A and then B still restores the one that
    // was there before A.
    if (!FontSelected) {
        OriginalFont = Handle->Font;
        FontSelected = true;
    }
    Handle->Font = font.GetHandle();
}

void TDC::RestoreFont()
{
    if (FontSelected)
        Handle->Font = OriginalFont;
    // Clearing the flag lets the next SelectObject save afresh whatever font is then in the
    // handle.
    FontSelected = false;
}

int TDC::GetDeviceCaps(int index) const
{
    return ::GetDeviceCaps(Handle, index);
}

bool TDC::GetTextMetrics(TEXTMETRIC& metrics) const
{
    return ::GetTextMetrics(Handle, &metrics) != 0;
}

TSize TDC::GetTextExtent(const char* text, int length) const
{
    const std::size_t count = text ? (length < 0 ? std::strlen(text) : static_cast<std::size_t>(length)) : 0;
    const TSize device =
        framework::ExtentOf(framework::DeviceFont(*Handle), std::string_view(text ? text : "", count), Handle->Device);
    return TSize(framework::ToLogicalWidth(*Handle, device.cx), framework::ToLogicalHeight(*Handle, device.cy));
}

void TDC::SelectObject(const TPen& pen)
{
    if (!PenSelected) {
        OriginalPenColor = Handle->PenColor;
        OriginalPenWidth = Handle->PenWidth;
        PenSelected = true;
    }
    Handle->PenColor = pen.GetColor();
    Handle->PenWidth = pen.GetWidth();
}

void TDC::RestorePen()
{
    if (PenSelected) {
        Handle->PenColor = OriginalPenColor;
        Handle->PenWidth = OriginalPenWidth;
    }
    PenSelected = false;
}

int TDC::SetMapMode(int mode)
{
    if (mode != MM_TEXT && framework::UnitsPerInch(mode) == 0)
        return 0;
    const int previous = Handle->MapMode;
    Handle->MapMode = mode;
    return previous;
}

bool TDC::LPtoDP(TPoint* points, int count) const
{
    if (!points || count < 0)
        return false;
    for (int i = 0; i < count; ++i)
        points[i] = TPoint(framework::ToDeviceX(*Handle, points[i].x), framework::ToDeviceY(*Handle, points[i].y));
    return true;
}

bool TDC::DPtoLP(TPoint* points, int count) const
{
    if (!points || count < 0)
        return false;
    for (int i = 0; i < count; ++i) {
        const bool up = framework::UnitsPerInch(Handle->MapMode) != 0;
        points[i] = TPoint(framework::ToLogicalWidth(*Handle, points[i].x),
                           framework::ToLogicalHeight(*Handle, up ? -points[i].y : points[i].y));
    }
    return true;
}

bool TDC::TextOut(int x, int y, const char* text, int length)
{
    return text && ExtTextOut(x, y, 0, nullptr, text, length);
}

bool TDC::FillRect(const TRect& rect, HBRUSH brush)
{
    // A missing brush makes this fail, unlike PatBlt, which then fills with white.
    if (!IsDrawing() || !brush)
        return false;
    if (Handle->Record) {
        DrawCall call;
        call.Kind = DrawCall::Fill;
        call.TextColor = Handle->TextColor;
        call.BkColor = Handle->BkColor;
        call.BkMode = Handle->BkMode;
        call.Rect = rect;
        call.Color = brush->Color;
        call.Rop = PATCOPY;
        Handle->Record->push_back(call);
        return true;
    }
    Handle->Painter->fillRect(rect.left, rect.top, rect.Width(), rect.Height(), framework::QtColor(brush->Color));
    return true;
}

// The window is not used. The base class makes a fresh handle of its own, and no painter or
// recorder is attached here, so this context serves for measuring text and reading device values.
TClientDC::TClientDC(HWND) {}

// ---- the calls on handles -------------------------------------------------------------------

COLORREF SetTextColor(HDC dc, COLORREF color)
{
    if (!dc)
        return 0;
    const COLORREF previous = dc->TextColor;
    dc->TextColor = color;
    return previous;
}

COLORREF SetBkColor(HDC dc, COLORREF color)
{
    if (!dc)
        return 0;
    const COLORREF previous = dc->BkColor;
    dc->BkColor = color;
    return previous;
}

int SetBkMode(HDC dc, int mode)
{
    // An unknown mode leaves the old one in place. The result 0 is neither TRANSPARENT nor OPAQUE,
    // so a caller can tell failure from a previous mode.
    if (!dc || (mode != TRANSPARENT && mode != OPAQUE))
        return 0;
    const int previous = dc->BkMode;
    dc->BkMode = mode;
    return previous;
}

int GetDeviceCaps(HDC dc, int index)
{
    if (dc && dc->DpiX > 0) {
        switch (index) {
        case TECHNOLOGY: return DT_RASPRINTER;
        case HORZRES: return dc->DeviceSize.cx;
        case VERTRES: return dc->DeviceSize.cy;
        case BITSPIXEL: return 1;
        case PLANES: return 1;
        case LOGPIXELSX: return dc->DpiX;
        case LOGPIXELSY: return dc->DpiY;
        default: return 0;
        }
    }
    switch (index) {
    case TECHNOLOGY: return DT_RASDISPLAY;
    case HORZRES: return GetSystemMetrics(SM_CXSCREEN);
    case VERTRES: return GetSystemMetrics(SM_CYSCREEN);
    case BITSPIXEL: return 24;
    case PLANES: return 1;
    case LOGPIXELSX: return framework::ScreenLogPixelsX();
    case LOGPIXELSY: return framework::ScreenLogPixelsY();
    default: return 0;
    }
}

BOOL GetTextMetrics(HDC dc, TEXTMETRIC* metrics)
{
    if (!dc || !metrics)
        return FALSE;
    TEXTMETRIC tm = framework::MetricsOf(framework::DeviceFont(*dc), dc->Device);
    if (framework::UnitsPerInch(dc->MapMode) != 0) {
        for (int* height : {&tm.tmHeight, &tm.tmAscent, &tm.tmDescent, &tm.tmInternalLeading, &tm.tmExternalLeading})
            *height = framework::ToLogicalHeight(*dc, *height);
        for (int* width : {&tm.tmAveCharWidth, &tm.tmMaxCharWidth, &tm.tmOverhang})
            *width = framework::ToLogicalWidth(*dc, *width);
    }
    *metrics = tm;
    return TRUE;
}

// ---- drawing -----------------------------------------------------------------------------

namespace {

// Copies the colours and mode as they are at the time of the call, so a later SetTextColor doesn't
// change what was already recorded.
DrawCall CallOf(const HDC__& dc, DrawCall::Kinds kind)
{
    DrawCall call;
    call.Kind = kind;
    call.TextColor = dc.TextColor;
    call.BkColor = dc.BkColor;
    call.BkMode = dc.BkMode;
    return call;
}

// A rectangle whose right or bottom lies before its left or top becomes empty: left 10 and right 4
// give width 0, not -6.
QRect QtRect(const TRect& r)
{
    return QRect(r.left, r.top, std::max(0, r.Width()), std::max(0, r.Height()));
}

// A rectangle of logical coordinates in device pixels, top left first.
TRect DeviceRect(const HDC__& dc, const TRect& r)
{
    const int x1 = framework::ToDeviceX(dc, r.left), x2 = framework::ToDeviceX(dc, r.right);
    const int y1 = framework::ToDeviceY(dc, r.top), y2 = framework::ToDeviceY(dc, r.bottom);
    return TRect(std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2));
}

} // namespace

bool TDC::ExtTextOut(int x, int y, UINT options, const TRect* rect, const char* text, int length)
{
    if (!IsDrawing())
        return false;
    const std::size_t count = !text ? 0 : (length < 0 ? std::strlen(text) : static_cast<std::size_t>(length));
    const std::string_view shown(text ? text : "", count);
    if (Handle->Record) {
        DrawCall call = CallOf(*Handle, DrawCall::Text);
        call.X = x;
        call.Y = y;
        call.Options = rect ? options & (ETO_OPAQUE | ETO_CLIPPED) : 0;
        if (rect)
            call.Rect = *rect;
        call.Str = string(shown);
        Handle->Record->push_back(call);
        return true;
    }
    QPainter& painter = *Handle->Painter;
    painter.save();
    const TRect area = rect ? DeviceRect(*Handle, *rect) : TRect();
    if (rect && (options & ETO_OPAQUE))
        painter.fillRect(QtRect(area), framework::QtColor(Handle->BkColor));
    if (rect && (options & ETO_CLIPPED))
        painter.setClipRect(QtRect(area));
    x = framework::ToDeviceX(*Handle, x);
    y = framework::ToDeviceY(*Handle, y);
    const QFont& font = framework::DeviceFont(*Handle);
    const QString qtext = framework::QtText(shown);
    const QFontMetrics metrics(font, Handle->Device);
    painter.setFont(font);
    if (Handle->BkMode == OPAQUE && !(rect && (options & ETO_OPAQUE)))
        painter.fillRect(x, y, metrics.horizontalAdvance(qtext), metrics.height(), framework::QtColor(Handle->BkColor));
    painter.setPen(framework::QtColor(Handle->TextColor));
    painter.drawText(x, y + metrics.ascent(), qtext);
    painter.restore();
    return true;
}

bool TDC::PatBlt(int x, int y, int w, int h, DWORD rop)
{
    if (!IsDrawing())
        return false;
    // White is used when no brush is selected.
    const COLORREF color = Handle->Brush ? Handle->Brush->Color : RGB(255, 255, 255);
    if (Handle->Record) {
        DrawCall call = CallOf(*Handle, DrawCall::Fill);
        call.Rect = TRect(x, y, x + w, y + h);
        call.Color = color;
        call.Rop = rop;
        Handle->Record->push_back(call);
        return true;
    }
    QPainter& painter = *Handle->Painter;
    // Exclusive-or with white flips every colour bit, so 0x00 becomes 0xFF, and the same call made
    // twice brings the old picture back. The brush plays no part in it. Every other operation is
    // painted as a plain fill with the brush's colour.
    if (rop == DSTINVERT) {
        painter.save();
        painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        painter.fillRect(QRect(x, y, w, h), Qt::white);
        painter.restore();
    } else {
        painter.fillRect(QRect(x, y, w, h), framework::QtColor(color));
    }
    return true;
}

bool TDC::DrawFocusRect(const TRect& rect)
{
    if (!IsDrawing())
        return false;
    if (Handle->Record) {
        DrawCall call = CallOf(*Handle, DrawCall::FocusRect);
        call.Rect = rect;
        Handle->Record->push_back(call);
        return true;
    }
    QPainter& painter = *Handle->Painter;
    painter.save();
    // Because the pixels are inverted, drawing the same rectangle a second time removes it, and
    // the frame shows on light and dark backgrounds alike.
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    // Every other pixel of the frame, inverted.
    for (int x = rect.left; x < rect.right; x += 2) {
        // For left 0 and right 5 the pixels 0, 2 and 4 are inverted in the top row and in the
        // bottom row.
        painter.fillRect(x, rect.top, 1, 1, Qt::white);
        painter.fillRect(x, rect.bottom - 1, 1, 1, Qt::white);
    }
    // The sides leave out the top and bottom rows: a corner pixel inverted twice would be back at
    // its old colour.
    for (int y = rect.top + 2; y < rect.bottom - 1; y += 2) {
        painter.fillRect(rect.left, y, 1, 1, Qt::white);
        painter.fillRect(rect.right - 1, y, 1, 1, Qt::white);
    }
    painter.restore();
    return true;
}

bool TDC::LineTo(int x, int y)
{
    if (!IsDrawing())
        return false;
    const POINT from = Handle->Position;
    Handle->Position = {x, y};
    if (Handle->Record) {
        DrawCall call = CallOf(*Handle, DrawCall::Line);
        call.X = from.x;
        call.Y = from.y;
        call.Rect = TRect(x, y, x, y);
        call.Color = Handle->PenColor;
        call.Width = Handle->PenWidth;
        Handle->Record->push_back(call);
        return true;
    }
    QPainter& painter = *Handle->Painter;
    const int penWidth = framework::ToDeviceX(*Handle, Handle->PenWidth);
    if (framework::UnitsPerInch(Handle->MapMode) != 0) {
        // A mapped pen is as wide as its logical width, centred on the line.
        painter.save();
        QPen wide(framework::QtColor(Handle->PenColor), std::max(1, penWidth));
        wide.setCapStyle(Qt::FlatCap);
        painter.setPen(wide);
        painter.drawLine(framework::ToDeviceX(*Handle, from.x), framework::ToDeviceY(*Handle, from.y),
                         framework::ToDeviceX(*Handle, x), framework::ToDeviceY(*Handle, y));
        painter.restore();
        return true;
    }
    painter.save();
    painter.setPen(QPen(framework::QtColor(Handle->PenColor), 0));
    // The end point is not drawn, as on the platform.
    if (from.x == x)
        painter.fillRect(QRect(QPoint(x, std::min(from.y, y + (y < from.y ? 1 : 0))), QSize(1, std::abs(y - from.y))),
                         framework::QtColor(Handle->PenColor));
    else if (from.y == y)
        painter.fillRect(QRect(QPoint(std::min(from.x, x + (x < from.x ? 1 : 0)), y), QSize(std::abs(x - from.x), 1)),
                         framework::QtColor(Handle->PenColor));
    else
        painter.drawLine(from.x, from.y, x, y);
    painter.restore();
    return true;
}

bool TDC::BitBlt(int x, int y, int w, int h, const TDC& source, int sx, int sy, DWORD rop)
{
    // The picture comes from the bitmap selected into the source context; without one there is
    // nothing to copy and the call fails.
    const HBITMAP bitmap = source.Handle->Bitmap;
    if (!IsDrawing() || !bitmap)
        return false;
    if (Handle->Record) {
        DrawCall call = CallOf(*Handle, DrawCall::Blit);
        call.X = x;
        call.Y = y;
        call.Rect = TRect(x, y, x + w, y + h);
        call.Rop = rop;
        // The record refers to the bitmap and holds no copy of its pixels, so the bitmap must
        // still exist when the record's source is read.
        call.Source = bitmap;
        call.SrcX = sx;
        call.SrcY = sy;
        Handle->Record->push_back(call);
        return true;
    }
    QPainter& painter = *Handle->Painter;
    painter.save();
    // With SRCAND white source pixels keep the destination and black ones blacken it; with
    // SRCPAINT it is the other way round, black keeps and white whitens. An operation not listed
    // is a plain copy.
    switch (rop) {
    case SRCAND: painter.setCompositionMode(QPainter::RasterOp_SourceAndDestination); break;
    case SRCPAINT: painter.setCompositionMode(QPainter::RasterOp_SourceOrDestination); break;
    case SRCINVERT: painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination); break;
    default: painter.setCompositionMode(QPainter::CompositionMode_Source); break;
    }
    painter.drawImage(QPoint(x, y), bitmap->Image, QRect(sx, sy, w, h));
    painter.restore();
    return true;
}

namespace {

// The mask of a bitmap, one bit a pixel: white (1) where the source has the
// colour given as its background, black (0) elsewhere.
QImage MaskOf(const QImage& source, COLORREF background)
{
    QImage mask(source.size(), QImage::Format_Mono);
    mask.setColor(0, qRgb(0, 0, 0));
    mask.setColor(1, qRgb(255, 255, 255));
    const QRgb key = framework::QtColor(background).rgb() & 0xFFFFFF;
    for (int y = 0; y < source.height(); ++y)
        for (int x = 0; x < source.width(); ++x)
            mask.setPixel(x, y, (source.pixel(x, y) & 0xFFFFFF) == key ? 1 : 0);
    return mask;
}

// DSPDxax of the mask (S) into the image (D) with a solid brush (P):
// D ^ (S & (P ^ D)), so where the mask is white the brush's colour stands,
// where it is black the image's pixel stays.
void CombineMask(QImage& image, const QImage& mask, COLORREF brush)
{
    const QRgb pattern = framework::QtColor(brush).rgb();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb source = mask.pixelIndex(x, y) ? 0xFFFFFFFFu : 0u;
            const QRgb destination = image.pixel(x, y);
            image.setPixel(x, y, destination ^ (source & (pattern ^ destination)));
        }
}

} // namespace

void DrawTransparentBitmap(TDC& dc, int x, int y, const TBitmap* bitmap, COLORREF transparent)
{
    if (!bitmap || !bitmap->IsValid() || !dc.IsDrawing())
        return;
    HDC__& context = *dc.GetHDC();
    const int w = bitmap->Width();
    const int h = bitmap->Height();
    if (context.Record) {
        DrawCall call = CallOf(context, DrawCall::TransparentBlit);
        call.X = x;
        call.Y = y;
        call.Rect = TRect(x, y, x + w, y + h);
        call.Color = transparent;
        call.Source = bitmap->GetHandle();
        context.Record->push_back(call);
        return;
    }
    const QImage mask = MaskOf(bitmap->GetImage(), transparent);
    QImage image = bitmap->GetImage().convertToFormat(QImage::Format_RGB32);
    CombineMask(image, mask, context.BkColor);
    QPainter& painter = *context.Painter;
    painter.save();
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(QPoint(x, y), image);
    painter.restore();
}

// ---- bitmaps, cursors and the other contexts ----------------------------------------------

TBitmap::TBitmap(TModule*, UINT resourceId)
{
    // The format has no alpha channel, so the raster operations work on plain opaque pixels.
    Handle.Image = framework::LoadImagePixmap(ImageResource::Bitmap, resourceId).toImage().convertToFormat(
        QImage::Format_RGB32);
}

TBitmap::TBitmap(int width, int height)
{
    // At least one pixel each way, because Qt makes a null image for a size of 0 and a painter
    // can't open on that. A new QImage has undefined contents, hence the fill.
    Handle.Image = QImage(std::max(width, 1), std::max(height, 1), QImage::Format_RGB32);
    Handle.Image.fill(Qt::white);
}

// A null module stands for the program itself, so the cursor is then looked up in the program's
// own resources.
TCursor::TCursor(TModule* module, UINT resourceId)
    : Handle(LoadCursor(module ? module->GetInstance() : win::ProgramInstance(), resourceId))
{
}

TMemoryDC::TMemoryDC() = default;

TMemoryDC::~TMemoryDC()
{
    // The painter ends here, before the base class deletes the handle. The selected bitmap must
    // live at least until this point, as the painter works on its image.
    delete Painter;
}

void TMemoryDC::SelectObject(const TBitmap& bitmap)
{
    // The old painter must end before a new one starts: Qt allows only one active painter on an
    // image, and the same bitmap may be selected again.
    delete Painter;
    Painter = nullptr;
    Handle->Bitmap = bitmap.GetHandle();
    Painter = new QPainter(&Handle->Bitmap->Image);
    // With this the drawing methods paint straight into the bitmap's image.
    Handle->Painter = Painter;
}

TRecordingDC::TRecordingDC()
{
    // From here on drawing calls are added to this object's list and nothing is painted.
    Handle->Record = &Calls_;
}

TRecordingDC::~TRecordingDC()
{
    // The list is destroyed before the base class, so the handle's pointer to it is cleared first.
    Handle->Record = nullptr;
}
