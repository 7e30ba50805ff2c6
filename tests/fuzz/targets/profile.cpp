// The profile functions on one INI file: its sections, each section's keys,
// each key as a text and as a number, then a write and the value read back.
#include "tests/fuzz/fuzz_support.h"

#include "platform/profile/profile.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// The NUL-separated list GetPrivateProfileString gives for a null key or section.
std::vector<std::string> List(const char* section, const char* file)
{
    std::vector<char> buffer(4096);
    const int n = GetPrivateProfileString(section, nullptr, "", buffer.data(), static_cast<int>(buffer.size()), file);
    std::vector<std::string> names;
    for (int at = 0; at < n;) {
        std::string name(buffer.data() + at);
        at += static_cast<int>(name.size()) + 1;
        names.push_back(std::move(name));
    }
    return names;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::Context& context = fuzz::Context::Get();
    const std::string path = context.Put("fuzz/f.ini", data, size);
    const char* file = path.c_str();
    char small[8];
    GetPrivateProfileString(nullptr, nullptr, "", small, sizeof small, file);
    const std::vector<std::string> sections = List(nullptr, file);
    for (size_t s = 0; s < sections.size() && s < 64; ++s) {
        const std::vector<std::string> keys = List(sections[s].c_str(), file);
        for (size_t k = 0; k < keys.size() && k < 64; ++k) {
            char value[256];
            GetPrivateProfileString(sections[s].c_str(), keys[k].c_str(), "-", value, sizeof value, file);
            GetPrivateProfileString(sections[s].c_str(), keys[k].c_str(), "-", small, sizeof small, file);
            GetPrivateProfileInt(sections[s].c_str(), keys[k].c_str(), 7, file);
        }
    }
    // A setting written into the damaged file is read back as written.
    if (WritePrivateProfileString("Quelbin", "StartDir", "c:\\win", file)
        && profile::ReadString("Quelbin", "StartDir", "", path) != "c:\\win")
        std::abort();
    return 0;
}
