// The desktop rectangle and window rectangles by handle.
#include "platform/framework/desktop.h"

#include "platform/framework/window.h"

#include <QGuiApplication>
#include <QScreen>

namespace framework {

namespace {

// Empty means that the screen's rectangle counts. As a local static it is made at the first call,
// whatever the order of static initialisation.
std::optional<TRect>& Replacement()
{
    static std::optional<TRect> rect;
    return rect;
}

} // namespace

TRect DesktopRect()
{
    if (Replacement())
        return *Replacement();
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return TRect(0, 0, 640, 480);
    const QRect g = screen->geometry();
    // TRect takes edges, not a size: a screen at 1920, 0 of 1280 by 1024 gives a right edge of
    // 3200 and a bottom of 1024.
    return TRect(g.x(), g.y(), g.x() + g.width(), g.y() + g.height());
}

void SetDesktopRect(std::optional<TRect> rect)
{
    Replacement() = rect;
}

} // namespace framework

HWND GetDesktopWindow()
{
    return nullptr;
}

BOOL GetWindowRect(HWND window, RECT* rect)
{
    if (!rect)
        return FALSE;
    if (!window) {
        *rect = framework::DesktopRect();
        return TRUE;
    }
    // A handle that belongs to no TWindow fails and leaves the caller's rectangle untouched.
    const TWindow* w = TWindow::FromHandle(window);
    if (!w)
        return FALSE;
    *rect = w->GetWindowRect();
    return TRUE;
}

BOOL GetClientRect(HWND window, RECT* rect)
{
    if (!rect)
        return FALSE;
    if (!window) {
        const TRect desktop = framework::DesktopRect();
        *rect = TRect(0, 0, desktop.Width(), desktop.Height());
        return TRUE;
    }
    const TWindow* w = TWindow::FromHandle(window);
    if (!w)
        return FALSE;
    *rect = w->GetClientRect();
    return TRUE;
}
