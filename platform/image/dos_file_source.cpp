// An open DOS file read through a window.
#include "platform/image/dos_file_source.h"

#include "platform/dos/dos.h"

#include <algorithm>
#include <cstring>

namespace image {

bool DosFileSource::ReadAt(uint64_t offset, void* out, size_t count)
{
    uint64_t end = 0;
    if (!CheckedAdd(offset, count, end) || end > size_)
        return false;
    if (count == 0)
        return true;
    if (count > window_size_ / 2)
        return ReadDirect(offset, out, count);
    if (window_.empty() || offset < windowStart_ || end > windowStart_ + window_.size()) {
        // Windows start at multiples of half their size, so that a run of
        // reads moving on through the file keeps what it read last.
        const uint64_t start = offset & ~uint64_t(window_size_ / 2 - 1);
        window_.resize(static_cast<size_t>(std::min<uint64_t>(window_size_, size_ - start)));
        if (!ReadDirect(start, window_.data(), window_.size())) {
            window_.clear();
            return false;
        }
        windowStart_ = start;
    }
    std::memcpy(out, window_.data() + (offset - windowStart_), count);
    return true;
}

bool DosFileSource::ReadDirect(uint64_t offset, void* out, size_t count)
{
    if (offset != position_) {
        position_ = kUnknown;
        if (dos::Seek(handle_, static_cast<long>(offset), dos::SeekSet) != static_cast<long>(offset))
            return false;
    }
    position_ = kUnknown;
    auto* p = static_cast<uint8_t*>(out);
    for (size_t left = count; left > 0;) {
        const int got = dos::Read(handle_, p, static_cast<unsigned>(std::min<size_t>(left, 0x7FFFFFFF)));
        if (got <= 0)
            return false;
        p += got;
        left -= static_cast<size_t>(got);
    }
    position_ = offset + count;
    return true;
}

} // namespace image
