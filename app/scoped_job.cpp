// The scoped job: the cancel dialog and the job guard opened and closed as
// one, on every way out of a long command.
#include "app/scoped_job.h"

#include "app/application.h"
#include "app/main_window.h"

ScopedJob::ScopedJob(quelbinWindow& window, const char* text) : Window(window), Outer(window.CancelDialog)
{
    try {
        Window.CancelDialog = Window.OpenCancelDialog(text);
    } catch (...) {
        // The guard is taken before the dialog is made: a dialog that fails
        // to come up gives it back here, as no end of the job will.
        Window.CancelDialog = Outer;
        Window.App().EndJob();
        throw;
    }
}

ScopedJob::~ScopedJob()
{
    CancelProcessingDlg* const dialog = Window.CancelDialog;
    Window.CancelDialog = Outer;
    Window.CloseCancelDialog(dialog);
}

bool ScopedJob::Cancelled() const
{
    return Window.CancelRequested();
}
