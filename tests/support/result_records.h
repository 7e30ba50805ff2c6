// Records put into a search result by hand, as the reader makes them.
#pragma once

#include "engine/search_result.h"
#include "platform/text/text.h"

#include <cstdint>
#include <string>
#include <vector>

namespace support {

// A file record with its module references, each named as in the header
// ("name" or "name.ext"), added as the reader adds it; the array sorts it.
inline bool AddFileRecord(SearchResult& result, const std::string& path,
                          const std::vector<std::string>& references = {}, uint16_t flags = 0)
{
    VexFileInformation file;
    file.Flags = flags;
    text::CopyToField(file.Path, sizeof file.Path, path);
    file.SplitPath();
    std::vector<VexDLLsInFile> found;
    for (const std::string& name : references) {
        VexDLLsInFile reference;
        result.SetDLLName(reference, name.c_str(), static_cast<int>(name.size()));
        found.push_back(reference);
    }
    return result.AddFile(file, found);
}

} // namespace support
