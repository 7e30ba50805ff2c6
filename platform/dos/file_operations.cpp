// Operations on whole files and directories: rename, copy, delete, make
// and remove a directory.
#include "platform/dos/internal.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace dos {

namespace detail {

namespace {

// Carries out whole-file operations in two layers. The public calls resolve DOS paths to host
// paths, apply the DOS rules, and on failure store the error and return -1. The helpers beneath
// them work on host paths and return a DOS error code, 0 for success, without storing it. A rename
// first asks the host for a move that cannot replace anything, then falls back to weaker means,
// and across file systems becomes a copy followed by a delete.
int CopyBytes(int in, int out)
{
    char buffer[65536];
    for (;;) {
        const ssize_t n = read(in, buffer, sizeof buffer);
        // A signal that arrives before any data was moved is no failure; the call is simply
        // repeated.
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return ErrorFromErrno(errno);
        if (n == 0)
            return 0;
        // write may take only part of the data, so the rest is offered again from where it
        // stopped.
        for (ssize_t done = 0; done < n;) {
            const ssize_t w = write(out, buffer + done, static_cast<size_t>(n - done));
            if (w < 0 && errno == EINTR)
                continue;
            if (w < 0)
                return ErrorFromErrno(errno);
            done += w;
        }
    }
}

// rename(2) that refuses to replace `to`, where the host file system cannot
// say so itself: a hard link fails on an existing name; failing that, a look
// just before the rename.
int RenameWithoutReplacing(const std::string& from, const std::string& to, bool isDirectory)
{
    // Directories cannot be hard-linked, so they go straight to the check below.
    if (!isDirectory) {
        if (link(from.c_str(), to.c_str()) == 0)
            return unlink(from.c_str()) == 0 ? 0 : ErrorFromErrno(errno);
        // Any other failure, such as a file system without hard links, falls through to the plain
        // rename.
        if (errno == EEXIST)
            return ErrAccessDenied;
    }
    struct stat st {};
    // lstat does not follow links, so even a link that leads nowhere counts as an existing name.
    if (lstat(to.c_str(), &st) == 0)
        return ErrAccessDenied;
    return rename(from.c_str(), to.c_str()) == 0 ? 0 : ErrorFromErrno(errno);
}

// Across host file systems: a copy with the same date and time, then the
// original removed.
int MoveAcross(const std::string& from, const std::string& to)
{
    if (const int error = CopyHostFile(from, to))
        return error;
    if (unlink(from.c_str()) != 0) {
        // The error is taken before the copy is removed, because that unlink may change errno.
        // Removing the copy leaves the file under its old name only.
        const int error = ErrorFromErrno(errno);
        unlink(to.c_str());
        return error;
    }
    return 0;
}

int HostRename(const Resolved& from, const Resolved& to)
{
    if (renameat2(AT_FDCWD, from.host.c_str(), AT_FDCWD, to.host.c_str(), RENAME_NOREPLACE) == 0)
        return 0;
    switch (errno) {
    case EEXIST:
        return ErrAccessDenied;
    case EXDEV:
        // Only files are moved by copying; a directory stays where it is and the caller gets the
        // error.
        return from.entry.isDirectory ? ErrNotSameDevice : MoveAcross(from.host, to.host);
    case EINVAL:
    case ENOSYS:
    case ENOTSUP: {
        // These codes can mean that the file system does not know the no-replace flag, so the move
        // is tried again without it.
        const int error = RenameWithoutReplacing(from.host, to.host, from.entry.isDirectory);
        if (error == ErrNotSameDevice && !from.entry.isDirectory)
            return MoveAcross(from.host, to.host);
        // EINVAL has two meanings: an unsupported flag, or a directory moved into itself. If it
        // comes back from the plain rename, it is the second, answered as access denied.
        return error == ErrInvalidParameter ? ErrAccessDenied : error;
    }
    default:
        return ErrorFromErrno(errno);
    }
}

bool SameDrive(const std::string& a, const std::string& b)
{
    return FullPathKeepCase(a)[0] == FullPathKeepCase(b)[0];
}

// Asks for the effective user's right to write the file. unlink checks only the directory's
// permissions, so without this test Delete would remove read-only files.
bool Writable(const std::string& host)
{
    return faccessat(AT_FDCWD, host.c_str(), W_OK, AT_EACCESS) == 0;
}

// -1 after storing the error, as the whole-file calls answer.
int Failed(int error)
{
    Fail(error);
    return -1;
}

} // namespace

// Creates `to` as a new file with the access rights and times of `from`. If anything fails after
// the creation, the partial file is removed.
int CopyHostFile(const std::string& from, const std::string& to)
{
    const int in = OpenHostFile(from, O_RDONLY);
    if (in < 0)
        return ErrorFromErrno(errno);
    struct stat st {};
    fstat(in, &st);
    // O_EXCL refuses an existing name, so the unlink at the end can only concern a file created
    // here.
    const int out = open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, st.st_mode & 0777);
    if (out < 0) {
        const int error = errno == EEXIST ? ErrFileExists : ErrorFromErrno(errno);
        close(in);
        return error;
    }
    int error = CopyBytes(in, out);
    // The times are set after the last write, since writing would change the modification time
    // again.
    const timespec times[2] = {st.st_atim, st.st_mtim};
    if (error == 0 && futimens(out, times) != 0)
        error = ErrorFromErrno(errno);
    // close can report a write error that was delayed until then, but an earlier error takes
    // precedence.
    if (close(out) != 0 && error == 0)
        error = ErrorFromErrno(errno);
    close(in);
    if (error != 0)
        unlink(to.c_str());
    return error;
}

} // namespace detail

int Rename(const std::string& from, const std::string& to)
{
    if (const int error = detail::InjectedFailure(Call::Rename))
        return detail::Failed(error);
    // Compared before either path is resolved, so two different drives give this error even if the
    // source does not exist.
    if (!detail::SameDrive(from, to))
        return detail::Failed(ErrNotSameDevice);
    detail::Resolved source, target;
    if (const int error = detail::Resolve(from, false, source))
        return detail::Failed(error);
    // A drive's root directory cannot be renamed.
    if (source.dosPath == "\\")
        return detail::Failed(ErrAccessDenied);
    // Passing true admits a name that does not exist yet; `exists` then tells whether it does.
    if (const int error = detail::Resolve(to, true, target))
        return detail::Failed(error);
    if (target.exists)
        return detail::Failed(ErrAccessDenied);
    if (const int error = detail::HostRename(source, target))
        return detail::Failed(error);
    return 0;
}

int Copy(const std::string& from, const std::string& to)
{
    detail::Resolved source, target;
    if (const int error = detail::Resolve(from, false, source))
        return detail::Failed(error);
    if (source.entry.isDirectory)
        return detail::Failed(ErrAccessDenied);
    if (const int error = detail::Resolve(to, true, target))
        return detail::Failed(error);
    // Copy answers ErrFileExists for a target that exists, where Rename answers ErrAccessDenied.
    if (target.exists)
        return detail::Failed(ErrFileExists);
    if (const int error = detail::CopyHostFile(source.host, target.host))
        return detail::Failed(error);
    return 0;
}

int Delete(const std::string& path)
{
    if (const int error = detail::InjectedFailure(Call::Delete))
        return detail::Failed(error);
    detail::Resolved r;
    if (const int error = detail::Resolve(path, false, r))
        return detail::Failed(error);
    // DOS deletes neither a directory nor a read-only file.
    if (r.entry.isDirectory || !detail::Writable(r.host))
        return detail::Failed(ErrAccessDenied);
    if (unlink(r.host.c_str()) != 0)
        return detail::Failed(detail::ErrorFromErrno(errno));
    return 0;
}

int MakeDirectory(const std::string& path)
{
    detail::Resolved r;
    if (const int error = detail::Resolve(path, true, r))
        return detail::Failed(error == ErrFileNotFound ? ErrPathNotFound : error);
    if (r.exists)
        return detail::Failed(ErrAccessDenied);
    if (mkdir(r.host.c_str(), 0777) != 0)
        return detail::Failed(detail::ErrorFromErrno(errno));
    return 0;
}

int RemoveDirectory(const std::string& path)
{
    detail::Resolved r;
    if (const int error = detail::Resolve(path, false, r))
        return detail::Failed(error == ErrFileNotFound ? ErrPathNotFound : error);
    if (!r.entry.isDirectory)
        return detail::Failed(ErrPathNotFound);
    // Tested before the current directory, so a root that is also current answers access denied.
    if (r.dosPath == "\\")
        return detail::Failed(ErrAccessDenied);
    // Compared with the current directory of the path's own drive, which need not be the current
    // drive.
    if (r.dosPath == GetCurrentDirectory(r.drive))
        return detail::Failed(ErrCurrentDirectory);
    // The host refuses a directory that still has entries, and ENOTEMPTY becomes access denied.
    // Host files that the DOS view hides count as entries too.
    if (rmdir(r.host.c_str()) != 0)
        return detail::Failed(detail::ErrorFromErrno(errno));
    return 0;
}

} // namespace dos
