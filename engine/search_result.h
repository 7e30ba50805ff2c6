// SearchResult: the result of a search. It owns the six result arrays, the
// module-name extensions that their references point into and the result's
// flags, keeps the result's rules (a file goes in with its references, a
// configuration entry into both configuration arrays, and neither past what
// 16-bit indexes can name) and answers the lookups over them. The main
// window owns one; the walk and the readers, the post-processing and the
// exception search (SearchEngine) fill it, and so will the search files;
// the windows, the reports and the trashcan read it.
//
// The engine stands apart from the user interface: engine/ includes only
// the platform pieces below the framework (text, dos, image, ver, profile,
// win) and gets all else through engine/search_host.h. The search files
// (searchfile/) and the trashcan's file work (trashcan/) build on the
// result and the platform in the same way; the windows (app/, dialogs/,
// print/, tipbars/) are one library above them all.
#pragma once

#include "engine/huge_array.h"
#include "engine/records.h"
#include "platform/text/string_array.h"
#include "platform/text/text.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

class ResultIndex;

class SearchResult {
public:
    // What a lookup gives for no match; indexes are 16-bit.
    static constexpr uint16_t None = 0xFFFF;
    // Files, references and configuration entries the result can hold: one
    // more could not be named by an index.
    static constexpr uint32_t MaxEntries = None;

    using FileArray = TSHugeArrayAsVector<VexFileInformation>;
    using ReferenceArray = THugeArrayAsVector<VexDLLsInFile>;
    using KeyArray = TSHugeArrayAsVector<VexDLLsInFile>;
    using ConfigurationArray = TSHugeArrayAsVector<VexINIInformation>;

    // No arrays until the first reset (or the first search file read).
    SearchResult();
    ~SearchResult();
    SearchResult(const SearchResult&) = delete;
    SearchResult& operator=(const SearchResult&) = delete;

    // ---- the arrays: null until the first Renew ------------------------------------------
    FileArray* FileInformation() { return Files.get(); }
    const FileArray* FileInformation() const { return Files.get(); }
    ReferenceArray* DLLInformation() { return References.get(); }
    const ReferenceArray* DLLInformation() const { return References.get(); }
    // The references by name: the post-processing's sorted copy of
    // DLLInformation (empty after a reset).
    ReferenceArray* SortedDLLInformation() { return SortedReferences.get(); }
    const ReferenceArray* SortedDLLInformation() const { return SortedReferences.get(); }
    KeyArray* DLLKeyInformation() { return Keys.get(); }
    const KeyArray* DLLKeyInformation() const { return Keys.get(); }
    ConfigurationArray* INIConfigurationInformation() { return ByKey.get(); }
    const ConfigurationArray* INIConfigurationInformation() const { return ByKey.get(); }
    ConfigurationArray* DLLConfigurationInformation() { return ByDLL.get(); }
    const ConfigurationArray* DLLConfigurationInformation() const { return ByDLL.get(); }
    // The extensions met in module names; a reference's ExtensionIndex
    // points here. Never emptied: it lives as long as the result.
    TStringArray& ExtensionList() { return Extensions; }
    const TStringArray& ExtensionList() const { return Extensions; }

    // A file has been found or read: the arrays exist.
    bool Exists() const { return Files != nullptr; }

    // Set when a file or an entry has been refused because the result holds
    // as many as 16-bit indexes can name; cleared by a reset.
    int16_t Full = 0;

    // Set once the post-processing has marked a file of this result (a
    // packed search file brings its files marked): the file list then shows
    // the result's files, and the exception search looks at them. Cleared by
    // a reset; the window clears it when it empties its lists.
    int16_t Processed = 0;

    // The six arrays made afresh and empty, Full and Processed cleared;
    // ExtensionList kept.
    void Renew();

    // The sorted copy of the references made afresh and empty, with room
    // for limit of them, in place of the last one; whoever fills it puts it
    // in order. Null before the first Renew.
    ReferenceArray* RenewSortedReferences(uint32_t limit);

    // The six arrays by name, for work that goes over them one by one.
    enum class Array { Files, References, SortedReferences, Keys, ByKey, ByDLL };
    // One array made afresh and empty with room for limit elements and its
    // usual growth step, in place of the last one: a stored search's array
    // sized for its whole count, so it never grows while it is read. The
    // others stay as they are.
    void RenewArray(Array which, uint32_t limit);

    // ---- adding under the 16-bit limits ---------------------------------------------------
    // Whether one more file fits; when not, Full is set. The reader asks
    // before it opens a file.
    bool HasRoomForFile();
    // The file with its module references, whole or not at all: when the
    // files or the references would outgrow their indexes, Full is set and
    // nothing is added. The references are appended to DLLInformation and
    // the file, pointing at them, goes into FileInformation in order.
    bool AddFile(VexFileInformation file, std::span<const VexDLLsInFile> references);
    // One configuration entry, into both configuration arrays with the kind
    // of each; false, and Full set, when either holds all an index can name.
    bool AddConfiguration(VexINIInformation entry);

    // The file record at index, read without growing the array; null for an
    // index it does not hold (one from a damaged search file or list line).
    const VexFileInformation* FileAt(uint32_t index) const;

    // ---- lookups: the first match in array order, or None --------------------------------
    uint16_t FindFile(std::string_view fileName) const;
    uint16_t FindConfigurationByKey(std::string_view key) const;
    uint16_t FindConfigurationByDLL(std::string_view dllFile) const;
    // The file of the configuration key of the name before its dot, else of
    // that name with each of extensionsInConfig in turn.
    uint16_t FindFileByConfigKey(std::string_view moduleName, const TStringArray* extensionsInConfig) const;
    // The file of the name before its dot with each of executableFiles.
    uint16_t FindFileByExecutableExtension(std::string_view name, const TStringArray* executableFiles) const;
    uint16_t FindDLLKey(std::string_view dllText) const;

    // The arrays a run of lookups may have indexed.
    enum LookupArrays : unsigned {
        IndexFiles = 1,
        IndexKeys = 2,
        IndexDLLFiles = 4,
    };

    // While it lives, FindFile, FindConfigurationByKey and
    // FindConfigurationByDLL answer from an index of the arrays asked for,
    // as long as those arrays stay as they were when it was made; the
    // arrays must not be renewed under it. The index is dropped with it.
    class LookupScope {
    public:
        ~LookupScope();
        LookupScope(const LookupScope&) = delete;
        LookupScope& operator=(const LookupScope&) = delete;

    private:
        friend class SearchResult;
        LookupScope(SearchResult& result, unsigned arrays);

        SearchResult& Result;
        const ResultIndex* Outer;
        std::unique_ptr<ResultIndex> Index;
    };
    [[nodiscard]] LookupScope IndexLookups(unsigned arrays);

    // Name, "." and its extension; without one, ".dll" when withDefault.
    string DLLName(const VexDLLsInFile& reference, int16_t withDefault) const;
    // A module name of the file into the reference's name and extension,
    // lower case; a new extension goes into ExtensionList.
    void SetDLLName(VexDLLsInFile& reference, const char* name, int length);

private:
    std::unique_ptr<FileArray> Files;
    std::unique_ptr<ReferenceArray> References;
    std::unique_ptr<ReferenceArray> SortedReferences;
    std::unique_ptr<KeyArray> Keys;
    std::unique_ptr<ConfigurationArray> ByKey;
    std::unique_ptr<ConfigurationArray> ByDLL;
    TStringArray Extensions{5, 0, 1};
    // The index of the innermost LookupScope, or null.
    const ResultIndex* Lookups = nullptr;
};
