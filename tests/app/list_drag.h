// Dragging a list box's line as the window system gives it to Qt: a press
// on the line, moves and a release, all to the pressed list's client area
// (Qt sends the mouse there while the left button holds it).
#pragma once

#include "platform/framework/list_box.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QWidget>

namespace list_drag {

inline QWidget* ClientOf(const TWindow* w)
{
    if (auto* view = qobject_cast<QAbstractItemView*>(w->GetHandle()))
        return view->viewport();
    return w->GetHandle();
}

inline QPoint CentreOf(const TWindow* w)
{
    QWidget* client = ClientOf(w);
    return client->mapToGlobal(client->rect().center());
}

// Mouse events as Qt delivers them while the left button holds the list:
// all to the pressed list's client area.
class Mouse {
public:
    explicit Mouse(TListBox& source) : Client(ClientOf(&source)), Source(source) {}

    void PressLine(int line)
    {
        const int h = Source.GetItemHeight();
        Send(QEvent::MouseButtonPress, Client->mapToGlobal(QPoint(10, line * h + h / 2)), Qt::LeftButton);
    }
    void MoveTo(QPoint global) { Send(QEvent::MouseMove, global, Qt::LeftButton); }
    void ReleaseAt(QPoint global) { Send(QEvent::MouseButtonRelease, global, Qt::NoButton); }
    void DragTo(int line, QPoint global)
    {
        PressLine(line);
        MoveTo(global);
        ReleaseAt(global);
    }

private:
    void Send(QEvent::Type type, QPoint global, Qt::MouseButtons held)
    {
        QMouseEvent event(type, QPointF(Client->mapFromGlobal(global)), QPointF(global), Qt::LeftButton, held,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(Client, &event);
    }

    QWidget* Client;
    TListBox& Source;
};

} // namespace list_drag
