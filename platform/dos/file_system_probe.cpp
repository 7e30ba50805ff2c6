// What kind of file system lies under a host directory: its type and mount
// source from the mount table, whether its block device is removable, and
// its label; and which of those kinds count as CD-ROM, network or RAM disk.
#include "platform/dos/internal.h"

#include <climits>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <sys/sysmacros.h>

namespace dos {

namespace {

FileSystemProbe& CurrentProbe()
{
    static FileSystemProbe probe;
    return probe;
}

// One line of /proc/self/mountinfo, the fields we need.
struct Mount {
    dev_t dev = 0;
    std::string point;
    std::string type;
    std::string source;
};

// Mount points and sources come with blanks, tabs, newlines and
// backslashes written as "\040" and the like.
std::string UnescapeOctal(const std::string& field)
{
    std::string out;
    for (size_t i = 0; i < field.size(); ++i) {
        if (field[i] == '\\' && i + 3 < field.size() && field[i + 1] >= '0' && field[i + 1] <= '3'
            && field[i + 2] >= '0' && field[i + 2] <= '7' && field[i + 3] >= '0' && field[i + 3] <= '7') {
            out.push_back(static_cast<char>((field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8
                                            + (field[i + 3] - '0')));
            i += 3;
        } else {
            out.push_back(field[i]);
        }
    }
    return out;
}

// "36 27 0:32 / /sys/fs/cgroup rw shared:1 - tmpfs tmpfs rw,mode=755"
bool ParseMountLine(const std::string& line, Mount& out)
{
    std::istringstream in(line);
    std::string id, parent, devText, root, point, field;
    if (!(in >> id >> parent >> devText >> root >> point))
        return false;
    while (in >> field && field != "-") {
        // mount options and optional fields, up to the separator
    }
    if (field != "-" || !(in >> out.type))
        return false;
    if (!(in >> out.source))
        out.source.clear();
    unsigned major = 0, minor = 0;
    char colon = 0;
    std::istringstream devIn(devText);
    if (!(devIn >> major >> colon >> minor) || colon != ':')
        return false;
    out.dev = makedev(major, minor);
    out.point = UnescapeOctal(point);
    out.type = UnescapeOctal(out.type);
    out.source = UnescapeOctal(out.source);
    return true;
}

bool IsPathPrefix(const std::string& prefix, const std::string& path)
{
    if (prefix == "/")
        return !path.empty() && path[0] == '/';
    return path.compare(0, prefix.size(), prefix) == 0
        && (path.size() == prefix.size() || path[prefix.size()] == '/');
}

// The mount that holds a canonical path: the deepest mount point above it
// whose device is the path's own (the last of mounts stacked on one point),
// else the deepest mount point above it.
bool MountHolding(const std::string& path, dev_t dev, Mount& out)
{
    std::ifstream table("/proc/self/mountinfo");
    std::string line;
    bool found = false, foundSameDev = false;
    while (std::getline(table, line)) {
        Mount m;
        if (!ParseMountLine(line, m) || !IsPathPrefix(m.point, path))
            continue;
        const bool sameDev = m.dev == dev;
        const bool better = !found || (sameDev != foundSameDev ? sameDev : m.point.size() >= out.point.size());
        if (better) {
            out = m;
            found = true;
            foundSameDev = sameDev;
        }
    }
    return found;
}

// The block device behind a file system: its source where that is one,
// else the device the directory reports.
dev_t BlockDeviceOf(const std::string& source, dev_t dev)
{
    struct stat st {};
    if (!source.empty() && source[0] == '/' && stat(source.c_str(), &st) == 0 && S_ISBLK(st.st_mode))
        return st.st_rdev;
    return dev;
}

// A partition has no "removable" of its own; its disk, one level up, has.
bool MarkedRemovable(unsigned major, unsigned minor)
{
    if (major == 0)
        return false;
    const std::string base = "/sys/dev/block/" + std::to_string(major) + ":" + std::to_string(minor);
    for (const char* name : {"/removable", "/../removable"}) {
        std::ifstream in(base + name);
        int value = 0;
        if (in >> value)
            return value != 0;
    }
    return false;
}

bool IsOneOf(const std::string& s, std::initializer_list<const char*> names)
{
    for (const char* name : names) {
        if (s == name)
            return true;
    }
    return false;
}

// "//server/share", "scheme://host/...", "user@host:/path", "remote:".
bool SourceLooksRemote(const std::string& source)
{
    if (source.rfind("//", 0) == 0 || source.find("://") != std::string::npos)
        return true;
    const size_t colon = source.find(':');
    return colon != std::string::npos && colon > 0 && source[0] != '/'
        && source.find('/') > colon;
}

} // namespace

void SetFileSystemProbe(FileSystemProbe probe)
{
    CurrentProbe() = std::move(probe);
}

bool ProbeFileSystem(const std::string& hostDir, FileSystemInfo& info)
{
    info = FileSystemInfo();
    // A copy, so that a probe may replace itself while it runs.
    const FileSystemProbe probe = CurrentProbe();
    return probe ? probe(hostDir, info) : detail::HostFileSystem(hostDir, info);
}

namespace detail {

bool HostFileSystem(const std::string& hostDir, FileSystemInfo& info)
{
    struct stat st {};
    char canonical[PATH_MAX];
    if (hostDir.empty() || stat(hostDir.c_str(), &st) != 0 || !realpath(hostDir.c_str(), canonical))
        return false;
    Mount mount;
    if (!MountHolding(canonical, st.st_dev, mount))
        return false;
    const dev_t device = BlockDeviceOf(mount.source, st.st_dev);
    info.Type = mount.type;
    info.Source = mount.source;
    info.Major = major(device);
    info.Minor = minor(device);
    info.Removable = MarkedRemovable(info.Major, info.Minor);
    if (info.Major != 0)
        info.Label = VolumeLabel(device);
    return true;
}

bool IsCdFileSystem(const FileSystemInfo& info)
{
    return IsOneOf(info.Type, {"iso9660", "udf"});
}

bool IsNetworkFileSystem(const FileSystemInfo& info)
{
    if (IsOneOf(info.Type, {"nfs", "nfs4", "cifs", "smb3", "smbfs", "smb", "ncpfs", "ncp", "9p", "afs",
                            "ceph", "glusterfs", "coda", "lustre", "orangefs", "pvfs2", "davfs",
                            "sshfs", "beegfs"}))
        return true;
    const bool fuse = info.Type == "fuse" || info.Type == "fuseblk" || info.Type.rfind("fuse.", 0) == 0;
    if (!fuse)
        return false;
    const std::string subtype = info.Type.size() > 5 ? info.Type.substr(5) : std::string();
    return IsOneOf(subtype, {"sshfs", "rclone", "s3fs", "gcsfuse", "glusterfs", "curlftpfs", "davfs2",
                             "smbnetfs", "ceph-fuse", "cephfs", "goofys", "blobfuse", "blobfuse2",
                             "httpfs", "httpdirfs", "ftpfs", "juicefs", "seaweedfs"})
        || SourceLooksRemote(info.Source);
}

bool IsRamFileSystem(const FileSystemInfo& info)
{
    return IsOneOf(info.Type, {"tmpfs", "ramfs"});
}

} // namespace detail
} // namespace dos
