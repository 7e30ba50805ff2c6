// Progress texts and the progress rule of the loops.
#include "engine/progress.h"

#include "engine/search_host.h"
#include "platform/win/strings.h"

void ShowProgress(SearchProgress& progress, uint16_t textId, int32_t count)
{
    // The whole text, however long the string-table text makes it.
    const string format = win::LoadStringText(textId);
    progress.ShowStatus(text::Format(format.c_str(), static_cast<long>(count)));
    progress.PumpWaitingMessages();
}

ProgressLoop::ProgressLoop(SearchProgress& progress, uint16_t textId, int32_t count)
    : Progress(progress), TextId(textId), Count(count > 0 ? count : 0), Remaining(Count)
{
}

bool ProgressLoop::Next()
{
    if (Remaining <= 0 || Stopped)
        return false;
    if (Progress.CancelRequested()) {
        Stopped = true;
        return false;
    }
    if (Remaining % 10 == 0)
        ShowProgress(Progress, TextId, Remaining);
    --Remaining;
    return true;
}
