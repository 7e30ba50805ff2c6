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
constexpr int kMaxHandles = 255;

struct OpenFile {
    int fd = -1;
    int mode = OpenRead;
};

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

int NewHandle(int fd, int mode)
{
    for (size_t i = 0; i < g_files.size(); ++i) {
        if (g_files[i].fd < 0) {
            g_files[i] = {fd, mode};
            return static_cast<int>(i) + kFirstHandle;
        }
    }
    if (g_files.size() + kFirstHandle >= kMaxHandles) {
        close(fd);
        detail::Fail(ErrTooManyOpenFiles);
        return -1;
    }
    g_files.push_back({fd, mode});
    return static_cast<int>(g_files.size()) - 1 + kFirstHandle;
}

int HostFlags(int mode)
{
    switch (mode) {
    case OpenWrite: return O_WRONLY;
    case OpenReadWrite: return O_RDWR;
    default: return O_RDONLY;
    }
}

// The shared road of Open, Create and CreateNew.
int OpenPath(const std::string& path, int mode, int createFlags)
{
    if (const int error = detail::InjectedFailure(Call::Open)) {
        detail::Fail(error);
        return -1;
    }
    detail::Resolved r;
    if (const int error = detail::Resolve(path, createFlags != 0, r)) {
        detail::Fail(error);
        return -1;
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
    const int fd = detail::OpenHostFile(r.host, flags);
    if (fd < 0) {
        detail::Fail(errno == EEXIST ? ErrFileExists : detail::ErrorFromErrno(errno));
        return -1;
    }
    return NewHandle(fd, mode);
}

int BadHandle()
{
    detail::Fail(ErrInvalidHandle);
    return -1;
}

} // namespace

namespace detail {

int OpenHostFile(const std::string& host, int flags, mode_t createMode)
{
    flags |= O_CLOEXEC | O_NONBLOCK;
    int fd = open(host.c_str(), flags | O_NOATIME, createMode);
    if (fd >= 0)
        flags |= O_NOATIME;
    else if (errno == EPERM)
        fd = open(host.c_str(), flags, createMode);
    if (fd < 0)
        return -1;
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        errno = EACCES;
        return -1;
    }
    // The status flags are the ones opened with (F_SETFL takes no others).
    fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    return fd;
}

} // namespace detail

int Open(const std::string& path, int mode)
{
    mode &= 0x07;  // the sharing bits above have no meaning here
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

int Read(int handle, void* buffer, unsigned count)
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
    const size_t wanted = count > INT_MAX ? INT_MAX : count;
    size_t done = 0;
    while (done < wanted) {
        const ssize_t n = read(file->fd, static_cast<char*>(buffer) + done, wanted - done);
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
    struct stat st {};
    if (fstat(file->fd, &st) != 0) {
        detail::FailErrno(errno);
        return -1;
    }
    return static_cast<long>(detail::DosSizeOf(st.st_size));
}

int Close(int handle)
{
    OpenFile* file = FileOf(handle);
    if (!file)
        return BadHandle();
    const int fd = file->fd;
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
    struct stat st {};
    if (!file)
        return detail::Fail(ErrInvalidHandle);
    if (fstat(file->fd, &st) != 0)
        return detail::FailErrno(errno);
    detail::DosDateTimeOf(st.st_mtime, date, time);
    return 0;
}

int GetFileStatus(int handle, FileStatus& status)
{
    OpenFile* file = FileOf(handle);
    struct stat st {};
    if (!file)
        return detail::Fail(ErrInvalidHandle);
    if (fstat(file->fd, &st) != 0)
        return detail::FailErrno(errno);
    status.length = static_cast<long>(detail::DosSizeOf(st.st_size));
    detail::DosDateTimeOf(st.st_mtime, status.date, status.time);
    detail::DosDateTimeOf(st.st_atime, status.accessDate, status.accessTime);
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
    struct stat st {};
    if (!file)
        return detail::Fail(ErrInvalidHandle);
    if (fstat(file->fd, &st) != 0)
        return detail::FailErrno(errno);
    detail::DosDateTimeOf(st.st_atime, date, time);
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
    // the file's own value is not written again.
    uint16_t oldDate = 0, oldTime = 0;
    if (const int error = GetLastAccessDateTime(handle, oldDate, oldTime))
        return error;
    if (oldDate == date && oldTime == time)
        return 0;
    return SetTime(*file, 0, date, time);
}

} // namespace dos
