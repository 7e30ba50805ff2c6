// Clicks and double-clicks on a line of a shown list box, as the window
// system gives them to its view: a press and a release, and for a
// double-click a second press that comes as a double-click event, then its
// release, all at the line's centre in the view's client area.
#pragma once

#include "platform/framework/list_box.h"

#include <QCoreApplication>
#include <QListView>
#include <QMouseEvent>

#include <gtest/gtest.h>

namespace list_clicks {

inline QListView* ViewOf(const TListBox& list)
{
    return qobject_cast<QListView*>(list.GetHandle());
}

// The centre of a line; a line out of sight is scrolled to first, as a
// person would with the scroll bar.
inline QPoint LineCentre(const TListBox& list, int line)
{
    QListView* view = ViewOf(list);
    const QModelIndex index = view->model()->index(line, 0);
    if (!view->viewport()->rect().contains(view->visualRect(index)))
        view->scrollTo(index, QAbstractItemView::PositionAtTop);
    return view->visualRect(index).center();
}

inline void Send(const TListBox& list, QEvent::Type type, QPoint at, Qt::MouseButtons buttons)
{
    QWidget* client = ViewOf(list)->viewport();
    QMouseEvent event(type, at, client->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(client, &event);
}

inline void Click(const TListBox& list, int line)
{
    ASSERT_NE(ViewOf(list), nullptr);
    const QPoint at = LineCentre(list, line);
    Send(list, QEvent::MouseButtonPress, at, Qt::LeftButton);
    Send(list, QEvent::MouseButtonRelease, at, Qt::NoButton);
}

inline void DoubleClick(const TListBox& list, int line)
{
    ASSERT_NE(ViewOf(list), nullptr);
    const QPoint at = LineCentre(list, line);
    Send(list, QEvent::MouseButtonPress, at, Qt::LeftButton);
    Send(list, QEvent::MouseButtonRelease, at, Qt::NoButton);
    Send(list, QEvent::MouseButtonDblClick, at, Qt::LeftButton);
    Send(list, QEvent::MouseButtonRelease, at, Qt::NoButton);
    QCoreApplication::processEvents();
}

} // namespace list_clicks
