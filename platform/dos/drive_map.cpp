// The drive map: which host directory each drive letter stands for.
#include "platform/dos/internal.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <dirent.h>
#include <limits.h>
#include <unistd.h>

namespace dos {

namespace {

// Holds one process-wide table from drive number (0 for A:) to host directory, filled on first use
// from a folder of links or from a built-in default. An empty string marks a letter without a
// drive. Beside the table it caches the stat results of the drives' directories, so that entries
// can be recognised as drive roots by device and inode. The cache is filled by RefreshDriveRoots
// or RecentDriveRoots, and a version number rises whenever the set of roots changes or the map is
// loaded again.
struct DriveMap {
    bool loaded = false;
    std::vector<std::string> hostDirs = std::vector<std::string>(detail::kDriveCount);
    std::vector<detail::DriveRoot> roots;
    uint64_t rootsVersion = 0;
    bool rootsTaken = false;
    uint64_t rootsGeneration = 0;  // the listing generation they were taken in
    int64_t rootsTick = 0;
};

constexpr int64_t kRootsTickNanoseconds = 100'000'000;

int64_t Tick()
{
    timespec now {};
    clock_gettime(CLOCK_MONOTONIC_COARSE, &now);
    // The result is a count of 100 ms slots, so two equal ticks are less than 100 ms apart, while
    // two close moments may still fall into different slots.
    return (static_cast<int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec) / kRootsTickNanoseconds;
}

bool IsDirectoryPath(const std::string& path)
{
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string Canonical(const std::string& path)
{
    char buffer[PATH_MAX];
    if (realpath(path.c_str(), buffer))
        return buffer;
    // A path that cannot be resolved, such as one that does not exist, is kept as given.
    return path;
}

// The folder of drive links: the environment's choice, else a prefix's.
// "" means the built-in map.
std::string MapFolder()
{
    // This choice is taken without checking that the folder exists; the prefix candidates below
    // must be directories.
    if (const char* own = getenv("QUELBIN_DOSDEVICES"); own && *own)
        return own;
    std::string candidate;
    if (const char* prefix = getenv("WINEPREFIX"); prefix && *prefix)
        candidate = std::string(prefix) + "/dosdevices";
    else if (const char* home = getenv("HOME"); home && *home)
        candidate = std::string(home) + "/.wine/dosdevices";
    return !candidate.empty() && IsDirectoryPath(candidate) ? candidate : std::string();
}

// "c:" or "C:" gives 2; anything else -1.
int DriveOfLinkName(const char* name)
{
    const char letter = name[0];
    // Tested in this order, a one-character name stops at its terminator and nothing behind it is
    // read.
    if (name[1] != ':' || name[2] != '\0')
        return -1;
    if (letter >= 'a' && letter <= 'z')
        return letter - 'a';
    if (letter >= 'A' && letter <= 'Z')
        return letter - 'A';
    return -1;
}

// The host directory a link of the folder points at, relative targets taken
// from the folder; a link that leads nowhere keeps its target's text.
std::string LinkTarget(const std::string& folder, const char* name)
{
    const std::string link = folder + "/" + name;
    char target[PATH_MAX];
    // One byte is held back because readlink does not terminate what it writes.
    const ssize_t n = readlink(link.c_str(), target, sizeof target - 1);
    if (n < 0)
        return Canonical(link);  // a plain directory stands for itself
    target[n] = '\0';
    // With the folder /w/dosdevices, the target ../drive_c becomes /w/dosdevices/../drive_c, which
    // Canonical turns into /w/drive_c.
    const std::string text = target[0] == '/' ? std::string(target) : folder + "/" + target;
    return Canonical(text);
}

void ReadFolder(const std::string& folder, std::vector<std::string>& hostDirs)
{
    DIR* dir = opendir(folder.c_str());
    if (!dir)
        return;
    while (const dirent* e = readdir(dir)) {
        const int drive = DriveOfLinkName(e->d_name);
        if (drive >= 0)
            hostDirs[detail::DriveSlot(drive)] = LinkTarget(folder, e->d_name);
    }
    closedir(dir);
}

// z: for the host root when no drive reaches it (the highest free letter
// should z: be taken).
void AddRootDrive(std::vector<std::string>& hostDirs)
{
    for (const std::string& dir : hostDirs) {
        if (dir == "/")
            return;
    }
    for (auto dir = hostDirs.rbegin(); dir != hostDirs.rend(); ++dir) {
        if (dir->empty()) {
            *dir = std::string(1, '/');
            return;
        }
    }
}

// Rebuilds the table from nothing and drops the cached roots, since they belong to the old table.
// The version rises even if the new table is equal to the old one.
void Load(DriveMap& map)
{
    map.hostDirs.assign(detail::kDriveCount, std::string());
    const std::string folder = MapFolder();
    if (folder.empty())
        map.hostDirs[2] = std::string(1, '/');
    else
        ReadFolder(Canonical(folder), map.hostDirs);
    AddRootDrive(map.hostDirs);
    map.roots.clear();
    map.rootsTaken = false;
    ++map.rootsVersion;
    map.loaded = true;
}

DriveMap& Map()
{
    static DriveMap map;
    if (!map.loaded)
        Load(map);
    return map;
}

// Whether `prefix` is the host path itself or one of its parent directories.
bool IsHostPrefix(const std::string& prefix, const std::string& path)
{
    if (prefix == "/")
        return !path.empty() && path[0] == '/';
    // The character after the prefix must be a separator: /a/b covers /a/b/c but not /a/bc.
    return path.compare(0, prefix.size(), prefix) == 0
        && (path.size() == prefix.size() || path[prefix.size()] == '/');
}

} // namespace

void ReloadDriveMap()
{
    // The table is replaced first, so whatever is rebuilt after the caches are dropped comes from
    // the new drives.
    Load(Map());
    detail::ForgetListings();
    detail::ForgetFileSystems();
    detail::ResetCurrentDirectories();
}

bool DrivePresent(int drive)
{
    if (drive < 0 || drive >= detail::kDriveCount)
        return false;
    const std::string& dir = Map().hostDirs[detail::DriveSlot(drive)];
    return !dir.empty() && IsDirectoryPath(dir);
}

std::string DriveHostDirectory(int drive)
{
    if (drive < 0 || drive >= detail::kDriveCount)
        return {};
    return Map().hostDirs[detail::DriveSlot(drive)];
}

namespace detail {

const std::vector<std::string>& DriveDirectories()
{
    return Map().hostDirs;
}

const std::vector<DriveRoot>& RefreshDriveRoots()
{
    DriveMap& map = Map();
    std::vector<DriveRoot> roots;
    for (int drive = 0; drive < kDriveCount; ++drive) {
        const std::string& dir = map.hostDirs[DriveSlot(drive)];
        struct stat st {};
        if (!dir.empty() && stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
            roots.push_back({drive, st});
    }
    const auto same = [](const DriveRoot& a, const DriveRoot& b) {
        return a.drive == b.drive && a.st.st_dev == b.st.st_dev && a.st.st_ino == b.st.st_ino;
    };
    if (!std::equal(roots.begin(), roots.end(), map.roots.begin(), map.roots.end(), same))
        ++map.rootsVersion;
    map.roots = std::move(roots);
    map.rootsTaken = true;
    map.rootsGeneration = ListingGeneration();
    map.rootsTick = Tick();
    return map.roots;
}

const std::vector<DriveRoot>& RecentDriveRoots()
{
    const DriveMap& map = Map();
    // The cached roots serve only within the same listing generation and the same 100 ms slot.
    if (map.rootsTaken && map.rootsGeneration == ListingGeneration() && map.rootsTick == Tick())
        return map.roots;
    return RefreshDriveRoots();
}

uint64_t DriveRootsVersion()
{
    return Map().rootsVersion;
}

bool IsDriveRoot(const struct stat& st)
{
    // Looks only at the cached roots and takes none itself, so after a load it answers false until
    // a refresh has filled them.
    for (const DriveRoot& root : Map().roots) {
        if (root.st.st_dev == st.st_dev && root.st.st_ino == st.st_ino)
            return true;
    }
    return false;
}

int DriveOfHostPath(const std::string& hostPath)
{
    const std::vector<std::string>& dirs = Map().hostDirs;
    int best = -1;
    for (int drive = 0; drive < kDriveCount; ++drive) {
        const std::string& dir = dirs[DriveSlot(drive)];
        if (dir.empty() || !IsHostPrefix(dir, hostPath))
            continue;
        if (best < 0 || dir.size() > dirs[DriveSlot(best)].size())
            best = drive;
    }
    return best;
}

} // namespace detail
} // namespace dos
