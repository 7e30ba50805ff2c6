// The search result: its arrays made afresh, its files and configuration
// entries added under the 16-bit limits, the lookups over them by text, and
// the names of module references. Every lookup gives the first match in
// array order as a 16-bit index, 0xFFFF for none; comparisons are exact.
#include "engine/search_result.h"

#include "engine/lookups.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

constexpr uint16_t kNone = SearchResult::None;

// Positions an index can name: 0xFFFF itself means none.
template <class Array>
uint32_t Searchable(const Array* array)
{
    return array ? std::min<uint32_t>(array->Count(), kNone) : 0;
}

std::string_view FileNameOf(const VexFileInformation& file)
{
    return file.FileName();
}

template <class Array, class Field>
uint16_t FirstWith(const Array* array, std::string_view text, Field field)
{
    const uint32_t n = Searchable(array);
    for (uint32_t i = 0; i < n; ++i)
        if (field((*array)[static_cast<int32_t>(i)]) == text)
            return static_cast<uint16_t>(i);
    return kNone;
}

// The text before the first "." (all of it without one).
std::string_view BeforeDot(std::string_view text)
{
    return text.substr(0, text.find('.'));
}

// Initial limits and growth steps of the result arrays.
constexpr uint32_t kReferenceLimit = 101;
constexpr uint32_t kReferenceDelta = 25;
constexpr uint32_t kKeyLimit = 51;
constexpr uint32_t kKeyDelta = 10;
constexpr uint32_t kConfigurationLimit = 11;
constexpr uint32_t kConfigurationDelta = 10;

// The old array goes before the new one is made, as a reset always did.
template <class Array>
void Remake(std::unique_ptr<Array>& array, uint32_t limit, uint32_t delta)
{
    array.reset();
    array = std::make_unique<Array>(limit, delta);
}

} // namespace

// ---- ResultIndex ----

template <class Array, class Field>
void ResultIndex::Build(std::optional<Indexed>& index, const Array* array, Field field)
{
    if (!array)
        return;
    index.emplace();
    index->Array = array;
    index->Count = array->Count();
    const uint32_t n = Searchable(array);
    index->Firsts.reserve(n);
    for (uint32_t i = 0; i < n; ++i)
        index->Firsts.emplace(field((*array)[static_cast<int32_t>(i)]), static_cast<uint16_t>(i));
}

ResultIndex::ResultIndex(const SearchResult::FileArray* files, const SearchResult::ConfigurationArray* byKey,
                         const SearchResult::ConfigurationArray* byDLL)
{
    Build(Files, files, FileNameOf);
    Build(Keys, byKey, [](const VexINIInformation& e) { return e.KeyView(); });
    Build(DLLFiles, byDLL, [](const VexINIInformation& e) { return e.DLLFileView(); });
}

uint16_t ResultIndex::Find(const std::optional<Indexed>& index, std::string_view text)
{
    if (!index)
        return kNone;
    const auto at = index->Firsts.find(text);
    return at == index->Firsts.end() ? kNone : at->second;
}

// ---- SearchResult ----

SearchResult::SearchResult() = default;

SearchResult::~SearchResult() = default;

void SearchResult::Renew()
{
    Remake(Files, kReferenceLimit, kReferenceDelta);
    Remake(References, kReferenceLimit, kReferenceDelta);
    Remake(SortedReferences, kReferenceLimit, kReferenceDelta);
    Remake(Keys, kKeyLimit, kKeyDelta);
    Remake(ByKey, kConfigurationLimit, kConfigurationDelta);
    Remake(ByDLL, kConfigurationLimit, kConfigurationDelta);
    Full = 0;
    Processed = 0;
}

SearchResult::ReferenceArray* SearchResult::RenewSortedReferences(uint32_t limit)
{
    if (!SortedReferences)
        return nullptr;
    SortedReferences = std::make_unique<ReferenceArray>(limit, kReferenceDelta);
    return SortedReferences.get();
}

void SearchResult::RenewArray(Array which, uint32_t limit)
{
    switch (which) {
    case Array::Files: Remake(Files, limit, kReferenceDelta); break;
    case Array::References: Remake(References, limit, kReferenceDelta); break;
    case Array::SortedReferences: Remake(SortedReferences, limit, kReferenceDelta); break;
    case Array::Keys: Remake(Keys, limit, kKeyDelta); break;
    case Array::ByKey: Remake(ByKey, limit, kConfigurationDelta); break;
    case Array::ByDLL: Remake(ByDLL, limit, kConfigurationDelta); break;
    }
}

bool SearchResult::HasRoomForFile()
{
    if (Files && Files->Count() >= MaxEntries) {
        Full = 1;
        return false;
    }
    return true;
}

bool SearchResult::AddFile(VexFileInformation file, std::span<const VexDLLsInFile> references)
{
    if (!Files || !References)
        return false;
    if (!HasRoomForFile())
        return false;
    if (uint64_t(References->Count()) + references.size() > MaxEntries) {
        Full = 1;
        return false;
    }
    if (!references.empty()) {
        file.FirstReference = static_cast<uint16_t>(References->Count());
        file.ReferenceCount = static_cast<uint16_t>(references.size());
    }
    for (const VexDLLsInFile& reference : references)
        References->Add(reference);
    Files->Add(file);
    return true;
}

bool SearchResult::AddConfiguration(VexINIInformation entry)
{
    if (!ByKey || !ByDLL)
        return false;
    if (ByKey->Count() >= MaxEntries || ByDLL->Count() >= MaxEntries) {
        Full = 1;
        return false;
    }
    entry.Kind = ikKeyOrder;
    ByKey->Add(entry);
    entry.Kind = ikDLLOrder;
    ByDLL->Add(entry);
    return true;
}

// ---- lookups ----

SearchResult::LookupScope::LookupScope(SearchResult& result, unsigned arrays)
    : Result(result), Outer(result.Lookups),
      Index(std::make_unique<ResultIndex>(arrays & IndexFiles ? result.Files.get() : nullptr,
                                           arrays & IndexKeys ? result.ByKey.get() : nullptr,
                                           arrays & IndexDLLFiles ? result.ByDLL.get() : nullptr))
{
    Result.Lookups = Index.get();
}

SearchResult::LookupScope::~LookupScope()
{
    Result.Lookups = Outer;
}

SearchResult::LookupScope SearchResult::IndexLookups(unsigned arrays)
{
    return LookupScope(*this, arrays);
}

uint16_t SearchResult::FindFile(std::string_view fileName) const
{
    if (Lookups && Lookups->CoversFiles(Files.get()))
        return Lookups->File(fileName);
    return FirstWith(Files.get(), fileName, FileNameOf);
}

uint16_t SearchResult::FindConfigurationByKey(std::string_view key) const
{
    if (Lookups && Lookups->CoversKeys(ByKey.get()))
        return Lookups->Key(key);
    return FirstWith(ByKey.get(), key, [](const VexINIInformation& e) { return e.KeyView(); });
}

uint16_t SearchResult::FindConfigurationByDLL(std::string_view dllFile) const
{
    if (Lookups && Lookups->CoversDLLFiles(ByDLL.get()))
        return Lookups->DLLFile(dllFile);
    return FirstWith(ByDLL.get(), dllFile, [](const VexINIInformation& e) { return e.DLLFileView(); });
}

uint16_t SearchResult::FindFileByConfigKey(std::string_view moduleName, const TStringArray* extensions) const
{
    const string base(BeforeDot(moduleName));
    uint16_t result = kNone;
    const auto fileOfKey = [this](const string& key) {
        const uint16_t entry = FindConfigurationByKey(key);
        return entry == kNone ? kNone
                              : FindFile(std::as_const(*ByKey)[entry].DLLFileView());
    };
    result = fileOfKey(base);
    if (extensions)
        for (const string& extension : *extensions) {
            if (result != kNone)
                break;
            result = fileOfKey(base + "." + extension);
        }
    return result;
}

uint16_t SearchResult::FindFileByExecutableExtension(std::string_view name, const TStringArray* extensions) const
{
    const string base(BeforeDot(name));
    uint16_t result = kNone;
    if (extensions)
        for (const string& extension : *extensions) {
            if (result != kNone)
                break;
            result = FindFile(base + "." + extension);
        }
    return result;
}

const VexFileInformation* SearchResult::FileAt(uint32_t index) const
{
    if (!Files || index >= Files->Count())
        return nullptr;
    return &std::as_const(*Files)[static_cast<int32_t>(index)];
}

uint16_t SearchResult::FindDLLKey(std::string_view dllText) const
{
    const std::size_t dot = dllText.find('.');
    const std::string_view name = dllText.substr(0, dot);
    const uint32_t n = Searchable(Keys.get());
    const uint32_t extensions = Extensions.GetItemsInContainer();
    for (uint32_t i = 0; i < n; ++i) {
        const VexDLLsInFile& key = std::as_const(*Keys)[static_cast<int32_t>(i)];
        if (key.NameView() != name)
            continue;
        if (dot == std::string_view::npos)
            return static_cast<uint16_t>(i);
        if (key.ExtensionIndex != 255 && key.ExtensionIndex < extensions
            && Extensions[key.ExtensionIndex] == dllText.substr(dot + 1))
            return static_cast<uint16_t>(i);
    }
    return kNone;
}

string SearchResult::DLLName(const VexDLLsInFile& reference, int16_t withDefault) const
{
    string name(reference.NameView());
    const uint32_t extensions = Extensions.GetItemsInContainer();
    if (reference.ExtensionIndex != 255 && reference.ExtensionIndex < extensions)
        name += "." + Extensions[reference.ExtensionIndex];
    else if (withDefault)
        name += ".dll";
    return name;
}

void SearchResult::SetDLLName(VexDLLsInFile& reference, const char* name, int length)
{
    constexpr int kMaxName = 79;
    char copy[kMaxName + 1] = {};
    int n = 0;
    if (name)
        for (; n < length && n < kMaxName && name[n] != '\0'; ++n)
            copy[n] = text::AnsiLower(name[n]);

    const char* extension = nullptr;
    if (char* dot = std::strchr(copy, '.')) {
        *dot = '\0';
        extension = dot + 1;
    }
    std::memset(reference.Name, 0, sizeof reference.Name);
    std::memcpy(reference.Name, copy, std::min<std::size_t>(std::strlen(copy), sizeof reference.Name - 1));

    reference.ExtensionIndex = 0xFF;
    if (!extension || *extension == '\0')
        return;
    constexpr unsigned kMaxExtensions = 255;
    const int at = Extensions.Find(extension);
    if (at != TStringArray::NotFound) {
        if (at >= 0 && static_cast<unsigned>(at) < kMaxExtensions)
            reference.ExtensionIndex = static_cast<uint8_t>(at);
        return;
    }
    if (Extensions.GetItemsInContainer() < kMaxExtensions) {
        Extensions.Add(extension);
        reference.ExtensionIndex = static_cast<uint8_t>(Extensions.GetItemsInContainer() - 1);
    }
}
