// The bitmap-font loader on the bytes of a font file.
#include "platform/framework/bitmap_font.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    framework::ReadWindowsFontFile(std::vector<std::uint8_t>(data, data + size));
    return 0;
}
