// An open DOS file read through a window.
#include "platform/image/dos_file_source.h"

#include "platform/dos/dos.h"

#include <algorithm>
#include <cstring>

namespace image {

bool DosFileSource::ReadAt(uint64_t offset, void* out, size_t count)
{
    uint64_t end = 0;
    if (!CheckedAdd(offset, count, end) || end > FileSize)
        return false;
    if (count == 0)
        return true;
    if (count > window_size_ / 2)
        return ReadDirect(offset, out, count);
    if (end <= window_size_) {
        if (Head.empty() && !Fill(Head, 0))
            return false;
        std::memcpy(out, Head.data() + offset, count);
        return true;
    }
    if (Window.empty() || offset < WindowStart || end > WindowStart + Window.size()) {
        // Windows start at multiples of half their size, so that a run of
        // reads moving on through the file keeps what it read last.
        const uint64_t start = offset & ~uint64_t(window_size_ / 2 - 1);
        if (!Fill(Window, start))
            return false;
        WindowStart = start;
    }
    std::memcpy(out, Window.data() + (offset - WindowStart), count);
    return true;
}

bool DosFileSource::Fill(std::vector<uint8_t>& window, uint64_t start)
{
    window.resize(static_cast<size_t>(std::min<uint64_t>(window_size_, FileSize - start)));
    if (!ReadDirect(start, window.data(), window.size())) {
        window.clear();
        return false;
    }
    return true;
}

bool DosFileSource::ReadDirect(uint64_t offset, void* out, size_t count)
{
    auto* p = static_cast<uint8_t*>(out);
    for (size_t left = count; left > 0;) {
        const int got = dos::ReadAt(Handle, offset, p, static_cast<unsigned>(std::min<size_t>(left, 0x7FFFFFFF)));
        if (got <= 0)
            return false;
        p += got;
        offset += static_cast<uint64_t>(got);
        left -= static_cast<size_t>(got);
    }
    return true;
}

} // namespace image
