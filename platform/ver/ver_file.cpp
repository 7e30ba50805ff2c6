// The file functions of the version library, reading through the DOS layer.
#include "platform/ver/ver.h"

#include "platform/dos/dos.h"
#include "platform/ver/version_reader.h"

#include <algorithm>
#include <cstring>
#include <ctime>
#include <string>

#include <sys/stat.h>

namespace {

// An open DOS file read through a window of the bytes last asked for: the
// reader's small reads cluster in a few places (headers, the resource
// directory, the block), so only those parts of a file are read.
class DosFileSource final : public ver::ByteSource {
public:
    DosFileSource(int handle, uint64_t size) : handle_(handle), size_(size) {}
    uint64_t Size() const override { return size_; }

    bool ReadAt(uint64_t offset, void* out, size_t count) override
    {
        uint64_t end = 0;
        if (!ver::CheckedAdd(offset, count, end) || end > size_)
            return false;
        if (count == 0)
            return true;
        if (count > kWindow / 2)
            return ReadDirect(offset, out, count);
        if (offset < windowStart_ || end > windowStart_ + window_.size()) {
            const uint64_t start = offset & ~uint64_t(kWindow / 2 - 1);
            window_.resize(static_cast<size_t>(std::min<uint64_t>(kWindow, size_ - start)));
            if (!ReadDirect(start, window_.data(), window_.size())) {
                window_.clear();
                return false;
            }
            windowStart_ = start;
        }
        std::memcpy(out, window_.data() + (offset - windowStart_), count);
        return true;
    }

private:
    static constexpr size_t kWindow = 64 * 1024;

    bool ReadDirect(uint64_t offset, void* out, size_t count)
    {
        if (dos::Seek(handle_, static_cast<long>(offset), dos::SeekSet) != static_cast<long>(offset))
            return false;
        auto* p = static_cast<uint8_t*>(out);
        while (count > 0) {
            const int got = dos::Read(handle_, p, static_cast<unsigned>(count));
            if (got <= 0)
                return false;
            p += got;
            count -= static_cast<size_t>(got);
        }
        return true;
    }

    int handle_;
    uint64_t size_;
    std::vector<uint8_t> window_;
    uint64_t windowStart_ = 0;
};

// The block of the file read last, so that GetFileVersionInfoSize and then
// GetFileVersionInfo read a file once. It holds while the host file keeps
// its identity, size and modification and status-change times; a file
// changed within the last tenth of a second is not kept, since a change in
// the same clock tick of the file system would leave those times as they
// were.
struct LastFile {
    bool valid = false;
    std::string host;
    struct stat st {};
    bool found = false;
    std::vector<uint8_t> block;
};

LastFile g_last;
constexpr int64_t kRacyNanoseconds = 100'000'000;

int64_t Nanoseconds(const timespec& t)
{
    return static_cast<int64_t>(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

bool Settled(const struct stat& st)
{
    timespec now {};
    clock_gettime(CLOCK_REALTIME, &now);
    return std::max(Nanoseconds(st.st_mtim), Nanoseconds(st.st_ctim)) + kRacyNanoseconds < Nanoseconds(now);
}

bool SameFile(const struct stat& a, const struct stat& b)
{
    const auto same = [](const timespec& x, const timespec& y) {
        return x.tv_sec == y.tv_sec && x.tv_nsec == y.tv_nsec;
    };
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size
        && same(a.st_mtim, b.st_mtim) && same(a.st_ctim, b.st_ctim);
}

bool ReadVersionBlock(const char* fileName, std::vector<uint8_t>& block)
{
    if (!fileName)
        return false;
    std::string host;
    struct stat before {};
    const bool known = dos::HostPath(fileName, host) && stat(host.c_str(), &before) == 0
        && S_ISREG(before.st_mode);
    if (known && g_last.valid && g_last.host == host && SameFile(g_last.st, before)) {
        block = g_last.block;
        return g_last.found;
    }
    g_last.valid = false;
    const int handle = dos::Open(fileName, dos::OpenRead);
    if (handle < 0)
        return false;
    bool found = false;
    const long length = dos::FileLength(handle);
    if (length > 0) {
        DosFileSource file(handle, static_cast<uint64_t>(length));
        found = ver::ExtractVersionBlock(file, block);
    }
    dos::Close(handle);
    struct stat after {};
    if (known && stat(host.c_str(), &after) == 0 && SameFile(before, after)
        && Settled(after)) {
        g_last.valid = true;
        g_last.host = host;
        g_last.st = after;
        g_last.found = found;
        g_last.block = found ? block : std::vector<uint8_t>();
    }
    return found;
}

} // namespace

uint32_t GetFileVersionInfoSize(const char* fileName, uint32_t* handle)
{
    if (handle)
        *handle = 0;
    std::vector<uint8_t> block;
    if (!ReadVersionBlock(fileName, block))
        return 0;
    return static_cast<uint32_t>(block.size());
}

int GetFileVersionInfo(const char* fileName, uint32_t /*handle*/, uint32_t length, void* data)
{
    std::vector<uint8_t> block;
    if (!data || length < 4 || !ReadVersionBlock(fileName, block))
        return 0;
    const size_t copied = std::min<size_t>(length, block.size());
    std::memcpy(data, block.data(), copied);
    if (copied < block.size()) {
        auto* bytes = static_cast<uint8_t*>(data);
        bytes[0] = static_cast<uint8_t>(copied);
        bytes[1] = static_cast<uint8_t>(copied >> 8);
    }
    return 1;
}
