// The tooltip window, its timer, its painting and its keyboard hook.
#include "tipbars/tool_tip.h"

#include "platform/framework/mouse.h"
#include "platform/framework/qt_text.h"
#include "platform/framework/timer.h"
#include "platform/framework/window_widget.h"
#include "platform/win/system.h"

#include <QPainter>

#include <algorithm>
#include <set>

namespace {

TToolTip* CurrentTip = nullptr;
std::set<const TToolTip*> LiveTips;
HHOOK TipKeyboardHookHandle = nullptr;
DWORD LastHideTick = 0;

constexpr COLORREF kTipColor = RGB(255, 255, 128);
constexpr COLORREF kShadowColor = RGB(128, 128, 128);

// A frameless pop-up on top of everything that never takes the focus;
// where the tip paints nothing, the screen beneath shows through.
class TipWidget : public framework::WindowWidget {
public:
    explicit TipWidget(TToolTip* owner)
        : WindowWidget(owner, nullptr,
                       Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                           Qt::WindowDoesNotAcceptFocus)
    {
        setAttribute(Qt::WA_ShowWithoutActivating);
        setAttribute(Qt::WA_TranslucentBackground);
        setAutoFillBackground(false);
        setFocusPolicy(Qt::NoFocus);
    }
};

void DrawShape(QPainter& painter, const QRect& r, bool rounded)
{
    if (rounded) {
        // The corner ellipse is half the height wide and high.
        const qreal radius = (r.height() / 2) / 2.0;
        painter.drawRoundedRect(QRectF(r.x(), r.y(), r.width() - 1, r.height() - 1), radius, radius);
    } else {
        painter.drawRect(QRect(r.x(), r.y(), r.width() - 1, r.height() - 1));
    }
}

} // namespace

TToolTipFont::TToolTipFont()
    : TFont("MS Sans Serif", -9, 0, 0, 0, FW_NORMAL, DEFAULT_PITCH | FF_DONTCARE, 0, 0, 0, 1)
{
}

DEFINE_EVENT_TABLE(TToolTip, TWindow)
    EV_WM_ERASEBKGND,
    EV_WM_TIMER,
END_EVENT_TABLE;

TToolTip::TToolTip(UINT style, TFont* font) : TWindow(nullptr, ""), TipStyle(style), Font(font)
{
    Attr.Style = WS_POPUP;
    LiveTips.insert(this);
    // One hook for the program, whichever tip is current.
    if (!TipKeyboardHookHandle)
        TipKeyboardHookHandle = SetWindowsHookEx(WH_KEYBOARD, TipKeyboardHook, nullptr, nullptr);
    CurrentTip = this;
    Create();
}

TToolTip::~TToolTip()
{
    KillTipTimer();
    delete Font;
    Font = nullptr;
    if (CurrentTip == this)
        CurrentTip = nullptr;
    LiveTips.erase(this);
    if (LiveTips.empty() && TipKeyboardHookHandle) {
        UnhookWindowsHookEx(TipKeyboardHookHandle);
        TipKeyboardHookHandle = nullptr;
    }
    if (HWindow)
        Destroy();
}

QWidget* TToolTip::CreateWidget(QWidget*)
{
    return new TipWidget(this);
}

bool TToolTip::EvEraseBkgnd(HDC)
{
    return false;
}

void TToolTip::SetTipText(const char* text)
{
    SetWindowText(text ? text : "");
    if (!text || !*text) {
        KillTipTimer();
        Show(SW_HIDE);
        LastHideTick = GetTickCount();
        return;
    }
    const DWORD now = GetTickCount();
    TClientDC dc(HWindow);
    if (Font)
        dc.SelectObject(*Font);
    const TSize extent = dc.GetTextExtent(text, static_cast<int>(std::char_traits<char>::length(text)));
    TipWidth = static_cast<int>(extent.cx) + 5;
    TipHeight = static_cast<int>(extent.cy) + 4;
    Show(SW_HIDE);
    TimerActive = ::SetTimer(HWindow, kTimerId, now == LastHideTick ? kShortDelay : kDelay);
    LastHideTick = 0;
}

void TToolTip::EvTimer(UINT)
{
    if (!TimerActive)
        return;
    KillTipTimer();
    if (!IsWindowVisible()) {
        ShowTip();
        TimerActive = ::SetTimer(HWindow, kTimerId, kShowTime);
    } else {
        SetTipText(nullptr);
    }
}

void TToolTip::ShowTip()
{
    PositionTip();
    Show(SW_SHOWNA);
    if (HWindow)
        HWindow->repaint();
}

void TToolTip::PositionTip()
{
    const int screenW = GetSystemMetrics(SM_CXSCREEN);
    const int screenH = GetSystemMetrics(SM_CYSCREEN);
    POINT pointer;
    GetCursorPos(&pointer);
    TRect r(pointer.x - 2, pointer.y + 22, pointer.x - 2 + TipWidth, pointer.y + 22 + TipHeight);
    if (TipStyle & tsRounded)
        r = TRect(r.left - 1, r.top - 1, r.right + 1, r.bottom + 1);
    if (r.left < 0)
        r = TRect(2, r.top, 2 + r.Width(), r.bottom);
    else if (r.right > screenW)
        r = TRect(screenW - 2 - r.Width(), r.top, screenW - 2, r.bottom);
    if (r.bottom > screenH)
        r = TRect(r.left, r.top - 44, r.right, r.bottom - 44);
    if (TipStyle & tsShadow)
        r = TRect(r.left, r.top, r.right + 4, r.bottom + 4);
    SetWindowPos(nullptr, r.left, r.top, r.Width(), r.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
}

void TToolTip::KillTipTimer()
{
    if (!TimerActive)
        return;
    ::KillTimer(HWindow, kTimerId);
    TimerActive = 0;
}

void TToolTip::Paint(TDC& dc, bool, TRect&)
{
    QPainter* painter = dc.GetHDC()->Painter;
    if (!painter)
        return;
    const TRect client = GetClientRect();
    const int w = client.Width();
    const int h = client.Height();
    const bool rounded = (TipStyle & tsRounded) != 0;
    painter->setRenderHint(QPainter::Antialiasing, false);
    QRect body(0, 0, w, h);
    if (TipStyle & tsShadow) {
        body = QRect(0, 0, w - 4, h - 4);
        // The checkered shadow: every other pixel of the body's shape,
        // moved 2 down and right, darkened gray.
        QImage mask(w - 2, h - 2, QImage::Format_ARGB32);
        mask.fill(Qt::transparent);
        {
            QPainter shape(&mask);
            shape.setRenderHint(QPainter::Antialiasing, false);
            shape.setPen(Qt::NoPen);
            shape.setBrush(Qt::black);
            DrawShape(shape, QRect(0, 0, w - 2, h - 2), rounded);
        }
        const QColor gray = framework::QtColor(kShadowColor);
        for (int y = 0; y < mask.height(); ++y)
            for (int x = 0; x < mask.width(); ++x)
                if ((x + y) % 2 == 0 && qAlpha(mask.pixel(x, y)) != 0)
                    mask.setPixelColor(x, y, gray);
                else
                    mask.setPixelColor(x, y, Qt::transparent);
        painter->drawImage(2, 2, mask);
    }
    painter->setPen(QPen(framework::QtColor(GetSysColor(COLOR_WINDOWFRAME)), 0));
    painter->setBrush(framework::QtColor(kTipColor));
    DrawShape(*painter, body, rounded);
    const string text = GetWindowText().substr(0, kMaxPainted);
    if (Font)
        painter->setFont(Font->GetQFont());
    painter->setPen(Qt::black);
    painter->drawText(body, Qt::AlignCenter | Qt::TextSingleLine, framework::QtText(text));
}

bool TToolTip::IsAlive(const TToolTip* tip)
{
    return tip && LiveTips.count(tip) != 0;
}

TToolTip* TToolTip::GetCurrentTip()
{
    return CurrentTip;
}

void TToolTip::SetCurrentTipFont(TFont* font)
{
    if (!CurrentTip)
        return;
    delete CurrentTip->Font;
    CurrentTip->Font = font;
}

void TToolTip::SetCurrentTipStyle(UINT style)
{
    if (CurrentTip)
        CurrentTip->TipStyle = style;
}

LRESULT TipKeyboardHook(int code, WPARAM key, LPARAM keyData)
{
    if (code >= 0 && CurrentTip)
        CurrentTip->SetTipText(nullptr);
    return CallNextHookEx(TipKeyboardHookHandle, code, key, keyData);
}

DWORD TipLastHideTick()
{
    return LastHideTick;
}
