// The main window's side of the engine: the settings it hands over, the
// status line, the pump and the cancel flag, its lists, and the cancel
// dialog of long jobs.
#include "app/main_window.h"

#include "app/application.h"
#include "app/cancel_dialog.h"
#include "engine/progress.h"
#include "resources/dialogs.h"

SearchSettings quelbinWindow::EngineSettings() const
{
    const quelbinApp& app = App();
    SearchSettings settings;
    settings.ExecutableFiles = app.ExecutableFiles;
    settings.ConfigurationFiles = app.ConfigurationFiles;
    settings.ExtensionsInConfig = app.ExtensionsInConfig;
    settings.InternalReference = app.InternalReference;
    settings.TrashcanDir = app.TrashcanDir;
    settings.WindowsDirectory = WindowsDirectory;
    settings.OnWindows95 = app.OnWindows95;
    settings.Exceptions = {app.ExceptionDuplicate, app.ExceptionFoundNotRef, app.ExceptionRefNotFound,
                           app.ExceptionConfiguration, app.ExceptionIrregularities};
    return settings;
}

SearchEngine quelbinWindow::Engine()
{
    return SearchEngine(Result, EngineSettings(), *this, *this);
}

uint16_t quelbinWindow::FindFileByConfigKey(std::string_view moduleName) const
{
    return Result.FindFileByConfigKey(moduleName, App().ExtensionsInConfig);
}

uint16_t quelbinWindow::FindFileByExecutableExtension(std::string_view name) const
{
    return Result.FindFileByExecutableExtension(name, App().ExecutableFiles);
}

// ---- what the engine asks of the window ------------------------------------------------

void quelbinWindow::ShowStatus(const string& text)
{
    if (TStatusBar* bar = App().StatusBar)
        bar->SetText(text.c_str());
}

void quelbinWindow::PumpWaitingMessages()
{
    App().PumpJobMessages();
}

void quelbinWindow::IdleStep()
{
    if (TControlBar* bar = App().ControlBar)
        bar->IdleAction(0);
}

void quelbinWindow::ClearResult()
{
    ClearLists();
    ClearInformation();
    ClearCounts();
}

// ---- progress and cancel -------------------------------------------------------------

void quelbinWindow::ShowProgress(uint16_t textId, int32_t count)
{
    ::ShowProgress(*this, textId, count);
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
