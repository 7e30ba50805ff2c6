// Progress texts, the progress rule of the loops and the cancel dialog's
// opening and closing.
#include "engine/progress.h"

#include "app/application.h"
#include "app/main_window.h"
#include "engine/cancel_dialog.h"
#include "platform/win/strings.h"
#include "resources/dialogs.h"

void quelbinWindow::ShowProgress(uint16_t textId, int32_t count)
{
    // The whole text, however long the string-table text makes it.
    const string format = win::LoadStringText(textId);
    const string shown = text::Format(format.c_str(), static_cast<long>(count));
    quelbinApp& app = App();
    if (app.StatusBar)
        app.StatusBar->SetText(shown.c_str());
    app.PumpWaitingMessages();
}

CancelProcessingDlg* quelbinWindow::OpenCancelDialog(const char* text)
{
    quelbinApp& app = App();
    // Every long job opens the dialog (or would, with "EnableCancel" 0) and
    // closes it at its end: the job guard runs from here to there.
    app.BeginJob();
    CancelFlag = 0;
    if (!app.EnableCancel)
        return nullptr;
    TWindow* parent = app.GetMainWindow();
    if (!parent) {
        // No frame yet: the window's own top-level window.
        parent = this;
        while (parent->IsChild() && parent->GetParent())
            parent = parent->GetParent();
    }
    auto* dialog = new CancelProcessingDlg(parent, &CancelFlag, text, kCancelDialog);
    if (!dialog->Create()) {
        delete dialog;
        return nullptr;
    }
    dialog->Show(SW_SHOW);
    return dialog;
}

void quelbinWindow::CloseCancelDialog(CancelProcessingDlg* dialog)
{
    delete dialog;
    App().EndJob();
}

ProgressLoop::ProgressLoop(quelbinWindow& window, uint16_t textId, int32_t count)
    : Window(window), TextId(textId), Count(count > 0 ? count : 0), Remaining(Count)
{
}

bool ProgressLoop::Next()
{
    if (Remaining <= 0 || Stopped)
        return false;
    if (Window.CancelFlag) {
        Stopped = true;
        return false;
    }
    if (Remaining % 10 == 0)
        Window.ShowProgress(TextId, Remaining);
    --Remaining;
    return true;
}
