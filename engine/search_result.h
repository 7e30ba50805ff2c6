// SearchResult: the result of a search. It owns the six result arrays, the
// module-name extensions that their references point into and the result's
// flags, and answers the lookups over them. The main window owns one; the
// walk and the readers, the post-processing and the exception search
// (SearchEngine) fill it, and so will the search files; the windows, the
// reports and the trashcan read it.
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
#include <string_view>

class ResultIndex;

class SearchResult {
public:
    // What a lookup gives for no match; indexes are 16-bit.
    static constexpr uint16_t None = 0xFFFF;

    // No arrays until the first reset (or the first search file read).
    SearchResult();
    ~SearchResult();
    SearchResult(const SearchResult&) = delete;
    SearchResult& operator=(const SearchResult&) = delete;

    TSHugeArrayAsVector<VexFileInformation>* FileInformation = nullptr;
    THugeArrayAsVector<VexDLLsInFile>* DLLInformation = nullptr;
    // The references by name: filled only by the post-processing (a sorted
    // copy of DLLInformation) and by a packed load, which inserts in order
    // into a sorted array and keeps its elements here.
    THugeArrayAsVector<VexDLLsInFile>* SortedDLLInformation = nullptr;
    TSHugeArrayAsVector<VexDLLsInFile>* DLLKeyInformation = nullptr;
    TSHugeArrayAsVector<VexINIInformation>* INIConfigurationInformation = nullptr;
    TSHugeArrayAsVector<VexINIInformation>* DLLConfigurationInformation = nullptr;
    // The extensions met in module names; a reference's ExtensionIndex
    // points here. Never emptied: it lives as long as the result.
    TStringArray* ExtensionList = nullptr;

    // Set when a reader has refused a file or an entry because the result
    // holds as many as 16-bit indexes can name; cleared by a reset.
    int16_t Full = 0;

    // While the post-processing runs: first positions by text, so that the
    // three plain lookups answer without a scan.
    const ResultIndex* Lookups = nullptr;

    // A file has been found or read: the arrays exist.
    bool Exists() const { return FileInformation != nullptr; }

    // The six arrays made afresh and empty, Full cleared; ExtensionList kept.
    void Renew();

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

    // Name, "." and its extension; without one, ".dll" when withDefault.
    string DLLName(const VexDLLsInFile& reference, int16_t withDefault) const;
    // A module name of the file into the reference's name and extension,
    // lower case; a new extension goes into ExtensionList.
    void SetDLLName(VexDLLsInFile& reference, const char* name, int length);
};
