// Clicks on a dialog's buttons as the window system gives them: a press
// and a release of the left button at the button's centre.
#pragma once

#include "platform/framework/dialog.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QWidget>

#include <gtest/gtest.h>

namespace button_clicks {

// A left click at the centre of a widget, as the window system gives it.
inline void Click(QWidget* widget)
{
    ASSERT_NE(widget, nullptr);
    const QPoint at = widget->rect().center();
    QMouseEvent press(QEvent::MouseButtonPress, at, widget->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, widget->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &release);
}

// A click on the dialog's control of that id.
inline void ClickControl(const TDialog& dialog, int id)
{
    Click(dialog.GetDlgItem(id));
}

} // namespace button_clicks
