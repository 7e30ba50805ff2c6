// The message bar's texts, its bounded repaints and its look.
#include "platform/framework/message_bar.h"

#include "platform/framework/keyboard.h"
#include "platform/framework/qt_text.h"
#include "platform/framework/window_widget.h"
#include "platform/win/system.h"

#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>

namespace framework {

namespace {

class MessageBarWidget : public LinkedWidget<QWidget> {
public:
    MessageBarWidget(TMessageBar* owner, QWidget* parent) : LinkedWidget<QWidget>(owner, parent), Timer(this)
    {
        Timer.setSingleShot(true);
        connect(&Timer, &QTimer::timeout, this, [this] {
            if (auto* bar = static_cast<TMessageBar*>(Owner))
                bar->RepaintTimerFired();
        });
    }

    QTimer Timer;

protected:
    void paintEvent(QPaintEvent*) override
    {
        const auto* bar = static_cast<const TMessageBar*>(Owner);
        if (!bar)
            return;
        QPainter painter(this);
        const QRect area = rect();
        painter.fillRect(area, QtColor(GetSysColor(COLOR_BTNFACE)));
        const int extras = bar->ExtrasWidth();
        const QRect well = area.adjusted(2, 2, -3 - extras, -3);
        if (extras > 0)
            bar->PaintExtras(painter, QRect(area.right() - extras, area.top(), extras, area.height()));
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
    Attr.H = QFontMetrics(shown->Font).height() + 8;
}

TMessageBar::~TMessageBar()
{
    if (HWindow)
        Destroy();
}

void TMessageBar::SetText(const char* text)
{
    Text = text ? text : "";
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
    const DWORD since = GetTickCount() - LastRepaint;
    if (!EverRepainted || since >= RepaintInterval)
        timer.start(0);   // due: at the next pass of the event loop
    else if (!timer.isActive())
        timer.start(static_cast<int>(RepaintInterval - since));
}

void TMessageBar::RepaintTimerFired()
{
    const DWORD now = GetTickCount();
    const DWORD since = now - LastRepaint;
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

constexpr TStatusBar::TModeIndicator kIndicators[] = {
    TStatusBar::ExtendSelection, TStatusBar::CapsLock, TStatusBar::NumLock,
    TStatusBar::ScrollLock,      TStatusBar::Overtype, TStatusBar::RecordingMacro,
};
constexpr int kIndicatorWidth = 36;

} // namespace

void TStatusBar::SetModeIndicator(TModeIndicator indicator, bool on)
{
    const UINT was = On;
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

int TStatusBar::ExtrasWidth() const
{
    int n = 0;
    for (const TModeIndicator indicator : kIndicators)
        if (Indicators & indicator)
            ++n;
    return n * kIndicatorWidth;
}

void TStatusBar::PaintExtras(QPainter& painter, const QRect& area) const
{
    // One recessed box per indicator, its text shown while the mode is on.
    int x = area.left();
    for (const TModeIndicator indicator : kIndicators) {
        if (!(Indicators & indicator))
            continue;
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
