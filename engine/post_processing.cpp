// The post-processing after a walk or a text load: marks of the files,
// the sorted copy of the references, their links to files and
// configuration keys, the file and DLL lists, then the exception search.
#include "engine/helpers.h"
#include "engine/progress.h"
#include "engine/search_engine.h"
#include "ids/string_ids.h"
#include "platform/win/message_box.h"
#include "platform/win/strings.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <utility>
#include <vector>

namespace {

constexpr uint16_t kNone = SearchResult::None;

// An index as a ConfigIndex: one that an i16 cannot hold is as good as none
// to a reader of the field.
int16_t AsConfigIndex(uint16_t index)
{
    return index <= 0x7FFF ? static_cast<int16_t>(index) : int16_t(-1);
}

int32_t CountOf(uint32_t n)
{
    return n > 0x7FFFFFFFu ? 0x7FFFFFFF : static_cast<int32_t>(n);
}

// The order of a reference as one comparison of two words: the name's
// bytes up to its NUL (zero after it, so a shorter name comes first, as in
// the records' less-than), then the file index. Position says where the
// reference came from.
struct SortKey {
    uint64_t Name;         // bytes 0 to 7, the first in the high byte
    uint32_t Rest;         // byte 8, then the file index
    uint32_t Position;

    bool operator<(const SortKey& other) const
    {
        return Name != other.Name ? Name < other.Name : Rest < other.Rest;
    }
};

SortKey KeyOf(const VexDLLsInFile& reference, uint32_t position)
{
    const std::string_view name = reference.NameView();
    uint64_t high = 0;
    for (std::size_t i = 0; i < 8; ++i)
        high = high << 8 | (i < name.size() ? static_cast<uint8_t>(name[i]) : 0u);
    const uint32_t ninth = name.size() > 8 ? static_cast<uint8_t>(name[8]) : 0u;
    return {high, ninth << 16 | reference.FileIndex, position};
}

// The shell sort, showing each gap as it begins. Each pass ends at the
// last swap of the one before; positions are signed, so a limit below zero
// ends the passes of a gap. The keys compare exactly as the references do:
// the same swaps, the same order of equal references.
template <class ShowGap>
void ShellSort(SortKey* key, int32_t n, ShowGap showGap)
{
    for (int32_t gap = n / 2; gap > 0; gap /= 2) {
        showGap(gap);
        int32_t limit = n - gap;
        int32_t last = 0;
        do {
            last = 0;
            for (int32_t j = 1; j <= limit; ++j) {
                if (key[j - 1 + gap] < key[j - 1]) {
                    std::swap(key[j - 1 + gap], key[j - 1]);
                    last = j;
                }
            }
            limit = last - gap;
        } while (last != 0);
    }
}

} // namespace

void SearchEngine::ProcessSearchData()
{
    if (!Result.Exists())
        return;
    MarkFiles();
    CopyReferences();
    SortReferences();
    LinkReferences();
    FinalizeFiles();
    ShowProcessedLists();
    SearchExceptions();
}

// Phase 1: the files' marks of their own names, the file list's lines and
// the references' file indexes.
void SearchEngine::MarkFiles()
{
    if (!Result.Exists())
        return;
    auto& files = *Result.FileInformation();
    auto& dlls = *Result.DLLInformation();
    const uint32_t references = dlls.Count();
    ResultLines& fileLines = View.FileLines();
    bool listFull = false;
    string previous;
    ProgressLoop loop(Progress, ids::kProcessingFiles, CountOf(files.Count()));
    while (loop.Next()) {
        const int32_t i = loop.Index();
        VexFileInformation& file = files[i];
        file.Flags &= 0xFF00;
        Result.Processed = 1;
        const std::string_view name = file.FileName();

        if (!listFull) {
            const char line[2] = {name.empty() ? '\0' : name[0], '\0'};
            if (fileLines.Add(line, 0) < 0) {
                listFull = true;
                const string message =
                    text::Format(win::LoadStringText(ids::kFileListFull).c_str(), fileLines.Count());
                ShowMessage(message.c_str(), "", MB_OK, 0);
            }
        }

        const std::size_t dot = name.find('.');
        if (dot != std::string_view::npos && name.substr(dot) != ".dll")
            file.Flags |= ffReferenced;

        // A stored search may name references past the array: those are not.
        const uint16_t fileIndex = i < kNone ? static_cast<uint16_t>(i) : kNone;
        for (uint32_t k = 0; k < file.ReferenceCount; ++k) {
            const uint32_t at = uint32_t(file.FirstReference) + k;
            if (at >= references)
                break;
            dlls[static_cast<int32_t>(at)].FileIndex = fileIndex;
        }

        if (name == previous) {
            file.Flags |= ffDuplicate;
            if (i > 0)
                files[i - 1].Flags |= ffDuplicate;
        }
        previous = name;
    }
}

// Phase 2: a fresh unsorted copy of the references in place of the sorted
// ones.
void SearchEngine::CopyReferences()
{
    if (!Result.Exists())
        return;
    const auto& references = *Result.DLLInformation();
    const uint32_t n = references.Count();
    SearchResult::ReferenceArray& copy = *Result.RenewSortedReferences(n + 1);
    ProgressLoop loop(Progress, ids::kDuplicatingDLLs, CountOf(n));
    while (loop.Next())
        copy.Add(references[loop.Index()]);
}

// Phase 3: the shell sort by (Name, FileIndex). Equal references (same
// name, same file) may still differ in what the order ignores, such as an
// extension or the bytes a stored search kept after a name, and only the
// shell sort's own swaps put those in the order a result has. So the keys
// are sorted first; when every run of equal keys turns out to be of
// identical records, any sort leaves the same bytes, and that order is
// taken. Otherwise the shell sort runs. Either way each gap shows its text.
void SearchEngine::SortReferences()
{
    if (!Result.Exists())
        return;
    auto& sorted = *Result.SortedDLLInformation();
    const int32_t n = CountOf(sorted.Count());
    if (n < 2)
        return;
    VexDLLsInFile* const element = &sorted[0];
    std::vector<SortKey> keys(static_cast<std::size_t>(n));
    const auto takeKeys = [&] {
        for (int32_t i = 0; i < n; ++i)
            keys[static_cast<std::size_t>(i)] = KeyOf(element[i], static_cast<uint32_t>(i));
    };
    const int32_t firstGap = n / 2;
    ShowProgress(ids::kSortingDLLs, firstGap);
    takeKeys();
    std::sort(keys.begin(), keys.end());
    bool anyOrderWorks = true;
    for (std::size_t i = 1; i < keys.size() && anyOrderWorks; ++i)
        if (!(keys[i - 1] < keys[i]))
            anyOrderWorks = std::memcmp(&element[keys[i - 1].Position], &element[keys[i].Position],
                                        sizeof(VexDLLsInFile)) == 0;
    if (anyOrderWorks) {
        for (int32_t gap = firstGap / 2; gap > 0; gap /= 2)
            ShowProgress(ids::kSortingDLLs, gap);
    } else {
        takeKeys();
        ShellSort(keys.data(), n, [&](int32_t gap) {
            if (gap != firstGap)
                ShowProgress(ids::kSortingDLLs, gap);
        });
    }

    const std::vector<VexDLLsInFile> unsorted(element, element + n);
    for (int32_t i = 0; i < n; ++i)
        element[i] = unsorted[keys[static_cast<std::size_t>(i)].Position];
}

// Phase 4: each distinct DLL text of the sorted references is linked to
// the files of its name and to the configuration key that defines it, and
// becomes a key and a line of the DLL list.
void SearchEngine::LinkReferences()
{
    if (!Result.Exists())
        return;
    const auto lookups = Result.IndexLookups(SearchResult::IndexFiles | SearchResult::IndexKeys);
    auto& files = *Result.FileInformation();
    auto& sorted = *Result.SortedDLLInformation();
    const TStringArray* extensions = Settings.ExtensionsInConfig;
    ResultLines& dllLines = View.DLLLines();
    string previous;
    ProgressLoop loop(Progress, ids::kLinkingDLLs, CountOf(sorted.Count()));
    while (loop.Next()) {
        VexDLLsInFile& reference = sorted[loop.Index()];
        const string dllText = Result.DLLName(reference, 1);
        if (dllText == previous)
            continue;
        previous = dllText;
        const string name(reference.NameView());

        string found = dllText;
        uint16_t file = Result.FindFile(found);
        if (file == kNone && extensions)
            for (const string& extension : *extensions) {
                found = name + "." + extension;
                if ((file = Result.FindFile(found)) != kNone)
                    break;
            }
        if (file != kNone)
            for (uint32_t k = file; k < files.Count() && found == files[static_cast<int32_t>(k)].FileName(); ++k) {
                files[static_cast<int32_t>(k)].Flags |= ffReferenced;
                reference.Flags |= rfFileFound;
            }

        uint16_t config = Result.FindConfigurationByKey(name);
        if (config == kNone && extensions)
            for (const string& extension : *extensions)
                if ((config = Result.FindConfigurationByKey(name + "." + extension)) != kNone)
                    break;
        reference.ConfigIndex = config == kNone ? int16_t(-1) : AsConfigIndex(config);
        if (config != kNone)
            reference.Flags |= rfConfigDefined;

        dllLines.Add(Result.DLLName(reference, 0), 0);
        Result.DLLKeyInformation()->Add(reference);
    }
}

// Phase 5: the files nothing referenced are either named by a
// configuration entry or not referenced at all.
void SearchEngine::FinalizeFiles()
{
    if (!Result.Exists())
        return;
    const auto lookups = Result.IndexLookups(SearchResult::IndexDLLFiles);
    auto& files = *Result.FileInformation();
    ProgressLoop loop(Progress, ids::kFinalizingReferences, CountOf(files.Count()));
    while (loop.Next()) {
        VexFileInformation& file = files[loop.Index()];
        if (file.Flags & ffReferenced) {
            file.ConfigIndex = -1;
            continue;
        }
        const uint16_t config = Result.FindConfigurationByDLL(file.FileName());
        if (config != kNone) {
            file.ConfigIndex = AsConfigIndex(config);
            file.Flags |= ffReferenced | ffConfigDefined;
        } else {
            file.ConfigIndex = -1;
            file.Flags |= ffNotReferenced;
        }
    }
}

void SearchEngine::ShowProcessedLists()
{
    View.FileLines().Show();
    View.DLLLines().Show();
}
