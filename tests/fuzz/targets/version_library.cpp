// The version library on one file: the block's size, the block whole and
// cut, and every value a caller asks for.
#include "tests/fuzz/fuzz_support.h"

#include "platform/ver/ver.h"

#include <cstdio>
#include <cstring>
#include <vector>

// Where the values' bytes go, so that reading them is not optimised away.
volatile unsigned ValueSum = 0;

namespace {

const char* const kStringNames[] = {"CompanyName", "FileDescription", "FileVersion", "InternalName",
                                    "LegalCopyright", "OriginalFilename", "ProductName", "ProductVersion"};

// Reads every value of the block; a value's bytes are touched to the last.
void QueryAll(const std::vector<uint8_t>& block)
{
    unsigned sum = 0;
    auto query = [&](const char* path) {
        void* value = nullptr;
        unsigned length = 0;
        if (VerQueryValue(block.data(), path, &value, &length) && value)
            for (unsigned i = 0; i < length; ++i)
                sum += static_cast<const uint8_t*>(value)[i];
        return std::pair(value, length);
    };
    query("\\");
    query("");
    query("\\StringFileInfo");
    const auto [translation, bytes] = query("\\VarFileInfo\\Translation");
    std::vector<std::string> tables = {"040904E4", "040904B0", "00000000"};
    for (unsigned at = 0; translation && at + 4 <= bytes && at < 16; at += 4) {
        uint16_t pair[2];
        std::memcpy(pair, static_cast<const uint8_t*>(translation) + at, 4);
        char name[9];
        std::snprintf(name, sizeof name, "%04X%04X", pair[0], pair[1]);
        tables.emplace_back(name);
    }
    for (const std::string& table : tables)
        for (const char* key : kStringNames)
            query(("\\StringFileInfo\\" + table + "\\" + key).c_str());
    ValueSum = ValueSum + sum;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::Context& context = fuzz::Context::Get();
    const std::string path = context.Put("fuzz/ver.dll", data, size);
    uint32_t handle = 1;
    const uint32_t length = GetFileVersionInfoSize(path.c_str(), &handle);
    if (length == 0)
        return 0;
    std::vector<uint8_t> block(length);
    if (GetFileVersionInfo(path.c_str(), handle, length, block.data()))
        QueryAll(block);
    // A caller's buffer shorter than the block gets a cut copy.
    const uint32_t cut = length / 2;
    std::vector<uint8_t> part(cut > 4 ? cut : 4);
    if (GetFileVersionInfo(path.c_str(), handle, static_cast<uint32_t>(part.size()), part.data()))
        QueryAll(part);
    return 0;
}
