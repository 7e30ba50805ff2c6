// The version block of an executable read from any byte source.
#pragma once

#include "platform/image/byte_source.h"

#include <cstdint>
#include <vector>

namespace ver {

// The block of the NE or PE file behind `file`, in the 16-bit layout.
bool ExtractVersionBlock(image::ByteSource& file, std::vector<uint8_t>& block16);

} // namespace ver
