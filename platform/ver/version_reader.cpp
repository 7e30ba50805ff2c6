// Locating and reading the version resource, and looking values up.
#include "platform/ver/version_reader.h"

#include "platform/ver/resource_finder.h"
#include "platform/ver/ver.h"
#include "platform/ver/version_block.h"

namespace ver {

namespace {

// Extracts the version resource of a 16-bit or 32-bit executable and hands it out in a single
// layout. ExtractVersionBlock asks KindOf for the format, finds the resource of type 16 and number
// 1, lets ReadRootNode copy its bytes into a local buffer, and then checks them (NE) or converts
// them (PE). VerQueryValue works on such a finished block and needs no file.
constexpr uint16_t kVersionType = 16;
constexpr uint16_t kVersionId = 1;

// The root node's bytes: only as many as its wLength says, which must fit
// inside the resource.
bool ReadRootNode(ByteSource& file, const ResourcePlace& place, std::vector<uint8_t>& bytes)
{
    uint16_t length = 0;
    // The stored length is compared with the resource's length before it sizes the buffer. Below 4
    // bytes the node could not even hold wLength and wValueLength.
    if (!ReadU16(file, place.offset, length) || length > place.length || length < 4)
        return false;
    bytes.resize(length);
    return file.ReadAt(place.offset, bytes.data(), bytes.size());
}

} // namespace

bool ExtractVersionBlock(ByteSource& file, std::vector<uint8_t>& block16)
{
    uint64_t newHeader = 0;
    const ExecutableKind kind = KindOf(file, newHeader);
    ResourcePlace place;
    std::vector<uint8_t> stored;
    switch (kind) {
    case ExecutableKind::Ne: {
        size_t length = 0;
        if (!FindNeResource(file, newHeader, kVersionType, kVersionId, place) ||
            !ReadRootNode(file, place, stored) || !CheckAnsiBlock({stored.data(), stored.size()}, length))
            return false;
        // block16 is replaced only after the check has passed, so a failed NE read leaves the
        // caller's vector as it was.
        stored.resize(length);
        block16 = std::move(stored);
        return true;
    }
    case ExecutableKind::Pe:
        // The order matters: the search fills place, the read needs place and fills stored, and
        // the conversion needs stored. The first failure stops the chain.
        return FindPeResource(file, newHeader, kVersionType, kVersionId, place) &&
               ReadRootNode(file, place, stored) && ConvertUnicodeBlock({stored.data(), stored.size()}, block16);
    case ExecutableKind::Other:
        break;
    }
    return false;
}

bool ExtractVersionBlock(const uint8_t* data, size_t size, std::vector<uint8_t>& block16)
{
    if (!data)
        return false;
    MemorySource source({data, size});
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
