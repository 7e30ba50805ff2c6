// ResultIndex: the first position of each file name, configuration key or
// configuration DLL in the result arrays, built once for a run of lookups
// (SearchResult::IndexLookups). It answers exactly as the linear scans do
// (the first match in array order) without scanning; it holds views into
// the arrays, which must not change while it lives. An array not given is
// not indexed.
#pragma once

#include "engine/records.h"
#include "engine/search_result.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <unordered_map>

class ResultIndex {
public:
    ResultIndex(const SearchResult::FileArray* files, const SearchResult::ConfigurationArray* byKey,
                const SearchResult::ConfigurationArray* byDLL);

    // Whether each index stands for this array as it is: the same array
    // with the same count as when it was built.
    bool CoversFiles(const SearchResult::FileArray* a) const { return Covers(Files, a); }
    bool CoversKeys(const SearchResult::ConfigurationArray* a) const { return Covers(Keys, a); }
    bool CoversDLLFiles(const SearchResult::ConfigurationArray* a) const { return Covers(DLLFiles, a); }

    uint16_t File(std::string_view fileName) const { return Find(Files, fileName); }
    uint16_t Key(std::string_view key) const { return Find(Keys, key); }
    uint16_t DLLFile(std::string_view dllFile) const { return Find(DLLFiles, dllFile); }

private:
    using Map = std::unordered_map<std::string_view, uint16_t>;
    struct Indexed {
        // Spelt out: clang cannot make the implicit one of a nested class
        // with member initialisers before the enclosing class is complete.
        Indexed() {}
        const void* Array = nullptr;
        uint32_t Count = 0;
        Map Firsts;
    };
    template <class Array>
    static bool Covers(const std::optional<Indexed>& index, const Array* array)
    {
        return index && array && index->Array == array && index->Count == array->Count();
    }
    static uint16_t Find(const std::optional<Indexed>& index, std::string_view text);
    template <class Array, class Field>
    static void Build(std::optional<Indexed>& index, const Array* array, Field field);

    std::optional<Indexed> Files;
    std::optional<Indexed> Keys;
    std::optional<Indexed> DLLFiles;
};
