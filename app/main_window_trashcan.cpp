// The main window's trashcan commands: the button's click, a file line
// dropped on the button, and Trashcan Maintenance.
#include "app/main_window.h"

#include "app/application.h"
#include "dialogs/trashcan_maint.h"
#include "ids/string_ids.h"
#include "platform/win/message_box.h"
#include "resources/dialogs.h"
#include "trashcan/archive.h"

void quelbinWindow::CmTrashcanButton()
{
    const int line = FileList->GetSelIndex();
    if (line < 0) {
        MessageBox(App().LoadString(ids::kNothingToArchive).c_str(), "Quelbin", MB_OK);
        return;
    }
    TDropInfo info{FileList, this, static_cast<int16_t>(line)};
    ArchiveFile(&info);
}

LRESULT quelbinWindow::EvDrop(WPARAM, LPARAM lParam)
{
    // A sent message passes by the command guard: a running job refuses it here.
    auto* info = reinterpret_cast<TDropInfo*>(lParam);
    if (!info || App().JobRunning)
        return 0;
    if (info->Source == FileList && info->Target == TrashcanButton && info->Index >= 0)
        ArchiveFile(info);
    return 0;
}

void quelbinWindow::ArchiveFile(TDropInfo* info)
{
    quelbinApp& app = App();
    const ArchiveSettings settings{{app.TrashcanDir, app.TrashcanLog}, app.RecordLongNames};
    if (!::ArchiveFile(Result, static_cast<uint16_t>(info->Index), settings))
        return;
    FileList->Invalidate(true);
    app.SearchChanged = 1;
    SetSearchDirectoryText(*StartDirectories);
}

void quelbinWindow::CmTrashcanMaint()
{
    TrashcanMaint dialog(this, kTrashcanMaintDialog);
    if (dialog.Execute() == IDOK && AskNewSearch() == IDYES)
        PostMessage(WM_COMMAND, ids::kStartSearch, 0);
}
