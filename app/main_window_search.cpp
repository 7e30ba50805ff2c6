// The search and start-directory commands of the main window: Start New
// DLL Search, All Fixed Hard Drives Searched, Choose Search Directory and
// Choose Multiple Drives, the storing of the start directories and the
// question that offers a new search.
#include "app/main_window.h"

#include "app/application.h"
#include "app/scoped_job.h"
#include "dialogs/choose_directories.h"
#include "dialogs/select_multi_drives.h"
#include "engine/disk_information.h"
#include "ids/string_ids.h"
#include "platform/win/message_box.h"

void quelbinWindow::CmStartSearch()
{
    quelbinApp& app = App();
    if (StartDirectories->GetItemsInContainer() == 0) {
        MessageBox(app.LoadString(ids::kNothingToSearch).c_str(), "Quelbin", MB_OK);
        return;
    }
    // A cancelled search changes the result too.
    app.SearchChanged = 1;
    SetSearchDirectoryText(*StartDirectories);
    {
        const ScopedJob job(*this);
        DoSearch(*StartDirectories);
    }
    if (app.StatusBar)
        app.StatusBar->SetText(app.LoadString(CancelFlag ? ids::kSearchCancelled : ids::kSearchCompleted).c_str());
}

void quelbinWindow::CmAllFixedDrives()
{
    {
        DiskInformation drives;
        drives.FixedDrives(StartDirectories);
    }
    StoreStartDirectories();
    PostMessage(WM_COMMAND, ids::kStartSearch, 0);
}

void quelbinWindow::StoreStartDirectories()
{
    App().WriteSetting(quelbinApp::KeyStartDir, SetStartDirectories(*StartDirectories));
}

int quelbinWindow::AskNewSearch()
{
    return MessageBox(App().LoadString(ids::kAskNewSearch).c_str(), "Quelbin", MB_YESNO);
}

void quelbinWindow::CmChooseDirectories()
{
    if (ChooseDirectories(this, StartDirectories).Execute() != IDOK)
        return;
    StoreStartDirectories();
    if (AskNewSearch() == IDYES)
        PostMessage(WM_COMMAND, ids::kStartSearch, 0);
}

void quelbinWindow::CmChooseDrives()
{
    if (SelectMultiDrives(this, StartDirectories).Execute() != IDOK)
        return;
    StoreStartDirectories();
    if (AskNewSearch() == IDYES)
        PostMessage(WM_COMMAND, ids::kStartSearch, 0);
}
