// The search-file commands of the main window: Open Prior DLL Search, Save
// Current DLL Search and Export Current DLL Search, each one job around
// the search files' readers and writers.
#include "app/main_window.h"

#include "app/application.h"
#include "app/scoped_job.h"
#include "engine/helpers.h"
#include "ids/string_ids.h"
#include "platform/framework/file_dialog.h"
#include "platform/text/date.h"
#include "platform/win/message_box.h"
#include "platform/win/system.h"
#include "searchfile/search_file.h"


namespace {

// The name after the last backslash (all of it without one).
string NameOf(const string& path)
{
    const std::size_t slash = path.rfind('\\');
    return slash == string::npos ? path : path.substr(slash + 1);
}

// The saved date's age in days. A two-digit year is taken in the century
// that puts it nearest to today, so a search saved in 1999 and opened in
// 2001 is two years old; a date that cannot be read is 0 days old.
long AgeInDays(const string& dateText)
{
    const win::Date now = win::Today();
    const TDate saved = TDate::FromTextNear(dateText, now.Year);
    if (!saved.IsValid())
        return 0;
    return static_cast<long>(TDate(now.Day, now.Month, now.Year) - saved);
}

} // namespace

void quelbinWindow::CmSaveSearch()
{
    App().FileData.FilterIndex = 1;
    App().FileData.DefExt = "dlp";
    SaveSearch();
}

void quelbinWindow::CmExportSearch()
{
    App().FileData.FilterIndex = 2;
    App().FileData.DefExt = "dls";
    SaveSearch();
}

void quelbinWindow::SaveSearch()
{
    quelbinApp& app = App();
    if (!Result.Exists() || Result.FileInformation()->Count() == 0 || FileList->GetCount() == 0) {
        MessageBox(app.LoadString(ids::kNothingToSave).c_str(), "Quelbin", MB_OK);
        return;
    }
    // A D record longer than its block could not be read back.
    if (searchfile::DirectoryRecord(app.StartDir).size() > searchfile::kMaxRecordText) {
        const int room = static_cast<int>(searchfile::kMaxRecordText - searchfile::DirectoryRecord("").size());
        MessageBox(text::Format(app.LoadString(ids::kStartDirTooLong).c_str(), room).c_str(), "Quelbin", MB_OK);
        return;
    }
    FileDialogData& data = app.FileData;
    data.FileName.clear();
    data.InitialDir = app.ProgramDirectory;
    if (TFileSaveDialog(this, data).Execute() != IDOK)
        return;
    text::ToLowerInPlace(data.FileName);
    const string path = data.FileName;

    searchfile::SaveOutcome outcome;
    {
        const string caption = text::Format("Saving: %s", NameOf(path).c_str());
        const ScopedJob job(*this, caption.c_str());
        outcome = searchfile::SaveSearchFile(path, app.VersionText, app.StartDir, Result, *this);
    }
    if (outcome == searchfile::SaveOutcome::Failed) {
        // The file does not hold the search: it still counts as unsaved.
        ShowStatus(app.LoadString(ids::kSaveFailed));
        return;
    }
    ShowStatus(app.LoadString(ids::kSaveCompleted));
    app.SearchChanged = 0;
    SetSearchDirectoryText(*StartDirectories);
}

void quelbinWindow::CmOpenSearch()
{
    quelbinApp& app = App();
    FileDialogData& data = app.FileData;
    data.FileName.clear();
    data.InitialDir = app.ProgramDirectory;
    data.DefExt.clear();
    data.FilterIndex = 3;
    if (TFileOpenDialog(this, data).Execute() != IDOK)
        return;
    text::ToLowerInPlace(data.FileName);
    const string path = data.FileName;

    bool opened = false;
    bool ok = false;
    searchfile::SavedHeader header;
    {
        const string caption = text::Format("Loading: %s", NameOf(path).c_str());
        const ScopedJob job(*this, caption.c_str());
        searchfile::SearchFileReader reader(path);
        if (!reader.IsOpen()) {
            // The search shown stays as it was.
            ShowMessageId(ids::kInputFileRead, path, MB_OK, 1);
        } else {
            opened = true;
            ResetSearchData();
            app.SearchChanged = 0;
            ok = reader.Read(app.VersionText, header, Result, *this, *this);
            if (header.Directories.GetItemsInContainer() != 0)
                app.WriteSetting(quelbinApp::KeyStartDir, SetStartDirectories(header.Directories));
            if (!CancelRequested() && ok) {
                if (reader.IsPacked())
                    SearchExceptions();
                else
                    ProcessSearchData();
            }
        }
    }
    if (opened && ok && !CancelRequested()) {
        ShowStatus(text::Format(app.LoadString(ids::kOpenCompleted).c_str(), header.DateText.c_str(),
                                AgeInDays(header.DateText)));
        return;
    }
    if (opened) {
        ClearLists();
        ClearInformation();
        // Drawn again, as the reset held them, and without their counts.
        FileListLines.Show();
        DLLListLines.Show();
        ClearCounts();
    }
    ShowStatus(app.LoadString(ids::kOpenCanceled));
}
