// Mouse capture and the window under the pointer over Qt's widgets.
#include "platform/framework/mouse.h"

#include "platform/framework/window_widget.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QCursor>
#include <QPointer>
#include <QWidget>

#include <algorithm>
#include <optional>

namespace {

// Records which widget asked for the mouse, finds the framework window under a screen point and
// converts points between screen and client area. Capture is a note only; nothing here grabs the
// mouse from Qt, and a captured widget that is deleted reads back as null. WindowFromPoint picks a
// top-level window, goes down to its innermost visible child, then climbs to the first widget
// linked to a live window.
QPointer<QWidget>& Captured()
{
    static QPointer<QWidget> captured;
    return captured;
}

// Where a window's client area is: a scroll area's is its viewport.
QWidget* ClientOf(HWND window)
{
    if (auto* area = qobject_cast<QAbstractScrollArea*>(window))
        return area->viewport();
    return window;
}

bool Shown(const QWidget* widget)
{
    return widget->isVisible() && widget->isEnabled();
}

// The innermost visible child of widget at a point of its own.
QWidget* Deepest(QWidget* widget, QPoint local)
{
    const QObjectList& children = widget->children();
    // Qt stacks later children on top, so the search runs backwards.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* child = qobject_cast<QWidget*>(*it);
        if (!child || child->isWindow() || !child->isVisible() || !child->geometry().contains(local))
            continue;
        // Into the child's own coordinates: (50, 30) over a child at (40, 10) becomes (10, 20).
        return Deepest(child, local - child->pos());
    }
    return widget;
}

} // namespace

HWND SetCapture(HWND window)
{
    QWidget* previous = Captured();
    Captured() = window;
    return previous;
}

BOOL ReleaseCapture()
{
    Captured() = nullptr;
    return TRUE;
}

HWND GetCapture()
{
    return Captured();
}

HWND WindowFromPoint(POINT screenPoint)
{
    const QPoint global(screenPoint.x, screenPoint.y);
    QWidget* top = QApplication::widgetAt(global);
    if (top)
        top = top->window();
    if (!top) {
        // The offscreen platform does not always know which window is where.
        const QWidgetList tops = QApplication::topLevelWidgets();
        for (auto it = tops.rbegin(); it != tops.rend() && !top; ++it)
            if ((*it)->isVisible() && (*it)->geometry().contains(global))
                top = *it;
        // Where top-level windows overlap, the active one wins over the list's order.
        if (QWidget* active = QApplication::activeWindow();
            active && active->isVisible() && active->geometry().contains(global))
            top = active;
    }
    if (!top)
        return nullptr;
    for (QWidget* w = Deepest(top, top->mapFromGlobal(global)); w; w = w->parentWidget()) {
        // Widgets without a link, or whose window has let go of them, are climbed past.
        if (framework::LinkOf(w) && framework::LinkOf(w)->Owner)
            return Shown(w) ? w : nullptr;
        if (w->isWindow())
            break;
    }
    return nullptr;
}

void ClientToScreen(HWND window, POINT& point)
{
    if (!window)
        return;
    const QPoint global = ClientOf(window)->mapToGlobal(QPoint(point.x, point.y));
    point = {global.x(), global.y()};
}

void ScreenToClient(HWND window, POINT& point)
{
    if (!window)
        return;
    const QPoint local = ClientOf(window)->mapFromGlobal(QPoint(point.x, point.y));
    point = {local.x(), local.y()};
}

namespace {

std::optional<POINT>& SeenCursor()
{
    static std::optional<POINT> seen;
    return seen;
}

} // namespace

namespace framework {

void NoteCursorPos(const POINT& point)
{
    SeenCursor() = point;
}

} // namespace framework

BOOL GetCursorPos(POINT* point)
{
    if (!point)
        return 0;
    if (SeenCursor()) {
        *point = *SeenCursor();
        return 1;
    }
    const QPoint at = QCursor::pos();
    point->x = at.x();
    point->y = at.y();
    return 1;
}
