// Shared helpers of the version-library tests: files of each format that
// carry a version block, and VerQueryValue answers as plain values.
#pragma once

#include "platform/ver/ver.h"
#include "tests/fixtures/exe_builder.h"

#include <cctype>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace vertest {

enum class Format { Ne, Pe32, Pe32Plus };

inline const char* NameOf(Format f)
{
    switch (f) {
    case Format::Ne: return "NE";
    case Format::Pe32: return "PE32";
    case Format::Pe32Plus: return "PE32+";
    }
    return "?";
}

inline constexpr Format kAllFormats[] = {Format::Ne, Format::Pe32, Format::Pe32Plus};

inline fixtures::PeKind PeKindOf(Format f)
{
    return f == Format::Pe32Plus ? fixtures::PeKind::Pe32Plus : fixtures::PeKind::Pe32;
}

// A file of `format` whose only version resource is `info` (U.S. English
// in a PE file). versionEnd (when given) receives the file offset just past
// the stored block.
inline fixtures::Bytes FileWithVersion(Format format, const fixtures::VersionInfo& info,
                                       size_t* versionEnd = nullptr)
{
    if (format == Format::Ne) {
        fixtures::NeLayout layout;
        fixtures::Bytes file =
            fixtures::NeBuilder().AddModuleReference("KERNEL").AddResource(6, 1, fixtures::Bytes(20, 'x'))
                .SetVersion(info).Build(&layout);
        if (versionEnd)
            *versionEnd = layout.versionData + info.Encode16().size();
        return file;
    }
    fixtures::PeLayout layout;
    fixtures::Bytes file = fixtures::PeBuilder(PeKindOf(format)).AddImport("KERNEL32.dll").AddVersion(info)
                               .Build(&layout);
    if (versionEnd)
        *versionEnd = layout.Resource(16, 1, 0x0409)->data + info.Encode32().size();
    return file;
}

inline std::optional<std::vector<uint8_t>> Extract(const fixtures::Bytes& file)
{
    std::vector<uint8_t> block;
    if (!ver::ExtractVersionBlock(file.data(), file.size(), block))
        return std::nullopt;
    return block;
}

struct Answer {
    bool found = false;
    std::string text;      // a string's value up to its NUL
    std::string bytes;     // the `length` bytes of the value
    unsigned length = 0;
    size_t offset = 0;     // of the value in the block (outside it: SIZE_MAX)

    bool operator==(const Answer&) const = default;
};

// "\StringFileInfo\table\key", in any case.
inline bool IsStringPath(const std::string& path)
{
    std::vector<std::string> parts;
    std::string part;
    for (char c : path + "\\") {
        if (c != '\\') {
            part += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        } else if (!part.empty()) {
            parts.push_back(part);
            part.clear();
        }
    }
    return parts.size() == 3 && parts[0] == "stringfileinfo";
}

inline Answer Query(const void* block, size_t blockSize, const char* path)
{
    void* value = reinterpret_cast<void*>(1);
    unsigned length = 77;
    Answer a;
    a.found = VerQueryValue(block, path, &value, &length) != 0;
    if (!a.found) {
        // A failure clears both outputs: then the answer equals Answer{}.
        a.length = length;
        a.offset = value ? SIZE_MAX : 0;
        return a;
    }
    const char* p = static_cast<const char*>(value);
    const char* start = static_cast<const char*>(block);
    a.length = length;
    a.offset = p >= start && p <= start + blockSize ? static_cast<size_t>(p - start) : SIZE_MAX;
    a.bytes.assign(p, length);
    // A string is read as the program reads it: up to its NUL.
    if (IsStringPath(path))
        a.text = p;
    return a;
}

inline Answer Query(const std::vector<uint8_t>& block, const char* path)
{
    return Query(block.data(), block.size(), path);
}

inline VS_FIXEDFILEINFO FixedOf(const Answer& a)
{
    VS_FIXEDFILEINFO f{};
    if (a.bytes.size() == sizeof f)
        std::memcpy(&f, a.bytes.data(), sizeof f);
    return f;
}

} // namespace vertest
