// Records put into a search result by hand, as the reader makes them.
#pragma once

#include "engine/search_result.h"
#include "platform/text/text.h"

#include <cstdint>
#include <string>
#include <vector>

namespace support {

// A file record with its module references, each named as in the header
// ("name" or "name.ext"); the array sorts it.
inline void AddFileRecord(SearchResult& result, const std::string& path,
                          const std::vector<std::string>& references = {}, uint16_t flags = 0)
{
    VexFileInformation file;
    file.Flags = flags;
    text::CopyToField(file.Path, sizeof file.Path, path);
    file.SplitPath();
    if (!references.empty()) {
        file.FirstReference = static_cast<uint16_t>(result.DLLInformation->Count());
        file.ReferenceCount = static_cast<uint16_t>(references.size());
    }
    for (const std::string& name : references) {
        VexDLLsInFile reference;
        result.SetDLLName(reference, name.c_str(), static_cast<int>(name.size()));
        result.DLLInformation->Add(reference);
    }
    result.FileInformation->Add(file);
}

} // namespace support
