// Locating and reading the version resource, and looking values up.
#include "platform/ver/version_reader.h"

#include "platform/image/executable.h"
#include "platform/ver/resource_finder.h"
#include "platform/ver/ver.h"
#include "platform/ver/version_block.h"

#include <algorithm>

namespace ver {

namespace {

using image::ByteSource;

// Extracts the version resource of a 16-bit or 32-bit executable and hands it out in a single
// layout. ExtractVersionBlock asks KindOf for the format, finds the resource of type 16 and number
// 1, lets ReadRootNode copy its bytes into a local buffer, and then checks them (NE) or converts
// them (PE). VerQueryValue works on such a finished block and needs no file.
constexpr uint16_t kVersionType = 16;
constexpr uint16_t kVersionId = 1;

// Where the root node's value (the fixed information) ends: after the
// header (wLength, wValueLength and, in 32-bit blocks, wType), the key with
// its NUL and the padding to 4 bytes. 0 when the key does not end within
// the bytes.
uint64_t RootValueEnd(const std::vector<uint8_t>& bytes, bool unicode)
{
    const image::ByteSpan span{bytes.data(), bytes.size()};
    uint16_t valueLength = 0;
    if (!image::ReadU16(span, 2, valueLength))
        return 0;
    const uint64_t width = unicode ? 2 : 1;
    for (uint64_t at = unicode ? 6 : 4; at + width <= bytes.size(); at += width) {
        const bool nul = bytes[at] == 0 && (!unicode || bytes[at + 1] == 0);
        if (nul)
            return image::AlignUp4(at + width) + valueLength;
    }
    return 0;
}

// The root node's bytes: as many as its wLength says, which must fit inside
// the resource. A block that runs past its section's data reads as zeros
// beyond it, as the loaded file shows it, but its fixed information must
// lie inside the data; a file cut inside the block gives none.
bool ReadRootNode(ByteSource& file, const ResourcePlace& place, bool unicode, std::vector<uint8_t>& bytes)
{
    image::MappedSource resource(file, place.where);
    uint16_t length = 0;
    if (!image::ReadU16(resource, 0, length) || length > place.length || length < 4)
        return false;
    bytes.resize(length);
    const size_t given = image::ReadZeroFilled(resource, 0, bytes.data(), bytes.size());
    if (given < std::min<uint64_t>(length, resource.Size()))
        return false;  // the file is cut inside the block
    const uint64_t fixedEnd = RootValueEnd(bytes, unicode);
    return fixedEnd != 0 && fixedEnd <= std::min<uint64_t>(length, place.where.InFile);
}

} // namespace

bool ExtractVersionBlock(ByteSource& file, std::vector<uint8_t>& block16)
{
    uint64_t newHeader = 0;
    const image::Kind kind = image::KindOf(file, newHeader);
    ResourcePlace place;
    std::vector<uint8_t> stored;
    switch (kind) {
    case image::Kind::Ne: {
        size_t length = 0;
        if (!FindNeResource(file, newHeader, kVersionType, kVersionId, place)
            || !ReadRootNode(file, place, false, stored) || !CheckAnsiBlock({stored.data(), stored.size()}, length))
            return false;
        stored.resize(length);
        block16 = std::move(stored);
        return true;
    }
    case image::Kind::Pe:
        return FindPeResource(file, newHeader, kVersionType, kVersionId, place)
            && ReadRootNode(file, place, true, stored) && ConvertUnicodeBlock({stored.data(), stored.size()}, block16);
    case image::Kind::Le:
    case image::Kind::Other:
        break;
    }
    return false;
}

bool ExtractVersionBlock(const uint8_t* data, size_t size, std::vector<uint8_t>& block16)
{
    if (!data)
        return false;
    image::MemorySource source({data, size});
    return ExtractVersionBlock(source, block16);
}

} // namespace ver

int VerQueryValue(const void* block, const char* subBlock, void** buffer, unsigned* length)
{
    const uint8_t* value = nullptr;
    unsigned valueLength = 0;
    const bool found = ver::QueryAnsiBlock(static_cast<const uint8_t*>(block), subBlock, value, valueLength);
    // Either output pointer may be null. A failed lookup gives null and 0, whatever the locals
    // hold.
    if (buffer)
        *buffer = found ? const_cast<uint8_t*>(value) : nullptr;
    if (length)
        *length = found ? valueLength : 0;
    return found ? 1 : 0;
}
