// Which names of a directory the DOS world shows, and their attributes.
#include "platform/dos/internal.h"

#include <algorithm>
#include <climits>
#include <dirent.h>
#include <fcntl.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace dos::detail {

std::string JoinHost(const std::string& dir, const std::string& name)
{
    return dir == "/" ? "/" + name : dir + "/" + name;
}

bool ClassifyEntry(const std::string& hostDir, const std::string& hostName, Entry& out)
{
    bool isLink = false;
    return ClassifyEntryAt(AT_FDCWD, JoinHost(hostDir, hostName).c_str(), DT_UNKNOWN, out, isLink);
}

bool ClassifyEntryAt(int dirFd, const char* name, unsigned char type, Entry& out, bool& isLink)
{
    struct stat st {};
    isLink = type == DT_LNK;
    if (!isLink) {
        if (fstatat(dirFd, name, &st, AT_SYMLINK_NOFOLLOW) != 0)
            return false;
        isLink = S_ISLNK(st.st_mode);
    }
    if (isLink) {
        // A link counts as the regular file it leads to; a link to a
        // directory is passed over, so no walk can loop through one.
        if (fstatat(dirFd, name, &st, 0) != 0)
            return false;
        if (type == DT_LNK && !S_ISREG(st.st_mode)) {
            // The listing may be older than the name: look at it itself.
            struct stat own {};
            if (fstatat(dirFd, name, &own, AT_SYMLINK_NOFOLLOW) != 0)
                return false;
            isLink = S_ISLNK(own.st_mode);
            st = own;
        }
    }
    if (isLink) {
        if (!S_ISREG(st.st_mode))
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

namespace {

// The process's identity, taken again whenever its user or group changes.
struct Identity {
    bool known = false;
    uid_t uid = 0;
    gid_t gid = 0;
    std::vector<gid_t> groups;
};

Identity g_identity;

const Identity& CurrentIdentity()
{
    const uid_t uid = geteuid();
    const gid_t gid = getegid();
    if (!g_identity.known || g_identity.uid != uid || g_identity.gid != gid) {
        g_identity.known = true;
        g_identity.uid = uid;
        g_identity.gid = gid;
        const int count = getgroups(0, nullptr);
        g_identity.groups.assign(count > 0 ? static_cast<size_t>(count) : 0, 0);
        const int got = count > 0 ? getgroups(count, g_identity.groups.data()) : 0;
        g_identity.groups.resize(got > 0 ? static_cast<size_t>(got) : 0);
    }
    return g_identity;
}

} // namespace

WriteAccess::WriteAccess(int dirFd)
{
    CurrentIdentity();
    struct statvfs fs {};
    readOnlyMount = fstatvfs(dirFd, &fs) == 0 && (fs.f_flag & ST_RDONLY) != 0;
    struct stat st {};
    known = fstat(dirFd, &st) == 0;
    dev = st.st_dev;
}

bool WriteAccess::MayWrite(const struct stat& st) const
{
    if (readOnlyMount)
        return false;
    const Identity& self = g_identity;
    if (self.uid == 0)
        return true;
    if (st.st_uid == self.uid)
        return (st.st_mode & S_IWUSR) != 0;
    const bool member = st.st_gid == self.gid
        || std::find(self.groups.begin(), self.groups.end(), st.st_gid) != self.groups.end();
    if (member)
        return (st.st_mode & S_IWGRP) != 0;
    return (st.st_mode & S_IWOTH) != 0;
}

namespace {

struct FoundOwner {
    std::string dir;
    std::string name;
    uid_t owner = 0;
};

FoundOwner g_found;

} // namespace

void NoteFoundOwner(const std::string& hostDir, const std::string& hostName, uid_t owner)
{
    if (g_found.dir != hostDir)
        g_found.dir = hostDir;
    g_found.name = hostName;
    g_found.owner = owner;
}

bool FoundAsAnothersFile(const std::string& hostPath)
{
    const Identity& self = g_identity;
    if (!self.known || self.uid == 0 || g_found.owner == self.uid || g_found.name.empty())
        return false;
    const std::string& dir = g_found.dir;
    const size_t separator = dir == "/" ? 0 : dir.size();
    return hostPath.size() == separator + 1 + g_found.name.size() && hostPath.compare(0, separator, dir, 0, separator) == 0
        && hostPath[separator] == '/' && hostPath.compare(separator + 1, std::string::npos, g_found.name) == 0;
}

uint8_t AttributesOf(int dirFd, const char* name, bool isLink, const std::string& ansiName, const Entry& entry,
                     const WriteAccess& access)
{
    uint8_t attrib = entry.isDirectory ? AttrDirectory : AttrArchive;
    if (!ansiName.empty() && ansiName[0] == '.' && ansiName != "." && ansiName != "..")
        attrib |= AttrHidden;
    // The file a link leads to may lie on another mount, as does a
    // directory another file system is mounted on.
    const bool askHost = isLink || access.OtherFileSystem(entry.st);
    const bool mayWrite = askHost ? faccessat(dirFd, name, W_OK, AT_EACCESS) == 0 : access.MayWrite(entry.st);
    if (!mayWrite)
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
