// SearchEngine: the search's work on one SearchResult — the walk of the
// start directories, the executable and configuration readers, the
// post-processing and the exception search — with the settings, progress
// and lists that the program around it gives (engine/search_host.h). It
// keeps no state of its own beyond the settings: one may be made for each
// job, or for each call.
#pragma once

#include "engine/read_refusal.h"
#include "engine/search_host.h"
#include "engine/search_result.h"
#include "platform/text/string_array.h"
#include "platform/text/text.h"

#include <cstdint>

// The kinds of exception lines (the low word of a line's item data).
constexpr uint16_t ekDuplicate = 0x0001;
constexpr uint16_t ekNotFound = 0x0002;
constexpr uint16_t ekNotReferenced = 0x0008;
constexpr uint16_t ekDefinedIn = 0x0010;
constexpr uint16_t ekUsedFor = 0x0020;
constexpr uint16_t ekIrregular = 0x0800;

// The item data of an exception line: low word the kind, high word the
// FileInformation index of the file the line is about, 0xFFFF for a line
// about a DLL name.
struct ExceptionItemData {
    uint16_t Kind = 0;
    uint16_t FileIndex = SearchResult::None;

    uint32_t Value() const { return uint32_t(FileIndex) << 16 | Kind; }
    static ExceptionItemData Of(uint32_t data)
    {
        return {static_cast<uint16_t>(data & 0xFFFF), static_cast<uint16_t>(data >> 16)};
    }
};

class SearchEngine {
public:
    SearchEngine(SearchResult& result, SearchSettings settings, SearchProgress& progress, ResultView& view);

    // ---- the search run ----------------------------------------------------------------
    // Empties the lists and makes the arrays afresh.
    void ResetSearchData();
    // The internal modules, the walk, then the post-processing.
    void DoSearch(TStringArray& startDirectories);
    void SearchDirectories(TStringArray& directories);
    void SearchDirectory(const string& directory);
    void RecordInternalModule(const string& moduleName);

    // ---- the readers -------------------------------------------------------------------
    // Each says why it passed over the file or stopped short in it; the
    // walk goes on whatever they say.
    ReadRefusal ReadExecutable(const string& path, const string& extension);
    ReadRefusal ReadConfigurationFile(const string& path);

    // ---- after the walk ----------------------------------------------------------------
    void ProcessSearchData();
    // Its phases, in order, and the lists' update after them.
    void MarkFiles();
    void CopyReferences();
    void SortReferences();
    void LinkReferences();
    void FinalizeFiles();
    void ShowProcessedLists();
    void SearchExceptions();

    // A progress text with its count in the status line, then the waiting
    // messages.
    void ShowProgress(uint16_t textId, int32_t count);

    SearchResult& Result;
    const SearchSettings Settings;
    SearchProgress& Progress;
    ResultView& View;

private:
    // A cancel, or a result that holds no more, ends the walk.
    bool WalkEnded() const;

    // How deep SearchDirectories is nested: the outermost call puts the
    // files in order once, when the walk below it is done.
    int WalkDepth = 0;
};
