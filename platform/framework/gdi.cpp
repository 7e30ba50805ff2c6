// Fonts resolved to Qt fonts, their screen metrics, brushes and device
// contexts.
#include "platform/framework/gdi.h"

#include "platform/framework/bitmap_font.h"
#include "platform/framework/qt_text.h"
#include "platform/win/system.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

#include <cmath>
#include <cstring>

namespace framework {

namespace {

constexpr int kDefaultCellHeight = 16;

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
    font.setPixelSize(cell);
    const int measured = QFontMetrics(font).height();
    const int estimate = measured > 0 ? static_cast<int>(std::lround(double(cell) * cell / measured)) : cell;
    int best = 0;
    for (int size = std::max(1, estimate - 3); size <= estimate + 3; ++size) {
        font.setPixelSize(size);
        if (QFontMetrics(font).height() <= cell)
            best = size;
    }
    return best > 0 ? best : std::max(1, estimate - 3);
}

} // namespace

QFont ResolveFont(const LOGFONT& logFont)
{
    EnsurePlatformFonts();
    const string face = text::FieldText(logFont.lfFaceName, sizeof logFont.lfFaceName);
    QFont font(face.empty() ? QStringLiteral("System") : QtText(face));
    font.setStyleHint(HintOf(logFont.lfPitchAndFamily));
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

TEXTMETRIC MetricsOf(const QFont& font)
{
    // Weights of the blank and the letters a..z in the platform's average width.
    static const int weights[27] = {166, 64, 14, 27, 35, 100, 20, 14, 42, 63, 3, 6, 35, 20,
                                    56, 56, 17, 4, 49, 56, 71, 31, 10, 18, 3, 18, 2};
    const QFontMetrics metrics(font);
    const QFontMetricsF exact(font);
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

TSize ExtentOf(const QFont& font, std::string_view ansi)
{
    const QFontMetrics metrics(font);
    return TSize(metrics.horizontalAdvance(QtText(ansi)), metrics.height());
}

int ScreenLogPixelsX()
{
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
    Handle.Font = framework::ResolveFont(lf);
}

TFont::TFont(const LOGFONT& logFont)
{
    Handle.Log = logFont;
    Handle.Font = framework::ResolveFont(logFont);
}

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

TDC::TDC(HDC handle) : Handle(handle), Owned(false), OriginalFont(handle ? handle->Font : nullptr) {}

TDC::~TDC()
{
    if (Owned)
        delete Handle;
    else if (FontSelected)
        Handle->Font = OriginalFont;
}

COLORREF TDC::SetTextColor(COLORREF color)
{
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
    const HFONT font = Handle->Font ? Handle->Font : framework::SystemFont();
    const std::size_t count = text ? (length < 0 ? std::strlen(text) : static_cast<std::size_t>(length)) : 0;
    return framework::ExtentOf(font->Font, std::string_view(text ? text : "", count));
}

bool TDC::TextOut(int x, int y, const char* text, int length)
{
    if (!Handle->Painter || !text)
        return false;
    QPainter& painter = *Handle->Painter;
    const HFONT font = Handle->Font ? Handle->Font : framework::SystemFont();
    const std::size_t count = length < 0 ? std::strlen(text) : static_cast<std::size_t>(length);
    const QString shown = framework::QtText(std::string_view(text, count));
    painter.setFont(font->Font);
    const QFontMetrics metrics(font->Font);
    if (Handle->BkMode == OPAQUE)
        painter.fillRect(x, y, metrics.horizontalAdvance(shown), metrics.height(), framework::QtColor(Handle->BkColor));
    painter.setPen(framework::QtColor(Handle->TextColor));
    painter.drawText(x, y + metrics.ascent(), shown);
    return true;
}

bool TDC::FillRect(const TRect& rect, HBRUSH brush)
{
    if (!Handle->Painter || !brush)
        return false;
    Handle->Painter->fillRect(rect.left, rect.top, rect.Width(), rect.Height(), framework::QtColor(brush->Color));
    return true;
}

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
    if (!dc || (mode != TRANSPARENT && mode != OPAQUE))
        return 0;
    const int previous = dc->BkMode;
    dc->BkMode = mode;
    return previous;
}

int GetDeviceCaps(HDC, int index)
{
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
    *metrics = framework::MetricsOf((dc->Font ? dc->Font : framework::SystemFont())->Font);
    return TRUE;
}
