// The DOS file world over the host: drives, DOS paths, the classic and the
// long-name find, handle-based file I/O, file dates, the per-drive current
// directory and the run-time error number.
//
// Paths are DOS paths in Windows-1252 ("c:\windows\system\user.exe"); host
// paths are UTF-8. Every call that fails sets the run-time error number
// (LastError) to a DOS number; a call that succeeds leaves it as it was.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace dos {

// ---- run-time error numbers --------------------------------------------
enum Error : int {
    ErrNone = 0,
    ErrInvalidFunction = 1,
    ErrFileNotFound = 2,
    ErrPathNotFound = 3,
    ErrTooManyOpenFiles = 4,
    ErrAccessDenied = 5,
    ErrInvalidHandle = 6,
    ErrNotEnoughMemory = 8,
    ErrInvalidAccess = 12,
    ErrInvalidDrive = 15,
    ErrCurrentDirectory = 16,
    ErrNotSameDevice = 17,
    ErrNoMoreFiles = 18,
    ErrWriteProtected = 19,
    ErrGeneralFailure = 31,
    ErrDiskFull = 39,
    ErrFileExists = 80,
    ErrInvalidParameter = 87,
};

int LastError();                  // the run-time error number, 0 until a call fails
void SetLastError(int code);      // as the run-time library lets a program reset it
// Stores the run-time error number of a host errno and returns it, for the
// services over the host's files that live outside this layer.
int SetLastErrorFromHost(int hostErrno);
const char* ErrorText(int code);  // fixed English text of a DOS error number

// ---- drives -----------------------------------------------------------
// Drives are numbered 0 = a: ... 25 = z:. The map is read from
// QUELBIN_DOSDEVICES, else $WINEPREFIX/dosdevices or ~/.wine/dosdevices, else
// c: -> /; z: is added for / when no drive reaches it (the highest free
// letter should z: be taken). Its links "c:" ... (either case) may be
// relative to the folder; other names there are ignored. A named folder that
// is missing gives no drives but the one for /.
// Reloading also resets the current drive and directories.
void ReloadDriveMap();                       // reads the environment again
bool DrivePresent(int drive);                // mapped and its host directory exists
std::string DriveHostDirectory(int drive);   // "" when not mapped

// The host path of a DOS path: each component matched by short or long name,
// ignoring case. With mayCreate the last component need not exist (its name
// is then taken as given, converted to UTF-8). False when it cannot be named.
bool HostPath(const std::string& dosPath, std::string& hostPath, bool mayCreate = false);
// The DOS path of an existing host path (links resolved): through the drive
// whose host directory is its longest prefix, short names, lower case.
// False when no drive reaches it or a component is one the find passes over.
bool DosPathOf(const std::string& hostPath, std::string& dosPath);
// A DOS path made absolute against the current drive and its directory,
// "." and ".." resolved, "/" taken as "\", lower case.
std::string FullPath(const std::string& dosPath);

// Current drive (0 = a:) and current directory of each drive: the program's
// own, never the process's working directory. The current drive starts as
// c: (the first present drive when c: is absent); SetCurrentDirectory keeps
// the current drive and stores the directory by its short names.
int GetCurrentDrive();
bool SetCurrentDrive(int drive);
// "\dir\sub" form without the drive, "\" at the root.
std::string GetCurrentDirectory(int drive);
bool SetCurrentDirectory(const std::string& dosPath);
// The current directory of a drive in full, "c:\windows" ("c:\" at the
// root), of any length. False (ErrInvalidDrive) when the drive is absent,
// or (ErrPathNotFound) when its directory is gone from under it.
bool GetCurrentPath(int drive, std::string& path);

// ---- find ---------------------------------------------------------------
// The find shows regular files (a link to one as that file) and directories;
// never a FIFO, socket or device, a link to a directory, anything inside a
// pseudo file system (proc, sysfs, devtmpfs, ...), nor a directory that is a
// drive's host directory. Path lookups follow the same rules. A host name
// without an ANSI form, or with a backslash, is shown all the same: by its
// alias, and in the long name with "?" for what it cannot show; a DOS path
// names it by its alias only. A name beginning with "." is hidden, a file
// the user may not write read-only, every file has the archive bit, nothing
// is system.
enum Attribute : uint8_t {
    AttrReadOnly = 0x01,
    AttrHidden = 0x02,
    AttrSystem = 0x04,
    AttrVolume = 0x08,
    AttrDirectory = 0x10,
    AttrArchive = 0x20,
};

struct FindData {
    uint8_t Attrib = 0;
    uint16_t Time = 0;       // DOS time of the last write
    uint16_t Date = 0;       // DOS date of the last write
    uint32_t Size = 0;       // 2^31 - 1 at most
    char Name[13] = {};      // the short (8.3) name, as the classic find gives it
    std::string LongName;    // the host name in ANSI, "?" for what it cannot show
    // The search in progress (internal): the entries still to give, in
    // the open directory; a copy goes on from where the original was.
    std::shared_ptr<const struct FindState> State;
    std::string Pattern;
    unsigned Wanted = 0;
    size_t Next = 0;
};

// pattern: a DOS path whose last component may hold the wildcards * and ?,
// matched against short names as the classic find does ("*" alone matches
// only names without an extension); a last component without wildcards
// matches a short or a long name, ignoring case. Normal files always match;
// hidden, system and directory entries only when asked for in attrib;
// AttrVolume alone finds the volume label in a drive's root. A directory
// other than the root lists "." and ".." first when directories are asked
// for. Entries come in host name order.
// 0 on success, else the DOS error (also stored in LastError): 2 when
// nothing matches, 3 when the directory does not exist, 18 at the end.
int FindFirst(const std::string& pattern, unsigned attrib, FindData& data);
int FindNext(FindData& data);
void FindClose(FindData& data);

// ---- handles ------------------------------------------------------------
enum OpenMode : int { OpenRead = 0, OpenWrite = 1, OpenReadWrite = 2 };

// -1 on failure, else a handle (5 up to 254, as DOS numbers them). Files
// open with O_NOATIME where allowed; a FIFO or directory is refused.
// The mode's sharing bits (above the low three) are ignored.
int Open(const std::string& path, int mode);
int Create(const std::string& path);        // create or truncate, read and write
int CreateNew(const std::string& path);     // fails with ErrFileExists when present
int Read(int handle, void* buffer, unsigned count);         // bytes read, -1 on error
// Reads at a position of the file, leaving the handle's own where it was;
// counted as a Read by the failure seam.
int ReadAt(int handle, uint64_t offset, void* buffer, unsigned count);  // bytes read, -1 on error
int Write(int handle, const void* buffer, unsigned count);  // bytes written, -1 on error
enum SeekOrigin : int { SeekSet = 0, SeekCur = 1, SeekEnd = 2 };
long Seek(int handle, long offset, int origin);             // new position, -1 on error
long FileLength(int handle);                                // 2^31 - 1 at most, -1 on error
int Close(int handle);                                      // 0, or -1 on error

// DOS date and time (local time) of an open file: 0 or the DOS error.
int GetFileDateTime(int handle, uint16_t& date, uint16_t& time);
int SetFileDateTime(int handle, uint16_t date, uint16_t time);
// Last-access date of an open file. Setting writes only when the value
// differs from the file's.
int GetLastAccessDateTime(int handle, uint16_t& date, uint16_t& time);
int SetLastAccessDateTime(int handle, uint16_t date, uint16_t time);
// What FileLength, GetFileDateTime and GetLastAccessDateTime give, from
// one look at the open file: 0 or the DOS error.
struct FileStatus {
    long length = 0;
    uint16_t date = 0, time = 0;              // of the last write
    uint16_t accessDate = 0, accessTime = 0;  // of the last access
};
int GetFileStatus(int handle, FileStatus& status);

// ---- whole files --------------------------------------------------------
// Rename never overwrites (ErrAccessDenied when `to` exists) and refuses to
// cross drives (ErrNotSameDevice); across host file systems inside one drive
// it copies the file, keeping its date and time, then deletes the original.
int Rename(const std::string& from, const std::string& to);  // 0, or -1
// A copy of a file with its date and time; fails with ErrFileExists when
// `to` exists.
int Copy(const std::string& from, const std::string& to);     // 0, or -1
int Delete(const std::string& path);                          // 0, or -1; not a read-only file
int MakeDirectory(const std::string& path);                   // 0, or -1
int RemoveDirectory(const std::string& path);                 // 0, or -1
// Exists and IsDirectory are questions: they leave LastError as it was.
bool Exists(const std::string& path);                         // a file or a directory
bool IsDirectory(const std::string& path);

// Volume serial number and file-system name of a drive ("FAT", "NTFS",
// "CDFS", else the host's type upper-cased: "EXT4", "TMPFS").
bool GetVolumeInformation(int drive, uint32_t& serial, std::string& fileSystem);

// ---- failures for tests -------------------------------------------------
// Makes the n-th call (1 = the next one) of a kind fail with a DOS error,
// once. Clear removes every pending failure. Open counts Open, Create and
// CreateNew; SetDate counts SetFileDateTime and SetLastAccessDateTime.
enum class Call { Open, Read, Write, Rename, Delete, SetDate };
void FailNthCall(Call kind, int n, int error);
void ClearInjectedFailures();

// ---- drive kinds, the CD-ROM extension, sector reads, connections --------
// What the host says about the file system under a directory. Every answer
// below about a drive's kind, label or connection comes from here.
struct FileSystemInfo {
    std::string Type;        // the host's name: "ext4", "tmpfs", "nfs4", "fuse.sshfs"
    std::string Source;      // the mount source: "/dev/sdb1", "//server/share", "host:/path"
    unsigned Major = 0;      // the file system's device (its block device where it has one)
    unsigned Minor = 0;
    bool Removable = false;  // the kernel marks that block device, or its parent, removable
    std::string Label;       // the file system's label (UTF-8), "" when the host shows none
};
// False when nothing can be learnt about the directory.
using FileSystemProbe = std::function<bool(const std::string& hostDir, FileSystemInfo& info)>;
// Tests put their own probe in; an empty one restores the host's.
void SetFileSystemProbe(FileSystemProbe probe);
bool ProbeFileSystem(const std::string& hostDir, FileSystemInfo& info);

// The drive-type query: 0 when the drive is absent or its kind unknown,
// else one of these. The drive of the host's root "/" is a network drive,
// whatever lies under it (and no CD-ROM, nor a disk to read by sectors).
// A CD-ROM (iso9660, udf) answers remote, as a drive reached through the
// CD-ROM extension did; then network file systems answer remote, a
// removable block device removable, all else fixed.
enum DriveKind : int { DriveUnknown = 0, DriveRemovable = 2, DriveFixed = 3, DriveRemote = 4 };
int GetDriveType(int drive);

// The CD-ROM extension. The installation check reports the number of
// drives on a CD file system and the first of them (0 = a:), and leaves
// both as they were when there is none; the drive check answers non-zero
// for such a drive. Tests may unload the extension: then neither answers.
bool CdRomInstallationCheck(uint16_t& driveCount, uint16_t& firstDrive);
uint16_t CdRomDriveCheck(int drive);
void SetCdRomExtensionLoaded(bool loaded);

// The absolute disk read: `count` 512-byte sectors from `firstSector` into
// `buffer` (of `size` bytes). Only a RAM disk (tmpfs, ramfs) can be read,
// and only its boot sector (sector 0): one FAT, media descriptor 0xF8.
// 0, or the error word (high byte the device's status, low byte the DOS
// critical error).
constexpr unsigned kSectorSize = 512;
enum DiskReadError : int {
    DiskNotReady = 0x8002,       // no drive, or one that cannot be read sector by sector
    DiskSectorNotFound = 0x0408,
    DiskBadRequest = 0x0103,     // a buffer too small for the sectors asked for
};
int AbsoluteDiskRead(int drive, unsigned count, uint32_t firstSector, void* buffer, size_t size);
// Tests may stand in for the emulated read; the reader answers as
// AbsoluteDiskRead does for one sector. An empty one restores the emulation.
using SectorReader = std::function<int(int drive, uint32_t sector, uint8_t (&out)[kSectorSize])>;
void SetSectorReader(SectorReader reader);

// The network connection of a local device name ("X:", either case): the
// mount source of a drive on a network file system, in ANSI; "/" for the
// drive of the host's root.
// `size` is the buffer's size and, on NetMoreData, the size needed.
enum NetResult : int {
    NetSuccess = 0,
    NetNetError = 0x02,
    NetMoreData = 0x03,
    NetBadPointer = 0x04,
    NetNotConnected = 0x30,
    NetBadLocalName = 0x33,
};
int WNetGetConnection(const char* localName, char* remoteName, unsigned* size);

} // namespace dos
