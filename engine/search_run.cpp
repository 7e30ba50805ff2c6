// The search run: the reset of the result, the internal modules, the
// depth-first walk of the start directories with the readers, then the
// post-processing.
#include "engine/disk_search.h"
#include "engine/helpers.h"
#include "engine/progress.h"
#include "engine/search_engine.h"
#include "ids/string_ids.h"
#include "platform/win/strings.h"
#include "platform/win/message_box.h"
#include "platform/win/system.h"

#include <memory>
#include <utility>

namespace {


bool Listed(const TStringArray* list, const string& extension)
{
    if (list)
        for (const string& entry : *list)
            if (entry == extension)
                return true;
    return false;
}

// The result refuses what it cannot index any more; the walk says so and
// ends there.
void ReportResultFull()
{
    constexpr uint32_t kMax = SearchResult::MaxEntries;
    const string message = text::Format(win::LoadStringText(ids::kResultFull).c_str(), kMax, kMax, kMax);
    ShowMessage(message.c_str(), "", MB_OK, 0);
}

} // namespace

SearchEngine::SearchEngine(SearchResult& result, SearchSettings settings, SearchProgress& progress,
                           ResultView& view)
    : Result(result), Settings(std::move(settings)), Progress(progress), View(view)
{
}

void SearchEngine::ShowProgress(uint16_t textId, int32_t count)
{
    ::ShowProgress(Progress, textId, count);
}

void SearchEngine::ResetSearchData()
{
    View.ClearResult();
    // The post-processing lets them draw again once it has filled them.
    View.FileLines().Hold();
    View.DLLLines().Hold();
    Result.Renew();
}

void SearchEngine::DoSearch(TStringArray& startDirectories)
{
    ResetSearchData();
    if (const TStringArray* internal = Settings.InternalReference)
        for (unsigned i = 0; i < internal->GetItemsInContainer(); ++i)
            RecordInternalModule(string((*internal)[static_cast<int>(i)]));
    SearchDirectories(startDirectories);
    ProcessSearchData();
}

bool SearchEngine::WalkEnded() const
{
    return Progress.CancelRequested() || Result.Full;
}

void SearchEngine::SearchDirectories(TStringArray& directories)
{
    // Nothing looks at the files' order during the walk: they are put in
    // order once, after it, as the inserts one by one would have put them.
    struct Depth {
        SearchEngine& Engine;
        const bool Outermost = Engine.WalkDepth++ == 0;
        ~Depth()
        {
            --Engine.WalkDepth;
            if (Outermost && Engine.Result.FileInformation())
                Engine.Result.FileInformation()->RestoreOrder();
        }
    } depth{*this};
    if (depth.Outermost && Result.FileInformation())
        Result.FileInformation()->DeferOrder();
    // By position, with a copy of each text: the list may be a window's own.
    for (unsigned i = 0; i < directories.GetItemsInContainer() && !WalkEnded(); ++i)
        SearchDirectory(string(std::as_const(directories)[static_cast<int>(i)]));
}

void SearchEngine::SearchDirectory(const string& directory)
{
    if (WalkEnded())
        return;
    if (directory == Settings.TrashcanDir)
        return;

    // On the heap: the walk holds one per directory level.
    const auto search = std::make_unique<DiskSearch>(directory, "*.*", 1);
    for (int16_t found = search->FindFirst(); found == 0 && !WalkEnded(); found = search->FindNext()) {
        Progress.ShowStatus(search->CurrentPath);
        Progress.IdleStep();
        Progress.PumpWaitingMessages();

        const string extension = search->Extension();
        const string path = search->CurrentPath;
        if (Listed(Settings.ExecutableFiles, extension))
            ReadExecutable(path, extension);
        if (Listed(Settings.ConfigurationFiles, extension) && !Result.Full)
            ReadConfigurationFile(path);
        if (Result.Full)
            ReportResultFull();
    }
    if (!search->SubDirectories->IsEmpty())
        SearchDirectories(*search->SubDirectories);
}

void SearchEngine::RecordInternalModule(const string& moduleName)
{
    if (!Result.Exists())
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
    Result.AddConfiguration(entry);
}
