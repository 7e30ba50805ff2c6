// What the pieces of the DOS layer share among themselves: error helpers,
// DOS dates, the drive map, file-system kinds, short names, directory
// listings and path resolution. Nothing outside platform/dos includes it.
#pragma once

#include "platform/dos/dos.h"

#include <ctime>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <sys/stat.h>
#include <sys/types.h>

namespace dos::detail {

// ---- errors (errors.cpp) ------------------------------------------------
int ErrorFromErrno(int hostErrno);
// Stores the error as the run-time error number and returns it.
int Fail(int code);
// Stores the DOS form of the host errno and returns it.
int FailErrno(int hostErrno);
// The error the failure seam asks this call to give, or 0 (failures.cpp).
int InjectedFailure(Call kind);

// ---- DOS date and time (dos_time.cpp) -----------------------------------
// Local time, clamped to 1 Jan 1980 00:00:00 .. 31 Dec 2107 23:59:58.
void DosDateTimeOf(time_t t, uint16_t& date, uint16_t& time);
// False when the words do not name a date and time.
bool TimeOfDosDateTime(uint16_t date, uint16_t time, time_t& out);

// ---- drives (drive_map.cpp) ---------------------------------------------
constexpr int kDriveCount = 26;
// The slot of a drive number already checked to be 0 .. kDriveCount - 1.
constexpr std::size_t DriveSlot(int drive) { return static_cast<std::size_t>(drive); }
struct DriveRoot {
    int drive = -1;
    struct stat st {};
};
// The host directory of each mapped drive ("" where none), loaded on first use.
const std::vector<std::string>& DriveDirectories();
// The identity of every present drive's host directory, taken afresh.
const std::vector<DriveRoot>& RefreshDriveRoots();
// The roots of the last refresh while no listing has been dropped since and
// within a tenth of a second of it; else afresh.
const std::vector<DriveRoot>& RecentDriveRoots();
// A number that changes whenever a refresh finds the drives' host
// directories other than the refresh before.
uint64_t DriveRootsVersion();
// True when the directory is the host directory of some drive.
bool IsDriveRoot(const struct stat& st);
// The drive whose host directory is the longest prefix of a canonical host
// path, or -1.
int DriveOfHostPath(const std::string& hostPath);
// Called by ReloadDriveMap: forget current directories.
void ResetCurrentDirectories();

// ---- file systems (file_systems.cpp) ------------------------------------
// True when the directory lies on a pseudo file system (proc, sysfs, ...).
bool IsPseudoFileSystem(const std::string& hostDir, dev_t dev);
// The host's name of the file system holding `dev` ("ext4"), "" if unknown.
std::string FileSystemType(dev_t dev);
// The label of the disk holding `dev`, "" when it shows none.
std::string VolumeLabel(dev_t dev);
void ForgetFileSystems();

// ---- short names (short_names.cpp) --------------------------------------
bool IsShortNameChar(unsigned char c);
// A valid 8.3 name: 1-8 name characters, optionally a dot and 1-3 more.
bool IsValidShortName(const std::string& ansi);
// The 15-bit hash behind an alias (32-bit FNV-1a of the UTF-8 name, folded).
unsigned AliasHash(const std::string& utf8);
// "PROG~F8K": the alias of a long name with the given hash value.
std::string AliasWithHash(const std::string& ansi, unsigned hash);
// The long name of a host name as the DOS world shows it: ANSI, with "?"
// for each character that has no ANSI form (a byte that is no UTF-8 counts
// as one) and for a backslash, which no DOS name can hold. True when
// nothing had to be put in place of a character.
bool ShownLongName(const std::string& utf8, std::string& ansi);

// ---- directory listings (directory_cache.cpp) ---------------------------
struct Name {
    std::string host;      // UTF-8, as on the host
    std::string ansi;      // the long name as shown (ShownLongName)
    bool exact = true;     // `ansi` is the host name itself: a DOS path may name it by it
    std::string shortName; // upper-case 8.3
    unsigned char type = 0; // what the directory said it is (DT_REG, DT_LNK, ...; DT_UNKNOWN = 0)
};
// The short names of one directory's names, given in host byte order; ""
// for a name that gets none (short_names.cpp). Only an exact name can be
// its own short name; in an alias, what the shown name holds as "?" is "_".
std::vector<std::string> AssignShortNames(const std::vector<Name>& names);
struct Listing {
    std::vector<Name> names;  // in host byte order
    // Indexes into names: by short name, and the exact names by their ANSI
    // long name ignoring case (equal ones in host order).
    std::vector<uint32_t> byShort;
    std::vector<uint32_t> byLong;
    // The name a DOS path component names: its short name, else its long
    // name ignoring case; null when none.
    const Name* Match(const std::string& component) const;
    // The name of that host name, null when none.
    const Name* ByHost(const std::string& host) const;
};
// The names of a host directory that a DOS path can hold, with their short
// names; an empty listing inside a pseudo file system. Null (and the DOS
// error in `error`) when the directory cannot be read. `watched` tells
// whether inotify watches the directory, so that any change drops it.
std::shared_ptr<const Listing> ListDirectory(const std::string& hostDir, int& error,
                                             bool* watched = nullptr);
// As ListDirectory, for a directory the caller knows the path still names
// since generation `since` (every directory on its way watched): while no
// listing has been dropped since, its watched listing is given without a
// look at the directory.
std::shared_ptr<const Listing> ListKnownDirectory(const std::string& hostDir, uint64_t since, int& error,
                                                  bool* watched = nullptr);
// A number that changes whenever a cached listing is dropped. Pending
// inotify events are taken by the next ListDirectory.
uint64_t ListingGeneration();
void ForgetListings();

// ---- entries (entries.cpp) ----------------------------------------------
// What a listed name is, after the rules of the find: a regular file (or a
// link to one) or a directory that is no drive's host directory.
struct Entry {
    bool isDirectory = false;
    struct stat st {};   // of the file itself (a link followed)
};
bool ClassifyEntry(const std::string& hostDir, const std::string& hostName, Entry& out);
// The same for a name in an open directory (AT_FDCWD with a full path),
// the listing's type of the name as a hint; `isLink` tells whether the name
// was a link to the file.
bool ClassifyEntryAt(int dirFd, const char* name, unsigned char type, Entry& out, bool& isLink);
// Whether the process may write a file, worked out as the kernel does from
// its mode bits and the process's user, group and supplementary groups
// (root may write anything), on a file system mounted for writing.
class WriteAccess {
public:
    // The process's identity as it is now; a directory's mount is read-only
    // when fstatvfs says so.
    explicit WriteAccess(int dirFd);
    bool MayWrite(const struct stat& st) const;
    // True when the entry lies on another file system than the directory
    // (a mount point): its own mount decides, so the host is asked.
    bool OtherFileSystem(const struct stat& st) const { return known && st.st_dev != dev; }

private:
    bool readOnlyMount = false;
    bool known = false;
    dev_t dev = 0;
};
// The owner of the entry the find gave last. Only a file's owner may read
// it with O_NOATIME, so an open of a file the find just showed to be
// another's does not try.
void NoteFoundOwner(const std::string& hostDir, const std::string& hostName, uid_t owner);
bool FoundAsAnothersFile(const std::string& hostPath);
// The find's attributes of an entry of an open directory: hidden by its
// name, read-only when the user may not write it (a link asks the host).
uint8_t AttributesOf(int dirFd, const char* name, bool isLink, const std::string& ansiName, const Entry& entry,
                     const WriteAccess& access);
uint32_t DosSizeOf(off_t size);
std::string JoinHost(const std::string& dir, const std::string& name);

// ---- host files (handles.cpp, file_operations.cpp) -----------------------
// open(2) of a regular file that never waits on a FIFO and reads without
// moving the access time where the host allows it (its owner only may).
// -1 with errno set on failure.
int OpenHostFile(const std::string& host, int flags, mode_t createMode = 0666);
struct OpenedFile {
    int fd = -1;
    bool noAtime = false;  // opened with O_NOATIME
    struct stat st {};     // of the open file
};
// The same, with what it learnt of the file; false with errno set.
// `tryNoAtime` false opens without O_NOATIME at once.
bool OpenHostFile(const std::string& host, int flags, OpenedFile& out, mode_t createMode = 0666,
                  bool tryNoAtime = true);
// Copies a file to a new name (never over an existing one) with its mode
// and times: 0 or the DOS error. A copy cut short is removed.
int CopyHostFile(const std::string& from, const std::string& to);

// ---- paths (paths.cpp) ----------------------------------------------------
struct Resolved {
    int drive = -1;
    std::string host;        // host path of the file (or of the name to create)
    std::string dosPath;     // "\dir\file" below the drive, short names, lower case
    bool exists = false;     // false only with mayCreate
    Entry entry;             // when it exists and is classified
    bool classified = true;  // false: only the listing's word that it is a regular file, no link
};
// Splits a full path into drive and the components below the root.
bool SplitFullPath(const std::string& dosPath, int& drive, std::vector<std::string>& parts);
// The DOS path made absolute, keeping the case of its names.
std::string FullPathKeepCase(const std::string& dosPath);
// 0, or the DOS error (not stored). With `direct`, a last name the listing
// shows as a regular file is taken on its word, unclassified.
int Resolve(const std::string& dosPath, bool mayCreate, Resolved& out, bool direct = false);

// ---- drive kinds (file_system_probe.cpp, drive_types.cpp) ------------------
// The host's own probe behind ProbeFileSystem: the mount table, sysfs and
// /dev/disk/by-label.
bool HostFileSystem(const std::string& hostDir, FileSystemInfo& info);
bool IsCdFileSystem(const FileSystemInfo& info);       // iso9660, udf
bool IsNetworkFileSystem(const FileSystemInfo& info);  // nfs, cifs, sshfs, 9p, ...
bool IsRamFileSystem(const FileSystemInfo& info);      // tmpfs, ramfs
// The label of a drive's file system as DOS holds one: ANSI, upper case, at
// most 11 characters, none of the characters a label may not hold. False
// when it has none.
bool DriveLabel(const std::string& hostDir, std::string& label);

} // namespace dos::detail
