// The lock file of the single instance.
#include "platform/framework/instance_lock.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

// A lock file named after the program decides which instance came first: the constructor opens it
// and tries flock without waiting, and the descriptor kept open until destruction is what holds
// the lock.
string LockDirectoryFile(const string& programName)
{
    const string name = text::ToLower(programName.empty() ? string("program") : programName);
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && *runtime)
        return string(runtime) + "/" + name + ".lock";
    const char* temp = std::getenv("TMPDIR");
    return string(temp && *temp ? temp : "/tmp") + "/" + name + "-" + std::to_string(getuid()) + ".lock";
}

} // namespace

TInstanceLock::TInstanceLock(const string& programName) : LockPath(LockDirectoryFile(programName))
{
    // Without O_CLOEXEC a program started by exec would inherit the descriptor and could keep the
    // lock alive after this process ends.
    Descriptor = open(LockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (Descriptor < 0)
        return;
    if (flock(Descriptor, LOCK_EX | LOCK_NB) != 0) {
        // errno is read before close, which may overwrite it.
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
