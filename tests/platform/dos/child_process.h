// Runs part of a test in a child process: for what would change the whole
// test program (dropping root's rights, a private mount namespace).
#pragma once

#include <functional>
#include <sys/wait.h>
#include <unistd.h>

namespace dostest {

// The child's result (0..255), or -1 when it could not run or died.
inline int RunInChild(const std::function<int()>& body)
{
    const pid_t pid = fork();
    if (pid < 0)
        return -1;
    if (pid == 0)
        _exit(body() & 0xFF);
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

} // namespace dostest

#include <fstream>
#include <sched.h>
#include <string>
#include <sys/mount.h>

namespace dostest {

// Gives the calling (child) process mounts of its own, through a user
// namespace when it is not privileged. False when the host refuses.
inline bool EnterPrivateMountNamespace()
{
    if (unshare(CLONE_NEWNS) != 0) {
        const uid_t uid = geteuid();
        const gid_t gid = getegid();
        if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
            return false;
        std::ofstream("/proc/self/setgroups") << "deny";
        std::ofstream("/proc/self/uid_map") << uid << " " << uid << " 1";
        std::ofstream("/proc/self/gid_map") << gid << " " << gid << " 1";
    }
    // Nothing mounted here may reach the parent's namespace.
    return mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}

// A fresh tmpfs on `dir`, in a private mount namespace.
inline bool MountTmpfs(const std::string& dir)
{
    return EnterPrivateMountNamespace() && mount("quelbin-test", dir.c_str(), "tmpfs", 0, "size=8m") == 0;
}

} // namespace dostest
