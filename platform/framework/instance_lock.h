// The single-instance lock: a lock file held with flock for as long as the
// object lives, one per program, user and display. The kernel drops the
// lock with its process, so a lock left by a program that is gone never
// refuses.
#pragma once

#include "platform/text/text.h"

class TInstanceLock {
public:
    // Takes the lock of a program name on the display the program shows on
    // ("Quelbin" on ":1" locks $XDG_RUNTIME_DIR/quelbin-:1.lock; without
    // that directory, the same name in a directory of the user's own, mode
    // 0700, in the temporary directory).
    explicit TInstanceLock(const string& programName);
    ~TInstanceLock();
    TInstanceLock(const TInstanceLock&) = delete;
    TInstanceLock& operator=(const TInstanceLock&) = delete;

    // Another instance holds the lock. A lock that cannot be taken for any
    // other reason (no directory, no permission, a directory someone else
    // could write) stands in for no one: the program starts.
    bool OtherInstance() const { return HeldElsewhere; }
    bool Held() const { return Descriptor >= 0; }
    const string& Path() const { return LockPath; }

    // The display part of the lock's name: $DISPLAY without its screen
    // number (":1.0" and ":1" are one display), else $WAYLAND_DISPLAY, else
    // "none"; any character but a letter, digit, '.', ':' or '-' is '_'.
    static string DisplayName();

private:
    string LockPath;
    int Descriptor = -1;
    bool HeldElsewhere = false;
};
