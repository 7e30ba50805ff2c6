// Files open by handle: open, create, read, write, seek, close, and the
// dates of an open file.
#include "platform/dos/internal.h"

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <unistd.h>

namespace dos {

namespace {

// Handles 0-4 belong to the standard devices, as under DOS.
constexpr int kFirstHandle = 5;
// This bounds handle values, not open files: NewHandle refuses once the table size plus 5 reaches
// 255, so the highest handle given is 254 and at most 250 files are open at once.
constexpr int kMaxHandles = 255;

struct OpenFile {
    int fd = -1;
    int mode = OpenRead;
    bool noAtime = false;   // reading leaves the access time alone
    struct stat st {};      // taken at open
    bool statFresh = false; // nothing done through the handle since
    bool atimeFresh = false; // st's access time is still the file's, as far as this handle goes
};

// Closed slots stay in place and the vector never shrinks, so the handles of other open files keep
// their index. Handle 7, for instance, is always element 2.
std::vector<OpenFile> g_files;  // index = handle - kFirstHandle; fd -1 = free

OpenFile* FileOf(int handle)
{
    if (handle < kFirstHandle)
        return nullptr;
    const auto index = static_cast<std::size_t>(handle - kFirstHandle);
    if (index >= g_files.size() || g_files[index].fd < 0)
        return nullptr;
    return &g_files[index];
}

int NewHandle(const detail::OpenedFile& opened, int mode)
{
    const OpenFile file{opened.fd, mode, opened.noAtime, opened.st, true, true};
    for (size_t i = 0; i < g_files.size(); ++i) {
        if (g_files[i].fd < 0) {
            g_files[i] = file;
            return static_cast<int>(i) + kFirstHandle;
        }
    }
    if (g_files.size() + kFirstHandle >= kMaxHandles) {
        close(opened.fd);
        detail::Fail(ErrTooManyOpenFiles);
        return -1;
    }
    g_files.push_back(file);
    return static_cast<int>(g_files.size()) - 1 + kFirstHandle;
}

// The file's status now: the one taken at open while nothing has been
// done through the handle since, else the host's.
const struct stat* StatusOf(OpenFile& file)
{
    if (!file.statFresh && fstat(file.fd, &file.st) != 0)
        return nullptr;
    file.statFresh = false;
    return &file.st;
}

int HostFlags(int mode)
{
    switch (mode) {
    case OpenWrite: return O_WRONLY;
    case OpenReadWrite: return O_RDWR;
    default: return O_RDONLY;
    }
}

// The shared road of Open, Create and CreateNew. An existing file the
// listing shows as a regular file is opened straight away; anything else,
// or a name that turns out otherwise, takes the careful road, which looks
// at the name first.
int OpenPath(const std::string& path, int mode, int createFlags)
{
    if (const int error = detail::InjectedFailure(Call::Open)) {
        detail::Fail(error);
        return -1;
    }
    for (const bool direct : {createFlags == 0, false}) {
        detail::Resolved r;
        if (const int error = detail::Resolve(path, createFlags != 0, r, direct)) {
            detail::Fail(error);
            return -1;
        }
        detail::OpenedFile opened;
        if (!r.classified) {
            // Not a link, as the listing had it: a link now is a name changed since.
            if (!detail::OpenHostFile(r.host, HostFlags(mode) | O_NOFOLLOW, opened, 0666,
                                      !detail::FoundAsAnothersFile(r.host)))
                continue;
            return NewHandle(opened, mode);
        }
        if (r.exists && r.entry.isDirectory) {
            detail::Fail(ErrAccessDenied);
            return -1;
        }
        if (r.exists && (createFlags & O_EXCL)) {
            detail::Fail(ErrFileExists);
            return -1;
        }
        // A new name must not follow a link the DOS world does not show.
        const int flags = HostFlags(mode) | createFlags | (r.exists ? 0 : O_NOFOLLOW);
        if (!detail::OpenHostFile(r.host, flags, opened)) {
            detail::Fail(errno == EEXIST ? ErrFileExists : detail::ErrorFromErrno(errno));
            return -1;
        }
        return NewHandle(opened, mode);
    }
    return -1;  // never reached: the careful road ends every call
}

// For functions that return a handle, count or position, where -1 marks failure. Those that return
// an error code pass on the result of Fail instead.
int BadHandle()
{
    detail::Fail(ErrInvalidHandle);
    return -1;
}

} // namespace

namespace detail {

bool OpenHostFile(const std::string& host, int flags, OpenedFile& out, mode_t createMode, bool tryNoAtime)
{
    flags |= O_CLOEXEC | O_NONBLOCK;
    int fd = tryNoAtime ? open(host.c_str(), flags | O_NOATIME, createMode) : -1;
    if (fd >= 0)
        flags |= O_NOATIME;
    else if (!tryNoAtime || errno == EPERM)
        fd = open(host.c_str(), flags, createMode);
    if (fd < 0)
        return false;
    if (fstat(fd, &out.st) != 0 || !S_ISREG(out.st.st_mode)) {
        close(fd);
        errno = EACCES;
        return false;
    }
    // The status flags are the ones opened with (F_SETFL takes no others);
    // reading a regular file never waits, whatever O_NONBLOCK says.
    if ((flags & O_ACCMODE) != O_RDONLY)
        fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    out.fd = fd;
    out.noAtime = (flags & O_NOATIME) != 0;
    return true;
}

int OpenHostFile(const std::string& host, int flags, mode_t createMode)
{
    OpenedFile opened;
    return OpenHostFile(host, flags, opened, createMode) ? opened.fd : -1;
}

} // namespace detail

int Open(const std::string& path, int mode)
{
    mode &= 0x07;  // the sharing bits above have no meaning here
    // The mask leaves 0 to 7, so a mode of 0x42 arrives here as 2; values above OpenReadWrite are
    // refused.
    if (mode > OpenReadWrite) {
        detail::Fail(ErrInvalidAccess);
        return -1;
    }
    return OpenPath(path, mode, 0);
}

int Create(const std::string& path)
{
    return OpenPath(path, OpenReadWrite, O_CREAT | O_TRUNC);
}

int CreateNew(const std::string& path)
{
    return OpenPath(path, OpenReadWrite, O_CREAT | O_EXCL);
}

namespace {

// A read at the file's position, or at an offset (pread) when one is given.
int ReadBytes(int handle, const uint64_t* offset, void* buffer, unsigned count)
{
    if (const int error = detail::InjectedFailure(Call::Read)) {
        detail::Fail(error);
        return -1;
    }
    OpenFile* file = FileOf(handle);
    if (!file)
        return BadHandle();
    if (file->mode == OpenWrite) {
        detail::Fail(ErrAccessDenied);
        return -1;
    }
    if (offset && *offset > static_cast<uint64_t>(INT64_MAX)) {
        detail::Fail(ErrInvalidParameter);
        return -1;
    }
    file->statFresh = false;
    file->atimeFresh = file->atimeFresh && file->noAtime;
    const size_t wanted = count > INT_MAX ? INT_MAX : count;
    size_t done = 0;
    while (done < wanted) {
        char* into = static_cast<char*>(buffer) + done;
        const ssize_t n = offset ? pread(file->fd, into, wanted - done, static_cast<off_t>(*offset + done))
                                 : read(file->fd, into, wanted - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            detail::FailErrno(errno);
            return -1;
        }
        if (n == 0)
            break;
        done += static_cast<size_t>(n);
    }
    return static_cast<int>(done);
}

} // namespace

int Read(int handle, void* buffer, unsigned count)
{
    return ReadBytes(handle, nullptr, buffer, count);
}

int ReadAt(int handle, uint64_t offset, void* buffer, unsigned count)
{
    return ReadBytes(handle, &offset, buffer, count);
}

int Write(int handle, const void* buffer, unsigned count)
{
    if (const int error = detail::InjectedFailure(Call::Write)) {
        detail::Fail(error);
        return -1;
    }
    OpenFile* file = FileOf(handle);
    if (!file)
        return BadHandle();
    if (file->mode == OpenRead) {
        detail::Fail(ErrAccessDenied);
        return -1;
    }
    file->statFresh = file->atimeFresh = false;
    const size_t wanted = count > INT_MAX ? INT_MAX : count;
    size_t done = 0;
    while (done < wanted) {
        const ssize_t n = write(file->fd, static_cast<const char*>(buffer) + done, wanted - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            // What went out before a full disk counts as a short write.
            if (done > 0)
                break;
            detail::FailErrno(errno);
            return -1;
        }
        done += static_cast<size_t>(n);
    }
    return static_cast<int>(done);
}

long Seek(int handle, long offset, int origin)
{
    OpenFile* file = FileOf(handle);
    if (!file)
        return BadHandle();
    // The range test relies on SeekCur lying between SeekSet and SeekEnd.
    if (origin < SeekSet || origin > SeekEnd) {
        detail::Fail(ErrInvalidFunction);
        return -1;
    }
    const int whence = origin == SeekSet ? SEEK_SET : origin == SeekCur ? SEEK_CUR : SEEK_END;
    const off_t at = lseek(file->fd, offset, whence);
    if (at < 0) {
        detail::FailErrno(errno);
        return -1;
    }
    return static_cast<long>(at);
}

long FileLength(int handle)
{
    OpenFile* file = FileOf(handle);
    if (!file)
        return BadHandle();
    const struct stat* st = StatusOf(*file);
    if (!st) {
        detail::FailErrno(errno);
        return -1;
    }
    return static_cast<long>(detail::DosSizeOf(st->st_size));
}

int Close(int handle)
{
    OpenFile* file = FileOf(handle);
    if (!file)
        return BadHandle();
    const int fd = file->fd;
    // The slot is freed before the close, so the handle is gone even when an error is returned. On
    // Linux the descriptor is released even on EINTR; closing it again could hit a file opened
    // since.
    file->fd = -1;
    if (close(fd) != 0 && errno != EINTR) {
        detail::FailErrno(errno);
        return -1;
    }
    return 0;
}

int GetFileDateTime(int handle, uint16_t& date, uint16_t& time)
{
    OpenFile* file = FileOf(handle);
    if (!file)
        return detail::Fail(ErrInvalidHandle);
    const struct stat* st = StatusOf(*file);
    if (!st)
        return detail::FailErrno(errno);
    detail::DosDateTimeOf(st->st_mtime, date, time);
    return 0;
}

int GetFileStatus(int handle, FileStatus& status)
{
    OpenFile* file = FileOf(handle);
    if (!file)
        return detail::Fail(ErrInvalidHandle);
    const struct stat* st = StatusOf(*file);
    if (!st)
        return detail::FailErrno(errno);
    status.length = static_cast<long>(detail::DosSizeOf(st->st_size));
    detail::DosDateTimeOf(st->st_mtime, status.date, status.time);
    detail::DosDateTimeOf(st->st_atime, status.accessDate, status.accessTime);
    return 0;
}

namespace {

// Sets one of the file's two times (0 = access, 1 = modification).
int SetTime(OpenFile& file, int which, uint16_t date, uint16_t time)
{
    time_t t = 0;
    if (!detail::TimeOfDosDateTime(date, time, t))
        return detail::Fail(ErrInvalidParameter);
    timespec times[2] = {{0, UTIME_OMIT}, {0, UTIME_OMIT}};
    times[which] = {t, 0};
    file.statFresh = file.atimeFresh = false;
    if (futimens(file.fd, times) != 0)
        return detail::FailErrno(errno);
    return 0;
}

} // namespace

int SetFileDateTime(int handle, uint16_t date, uint16_t time)
{
    if (const int error = detail::InjectedFailure(Call::SetDate))
        return detail::Fail(error);
    OpenFile* file = FileOf(handle);
    if (!file)
        return detail::Fail(ErrInvalidHandle);
    return SetTime(*file, 1, date, time);
}

int GetLastAccessDateTime(int handle, uint16_t& date, uint16_t& time)
{
    OpenFile* file = FileOf(handle);
    if (!file)
        return detail::Fail(ErrInvalidHandle);
    const struct stat* st = StatusOf(*file);
    if (!st)
        return detail::FailErrno(errno);
    detail::DosDateTimeOf(st->st_atime, date, time);
    return 0;
}

int SetLastAccessDateTime(int handle, uint16_t date, uint16_t time)
{
    if (const int error = detail::InjectedFailure(Call::SetDate))
        return detail::Fail(error);
    OpenFile* file = FileOf(handle);
    if (!file)
        return detail::Fail(ErrInvalidHandle);
    // Every write of the access time also moves the status-change time, so
    // the file's own value is not written again. Reads that leave the
    // access time alone keep the one taken at open.
    uint16_t oldDate = 0, oldTime = 0;
    if (file->atimeFresh)
        detail::DosDateTimeOf(file->st.st_atime, oldDate, oldTime);
    else if (const int error = GetLastAccessDateTime(handle, oldDate, oldTime))
        return error;
    if (oldDate == date && oldTime == time)
        return 0;
    return SetTime(*file, 0, date, time);
}

} // namespace dos
