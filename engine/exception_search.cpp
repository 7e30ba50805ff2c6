// The exception search: the exceptions list's lines, each with its
// ExceptionItemData, from the marks of a processed result.
#include "engine/search_engine.h"
#include "ids/string_ids.h"
#include "platform/win/strings.h"

#include <string_view>
#include <utility>

namespace {

constexpr uint16_t kDLLLine = SearchResult::None;

void ShowStatus(SearchProgress& progress, uint16_t textId)
{
    progress.ShowStatus(win::LoadStringText(textId));
    progress.PumpWaitingMessages();
}

// The configuration entry an index names, or null for -1 and for any
// index outside the array.
const VexINIInformation* EntryAt(const SearchResult::ConfigurationArray* entries, int16_t index)
{
    if (!entries || index < 0 || static_cast<uint32_t>(index) >= entries->Count())
        return nullptr;
    return &(*entries)[index];
}

// One of the two configuration lines, whatever the record texts hold.
string ConfigurationLine(uint16_t textId, std::string_view a, std::string_view b, std::string_view c,
                         std::string_view d)
{
    // The views need not end in a NUL, so each is copied to a string for the format; the copies
    // last until the call returns.
    return text::Format(win::LoadStringText(textId).c_str(), string(a).c_str(), string(b).c_str(),
                        string(c).c_str(), string(d).c_str());
}

} // namespace

void SearchEngine::SearchExceptions()
{
    // Only a result whose files the post-processing has marked (and so the
    // file list shows).
    if (!Result.Exists() || !Result.Processed)
        return;
    const ExceptionKinds& kinds = Settings.Exceptions;
    ShowStatus(Progress, ids::kSearchingExceptions);

    ResultLines& list = View.ExceptionLines();
    list.Clear();
    list.Hold();
    // A line with its kind and file as its item data.
    const auto add = [&list](const string& line, uint16_t kind, uint16_t fileIndex) {
        list.Add(line, ExceptionItemData{kind, fileIndex}.Value());
    };

    // The files: a run of equal names is looked at through its first file,
    // but each of them may be irregular.
    const auto& files = *Result.FileInformation();
    const uint32_t fileCount = files.Count() < kDLLLine ? files.Count() : kDLLLine;
    string previous;
    for (uint32_t i = 0; i < fileCount && !Progress.CancelRequested(); ++i) {
        const VexFileInformation& file = files[static_cast<int32_t>(i)];
        const auto index = static_cast<uint16_t>(i);
        const string name = file.FileName();
        if (kinds.Irregularities && (file.Flags & ffIrregular))
            add(name, ekIrregular, index);
        if (name == previous)
            continue;
        previous = name;
        if (kinds.Duplicate && (file.Flags & ffDuplicate))
            add(name, ekDuplicate, index);
        if (kinds.FoundNotRef && (file.Flags & ffNotReferenced)) {
            add(name, ekNotReferenced, index);
            continue;
        }
        if (kinds.Configuration && (file.Flags & ffConfigDefined))
            if (const VexINIInformation* entry = EntryAt(Result.DLLConfigurationInformation(), file.ConfigIndex))
                add(ConfigurationLine(ids::kDefinedInLine, name, entry->ConfigFileView(), entry->SectionView(),
                                            entry->KeyView()),
                          ekDefinedIn, index);
    }

    // The DLL names.
    const auto* const keys = Result.DLLKeyInformation();
    const uint32_t keyCount = keys ? keys->Count() : 0;
    for (uint32_t l = 0; l < keyCount && !Progress.CancelRequested(); ++l) {
        const VexDLLsInFile& key = (*keys)[static_cast<int32_t>(l)];
        if (kinds.RefNotFound && !(key.Flags & (rfFileFound | rfConfigDefined))) {
            add(string(key.NameView()) + ".dll", ekNotFound, kDLLLine);
            continue;
        }
        if (!kinds.Configuration || !(key.Flags & rfConfigDefined))
            continue;
        const VexINIInformation* entry = EntryAt(Result.INIConfigurationInformation(), key.ConfigIndex);
        if (!entry || entry->DLLFileView() == entry->KeyView())
            continue;
        add(ConfigurationLine(ids::kDefinedInLine, key.NameView(), entry->ConfigFileView(), entry->SectionView(),
                                    entry->DLLFileView()),
                  ekDefinedIn, kDLLLine);
        add(ConfigurationLine(ids::kUsedForLine, entry->DLLFileView(), entry->KeyView(), entry->ConfigFileView(),
                                    entry->SectionView()),
                  ekUsedFor, kDLLLine);
    }

    list.Show();
    ShowStatus(Progress, ids::kExceptionSearchCompleted);
}
