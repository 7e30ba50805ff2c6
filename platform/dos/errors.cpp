// The run-time error number, its fixed English texts and the DOS form of
// host errors.
#include "platform/dos/internal.h"

#include <cerrno>

namespace dos {

namespace {

// Keeps one run-time error number for the whole program and translates host errno values into it.
// Fail and FailErrno both store a code and hand it back, so a caller can record and return an
// error in one statement. The number stays until it is next set; reading it does not clear it.
int g_lastError = ErrNone;

struct ErrorName {
    int code;
    const char* text;
};

// Fixed texts, whatever the locale: they appear in the program's messages.
constexpr ErrorName kErrorTexts[] = {
    {ErrNone, "No error"},
    {ErrInvalidFunction, "Invalid function"},
    {ErrFileNotFound, "File not found"},
    {ErrPathNotFound, "Path not found"},
    {ErrTooManyOpenFiles, "Too many open files"},
    {ErrAccessDenied, "Access denied"},
    {ErrInvalidHandle, "Invalid handle"},
    {ErrNotEnoughMemory, "Not enough memory"},
    {ErrInvalidAccess, "Invalid access code"},
    {ErrInvalidDrive, "Invalid drive"},
    {ErrCurrentDirectory, "Attempt to remove the current directory"},
    {ErrNotSameDevice, "Not same device"},
    {ErrNoMoreFiles, "No more files"},
    {ErrWriteProtected, "Disk write-protected"},
    {ErrGeneralFailure, "General failure"},
    {ErrDiskFull, "Disk full"},
    {ErrFileExists, "File exists"},
    {ErrInvalidParameter, "Invalid parameter"},
};

} // namespace

int LastError()
{
    return g_lastError;
}

void SetLastError(int code)
{
    g_lastError = code;
}

// Returns a constant string that the caller must not free; a code missing from the table still
// gets a text, never null.
const char* ErrorText(int code)
{
    for (const ErrorName& e : kErrorTexts) {
        if (e.code == code)
            return e.text;
    }
    return "Unknown error";
}

namespace detail {

// Only translates and stores nothing, so callers can inspect or replace the code before recording
// it.
int ErrorFromErrno(int hostErrno)
{
    switch (hostErrno) {
    case 0: return ErrNone;
    case ENOENT: return ErrFileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP: return ErrPathNotFound;
    case EMFILE:
    case ENFILE: return ErrTooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EISDIR:
    case ENOTEMPTY:
    case EBUSY:
    case ETXTBSY:
    // An existing name counts as access denied here; CopyHostFile tests for EEXIST itself because
    // it answers ErrFileExists.
    case EEXIST: return ErrAccessDenied;
    case EBADF: return ErrInvalidHandle;
    case ENOMEM: return ErrNotEnoughMemory;
    case ENODEV:
    case ENXIO: return ErrInvalidDrive;
    case EXDEV: return ErrNotSameDevice;
    case EROFS: return ErrWriteProtected;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return ErrDiskFull;
    case EINVAL: return ErrInvalidParameter;
    // Any errno not listed, EIO for example, becomes a general failure.
    default: return ErrGeneralFailure;
    }
}

int Fail(int code)
{
    g_lastError = code;
    return code;
}

int FailErrno(int hostErrno)
{
    return Fail(ErrorFromErrno(hostErrno));
}

} // namespace detail

int SetLastErrorFromHost(int hostErrno)
{
    return detail::FailErrno(hostErrno);
}

} // namespace dos
