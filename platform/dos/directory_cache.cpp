// Listings of host directories: the names a DOS path can hold, in host byte
// order, with their short names. A listing is kept while nothing shows that
// the directory changed: inotify reports every name created, removed,
// moved or given new attributes, and the directory's identity and
// modification time must not have moved. Without a watch only the times tell, and a listing read within a
// few seconds of the directory's last change is not kept, since a change in
// the same clock tick would leave the time as it was.
#include "platform/dos/internal.h"

#include "platform/text/text.h"

#include <algorithm>
#include <dirent.h>
#include <list>
#include <sys/inotify.h>
#include <unistd.h>

namespace dos::detail {

namespace {

// Enough for the directories of a large tree, so that a second walk of it
// reads none again; the names they may hold together are bounded too.
constexpr size_t kMaxListings = 16384;
constexpr size_t kMaxNames = 1 << 18;
constexpr time_t kRacySeconds = 3;
constexpr uint32_t kWatchMask = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO
    | IN_ATTRIB | IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR;

struct Cached {
    std::shared_ptr<const Listing> listing;
    dev_t dev = 0;
    ino_t ino = 0;
    timespec mtime {};
    time_t listedAt = 0;
    int wd = -1;
    std::list<std::string>::iterator use;  // its place in the order of use
};

struct Cache {
    int inotifyFd = -2;  // -2 until first asked for
    std::unordered_map<std::string, Cached> entries;
    std::list<std::string> uses;  // host directories, least recently used first
    std::unordered_map<int, std::vector<std::string>> watchUsers;  // the listings of each watch
    size_t names = 0;
};

Cache g_cache;
uint64_t g_generation = 0;  // moves on whenever a listing is dropped

// Order of ANSI texts as their upper-case forms order them, without making those.
bool UpperLess(const std::string& a, const std::string& b)
{
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return static_cast<unsigned char>(text::AnsiUpper(x)) < static_cast<unsigned char>(text::AnsiUpper(y));
    });
}

int InotifyFd()
{
    if (g_cache.inotifyFd == -2)
        g_cache.inotifyFd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    return g_cache.inotifyFd;
}

// Two paths of one directory (a bind mount) share its watch.
int WatchUsers(int wd)
{
    const auto it = g_cache.watchUsers.find(wd);
    return it == g_cache.watchUsers.end() ? 0 : static_cast<int>(it->second.size());
}

void Drop(std::unordered_map<std::string, Cached>::iterator it, bool watchGone)
{
    const int wd = it->second.wd;
    g_cache.names -= it->second.listing->names.size();
    g_cache.uses.erase(it->second.use);
    if (wd >= 0) {
        std::vector<std::string>& users = g_cache.watchUsers[wd];
        users.erase(std::find(users.begin(), users.end(), it->first));
        if (users.empty()) {
            g_cache.watchUsers.erase(wd);
            if (!watchGone)
                inotify_rm_watch(g_cache.inotifyFd, wd);
        }
    }
    g_cache.entries.erase(it);
    ++g_generation;
}

void DropWatch(int wd, bool watchGone)
{
    const auto users = g_cache.watchUsers.find(wd);
    if (users == g_cache.watchUsers.end())
        return;
    const std::vector<std::string> paths = users->second;
    for (const std::string& path : paths) {
        if (const auto it = g_cache.entries.find(path); it != g_cache.entries.end())
            Drop(it, watchGone);
    }
}

void DrainEvents()
{
    const int fd = g_cache.inotifyFd;
    if (fd < 0)
        return;
    alignas(inotify_event) char buffer[8192];
    for (;;) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n <= 0)
            return;
        for (ssize_t at = 0; at < n;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            if (event->mask & IN_Q_OVERFLOW)
                ForgetListings();
            else
                DropWatch(event->wd, (event->mask & IN_IGNORED) != 0);
            if (g_cache.inotifyFd != fd)
                return;  // forgotten all: the descriptor is closed
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
    }
}

bool StillValid(const Cached& cached, const struct stat& st)
{
    if (cached.dev != st.st_dev || cached.ino != st.st_ino
        || cached.mtime.tv_sec != st.st_mtim.tv_sec || cached.mtime.tv_nsec != st.st_mtim.tv_nsec)
        return false;
    return cached.wd >= 0 || cached.mtime.tv_sec + kRacySeconds < cached.listedAt;
}

void EvictOldest()
{
    if (!g_cache.uses.empty())
        Drop(g_cache.entries.find(g_cache.uses.front()), false);
}

void Used(Cached& cached)
{
    g_cache.uses.splice(g_cache.uses.end(), g_cache.uses, cached.use);
}

std::shared_ptr<Listing> ReadNames(const std::string& hostDir, int& error)
{
    DIR* dir = opendir(hostDir.c_str());
    if (!dir) {
        error = ErrorFromErrno(errno);
        return nullptr;
    }
    std::vector<Name> names;
    while (const dirent* e = readdir(dir)) {
        Name name;
        name.host = e->d_name;
        if (name.host == "." || name.host == "..")
            continue;
        name.type = e->d_type;
        name.exact = ShownLongName(name.host, name.ansi);
        names.push_back(std::move(name));
    }
    closedir(dir);
    std::sort(names.begin(), names.end(), [](const Name& a, const Name& b) { return a.host < b.host; });

    auto listing = std::make_shared<Listing>();
    const std::vector<std::string> shortNames = AssignShortNames(names);
    for (size_t i = 0; i < names.size(); ++i) {
        if (shortNames[i].empty())
            continue;  // no alias left for it: it cannot be named
        names[i].shortName = shortNames[i];
        const auto at = static_cast<uint32_t>(listing->names.size());
        listing->byShort.push_back(at);
        // A shown name with "?" in it is no name of the file: only its
        // alias names it.
        if (names[i].exact)
            listing->byLong.push_back(at);
        listing->names.push_back(std::move(names[i]));
    }
    listing->names.shrink_to_fit();
    const std::vector<Name>& listed = listing->names;
    std::sort(listing->byShort.begin(), listing->byShort.end(),
              [&](uint32_t a, uint32_t b) { return listed[a].shortName < listed[b].shortName; });
    std::stable_sort(listing->byLong.begin(), listing->byLong.end(),
                     [&](uint32_t a, uint32_t b) { return UpperLess(listed[a].ansi, listed[b].ansi); });
    return listing;
}

} // namespace

const Name* Listing::Match(const std::string& component) const
{
    const std::string upper = text::ToUpper(component);
    const auto shortAt = std::lower_bound(byShort.begin(), byShort.end(), upper,
                                          [&](uint32_t i, const std::string& key) { return names[i].shortName < key; });
    if (shortAt != byShort.end() && names[*shortAt].shortName == upper)
        return &names[*shortAt];
    const auto longAt = std::lower_bound(byLong.begin(), byLong.end(), upper,
                                         [&](uint32_t i, const std::string& key) { return UpperLess(names[i].ansi, key); });
    if (longAt != byLong.end() && !UpperLess(upper, names[*longAt].ansi))
        return &names[*longAt];
    return nullptr;
}

const Name* Listing::ByHost(const std::string& host) const
{
    const auto it = std::lower_bound(names.begin(), names.end(), host,
                                     [](const Name& name, const std::string& h) { return name.host < h; });
    return it != names.end() && it->host == host ? &*it : nullptr;
}

uint64_t ListingGeneration()
{
    return g_generation;
}

namespace {

// ListDirectory once the pending events are taken.
std::shared_ptr<const Listing> ListDrained(const std::string& hostDir, int& error, bool* watched)
{
    if (watched)
        *watched = false;
    struct stat st {};
    if (stat(hostDir.c_str(), &st) != 0) {
        error = ErrorFromErrno(errno);
        return nullptr;
    }
    if (!S_ISDIR(st.st_mode)) {
        error = ErrPathNotFound;
        return nullptr;
    }
    if (IsPseudoFileSystem(hostDir, st.st_dev))
        return std::make_shared<const Listing>();

    auto it = g_cache.entries.find(hostDir);
    if (it != g_cache.entries.end()) {
        if (StillValid(it->second, st)) {
            Used(it->second);
            if (watched)
                *watched = it->second.wd >= 0;
            return it->second.listing;
        }
        Drop(it, false);
    }

    Cached cached;
    const int fd = InotifyFd();
    cached.wd = fd >= 0 ? inotify_add_watch(fd, hostDir.c_str(), kWatchMask) : -1;
    cached.listedAt = ::time(nullptr);
    std::shared_ptr<Listing> listing = ReadNames(hostDir, error);
    if (!listing) {
        if (cached.wd >= 0 && WatchUsers(cached.wd) == 0)
            inotify_rm_watch(fd, cached.wd);
        return nullptr;
    }
    cached.listing = listing;
    cached.dev = st.st_dev;
    cached.ino = st.st_ino;
    cached.mtime = st.st_mtim;
    while (!g_cache.entries.empty()
           && (g_cache.entries.size() >= kMaxListings || g_cache.names + listing->names.size() > kMaxNames))
        EvictOldest();
    if (watched)
        *watched = cached.wd >= 0;
    if (cached.wd >= 0)
        g_cache.watchUsers[cached.wd].push_back(hostDir);
    g_cache.names += listing->names.size();
    cached.use = g_cache.uses.insert(g_cache.uses.end(), hostDir);
    g_cache.entries[hostDir] = std::move(cached);
    return listing;
}

} // namespace

std::shared_ptr<const Listing> ListDirectory(const std::string& hostDir, int& error, bool* watched)
{
    DrainEvents();
    return ListDrained(hostDir, error, watched);
}

std::shared_ptr<const Listing> ListKnownDirectory(const std::string& hostDir, uint64_t since, int& error,
                                                  bool* watched)
{
    DrainEvents();
    if (since == g_generation) {
        const auto it = g_cache.entries.find(hostDir);
        if (it != g_cache.entries.end() && it->second.wd >= 0) {
            Used(it->second);
            if (watched)
                *watched = true;
            return it->second.listing;
        }
    }
    return ListDrained(hostDir, error, watched);
}

void ForgetListings()
{
    if (g_cache.inotifyFd >= 0)
        close(g_cache.inotifyFd);
    g_cache = Cache();
    ++g_generation;
}

} // namespace dos::detail
