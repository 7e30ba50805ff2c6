// DosFileSource: an open DOS file as a byte source, read through a window
// of the bytes last asked for, beside the file's first window, kept once
// read. Readers of executables ask for small pieces that cluster in a few
// places (headers, tables, a resource) and go back to the headers between
// them, so each part of the file is read once and most of it never.
#pragma once

#include "platform/image/byte_source.h"

#include <cstdint>
#include <vector>

namespace image {

class DosFileSource final : public ByteSource {
public:
    // On a handle the caller opened, of the file's length; the caller
    // closes it. Reads leave the handle's position alone. The window's
    // size is a power of two.
    DosFileSource(int handle, uint64_t size, size_t window = 64 * 1024)
        : Handle(handle), FileSize(size), window_size_(window)
    {
    }
    uint64_t Size() const override { return FileSize; }
    [[nodiscard]] bool ReadAt(uint64_t offset, void* out, size_t count) override;

private:
    bool ReadDirect(uint64_t offset, void* out, size_t count);
    // Fills a window from start; false (and the window empty) on a failure.
    bool Fill(std::vector<uint8_t>& window, uint64_t start);

    int Handle;
    uint64_t FileSize;
    size_t window_size_;
    std::vector<uint8_t> Head;    // from offset 0
    std::vector<uint8_t> Window;
    uint64_t WindowStart = 0;
};

} // namespace image
