// The file functions of the version library, reading through the DOS layer.
#include "platform/ver/ver.h"

#include "platform/dos/dos.h"
#include "platform/image/dos_file_source.h"
#include "platform/ver/version_reader.h"

#include <algorithm>
#include <cstring>
#include <ctime>
#include <string>

#include <sys/stat.h>

namespace {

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
        image::DosFileSource file(handle, static_cast<uint64_t>(length));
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
