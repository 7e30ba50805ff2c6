// A test's steps inside a modal dialog's loop: once the next modal dialog
// of the program is shown and active (a person's keys go to it), the step
// gets its object. A dialog still open
// after the step and a grace period is ended (with -2) and the test fails,
// so no test waits on a dialog.
#pragma once

#include "platform/framework/dialog.h"

#include <QApplication>
#include <QObject>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace modal_dialog {

// The framework dialog of the active modal widget, or null.
inline TDialog* ActiveDialog()
{
    QWidget* modal = QApplication::activeModalWidget();
    return modal ? dynamic_cast<TDialog*>(TWindow::FromHandle(modal)) : nullptr;
}

// Runs step in the next modal dialog's loop. The returned guard stops
// watching when it goes; it fails the test when no dialog came.
class WhenShown {
public:
    explicit WhenShown(std::function<void(TDialog&)> step) : Step(std::move(step))
    {
        Poll = std::make_unique<QTimer>();
        QObject::connect(Poll.get(), &QTimer::timeout, [this] { Check(); });
        Poll->start(5);
    }
    ~WhenShown()
    {
        if (!Ran)
            ADD_FAILURE() << "no modal dialog was shown";
    }
    WhenShown(const WhenShown&) = delete;
    WhenShown& operator=(const WhenShown&) = delete;

    bool Ran = false;

private:
    void Check()
    {
        TDialog* dialog = ActiveDialog();
        if (!dialog || !dialog->GetHandle()->isVisible() || QApplication::activeWindow() != dialog->GetHandle())
            return;
        Poll->stop();
        Ran = true;
        Step(*dialog);
        // A dialog the step left open ends after a while, as a failure.
        QTimer::singleShot(3000, dialog->GetHandle(), [dialog] {
            ADD_FAILURE() << "the dialog \"" << dialog->GetCaption() << "\" was left open";
            dialog->EndDialog(-2);
        });
    }

    std::function<void(TDialog&)> Step;
    std::unique_ptr<QTimer> Poll;
};

} // namespace modal_dialog
