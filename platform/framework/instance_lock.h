// The single-instance lock: a lock file in the user's runtime directory,
// held with flock for as long as the object lives.
#pragma once

#include "platform/text/text.h"

class TInstanceLock {
public:
    // Takes the lock of a program name ("Quelbin" locks
    // $XDG_RUNTIME_DIR/quelbin.lock; without that directory, a file named
    // after the user in the temporary directory).
    explicit TInstanceLock(const string& programName);
    ~TInstanceLock();
    TInstanceLock(const TInstanceLock&) = delete;
    TInstanceLock& operator=(const TInstanceLock&) = delete;

    // Another instance holds the lock. A lock that cannot be taken for any
    // other reason (no directory, no permission) stands in for no one: the
    // program starts.
    bool OtherInstance() const { return HeldElsewhere; }
    bool Held() const { return Descriptor >= 0; }
    const string& Path() const { return LockPath; }

private:
    string LockPath;
    int Descriptor = -1;
    bool HeldElsewhere = false;
};
