// The program's current drive and the current directory of each drive,
// kept here and never taken from the process's working directory.
#include "platform/dos/internal.h"

#include <array>

namespace dos {

namespace {

struct Current {
    bool set = false;
    int drive = 2;
    std::array<std::string, detail::kDriveCount> dirs;
};

// c: when present, else the first present drive, else c: all the same.
int DefaultDrive()
{
    if (DrivePresent(2))
        return 2;
    for (int drive = 0; drive < detail::kDriveCount; ++drive) {
        if (DrivePresent(drive))
            return drive;
    }
    return 2;
}

Current& State()
{
    static Current current;
    if (!current.set) {
        current.drive = DefaultDrive();
        current.dirs.fill("\\");
        current.set = true;
    }
    return current;
}

} // namespace

int GetCurrentDrive()
{
    return State().drive;
}

bool SetCurrentDrive(int drive)
{
    if (!DrivePresent(drive)) {
        detail::Fail(ErrInvalidDrive);
        return false;
    }
    State().drive = drive;
    return true;
}

std::string GetCurrentDirectory(int drive)
{
    if (drive < 0 || drive >= detail::kDriveCount)
        return "\\";
    return State().dirs[detail::DriveSlot(drive)];
}

bool SetCurrentDirectory(const std::string& dosPath)
{
    detail::Resolved r;
    if (const int error = detail::Resolve(dosPath, false, r)) {
        detail::Fail(error == ErrFileNotFound ? ErrPathNotFound : error);
        return false;
    }
    if (!r.entry.isDirectory) {
        detail::Fail(ErrPathNotFound);
        return false;
    }
    State().dirs[detail::DriveSlot(r.drive)] = r.dosPath;
    return true;
}

bool GetCurrentPath(int drive, std::string& path)
{
    if (!DrivePresent(drive)) {
        detail::Fail(ErrInvalidDrive);
        return false;
    }
    std::string full(1, static_cast<char>('a' + drive));
    full += ':';
    full += State().dirs[detail::DriveSlot(drive)];
    if (!IsDirectory(full)) {
        detail::Fail(ErrPathNotFound);
        return false;
    }
    path = full;
    return true;
}

namespace detail {

void ResetCurrentDirectories()
{
    State().set = false;
}

} // namespace detail
} // namespace dos
