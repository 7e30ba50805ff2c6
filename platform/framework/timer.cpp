// Window timers over Qt timers, kept as children of the window's widget so
// that they end with it.
#include "platform/framework/timer.h"

#include "platform/framework/window.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace {

const char* const kTimerId = "quelbinTimerId";

QTimer* Find(HWND window, UINT id)
{
    if (!window)
        return nullptr;
    for (QTimer* timer : window->findChildren<QTimer*>(QString(), Qt::FindDirectChildrenOnly))
        if (timer->property(kTimerId).toUInt() == id && timer->isActive())
            return timer;
    return nullptr;
}

void Deliver(QPointer<QWidget> widget, UINT id)
{
    if (!widget)
        return;
    if (TWindow* window = TWindow::FromHandle(widget))
        window->SendMessage(WM_TIMER, id, 0);
}

} // namespace

UINT SetTimer(HWND window, UINT id, UINT milliseconds, void*)
{
    if (!window || !TWindow::FromHandle(window))
        return 0;
    QTimer* timer = Find(window, id);
    if (!timer) {
        timer = new QTimer(window);
        timer->setProperty(kTimerId, id);
        QPointer<QWidget> widget(window);
        QObject::connect(timer, &QTimer::timeout, timer, [widget, id] { Deliver(widget, id); });
    }
    timer->start(static_cast<int>(milliseconds));
    return id ? id : 1;
}

BOOL KillTimer(HWND window, UINT id)
{
    QTimer* timer = Find(window, id);
    if (!timer)
        return 0;
    timer->stop();
    timer->deleteLater();
    timer->setProperty(kTimerId, QVariant());
    return 1;
}

namespace framework {

UINT TimerDelay(HWND window, UINT id)
{
    const QTimer* timer = Find(window, id);
    return timer ? static_cast<UINT>(timer->interval()) : 0;
}

bool FireTimer(HWND window, UINT id)
{
    if (!Find(window, id))
        return false;
    Deliver(QPointer<QWidget>(window), id);
    return true;
}

} // namespace framework
