// What the host says about a file system: pseudo or real, its type name,
// its label and an identity to serve as the volume serial number.
#include "platform/dos/internal.h"

#include "platform/text/text.h"

#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <sys/statfs.h>
#include <sys/sysmacros.h>

namespace dos {

namespace {

// statfs magic numbers of the kernel's pseudo file systems.
constexpr unsigned long kPseudoMagics[] = {
    0x9fa0,      // proc
    0x62656572,  // sysfs
    0x1cd1,      // devpts
    0x27e0eb,    // cgroup
    0x63677270,  // cgroup2
    0x64626720,  // debugfs
    0x74726163,  // tracefs
    0x73636673,  // securityfs
    0x6165676c,  // pstore
    0xcafe4a11,  // bpf
    0x62656570,  // configfs
    0xde5e81e4,  // efivarfs
    0xf97cff8c,  // selinuxfs
    0x43415d53,  // smackfs
    0x19800202,  // mqueue
    0x6e736673,  // nsfs
    0x42494e4d,  // binfmt_misc
    0x65735543,  // fusectl
    0x958458f6,  // hugetlbfs
    0x0187,      // autofs: listing it may start mounts
    0x67596969,  // rpc_pipefs
};

// The same by the names the mount table uses; devtmpfs shares tmpfs's
// magic number, so only its name tells it.
constexpr const char* kPseudoTypes[] = {
    "proc", "sysfs", "devtmpfs", "devpts", "cgroup", "cgroup2", "debugfs", "tracefs",
    "securityfs", "pstore", "bpf", "configfs", "efivarfs", "selinuxfs", "smackfs", "mqueue",
    "nsfs", "binfmt_misc", "fusectl", "hugetlbfs", "autofs", "rpc_pipefs",
};

struct Known {
    std::unordered_map<dev_t, std::string> types;  // from the mount table
    std::unordered_map<dev_t, bool> pseudo;
};

Known g_known;

void ReadMountTable()
{
    FILE* f = fopen("/proc/self/mountinfo", "re");
    if (!f)
        return;
    char line[4096];
    while (fgets(line, sizeof line, f)) {
        unsigned major = 0, minor = 0;
        if (sscanf(line, "%*s %*s %u:%u", &major, &minor) != 2)
            continue;
        const char* dash = strstr(line, " - ");
        char type[64];
        if (dash && sscanf(dash + 3, "%63s", type) == 1)
            g_known.types[makedev(major, minor)] = type;
    }
    fclose(f);
}

std::string MountTableType(dev_t dev)
{
    auto it = g_known.types.find(dev);
    if (it == g_known.types.end()) {
        ReadMountTable();  // a file system mounted since the last reading
        it = g_known.types.find(dev);
    }
    return it == g_known.types.end() ? std::string() : it->second;
}

bool PseudoMagic(const std::string& hostDir)
{
    struct statfs fs {};
    if (statfs(hostDir.c_str(), &fs) != 0)
        return false;
    for (unsigned long magic : kPseudoMagics) {
        if (static_cast<unsigned long>(fs.f_type) == magic)
            return true;
    }
    return false;
}

bool PseudoType(const std::string& type)
{
    for (const char* name : kPseudoTypes) {
        if (type == name)
            return true;
    }
    return false;
}

// "LABEL\x20ONE" as udev writes names under /dev/disk/by-label.
std::string UnescapeLabel(const char* name)
{
    std::string out;
    for (const char* p = name; *p; ++p) {
        unsigned value = 0;
        if (p[0] == '\\' && p[1] == 'x' && sscanf(p + 2, "%2x", &value) == 1) {
            out.push_back(static_cast<char>(value));
            p += 3;
        } else {
            out.push_back(*p);
        }
    }
    return out;
}

// The label of the block device holding `dev`, "" when it has none.
std::string LabelOfDevice(dev_t dev)
{
    const std::string folder = "/dev/disk/by-label";
    DIR* dir = opendir(folder.c_str());
    if (!dir)
        return {};
    std::string label;
    while (const dirent* e = readdir(dir)) {
        struct stat st {};
        if (e->d_name[0] == '.' || stat((folder + "/" + e->d_name).c_str(), &st) != 0)
            continue;
        if (S_ISBLK(st.st_mode) && st.st_rdev == dev) {
            label = UnescapeLabel(e->d_name);
            break;
        }
    }
    closedir(dir);
    return label;
}

uint32_t Fnv1a(const unsigned char* bytes, size_t size)
{
    uint32_t h = 0x811c9dc5u;
    for (size_t i = 0; i < size; ++i) {
        h ^= bytes[i];
        h *= 0x01000193u;
    }
    return h;
}

// The DOS-style name of a host file system type.
std::string DosFileSystemName(const std::string& type)
{
    if (type == "vfat" || type == "msdos" || type == "fat")
        return "FAT";
    if (type == "ntfs" || type == "ntfs3")
        return "NTFS";
    if (type == "iso9660")
        return "CDFS";
    if (type == "exfat")
        return "exFAT";
    return type.empty() ? std::string("UNKNOWN") : text::ToUpper(type);
}

} // namespace

bool GetVolumeInformation(int drive, uint32_t& serial, std::string& fileSystem)
{
    const std::string dir = DriveHostDirectory(drive);
    struct stat st {};
    struct statfs fs {};
    if (!DrivePresent(drive) || stat(dir.c_str(), &st) != 0 || statfs(dir.c_str(), &fs) != 0) {
        detail::Fail(ErrInvalidDrive);
        return false;
    }
    // The file system's own id where it gives one, else its device number.
    int id[2];
    static_assert(sizeof id == sizeof fs.f_fsid);
    memcpy(id, &fs.f_fsid, sizeof id);
    if (id[0] == 0 && id[1] == 0) {
        const uint64_t device = st.st_dev;
        serial = Fnv1a(reinterpret_cast<const unsigned char*>(&device), sizeof device);
    } else {
        serial = Fnv1a(reinterpret_cast<const unsigned char*>(id), sizeof id);
    }
    fileSystem = DosFileSystemName(detail::FileSystemType(st.st_dev));
    return true;
}

namespace detail {

bool IsPseudoFileSystem(const std::string& hostDir, dev_t dev)
{
    auto it = g_known.pseudo.find(dev);
    if (it != g_known.pseudo.end())
        return it->second;
    const bool pseudo = PseudoMagic(hostDir) || PseudoType(MountTableType(dev));
    g_known.pseudo[dev] = pseudo;
    return pseudo;
}

std::string FileSystemType(dev_t dev)
{
    return MountTableType(dev);
}

std::string VolumeLabel(dev_t dev)
{
    return LabelOfDevice(dev);
}

void ForgetFileSystems()
{
    g_known = Known();
}

} // namespace detail
} // namespace dos
