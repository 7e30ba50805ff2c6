// Lookups over the result arrays by text, and the display text of a
// module reference. Every lookup gives the first match in array order as a
// 16-bit index, 0xFFFF for none; comparisons are exact.
#include "engine/lookups.h"

#include "app/application.h"
#include "app/main_window.h"

#include <algorithm>
#include <utility>

namespace {

// Each window lookup by text asks the ResultIndex held in Lookups when it covers the array in
// question, and otherwise scans that array, with the same answer. The lookups by configuration key
// and by executable extension build candidate names from the text before the first dot and chain
// these basic finds until one hits. Module references store their extension as a position in
// ExtensionList, so matching and displaying them resolves that position first.
constexpr uint16_t kNone = ResultIndex::None;

// Positions an index can name: 0xFFFF itself means none.
template <class Array>
uint32_t Searchable(const Array* array)
{
    // A null array counts as empty, so callers need no check of their own. With 70000 elements the
    // limit is 65535, so the last position searched is 65534.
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

} // namespace

// ---- ResultIndex ----

template <class Array, class Field>
void ResultIndex::Build(std::optional<Indexed>& index, const Array* array, Field field)
{
    // The optional stays empty here, which makes Covers false and sends the window's lookups to
    // the scan.
    if (!array)
        return;
    index.emplace();
    index->Array = array;
    // The full count is kept, not the capped one, because Covers compares it with the array's own
    // Count().
    index->Count = array->Count();
    const uint32_t n = Searchable(array);
    index->Firsts.reserve(n);
    // emplace leaves an existing entry alone, so a text at positions 2 and 5 keeps 2, as a scan
    // would find.
    for (uint32_t i = 0; i < n; ++i)
        index->Firsts.emplace(field((*array)[static_cast<int32_t>(i)]), static_cast<uint16_t>(i));
}

ResultIndex::ResultIndex(const TSHugeArrayAsVector<VexFileInformation>* files,
                         const TSHugeArrayAsVector<VexINIInformation>* byKey,
                         const TSHugeArrayAsVector<VexINIInformation>* byDLL)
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

// ---- quelbinWindow ----

uint16_t quelbinWindow::FindFile(std::string_view fileName) const
{
    // An index built for another array, or before this one changed its count, is passed over.
    if (Lookups && Lookups->CoversFiles(FileInformation))
        return Lookups->File(fileName);
    return FirstWith(FileInformation, fileName, FileNameOf);
}

uint16_t quelbinWindow::FindConfigurationByKey(std::string_view key) const
{
    if (Lookups && Lookups->CoversKeys(INIConfigurationInformation))
        return Lookups->Key(key);
    return FirstWith(INIConfigurationInformation, key, [](const VexINIInformation& e) { return e.KeyView(); });
}

uint16_t quelbinWindow::FindConfigurationByDLL(std::string_view dllFile) const
{
    if (Lookups && Lookups->CoversDLLFiles(DLLConfigurationInformation))
        return Lookups->DLLFile(dllFile);
    return FirstWith(DLLConfigurationInformation, dllFile,
                     [](const VexINIInformation& e) { return e.DLLFileView(); });
}

// An extension in moduleName is dropped: "abc.x" tries the key "abc", then "abc." with each
// configured extension. A key whose DLL file is not among the files counts as a miss too, and the
// search goes on.
uint16_t quelbinWindow::FindFileByConfigKey(std::string_view moduleName) const
{
    const string base(BeforeDot(moduleName));
    uint16_t result = kNone;
    const auto fileOfKey = [this](const string& key) {
        const uint16_t entry = FindConfigurationByKey(key);
        // An entry other than kNone can only come from a non-null array, so the dereference needs
        // no check.
        return entry == kNone ? kNone
                              : FindFile((*INIConfigurationInformation)[entry].DLLFileView());
    };
    result = fileOfKey(base);
    if (const TStringArray* extensions = App().ExtensionsInConfig)
        for (const string& extension : *extensions) {
            if (result != kNone)
                break;
            result = fileOfKey(base + "." + extension);
        }
    return result;
}

// The bare name is never tried, and the order of the extension list decides which file wins.
uint16_t quelbinWindow::FindFileByExecutableExtension(std::string_view name) const
{
    const string base(BeforeDot(name));
    uint16_t result = kNone;
    if (const TStringArray* extensions = App().ExecutableFiles)
        for (const string& extension : *extensions) {
            if (result != kNone)
                break;
            result = FindFile(base + "." + extension);
        }
    return result;
}

uint16_t quelbinWindow::FindDLLKey(std::string_view dllText) const
{
    const std::size_t dot = dllText.find('.');
    const std::string_view name = dllText.substr(0, dot);
    const uint32_t n = Searchable(DLLKeyInformation);
    const uint32_t extensions = ExtensionList ? ExtensionList->GetItemsInContainer() : 0;
    for (uint32_t i = 0; i < n; ++i) {
        const VexDLLsInFile& key = (*DLLKeyInformation)[static_cast<int32_t>(i)];
        if (key.NameView() != name)
            continue;
        // Text without a dot takes the first key of that name, whatever its extension. Returning
        // here also keeps npos out of the dot + 1 below.
        if (dot == std::string_view::npos)
            return static_cast<uint16_t>(i);
        // A key with no usable extension position is skipped, so dotted text never matches it.
        if (key.ExtensionIndex != 255 && key.ExtensionIndex < extensions
            && std::as_const(*ExtensionList)[key.ExtensionIndex] == dllText.substr(dot + 1))
            return static_cast<uint16_t>(i);
    }
    return kNone;
}

// With ExtensionList holding "exe" and "drv", name "abc" and position 1 give "abc.drv". Position
// 255, or one past the list, gives "abc.dll" when withDefault is nonzero and plain "abc" when it
// is 0.
string quelbinWindow::DLLName(const VexDLLsInFile& reference, int16_t withDefault) const
{
    string name(reference.NameView());
    const uint32_t extensions = ExtensionList ? ExtensionList->GetItemsInContainer() : 0;
    if (reference.ExtensionIndex != 255 && reference.ExtensionIndex < extensions)
        name += "." + std::as_const(*ExtensionList)[reference.ExtensionIndex];
    else if (withDefault)
        name += ".dll";
    return name;
}
