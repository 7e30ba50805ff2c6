// Finding a resource's data in an NE or PE file: the NE resource table and
// the PE resource directory, each walked with bounded reads, the PE one
// through the loader's mapping of the file.
#pragma once

#include "platform/image/executable.h"

#include <cstdint>

namespace ver {

// Where a resource's data lies, and the bytes that stand there: in an NE
// file the file's own, in a PE file those the loader maps (the section's
// data, then zeros to its virtual size).
struct ResourcePlace {
    image::MappedPlace where;
    uint64_t length = 0;    // as the table gives it, not checked against the file
    uint16_t id = 0;        // integer id (0 for a named resource)
    uint16_t language = 0;  // PE only
};

// The resource of integer type `type` in an NE file: the one with integer id
// `preferredId` when present, else the first of the type.
bool FindNeResource(image::ByteSource& file, uint64_t newHeader, uint16_t type, uint16_t preferredId,
                    ResourcePlace& out);

// The same in a PE file (32 or 64 bit). Among the languages of that resource
// the one an English system loads: U.S. English (0x0409), else neutral (0),
// else the first listed.
bool FindPeResource(image::ByteSource& file, uint64_t newHeader, uint16_t type, uint16_t preferredId,
                    ResourcePlace& out);

} // namespace ver
