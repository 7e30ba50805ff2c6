// The message bar's texts, its bounded repaints and its look.
#include "platform/framework/message_bar.h"

#include "platform/framework/frame_window.h"
#include "platform/framework/keyboard.h"
#include "platform/framework/qt_text.h"
#include "platform/framework/window_widget.h"
#include "platform/win/system.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>

#include <algorithm>

namespace framework {

namespace {

class MessageBarWidget : public LinkedWidget<QWidget> {
public:
    MessageBarWidget(TMessageBar* owner, QWidget* parent) : LinkedWidget<QWidget>(owner, parent), Timer(this)
    {
        setMouseTracking(true);
        Timer.setSingleShot(true);
        connect(&Timer, &QTimer::timeout, this, [this] {
            if (auto* bar = static_cast<TMessageBar*>(Owner))
                bar->RepaintTimerFired();
        });
    }

    QTimer Timer;

protected:
    void mouseMoveEvent(QMouseEvent* e) override
    {
        if (auto* bar = static_cast<TMessageBar*>(Owner))
            bar->MouseMoved(TPoint(e->position().toPoint().x(), e->position().toPoint().y()));
    }
    void mousePressEvent(QMouseEvent* e) override
    {
        if (auto* bar = static_cast<TMessageBar*>(Owner); bar && e->button() == Qt::LeftButton)
            bar->MousePressed(TPoint(e->position().toPoint().x(), e->position().toPoint().y()));
    }

    void paintEvent(QPaintEvent*) override
    {
        const auto* bar = static_cast<const TMessageBar*>(Owner);
        if (!bar)
            return;
        QPainter painter(this);
        const QRect area = rect();
        painter.fillRect(area, QtColor(GetSysColor(COLOR_BTNFACE)));
        const int extras = bar->ExtrasWidth();
        const TRect text = bar->GetTextRect();
        const QRect well(text.left, text.top, text.Width(), text.Height());
        if (extras > 0)
            bar->PaintExtras(painter, QRect(well.right() + 3, area.top() + well.top() - 2, extras,
                                            well.height() + 5));
        painter.setPen(QtColor(GetSysColor(COLOR_BTNSHADOW)));
        painter.drawLine(well.topLeft(), well.topRight());
        painter.drawLine(well.topLeft(), well.bottomLeft());
        painter.setPen(QtColor(GetSysColor(COLOR_BTNHIGHLIGHT)));
        painter.drawLine(well.bottomLeft(), well.bottomRight());
        painter.drawLine(well.topRight(), well.bottomRight());
        painter.setPen(QtColor(GetSysColor(COLOR_BTNTEXT)));
        painter.drawText(well.adjusted(4, 0, -2, 0), Qt::AlignLeft | Qt::AlignVCenter, QtText(bar->GetText()));
    }
};

} // namespace

} // namespace framework

TMessageBar::TMessageBar(TWindow* parent, TFont* font, TModule* module) : TWindow(parent, nullptr, module), BarFont(font)
{
    const HFONT shown = font ? font->GetHandle() : framework::SystemFont();
    Font = shown;
    BaseHeight = QFontMetrics(shown->Font).height() + 8;
    Attr.H = BaseHeight;
}

void TMessageBar::SetMargins(const TMargins& margins)
{
    BarMargins = margins;
    const TRect pixels = GetMarginsPixels();
    Attr.H = BaseHeight + pixels.top + pixels.bottom;
    if (!HWindow)
        return;
    if (auto* frame = dynamic_cast<TFrameWindow*>(Parent))
        frame->Layout();
    HWindow->update();
}

TRect TMessageBar::GetMarginsPixels() const
{
    const bool borders = BarMargins.Units == TMargins::BorderUnits;
    const int across = borders ? GetSystemMetrics(SM_CXBORDER) : 1;
    const int upDown = borders ? GetSystemMetrics(SM_CYBORDER) : 1;
    return TRect(BarMargins.Left * across, BarMargins.Top * upDown, BarMargins.Right * across,
                 BarMargins.Bottom * upDown);
}

TRect TMessageBar::GetTextRect() const
{
    // The well's lines are drawn on its outer pixels: 2 pixels of face to
    // its left and above, 3 to its right and below.
    const TRect client = GetClientRect();
    const TRect m = GetMarginsPixels();
    return TRect(client.left + 2 + m.left, client.top + 2 + m.top,
                 std::max<int>(client.left + 2 + m.left, client.right - 3 - m.right - ExtrasWidth()),
                 std::max<int>(client.top + 2 + m.top, client.bottom - 3 - m.bottom));
}

bool TMessageBar::PartFromPoint(const TPoint& point) const
{
    return GetTextRect().Contains(point);
}

TMessageBar::~TMessageBar()
{
    // The base destructor would be too late: the texts and the font are gone by then, and virtual
    // calls no longer reach this class.
    if (HWindow)
        Destroy();
}

void TMessageBar::SetText(const char* text)
{
    Text = text ? text : "";
    // Under a hint the text is only stored; the null hint that ends it schedules the repaint.
    if (!HintShown)
        ScheduleRepaint();
}

void TMessageBar::SetHintText(const char* text)
{
    // A hint text shows up to its first newline; the rest is a tip's.
    HintShown = text != nullptr;
    Hint = text ? text : "";
    if (const auto newline = Hint.find('\n'); newline != string::npos)
        Hint.erase(newline);
    ScheduleRepaint();
}

QWidget* TMessageBar::CreateWidget(QWidget* parentWidget)
{
    return new framework::MessageBarWidget(this, parentWidget);
}

void TMessageBar::ScheduleRepaint()
{
    if (!HWindow)
        return;
    QTimer& timer = static_cast<framework::MessageBarWidget*>(HWindow)->Timer;
    // Unsigned, so the difference survives a wrap of the tick count: from 0xFFFFFFF0 to 0x10 is
    // 32.
    const DWORD since = GetTickCount() - LastRepaint;
    // A text 30 ms after a repaint arms the timer for the other 70; further texts in that span
    // find it running and share its repaint.
    if (!EverRepainted || since >= RepaintInterval)
        timer.start(0);   // due: at the next pass of the event loop
    else if (!timer.isActive())
        timer.start(static_cast<int>(RepaintInterval - since));
}

void TMessageBar::RepaintTimerFired()
{
    const DWORD now = GetTickCount();
    const DWORD since = now - LastRepaint;
    // A timeout can come early by the tick count. The rest of the interval is then waited out, not
    // dropped, or the last text might stay unpainted.
    if (EverRepainted && since < RepaintInterval) {
        static_cast<framework::MessageBarWidget*>(HWindow)->Timer.start(static_cast<int>(RepaintInterval - since));
        return;
    }
    LastRepaint = now;
    EverRepainted = true;
    ++Repaints;
    HWindow->update();
}

TStatusBar::TStatusBar(TWindow* parent, TBorderStyle style, UINT modeIndicators, TFont* font, TModule* module)
    : TMessageBar(parent, font, module), Border(style), Indicators(modeIndicators)
{
}

namespace {

// The boxes' order from left to right. Width and painting both walk this table, so they agree.
constexpr TStatusBar::TModeIndicator kIndicators[] = {
    TStatusBar::ExtendSelection, TStatusBar::CapsLock, TStatusBar::NumLock,
    TStatusBar::ScrollLock,      TStatusBar::Overtype, TStatusBar::RecordingMacro,
};
// The step from box to box; each is drawn 2 pixels narrower, which leaves the gap.
constexpr int kIndicatorWidth = 36;

} // namespace

void TStatusBar::SetModeIndicator(TModeIndicator indicator, bool on)
{
    const UINT was = On;
    // The old bits are compared below because idle calls come here repeatedly and mostly change
    // nothing.
    On = on ? (On | indicator) : (On & ~static_cast<UINT>(indicator));
    if (On != was && HWindow)
        HWindow->update();
}

const char* TStatusBar::IndicatorText(TModeIndicator indicator)
{
    switch (indicator) {
    case ExtendSelection: return "EXT";
    case CapsLock: return "CAPS";
    case NumLock: return "NUM";
    case ScrollLock: return "SCRL";
    case Overtype: return "OVR";
    case RecordingMacro: return "REC";
    }
    return "";
}

bool TStatusBar::IdleAction(long idleCount)
{
    // The low bit of GetKeyState is the lock's toggle, not whether the key is down.
    if (Indicators & CapsLock)
        SetModeIndicator(CapsLock, (GetKeyState(VK_CAPITAL) & 1) != 0);
    if (Indicators & NumLock)
        SetModeIndicator(NumLock, (GetKeyState(VK_NUMLOCK) & 1) != 0);
    if (Indicators & ScrollLock)
        SetModeIndicator(ScrollLock, (GetKeyState(VK_SCROLL) & 1) != 0);
    if (Indicators & Overtype)
        SetModeIndicator(Overtype, framework::OvertypeOn());
    return TMessageBar::IdleAction(idleCount);
}

// Counts the modes asked for, lit or not, so the text's room stays put when one toggles: CapsLock
// with NumLock gives 72.
int TStatusBar::ExtrasWidth() const
{
    int n = 0;
    for (const TModeIndicator indicator : kIndicators)
        if (Indicators & indicator)
            ++n;
    return n * kIndicatorWidth;
}

bool TStatusBar::PartFromPoint(const TPoint& point) const
{
    const TRect text = GetTextRect();
    const TRect boxes(text.right, text.top, text.right + ExtrasWidth(), text.bottom);
    return TMessageBar::PartFromPoint(point) || boxes.Contains(point);
}

void TStatusBar::PaintExtras(QPainter& painter, const QRect& area) const
{
    // One recessed box per indicator, its text shown while the mode is on.
    int x = area.left();
    for (const TModeIndicator indicator : kIndicators) {
        if (!(Indicators & indicator))
            continue;
        // In a bar 24 high the box covers rows 2 to 20, level with the text's well.
        const QRect box(x, area.top() + 2, kIndicatorWidth - 2, area.height() - 5);
        painter.setPen(framework::QtColor(GetSysColor(COLOR_BTNSHADOW)));
        painter.drawLine(box.topLeft(), box.topRight());
        painter.drawLine(box.topLeft(), box.bottomLeft());
        painter.setPen(framework::QtColor(GetSysColor(COLOR_BTNHIGHLIGHT)));
        painter.drawLine(box.bottomLeft(), box.bottomRight());
        painter.drawLine(box.topRight(), box.bottomRight());
        if (GetModeIndicator(indicator)) {
            painter.setPen(framework::QtColor(GetSysColor(COLOR_BTNTEXT)));
            painter.drawText(box, Qt::AlignCenter, framework::QtText(IndicatorText(indicator)));
        }
        x += kIndicatorWidth;
    }
}
