// A modal dialog met while the command that runs it is still running: a
// step runs with the dialog once it is up (the step ends it, as a person
// would), and a dialog that nobody ends is ended after a while, failing
// the test, so nothing waits.
#pragma once

#include "platform/framework/dialog.h"

#include <QApplication>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

namespace modal_dialogs {

// Runs command (which runs a dialog of class D modally) and, once that
// dialog is up, step with it. False when no such dialog came.
template <class D>
bool WhileUp(const std::function<void()>& command, const std::function<void(D&)>& step)
{
    QObject context;
    bool met = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &context, [&] {
        auto* dialog = dynamic_cast<D*>(TWindow::FromHandle(QApplication::activeModalWidget()));
        if (!dialog || met)
            return;
        met = true;
        poll.stop();
        step(*dialog);
    });
    poll.start(5);
    QTimer::singleShot(10000, &context, [] {
        if (auto* dialog = dynamic_cast<TDialog*>(TWindow::FromHandle(QApplication::activeModalWidget()))) {
            ADD_FAILURE() << "the dialog was left open";
            dialog->EndDialog(-2);
        }
    });
    command();
    poll.stop();
    return met;
}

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

} // namespace modal_dialogs
