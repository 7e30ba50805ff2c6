// The lock file of the single instance.
#include "platform/framework/instance_lock.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

string Environment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? string(value) : string();
}

// A directory that only this user can write: made with mode 0700 when it
// is missing; an existing one must be a real directory of the user's own
// with no write or search bits for anyone else.
bool PrivateDirectory(const string& path)
{
    if (mkdir(path.c_str(), 0700) != 0 && errno != EEXIST)
        return false;
    struct stat status {};
    if (lstat(path.c_str(), &status) != 0)
        return false;
    return S_ISDIR(status.st_mode) && status.st_uid == getuid() && (status.st_mode & 0077) == 0;
}

// The lock's directory, or "" when there is none that is safe to use.
string LockDirectory()
{
    const string runtime = Environment("XDG_RUNTIME_DIR");
    if (!runtime.empty())
        return runtime;
    const string temp = Environment("TMPDIR");
    const string own = (temp.empty() ? string("/tmp") : temp) + "/quelbin-" + std::to_string(getuid());
    return PrivateDirectory(own) ? own : string();
}

} // namespace

string TInstanceLock::DisplayName()
{
    string name = Environment("DISPLAY");
    if (!name.empty()) {
        // host:display.screen: the screen is part of the same display.
        const std::size_t colon = name.rfind(':');
        const std::size_t dot = name.find('.', colon == string::npos ? 0 : colon);
        if (colon != string::npos && dot != string::npos)
            name.resize(dot);
    } else {
        name = Environment("WAYLAND_DISPLAY");
    }
    if (name.empty())
        return "none";
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != ':' && c != '-')
            c = '_';
    return name;
}

TInstanceLock::TInstanceLock(const string& programName)
{
    const string directory = LockDirectory();
    if (directory.empty())
        return;
    const string name = text::ToLower(programName.empty() ? string("program") : programName);
    LockPath = directory + "/" + name + "-" + DisplayName() + ".lock";
    Descriptor = open(LockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (Descriptor < 0)
        return;
    if (flock(Descriptor, LOCK_EX | LOCK_NB) != 0) {
        HeldElsewhere = errno == EWOULDBLOCK;
        close(Descriptor);
        Descriptor = -1;
    }
}

TInstanceLock::~TInstanceLock()
{
    if (Descriptor >= 0)
        close(Descriptor);   // closing the file releases the lock
}
