// Which names of a directory the DOS world shows, and their attributes.
#include "platform/dos/internal.h"

#include <climits>
#include <fcntl.h>
#include <unistd.h>

namespace dos::detail {

std::string JoinHost(const std::string& dir, const std::string& name)
{
    return dir == "/" ? "/" + name : dir + "/" + name;
}

bool ClassifyEntry(const std::string& hostDir, const std::string& hostName, Entry& out)
{
    const std::string path = JoinHost(hostDir, hostName);
    struct stat st {};
    if (lstat(path.c_str(), &st) != 0)
        return false;
    if (S_ISLNK(st.st_mode)) {
        // A link counts as the regular file it leads to; a link to a
        // directory is passed over, so no walk can loop through one.
        if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
            return false;
        out.isDirectory = false;
        out.st = st;
        return true;
    }
    if (S_ISREG(st.st_mode)) {
        out.isDirectory = false;
        out.st = st;
        return true;
    }
    // Never a FIFO, socket or device; never a drive's host directory, which
    // is reached through its own drive.
    if (!S_ISDIR(st.st_mode) || IsDriveRoot(st))
        return false;
    out.isDirectory = true;
    out.st = st;
    return true;
}

uint8_t AttributesOf(const std::string& hostPath, const std::string& ansiName, const Entry& entry)
{
    uint8_t attrib = entry.isDirectory ? AttrDirectory : AttrArchive;
    if (!ansiName.empty() && ansiName[0] == '.' && ansiName != "." && ansiName != "..")
        attrib |= AttrHidden;
    if (faccessat(AT_FDCWD, hostPath.c_str(), W_OK, AT_EACCESS) != 0)
        attrib |= AttrReadOnly;
    return attrib;
}

uint32_t DosSizeOf(off_t size)
{
    if (size < 0)
        return 0;
    return size > INT32_MAX ? static_cast<uint32_t>(INT32_MAX) : static_cast<uint32_t>(size);
}

} // namespace dos::detail
