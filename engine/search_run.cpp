// The search run: the internal modules, the depth-first walk of the start
// directories with the readers, then the post-processing.
#include "app/application.h"
#include "app/main_window.h"
#include "engine/disk_search.h"
#include "engine/helpers.h"
#include "platform/win/message_box.h"
#include "platform/win/system.h"

#include <memory>
#include <utility>

namespace {

// Files and references a result can hold: their indexes are 16-bit and
// 0xFFFF means none.
constexpr uint32_t kMaxIndexed = 0xFFFF;

bool Listed(const TStringArray* list, const string& extension)
{
    if (list)
        for (const string& entry : *list)
            if (entry == extension)
                return true;
    return false;
}

// The readers refuse what the result cannot index any more; the walk says
// so the first time in a search.
void ReportResultFull()
{
    const string message = text::Format("The search can hold only %u executables, %u module references and %u "
                                        "configuration entries.\nWhat does not fit is not recorded.",
                                        kMaxIndexed, kMaxIndexed, kMaxIndexed);
    ShowMessage(message.c_str(), "", MB_OK, 0);
}

} // namespace

void quelbinWindow::DoSearch(TStringArray& startDirectories)
{
    ResetSearchData();
    ResultFull = 0;
    if (const TStringArray* internal = App().InternalReference)
        for (unsigned i = 0; i < internal->GetItemsInContainer(); ++i)
            RecordInternalModule(string((*internal)[static_cast<int>(i)]));
    // Nothing looks at the files' order during the walk: they are put in
    // order once, after it, as the inserts one by one would have put them.
    FileInformation->DeferOrder();
    SearchDirectories(startDirectories);
    FileInformation->RestoreOrder();
    ProcessSearchData();
}

void quelbinWindow::SearchDirectories(TStringArray& directories)
{
    // By position, with a copy of each text: the list may be a window's own.
    for (unsigned i = 0; i < directories.GetItemsInContainer() && !CancelFlag; ++i)
        SearchDirectory(string(std::as_const(directories)[static_cast<int>(i)]));
}

void quelbinWindow::SearchDirectory(const string& directory)
{
    if (CancelFlag)
        return;
    quelbinApp& app = App();
    if (directory == app.TrashcanDir)
        return;

    // On the heap: the walk holds one per directory level.
    const auto search = std::make_unique<DiskSearch>(directory, "*.*", 1);
    for (int16_t result = search->FindFirst(); result == 0 && !CancelFlag; result = search->FindNext()) {
        if (app.StatusBar)
            app.StatusBar->SetText(search->CurrentPath.c_str());
        if (app.ControlBar)
            app.ControlBar->IdleAction(0);
        app.PumpWaitingMessages();

        const string extension = search->Extension();
        const string path = search->CurrentPath;
        const int16_t wasFull = ResultFull;
        if (Listed(app.ExecutableFiles, extension))
            ReadExecutable(path, extension);
        if (Listed(app.ConfigurationFiles, extension))
            ReadConfigurationFile(path);
        if (ResultFull && !wasFull)
            ReportResultFull();
    }
    if (!search->SubDirectories->IsEmpty())
        SearchDirectories(*search->SubDirectories);
}

void quelbinWindow::RecordInternalModule(const string& moduleName)
{
    if (!INIConfigurationInformation || !DLLConfigurationInformation)
        return;
    const HINSTANCE module = GetModuleHandle(moduleName.c_str());
    if (!module)
        return;
    char buffer[81] = {};
    GetModuleFileName(module, buffer, sizeof buffer);
    string file = text::ToLower(buffer);
    if (const std::size_t slash = file.rfind('\\'); slash != string::npos)
        file.erase(0, slash + 1);

    VexINIInformation entry(ikKeyOrder);
    text::CopyToField(entry.ConfigFile, sizeof entry.ConfigFile, "Windows");
    text::CopyToField(entry.Section, sizeof entry.Section, "Internal");
    text::CopyToField(entry.Key, sizeof entry.Key, text::ToLower(moduleName));
    text::CopyToField(entry.DLLFile, sizeof entry.DLLFile, file);
    INIConfigurationInformation->Add(entry);
    entry.Kind = ikDLLOrder;
    DLLConfigurationInformation->Add(entry);
}
