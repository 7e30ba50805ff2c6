// DOS paths: made absolute against the current drive and directory, and
// matched, component by component, against the host's directories.
#include "platform/dos/internal.h"

#include "platform/text/text.h"

#include <climits>
#include <cstdlib>
#include <dirent.h>

namespace dos {

namespace detail {

namespace {

std::vector<std::string> SplitOn(const std::string& s, char separator)
{
    std::vector<std::string> parts;
    std::string part;
    for (char c : s) {
        if (c == separator) {
            parts.push_back(part);
            part.clear();
        } else {
            part.push_back(c);
        }
    }
    parts.push_back(part);
    return parts;
}

int DriveLetterOf(char c)
{
    if (c >= 'a' && c <= 'z')
        return c - 'a';
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    return -1;
}

// A name a new file or directory may take.
bool IsCreatableName(const std::string& name)
{
    if (name.empty() || name == "." || name == "..")
        return false;
    for (const char c : name) {
        if (static_cast<unsigned char>(c) < 0x20 || std::string_view("<>:\"|*?").find(c) != std::string_view::npos)
            return false;
    }
    return true;
}

const DriveRoot* RootOf(const std::vector<DriveRoot>& roots, int drive)
{
    for (const DriveRoot& root : roots) {
        if (root.drive == drive)
            return &root;
    }
    return nullptr;
}

// Opens the drive's host directory as the start of a walk down a path.
// Unless `fresh`, the roots may be recent ones: a walk below takes the
// directory's own state from its listing.
int StartAtRoot(int drive, bool fresh, Resolved& out)
{
    const DriveRoot* root = RootOf(fresh ? RefreshDriveRoots() : RecentDriveRoots(), drive);
    if (!root && !fresh)
        root = RootOf(RefreshDriveRoots(), drive);  // a drive that came since
    if (!root)
        return ErrPathNotFound;
    out = Resolved();
    out.drive = drive;
    out.host = DriveHostDirectory(drive);
    out.dosPath = std::string(1, '\\');
    out.exists = true;
    out.entry.isDirectory = true;
    out.entry.st = root->st;
    return 0;
}

// One step down: `part` in the directory `out` names so far.
// `watched` is cleared when the directory is not watched.
// `known`, when given, is a generation since which the path to `out` is
// known to name the directory it names. With `direct`, a name the listing
// shows as a regular file is taken on its word.
int StepInto(const std::string& part, bool last, bool mayCreate, Resolved& out, bool& watched,
             const uint64_t* known = nullptr, bool direct = false)
{
    if (!out.entry.isDirectory)
        return ErrPathNotFound;
    int error = 0;
    bool isWatched = false;
    const std::shared_ptr<const Listing> listing = known ? ListKnownDirectory(out.host, *known, error, &isWatched)
                                                         : ListDirectory(out.host, error, &isWatched);
    watched = watched && isWatched;
    if (!listing)
        return error == ErrFileNotFound ? ErrPathNotFound : error;
    const Name* name = listing->Match(part);
    const std::string below = out.dosPath == "\\" ? std::string() : out.dosPath;
    if (name && direct && name->type == DT_REG) {
        out.host = JoinHost(out.host, name->host);
        out.dosPath = below + "\\" + text::ToLower(name->shortName);
        out.entry = Entry();
        out.classified = false;
        return 0;
    }
    Entry entry;
    const bool found = name && ClassifyEntry(out.host, name->host, entry);
    if (found) {
        out.host = JoinHost(out.host, name->host);
        out.dosPath = below + "\\" + text::ToLower(name->shortName);
        out.entry = entry;
        return 0;
    }
    if (!last)
        return ErrPathNotFound;
    if (!mayCreate)
        return ErrFileNotFound;
    if (name)
        return ErrAccessDenied;  // a host name the DOS world does not show
    if (!IsCreatableName(part))
        return ErrPathNotFound;
    out.host = JoinHost(out.host, text::Utf8FromAnsi(part));
    out.dosPath = below + "\\" + text::ToLower(part);
    out.exists = false;
    out.entry = Entry();
    return 0;
}

// Directories resolved before, by drive and upper-case DOS path. An entry
// holds while no listing has been dropped since it was made and the drives'
// host directories are the ones they were: every directory on its way was
// watched, so a name created, removed, moved or changed in any of them (or
// a directory itself moved, deleted or changed) drops a listing.
struct KnownDirectory {
    Resolved dir;
    uint64_t generation = 0;
    uint64_t rootsVersion = 0;
};

constexpr size_t kMaxKnownDirectories = 4096;
std::unordered_map<std::string, KnownDirectory> g_known;

// Walks `parts` below the root in `out`, or takes the walk from before.
// `known` is set when every directory on the way is watched: the
// generation since which the path names the directory.
int StepIntoDirectories(const std::vector<std::string>& parts, size_t count, Resolved& out, bool& isKnown,
                        uint64_t& known)
{
    isKnown = false;
    if (count == 0)
        return 0;
    std::string key(1, static_cast<char>('a' + out.drive));
    for (size_t i = 0; i < count; ++i)
        key.append(1, '\\').append(text::ToUpper(parts[i]));
    const uint64_t generation = ListingGeneration();
    const uint64_t rootsVersion = DriveRootsVersion();
    if (const auto it = g_known.find(key); it != g_known.end()) {
        if (it->second.generation == generation && it->second.rootsVersion == rootsVersion) {
            out = it->second.dir;
            isKnown = true;
            known = generation;
            return 0;
        }
        g_known.clear();  // all made before the change
    }
    bool watched = true;
    for (size_t i = 0; i < count; ++i) {
        if (const int error = StepInto(parts[i], false, false, out, watched))
            return error;
    }
    if (watched) {
        if (g_known.size() >= kMaxKnownDirectories)
            g_known.clear();
        g_known[key] = {out, generation, rootsVersion};
        isKnown = true;
        known = generation;
    }
    return 0;
}

// The names of a canonical host path below a drive's host directory.
std::vector<std::string> ComponentsBelow(const std::string& root, const std::string& path)
{
    std::vector<std::string> parts;
    for (std::string& part : SplitOn(path.substr(root == "/" ? 0 : root.size()), '/')) {
        if (!part.empty())
            parts.push_back(std::move(part));
    }
    return parts;
}

// The short name of a host name of a directory, if the DOS world shows it.
int ShortNameIn(const std::string& hostDir, const std::string& hostName, std::string& shortName)
{
    int error = 0;
    const std::shared_ptr<const Listing> listing = ListDirectory(hostDir, error);
    if (!listing)
        return error;
    const Name* name = listing->ByHost(hostName);
    Entry entry;
    if (!name || !ClassifyEntry(hostDir, hostName, entry))
        return ErrFileNotFound;
    shortName = name->shortName;
    return 0;
}

} // namespace

std::string FullPathKeepCase(const std::string& dosPath)
{
    std::string path = dosPath;
    for (char& c : path) {
        if (c == '/')
            c = '\\';
    }
    int drive = GetCurrentDrive();
    if (path.size() >= 2 && path[1] == ':' && DriveLetterOf(path[0]) >= 0) {
        drive = DriveLetterOf(path[0]);
        path.erase(0, 2);
    }
    if (path.empty() || path[0] != '\\')
        path = GetCurrentDirectory(drive) + "\\" + path;

    std::vector<std::string> parts;
    for (const std::string& part : SplitOn(path, '\\')) {
        if (part.empty() || part == ".")
            continue;
        if (part == "..") {
            if (!parts.empty())
                parts.pop_back();
            continue;
        }
        parts.push_back(part);
    }
    std::string full(1, static_cast<char>('a' + drive));
    full += ":\\";
    for (size_t i = 0; i < parts.size(); ++i)
        full += (i ? "\\" : "") + parts[i];
    return full;
}

bool SplitFullPath(const std::string& fullPath, int& drive, std::vector<std::string>& parts)
{
    if (fullPath.size() < 3 || fullPath[1] != ':' || fullPath[2] != '\\')
        return false;
    drive = DriveLetterOf(fullPath[0]);
    parts.clear();
    if (fullPath.size() > 3)
        parts = SplitOn(fullPath.substr(3), '\\');
    return drive >= 0;
}

namespace {

int ResolveParts(int drive, const std::vector<std::string>& parts, bool mayCreate, Resolved& out, bool direct)
{
    if (const int error = StartAtRoot(drive, parts.empty(), out))
        return error;
    if (parts.empty())
        return 0;
    bool isKnown = false;
    uint64_t known = 0;
    if (const int error = StepIntoDirectories(parts, parts.size() - 1, out, isKnown, known))
        return error;
    bool watched = true;
    return StepInto(parts.back(), true, mayCreate, out, watched, isKnown ? &known : nullptr, direct);
}

} // namespace

int Resolve(const std::string& dosPath, bool mayCreate, Resolved& out, bool direct)
{
    int drive = -1;
    std::vector<std::string> parts;
    if (!SplitFullPath(FullPathKeepCase(dosPath), drive, parts))
        return ErrPathNotFound;
    // What was known from before is taken without looking at pending
    // events; the listing of the last step takes them, and when they (or
    // the walk itself) dropped a listing the path is walked again.
    const uint64_t generation = ListingGeneration();
    const int error = ResolveParts(drive, parts, mayCreate, out, direct);
    if (ListingGeneration() == generation)
        return error;
    return ResolveParts(drive, parts, mayCreate, out, direct);
}

} // namespace detail

std::string FullPath(const std::string& dosPath)
{
    return text::ToLower(detail::FullPathKeepCase(dosPath));
}

bool HostPath(const std::string& dosPath, std::string& hostPath, bool mayCreate)
{
    detail::Resolved r;
    if (const int error = detail::Resolve(dosPath, mayCreate, r)) {
        detail::Fail(error);
        return false;
    }
    hostPath = r.host;
    return true;
}

bool DosPathOf(const std::string& hostPath, std::string& dosPath)
{
    char buffer[PATH_MAX];
    if (!realpath(hostPath.c_str(), buffer)) {
        detail::FailErrno(errno);
        return false;
    }
    const std::string canonical = buffer;
    const int drive = detail::DriveOfHostPath(canonical);
    detail::Resolved r;
    if (drive < 0 || detail::StartAtRoot(drive, true, r) != 0) {
        detail::Fail(ErrPathNotFound);
        return false;
    }
    std::string dos(1, static_cast<char>('a' + drive));
    dos += ':';
    std::string host = r.host;
    const std::vector<std::string> parts = detail::ComponentsBelow(r.host, canonical);
    for (const std::string& part : parts) {
        std::string shortName;
        if (const int error = detail::ShortNameIn(host, part, shortName)) {
            detail::Fail(error);
            return false;
        }
        dos.append(1, '\\').append(text::ToLower(shortName));
        host = detail::JoinHost(host, part);
    }
    dosPath = parts.empty() ? dos + "\\" : dos;
    return true;
}

bool Exists(const std::string& path)
{
    detail::Resolved r;
    return detail::Resolve(path, false, r) == 0;
}

bool IsDirectory(const std::string& path)
{
    detail::Resolved r;
    return detail::Resolve(path, false, r) == 0 && r.entry.isDirectory;
}

} // namespace dos
