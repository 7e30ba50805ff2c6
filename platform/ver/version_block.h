// Version-information blocks: checking a stored 16-bit block, turning a
// 32-bit (Unicode) block into the 16-bit layout, and looking a value up.
//
// The 16-bit layout of a node: wLength (the node with its children),
// wValueLength (the value's length in bytes), the key in ANSI with its NUL,
// padding to a 4-byte boundary, the value, and each child at a 4-byte
// boundary. Boundaries count from the start of the block.
#pragma once

#include "platform/image/byte_source.h"

#include <cstdint>
#include <vector>

namespace ver {

using image::ByteSpan;

// A stored 16-bit block whose root node lies whole inside `data`, with a
// NUL-terminated key: length = its wLength.
bool CheckAnsiBlock(ByteSpan data, size_t& length);

// The 32-bit block in `data` (bounded by it and by its root's wLength)
// rewritten in the 16-bit layout: keys and texts in Windows-1252 with '?'
// for characters it lacks, each text with its NUL and its length in bytes;
// binary values copied. A broken child ends its parent's list of children.
// False when the root itself is broken.
bool ConvertUnicodeBlock(ByteSpan data, std::vector<uint8_t>& block16);

// Looks up `path` in a 16-bit block, which is bounded by its root's wLength
// (the block must hold at least that many bytes). See VerQueryValue.
bool QueryAnsiBlock(const uint8_t* block, const char* path, const uint8_t*& value, unsigned& length);

} // namespace ver
